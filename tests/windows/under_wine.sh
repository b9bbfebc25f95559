#!/usr/bin/env bash
# The game for Windows, run under wine on a virtual X server and held to the Linux build of the
# same tree. It makes the portable folder with its unit tests first (scripts/build-windows --tests:
# quick once the cache holds Qt and SDL), then, each in a copy of that folder:
#   - rako.exe --version and --help say what the Linux program says, in every language;
#   - a seeded headless autoplay stores the very same mydata.dat as the Linux program with the same
#     seed, in every language, from the same data files;
#   - a recording made by the Linux program replays under wine to the same save;
#   - the windows: the title appears, a new game starts, a training is pressed, the close box
#     stores the game, in Japanese and in French; the end of the Windows session stores it too;
#   - the unit tests of the rules, the record and the platform layer, cross-built, pass.
#
#   tests/windows/under_wine.sh SOURCE_DIR RAKO PROGRAM_DIR
# (RAKO and PROGRAM_DIR: the Linux build's program and program folder.)
set -euo pipefail
source=$1 linux=$2 linuxDir=$3
e2e_name=under_wine
. "$source/tests/e2e/lib.sh"

RAKO_JOBS=${RAKO_JOBS:-3} "$source/scripts/build-windows" --tests
version=$("$linux" --version | awk '{ print $2; exit }')
folder=$source/build-win64/rako-$version-win64
tests=$source/build-win64/game/tests/windows
[ -f "$folder/rako.exe" ] || fail "build-windows made no $folder/rako.exe"
[ -f "$source/build-win64/rako-$version-win64.zip" ] || fail "build-windows made no zip"

# Wine's own prefix, made once and kept in the cache beside Qt (its first start takes a while).
wine=/usr/lib/wine/wine64
cache=${RAKO_WIN64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rako/win64}
WINEPREFIX=$cache/wine-$($wine --version | tr -c 'A-Za-z0-9.\n' _)
export WINEPREFIX
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start_xvfb 1280x1024
if [ ! -f "$WINEPREFIX/.made" ]; then
  rm -rf "$WINEPREFIX"
  $wine wineboot --init >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  touch "$WINEPREFIX/.made"
