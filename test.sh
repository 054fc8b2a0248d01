#!/usr/bin/env bash
# Builds everything and runs every test, builds and tries the .deb, then short
# bounded fuzz runs.
# ZEPHLON_FUZZ_SECONDS sets the length of each fuzz run (default 30; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

JOBS="$(nproc)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$JOBS"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
(cd build && ctest --output-on-failure -j"$JOBS" --timeout 180)
# The .deb, unpacked into a scratch root and run from there.
./scripts/check-package.sh build

FUZZ_SECONDS="${ZEPHLON_FUZZ_SECONDS:-30}"
if [ "$FUZZ_SECONDS" != "0" ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZEPHLON_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build-fuzz -j"$JOBS"
  for fuzzer in build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name="$(basename "$fuzzer")"
    work="$(mktemp -d)"
    if [ -d "tests/fuzz/corpus/$name" ]; then
      cp -r "tests/fuzz/corpus/$name/." "$work/"
    fi
    echo "== fuzzing $name for ${FUZZ_SECONDS}s"
    "$fuzzer" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/" -print_final_stats=0 "$work" 2>"$work.log" || {
      tail -50 "$work.log"; echo "fuzz target $name failed; artifacts in $work" >&2; exit 1; }
    tail -1 "$work.log"
    rm -rf "$work" "$work.log"
  done
fi
echo "All tests passed."
