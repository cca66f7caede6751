#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing:
# directly as root, through sudo otherwise. Without either it says so and stops. Packages named
# as arguments are wanted too (the fuzz build's compiler, say).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libxml2-dev libxslt1-dev libsqlite3-dev sqlite3 libzip-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core xdg-utils
  dbus-daemon libglib2.0-bin xsltproc
  libxlsxwriter-dev xlsx2csv
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: missing packages (${missing[*]}); run 'apt-get install ${missing[*]}' as root, or install sudo, then try again." >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "Installing missing packages: ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
