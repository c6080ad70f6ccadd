#!/usr/bin/env bash
# Makes the pictures of the README and the help from the staged programs:
# the console in an 80x25 terminal (xterm showing a tmux pane, so each step
# waits for the text it expects), English and Chinese, and each plug-in
# window under a window manager, all on a virtual X server of their own;
# then the Windows plug-ins of a Windows build under Wine, each on a Wine
# desktop of its own, so that Wine draws the whole window as Windows does.
#
#   scripts/screenshots.sh [OUTPUT_FOLDER [RUN_FOLDER [WINDOWS_RUN_FOLDER]]]
#
# OUTPUT_FOLDER defaults to docs/pictures, RUN_FOLDER to build/run and
# WINDOWS_RUN_FOLDER to build-win/run where that holds plug-ins (none: "-").
# The programs run in copies of the run folders, so nothing there changes,
# and Wine in a prefix of the work folder's, apart from the tests' prefix.
# Exit code 77: no X server could be started. The tools come from
# scripts/setup.sh (Wine from "scripts/setup.sh windows").
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/pictures}
run=${2:-$root/build/run}
win_run=${3:-$root/build-win/run}
if [ -z "${3:-}" ] && ! { compgen -G "$win_run/PLUG_INS/*.exe" && command -v wine; } > /dev/null; then
  win_run=-  # no Windows build, or no Wine: the Linux pictures alone
fi
wait_seconds=${KELVRA_PICTURE_TIMEOUT:-20}

