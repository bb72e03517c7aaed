#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every test: the source checks (format, the built-in dictionary's rules),
# a build with warnings as errors, the core and command-line programs built
# without Qt, the same tests built with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, each fuzz target for a short,
# fixed time, then the Debian package is built, installed and checked, and
# last the Windows programs are cross-built and tested under wine. Exits
# non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

tv_step "Packages"
tv_install_packages

export QT_QPA_PLATFORM=offscreen
# Seconds each fuzz target runs; TV_FUZZ_SECONDS=600 bash scripts/test.sh
# fuzzes longer.
fuzz_seconds="${TV_FUZZ_SECONDS:-60}"

# The tests of the Linux builds run side by side, one per core (TV_JOBS
# overrides); each keeps its files in folders of its own. Under wine they run
# one after another.
jobs="${TV_JOBS:-$(nproc)}"

# Every step below stops the script on a failure; what ran is counted as it
# passes, and the summary line reports that count.
ctest_log="$(mktemp)"
trap 'rm -f "$ctest_log"' EXIT
checks_passed=0

tv_step "Source checks"
cd "$TV_ROOT"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Every C++ file is in the repository's format."
checks_passed=$((checks_passed + 1))
bash scripts/check-licence-lines.sh
checks_passed=$((checks_passed + 1))
python3 compressor/tools/compose_built_in_dictionary.py --check
checks_passed=$((checks_passed + 1))

tv_step "Build and tests (warnings are errors)"
tv_build build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_WERROR=ON -DTV_BENCHMARKS=ON
ctest --test-dir "$TV_ROOT/build/ci" --output-on-failure --parallel "$jobs" | tee -a "$ctest_log"

tv_step "Build and tests without Qt"
tv_build build/nogui -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_WERROR=ON -DTV_GUI=OFF
ctest --test-dir "$TV_ROOT/build/nogui" --output-on-failure --parallel "$jobs" | tee -a "$ctest_log"

tv_step "Build and tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
tv_build build/sanitize -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" \
  -DTV_WERROR=ON -DTV_SANITIZE=ON -DTV_FUZZERS=ON -DCMAKE_CXX_COMPILER=clang++
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$TV_ROOT/build/sanitize" --output-on-failure --parallel "$jobs" | tee -a "$ctest_log"

tv_step "Fuzzing, ${fuzz_seconds} s per target"
bin="$TV_ROOT/build/sanitize/bin"
seeds="$TV_ROOT/build/sanitize/fuzz-seeds"
corpus="$TV_ROOT/build/sanitize/fuzz-corpus"
rm -rf "$seeds"
"$bin/write_fuzz_seeds" "$seeds"
"$bin/write_compressor_seeds" "$seeds"
for target in rom_reader_fuzzer table_reader_fuzzer table_dictionary_fuzzer compressor_fuzzer script_line_fuzzer ccscript_module_fuzzer fit_fuzzer write_back_fuzzer apply_fuzzer; do
  mkdir -p "$corpus/$target"
  echo "-- $target"
  "$bin/$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
    -artifact_prefix="$TV_ROOT/build/sanitize/$target-" \
    "$corpus/$target" "$seeds/$target" 2>&1 | grep -E '^(Done|stat::number_of_executed_units)|ERROR|SUMMARY|Test unit written'
  checks_passed=$((checks_passed + 1))
done
echo "Fuzzing found nothing."

tv_step "Debian package: install, validators, lintian"
package_log="$(mktemp)"
trap 'rm -f "$ctest_log" "$package_log"' EXIT
bash "$TV_ROOT/scripts/check-package.sh" | tee "$package_log"
checks_passed=$((checks_passed + $(grep -c '^ok: ' "$package_log")))

tv_step "Windows: cross-built, tested under wine"
# The first run on a machine builds Qt for Windows (about half an hour on two
# cores, its progress shown as it goes); later runs reuse it.
bash "$TV_ROOT/scripts/test-windows.sh" | tee -a "$ctest_log"
checks_passed=$((checks_passed + $(grep -c 'every one the same bytes' "$ctest_log")))

tests=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$ctest_log" |
  awk '{ total += $1 } END { print total + 0 }')
tv_step
echo "Summary: $((tests + checks_passed)) passed, 0 failed"
