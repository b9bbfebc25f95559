#!/usr/bin/env bash
# The cost of a start whose settings file is huge, measured on the program of a build folder
# (default build/), on two cores: the wall time and the peak memory (from /usr/bin/time) of
# `rako --headless --autoplay 0.001 --lang en` with the player's rako.conf
#   1. a settings file of two short lines (the run plays its few seconds of game time);
#   2. a sparse file of 300 MiB and one of 3 GiB (refused by their size, exit code 2);
#   3. a file of 64 KiB, the most the game reads, whose last line is bad.
# Usage: bench/settings.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=bench/lib.sh
source bench/lib.sh

machine
dir=$(fresh settings)
mkdir -p "$work/config/rako"
conf=$work/config/rako/rako.conf
run() {
  local code=0
  XDG_CONFIG_HOME=$work/config taskset -c 0-1 /usr/bin/time -f '%M %e' -o "$work/time" \
    "$dir/rako" --headless --autoplay 0.001 --seed 1 --lang en >/dev/null 2>"$work/said" || code=$?
  read -r kb seconds < <(tail -n 1 "$work/time")
  rm -f "$dir/mydata.dat"
  echo "$1 ($(stat -c %s "$conf") bytes): exit code $code, $seconds s, peak $((kb / 1024)) MiB; $(grep -m1 '^rako:' "$work/said" | cut -c1-140 || true)"
}

printf 'scale = 2\nmute = yes\n' >"$conf"
run "two short lines"
for size in 300M 3G; do
  rm -f "$conf"
  truncate -s "$size" "$conf"
  run "sparse file of $size"
done
{ for _ in $(seq 1 1023); do printf '# %61s\n' comment; done; printf 'scale = 9%54s\n' ''; } >"$conf"
run "the most it reads, a bad line at the end"
