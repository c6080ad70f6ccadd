#!/usr/bin/env bash
# Builds the Debian source package and the packages kelvra and kelvra-plugins
# from this checkout as from a clean one: the files git knows (committed or
# not, nothing it ignores) are copied to a folder of their own, the upstream
# tarball is made from them without debian/, and dpkg-buildpackage -us -uc
# builds there. The results (.dsc, .changes, .debs, ...) go to OUT.
#
#   scripts/debian-package.sh OUT [dpkg-buildpackage options]
#
# DEB_BUILD_OPTIONS is handed on: nocheck leaves the tests out, parallel=N
# sets the number of jobs.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 OUT [dpkg-buildpackage options]" >&2; exit 2; }
out=$(realpath -m "$1")
shift
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
timestamp=$(dpkg-parsechangelog -S Timestamp)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=kelvra-$upstream
mkdir "$work/$tree"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done |
  tar -c --null -T - | tar -x -C "$work/$tree"

# The same tarball from the same sources: names sorted, times and owners fixed.
tar -C "$work" --sort=name --mtime="@$timestamp" --owner=0 --group=0 --numeric-owner \
  --mode=u+rw,go-w,go+rX --exclude="$tree/debian" -c "$tree" | gzip -9 -n > "$work/kelvra_$upstream.orig.tar.gz"

(cd "$work/$tree" && dpkg-buildpackage -us -uc "$@")
mkdir -p "$out"
find "$work" -maxdepth 1 -type f -exec mv -t "$out" {} +
