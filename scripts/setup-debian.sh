#!/usr/bin/env bash
# Installs the Debian 12 packages Dorvane needs to build, test and run, when they are missing.
# Runs apt-get as root, or through sudo for other users. With --benchmarks it also installs
# what bench/compare-sqlite.sh runs (the tests need neither).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config        # the build
  qt6-base-dev qt6-base-dev-tools libgl-dev  # Qt Widgets, PrintSupport, Test, offscreen platform
  qt6-l10n-tools qt6-tools-dev            # lrelease and its CMake functions (LinguistTools):
                                          # the translations built from translations/*.ts
  fonts-liberation2                       # metric-compatible Arial, Times New Roman, Courier New
  libgtest-dev libgmock-dev               # unit tests
  libbenchmark-dev                        # benchmarks
  clang clang-format git                  # fuzzers and the format check
  librsvg2-bin                            # the icon's PNG sizes, drawn from its SVG
  desktop-file-utils libxml2-utils shared-mime-info  # checks of the desktop entry and MIME type
  dpkg-dev file                           # the Debian package and its library dependencies
  binutils                                # readelf: the check of the programs' hardening
  qt6-multimedia-dev                      # the sound output (QAudioSink)
  libsndfile1-dev                         # wave files
  libfluidsynth-dev libjack-jackd2-dev    # the MIDI synthesizer (with JACK 2, which keeps
                                          # apt from removing GStreamer's plugins)
  fluid-soundfont-gm                      # the General MIDI soundfont
  poppler-utils                           # pdftoppm: printed pages rasterised in the tests
  libcups2-dev                            # a printer's refusal of jobs and its reason
  lintian appstream                       # checks of the Debian package and its AppStream data
  libsqlite3-dev sqlite3                  # SQLite export and import, and the tool that reads
                                          # the exported files back in the tests
)
if [ "${1:-}" = "--benchmarks" ]; then
  packages+=(
    hyperfine sqlite3                     # bench/compare-sqlite.sh: timings beside sqlite3's
  )
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every needed package is installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
