#!/usr/bin/env bash
# Runs every test: a build with warnings as errors, then the same tests built
# with AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any
# failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

tv_install_packages

export QT_QPA_PLATFORM=offscreen

echo "== Build and tests (warnings are errors)"
tv_build build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_WERROR=ON -DTV_BENCHMARKS=ON
ctest --test-dir "$TV_ROOT/build/ci" --output-on-failure

echo "== Build and tests under AddressSanitizer and UndefinedBehaviorSanitizer"
tv_build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTV_WERROR=ON -DTV_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER=clang++
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$TV_ROOT/build/sanitize" --output-on-failure
