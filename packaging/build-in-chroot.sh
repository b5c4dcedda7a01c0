#!/usr/bin/env bash
# Builds the Debian source and binary packages in a clean Debian 12 (bookworm) made by
# debootstrap, as a distribution's build machine would: only the Build-Depends of
# debian/control installed, then dpkg-buildpackage -us -uc, lintian on the results, and
# the packages installed and started as debian/tests/installed-game starts them.
#
#     sudo bash packaging/build-in-chroot.sh [--nocheck] [WORK]
#
# WORK (default /var/tmp/fortydays-chroot) keeps the chroot between runs; the packages
# are left in WORK/out. --nocheck builds with the nocheck profile: no test library is
# installed and no test built. Needs root, debootstrap and the network to a mirror
# (MIRROR, default deb.debian.org).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
profile=()
if [[ ${1:-} == --nocheck ]]; then
    profile=(nocheck)
    shift
fi
work=${1:-/var/tmp/fortydays-chroot}
mirror=${MIRROR:-http://deb.debian.org/debian}
chroot=$work/bookworm${profile:+-nocheck}
[[ $(id -u) -eq 0 ]] || { echo "needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "needs debootstrap: apt-get install debootstrap" >&2; exit 1; }

if [[ ! -x $chroot/usr/bin/apt-get ]]; then
    rm -rf "$chroot"
    debootstrap --variant=buildd bookworm "$chroot" "$mirror"
fi

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap cleanup EXIT
for fs in proc sys dev dev/pts; do
    mountpoint -q "$chroot/$fs" && continue
    mount --bind "/$fs" "$chroot/$fs"
    mounted+=("$chroot/$fs")
done
cp /etc/resolv.conf "$chroot/etc/resolv.conf"

# The committed source only, as its tarball would carry it.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
rm -rf "$chroot/build"
mkdir -p "$chroot/build/fortydays-$version"
git -C "$root" archive HEAD | tar -x -C "$chroot/build/fortydays-$version"

profiles=${profile[*]:-}
in_chroot() { chroot "$chroot" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive HOME=/root "$@"; }
in_chroot apt-get update -qq
in_chroot apt-get install -y -qq --no-install-recommends lintian
in_chroot bash -c "cd /build/fortydays-$version &&
    apt-get build-dep -y -qq --no-install-recommends ${profiles:+-P $profiles} ./"
options=""
[[ -n $profiles ]] && options="nocheck"
in_chroot bash -c "cd /build/fortydays-$version &&
    DEB_BUILD_OPTIONS='$options parallel=${JOBS:-4}' dpkg-buildpackage -us -uc ${profiles:+-P$profiles}"

echo "lintian:"
in_chroot bash -c "cd /build && lintian --fail-on error,warning --display-info fortydays_${version}_*.changes"

in_chroot bash -c "apt-get install -y -qq --no-install-recommends /build/fortydays_${version}_*.deb \
    /build/fortydays-tools_${version}_*.deb xvfb xauth"
in_chroot bash -c "cd /build/fortydays-$version && AUTOPKGTEST_TMP=\$(mktemp -d) debian/tests/installed-game"

mkdir -p "$work/out"
cp "$chroot"/build/fortydays*_"$version"* "$work/out/"
echo "built, checked and installed in a clean bookworm: $(ls "$work/out")"
