#!/usr/bin/env bash
# The scripts' install helper on a stand-in system: dpkg-query, id, sudo and apt-get are fakes
# that answer from the environment and record what they are asked to run.
#
#   install_test.sh scripts/lib/install.sh
set -uo pipefail
unset DEBIAN_FRONTEND
lib=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/sudo"
for tool in bash grep sed; do ln -s "$(command -v "$tool")" "$work/bin/"; done
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/bash
case " $INSTALLED " in *" ${!#} "*) printf 'install ok installed' ;; esac
FAKE
cat >"$work/bin/id" <<'FAKE'
#!/bin/bash
echo "$FAKE_UID"
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/bash
echo "${DEBIAN_FRONTEND:+DEBIAN_FRONTEND=$DEBIAN_FRONTEND }apt-get $*" >>"$LOG"
exit "$APT_STATUS"
FAKE
cat >"$work/sudo/sudo" <<'FAKE'
#!/bin/bash
echo sudo >>"$LOG"
exec "$@"
FAKE
chmod +x "$work/bin/"* "$work/sudo/sudo"

failures=0
# check NAME UID SUDO(yes|no) APT_STATUS INSTALLED  STATUS STDOUT STDERR LOG  PACKAGE...
check() {
  local name=$1 uid=$2 sudo=$3 apt_status=$4 installed=$5 status=$6 out=$7 err=$8 log=$9
  shift 9
  local path=$work/bin
  [ "$sudo" = yes ] && path+=:$work/sudo
  : >"$work/log"
  PATH=$path FAKE_UID=$uid APT_STATUS=$apt_status INSTALLED=$installed LOG=$work/log \
    "$BASH" -c '. "$1"; shift; install_packages "$@"; echo continued' scripts/test "$lib" "$@" \
    >"$work/out" 2>"$work/err"
  local got_status=$?
  if [ "$got_status" != "$status" ] || [ "$(<"$work/out")" != "$out" ] ||
    [ "$(<"$work/err")" != "$err" ] || [ "$(<"$work/log")" != "$log" ]; then
    echo "FAIL: $name"
    echo "  status $got_status, expected $status"
    echo "  stdout:"; sed 's/^/    /' "$work/out"
    echo "  stderr:"; sed 's/^/    /' "$work/err"
    echo "  ran:"; sed 's/^/    /' "$work/log"
    failures=$((failures + 1))
  fi
}

update="apt-get update -qq"
install="DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends"

check "nothing missing, nothing run" 1000 no 0 "foo bar" \
  0 "continued" "" "" foo bar
check "root installs what is missing" 0 no 0 "foo" \
  0 $'Installing: bar baz\ncontinued' "" "$update"$'\n'"$install bar baz" foo bar baz
check "a user installs through sudo" 1000 yes 0 "" \
  0 $'Installing: bar\ncontinued' "" $'sudo\n'"$update"$'\n'"$install bar" bar
check "a user without sudo is told the commands" 1000 no 0 "foo" \
  1 "Installing: bar" "scripts/test: cannot install the Debian packages bar (not root, and no sudo).
Run as root, then run scripts/test again:
  $update
  $install bar" "" foo bar
check "a failing apt-get stops the script" 0 yes 100 "" \
  1 "Installing: bar" "scripts/test: cannot install the Debian packages bar (the commands failed).
Run as root, then run scripts/test again:
  $update
  $install bar" "$update" bar

((failures == 0))
