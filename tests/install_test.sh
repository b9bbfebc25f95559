#!/usr/bin/env bash
# The install, as a player meets it: cmake --install into a temporary prefix (or the files of the
# Debian package, unpacked), made read-only, then run twice by an unprivileged player (nobody)
# under a virtual X server. The menu entry and the metainfo pass their validators, the entry runs
# the launcher, and the icon theme and the manual page are there; the first run (the scale chosen
# for a 2560 x 1600 screen) starts a new game and closes, so its save lands in the player's data
# folder, made when missing; the second (the scale from the player's settings file, the data
# folder named by XDG_DATA_HOME) continues the stored missile, renamed in between, and closes again;
# the third, in English, starts a new game from the English data files and closes.
#
#   tests/install_test.sh BUILD_DIR          cmake --install BUILD_DIR into a temporary prefix
#   tests/install_test.sh --unpacked ROOT    the package unpacked into ROOT (dpkg-deb -x)
set -euo pipefail

work=$(mktemp -d)
xvfb=""
game=""
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAILED: $*" >&2
  if [ -n "$xvfb" ]; then
    echo "windows on the screen:" >&2
    xdotool search --onlyvisible --name '.' getwindowname %@ >&2 || true
  fi
  exit 1
}
# Playing as another user needs root.
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: playing as the user nobody needs root"
  exit 77
fi

if [ "$1" = "--unpacked" ]; then
  # The package's files, as apt puts them below /: the launcher the menu entry names is
  # /usr/games/rako, here below the copy.
  root=$work/root
  cp -a "$2" "$root"
  prefix=$root/usr
  launcher=/usr/games/rako
  program=$prefix/games/rako
  folder=$prefix/share/games/rako
  manual=$prefix/share/man/man6/rako.6.gz
else
  prefix=$work/prefix
  cmake --install "$1" --prefix "$prefix" >/dev/null
  # The build's layout (RAKO_LAYOUT): the link bin/rako to share/rako/rako, or games/rako.
  if [ "$(sed -n 's/^RAKO_LAYOUT:STRING=//p' "$1/CMakeCache.txt")" = games ]; then
    launcher=$prefix/games/rako
    folder=$prefix/share/games/rako
  else
    launcher=$prefix/bin/rako
    folder=$prefix/share/rako
  fi
  program=$launcher
  manual=$prefix/share/man/man6/rako.6
fi

