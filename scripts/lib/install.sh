# Sourced by the scripts: installs the Debian packages they need and runs the few steps that
# need root. Without root and without sudo, or when such a step fails, it says what could not
# be done and the exact commands to run as root, and ends the script with status 1.
#
#   install_packages PACKAGE...   installs with apt-get those that are not installed yet
#   run_as_root WHAT COMMANDS     runs the shell COMMANDS as root; WHAT names the step

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  run_as_root "install the Debian packages ${missing[*]}" "apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${missing[*]}"
}

run_as_root() {
  local what=$1 commands=$2 sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 ||
      cannot_run_as_root "$what" "not root, and no sudo" "$commands"
    sudo=(sudo)
  fi
  "${sudo[@]}" bash -c "set -e
$commands" || cannot_run_as_root "$what" "the commands failed" "$commands"
}

cannot_run_as_root() {
  {
    echo "$0: cannot $1 ($2)."
    echo "Run as root, then run $0 again:"
    sed 's/^/  /' <<<"$3"
  } >&2
  exit 1
}