for tool in Xvfb xterm tmux openbox xdotool xprop xwd xwdtopnm pamcut pnmquant pnmpad pamcat pnmtopng optipng; do
  command -v "$tool" > /dev/null || { echo "screenshots: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done
[ -x "$run/kelvra" ] || { echo "screenshots: no $run/kelvra; build first" >&2; exit 1; }
if [ "$win_run" != - ]; then
  for tool in wine wineboot wineserver localedef; do
    command -v "$tool" > /dev/null || { echo "screenshots: $tool is missing; run scripts/setup.sh windows" >&2; exit 1; }
  done
  compgen -G "$win_run/PLUG_INS/*.exe" > /dev/null || { echo "screenshots: no plug-ins in $win_run/PLUG_INS" >&2; exit 1; }
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-pictures.XXXXXX")
pids=()
wine_prefix_made=
tmux_socket="$work/tmux"
finish() {
  local pid
  tmux -S "$tmux_socket" kill-server 2> /dev/null || true
  [ -z "$wine_prefix_made" ] || wineserver -k 2> /dev/null || true  # the pictures' prefix only
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true
  done
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

# A home of its own, so no user's settings change the look and nothing of
# the window manager, the terminal or Qt is written outside the work folder.
mkdir -m 700 "$work/home" "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/home/.cache LC_ALL=C.UTF-8 TMUX=
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS NO_COLOR  # the pictures show the colours

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; kill -0 "${pids[0]}" 2> /dev/null || break; sleep 0.1; done
if ! [ -s "$work/display" ]; then
  echo "screenshots: no X server could be started" >&2
  cat "$work/xvfb.log" >&2
  exit 77
fi
export DISPLAY=:$(cat "$work/display")
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break; sleep 0.1; done

# Waits until the command succeeds, at most wait_seconds.
wait_for() {
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || { echo "screenshots: timed out waiting for: $*" >&2; return 1; }
    sleep 0.1
  done
}

# The visible window of a process, or nothing yet.
window_of() { xdotool search --onlyvisible --pid "$1" 2> /dev/null | head -n 1; }
has_window() { [ -n "$(window_of "$1")" ]; }

# Saves a window with its frame, from the screen, once it has had a moment
# to draw; the full-colour copy stays in the work folder.
grab() {
  local window=$1 name=$2 x y w h l r t b
  read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  IFS=', ' read -r l r t b < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//;t;s/.*/0, 0, 0, 0/')
  sleep "${KELVRA_PICTURE_SETTLE:-0.7}"
  xwd -root -silent | xwdtopnm 2> /dev/null |
    pamcut -left $((x - l)) -top $((y - t)) -width $((w + l + r)) -height $((h + t + b)) > "$work/$name.ppm"
  save "$name" < "$work/$name.ppm"
}

# Writes the picture on standard input as a PNG of the pictures folder: 64
# colours (or as many as given; text and dialogs look unchanged to the eye),
# optimised, a few tens of KB.
save() {
  pnmquant "${2:-64}" 2> /dev/null | pnmtopng > "$out/$1.png" 2> /dev/null
  optipng -quiet -o2 "$out/$1.png"
  echo "$out/$1.png"
}

# A fresh copy of the run folder (or of folder 3), the language saved, tips
# and reminder off.
folder() {
  local dir=$work/run-$1
  rm -rf "$dir"
  cp -r "${3:-$run}" "$dir"
  printf '%s' "$2" > "$dir/kvlg.kvi"
  : > "$dir/mtip.kvi"
  : > "$dir/dmag.kvi"
  echo "$dir"
}

# The console: kelvra in a tmux pane of 80x25 shown by an xterm. xterm draws
# the characters (DejaVu Sans Mono, Chinese in Noto Sans Mono CJK at double
# width) in the console's colours: dark blue, light grey.
pane_shows() { tmux -S "$tmux_socket" capture-pane -p -t kelvra | grep -qE -- "$1"; }
pane_lacks() { ! pane_shows "$1"; }
keys() { tmux -S "$tmux_socket" send-keys -t kelvra "$@"; }

console() {
  local lang=$1 code=$2 dir xterm_pid window
  dir=$(folder "console-$lang" "$code")
  tmux -S "$tmux_socket" -f /dev/null new-session -d -s kelvra -x 80 -y 25 -c "$dir" ./kelvra
  tmux -S "$tmux_socket" set-option -g status off
  xterm -geometry 80x25 -fa 'DejaVu Sans Mono' -fd 'Noto Sans Mono CJK SC' -fs 11 \
    -bg '#000080' -fg '#c0c0c0' -xrm 'XTerm*color4: #000080' -xrm 'XTerm*color7: #c0c0c0' \
    -xrm 'XTerm*cursorColor: #c0c0c0' -T Kelvra -e tmux -S "$tmux_socket" attach -t kelvra 2> "$work/xterm.log" &
  xterm_pid=$!
  pids+=("$xterm_pid")
  wait_for has_window "$xterm_pid"
  window=$(window_of "$xterm_pid")

  wait_for pane_shows "^ y"
  grab "$window" "console-menu-$lang"
  keys c
  wait_for pane_lacks "^ y"
  keys 2147483000 Enter
  wait_for pane_shows "2147483000"
  keys 2147483647 Enter
  wait_for pane_shows "2147483629"
  grab "$window" "console-primes-$lang"
  keys v
  wait_for pane_lacks "^ y"
  keys 50 Enter
  wait_for pane_shows "30414093201713378043612608166064768844377641568960512000000000000"
  grab "$window" "console-factorial-$lang"
  keys u
  wait_for pane_shows "Amorel"
  grab "$window" "console-plugins-$lang"

  tmux -S "$tmux_socket" kill-server
  kill "$xterm_pid" 2> /dev/null || true
  wait "$xterm_pid" 2> /dev/null || true
}

# A plug-in started as the plug-in manager starts it, from the run folder;
# sets plugin_pid and plugin_window.
start_plugin() {
  (cd "$1" && exec "PLUG_INS/$2" > "$work/$2.log" 2>&1) &
  plugin_pid=$!
  pids+=("$plugin_pid")
  wait_for has_window "$plugin_pid"
  plugin_window=$(window_of "$plugin_pid")
  xdotool windowactivate --sync "$plugin_window"
}

# The plug-ins that the plug-in list of run folder `1` names, in its order,
# without ".exe".
listed_plugins() { sed -n 's/^File=PLUG_INS\/\([A-Za-z0-9_]*\)\(\.exe\)\{0,1\}\r\{0,1\}$/\1/p' "$1/PLUG_INS/cpi.kvi"; }

# What a plug-in's picture shows it doing, where more than its first window:
# drive_<name in lower case>, on Linux and on Windows alike.
drive_amorel() {
  # Two birthdays, field by field, then Enter: Start is the default button.
  xdotool type --delay 30 "1990"; xdotool key Tab; xdotool type "5"; xdotool key Tab
  xdotool type "17"; xdotool key Tab; xdotool type "1992"; xdotool key Tab
  xdotool type "8"; xdotool key Tab; xdotool type "3"
  sleep 0.3  # the dialog's timer enables Start once every field is valid
  xdotool key Return
}
drive_chemora() {
  # The first element button has the focus; five along is carbon.
  xdotool key Tab Tab Tab Tab Tab space
}
drive() { ! declare -F "drive_${1,,}" > /dev/null || "drive_${1,,}"; }

plugins() {
  local lang=$1 dir name started=()
  dir=$(folder "plugins-$lang" "$2")
  for name in $(listed_plugins "$dir"); do
    start_plugin "$dir" "$name"
    started+=("$plugin_pid")
    drive "$name"
    grab "$plugin_window" "${name,,}-$lang"
  done

  # For the README, all three side by side on white: the periodic table,
  # the love index above the multiplication table; more colours, as three
  # windows share them.
  if [ "$lang" = en ]; then
    pnmpad -white -bottom 6 "$work/amorel-en.ppm" | pamcat -tb -jleft -white - "$work/pendro-en.ppm" |
      pnmpad -white -left 6 | pamcat -lr -jtop -white "$work/chemora-en.ppm" - | save plugins-en 128
  fi

  kill "${started[@]}" 2> /dev/null || true
  wait "${started[@]}" 2> /dev/null || true
}

# A Wine prefix for the pictures, as the tests' prefix is set up: a Chinese
# Windows (code page 936), the dialog font "宋体" drawn in AR PL SungtiL GB,
# whose base units are the design font's, Marlett for the caption buttons;
# but with windows on the X server.
wine_prefix() {
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LOCPATH=$work/wine/locale
  wine_prefix_made=1
  mkdir -p "$LOCPATH"
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"
  local fonts='HKCU\Software\Wine\Fonts\Replacements'
  LC_ALL=zh_CN.UTF-8 wineboot -i > "$work/wine.log" 2>&1
  LC_ALL=zh_CN.UTF-8 wine reg add "$fonts" /v "宋体" /d "AR PL SungtiL GB" /f >> "$work/wine.log" 2>&1
  LC_ALL=zh_CN.UTF-8 wine reg add "$fonts" /v SimSun /d "AR PL SungtiL GB" /f >> "$work/wine.log" 2>&1
  wineserver -w
  [ ! -f /usr/share/wine/fonts/marlett.ttf ] || cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# The X window of the Windows program `exe` (its class is the file name).
wine_window() { xdotool search --onlyvisible --class "$1" 2> /dev/null | head -n 1; }
has_wine_window() { [ -n "$(wine_window "$1")" ]; }

# A Windows plug-in started from the run folder `1` on a Wine desktop of its
# own, focused; sets plugin_window.
start_windows_plugin() {
  local desktop
  (cd "$1" && LC_ALL=zh_CN.UTF-8 exec wine explorer "/desktop=kelvra-$2,800x600" "PLUG_INS\\$2.exe" \
     > "$work/$2.exe.log" 2>&1) &
  pids+=($!)
  wait_for has_wine_window "$2.exe"
  plugin_window=$(wine_window "$2.exe")
  desktop=$(xdotool search --onlyvisible --name "^kelvra-$2 - " | head -n 1)
  xdotool windowactivate --sync "$desktop"  # the keys reach the program's focus
}

windows_plugins() {
  local lang=$1 dir name
  dir=$(folder "windows-$lang" "$2" "$win_run")
  for name in $(listed_plugins "$dir"); do
    [ -f "$dir/PLUG_INS/$name.exe" ] || continue
    start_windows_plugin "$dir" "$name"
    drive "$name"
    grab "$plugin_window" "${name,,}-windows-$lang"
  done
  wineserver -k
}

console en 10002
console zh 10001
plugins en 10002
plugins zh 10001
if [ "$win_run" != - ]; then
  wine_prefix
  windows_plugins en 10002
  windows_plugins zh 10001
fi
