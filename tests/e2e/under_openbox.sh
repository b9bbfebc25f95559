#!/usr/bin/env bash
# The game under a real window manager, played as a player would: the real program on Xvfb with
# openbox, driven only through X (xdotool, wmctrl, xwininfo) and signals, in a fixture program
# folder whose visitors end every visit at once but for their fifth line, the missile test. Each
# run checks the stored record (274 lines, the typed name; byte for byte the same where nothing
# may be stored).
#
#   under_openbox.sh RAKO MKDAT PROGRAM_DIR
#
# 1. A new game with a typed name, a few training presses, a close request: the game is stored.
#    The title screen keeps the focus and stays above the raising screen, whose close request is
#    ignored meanwhile.
# 2. Five players continue that stored game side by side, and the first to meet a fifth line takes
#    the test (a visitor says one of five lines at random, a visit takes about six seconds; with
#    five players a test comes in some ten seconds, very rarely after a minute): the raising screen minimised and restored, the title never again; the test window
#    modal above its raising screen, fired, minimised and restored with its verdict kept; close
#    requests to the raising screen (ignored while the test is up), to the test and to each
#    raising screen: each game is stored.
# 3. A close request on the title screen: the program ends, the save as it was.
# 4. SIGTERM during a game stores it; SIGHUP with the title screen up stores nothing.
# 5. The display going away during a game stores it.
set -euo pipefail

e2e_name=under_openbox
source "$(dirname "$0")/lib.sh"
need_tools Xvfb openbox xdotool wmctrl xwininfo xprop xmodmap import compare iconv

# --- the X server and the window manager, on a free display
start_xvfb 1600x1000
openbox >"$work/openbox.log" 2>&1 &
wm=$!
servers+=("$wm")
within 10 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

make_base "$1" "$2" "$3"
map_name_keys

# the raising screen's ▼ and training buttons, the test window's fire button
answer=(350 242)
training=(380 357 412 357 444 357)
fire=(310 272)
kaiwa=253x101+0+260
fireButton=101x177+260+184
gauges=12x309+364+0

