#!/usr/bin/env bash
# Installs the Debian packages that building and testing Kelvra need.
# Only what is missing is installed, so the script may be run again.
# `scripts/setup.sh windows` also installs what the Windows build and its
# tests need: the i686 mingw-w64 cross compiler, Wine (32-bit) and NSIS.
set -euo pipefail

packages=(
  build-essential cmake pkg-config   # compiler and build
  libgtest-dev                       # unit and end-to-end tests
  libbenchmark-dev                   # benchmarks of the commands, run by hand
  qt6-base-dev                       # plug-in windows (Qt Widgets, Qt Test)
  libgl-dev                          # Qt's CMake package asks for OpenGL headers
  fonts-arphic-uming                 # the plug-ins' dialog font, a Ming/Song typeface
  fonts-noto-cjk                     # Chinese texts in the plug-in windows where it is missing
  qt6-tools-dev qt6-l10n-tools       # Qt's translation tools: the plug-ins' English texts
  qt6-svg-dev                        # the plug-ins' icons, drawn from their desktop entries' SVGs
  faketime                           # dates set from outside in the tests
  fp-utils                           # chmcmd, which compiles the help file help.chm
  clang libclang-rt-14-dev           # libFuzzer for the fuzz targets
  cppcheck clang-tidy clang-format   # static analysis and the layout check run by CI
  strace                             # tests end the program at a chosen system call (a kill mid-write)
  debhelper git                      # scripts/debian-package.sh: the Debian packages built from debian/ in a copy of the checkout
  librsvg2-bin                       # the PNG icons, drawn from the SVG ones
  debootstrap                        # scripts/debian-fresh-root.sh: the packages built and tried in a new Debian 12 root
  appstream                          # appstreamcli, which checks the AppStream metainfo
  xvfb openbox xdotool x11-utils     # scripts/screenshots.sh: a virtual screen, a window manager, keys, window sizes
  xterm tmux fonts-dejavu-core       # ... the console in a terminal (Chinese in fonts-noto-cjk)
  x11-apps netpbm optipng            # ... the screen grabbed (xwd), cut and saved as small PNGs
  lintian desktop-file-utils         # the Debian packages and desktop entries checked as Debian checks them
)

windows_packages=(
  g++-mingw-w64-i686 binutils-mingw-w64-i686   # the 32-bit Windows build
  wine wine32:i386                             # runs its tests
  nsis                                         # its installer
  googletest                                   # GoogleTest sources, built for Windows
  locales                                      # a Chinese locale for Wine (code page 936)
  librsvg2-bin icoutils                        # the plug-ins' .ico icons, drawn from the SVG icons
  fonts-arphic-gbsn00lp                        # the plug-ins' dialog font under Wine: base units 6 x 12
  fonts-wine                                   # Wine's own fonts: caption buttons and menu marks
)
[ "${1:-}" != windows ] || packages+=("${windows_packages[@]}")

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
update=false
if [ "${1:-}" = windows ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386  # wine32 is an i386 package
  update=true
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ] || $update; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=300 update
  $sudo apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}"
fi
