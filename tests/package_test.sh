#!/usr/bin/env bash
# The Debian package, built and installed as on a Debian system that has never seen the game: a
# fresh chroot of the release SUITE (tests/chroot.sh), given only what the package's
# build-dependencies bring (and the locale LANG), builds the package from a clean copy of the tree
# with Debian's tools and its tests, as an ordinary user whose language is LANG; the package is
# installed there with what it depends on, and its own tests (debian/tests) run there as
# autopkgtest runs them, as an ordinary user: the game plays headless and in its windows, in
# Japanese and in English, with the faces it draws with found.
# On the release this machine runs, the package is held to the ordinary build too: lintian
# reports no error and no warning; it holds exactly what the install puts, in Debian's layout for
# games (the program in /usr/games, its folder in /usr/share/games/rako, the manual page
# compressed, the package's copyright and changelog); every file of its program folder and its
# manual pages are byte for byte the ordinary build's; its files, unpacked, play as an ordinary
# user (tests/install_test.sh --unpacked).
#
#   tests/package_test.sh SOURCE_DIR BUILD_DIR SUITE LANG
set -euo pipefail
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
suite=$3
lang=$4
here=$(cd "$(dirname "$0")" && pwd)
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: a fresh Debian system (debootstrap, chroot) needs root"
  exit 77
fi
command -v debootstrap >/dev/null || fail "debootstrap is missing (scripts/setup.sh installs it)"
work=$(mktemp -d)
# shellcheck source=chroot.sh
source "$here/chroot.sh"
trap 'chroot_remove; rm -rf "$work"' EXIT
jobs=${RAKO_JOBS:-$(nproc)}
step=$SECONDS
took() { echo "   $1 in $((SECONDS - step)) s"; step=$SECONDS; }

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$(env -u DISPLAY "$build/rako" --version)" = "rako $version" ] ||
  fail "debian/changelog is at $version, the program says $(env -u DISPLAY "$build/rako" --version)"

# The tree as a clone of it holds it: the files git knows, and new ones it does not ignore.
tree=$work/rako-$version
mkdir "$tree"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf -) | tar -xf - -C "$tree"

echo "Debian $suite, in $lang:"
chroot_make "$suite"
took "a fresh $suite"
home=$root/home/builder
cp -a "$tree" "$home/rako-$version"
cp -a "$tree" "$home/source"
chown -R "$builder_ids" "$home"
root_apt update >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; fail "apt-get update"; }
# The build's language, as the builder's desktop would have it.
if [ "$lang" != C.UTF-8 ]; then
  root_apt install locales >>"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; fail "the locales"; }
  in_root localedef -i "${lang%%.*}" -f UTF-8 "$lang"
fi
root_apt build-dep "/home/builder/rako-$version" >>"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log" >&2; fail "apt-get build-dep"; }
took "$(grep -c '^Setting up ' "$work/apt.log") packages of the build-dependencies installed"

as_builder env LANG="$lang" DEB_BUILD_OPTIONS="parallel=$jobs" \
  sh -c "cd /home/builder/rako-$version && dpkg-buildpackage -us -uc -b" >"$work/build.log" 2>&1 ||
  { grep -E '^[0-9]+/[0-9]+ Test .*(\*\*\*|Failed)' "$work/build.log" >&2 || true; tail -60 "$work/build.log" >&2
    fail "dpkg-buildpackage on $suite"; }
tested=$(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$work/build.log" | tail -1)
[ -n "$tested" ] || fail "the package's build on $suite ran no test"
took "the package built with its tests ($tested)"
cp "$home"/rako_"$version"_* "$home"/rako-dbgsym_"$version"_* "$work/" ||
  fail "no package of the game and of its debug symbols"
deb=$(ls "$work"/rako_"$version"_*.deb)

# Installed with what it depends on, and tried as Debian's CI tries it.
root_apt install "/home/builder/$(basename "$deb")" autopkgtest >"$work/install.log" 2>&1 ||
  { tail -20 "$work/install.log" >&2; fail "the package does not install on $suite"; }
took "installed with its dependencies"
# autopkgtest installs the tests' own needs with apt, in the packages' cache that other runs share:
# one at a time with them, as root_apt is (a second ./test's lane once found the cache locked).
flock "$cache/$chroot_suite.lock" \
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  autopkgtest --user=builder --output-dir=/tmp/autopkgtest "/home/builder/$(basename "$deb")" \
  /home/builder/source -- null >"$work/autopkgtest.log" 2>&1 ||
  { cat "$work/autopkgtest.log" >&2; fail "the package's own tests fail on $suite"; }
grep -E '^(headless|windowed) +PASS' "$work/autopkgtest.log" | sed 's/^/   /'
[ "$(grep -cE '^(headless|windowed) +PASS' "$work/autopkgtest.log")" = 2 ] ||
  { cat "$work/autopkgtest.log" >&2; fail "autopkgtest did not pass both tests"; }
grep -E '^(DejaVu|IPA|RocknRoll).*: /' "$work/autopkgtest.log" | sort -u | sed 's/^/   face /'
took "its tests passed (autopkgtest)"

# The release this machine runs: the package is held to the ordinary build of this machine.
. /etc/os-release
if [ "${VERSION_CODENAME:-}" != "$suite" ]; then
  echo "the package builds with its tests, installs and plays on Debian $suite"
  exit 0
fi

lintian --fail-on error,warning "$work"/rako_"$version"_*.changes >"$work/lintian" 2>&1 ||
  { cat "$work/lintian" >&2; fail "lintian reports errors or warnings"; }

# What the package holds: its files and links.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/package"

# What the ordinary build's install puts below /usr, moved to Debian's layout for games.
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/staged" && find . ! -type d | sed 's|^\./||') |
  sed -e '\|^usr/bin/rako$|d' -e 's|^usr/share/rako/rako$|usr/games/rako|' \
    -e 's|^usr/share/rako/|usr/share/games/rako/|' -e 's|^usr/share/man/.*\.6$|&.gz|' >"$work/expected"
printf '%s\n' usr/share/doc/rako/copyright usr/share/doc/rako/changelog.gz >>"$work/expected"
sort -o "$work/expected" "$work/expected"
diff "$work/expected" "$work/package" >"$work/difference" ||
  { cat "$work/difference" >&2; fail "the package does not hold what the install puts (< install, > package)"; }
# The package build's own install put the same.
sed -e 's|^/||' -e 's|^usr/share/man/.*\.6$|&.gz|' "$home/rako-$version/debian/build/install_manifest.txt" |
  sort >"$work/manifest"
grep -v '^usr/share/doc/' "$work/package" | diff "$work/manifest" - >&2 ||
  fail "the package does not hold what its build installed (< installed, > package)"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
# The ordinary build's program folder as its install put it (share/rako, or share/games/rako).
installed=$(dirname "$(find "$work/staged/usr/share" -path '*/rako/installed')")
# Every file of it, the English data files in its en/ too.
for name in $(cd "$work/root/usr/share/games/rako" && find . -type f | sed 's|^\./||'); do
  cmp -s "$work/root/usr/share/games/rako/$name" "$installed/$name" || fail "the package's $name is not the build's"
done
for page in man6/rako.6 ja/man6/rako.6; do
  gunzip -c "$work/root/usr/share/man/$page.gz" | cmp -s - "$work/staged/usr/share/man/$page" ||
    fail "the package's manual page $page is not the build's"
done

bash "$here/install_test.sh" --unpacked "$work/root"
took "held to this machine's build"
echo "the package builds with its tests, installs and plays on Debian $suite, is lintian-clean and holds what the install puts"
