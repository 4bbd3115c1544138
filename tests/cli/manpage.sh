#!/bin/sh
# The man page's COMMANDS section lists the commands of `tessara-cli --help` in the same order,
# each with the same synopsis and description: manpage.sh TESSARA-CLI MANPAGE
set -eu
help=$("$1" --help | sed -n 's/^  \([^ ].*[^ ]\)  \+\([^ ].*\)$/\1 | \2/p')
man=$(awk '
  /^\.SH/ { section = $2; next }
  section != "COMMANDS" { next }
  /^\.TP/ { if (entry != "") print entry; entry = ""; term = 1; next }
  {
    line = $0
    gsub(/\\f[BIRP]/, "", line)
    gsub(/\\-/, "-", line)
    entry = term ? line " |" : entry " " line
    term = 0
  }
  END { if (entry != "") print entry }' "$2")
if [ -z "$help" ] || [ "$help" != "$man" ]; then
  echo "the COMMANDS of $2 differ from tessara-cli --help:" >&2
  expected=$(mktemp)
  printf '%s\n' "$help" > "$expected"
  printf '%s\n' "$man" | diff -u "$expected" - >&2 || true
  rm -f "$expected"
  exit 1
fi
