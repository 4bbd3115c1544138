#!/bin/sh
# The man page follows the program in English: manpage.sh TESSARA-CLI MANPAGE
# - its COMMANDS section lists the commands of `tessara-cli --help` in the same order, with the same
#   synopses, each description holding the words of --help;
# - each `tessara-cli COMMAND --help` shows that synopsis whole;
# - its ENVIRONMENT section names every bridge and simulator option that tessara-cli takes.
set -eu
cli=$1
man=$2

# Every option the simulator takes, as its refusal of an unknown one lists them.
sim_options=$(TESSARA_BRIDGE=sim,none-such "$cli" --lang en read - 2>&1 | sed -n "s/^.*unknown sim option '[^']*' (\(.*\))$/\1/p")
[ -n "$sim_options" ] || { echo "no list of simulator options from $cli" >&2; exit 1; }

"$cli" --lang en --help | awk -v cli="$cli" -v sim_options="$sim_options" '
  function trim(s) { gsub(/^ +| +$/, "", s); return s }
  function plain(s) { gsub(/\\f[BIRP]/, "", s); gsub(/\\-/, "-", s); gsub(/\\[&%]/, "", s); return s }
  FNR == 1 { file++ }
  file == 1 && /^commands:/ { on = 1; next }
  file == 1 && on && $0 == "" { on = 0 }
  file == 1 && on {
    # The descriptions start in one column; a line indented further continues the command above.
    if (!col) { match($0, /[^ ]  +[^ ]/); col = RSTART + RLENGTH - 1 }
    syn = trim(substr($0, 1, col - 1)); desc = trim(substr($0, col))
    if ($0 ~ /^    /) { hsyn[n] = trim(hsyn[n] " " syn); hdesc[n] = hdesc[n] "\t" desc }
    else { hsyn[++n] = syn; hdesc[n] = desc }
  }
  file == 1 { next }
  /^\.SH/ { section = $2; next }
  section == "ENVIRONMENT" { environment = environment " " plain($0) }
  section != "COMMANDS" { next }
  /^\.TP/ { term = 1; m++; next }
  {
    line = plain($0)
    if (term) msyn[m] = line
    else mdesc[m] = mdesc[m] == "" ? line : mdesc[m] " " line
    term = 0
  }
  END {
    if (n == 0) { print "no commands in --help"; bad = 1 }
    if (n != m) { print "--help has " n " commands, the man page " m; bad = 1 }
    for (i = 1; i <= n; i++) {
      if (hsyn[i] != msyn[i]) { print "--help: " hsyn[i] "\nman:    " msyn[i]; bad = 1 }
      k = split(hdesc[i], parts, "\t")
      for (j = 1; j <= k; j++)
        if (!index(mdesc[i], parts[j])) { print hsyn[i] ": the man page lacks \"" parts[j] "\""; bad = 1 }
      split(hsyn[i], words, " ")
      command = "\"" cli "\" --lang en " words[1] " --help"
      usage = ""
      command | getline usage
      close(command)
      if (usage != "usage: tessara-cli " msyn[i]) {
        print words[1] " --help: " usage "\nman:    " msyn[i]; bad = 1
      }
    }
    k = split(sim_options, options, ", ")
    for (j = 1; j <= k; j++) {
      option = options[j]
      sub(/=.*/, "=", option)
      if (!index(environment, option)) { print "ENVIRONMENT lacks the sim option " options[j]; bad = 1 }
    }
    exit bad
  }' - "$man" >&2
