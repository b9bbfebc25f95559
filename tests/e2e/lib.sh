# What the end-to-end tests share (sourced, after e2e_name is set): the working folder and the
# processes to end, waiting, the fixture program folder, the game's windows found by process and
# caption, the focus and the stacking as X tells them, clicks, and the stored record.
#
# Under bash's set -euo pipefail. Every process started goes into pids (ended first) or servers
# (ended last, in reverse order of starting). Its variables (raising, the parts' coordinates) are
# read by the scripts that source it.
# shellcheck shell=bash disable=SC2034
: "${e2e_name:?the sourcing script sets e2e_name}"

# The Japanese game, whatever the desktop's language.
export LANGUAGE=ja

work=$(mktemp -d)
pids=()
servers=()
cleanup() {
  local p k
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for ((k = ${#servers[@]} - 1; k >= 0; --k)); do kill "${servers[$k]}" 2>/dev/null || true; done
  for p in "${pids[@]}" "${servers[@]}"; do wait "$p" 2>/dev/null || true; done
  # What a server left to its own (a compositor's children) runs as another user or session.
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# On a failure the screen as it was is left in $e2e_name-failure.png of the working folder.
fail() {
  echo "$e2e_name: $*" >&2
  wmctrl -lp >&2 || true
  import -window root "$e2e_name-failure.png" 2>/dev/null || true
  exit 1
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$e2e_name: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  done
}

# Polls until the command succeeds, for at most $1 seconds. The command's words are expanded once,
# at the call: a condition that reads the screen anew at each try must be a function.
within() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

# An X server on a free display, WIDTHxHEIGHT; exports DISPLAY, and the environment every game
# started later runs in.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  servers+=($!)
  within 10 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
  game_environment
}

# sway, headless, with the configuration CONFIG (sway refuses to run as root: as root it runs as
# nobody). Sets runtime (its XDG_RUNTIME_DIR, where its sockets appear) and as (what runs a command
# as its user); the caller waits for what it needs of it.
start_headless_sway() {  # start_headless_sway CONFIG
  runtime="$work/sway"
  as=()
  mkdir -m 700 "$runtime"
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$runtime"
    as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  fi
  printf '%s\n' "$1" >"$work/sway.config"
  chmod a+r "$work/sway.config"
  chmod a+x "$work"
  env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    "${as[@]}" sway -c "$work/sway.config" >"$work/wm.log" 2>&1 &
  servers+=("$!")
}

game_environment() {
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # A session bus address that leads nowhere: without one the D-Bus library forks to start a bus,
  # and under the sanitizers such a child can hang before its exec, holding the game's save lock.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
  export SDL_AUDIODRIVER=dummy
  # In the sanitizer build, what the system's libraries keep until the end is not the game's leak.
  LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/leaks.supp:print_suppressions=0"
  export LSAN_OPTIONS
}

# --- the fixture program folder: the build's files, visitors whose lines 1 to 4 bring nothing
make_base() {  # make_base RAKO MKDAT PROGRAM_DIR: fills $base
  local rako=$1 mkdat=$2 programDir=$3 f portrait row
  base="$work/base"
  mkdir "$base"
  cp "$rako" "$base/"
  for f in "$programDir"/*.dat "$programDir"/*.bmp "$programDir"/*.BMP "$programDir"/*.wav; do
    [ -e "$f" ] && cp "$f" "$base/"
  done
  rm -f "$base/mydata.dat"
  # The visitors show a portrait the content makes.
  portrait=$(find "$programDir" -maxdepth 1 -name "visitor_*.bmp" -printf "%f\n" | sort | head -1)
  [ -n "$portrait" ] || fail "no visitor portrait in $programDir"
  {
    for row in $(seq 0 255); do
      printf '[%d]\nname: 試験官\nabout: 的を用意してきた。\ncg: %s\n' "$row" "$portrait"
      printf 'line1: やあ\nline2: こんにちは\nline3: いい天気\nline4: さようなら\nline5: あの的を撃ってみて\n'
      printf 'gift1: 199\ngift2: 199\ngift3: 199\ngift4: 199\ngift5: 0\n\n'
    done
  } >"$work/stage1.txt"
  "$mkdat" "$work/stage1.txt" "$base/stage1.dat" name:text about:text cg:text \
    line1:text line2:text line3:text line4:text line5:text \
    gift1:byte gift2:byte gift3:byte gift4:byte gift5:byte
}

name="ミホ"
sjisName=$(printf '%s' "$name" | iconv -f UTF-8 -t CP932)
# The name's two characters get keys of their own: typing characters the keyboard lacks makes
# xdotool change the keyboard's map for each key, and the program may read the key before the map.
nameKeys=(U30DF U30DB)
map_name_keys() { xmodmap -e "keycode 250 = ${nameKeys[0]}" -e "keycode 251 = ${nameKeys[1]}"; }

# --- windows, by the program's process and caption
window() {  # window PID CAPTION: the id of the process's window with that caption, if any
  wmctrl -lp 2>/dev/null | awk -v pid="$1" -v caption="$2" '$3 == pid { t = $0; for (i = 1; i <= 4; ++i) sub(/^[^ ]+ +/, "", t); if (t == caption) { print $1; exit } }'
}
has_window() { [ -n "$(window "$1" "$2")" ]; }
no_window() { [ -z "$(window "$1" "$2")" ]; }
await_window() {  # await_window PID CAPTION: prints the id
  within 20 has_window "$1" "$2" || fail "no window \"$2\" of process $1"
  window "$1" "$2"
}
state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state/ { print $3 }'; }
is_state() { [ "$(state "$1")" = "$2" ]; }
focused() { [ "$(xdotool getwindowfocus)" = "$(($1))" ]; }
active() { [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }')" = "$(printf '0x%x' "$(($1))")" ]; }
# Whether window $1 lies above window $2 in the window manager's stacking order.
above() {
  local order a b
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{ for (i = 5; i <= NF; ++i) print $i }')
  a=$(printf '%s\n' "$order" | grep -nx "$(printf '0x%x' "$(($1))")" | cut -d: -f1)
  b=$(printf '%s\n' "$order" | grep -nx "$(printf '0x%x' "$(($2))")" | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}
# A modal window keeps the focus and stays above the window behind it, which cannot be activated.
check_modal() {  # check_modal MODAL BEHIND
  within 10 active "$1" || fail "the modal window $1 is not the active one"
  wmctrl -i -a "$2"
  within 10 active "$1" || fail "the window $2 behind the modal one took the activation"
  within 10 above "$1" "$2" || fail "the modal window $1 is not above the window $2 behind it"
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# The client area's true place on the screen and its size: X Y WIDTH HEIGHT.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                           /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}
# Clicks at x, y of the window's client area.
click() {
  local ox oy
  read -r ox oy _ <<<"$(client_geometry "$1")"
  xdotool mousemove $((ox + $2)) $((oy + $3)) click 1
}
# A rectangle of the window's client area as an image file.
grab() { import -window "$1" -crop "$2" +repage "$3" 2>/dev/null; }
# A grab of the window's rectangle that two grabs in a row agree on, kept in FILE.
settled() {  # settled WINDOW RECT FILE
  grab "$1" "$2" "$work/settled-a.png" && grab "$1" "$2" "$work/settled-b.png" &&
    same "$work/settled-a.png" "$work/settled-b.png" && cp "$work/settled-a.png" "$3"
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

# --- processes
declare -A logOf
start() {  # start DIR [OPTION ...]: runs the game there; sets started
  local dir=$1
  shift
  (cd "$dir" && exec ./rako "$@") >"$dir/rako.log" 2>&1 &
  started=$!
  pids+=("$started")
  logOf[$started]="$dir/rako.log"
}
alive() { [ -e "/proc/$1" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
ended() { ! alive "$1"; }
finish() {  # finish PID CODE: waits for the program to end with that exit code
  within 20 ended "$1" || fail "process $1 did not end"
  local code=0
  wait "$1" || code=$?
  [ "$code" = "$2" ] || { cat "${logOf[$1]}" >&2; fail "process $1 ended with $code, not $2"; }
}

# A copy of the fixture folder in DIR, the game started there with the options, and its two
# windows: sets p, title and raising.
open_game() {  # open_game DIR [OPTION ...]
  cp -r "$base" "$1"
  start "$@"
  p=$started
  title=$(await_window $p "ラコ")
  raising=$(await_window $p "Form1")
}
# The name typed into the title screen's name box (clicked with CLICK WINDOW X Y), and a new game
# started with Enter twice: sets raising to the raising screen, now captioned with the name.
start_new_game() {  # start_new_game CLICK
  "$1" "$title" "${nameBox[@]}"
  # Keys go where the X server's focus is: wait until the window manager has handed it over.
  within 10 focused "$title" || fail "the title screen did not take the focus"
  xdotool key ctrl+a BackSpace
  xdotool key "${nameKeys[@]}"
  # Enter moves on to the start button, a second Enter presses it.
  xdotool key Return Return
  raising=$(await_window "$p" "$name")
  within 10 no_window "$p" "ラコ" || fail "the title screen stayed"
}

# --- the stored record
check_record() {  # check_record DIR: 274 lines ending CR LF, the first the typed name
  local save="$1/mydata.dat"
  [ -f "$save" ] || fail "$save was not written"
  [ "$(wc -l <"$save")" = 274 ] || fail "$save has $(wc -l <"$save") lines, not 274"
  [ "$(grep -c $'\r$' "$save")" = 274 ] || fail "$save has lines that do not end in CR LF"
  [ "$(head -1 "$save")" = "$sjisName"$'\r' ] || fail "$save does not hold the name $name"
}
inode() { stat -c %i "$1/mydata.dat"; }

# --- the title screen's parts (client coordinates)
continueButton=(160 32)
nameBox=(100 210)
