#!/usr/bin/env bash
# The second CI step: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own (build-check/),
# then cppcheck and clang-tidy over our sources. Any finding fails the step.
#
#   scripts/check.sh              all of it
#   scripts/check.sh sanitize     the sanitizer build and suite only
#   scripts/check.sh analyse      cppcheck and clang-tidy only
# (The steps run as parts of && and || lists, where set -e does not act, so
# each failure is returned explicitly.)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-check
jobs=$(nproc)
what=${1:-all}

configure() {
  cmake -S . -B "$build" -DKELVRA_SANITIZE=ON -DKELVRA_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
}

sanitize() {
  configure || return 1
  cmake --build "$build" -j"$jobs" || return 1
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

# Our C++ sources, as git knows them: no build output, no moc files.
sources() {
  git ls-files -- '*.cpp'
}

# The Windows code: the *_win32.cpp files, the Win32 kit, the plug-ins'
# Windows programs (their win32/ folders) and the Windows build's tests.
windows_only='(_win32\.cpp$|^tests/windows/|^plugins/winkit/|^plugins/[a-z]+/win32/)'

# The Qt code: Qt's macros (emit, slots, signals) would be wrong elsewhere.
# It is in plugins/ and in the tests of the dialog kit and each plug-in, the
# folders of tests/ named as one of plugins/.
qt_sources() {
  local folders
  folders=$(cd plugins && for dir in */; do [ ! -d "../tests/$dir" ] || printf '%s|' "${dir%/}"; done)
  sources | grep -E "^(plugins|tests/(${folders%|}))/" | grep -v -E "$windows_only"
}

run_cppcheck() {
  local opts=(--enable=warning,style,performance,portability --std=c++20 --language=c++
              -I . --inline-suppr --suppressions-list=scripts/cppcheck-suppressions.txt
              --error-exitcode=1 --quiet -j"$jobs"
              "--template={file}:{line}:{column}: {severity}: {message} [{id}]")
  local status=0
  sources | grep -v -x -F -f <(qt_sources) | grep -v -E "$windows_only" |
    xargs cppcheck "${opts[@]}" --library=posix,googletest || status=1
  qt_sources | xargs cppcheck "${opts[@]}" --library=qt,googletest || status=1
  sources | grep -E "$windows_only" | xargs cppcheck "${opts[@]}" --library=windows,googletest || status=1
  return $status
}

# Prints the findings of a clang-tidy log (each once), or its errors when
# clang-tidy failed without one; fails on either. Arguments: the log, the
# errors, clang-tidy's status.
tidy_findings() {
  if grep -q -E ': (warning|error):' "$1"; then
    grep -E ': (warning|error):' "$1" | sort -u >&2
    return 1
  fi
  if [ "$3" -ne 0 ]; then
    cat "$2" >&2
    return 1
  fi
  return 0
}

# The layers' headers are included through the links of a build folder
# (build-check/layers/<layer>/...), so the header filters take that path too.
layers='(build[^/]*/layers/[^/]+/)?'

# clang-tidy reads the compile commands of the sanitizer build (g++'s flags;
# clang finds g++'s standard library itself). Files run in parallel; a
# header's finding is printed once however many files include it.
run_clang_tidy() {
  local db=$build/compile_commands.json
  local log=$build/clang-tidy.log
  local status=0
  sources | while read -r f; do
    if grep -q -F "\"file\": \"$root/$f\"" "$db"; then
      echo "$f"
    else
      echo "clang-tidy: $f is in no target of the build, not analysed" >&2
    fi
  done | xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet \
      --header-filter="^$root/$layers(platform|screen|shell|commands|plugins|tests|fuzz|benchmarks)/" \
      --extra-arg=-Wno-unknown-warning-option > "$log" 2> "$build/clang-tidy.stderr" || status=1
  tidy_findings "$log" "$build/clang-tidy.stderr" $status
}

# The Windows files, by the compile commands of a Windows configuration
# (no build needed), clang told the mingw target and g++'s library headers.
# Skipped with a notice where the cross compiler is not installed.
run_clang_tidy_windows() {
  local gxx=i686-w64-mingw32-g++-posix
  if ! command -v "$gxx" > /dev/null; then
    echo "clang-tidy: no $gxx (scripts/setup.sh windows), the Windows files not analysed" >&2
    return 0
  fi
  local win=$build/windows
  cmake --toolchain cmake/i686-w64-mingw32.cmake -S . -B "$win" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null || return 1
  local cxx
  cxx=$(dirname "$("$gxx" -print-libgcc-file-name)")/include/c++
  local log=$win/clang-tidy.log
  local status=0
  sources | grep -E "$windows_only" |
    xargs -P "$jobs" -n 1 clang-tidy -p "$win" --quiet \
      --header-filter="^$root/$layers(platform|screen|shell|commands|plugins|tests)/" \
      --extra-arg=--target=i686-w64-mingw32 --extra-arg=-isystem"$cxx" \
      --extra-arg=-isystem"$cxx/i686-w64-mingw32" --extra-arg=-Wno-unknown-warning-option \
      > "$log" 2> "$win/clang-tidy.stderr" || status=1
  tidy_findings "$log" "$win/clang-tidy.stderr" $status
}

# Every C++ file git knows, headers too, in the layout .clang-format holds.
run_clang_format() {
  git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

analyse() {
  # Configured again so that the compile commands name every current file,
  # and built for the moc output the Qt tests include (nothing to do after
  # the sanitizer step).
  configure || return 1
  cmake --build "$build" -j"$jobs" > /dev/null || return 1
  local status=0
  run_clang_format || status=1
  run_cppcheck || status=1
  run_clang_tidy || status=1
  run_clang_tidy_windows || status=1
  return $status
}

# Runs a step and says how long it took, so a slow CI machine shows where.
timed() {
  local start=$SECONDS status=0
  "$1" || status=$?
  echo "check: $1 took $((SECONDS - start)) s" >&2
  return $status
}

case $what in
  all) timed sanitize && timed analyse ;;
  sanitize) timed sanitize ;;
  analyse) timed analyse ;;
  *) echo "usage: $0 [sanitize|analyse]" >&2; exit 2 ;;
esac
