#!/usr/bin/env bash
# Builds the game (release) and runs it. Extra arguments go to the game, e.g. --headless --frames 120.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTUBWERK_TESTS=OFF
cmake --build "$root/build/release" --target stubwerk
exec "$root/build/release/stubwerk" "$@"
