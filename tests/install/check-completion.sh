#!/usr/bin/env bash
# Sources the completion and asks it what it offers after "dorvane-cli" and "dorvane-cli show".
set -euo pipefail
completion=$1
cli=$2
source "$completion"
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_WORDS[0]=$cli
  COMPREPLY=()
  _dorvane_cli
  printf '%s\n' "${COMPREPLY[@]}"
}
expect() {
  if ! grep -qx -- "$2" <<<"$1"; then
    echo "missing \"$2\" in: $1" >&2
    exit 1
  fi
}
first=$(offers dorvane-cli "")
for word in new info show add-record query export import --help --version; do
  expect "$first" "$word"
done
expect "$(offers dorvane-cli sh)" show
expect "$(offers dorvane-cli show DOC --)" --record
query=$(offers dorvane-cli sort DOC --)
for word in --key --descending --numeric --where --condition --or-condition; do
  expect "$query" "$word"
done
