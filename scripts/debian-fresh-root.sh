#!/usr/bin/env bash
# Builds and tries the Debian packages in a fresh minimal Debian 12 root, as
# a Debian user or maintainer would start from a clean checkout:
#   - debootstrap (minbase), the build dependencies from debian/control
#     (apt-get build-dep, without recommends, so none is missing there);
#   - the source package and both packages built as the README says, by a
#     user who is not root, with the tests (DEB_BUILD_OPTIONS is handed on;
#     parallel=$(nproc) when unset); lintian on the .changes, which checks
#     the .dsc and every .deb it names, fails on any error or warning;
#   - an upgrade from the single package of 13.1+sp2 (the tests' stand-in)
#     by dpkg -i in both orders and by apt, and from release 1 (13.1.2-1,
#     built by CPack from its own commit, when git has it); each time every
#     file is checked against its package and the user's working folder
#     must come through;
#   - the installed AppStream metainfo validated, kelvra started (--version,
#     -h), the packages removed with nothing of theirs left.
# That two builds give the same packages is not built twice here: the suite's
# DebianPackage.TwoBuildsGiveTheSamePackages compares two whole builds.
# Needs root (debootstrap, chroot, mounts) and the network.
#
#   scripts/debian-fresh-root.sh [FOLDER]
#
# The root is made in FOLDER (new or empty; it is kept, for a look inside),
# else in a temporary folder under /tmp that is removed at the end. Each
# step ends with the seconds it took; the end gives the package sizes.
# KELVRA_DEBIAN_MIRROR names another mirror.
# shellcheck disable=SC2016 # the single-quoted commands expand in the root's shell
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap, chroot and mount need root" >&2; exit 2; }
command -v debootstrap > /dev/null || { echo "$0: needs debootstrap (scripts/setup.sh)" >&2; exit 2; }
cd "$(dirname "$0")/.."
mirror=${KELVRA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
build_options=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
jobs=$(printf '%s\n' "$build_options" | tr ' ' '\n' | sed -n 's/^parallel=//p')
release_1=65de487  # the last commit of 13.1.2-1, whose Debian packages CPack made
if [ $# -ge 1 ]; then
  mkdir -p "$1"
  root=$(realpath "$1")
  [ -z "$(ls -A "$root")" ] || { echo "$0: $root is not empty" >&2; exit 2; }
  keep=true
else
  root=$(mktemp -d /tmp/kelvra-root.XXXXXX)
  keep=false
fi
chmod 755 "$root"  # a root folder as any other: users and apt's own user enter it

# Whatever the way out: no process left in the root, its mounts undone, and
# a temporary root removed only once nothing is mounted in it.
mounts=()
child=""
cleanup() {
  local status=$? i pid
  trap - EXIT INT TERM HUP
  [ -z "$child" ] || kill "$child" 2> /dev/null || true
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2> /dev/null)" != "$root" ] || kill -KILL "${pid#/proc/}" 2> /dev/null || true
  done
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" || umount -l "${mounts[i]}" || true; done
  if ! $keep; then
    if grep -q " $root/" /proc/mounts; then
      echo "$0: $root still has mounts; left in place" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Steps print their name, and the seconds they took when the next begins.
times=()
step_name=""
step() {
  local now
  now=$(date +%s)
  [ -z "$step_name" ] || times+=("$(printf '%5d s  %s' $((now - step_start)) "$step_name")")
  step_name=$1
  step_start=$now
  [ -z "$1" ] || printf '\n=== %s\n' "$1"
}
started=$(date +%s)

# Long commands run in the background, waited for: bash runs a trap only
# once the command in the foreground has ended, and wait lets a signal in.
run() {
  "$@" &
  child=$!
  wait "$child"
}

# Commands in the root, as root or as the user who builds and runs Kelvra,
# with a clean environment.
in_root() {
  run chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"
}
as_user() {
  run chroot --userspec="$user_ids" "$root" env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 HOME=/home/user USER=user \
    DEB_BUILD_OPTIONS="$build_options" sh -ec "$1"
}
fail() {
  echo "$0: $1" >&2
  exit 1
}

step "debootstrap: Debian 12, minbase, in $root"
run debootstrap --variant=minbase bookworm "$root" "$mirror"
cat > "$root/etc/apt/sources.list" << EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
# What a running Debian system has and the tests use: /proc, pseudo-terminals
# (a devpts of the root's own) and /dev/shm, where faketime keeps its semaphore.
mount -t proc proc "$root/proc"
mounts+=("$root/proc")
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
mounts+=("$root/dev/pts")
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
mounts+=("$root/dev/shm")

step "the checkout, committed as it is, and a user"
in_root useradd --create-home --user-group user
user_ids=$(in_root id -u user):$(in_root id -g user)
mkdir -p "$root/src/kelvra"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done |
  tar -c --null -T - | tar -x -C "$root/src/kelvra"
in_root apt-get update
in_root apt-get upgrade -y
in_root apt-get install -y --no-install-recommends git ca-certificates
# Release 1, when this checkout's git knows it.
if git cat-file -e "$release_1^{commit}" 2> /dev/null; then
  mkdir "$root/src/release-1"
  git archive "$release_1" | tar -x -C "$root/src/release-1"
else
  echo "git has no commit $release_1 (a shallow clone?): no upgrade from release 1"
fi
in_root chown -R user:user /src
as_user 'cd /src/kelvra && git init -q && git add -A &&
  git -c user.name=Kelvra -c user.email=author@kelvra.org commit -q -m checkout'

step "apt-get build-dep ./"
in_root sh -c 'cd /src/kelvra && apt-get build-dep -y --no-install-recommends ./'

step "dpkg-buildpackage -us -uc, with the tests"
as_user 'cd /src/kelvra && upstream=$(dpkg-parsechangelog -S Version) && upstream=${upstream%-*} &&
  git archive --prefix="kelvra-$upstream/" -o "../kelvra_$upstream.orig.tar.gz" HEAD ":!debian" &&
  dpkg-buildpackage -us -uc'
version=$(in_root dpkg-parsechangelog -l /src/kelvra/debian/changelog -S Version)
arch=$(in_root dpkg --print-architecture)
console=/src/kelvra_${version}_$arch.deb
plugins=/src/kelvra-plugins_${version}_$arch.deb

step "lintian on the .changes: source package, both packages"
in_root apt-get install -y --no-install-recommends lintian
as_user "lintian --fail-on error,warning /src/kelvra_${version}_$arch.changes"

# Release 1's packages, as CPack made them from its commit: only what they
# hold is built, not the tests (file gave CPack the dependencies).
if [ -d "$root/src/release-1" ]; then
  step "release 1 (13.1.2-1) built by CPack from its commit"
  in_root apt-get install -y --no-install-recommends file
  as_user 'cd /src/release-1 &&
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null &&
    cmake --build build -j'"${jobs:-1}"' --target kelvra Amorel Chemora Pendro kelvra_data kelvra_packaging \
      > build.log && cd build && cpack -G DEB > /dev/null && ls *.deb'
fi

# A user's working folder as Kelvra before 13.1.2 left it in ~/.local/share:
# links to the shipped files, a plug-in list with a plug-in of the user's,
# the chosen language (reminder and tips off).
old_user_folder() {
  as_user 'rm -rf ~/.local && folder=~/.local/share/kelvra && mkdir -p "$folder/PLUG_INS" &&
    for file in eng.kvl sch.kvl kvg.kvl help.chm; do ln -s "/usr/share/kelvra/$file" "$folder/$file"; done &&
    for file in Amorel Chemora Pendro; do ln -s "/usr/lib/kelvra/PLUG_INS/$file" "$folder/PLUG_INS/$file"; done &&
    printf "[1]\nName=Amorel\nFile=PLUG_INS/Amorel\n[9]\nName=Mine\nFile=PLUG_INS/Pendro\n" > "$folder/PLUG_INS/cpi.kvi" &&
    printf 10002 > "$folder/kvlg.kvi"'
}

# After an upgrade: both packages at the new version, every file as its
# package has it, and the user's folder moved to ~/.local/state with the
# language and the user's plug-in, which Kelvra lists without asking for a
# language again.
check_upgraded() {
  local name
  for name in kelvra kelvra-plugins; do
    [ "$(in_root dpkg-query -W -f='${Status} ${Version}' "$name")" = "install ok installed $version" ] ||
      fail "$name is not installed at $version after $1"
  done
  in_root dpkg --verify kelvra kelvra-plugins || fail "files differ from their packages after $1"
  as_user 'out=$(printf dlauzq | kelvra) && folder=~/.local/state/kelvra &&
    [ "$(cat "$folder/kvlg.kvi")" = 10002 ] && grep -q "^Name=Mine$" "$folder/PLUG_INS/cpi.kvi" &&
    [ ! -e ~/.local/share/kelvra ] && printf "%s" "$out" | grep -q "A: Amorel"' ||
    fail "the user's working folder did not come through $1"
  echo "upgraded by $1"
}

purge() {
  in_root dpkg --purge kelvra-plugins kelvra > /dev/null
}

step "upgrade from 13.1+sp2 by dpkg -i, console first, then plug-ins first"
in_root mkdir /src/old
in_root /src/kelvra/tests/install/old_single_package.sh /src/old/kelvra_13.1+sp2.deb
for order in "$console $plugins" "$plugins $console"; do
  in_root dpkg -i /src/old/kelvra_13.1+sp2.deb > /dev/null
  old_user_folder
  # shellcheck disable=SC2086 # two files
  in_root dpkg -i $order
  check_upgraded "dpkg -i $order"
  purge
done

step "upgrade from 13.1+sp2 by apt"
in_root dpkg -i /src/old/kelvra_13.1+sp2.deb > /dev/null
old_user_folder
in_root apt-get install -y "$console" "$plugins"
check_upgraded "apt from 13.1+sp2"

if [ -d "$root/src/release-1" ]; then
  step "upgrade from release 1 (13.1.2-1) by apt"
  purge
  in_root sh -c 'apt-get install -y /src/release-1/build/kelvra_13.1.2-1_*.deb /src/release-1/build/kelvra-plugins_13.1.2-1_*.deb'
  [ "$(in_root dpkg-query -W -f='${Version}' kelvra)" = 13.1.2-1 ] || fail "release 1 is not installed"
  # Release 1 moved the working folder itself; Kelvra was started there once.
  old_user_folder
  as_user 'printf q | kelvra > /dev/null && [ -d ~/.local/state/kelvra ]'
  in_root apt-get install -y "$console" "$plugins"
  check_upgraded "apt from 13.1.2-1"
fi

step "AppStream metainfo as installed; kelvra started"
in_root sh -c 'appstreamcli validate --pedantic --no-net /usr/share/metainfo/org.kelvra.*.metainfo.xml'
as_user 'kelvra --version && [ "$(kelvra -h)" = "$(kelvra --help)" ] && kelvra -h | head -3'

# With no configuration files, a removal leaves dpkg nothing to purge.
step "removed, nothing left"
in_root apt-get remove -y kelvra kelvra-plugins
for name in kelvra kelvra-plugins; do
  case $(in_root dpkg-query -W -f='${Status}' "$name" 2> /dev/null || true) in
    '' | 'unknown ok not-installed') ;;
    *) fail "$name is still known to dpkg" ;;
  esac
done
for path in /usr/bin/kelvra /usr/lib/kelvra /usr/share/kelvra /usr/share/doc/kelvra /usr/share/doc/kelvra-plugins; do
  [ ! -e "$root$path" ] || fail "$path is left after the removal"
done
as_user '[ "$(cat ~/.local/state/kelvra/kvlg.kvi)" = 10002 ]' || fail "the removal took the user's folder"
step ""

echo "Package sizes (bytes; Installed-Size in kB):"
for deb in "$console" "$plugins"; do
  printf '  %-36s %9d  %6s kB\n' "${deb##*/}" "$(stat -c %s "$root$deb")" "$(dpkg-deb -f "$root$deb" Installed-Size)"
done
echo "Seconds by step:"
printf '%s\n' "${times[@]}"
printf '%5d s  in all\n' $(($(date +%s) - started))
echo "fresh Debian 12 root: built with the tests, lint-clean, upgraded, started and removed"
