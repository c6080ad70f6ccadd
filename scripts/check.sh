#!/usr/bin/env bash
# The second CI step: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own (build-check/).
# Any finding fails the step.
#
#   scripts/check.sh              all of it
#   scripts/check.sh sanitize     the sanitizer build and suite only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-check
jobs=$(nproc)
what=${1:-all}

configure() {
  cmake -S . -B "$build" -DKELVRA_SANITIZE=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
}

sanitize() {
  configure
  cmake --build "$build" -j"$jobs"
  # Every report goes to a file as well as failing its process, so a finding
  # in a child process (the e2e tests start kelvra) fails the step even where
  # a test does not look at the exit code.
  local reports=$build/sanitizer-reports
  rm -rf "$reports" && mkdir -p "$reports"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$reports/asan"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
  local status=0
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j"$jobs" || status=1
  if compgen -G "$reports/*" > /dev/null; then
    echo "Sanitizer reports:" >&2
    cat "$reports"/* >&2
    status=1
  fi
  return $status
}

case $what in
  all) sanitize ;;
  sanitize) sanitize ;;
  *) echo "usage: $0 [sanitize]" >&2; exit 2 ;;
esac
