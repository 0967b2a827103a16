#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything with warnings as errors, checks the code
# format and the include order of the core's folders, runs every test through CTest, then
# builds everything once more with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test again -- the core and CLI tests, and the
# window and dialog tests on the offscreen platform -- and the core tests once more with
# ThreadSanitizer (recalculation shares its records out among threads).
#
# Usage: scripts/test.sh [--quick]
#   --quick   for daily work: one build (build-ci) and CTest, without the format check and the
#             sanitizer stages. CI runs the whole test without it.
# DORVANE_JOBS sets the number of parallel build and test jobs (the processor count if unset).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${DORVANE_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: DORVANE_JOBS must be a positive number, not '$jobs'" >&2
  exit 2
fi
quick=0
for argument in "$@"; do
  case "$argument" in
    --quick) quick=1 ;;
    *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
  esac
done
"$root/scripts/setup-debian.sh"

if [ "$quick" -eq 1 ]; then
  echo "== quick build and test"
  cmake -S "$root" -B "$root/build-ci" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVANE_WERROR=ON
  cmake --build "$root/build-ci" -j "$jobs"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build-ci" --output-on-failure -j "$jobs"
  exit 0
fi

echo "== format check"
cd "$root"
# The sources git tracks; a copy without git history checks the source folders instead.
if ! sources="$(git ls-files -- '*.cpp' '*.h' 2>/dev/null)"; then
  sources="$(find src tests bench fuzz examples -name '*.cpp' -o -name '*.h')"
fi
echo "$sources" | xargs clang-format --dry-run --Werror

echo "== include order of the core's folders"
"$root/scripts/check-core-includes.sh" "$root/src/core"

echo "== build and test"
cmake -S "$root" -B "$root/build-ci" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVANE_WERROR=ON
cmake --build "$root/build-ci" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build-ci" --output-on-failure -j "$jobs"

echo "== sanitizers"
# One build serves the core, CLI and window tests; the window tests run headless. Only what
# fontconfig keeps for the whole run is suppressed (see the suppressions file): the window
# tests, the CLI's picture and print commands and the metafile player's fuzz replay all load
# fonts through Qt.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANE_WERROR=ON \
  -DDORVANE_GUI=ON -DDORVANE_BENCHMARKS=OFF -DDORVANE_SANITIZE=ON
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan-qt.supp:print_suppressions=0" \
  QT_QPA_PLATFORM=offscreen \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== thread sanitizer"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVANE_WERROR=ON \
  -DDORVANE_GUI=OFF -DDORVANE_BENCHMARKS=OFF -DDORVANE_TSAN=ON
cmake --build "$root/build-tsan" -j "$jobs" --target dorvane_core_tests
TSAN_OPTIONS=halt_on_error=1 "$root/build-tsan/tests/dorvane_core_tests"
