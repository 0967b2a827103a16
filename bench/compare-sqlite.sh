#!/usr/bin/env bash
# Times dorvane-cli beside sqlite3 doing the same work and beside the least a reader of the same
# files can do (dorvane_minimal_reader), in one run, on the benchmark document of 32767 records
# x 50 fields (23.7 MB of comma-delimited text), and prints the ratios against the goals.
#
#   ./scripts/setup-debian.sh --benchmarks       # hyperfine and sqlite3
#   cmake --build build --target dorvane-cli dorvane_make_bench_data dorvane_minimal_reader
#   bench/compare-sqlite.sh [BUILD-FOLDER]        # build by default
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
cli=$build/src/cli/dorvane-cli
reader=$build/bench/dorvane_minimal_reader
for tool in hyperfine sqlite3 "$cli" "$reader" "$build/bench/dorvane_make_bench_data"; do
  if ! command -v "$tool" >/dev/null; then
    echo "compare-sqlite: $tool is missing (see the comment at the top of this script)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bench/dorvane_make_bench_data" data.csv
"$cli" import data.csv doc >/dev/null
columns=$(seq -s, -f 'c%g' 1 50)
sqlite3 db.sqlite "CREATE TABLE t($columns);" ".import --csv data.csv t"
fields=$(seq -s, -f 'Field%g' 1 50)
# Three values of the first record, as a query of three parts.
query=(--where Field1=Karin --where Field11=Nils --where Field12=Moreau)

runs=(--shell=none --warmup 3 --runs 15 --style basic)
time_of() { # NAME: the mean in ms of the row of that name in the last export
  awk -F, -v name="$1" '$1 == name { printf "%.1f", $2 * 1000 }' "$work/times.csv"
}
measure() { # NAME COMMAND [hyperfine options]...
  local name=$1 command=$2
  shift 2
  hyperfine "${runs[@]}" "$@" --command-name "$name" "$command" --export-csv one.csv >&2
  tail -n +2 one.csv >>times.csv
}
: >times.csv

measure cli-import "$cli import data.csv new" --prepare "rm -f new.DNF new.DNV"
measure sqlite-import "sqlite3 new.sqlite \"CREATE TABLE t($columns);\" \".import --csv data.csv t\"" \
  --prepare "rm -f new.sqlite"
measure reader-parse "$reader open doc"
measure cli-export "$cli export doc out.txt --fields $fields"
measure sqlite-export "sqlite3 -csv db.sqlite \".once out.csv\" \"SELECT * FROM t\""
measure reader-open "$reader open doc"
measure cli-query "$cli query doc ${query[*]}"
measure reader-query "$reader query doc 1=Karin 11=Nils 12=Moreau"
measure cli-info "$cli info doc"
measure cli-version "$cli --version"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v op="$2" -v goal="$3" 'BEGIN {
  ok = (op == "<=") ? v <= goal : v >= goal; print ok ? "met" : "NOT met" }'; }

imp=$(time_of cli-import) simp=$(time_of sqlite-import)
exp=$(time_of cli-export) sexp=$(time_of sqlite-export)
qry=$(time_of cli-query) rqry=$(time_of reader-query)
inf=$(time_of cli-info) ropen=$(time_of reader-open)
ver=$(time_of cli-version)
r1=$(ratio "$simp" "$imp") r2=$(ratio "$sexp" "$exp") r3=$(ratio "$qry" "$rqry")
r4=$(ratio "$inf" "$ropen")
echo
echo "| Work | dorvane-cli | sqlite3 | minimal reader | Ratio | Goal | |"
echo "|---|---|---|---|---|---|---|"
echo "| import the CSV into a new document | $imp ms | $simp ms | $(time_of reader-parse) ms (open) | sqlite3 / dorvane-cli $r1× | ≥ 5× | $(verdict "$r1" ">=" 5) |"
echo "| export all 50 fields | $exp ms | $sexp ms | — | sqlite3 / dorvane-cli $r2× | ≥ 3× | $(verdict "$r2" ">=" 3) |"
echo "| open + a 3-part query | $qry ms | — | $rqry ms | $r3× | ≤ 1.3× | $(verdict "$r3" "<=" 1.3) |"
echo "| \`info\` | $inf ms | — | $ropen ms (open) | $r4× | ≤ 1.2× | $(verdict "$r4" "<=" 1.2) |"
echo "| \`--version\` | $ver ms | — | — | — | ≤ 3 ms | $(verdict "$ver" "<=" 3) |"
