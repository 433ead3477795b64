#!/usr/bin/env bash
# The test command. Builds everything twice with warnings as errors: a debug tree under
# AddressSanitizer and UndefinedBehaviorSanitizer, whose unit tests all run through CTest, and a
# release tree, built only (the optimiser sees, and warns about, things the debug build does
# not). The benchmarks are built, not timed.
#
# The tests run on a virtual display (Xvfb, started here) with OpenAL Soft's silent output and a
# fixed random seed (set by the test programs themselves), and nothing may skip: STUBWERK_NO_SKIP=1
# turns a test that finds no display, sound output or font into a failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

sanitize="$root/build/sanitize"
cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTUBWERK_SANITIZE=ON -DSTUBWERK_WERROR=ON -DSTUBWERK_TESTS=ON
cmake --build "$sanitize"

release="$root/build/release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTUBWERK_SANITIZE=OFF -DSTUBWERK_WERROR=ON -DSTUBWERK_TESTS=ON
cmake --build "$release" -j "$(nproc)"

if ! command -v xvfb-run >/dev/null; then
  echo "run-tests: xvfb-run is missing (package xvfb in scripts/packages.txt)" >&2
  exit 1
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export STUBWERK_NO_SKIP=1
# Always the virtual display, also where a desktop runs: the same screen for every run.
unset WAYLAND_DISPLAY
cd "$sanitize"
exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$(nproc)"
