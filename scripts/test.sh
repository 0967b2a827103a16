#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything with warnings as errors, checks the code
# format, runs every test through CTest, then builds everything once more with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs every test again -- the core and CLI tests, and the
# window and dialog tests on the offscreen platform -- and the core tests once more with
# ThreadSanitizer (recalculation shares its records out among threads).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/setup-debian.sh"

echo "== format check"
cd "$root"
# The sources git tracks; a copy without git history checks the source folders instead.
if ! sources="$(git ls-files -- '*.cpp' '*.h' 2>/dev/null)"; then
  sources="$(find src tests bench fuzz examples -name '*.cpp' -o -name '*.h')"
fi
echo "$sources" | xargs clang-format --dry-run --Werror

echo "== build and test"
cmake -S "$root" -B "$root/build-ci" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVANE_WERROR=ON
cmake --build "$root/build-ci" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build-ci" --output-on-failure -j "$jobs"

echo "== sanitizers"
# One build serves the core, CLI and window tests; the window tests run headless, and only
# what Qt and fontconfig leak themselves is suppressed for them (see the suppressions file).
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANE_WERROR=ON \
  -DDORVANE_GUI=ON -DDORVANE_BENCHMARKS=OFF -DDORVANE_SANITIZE=ON
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -LE gui
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan-qt.supp:print_suppressions=0" \
  QT_QPA_PLATFORM=offscreen \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L gui

echo "== thread sanitizer"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVANE_WERROR=ON \
  -DDORVANE_GUI=OFF -DDORVANE_BENCHMARKS=OFF -DDORVANE_TSAN=ON
cmake --build "$root/build-tsan" -j "$jobs" --target dorvane_core_tests
TSAN_OPTIONS=halt_on_error=1 "$root/build-tsan/tests/dorvane_core_tests"
