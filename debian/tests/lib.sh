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

# play LANG [COMMAND ...]: two hours of game time as fast as the machine goes, seeded, under
# COMMAND (the game alone when none is given, headless when COMMAND is --headless).
play() {
  lang=$1
  shift
  headless=""
  if [ "${1:-}" = --headless ]; then
    headless=--headless
    shift
  fi
  rm -rf "$XDG_DATA_HOME"
  said=$("$@" /usr/games/rako $headless --autoplay 2 --fast --seed 1 --lang "$lang" 2>&1) ||
    fail "the game ($lang${headless:+, $headless}) ended with code $?: $said"
  echo "$said" | grep -q '^autoplay (seed 1): .* of game time' ||
    fail "the game ($lang) did not say what it played: $said"
  [ -s "$XDG_DATA_HOME/rako/mydata.dat" ] || fail "the game ($lang) stored nothing in the player's data folder"
  echo "$lang: $(echo "$said" | grep '^autoplay')"
}
