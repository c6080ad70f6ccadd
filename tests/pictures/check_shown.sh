#!/usr/bin/env bash
# Checks that every picture the README and the help pages name exists in
# docs/pictures, and that help.chm holds each one the help pages name.
#   check_shown.sh SOURCE_FOLDER HELP_FILE
set -uo pipefail
source_dir=$1 chm=$2
failed=0

shown() { grep -oh 'pictures/[A-Za-z0-9_-]*\.png' "$@" | sort -u; }

for picture in $(shown "$source_dir/README.md" "$source_dir"/data/help/*.html); do
  [ -f "$source_dir/docs/$picture" ] || { echo "not in docs/: $picture"; failed=1; }
done
if [ -f "$chm" ]; then
  for picture in $(shown "$source_dir"/data/help/*.html); do
    grep -qaF "/$picture" "$chm" || { echo "not in help.chm: $picture"; failed=1; }
  done
else
  echo "no help.chm (chmcmd missing): only the folder checked"
fi
[ -n "$(shown "$source_dir/README.md")" ] || { echo "the README shows no picture"; failed=1; }
exit $failed
