#!/bin/sh
# The man page's COMMANDS section lists the commands of `tessara-cli --help` in the same order, with
# the same synopses, and each description holds the words of --help: manpage.sh TESSARA-CLI MANPAGE
set -eu
"$1" --help | awk '
  function trim(s) { gsub(/^ +| +$/, "", s); return s }
  FNR == 1 { file++ }
  file == 1 && /^commands:/ { on = 1; next }
  file == 1 && on && $0 == "" { on = 0 }
  file == 1 && on {
    # The descriptions start in one column; a line indented further continues the command above.
    if (!col) { match($0, /[^ ]  +[^ ]/); col = RSTART + RLENGTH - 1 }
    syn = trim(substr($0, 1, col - 1)); desc = trim(substr($0, col))
    if ($0 ~ /^    /) { hsyn[n] = hsyn[n] " " syn; hdesc[n] = hdesc[n] "\t" desc }
    else { hsyn[++n] = syn; hdesc[n] = desc }
  }
  file == 1 { next }
  /^\.SH/ { section = $2; next }
  section != "COMMANDS" { next }
  /^\.TP/ { term = 1; m++; next }
  {
    line = $0
    gsub(/\\f[BIRP]/, "", line)
    gsub(/\\-/, "-", line)
    if (term) msyn[m] = line
    else mdesc[m] = mdesc[m] == "" ? line : mdesc[m] " " line
    term = 0
  }
  END {
    if (n == 0) { print "no commands in --help"; bad = 1 }
    if (n != m) { print "--help has " n " commands, the man page " m; bad = 1 }
    for (i = 1; i <= n; i++) {
      if (hsyn[i] != msyn[i]) { print "--help: " hsyn[i] "\nman:    " msyn[i]; bad = 1; continue }
      k = split(hdesc[i], parts, "\t")
      for (j = 1; j <= k; j++)
        if (!index(mdesc[i], parts[j])) { print hsyn[i] ": the man page lacks \"" parts[j] "\""; bad = 1 }
    }
    exit bad
  }' - "$2" >&2
