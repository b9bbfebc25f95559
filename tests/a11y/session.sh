#!/usr/bin/env bash
# A screen reader's desktop for one test that plays the game through the accessibility bus alone:
# a virtual X server on a free display with openbox, a session bus with the accessibility bus
# switched on (what a desktop does when a screen reader runs), and a fixture program folder
# holding a stored game to continue. Then the Python script plays it (Debian's python3-pyatspi).
#
#   session.sh RAKO MKDAT PROGRAM_DIR SCRIPT [OPTION ...]
#
# The fixture: the build's program and pictures; items, pictures and visitors of its own (every
# visitor's five lines bring the same flower, the fifth after the missile test; the picture item
# opens the picture window); a stored game of the missile ミホ in her normal condition, with 50 life
# force, owning the picture item. The script gets the game's command line (options after SCRIPT
# go to the game) in RAKO_COMMAND and the folder in RAKO_FOLDER; on a failure the screen is left in
# a11y-SCRIPT-failure.png of the working folder.
set -euo pipefail

rako=$1
mkdat=$2
programDir=$3
script=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "a11y: $launcher is missing (package at-spi2-core)" >&2; exit 1; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "a11y: pyatspi is missing (package python3-pyatspi)" >&2; exit 1; }

# Inside its own session bus, which ends with it.
if [ -z "${RAKO_A11Y_SESSION:-}" ]; then
  export RAKO_A11Y_SESSION=1
  exec dbus-run-session -- "$0" "$rako" "$mkdat" "$programDir" "$script" "$@"
fi

# The helpers the end-to-end tests share: the working folder, the processes to end, waiting.
e2e_name="a11y-$(basename "$script" .py)"
# shellcheck source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
need_tools Xvfb openbox dbus-run-session dbus-send iconv xdotool
session=$DBUS_SESSION_BUS_ADDRESS
start_xvfb 1280x1024
# The game talks to the session's bus here, as on a desktop with a screen reader.
export DBUS_SESSION_BUS_ADDRESS=$session
openbox >"$work/openbox.log" 2>&1 &
servers+=($!)
# The accessibility bus's socket lies in the session's own runtime folder: sessions that run at
# once would otherwise share one path in the home folder, and all but the first fail to start.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
servers+=($!)
enabled() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null 2>&1
}
within 10 enabled || fail "the accessibility bus did not start"
# The script takes this bus, and no other session's (several sessions may run at once on one
# machine; the bus a client finds by itself is not always its own then). The game finds it as a
# desktop's program does (Qt 6.4 would not register on a bus given by this variable).
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress)
# The literal reply comes indented: read takes the address without the blanks around it.
read -r AT_SPI_BUS_ADDRESS <<<"$address"
export AT_SPI_BUS_ADDRESS

# --- the fixture program folder: the end-to-end tests' (the build's files), with items, pictures
# and visitors of its own and a stored game
make_base "$rako" "$mkdat" "$programDir"
folder=$base
portrait=$(find "$programDir" -maxdepth 1 -name "visitor_*.bmp" -printf "%f\n" | sort | head -1)
cat >"$work/item.txt" <<EOF
[0]
name: 白い花
about: 丘で摘んできた小さな白い花。
kind: 6
value: 3

[1]
name: 丘の写真
about: 丘の上から撮った町の写真。
kind: 200
value: 0
EOF
cat >"$work/pic.txt" <<EOF
[0]
name: 丘の上
about: 町を見下ろす丘。
file: $portrait
EOF
{
  for row in $(seq 0 255); do
    printf '[%d]\nname: 試験官\nabout: 的を用意してきた。\ncg: %s\n' "$row" "$portrait"
    printf 'line1: やあ\nline2: こんにちは\nline3: いい天気\nline4: さようなら\nline5: あの的を撃ってみて\n'
    printf 'gift1: 0\ngift2: 0\ngift3: 0\ngift4: 0\ngift5: 0\n\n'
  done
} >"$work/stage1.txt"
"$mkdat" "$work/item.txt" "$folder/item.dat" name:text about:text kind:number value:number
"$mkdat" "$work/pic.txt" "$folder/pic.dat" name:text about:text file:text
"$mkdat" "$work/stage1.txt" "$folder/stage1.dat" name:text about:text cg:text \
  line1:text line2:text line3:text line4:text line5:text \
  gift1:byte gift2:byte gift3:byte gift4:byte gift5:byte
# The stored game: name, level, condition, body; hp, nakayosi, crazy, uran, cool, heart, ikuji,
# picsy, star, friend, justice, exp, aku, zasetu; the 256 owned flags (the picture item owned).
{
  printf '%s\r\n' "$(printf 'ミホ' | iconv -f UTF-8 -t CP932)"
  printf '%s\r\n' 1 0 1 50 0 0 20 0 0 0 10 0 10 0 0 0 0
  printf '%s\r\n' 0 1
  for _ in $(seq 3 256); do printf '0\r\n'; done
} >"$folder/mydata.dat"

export RAKO_FOLDER="$folder"
export RAKO_COMMAND="$folder/rako $*"
if ! /usr/bin/python3 "$here/$script"; then
  [ -f "$folder/rako.log" ] && cat "$folder/rako.log" >&2
  exit 1
fi
