#!/usr/bin/env bash
# Configures and builds the project into ./build (or $JT_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${JT_BUILD_DIR:-$root/build}"
mkdir -p "$build"
# The resource compiler writes each file's date into its output; one fixed
# date makes the output of a fresh checkout the same as an earlier one's, so
# the compiler cache has it.
export QT_RCC_SOURCE_DATE_OVERRIDE="${QT_RCC_SOURCE_DATE_OVERRIDE:-0}"
# Two builds into one folder take turns: Ninja keeps no lock of its own, and
# two at once would write the same files.
exec 9>"$build/.build.lock"
flock 9
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${JT_BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$build" --parallel "${JT_JOBS:-$(nproc)}"
