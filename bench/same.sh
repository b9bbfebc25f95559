#!/usr/bin/env bash
# Whether two builds of the program play the same game, byte for byte: seeded autoplays in both
# languages, headless and (where Xvfb is there) with windows, each with its recording; then each
# build replays the other's recordings. Compared: what each run printed (the wall time and the
# speed-up taken out, they are the machine's), the save it left, and the recording it wrote.
# Usage: bench/same.sh BEFORE_FOLDER AFTER_FOLDER [HOURS]
#   each folder a build folder or a program folder (the program and the files it reads).
# Ends with 0 when every run of the two builds is the same, 1 with the differences otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
hours=${3:-30}
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
# The program folder that fresh copies; each run below names its own.
build=$before
# shellcheck source=bench/lib.sh
source bench/lib.sh

# The run's lines without what the machine decides: "... in 0.52 s of wall time, 123,456x real time".
steady() { sed -E 's/ in [0-9.]+ s of wall time, [0-9,]+x real time//'; }

# run BUILD NAME ARGS...: one run in a fresh program folder; keeps its output, save and recording
# under $work/NAME.
run() {
  build=$1
  local name=$2
  shift 2
  local dir
  dir=$(fresh "$name")
  (cd "$dir" && ./rako "$@" >out.txt 2>err.txt) || echo "exit $?" >>"$dir/out.txt"
  steady <"$dir/out.txt" >"$work/$name.out"
  cat "$dir/err.txt" >>"$work/$name.out"
  cp "$dir/mydata.dat" "$work/$name.save" 2>/dev/null || : >"$work/$name.save"
  [ -f "$dir/run.rako" ] && cp "$dir/run.rako" "$work/$name.rako"
  rm -rf "$dir"
}

runs=()
for lang in ja en; do
  for seed in 1 2 3 4; do runs+=("headless-$lang-$seed|--headless --autoplay $hours --seed $seed --lang $lang"); done
done
if command -v Xvfb >/dev/null; then
  start_xvfb
  for lang in ja en; do runs+=("windows-$lang-1|--fast --scale 1 --autoplay 2 --seed 1 --lang $lang"); done
fi

differ=0
same() {
  if cmp -s "$work/$1" "$work/$2"; then return 0; fi
  echo "DIFFERENT: $1 and $2"
  diff <(head -c 2000 "$work/$1") <(head -c 2000 "$work/$2") | head -10 || true
  differ=1
}
for entry in "${runs[@]}"; do
  name=${entry%%|*}
  read -r -a args <<<"${entry#*|}"
  for side in before after; do
    build=$before
    [ $side = after ] && build=$after
    if [[ $name == windows-* ]]; then
      QT_QPA_PLATFORM=xcb run "$build" "$side-$name" "${args[@]}" --record run.rako
    else
      run "$build" "$side-$name" "${args[@]}" --record run.rako
    fi
  done
  for what in out save rako; do same "before-$name.$what" "after-$name.$what"; done
  # Each build replays the other's recording, headless, to the same save.
  if [[ $name == headless-* ]]; then
    for pair in "before after" "after before"; do
      read -r rec player <<<"$pair"
      build=$before
      [ "$player" = after ] && build=$after
      cp "$work/$rec-$name.rako" "$work/replay.rako"
      run "$build" "replay-$player-$name" --headless --replay "$work/replay.rako"
    done
    for what in out save; do same "replay-before-$name.$what" "replay-after-$name.$what"; done
    same "before-$name.save" "replay-after-$name.save"
  fi
  echo "$name: $(head -1 "$work/after-$name.out"); save $(wc -c <"$work/after-$name.save") bytes, recording $(wc -l <"$work/after-$name.rako") lines"
done
if [ $differ -eq 0 ]; then echo "same: every run of the two builds is the same, byte for byte"; fi
exit $differ
