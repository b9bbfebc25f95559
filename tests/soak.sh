#!/bin/sh
# Runs the program headless under the autoplay in a fresh copy of its program folder, so that the
# save it stores lands there and not in the build. Fails when the program fails (a crash, a
# sanitizer's report, a stat out of bounds after a status refresh) or does not print its line.
# Usage: soak.sh PROGRAM PROGRAM_FOLDER HOURS SEED
set -eu
program=$1 folder=$2 hours=$3 seed=$4
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp "$program" "$copy/"
for f in "$folder"/*.dat "$folder"/*.bmp "$folder"/*.BMP "$folder"/*.wav; do
  [ "$(basename "$f")" = mydata.dat ] || cp "$f" "$copy/"
done
cp -r "$folder/en" "$copy/"
code=0
line=$("$copy/$(basename "$program")" --headless --autoplay "$hours" --seed "$seed") || code=$?
echo "$line"
[ "$code" -eq 0 ] || { echo "soak: the program ended with code $code" >&2; exit 1; }
echo "$line" | grep -Eq "^autoplay \(seed $seed\): [0-9]+:[0-9]{2}:[0-9]{2} of game time in .* endings seen [0-9]+$" ||
  { echo "soak: the program did not print its line" >&2; exit 1; }
