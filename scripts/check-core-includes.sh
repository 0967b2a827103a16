#!/usr/bin/env bash
# Checks that the folders of the core include one another in one direction only: a file may
# include from its own folder and from the folders before its own in the order below, never
# from a folder after it. docs/ARCHITECTURE.md shows the same order and the same exceptions.
#
# Usage: scripts/check-core-includes.sh [CORE-FOLDER]   (src/core beside this script if unset)
set -euo pipefail
core="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src/core}"

# Lowest first.
order=(common formats files document fields query editing output layout pictures sound exchange menus)

# A file and the later folder it may still include from, with the reason in the note.
allowed=(
)

rank() {
  local i
  for i in "${!order[@]}"; do
    if [ "${order[$i]}" = "$1" ]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

status=0
for dir in "$core"/*/; do
  folder="$(basename "$dir")"
  if [ "$(rank "$folder")" -lt 0 ]; then
    echo "core folder '$folder' has no place in the include order" >&2
    status=1
  fi
done

used=()
while IFS= read -r file; do
  relative="${file#"$core"/}"
  own="${relative%%/*}"
  own_rank="$(rank "$own")"
  while IFS= read -r included; do
    [ "$included" = "$own" ] && continue
    included_rank="$(rank "$included")"
    [ "$included_rank" -lt 0 ] && continue # not a core folder
    [ "$included_rank" -lt "$own_rank" ] && continue
    pair="$relative $included"
    found=0
    for exception in "${allowed[@]}"; do
      if [ "$exception" = "$pair" ]; then
        found=1
        used+=("$pair")
      fi
    done
    if [ "$found" -eq 0 ]; then
      echo "$relative includes from $included/, which comes after $own/ in the core's order" >&2
      status=1
    fi
  done < <(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)/.*|\1|p' "$file" | sort -u)
done < <(find "$core" -name '*.h' -o -name '*.cpp' | sort)

# An exception nothing needs any more is taken out, here and in the note.
for exception in "${allowed[@]}"; do
  needed=0
  for pair in "${used[@]}"; do
    [ "$pair" = "$exception" ] && needed=1
  done
  if [ "$needed" -eq 0 ]; then
    echo "the exception '$exception' is no longer needed" >&2
    status=1
  fi
done

if [ "$status" -eq 0 ]; then
  echo "the core's folders include in order: ${order[*]}"
fi
exit "$status"
