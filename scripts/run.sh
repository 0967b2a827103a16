#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Dorvane and starts it; arguments go to Dorvane
# (for example a document to open: ./scripts/run.sh ~/clients.dnf).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-debian.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target dorvane dorvane-cli
exec "$root/build/src/app/dorvane" "$@"
