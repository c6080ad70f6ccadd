#!/usr/bin/env bash
# Times whole Kelvra processes, each with its session piped in, beside the
# programs that do the same work where they are installed (coreutils factor;
# gp and python3 when present; a C++ hello for the start-up), and prints
# the medians and their ratios. All of it in one run, so the ratios hold
# on a loaded machine too.
#
#   benchmarks/compare_with_peers.sh [build folder] [runs]
#
# KELVRA_BEFORE=/path/to/another/kelvra adds a column for that program,
# for example one built from an older commit.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
kelvra=$build/run/kelvra
[ -x "$kelvra" ] || { echo "no $kelvra: build first" >&2; exit 1; }
before=${KELVRA_BEFORE:+$(realpath "$KELVRA_BEFORE")}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A run folder with English chosen and the reminder and tips off.
folder=$scratch/run
mkdir "$folder"
# The text files are the build's, linked: a file changed in the last two
# seconds is read again after every key (the file clock may not show its
# next change), and the build's copies are older than that, as installed
# ones are.
ln -s "$build"/run/*.kvl "$folder"/
printf 10002 > "$folder/kvlg.kvi"
: > "$folder/dmag.kvi"
: > "$folder/mtip.kvi"

printf 'q' > "$scratch/start"
printf 'n2147483647\nyq' > "$scratch/prime"
printf 'n2147483643\nyq' > "$scratch/product"
printf 'v6000\nyq' > "$scratch/factorial"
# 32768 values, each followed by a key that asks for the next, the last by f.
awk 'BEGIN { printf "j"; for (i = 1; i <= 32768; i++) printf "%d.%02d\n%s", (i * 7919) % 100000 - 50000, i % 100, i < 32768 ? "a" : "f"; printf "q" }' > "$scratch/statistics"

# The wall time in milliseconds of running "$@" once.
time_ms() {
  local start=$EPOCHREALTIME
  "$@" > /dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }'
}

median() { printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# The median times of the commands given (each a string of words), run in
# turn $runs times, so that each round finds them all on the same load.
medians() {
  local -a commands=("$@") all=()
  local r k
  for ((r = 0; r < runs; r++)); do
    for ((k = 0; k < ${#commands[@]}; k++)); do
      # shellcheck disable=SC2086 # a command is its words
      all[k]+=" $(time_ms ${commands[k]})"
    done
  done
  for ((k = 0; k < ${#commands[@]}; k++)); do
    # shellcheck disable=SC2086 # the times, one a word
    median ${all[k]}
  done
}

# Every program runs in the folder, with no shell of its own in between.
cd "$folder"
kelvra_session() { "$kelvra" < "$scratch/$1"; }
before_session() { "$before" < "$scratch/$1"; }
gp_factorial() { echo '6000!' | gp -q; }
python_factorial() { python3 -c 'import math, sys; sys.set_int_max_str_digits(0); print(math.factorial(6000))'; }

hello=""
if command -v c++ > /dev/null; then
  printf '#include <iostream>\nint main() {\n  std::cout << "Hello" << std::endl;\n  return 0;\n}\n' > "$scratch/hello.cpp"
  c++ -O2 -o "$scratch/hello" "$scratch/hello.cpp" && hello=$scratch/hello
fi

printf '%-34s %10s' "session" "Kelvra ms"
[ -n "$before" ] && printf ' %10s %8s' "before ms" "speed-up"
printf '   %-30s %9s %7s\n' "peer" "peer ms" "ratio"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One line per session and installed peer: the Kelvra time (and the other
# Kelvra's), the peer's, and their ratio. Peers come as label, program,
# command.
row() {
  local name=$1 session=$2
  shift 2
  local -a commands=("kelvra_session $session") labels=()
  [ -n "$before" ] && commands+=("before_session $session")
  while [ $# -gt 0 ]; do
    if command -v "$2" > /dev/null; then
      labels+=("$1")
      commands+=("$3")
    else
      printf '%-34s (%s: not installed)\n' "$name" "$2"
    fi
    shift 3
  done
  local -a times
  mapfile -t times < <(medians "${commands[@]}")
  local head
  head=$(printf '%-34s %10s' "$name" "${times[0]}")
  local first=1
  if [ -n "$before" ]; then
    head+=$(printf ' %10s %7sx' "${times[1]}" "$(ratio "${times[1]}" "${times[0]}")")
    first=2
  fi
  if [ ${#labels[@]} -eq 0 ]; then
    printf '%s   %-30s %9s %7s\n' "$head" "-" "-" "-"
    return
  fi
  local k
  for ((k = 0; k < ${#labels[@]}; k++)); do
    local theirs=${times[first + k]}
    printf '%s   %-30s %9s %6sx\n' "$head" "${labels[k]}" "$theirs" "$(ratio "${times[0]}" "$theirs")"
  done
}

row "n, prime factors of 2147483647" prime "factor 2147483647" factor "factor 2147483647"
row "n, 2147483643 = 3 * 715827881" product "factor 2147483643" factor "factor 2147483643"
row "v, 6000!" factorial "echo '6000!' | gp -q" gp gp_factorial \
  "python3 math.factorial(6000)" python3 python_factorial
runs=$(( runs < 5 ? runs : 5 )) row "j, statistics of 32768 values" statistics
if [ -n "$hello" ]; then
  row "start-up to the menu and q" start "C++ hello" "$hello" "$hello"
else
  row "start-up to the menu and q" start
fi
echo "ratio: Kelvra's time over the peer's (below 1 is faster); medians of $runs runs"
