#!/usr/bin/env bash
# The figures of files of any size and folders of any length, measured on the program of a build
# folder (default build/), each in a fresh copy of its program folder:
#   1. the peak memory of a continue (続き) from a save of 274 good lines followed by GIB gigabytes
#      of junk lines, against the same continue from the plain save (--headless --autoplay 0.05
#      --seed 2, whose first choice on the title screen is 続き);
#   2. a 0.3-hour autoplay with every visitor's portrait missing (each visit looks the name up
#      without regard to case), in the plain program folder and beside 100,000 other files;
#   3. with a sanitizer build (default build-san/): the executions of the recording and the command
#      line fuzz targets in SECONDS seconds, both at once.
# Usage: bench/files.sh [BUILD_FOLDER] [SANITIZER_BUILD_FOLDER]
#        GIB=1.19 SECONDS_FUZZ=120 bench/files.sh        (the defaults)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
san=${2:-build-san}
gib=${GIB:-1.19}
fuzz_seconds=${SECONDS_FUZZ:-120}
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=bench/lib.sh
source bench/lib.sh

# A save of the missile "huge": 274 lines, each ending CR LF.
save() {
  printf 'huge\r\n1\r\n0\r\n1\r\n'
  for _ in $(seq 5 274); do printf '50\r\n'; done
}

machine

echo "== 1. peak memory of a continue"
for size in plain huge; do
  dir=$(fresh memory-$size)
  save >"$dir/mydata.dat"
  if [ "$size" = huge ]; then
    bytes=$(awk -v g="$gib" 'BEGIN { printf "%d", g * 1073741824 }')
    # (yes ends by the pipe's closing, which is no failure here)
    { yes 'junk after the last line of the save' || true; } | head -c "$bytes" | sed 's/$/\r/' >>"$dir/mydata.dat"
  fi
  file=$(stat -c %s "$dir/mydata.dat")
  /usr/bin/time -f '%M %e' -o "$work/time" "$dir/rako" --headless --autoplay 0.05 --seed 2 >/dev/null 2>&1
  read -r kb seconds <"$work/time"
  continued=$(head -c 4 "$dir/mydata.dat")
  echo "$size save ($file bytes): peak $((kb / 1024)) MiB, $seconds s; continued the stored missile: $([ "$continued" = huge ] && echo yes || echo no)"
done

echo "== 2. a 0.3-hour autoplay, every visitor's portrait missing"
for folder in plain crowded; do
  dir=$(fresh lookup-$folder)
  rm -f "$dir"/visitor_*.bmp
  if [ "$folder" = crowded ]; then
    (cd "$dir" && seq -f 'other%06g.bmp' 1 100000 | xargs touch)
  fi
  # A folder changed in the last second is read again at every look-up; this one has settled.
  touch -d '1 minute ago' "$dir"
  files=$(find "$dir" -maxdepth 1 | wc -l)
  for seed in 1 2 3; do
    start=$(date +%s%N)
    "$dir/rako" --headless --autoplay 0.3 --seed "$seed" >"$work/out" 2>/dev/null
    end=$(date +%s%N)
    rm -f "$dir/mydata.dat"
    echo "$folder folder ($files entries), seed $seed: $(((end - start) / 1000000)) ms of wall time in all; $(cut -d';' -f1 "$work/out")"
  done
done

if [ -x "$san/fuzz/recording_fuzz" ] && [ -x "$san/fuzz/commandline_fuzz" ]; then
  echo "== 3. fuzz targets, $fuzz_seconds s each, both at once"
  for name in recording commandline; do
    mkdir -p "$work/corpus-$name"
    "$san/fuzz/${name}_fuzz" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/failed-$name-" "$work/corpus-$name" "fuzz/corpus/$name" >"$work/fuzz-$name" 2>&1 &
  done
  wait
  for name in recording commandline; do
    echo "$name: $(grep -m1 'stat::number_of_executed_units' "$work/fuzz-$name" | awk '{print $2}') executions;" \
      "failed inputs: $(find "$work" -maxdepth 1 -name "failed-$name-*" | wc -l)"
  done
fi
