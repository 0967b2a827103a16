#!/usr/bin/env bash
# Draws every metafile (*.wmf, any letter case) below a folder with libwmf's wmf2gd and with
# Dorvane's player, and compares the two pictures (bench/drawing/MetafileCompare). Not part of
# the tests: a measurement of the player against an independent renderer.
#
#   scripts/compare-metafiles.sh FOLDER [PAIRS-FOLDER]
#
# RENDERER=svg draws the references with wmf2svg and rsvg-convert (librsvg2-bin) instead.
#
# Needs wmf2gd (Debian package libwmf-bin), the URW fonts it draws text with (the package
# fonts-urw-base35, or its files unpacked anywhere and named by WMF_FONTDIR, so that the
# system's fonts stay as they are) and a build with the benchmarks (build/bench/).
# With PAIRS-FOLDER, each file's two pictures are written there side by side (Dorvane left).
set -euo pipefail

folder=${1:?usage: compare-metafiles.sh FOLDER [PAIRS-FOLDER]}
pairs=${2:-}
compare=${METAFILE_COMPARE:-build/bench/MetafileCompare}
command -v wmf2gd >/dev/null || { echo "compare-metafiles: wmf2gd is missing (apt-get install libwmf-bin)" >&2; exit 1; }
[ -x "$compare" ] || { echo "compare-metafiles: $compare is missing (build with the benchmarks)" >&2; exit 1; }

fontdir=${WMF_FONTDIR:-/usr/share/fonts/type1/urw-base35}
references=$(mktemp -d)
trap 'rm -rf "$references"' EXIT
args=()
n=0
while IFS= read -r -d '' file; do
  n=$((n + 1))
  reference="$references/$n.png"
  # At most 800 pixels on the longer side, in the file's own proportions.
  if [ "${RENDERER:-gd}" = svg ]; then
    drawn() {
      wmf2svg --wmf-fontdir="$fontdir" --maxwidth=800 --maxheight=800 --maxpect \
        -o "$references/$n.svg" "$file" &&
        rsvg-convert -b white -o "$reference" "$references/$n.svg"
    }
  else
    drawn() {
      wmf2gd --wmf-fontdir="$fontdir" --maxwidth=800 --maxheight=800 --maxpect \
        -o "$reference" "$file"
    }
  fi
  if drawn >/dev/null 2>&1 &&
     [ -s "$reference" ]; then
    args+=("$reference" "$file")
  else
    echo "   -      -    no-reference  $file"
  fi
done < <(find "$folder" -type f -iname '*.wmf' -print0 | sort -z)

if [ -n "$pairs" ]; then
  mkdir -p "$pairs"
  "$compare" --out "$pairs" "${args[@]}"
else
  "$compare" "${args[@]}"
fi
