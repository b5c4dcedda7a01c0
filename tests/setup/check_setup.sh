#!/usr/bin/env bash
# check_setup.sh SETUP_SH: a copy of the set-up script in a scratch checkout whose
# package list names a package that is not installed, run by a user who is not root on
# a system without sudo, must stop before building and say which packages to install.
set -euo pipefail
setup=$1
# Under the system's temporary folder, which the unprivileged user can reach wherever
# the build tree lies.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/bin"
cp "$setup" "$work/repo/scripts/setup.sh"
missing=fortydays-no-such-package
printf '# play\nfortydays-no-such-package\n' >"$work/repo/debian-packages-play.txt"
printf '# test\nfortydays-no-such-package\n' >"$work/repo/debian-packages.txt"
# Every command of the system but sudo (bash and the like are in /bin alone where /usr
# is not merged, as in a build chroot).
ln -s /usr/bin/* "$work/bin/"
if [[ ! -L /bin ]]; then
    for command in /bin/*; do
        [[ -e $work/bin/${command##*/} ]] || ln -s "$command" "$work/bin/"
    done
fi
rm -f "$work/bin/sudo"
chmod -R a+rX "$work"

run=(env -i PATH="$work/bin" HOME="$work" bash "$work/repo/scripts/setup.sh" play)
if [[ $(id -u) -eq 0 ]]; then
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}")
fi
status=0
"${run[@]}" >"$work/out" 2>"$work/err" || status=$?
cat "$work/out" "$work/err"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
((status == 1)) || fail "exit status $status, not 1"
grep -q "apt-get install.*$missing" "$work/err" || fail "the packages to install are not named"
if grep -q "command not found" "$work/err"; then fail "it ran a command that is not there"; fi
[[ ! -e $work/repo/build ]] || fail "it went on to configure without the packages"
((failures == 0)) && echo "without root or sudo, the set-up names the packages to install"
exit $((failures > 0))