echo "1. a new game, trained, closed by a close request"
game1="$work/game1"
open_game "$game1"
check_modal "$title" "$raising"
# The close request of the raising screen is ignored while the title screen is up.
wmctrl -i -c "$raising"
start_new_game click
for ((b = 0; b < ${#training[@]}; b += 2)); do click "$raising" "${training[b]}" "${training[b + 1]}"; done
wmctrl -i -c "$raising"
finish $p 0
check_record "$game1"
cp "$game1/mydata.dat" "$work/stored1"

echo "2. five players continue the stored game; the first to meet the fifth line takes the test"
players=5
declare -a player raisingOf
for k in $(seq 0 $((players - 1))); do
  dir="$work/game2-$k"
  cp -r "$base" "$dir"
  cp "$work/stored1" "$dir/mydata.dat"
  start "$dir"
  player[k]=$started
  title=$(await_window "$started" "ラコ")
  click "$title" "${continueButton[@]}"
  raisingOf[k]=$(await_window "$started" "$name")
  within 10 no_window "$started" "ラコ" || fail "the title screen stayed after continue"
  # Side by side, so that each one's ▼ can be pressed: three to a row.
  row=$((k / 3))
  wmctrl -i -r "${raisingOf[$k]}" -e "0,$((k % 3 * 530)),$((row * 490)),-1,-1"
done

first=${player[0]}
raising=${raisingOf[0]}
xdotool windowminimize "$raising"
within 10 is_state "$raising" Iconic || fail "the raising screen was not minimised"
wmctrl -i -a "$raising"
within 10 is_state "$raising" Normal || fail "the raising screen was not restored"
within 10 viewable "$raising" || fail "the raising screen is not shown after the restore"
no_window "$first" "ラコ" || fail "restoring the raising screen brought back the title screen"

tested=""
test_window_up() {
  for k in $(seq 0 $((players - 1))); do
    if has_window "${player[$k]}" "ミサイル実験"; then
      tested=$k
      return 0
    fi
  done
  return 1
}
press_answers() {
  for k in $(seq 0 $((players - 1))); do
    # An error box (caption ラコ) would stand in front of every visit: the run ends at once.
    if has_window "${player[$k]}" "ラコ"; then
      cat "${logOf[${player[$k]}]}" >&2
      fail "player $k shows an error box"
    fi
    click "${raisingOf[$k]}" "${answer[@]}"
  done
  test_window_up
}
within 120 press_answers || fail "no visitor spoke a fifth line"
p=${player[$tested]}
testWindow=$(window "$p" "ミサイル実験")
within 10 viewable "$testWindow" || fail "the test window is not shown"
# Into the free corner of the screen, above everything, so that no other window covers a part
# of it that the grabs read.
wmctrl -i -r "$testWindow" -e "0,1080,520,-1,-1"
# The presses on the other players' windows took the activation; the player comes back to it.
wmctrl -i -a "$testWindow"
check_modal "$testWindow" "${raisingOf[$tested]}"
within 10 settled "$testWindow" $kaiwa "$work/opening.png" || fail "the test window's opening line is not shown"
within 10 settled "$testWindow" $fireButton "$work/button.png" || fail "the fire button is not shown"
click "$testWindow" "${fire[@]}"
# The flight holds the program for a moment. Once its gauges wander again it is back, the button
# reads "▼", and the shot's line has replaced the opening line.
changed_and_settled() {
  grab "$testWindow" $gauges "$work/g1.png" && sleep 0.15 && grab "$testWindow" $gauges "$work/g2.png" || return 1
  ! same "$work/g1.png" "$work/g2.png" || return 1
  settled "$testWindow" $fireButton "$work/now.png" && ! same "$work/now.png" "$work/button.png" || return 1
  settled "$testWindow" $kaiwa "$work/shot.png" && ! same "$work/shot.png" "$work/opening.png"
}
within 15 changed_and_settled || fail "the shot's line did not appear"
xdotool windowminimize "$testWindow"
within 10 is_state "$testWindow" Iconic || fail "the test window was not minimised"
wmctrl -i -a "$testWindow"
within 10 is_state "$testWindow" Normal || fail "the test window was not restored"
shows_the_shot() { grab "$testWindow" $kaiwa "$work/now.png" && same "$work/now.png" "$work/shot.png"; }
within 5 shows_the_shot || fail "restoring the test window replaced the shot's line (an opening ran again)"
# The raising screen behind the test takes no close request.
wmctrl -i -c "${raisingOf[$tested]}"
wmctrl -i -c "$testWindow"
within 10 no_window "$p" "ミサイル実験" || fail "the test window did not close on its close request"
alive "$p" || fail "the raising screen closed while the test window was up"
for k in $(seq 0 $((players - 1))); do
  # A second visitor may have brought another test meanwhile: that one closes first.
  other=$(window "${player[$k]}" "ミサイル実験")
  if [ -n "$other" ]; then
    wmctrl -i -c "$other"
    within 10 no_window "${player[$k]}" "ミサイル実験" || fail "a test window did not close"
  fi
  wmctrl -i -c "${raisingOf[$k]}"
done
for k in $(seq 0 $((players - 1))); do
  finish "${player[$k]}" 0
  check_record "$work/game2-$k"
done

echo "3. a close request on the title screen quits, storing nothing"
game3="$work/game2-$tested"
cp "$game3/mydata.dat" "$work/stored2"
start "$game3"
p=$started
title=$(await_window $p "ラコ")
wmctrl -i -c "$title"
finish $p 0
cmp -s "$game3/mydata.dat" "$work/stored2" || fail "the quit from the title changed the stored game"

echo "4. SIGTERM during a game stores it; SIGHUP with the title up stores nothing"
before=$(inode "$game3")
start "$game3"
p=$started
title=$(await_window $p "ラコ")
click "$title" "${continueButton[@]}"
await_window $p "$name" >/dev/null
kill -TERM $p
finish $p 0
check_record "$game3"
[ "$(inode "$game3")" != "$before" ] || fail "SIGTERM did not store the game"
cp "$game3/mydata.dat" "$work/stored4"
before=$(inode "$game3")
start "$game3"
p=$started
await_window $p "ラコ" >/dev/null
kill -HUP $p
finish $p 0
cmp -s "$game3/mydata.dat" "$work/stored4" || fail "SIGHUP with the title up changed the stored game"
[ "$(inode "$game3")" = "$before" ] || fail "SIGHUP with the title up wrote the save"

echo "5. the display going away during a game stores it"
start "$game3"
p=$started
title=$(await_window $p "ラコ")
click "$title" "${continueButton[@]}"
await_window $p "$name" >/dev/null
for server in $wm "${servers[0]}"; do
  kill "$server"
  wait "$server" 2>/dev/null || true
done
servers=()
finish $p 1
check_record "$game3"
[ "$(inode "$game3")" != "$before" ] || fail "the lost display did not store the game"

echo "under openbox: all runs as expected"
