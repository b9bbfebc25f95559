# What the benchmark scripts share (sourced): a fresh program folder under $work made from the
# program of $build, and the line that says which machine measured.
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

machine() {
  echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(date -u +%Y-%m-%d)"
}