# What the desktop reads of the install.
desktop-file-validate "$prefix"/share/applications/*.desktop || fail "the menu entry does not validate"
grep -qx "Exec=$launcher" "$prefix"/share/applications/*.desktop || fail "the menu entry does not run $launcher"
# The game has no web page of its own, and names none: the validator of AppStream 1.0 (Debian 13)
# fails a component without one, which 0.16 did not ask for; it is taken as a note there.
validate=(appstreamcli validate --no-net)
appstream=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
if dpkg --compare-versions "$appstream" ge 1.0; then validate+=(--override=url-homepage-missing=info); fi
"${validate[@]}" "$prefix"/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "the metainfo does not validate: $("${validate[@]}" "$prefix"/share/metainfo/*.metainfo.xml)"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/rako.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    fail "$icon is not $size x $size"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/rako.svg" ] || fail "no scalable icon"
[ -f "$folder/installed" ] || fail "the install wrote no marker"
for f in item pic stage1; do
  { [ -f "$folder/$f.dat" ] && [ -f "$folder/en/$f.dat" ]; } || fail "no $f.dat for both languages"
done
[ -f "$manual" ] || fail "no manual page $manual"

# Read-only for everybody; the player can only read and run it.
chmod -R a-w "$prefix"
chmod 755 "$work"
home=$work/home
mkdir "$home" "$work/runtime"
chown nobody:nogroup "$home" "$work/runtime"
chmod 700 "$work/runtime"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -ac -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
# A loaded machine can take seconds to start it; without its number nothing here can run.
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb told no display within 30 s"
DISPLAY=:$(cat "$work/display")
export DISPLAY

# In the sanitizer build the program reports leaks at exit; the D-Bus library that the toolkit
# loads on X keeps a little memory to the end, which is none of the game's.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
chmod 644 "$work/leaks.supp"

# Runs the installed launcher as the player, in the background; the session bus's address leads
# nowhere, so that the D-Bus library does not fork to start one.
play() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$home" XDG_RUNTIME_DIR="$work/runtime" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions="$work/leaks.supp" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" "$@" &
  game=$!
}
# The window whose whole title is $1, once it is on the screen.
window() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -1 || fail "no window \"$1\""
}
# Presses the first mouse button at (x, y) of a window drawn at a scale.
press() {
  sleep 0.5
  xdotool mousemove --window "$1" $(($2 * $4)) $(($3 * $4)) click 1
}
size() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
# Waits for the game to end by itself; fails unless it ends with code 0.
ended() {
  for _ in $(seq 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "the game did not end"
  wait "$game" || fail "the game ended with code $?"
  game=""
}
# The title screen's buttons and the raising screen's "終了", each at its middle.
continue_button=(164 32)
start_button=(164 84)
end_button=(432 8)

save=$home/.local/share/rako/mydata.dat
sjis() { iconv -f UTF-8 -t CP932 <<<"$1" | tr -d '\n'; }

# First run: a new game under the name the title screen offers, then "終了".
play "$program"
title=$(window "ラコ")
press "$title" "${start_button[@]}" 2
raising=$(window "ぴぴぴ")
[ "$(size "$raising")" = "1008x860" ] || fail "the raising screen is $(size "$raising"), not twice its size"
xprop -id "$raising" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' || fail "the window has no icon"
# The desktop finds the menu entry of the window by its class, which names the entry's file.
entry=$(basename "$(ls "$prefix"/share/applications/*.desktop)" .desktop)
grep -qx "StartupWMClass=$entry" "$prefix/share/applications/$entry.desktop" ||
  fail "the menu entry names another class than its own ID $entry"
[ "$(xprop -id "$raising" WM_CLASS)" = "WM_CLASS(STRING) = \"rako\", \"$entry\"" ] ||
  fail "the window's class is not the menu entry's ID: $(xprop -id "$raising" WM_CLASS)"
press "$raising" "${end_button[@]}" 2
ended
[ -f "$save" ] || fail "no save in the player's data folder"
[ "$(head -c 6 "$save")" = "$(sjis ぴぴぴ)" ] || fail "the save does not hold the new missile"
[ "$(stat -c '%U %a' "$(dirname "$save")")" = "nobody 700" ] || fail "the data folder is not the player's alone"
[ ! -e "$folder/mydata.dat" ] || fail "a save in the program folder"

# The stored missile gets another name, which only a continue can show.
{ sjis らこ; printf '\r\n'; tail -c +9 "$save"; } >"$work/renamed"
cat "$work/renamed" >"$save"

# Second run: continue, at the scale of the player's settings file, then "終了".
mkdir -p "$home/.config/rako"
printf '# plain size\nscale = 1\n' >"$home/.config/rako/rako.conf"
chown -R nobody:nogroup "$home/.config"
play env XDG_DATA_HOME="$home/.local/share" "$program"
title=$(window "ラコ")
press "$title" "${continue_button[@]}" 1
raising=$(window "らこ")
[ "$(size "$raising")" = "504x430" ] || fail "the raising screen is $(size "$raising") with scale = 1 in the settings"
press "$raising" "${end_button[@]}" 1
ended
[ "$(head -c 4 "$save")" = "$(sjis らこ)" ] || fail "the continued game was not saved again"

# Third run: the English game starts a new game from its own data files (a missing one would stand
# an error box in front of "Exit"), then "Exit".
rm "$save"
play "$program" --lang en
title=$(window "Rako")
press "$title" "${start_button[@]}" 1
raising=$(window "Pipipi")
press "$raising" "${end_button[@]}" 1
ended
[ "$(head -c 6 "$save")" = "Pipipi" ] || fail "the English game did not save its new missile"
echo "installed game: saves in the player's data folder and continues from it, in either language"
