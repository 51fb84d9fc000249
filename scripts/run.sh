#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "jtequation5 is built at ${JT_BUILD_DIR:-$root/build}/src/shell/jtequation5," >&2
  echo "but there is no display to show its window (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run this command from a desktop session, or set QT_QPA_PLATFORM=offscreen to start it without one." >&2
  exit 1
fi
exec "${JT_BUILD_DIR:-$root/build}/src/shell/jtequation5" "$@"
