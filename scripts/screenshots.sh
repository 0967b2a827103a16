#!/bin/sh
# Saves pictures of the main window in design and data mode, the table view and query record
# mode into OUT-DIR, using Qt's offscreen platform so that no display is needed. The pictures
# the README shows (docs/screenshots/) are replaced only when --update is given.
# Usage: scripts/screenshots.sh OUT-DIR [BUILD-DIR]
#        scripts/screenshots.sh --update [BUILD-DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
    echo "usage: scripts/screenshots.sh OUT-DIR [BUILD-DIR] | --update [BUILD-DIR]" >&2
    exit 2
fi
if [ "$1" = "--update" ]; then
    out="$here/docs/screenshots"
else
    out=$1
fi
build=${2:-"$here/build"}
if [ ! -x "$build/src/app/dorvane" ]; then
    cmake -S "$here" -B "$build" -G Ninja
fi
cmake --build "$build" --target dorvane
mkdir -p "$out"
# A home of its own keeps the run away from the user's settings.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    "$build/src/app/dorvane" --screenshot "$out" "$build/src/app/7example.dnf"
echo "Saved: $(ls "$out"/*.png | tr '\n' ' ')"
