#!/usr/bin/env bash
# The game drawn natively on Wayland (QT_QPA_PLATFORM=wayland, the toolkit's Wayland plugin), under
# sway, a tiling compositor, headless with one output of 3840 x 2160, played by the autoplay: every
# window is named by the menu entry's ID (its app id), the windows are drawn at the scale the
# output calls for (three times: the raising screen 1512 x 1290), and the title screen, the picture
# window and the missile test float at their own size instead of being stretched over a tile.
# What the compositor did is read from its window events.
#
#   on_wayland.sh RAKO MKDAT PROGRAM_DIR APP_ID
set -euo pipefail
e2e_name=on_wayland
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
need_tools sway swaymsg jq setpriv iconv
# No X server here to take a picture of: what the compositor and the game said instead.
fail() {
  echo "$e2e_name: $*" >&2
  tail -20 "$work/game.log" >&2 2>/dev/null || true
  exit 1
}
appId=$4
scale=3
# The windows' client areas at scale 1, by caption (the raising screen takes the missile's name).
declare -A size=([ラコ]=326x261 [Form3]=465x299 [ミサイル実験]=383x394 [raising]=504x430)

# sway with no X server; the game, as root, uses its socket.
start_headless_sway "xwayland disable
output HEADLESS-1 resolution 3840x2160"
first() { for f in "$@"; do [ -e "$f" ] && echo "$f" && return 0; done; return 1; }
socket() { first "$runtime"/sway-ipc.*.sock >/dev/null && first "$runtime"/wayland-? >/dev/null; }
within 30 socket || { cat "$work/wm.log" >&2; fail "sway did not start"; }
SWAYSOCK=$(first "$runtime"/sway-ipc.*.sock)
export SWAYSOCK
display=$(basename "$(first "$runtime"/wayland-?)")

# The fixture: the e2e program folder, whose visitors give a picture item at their first four
# lines and ask for the missile test at their fifth.
make_base "$1" "$2" "$3"
portrait=$(cd "$3" && basename "$(first visitor_*.bmp)")
printf '[0]\nname: 丘の写真\nabout: 丘の上から撮った町の写真。\nkind: 200\nvalue: 0\n' >"$work/item.txt"
printf '[0]\nname: 丘の上\nabout: 町を見下ろす丘。\nfile: %s\n' "$portrait" >"$work/pic.txt"
sed -i 's/^gift\([1-4]\): 199$/gift\1: 0/' "$work/stage1.txt"
"$2" "$work/item.txt" "$base/item.dat" name:text about:text kind:number value:number
"$2" "$work/pic.txt" "$base/pic.dat" name:text about:text file:text
"$2" "$work/stage1.txt" "$base/stage1.dat" name:text about:text cg:text \
  line1:text line2:text line3:text line4:text line5:text \
  gift1:byte gift2:byte gift3:byte gift4:byte gift5:byte

# Every window event of the compositor, from before the game's first window.
swaymsg -t subscribe -m '["window"]' >"$work/events.json" 2>"$work/subscribe.log" &
servers+=("$!")
sleep 0.5
mkdir "$work/config"
play() {  # play OPTION...: the game on the compositor, in the background ($game)
  env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" \
    XDG_CONFIG_HOME="$work/config" "$base/rako" "$@" >>"$work/game.log" 2>&1 &
  game=$!
  pids+=("$game")
}
# Each window the game showed: its id, app id, last caption, whether it floated, its size.
windows() {
  jq -rs 'map(select(.container != null)) | group_by(.container.id)[] |
          { id: .[0].container.id, app: (map(.container.app_id) | map(select(. != null)) | first),
            name: (map(.container.name) | map(select(. != null)) | last),
            floating: (map(.container.type) | any(. == "floating_con")),
            size: "\(.[-1].container.geometry.width)x\(.[-1].container.geometry.height)" } |
          "\(.id)\t\(.app)\t\(.floating)\t\(.size)\t\(.name)"' "$work/events.json"
}
seen() { windows | cut -f5 | grep -qx "$1"; }
stop() { kill -TERM $game; wait $game || true; }

# The game as it opens: the raising screen and the title screen over it, waiting for the player.
play
within 30 seen ラコ || { windows >&2; fail "the title screen did not open"; }
stop
# The autoplay, until it has used a picture item and met a visitor's fifth line.
play --autoplay 2 --speed 20 --seed 1
both_seen() { seen Form3 && seen ミサイル実験; }
within 60 both_seen || { windows >&2; fail "the autoplay opened no picture window or no missile test"; }
stop

echo "the game's windows under sway (id, app id, floating, size, caption):"
windows | sed 's/^/   /'
# The main window opened first, whatever its caption has become; a message box shares the title
# screen's caption, not its size.
raising=$(windows | head -1)
IFS=$'\t' read -r _ _ _ got _ <<<"$raising"
IFS=x read -r w h <<<"${size[raising]}"
[ "$got" = "$((scale * w))x$((scale * h))" ] || fail "the raising screen is $got, not $scale times ${size[raising]}"
while IFS=$'\t' read -r _ app _ _ caption; do
  [ "$app" = "$appId" ] || fail "the window \"$caption\" has the app id \"$app\", not $appId"
done < <(windows)
for caption in ラコ Form3 ミサイル実験; do
  IFS=x read -r w h <<<"${size[$caption]}"
  shown=$(windows | awk -F'\t' -v c="$caption" -v s="$((scale * w))x$((scale * h))" '$5 == c && $4 == s')
  [ -n "$shown" ] || fail "no window \"$caption\" of $scale times ${size[$caption]}"
  ! cut -f3 <<<"$shown" | grep -qx false || fail "the window \"$caption\" was tiled, not floating"
done
echo "on Wayland: named $appId, drawn $scale times on a 3840 x 2160 output, the title, picture and test floating"
