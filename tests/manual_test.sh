#!/usr/bin/env bash
# The manual page says what --help says in its language: the page, rendered by man as a reader
# sees it, holds the options, the refused and needed combinations and the settings file with its
# example word for word as the help text, in the same order (headings aside, whose case and colon
# differ), and in its last section the exit codes as the help text ends with them; it names the
# version the program gives, and man and groff read it without a warning (as lintian checks it),
# nor does mandoc's check (which BSD systems and some linters use).
#
#   tests/manual_test.sh RAKO_BINARY MANUAL_PAGE CODE      (ja, en, fr: a code of the languages)
set -euo pipefail
rako=$1
page=$2
lang=$3
# The page's section of the options, the section after the settings file, and the exit codes'
# section, in whichever language: its fourth heading, its third from last and its last (NAME,
# SYNOPSIS, DESCRIPTION, OPTIONS, … SETTINGS FILE, FILES, ENVIRONMENT, EXIT STATUS).
headings=$(sed -n 's/^\.SH //p' "$page")
first=$(sed -n 4p <<<"$headings")
next=$(tail -n 3 <<<"$headings" | head -n 1)
status=$(tail -n 1 <<<"$headings")
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
export LC_ALL=C.UTF-8

warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about $page: $warnings"
lint=$(mandoc -Tlint -W warning "$page" 2>&1) || fail "mandoc warns about $page: $lint"

# The characters of a text but for its spaces (the no-break ones too) and line breaks (a Japanese
# line breaks between two characters), in upper case (accented letters too), with groff's typographic hyphens, minus signs
# and quotes made plain again; in lines of 60 bytes, for a readable difference.
words() {
  sed -e 's/‐/-/g' -e 's/−/-/g' -e "s/’/'/g" -e 's/\xc2\xa0/ /g' | tr -d ' \n' | sed 's/.*/\U&/' |
    fold -b -w 60
}

# The help text from its options up to its exit codes, and its exit codes; the headings' closing
# colons dropped.
text=$(env -u DISPLAY "$rako" --lang "$lang" --help)
# The help text's heading of its exit codes: its last heading, without its colon.
codes=$(grep -E '^[^ ].*:$' <<<"$text" | tail -n 1 | sed 's/:$//')
help=$(sed -n "/^[^ ].*:\$/,/^$codes:\$/p" <<<"$text" | sed '$d' | sed 's/^\([^ ].*\):$/\1/' | words)
helpCodes=$(sed -n "/^$codes:\$/,\$p" <<<"$text" | sed '1d' | words)
# The page from OPTIONS up to FILES, and its exit codes up to its footer, on lines long enough that
# no word is broken.
rendered=$(MANWIDTH=4000 man -l "$page")
manual=$(sed -n "/^$first\$/,/^$next\$/p" <<<"$rendered" | sed '$d' | words)
manualCodes=$(sed -n "/^$status\$/,\$p" <<<"$rendered" | sed '1d;$d' | words)
[ -n "$manual" ] || fail "the page has no section $first"
[ -n "$helpCodes" ] || fail "the help text has no exit codes"
if [ "$help" != "$manual" ]; then
  diff <(echo "$help") <(echo "$manual") | head -20 >&2 || true
  fail "the manual page's options are not those of --help (< --help, > the page)"
fi
if [ "$helpCodes" != "$manualCodes" ]; then
  diff <(echo "$helpCodes") <(echo "$manualCodes") | head -20 >&2 || true
  fail "the manual page's exit codes are not those of --help (< --help, > the page)"
fi

version=$(env -u DISPLAY "$rako" --version)
tail -n 1 <<<"$rendered" | grep -qF "$version" || fail "the page does not name \"$version\""
echo "the manual page says what --help says"
