#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; runs apt-get
# only when something is missing, so a warm machine starts at once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libpugixml-dev libzip-dev zlib1g-dev libsqlite3-dev
  libcurl4-openssl-dev libssl-dev libasio-dev libcpp-httplib-dev
  librecast-dev libglm-dev libfmt-dev libcli11-dev nlohmann-json3-dev
  fonts-wqy-microhei tzdata zip unzip locales
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number tests run under a locale whose decimal point is ',' to prove
# the game's numbers ignore the process locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale for the tests"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
