#!/bin/sh
# Saves pictures of the main window in design and data mode, the table view and query record mode to docs/screenshots/,
# using Qt's offscreen platform so that no display is needed.
# Usage: scripts/screenshots.sh [BUILD-DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
if [ ! -x "$build/src/app/dorvane" ]; then
    cmake -S "$here" -B "$build" -G Ninja
fi
cmake --build "$build" --target dorvane
out="$here/docs/screenshots"
mkdir -p "$out"
# A home of its own keeps the run away from the user's settings.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    "$build/src/app/dorvane" --screenshot "$out" "$build/src/app/7example.dnf"
echo "Saved: $(ls "$out"/*.png | tr '\n' ' ')"
