#!/usr/bin/env bash
# The licence of every file: the source tree passes the REUSE check (each file's licence is declared
# in .reuse/dep5 and its text is in LICENSES/), and debian/copyright says the same: its Files
# paragraphs are .reuse/dep5 word for word, and each licence they name has its paragraph after
# them (CC-BY-SA-4.0, whose text Debian does not ship, with the whole text of LICENSES/).
#
#   tests/licence_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Outside a git work tree (an unpacked source tarball) the check would read the build's files too.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  reuse lint >"$work/lint" 2>&1 || { cat "$work/lint"; fail "reuse lint"; }
fi

cmp -s LICENSE LICENSES/GPL-3.0-or-later.txt || fail "LICENSE is not LICENSES/GPL-3.0-or-later.txt"
files=$(wc -c <.reuse/dep5)
head -c "$files" debian/copyright | cmp -s - .reuse/dep5 || fail "debian/copyright does not begin with .reuse/dep5"
tail -c +"$((files + 1))" debian/copyright >"$work/licences"

while IFS= read -r licence; do
  [ -f "LICENSES/$licence.txt" ] || fail "no LICENSES/$licence.txt"
  grep -qx "License: $licence" "$work/licences" || fail "debian/copyright has no paragraph for $licence"
done < <(sed -n 's/^License: //p' .reuse/dep5 | sort -u)
# The paragraph's text, its lines unindented and each " ." an empty line again.
sed -n '/^License: CC-BY-SA-4.0$/,/^$/p' "$work/licences" | tail -n +2 | sed -e 's/^ //' -e 's/^\.$//' >"$work/cc"
sed 's/[[:space:]]*$//' LICENSES/CC-BY-SA-4.0.txt | diff -q - "$work/cc" >/dev/null ||
  fail "the CC-BY-SA-4.0 text of debian/copyright is not LICENSES/CC-BY-SA-4.0.txt"
echo "every file has its licence, and debian/copyright says the same"
