#!/bin/sh
# The shipped content carries every player to an ending: tools/pace plays seeds 1 to 8 as the
# careful and as the careless player, and each run must end (the end item, or a launch) within
# three game hours. A run that does not shows where the content leaves her without a way out.
# Usage: pace_test.sh PACE PROGRAM_FOLDER
set -eu
pace=$1 folder=$2
failed=0
for seed in 1 2 3 4 5 6 7 8; do
  for player in "" --careless; do
    out=$("$pace" --seed "$seed" $player --minutes 180 --program-folder "$folder")
    ended=$(echo "$out" | grep '^ended:')
    name=${player#--}
    echo "seed $seed ${name:-careful}: $ended"
    case "$ended" in
      "ended: not within the time") failed=1; echo "$out" ;;
    esac
  done
done
exit $failed
