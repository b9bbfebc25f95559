#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds
# into build/. Quick when nothing changed.
# With --game: only what the game needs (what ./play runs): the packages of the build, and of the
# build only the program, its files and its icon; the tests, fuzz targets and benchmarks wait for
# ./test.
# With --sanitize: the same into build-san/, with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (what ./test runs the suite under a second time).
set -euo pipefail
cd "$(dirname "$0")/.."

# What the build needs: the compiler, the toolkit, the sound library, the fonts the windows name,
# the catalogs' tools (xgettext, msgfmt), and the test framework (which the configuration looks
# for).
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libsdl2-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-ipafont-gothic fonts-rocknroll fonts-dejavu-extra
          libxcb1-dev libxcb-randr0-dev libwayland-dev qt6-svg-dev gettext)
# What the tests need besides: the format check, clang-tidy and the scripts' lints, the virtual X
# server and the tools that drive it, the checks of the install's files, the end-to-end test's
# window manager.
test_packages=(clang-format clang-tidy shellcheck pyflakes3 xvfb xauth xdotool x11-utils
               desktop-file-utils appstream
               openbox wmctrl x11-xserver-utils imagemagick
               # the wave reader's test of files that sox itself writes
               sox
               # the desktops of the end-to-end tests besides openbox: xfwm4, KWin (with its usual
               # decoration, which draws the frame), mutter, sway with its X server and its
               # screenshot tool (pictures of the test on request), and their session bus
               xfwm4 kwin-x11 kwin-style-breeze mutter sway xwayland jq grim dbus-daemon
               # the game drawn natively on Wayland (under sway), through the toolkit's plugin
               qt6-wayland
               # the licence check of the source tree, the manual page's check, and the build of
               # the Debian package with its check, on fresh Debian systems made by debootstrap
               reuse man-db mandoc build-essential debhelper dpkg-dev lintian debootstrap
               # the accessibility tests (the desktop's accessibility bus, read from Python), and
               # the screen reader they are tried with
               dbus-bin at-spi2-core python3-pyatspi orca speech-dispatcher)
folder=build
configure=()
targets=()
# The builds of ./test treat warnings as errors (RAKO_WERROR): the tree is kept clean of them there.
strict=(-DRAKO_WERROR=ON)
case "${1:-}" in
  "")
    packages+=("${test_packages[@]}")
    configure=("${strict[@]}")
    ;;
  --game) targets=(--target rako) ;;
  --sanitize)
    # clang and its sanitizer run-times.
    packages+=("${test_packages[@]}" clang libclang-rt-14-dev)
    folder=build-san
    configure=(-DCMAKE_CXX_COMPILER=clang++ -DRAKO_SANITIZE=ON "${strict[@]}")
    ;;
  *)
    echo "setup.sh: unknown option \"$1\" (known: --game, --sanitize)" >&2
    exit 2
    ;;
esac

# The package manager, waiting while another program holds it (scripts/apt.sh).
rako_apt_script=setup.sh
. scripts/apt.sh
apt_install "${packages[@]}"

# Configured anew where the folder is new, or where ./play's build (which takes the warnings as
# warnings) left it without the errors.
if [ ! -f "$folder/build.ninja" ] ||
   { [ ${#configure[@]} -gt 0 ] && ! grep -qx 'RAKO_WERROR:BOOL=ON' "$folder/CMakeCache.txt"; }; then
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}"
fi
# RAKO_JOBS caps the parallel jobs (default: one per core), for a machine shared with other work.
cmake --build "$folder" --parallel "${RAKO_JOBS:-$(nproc)}" "${targets[@]}"
