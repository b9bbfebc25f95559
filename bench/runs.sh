#!/usr/bin/env bash
# The figures of fast and long runs, measured on the program of a build folder (default build/),
# each in a fresh copy of its program folder so that no save of the build is touched:
#   1. --headless --autoplay 24 (a game day), several seeds: the speed-up it prints;
#   2. with windows under Xvfb: --fast --autoplay 24 and --speed 1000 --autoplay 1;
#   3. with windows, the message loop's own fast run (--fast with nobody driving it): a new game is
#      started and, some seconds of wall time later, "終了" pressed, both with xdotool; the game
#      time between the two presses comes from the run's recording;
#   4. the memory of a game week (--headless --autoplay 168): VmRSS sampled from /proc as it runs.
# Usage: bench/runs.sh [BUILD_FOLDER]     Needs Xvfb and xdotool (Debian: xvfb, xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
export SDL_AUDIODRIVER=dummy

work=$(mktemp -d)

# shellcheck source=bench/lib.sh
source bench/lib.sh

machine

echo "== 1. headless, a game day"
for seed in 1 2 3; do
  dir=$(fresh headless)
  QT_QPA_PLATFORM=offscreen "$dir/rako" --headless --autoplay 24 --seed "$seed" 2>/dev/null
done

echo "== 2. with windows (Xvfb), driven by the autoplay"
start_xvfb
unset QT_QPA_PLATFORM
dir=$(fresh fast)
"$dir/rako" --scale 1 --fast --autoplay 24 --seed 1 2>/dev/null
dir=$(fresh paced)
"$dir/rako" --scale 1 --speed 1000 --autoplay 1 --seed 1 2>/dev/null

echo "== 3. with windows, the message loop's own fast run (nobody driving it)"
dir=$(fresh loop)
"$dir/rako" --scale 1 --fast --seed 1 --record "$dir/run.rako" 2>/dev/null &
game=$!
sleep 2
# The title screen's start button, then "終了" on the raising screen (no window manager: the
# windows stand where they ask to).
xdotool mousemove 435 224 click 1
started=$(date +%s.%N)
sleep 10
ended=$(date +%s.%N)
wall=$(awk -v a="$started" -v b="$ended" 'BEGIN { print b - a }')
xdotool mousemove 626 142 click 1
wait "$game"
awk -v wall="$wall" '
  $1 == "input" { t[n++] = $2 }
  END {
    game = (t[n - 1] - t[0]) / 1000
    printf "fast message loop: %.0f s of game time in %.2f s of wall time, %.0fx real time\n", game, wall, game / wall
  }' "$dir/run.rako"

echo "== 4. memory of a game week, headless"
dir=$(fresh week)
start=$(date +%s.%N)
now() { awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }'; }
QT_QPA_PLATFORM=offscreen "$dir/rako" --headless --autoplay 168 --seed 1 >"$work/week.txt" 2>/dev/null &
week=$!
: >"$work/rss.txt"
while kill -0 "$week" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$week/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(now) $rss" >>"$work/rss.txt"
  sleep 0.2
done
wait "$week" || true
cat "$work/week.txt"
# The resident memory at each tenth of the run's wall time (the game time runs with it).
awk '
  { at[n] = $1; kb[n] = $2; n++; if ($2 > peak) peak = $2 }
  END {
    last = at[n - 1]
    printf "VmRSS by tenths of the run:"
    for (i = 0; i <= 10; i++) {
      want = last * i / 10
      for (j = 0; j < n - 1 && at[j] < want; j++) {}
      printf " %.1f", kb[j] / 1024
    }
    printf " MB; peak %.1f MB\n", peak / 1024
  }' "$work/rss.txt"
