#!/usr/bin/env bash
# Installs the Debian packages Zephlon builds and tests with. Only what is
# missing is installed; running it again is a no-op.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev-tools
  qt6-charts-dev qt6-image-formats-plugins qt6-webengine-dev qt6-svg-dev
  libqt6svg6 libgl-dev
  libcurl4-openssl-dev libpcre2-dev libxml2-dev libzip-dev libsodium-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  qtkeychain-qt6-dev libcpp-httplib-dev python3-pyftpdlib python3-aiosmtpd libssl-dev openssl
  vsftpd lftp openssh-server
  fonts-dejavu-core xvfb xdotool dbus-daemon at-spi2-core python3-pyatspi
  dpkg-dev file desktop-file-utils appstream groff-base
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
