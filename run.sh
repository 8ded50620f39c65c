#!/usr/bin/env bash
# Sets up, builds (incrementally) and runs the game; arguments go to zelvo-ball.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zelvo-ball
exec build/release/src/app/zelvo-ball "$@"
