# shellcheck shell=sh
# What the package's tests share (sourced): a home of the test's own, the faces, one autoplay.

home=${AUTOPKGTEST_TMP:-$(mktemp -d)}/home
mkdir -p "$home"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The face fontconfig gives for each family the game names is that family itself, from its file
# (where the file is a link, as Debian's alternatives for the Japanese faces are, the file it
# leads to).
faces_installed() {
  for face in "DejaVu Sans Condensed:DejaVuSansCondensed.*" "IPAGothic:ipag.*" "IPAPGothic:ipagp.*" \
              "RocknRoll One:RocknRollOne*"; do
    family=${face%%:*}
    file=$(readlink -f "$(fc-match -f '%{file}' "$family")")
    # shellcheck disable=SC2254
    case $(basename "$file") in
      ${face#*:}) echo "$family: $file" ;;
      *) fail "fontconfig gives $file for $family: the face is not installed" ;;
    esac
  done
}

# play LANG --headless|--windowed: two hours of game time as fast as the machine goes, seeded;
# windowed on a virtual X server of its own, on a display it finds free itself (a display number
# taken elsewhere on the machine may not show in this system's files).
play() {
  lang=$1
  how=$2
  rm -rf "$XDG_DATA_HOME"
  xvfb=""
  if [ "$how" = --windowed ]; then
    rm -f "$home/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$home/display" >"$home/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 300); do [ -s "$home/display" ] && break; sleep 0.1; done
    [ -s "$home/display" ] || fail "Xvfb told no display within 30 s: $(cat "$home/xvfb.log")"
    DISPLAY=":$(cat "$home/display")"
    export DISPLAY
  fi
  headless=""
  [ -n "$xvfb" ] || headless=--headless
  code=0
  said=$(/usr/games/rako $headless --autoplay 2 --fast --seed 1 --lang "$lang" 2>&1) || code=$?
  if [ -n "$xvfb" ]; then
    kill "$xvfb"
    wait "$xvfb" || true
    unset DISPLAY
  fi
  [ "$code" = 0 ] || fail "the game ($lang, $how) ended with code $code: $said"
  echo "$said" | grep -q '^autoplay (seed 1): .* of game time' ||
    fail "the game ($lang, $how) did not say what it played: $said"
  [ -s "$XDG_DATA_HOME/rako/mydata.dat" ] || fail "the game ($lang, $how) stored nothing in the player's data folder"
  echo "$lang, $how: $(echo "$said" | grep '^autoplay')"
}
