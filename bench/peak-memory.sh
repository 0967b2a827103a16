#!/usr/bin/env bash
# Peak memory (maximum resident set size, from /usr/bin/time -v) of dorvane-cli's commands on
# big generated files, beside the size of the document they make or open:
#   - the benchmark CSV written nine times over (the import keeps its first 32767 records),
#   - a wide CSV of 32767 records x 50 fields whose values are repeated to 130 bytes or more,
#     imported, then opened by info, query, show, sort and an export of all 50 fields.
#
#   cmake --build build --target dorvane-cli dorvane_make_bench_data
#   bench/peak-memory.sh [BUILD-FOLDER]        # build by default
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
cli=$build/src/cli/dorvane-cli
make=$build/bench/dorvane_make_bench_data
for tool in /usr/bin/time "$cli" "$make"; do
  if ! command -v "$tool" >/dev/null; then
    echo "peak-memory: $tool is missing" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$make" long.csv --copies 9
"$make" wide.csv --wide 130

mb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }
peak() { # COMMAND...: the peak resident set size in bytes
  /usr/bin/time -v "$@" 2>time.txt >/dev/null || { cat time.txt >&2; exit 1; }
  awk -F: '/Maximum resident set size/ { print $2 * 1024 }' time.txt
}
docsize() { stat -c %s "$1.DNF" "$1.DNV" | awk '{ s += $1 } END { print s }'; }
row() { # WORK FILE-BYTES DOC-BYTES PEAK
  echo "| $1 | $(mb "$2") MB | $(mb "$3") MB | $(mb "$4") MB | $(awk -v p="$4" -v d="$3" 'BEGIN { printf "%.2f", p / d }')× |"
}

echo "| Work | Input file | Document | Peak memory | Peak / document |"
echo "|---|---|---|---|---|"
p=$(peak "$cli" import long.csv long)
row "import of the benchmark CSV nine times over" "$(stat -c %s long.csv)" "$(docsize long)" "$p"
p=$(peak "$cli" import wide.csv wide)
d=$(docsize wide)
row "import of the wide CSV" "$(stat -c %s wide.csv)" "$d" "$p"
row "\`info\` of the wide document" "$d" "$d" "$(peak "$cli" info wide)"
row "query of three parts" "$d" "$d" \
  "$(peak "$cli" query wide --where Field1=Karin --where Field11=Nils --where Field12=Moreau)"
row "\`show\` of every record" "$d" "$d" "$(peak "$cli" show wide)"
row "sort by two fields, saved" "$d" "$d" "$(peak "$cli" sort wide --key Field2 --key Field1)"
row "export of all 50 fields" "$d" "$d" \
  "$(peak "$cli" export wide out.txt --fields "$(seq -s, -f 'Field%g' 1 50)")"
