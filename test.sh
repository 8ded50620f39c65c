#!/usr/bin/env bash
# Sets up, checks the style (format and clang-tidy), builds with warnings as errors and runs
# the whole test suite, then the asset check, a short headless run and the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
JOBS="${JOBS:-$(nproc)}"

echo "== generated assets match their scripts"
scripts/check-generated.sh

echo "== release build (warnings are errors)"
cmake --preset release -DZELVO_WERROR=ON >/dev/null
cmake --build --preset release -j "$JOBS"
echo "== style (clang-format, clang-tidy)"
scripts/check-style.sh
echo "== tests (release)"
ctest --test-dir build/release --output-on-failure -j "$JOBS"

echo "== asset check"
build/release/src/app/zelvo-ball --check-assets
echo "== headless run"
build/release/src/app/zelvo-ball --headless --seconds 5

if [ "${SKIP_SANITIZERS:-0}" != "1" ]; then
  echo "== sanitizer build (address + undefined)"
  cmake --preset asan -DZELVO_WERROR=ON >/dev/null
  cmake --build --preset asan -j "$JOBS"
  echo "== tests (sanitizers)"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j "$JOBS"
  echo "== asset mutation run (sanitizers; FUZZ_CASES=N FUZZ_SEED=S for more)"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    python3 scripts/fuzz_assets.py --binary build/asan/src/app/zelvo-ball \
    --cases "${FUZZ_CASES:-6}" --seed "${FUZZ_SEED:-1}"
fi
echo "== all checks passed"
