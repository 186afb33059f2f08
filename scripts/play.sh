#!/usr/bin/env bash
# Starts the game from a build folder: in a window when a display exists,
# headless otherwise.
set -euo pipefail
build="${1:-build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the game headless for 60 seconds (agreeing to the privacy terms)."
  exec "$build/app/firestation" --headless --agree-privacy --seconds 60
fi
exec "$build/app/firestation"