fi
cleanup_wine() { /usr/lib/wine/wineserver -k 2>/dev/null || true; cleanup; }
trap cleanup_wine EXIT
winpath() { $wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# Windows writes its lines ending CR LF.
unix_lines() { tr -d '\r'; }

# Japanese, and a language for each catalog.
languages=(ja)
for po in "$source"/po/*.po; do languages+=("$(basename "$po" .po)"); done

echo "--- rako.exe --version and --help (${languages[*]})"
for lang in "${languages[@]}"; do
  expected=$(LANGUAGE=$lang "$linux" --help)
  got=$(LANGUAGE=$lang $wine "$folder/rako.exe" --help | unix_lines)
  [ "$got" = "$expected" ] || { diff <(echo "$expected") <(echo "$got") >&2 || true; fail "--help ($lang) under wine is not the Linux program's"; }
done
[ "$($wine "$folder/rako.exe" --version | unix_lines)" = "$("$linux" --version)" ] || fail "--version under wine is not the Linux program's"

# A folder of the Linux program's files, without a save.
linux_folder() {
  mkdir -p "$1"
  cp "$linuxDir"/*.dat "$linuxDir"/*.bmp "$linuxDir"/*.wav "$1/" 2>/dev/null || true
  cp "$linuxDir"/*.BMP "$1/" 2>/dev/null || true
  local code
  for code in "${languages[@]:1}"; do cp -r "$linuxDir/$code" "$1/"; done
  rm -f "$1/mydata.dat"
}
windows_folder() { cp -r "$folder" "$1"; rm -f "$1/mydata.dat"; }

echo "--- the same data files"
for f in item.dat pic.dat stage1.dat; do
  for lang in "${languages[@]}"; do
    [ "$lang" = ja ] && at=$f || at=$lang/$f
    cmp -s "$linuxDir/$at" "$folder/$at" || fail "$at of the Windows folder is not the Linux build's"
  done
done

echo "--- a seeded autoplay stores the same game (${languages[*]})"
# What an autoplay's line says of its wall time.
wall='s/ in [0-9.]* s of wall time, [0-9,]*x real time//'
for lang in "${languages[@]}"; do
  linux_folder "$work/linux-$lang"
  windows_folder "$work/win-$lang"
  "$linux" --headless --autoplay 3 --seed 35 --lang "$lang" --dir "$work/linux-$lang" >"$work/linux-$lang.out" 2>"$work/linux-$lang.err"
  # Under wine the program folder itself holds the save: the folder may be written.
  (cd "$work/win-$lang" && $wine ./rako.exe --headless --autoplay 3 --seed 35 --lang "$lang") 2>"$work/win-$lang.err" |
    unix_lines >"$work/win-$lang.out" ||
    { cat "$work/win-$lang.out" "$work/win-$lang.err" >&2; fail "the autoplay ($lang) under wine failed"; }
  cat "$work/win-$lang.out"
  [ -f "$work/win-$lang/mydata.dat" ] || fail "the autoplay ($lang) under wine stored nothing in its folder"
  cmp "$work/linux-$lang/mydata.dat" "$work/win-$lang/mydata.dat" ||
    fail "the autoplay ($lang) under wine stored another game than the Linux program"
  # The runs agree but for their wall time.
  [ "$(sed "$wall" "$work/linux-$lang.out")" = "$(sed "$wall" "$work/win-$lang.out")" ] ||
    fail "the autoplay's lines differ: $(cat "$work/linux-$lang.out") / $(cat "$work/win-$lang.out")"
done

echo "--- a Linux recording replays under wine"
linux_folder "$work/linux-rec"
windows_folder "$work/win-rec"
"$linux" --headless --autoplay 1 --seed 36 --lang ja --record "$work/run.rako" --dir "$work/linux-rec" >/dev/null 2>&1
(cd "$work/win-rec" && $wine ./rako.exe --headless --replay "$(winpath "$work/run.rako")") 2>"$work/replay.err" |
  unix_lines >"$work/replay.out" ||
  { cat "$work/replay.out" "$work/replay.err" >&2; fail "the replay under wine left the recorded run"; }
grep -q "the stored game is the recorded run's" "$work/replay.out" || fail "the replay said: $(cat "$work/replay.out")"
cmp "$work/linux-rec/mydata.dat" "$work/win-rec/mydata.dat" || fail "the replay under wine stored another game"

# The research button's middle, in the raising screen's client area.
research=(412 357)

echo "--- the windows under wine"
openbox >"$work/openbox.log" 2>&1 &
servers+=($!)
within 10 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
named() { wmctrl -l 2>/dev/null | awk -v caption="$1" '{ t = $0; for (i = 1; i <= 3; ++i) sub(/^[^ ]+ +/, "", t); if (t == caption) { print $1; exit } }'; }
has_named() { [ -n "$(named "$1")" ]; }
no_named() { [ -z "$(named "$1")" ]; }
await_named() { within 60 has_named "$1" || fail "no window \"$1\""; named "$1"; }
play_windows() {  # play_windows DIR [LANG]: starts the game there (in Japanese unless LANG); sets p
  (cd "$1" && exec $wine ./rako.exe --lang "${2:-ja}" --seed 7) >"$1/rako.log" 2>&1 &
  p=$!
  pids+=("$p")
}
windows_folder "$work/win-play"
play_windows "$work/win-play"
title=$(await_named "ラコ")
raising=$(await_named "Form1")
import -window root "$work/title.png"
# A new game with the name the box holds: its start button.
click "$title" 164 84
raising=$(await_named "ぴぴぴ")
within 10 no_named "ラコ" || fail "the title screen stayed"
# A training: the research button (as the player presses it).
click "$raising" "${research[@]}"
sleep 1
import -window root "$work/raising.png"
wmctrl -i -c "$raising"
within 30 ended "$p" || fail "the game did not end at its close box"
save=$work/win-play/mydata.dat
[ -f "$save" ] || fail "the close box stored nothing"
[ "$(wc -l <"$save")" = 274 ] || fail "the stored game has $(wc -l <"$save") lines, not 274"
[ "$(head -1 "$save")" = "$(printf 'ぴぴぴ' | iconv -f UTF-8 -t CP932)"$'\r' ] || fail "the stored game is not ぴぴぴ's"
# A fresh missile has no experience; the research brought one or two points.
[ "$(sed -n 16p "$save" | tr -d '\r')" -ge 1 ] || fail "the research press did not reach the game (exp $(sed -n 16p "$save"))"
cp "$work/title.png" "$work/raising.png" "$source/build-win64/" 2>/dev/null || true

echo "--- the windows in French under wine"
# The texts of a language in letters come from UTF-8 through the Windows forms: the title, a new
# game of the French default name, and the raising screen's French words with their accents.
windows_folder "$work/win-fr"
play_windows "$work/win-fr" fr
title=$(await_named "Rako")
click "$title" 164 84
raising=$(await_named "Pipipi")
sleep 1
import -window root "$work/raising-fr.png"
wmctrl -i -c "$raising"
within 30 ended "$p" || fail "the French game did not end at its close box"
[ "$(head -1 "$work/win-fr/mydata.dat")" = "Pipipi"$'\r' ] || fail "the French close box stored another game"
cp "$work/raising-fr.png" "$source/build-win64/" 2>/dev/null || true

echo "--- the end of the Windows session stores the game"
rm -f "$save"
play_windows "$work/win-play"
title=$(await_named "ラコ")
click "$title" 164 84
raising=$(await_named "ぴぴぴ")
$wine wineboot --end-session >/dev/null 2>&1 || true
within 30 test -f "$save" || fail "the end of the session stored nothing"
[ "$(head -1 "$save")" = "$(printf 'ぴぴぴ' | iconv -f UTF-8 -t CP932)"$'\r' ] || fail "the end of the session stored another game"

echo "--- the unit tests under wine"
# Beside the portable folder's libraries and plugins, as the program finds them.
windows_folder "$work/win-tests"
cp "$tests"/*_test.exe "$work/win-tests/"
export QT_QPA_PLATFORM=offscreen
failed=()
for t in "$work"/win-tests/*_test.exe; do
  if ! (cd "$work/win-tests" && timeout 600 $wine "$t" --gtest_brief=1) >"$t.log" 2>&1; then
    tail -30 "$t.log" >&2
    failed+=("$(basename "$t")")
  fi
done
[ ${#failed[@]} -eq 0 ] || fail "unit tests failed under wine: ${failed[*]}"
echo "under wine: the same game, byte for byte; the windows, the save and $(find "$tests" -maxdepth 1 -name '*_test.exe' | wc -l) unit test programs pass"
