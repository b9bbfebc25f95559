#!/usr/bin/env bash
# The Debian package, built as Debian's tools build it from a clean copy of the tree: lintian
# reports no error and no warning; the package holds exactly what the install puts, in Debian's
# layout for games (the ordinary build's install, with the program in /usr/games and its folder in
# /usr/share/games/rako, the manual page compressed, and the package's copyright and changelog);
# every file of its program folder and its manual pages are byte for byte the ordinary build's; its
# files, unpacked, play as an ordinary user (tests/install_test.sh --unpacked).
#
#   tests/package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$(env -u DISPLAY "$build/rako" --version)" = "rako $version" ] ||
  fail "debian/changelog is at $version, the program says $(env -u DISPLAY "$build/rako" --version)"

# The tree as a clone of it holds it: the files git knows, and new ones it does not ignore.
tree=$work/rako-$version
mkdir "$tree"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf -) | tar -xf - -C "$tree"

# Without the checks: the tests that would run in it are those ./test runs anyway.
start=$SECONDS
(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=${RAKO_JOBS:-$(nproc)}" \
  dpkg-buildpackage -us -uc -b -Pnocheck) >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log" >&2; fail "dpkg-buildpackage"; }
echo "the package built in $((SECONDS - start)) s"
deb=$(ls "$work"/rako_"$version"_*.deb)
ls "$work"/rako-dbgsym_"$version"_*.deb >/dev/null 2>&1 || fail "no package of debug symbols"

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
sed -e 's|^/||' -e 's|^usr/share/man/.*\.6$|&.gz|' "$tree/debian/build/install_manifest.txt" | sort >"$work/manifest"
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
echo "the package is lintian-clean, holds what the install puts, and plays"
