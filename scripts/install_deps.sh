#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; runs apt-get
# only when something is missing, so a warm machine starts at once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libpugixml-dev libzip-dev zlib1g-dev libdeflate-dev libsqlite3-dev
  libcurl4-openssl-dev libssl-dev libasio-dev libcpp-httplib-dev
  librecast-dev libglm-dev libfmt-dev libcli11-dev nlohmann-json3-dev libicu-dev
  fonts-wqy-microhei tzdata zip unzip locales
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
  librsvg2-bin
)
# npm may come with a nodejs from elsewhere; Debian's only when there is none.
if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(nodejs npm); fi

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

# The open icon set the build draws the pictures from, pinned by its lock
# file; installed again only when the lock file changed. Without it (no
# registry reachable) the build draws every sprite itself.
ICONS_DIR="$(cd "$(dirname "$0")/../tools/icons" && pwd)"
if command -v npm >/dev/null 2>&1; then
  if ! cmp -s "$ICONS_DIR/package-lock.json" "$ICONS_DIR/node_modules/.installed-lock.json" 2>/dev/null; then
    if (cd "$ICONS_DIR" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error); then
      cp "$ICONS_DIR/package-lock.json" "$ICONS_DIR/node_modules/.installed-lock.json"
    else
      echo "note: the icon set could not be installed; sprites are drawn from shapes"
    fi
  fi
fi

# The number tests run under a locale whose decimal point is ',' to prove
# the game's numbers ignore the process locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale for the tests"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
