#!/bin/sh
# The shipped content carries every player to an ending, at a pace: tools/pace plays seeds 1 to 16
# as the careful and as the careless player.
#   pace_test.sh PACE PROGRAM_FOLDER          every run ends (the end item, or a launch) within
#                                             three game hours; a run that does not shows where the
#                                             content leaves her without a way out
#   pace_test.sh --pace PACE PROGRAM_FOLDER   no level takes either player more than 30 minutes,
#                                             in the median over the seeds nor in any one run (a
#                                             careless player once spent up to 36 minutes at level
#                                             2), and the median run lasts one to two hours
set -eu
mode=ending
if [ "$1" = --pace ]; then
  mode=pace
  shift
fi
pace=$1 folder=$2
seeds="1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

failed=0
for player in careful careless; do
  flag=
  [ "$player" = careless ] && flag=--careless
  for seed in $seeds; do
    out=$("$pace" --seed "$seed" $flag --minutes 180 --program-folder "$folder")
    ended=$(echo "$out" | grep '^ended:')
    if [ "$mode" = ending ]; then
      echo "seed $seed $player: $ended"
      case "$ended" in
        "ended: not within the time") failed=1; echo "$out" ;;
      esac
      continue
    fi
    # The game minute of the ending, and of each level's first reaching: the minutes a level
    # takes run to the next level, or to the ending for the last one reached.
    end=$(echo "$ended" | sed -n 's/.* at game minute \([0-9.]*\)$/\1/p')
    [ -n "$end" ] || end=180
    echo "$end" >>"$work/$player.runs"
    echo "$out" | awk -v end="$end" -v dir="$work" -v player="$player" '
      /^ +[0-9]+ +[0-9.]+ / { at[$1] = $2; if ($1 > last) last = $1 }
      END {
        for (l = 1; l <= last; ++l)
          if (l in at) print ((l + 1) in at ? at[l + 1] : end) - at[l] >> (dir "/" player ".level" l)
      }'
  done
  [ "$mode" = pace ] || continue
  run=$(median <"$work/$player.runs")
  echo "$player: the median run lasts $run game minutes"
  if awk -v m="$run" 'BEGIN { exit !(m < 60 || m > 120) }'; then
    echo "  not within one to two hours"
    failed=1
  fi
  for file in "$work/$player".level*; do
    level=${file##*.level}
    minutes=$(median <"$file")
    longest=$(sort -n "$file" | tail -n 1)
    echo "  level $level: median $minutes game minutes over $(wc -l <"$file") runs, at most $longest"
    if awk -v m="$minutes" -v l="$longest" 'BEGIN { exit !(m > 30 || l > 30) }'; then
      echo "  level $level takes the $player player more than 30 minutes"
      failed=1
    fi
  done
done
exit $failed
