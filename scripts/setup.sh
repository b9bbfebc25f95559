#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds
# into build/. Quick when nothing changed.
# With --sanitize: the same into build-san/, with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (what ./test runs the suite under a second time).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libsdl2-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-ipafont-gothic fonts-rocknroll clang-format
          libxcb1-dev libxcb-randr0-dev qt6-svg-dev
          xvfb xauth xdotool x11-utils desktop-file-utils appstream
          # the end-to-end test under a window manager, and the tools that drive it
          openbox wmctrl x11-xserver-utils imagemagick
          # the accessibility tests (the desktop's accessibility bus, read from Python), and the
          # screen reader they are tried with
          dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca speech-dispatcher)
folder=build
configure=()
if [ "${1:-}" = "--sanitize" ]; then
  # clang and its sanitizer run-times.
  packages+=(clang libclang-rt-14-dev)
  folder=build-san
  configure=(-DCMAKE_CXX_COMPILER=clang++ -DRAKO_SANITIZE=ON)
elif [ $# -gt 0 ]; then
  echo "setup.sh: unknown option \"$1\" (known: --sanitize)" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$folder/build.ninja" ]; then
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}"
fi
# RAKO_JOBS caps the parallel jobs (default: one per core), for a machine shared with other work.
cmake --build "$folder" --parallel "${RAKO_JOBS:-$(nproc)}"
