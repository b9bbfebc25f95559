# shellcheck shell=bash
# The package manager, for the scripts that install what they need (sourced: setup.sh,
# build-windows). apt_get runs apt-get as root (through sudo for anyone else) and, while another
# program holds the package manager's lock (on a desktop, the unattended upgrades do), waits and
# tries again, at most RAKO_APT_WAIT seconds (300). apt_install installs the packages not yet
# installed, quietly when there are none.

rako_apt_script=${rako_apt_script:-$(basename "$0")}
lock_wait=${RAKO_APT_WAIT:-300}
apt_deadline=$((SECONDS + lock_wait))
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

minutes() { if [ "$1" -ge 120 ]; then echo "$(($1 / 60)) minutes"; else echo "$1 seconds"; fi; }

# apt-get waits for the lock of the installed packages itself (DPkg::Lock::Timeout), not for
# those of the package lists and of the downloads: those are tried again here.
apt_get() {
  local log code left waiting=""
  log=$(mktemp)
  while :; do
    code=0
    left=$((apt_deadline > SECONDS ? apt_deadline - SECONDS : 0))
    if [ -z "$waiting" ]; then
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=$left "$@" 2>&1 | tee "$log" || code=$?
    else
      # Quiet while waiting: the lock's own complaint, every few seconds, says nothing new.
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=$left "$@" >"$log" 2>&1 || code=$?
    fi
    if [ "$code" -eq 0 ] || ! grep -q 'Could not get lock' "$log"; then
      [ -z "$waiting" ] || cat "$log"
      rm -f "$log"
      return "$code"
    fi
    if [ $SECONDS -ge $apt_deadline ]; then
      echo "$rako_apt_script: the package manager stayed locked for $(minutes "$lock_wait")" \
           "($(grep -m1 -o 'held by .*' "$log" || echo 'by another program')); run this again once that has finished" >&2
      rm -f "$log"
      exit 1
    fi
    if [ -z "$waiting" ]; then
      echo "$rako_apt_script: another program is using the package manager; waiting for it, at most $(minutes "$lock_wait")"
      waiting=1
    fi
    sleep 5
  done
}

apt_install() {
  local p missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_get update -q
    apt_get install -y -q --no-install-recommends "${missing[@]}"
  fi
}
