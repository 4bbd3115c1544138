#!/bin/sh
# Runs the tessara-cli command lines that pages show, as a reader of the source folder would type
# them: examples.sh TESSARA-CLI SOURCE-FOLDER PAGE...
# A page's lines are the ```sh blocks of a Markdown page or the .nf blocks of a man page; of them,
# those that run tessara-cli (after VAR=value settings) and those that only set a variable
# (out=$(mktemp -d)) run, in order, in an empty folder that holds only a link to examples/, with the
# simulated bridge unless a line names another, whose chip holds examples/twill8.heb as a loom's
# chip holds a program, and a home folder of their own. Each must exit 0 and leave the folder as
# it was.
set -eu
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/tmp" "$work/home"
ln -s "$cli" "$work/bin/tessara-cli"
bad=0
for page in "$@"; do
  case "$page" in
    *.md) lines=$(awk '/^ *```/ { if (on) on = 0; else on = ($0 ~ /```sh *$/); next } on' "$source/$page") ;;
    *) lines=$(awk '/^\.nf/ { on = 1; next } /^\.fi/ { on = 0 } on { gsub(/\\-/, "-"); print }' "$source/$page") ;;
  esac
  script=$work/$(basename "$page").sh
  printf '%s\n' "$lines" | sed 's/^ *//' | awk -v page="$page" '
    { line = $0; rest = $0
      while (match(rest, /^[A-Za-z_][A-Za-z_0-9]*=[^ ]* +/)) rest = substr(rest, RLENGTH + 1) }
    rest ~ /^tessara-cli( |$)/ || line ~ /^[A-Za-z_][A-Za-z_0-9]*=[^ ]*$/ {
      n++
      quoted = line; gsub(/'\''/, "'\''\\'\'''\''", quoted)
      # The check goes on a line of its own: the example may end in a comment.
      print line
      print "status=$?; [ $status -eq 0 ] || { echo \"" page ": exit $status from: \"'\''" quoted "'\''; bad=1; }"
    }
    END { if (!n) print "echo \"" page ": no tessara-cli command lines\"; bad=1" }' >"$script"
  echo 'exit $bad' >>"$script"
  cwd=$work/cwd-$(basename "$page")
  mkdir "$cwd"
  ln -s "$source/examples" "$cwd/examples"
  chip=sim:$work/$(basename "$page").chip
  # The download log goes into that home folder too.
  HOME="$work/home" XDG_DATA_HOME= TESSARA_BRIDGE=$chip "$cli" download "$source/examples/twill8.heb" 2>/dev/null
  if ! (cd "$cwd" && PATH="$work/bin:$PATH" TMPDIR="$work/tmp" HOME="$work/home" XDG_DATA_HOME= \
        TESSARA_BRIDGE=$chip sh "$script" >"$work/out" 2>&1); then
    cat "$work/out" >&2
    bad=1
  fi
  left=$(ls -A "$cwd")
  if [ "$left" != examples ]; then
    echo "$page: the examples wrote into the folder they ran in:" $left >&2
    bad=1
  fi
done
exit $bad
