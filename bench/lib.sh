# What the benchmark scripts share (sourced): a fresh program folder under $work made from the
# program of $build, an X server of their own, and the line that says which machine measured.
# shellcheck shell=bash
: "${work:?the sourcing script sets work}" "${build:?the sourcing script sets build}"

# A fresh program folder: the program and everything it reads (the English data files in en/),
# no save.
fresh() {
  local dir=$work/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$build/rako" "$dir/"
  for f in "$build"/*.dat "$build"/*.bmp "$build"/*.BMP "$build"/*.wav; do
    [ "$(basename "$f")" = mydata.dat ] || cp "$f" "$dir/"
  done
  cp -r "$build/en" "$dir/"
  echo "$dir"
}

# An X server of the script's own (start_xvfb: on DISPLAY from then on), ended with the script, whose
# work folder goes with it.
xvfb=
# shellcheck disable=SC2317  # run by the trap at the exit
end_of_script() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap end_of_script EXIT
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  DISPLAY=:$(head -1 "$work/display")
  export DISPLAY
}

machine() {
  echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d)"
}
