# shellcheck shell=bash
# A clean Debian system of one release, made fresh for a test (sourced, under set -euo pipefail):
# debootstrap's build system (--variant=buildd) from the mirror apt is configured with here, kept
# as a tar file in the cache so that the next run only unpacks it, with the packages apt fetched
# kept there too; /proc, /sys, /dev and /dev/pts bound in (Xvfb needs them) and /dev/shm of its
# own, all unmounted again before anything under it is removed.
#
#   chroot_make SUITE        makes $root (a folder under $work), the release's SUITE
#   in_root COMMAND ...      runs COMMAND in it, as root
#   as_builder COMMAND ...   runs COMMAND in it as the ordinary user builder (made by chroot_make),
#                            whose numeric user and group are $builder_ids (the host knows no builder)
#   root_apt ARGUMENT ...    apt-get in it, one at a time with any other run that shares the cache
#   chroot_remove            unmounts and removes it (also at exit, through the caller's trap)
#
# The cache: ${RAKO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rako}/chroot/, outside the clone.

cache=${RAKO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rako}/chroot
root=""
chroot_suite=""
builder_ids=""
mounted=()

# The mirror of Debian's archive and of its security updates that apt here fetches from (deb822
# .sources files, else sources.list): the first URI of each kind.
mirror_of() {  # mirror_of debian|debian-security
  local kind=$1 uri
  for uri in $( (cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true) | sed -n 's/^URIs: *//p' | tr ' ' '\n'
                (cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true) |
                  awk '$1 == "deb" { for (i = 2; i <= NF; ++i) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }'); do
    case ${uri%/} in
      */"$kind") echo "${uri%/}"; return 0 ;;
    esac
  done
  return 1
}

chroot_make() {
  chroot_suite=$1
  local archive security base
  archive=$(mirror_of debian) || { echo "chroot: apt here names no mirror of Debian's archive" >&2; return 1; }
  security=$(mirror_of debian-security || true)
  mkdir -p "$cache/$chroot_suite-archives/partial"
  base=$cache/$chroot_suite-base.tar
  # One run makes the base; another that wants it meanwhile waits for it.
  (
    flock 9
    if [ ! -s "$base" ]; then
      local fresh
      fresh=$(mktemp -d "$cache/$chroot_suite-base.XXXXXX")
      echo "chroot: debootstrap $chroot_suite from $archive (once: kept in $base)"
      debootstrap --variant=buildd --cache-dir="$cache/$chroot_suite-archives" "$chroot_suite" "$fresh" "$archive" \
        >"$cache/$chroot_suite-debootstrap.log" 2>&1 ||
        { tail -20 "$cache/$chroot_suite-debootstrap.log" >&2; rm -rf "$fresh"; exit 1; }
      tar -C "$fresh" -cf "$base.new" . && mv "$base.new" "$base"
      rm -rf "$fresh"
    fi
  ) 9>"$cache/$chroot_suite.lock"
  root=$(mktemp -d "${RAKO_CHROOT_DIR:-/var/tmp}/rako-$chroot_suite.XXXXXX")
  tar -C "$root" -xf "$base"
  # Its root is everybody's, as a system's is (mktemp made the folders the owner's alone).
  chmod 755 "$root"
  # The release's updates, as this machine's apt takes its own; and what it fetches with (a proxy,
  # the validity of a frozen mirror's lists), nothing else of its configuration.
  {
    echo "deb $archive $chroot_suite main"
    echo "deb $archive $chroot_suite-updates main"
    [ -z "$security" ] || echo "deb $security $chroot_suite-security main"
  } >"$root/etc/apt/sources.list"
  apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Retries|https?::Proxy) ' >"$root/etc/apt/apt.conf.d/90host" || true
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # Each mount private to the chroot, so that nothing mounted below it reaches this machine's own
  # /dev (where mounts are shared, as systemd makes them); a memory file system of its own on
  # /dev/shm, open to every user as on a booted system.
  local m
  for m in proc sys dev dev/pts; do
    mount --bind "/$m" "$root/$m"
    mounted+=("$root/$m")
    mount --make-private "$root/$m"
  done
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
  mounted+=("$root/dev/shm")
  mount --bind "$cache/$chroot_suite-archives" "$root/var/cache/apt/archives"
  mounted+=("$root/var/cache/apt/archives")
  mount --make-private "$root/var/cache/apt/archives"
  in_root useradd --create-home --shell /bin/bash builder
  builder_ids=$(in_root id -u builder):$(in_root id -g builder)
}

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
as_builder() {
  chroot --userspec="$builder_ids" "$root" env -i PATH=/usr/bin:/bin HOME=/home/builder LANG=C.UTF-8 \
    USER=builder LOGNAME=builder "$@"
}
root_apt() {
  flock "$cache/$chroot_suite.lock" \
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    apt-get -q -y -o APT::Install-Recommends=false -o APT::Keep-Downloaded-Packages=true "$@"
}

chroot_remove() {
  [ -n "$root" ] || return 0
  local k left
  for ((k = ${#mounted[@]} - 1; k >= 0; --k)); do
    umount "${mounted[$k]}" 2>/dev/null || umount -l "${mounted[$k]}" 2>/dev/null || true
  done
  mounted=()
  # Nothing is removed while anything is still mounted below it (a bound /dev would go with it).
  left=$(awk -v r="$root/" 'index($2 "/", r) == 1 { print $2 }' /proc/mounts)
  if [ -n "$left" ]; then
    echo "chroot: still mounted, so $root is left as it is: $left" >&2
  else
    rm -rf "$root"
  fi
  root=""
}
