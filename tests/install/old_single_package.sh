#!/bin/sh
# Makes a stand-in for the single package kelvra of 13.1+sp2, as far as an
# upgrade from it matters: the programs, the plug-ins (which kelvra-plugins
# holds now), a text and a desktop entry, each file holding its version.
#
#   tests/install/old_single_package.sh FILE.deb
set -eu
[ $# -eq 1 ] || { echo "usage: $0 FILE.deb" >&2; exit 2; }
umask 022
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
for path in usr/lib/kelvra/kelvra usr/lib/kelvra/PLUG_INS/Amorel usr/lib/kelvra/PLUG_INS/Chemora \
  usr/lib/kelvra/PLUG_INS/Pendro usr/share/kelvra/eng.kvl usr/share/applications/kelvra-amorel.desktop; do
  mkdir -p "$folder/${path%/*}"
  echo 13.1+sp2 > "$folder/$path"
done
mkdir "$folder/DEBIAN"
cat > "$folder/DEBIAN/control" << EOF
Package: kelvra
Version: 13.1+sp2
Architecture: $(dpkg --print-architecture)
Maintainer: Kelvra developers <author@kelvra.org>
Description: toolbox of school mathematics
EOF
dpkg-deb --root-owner-group -b "$folder" "$1" > /dev/null
