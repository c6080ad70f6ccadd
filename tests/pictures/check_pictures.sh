#!/usr/bin/env bash
# Runs scripts/screenshots.sh into a fresh folder and checks that it made
# every picture, none of them cut short or blank.
#   check_pictures.sh SOURCE_FOLDER RUN_FOLDER OUTPUT_FOLDER
set -uo pipefail
source_dir=$1 run=$2 out=$3

rm -rf "$out"
# The Linux pictures: those of the Windows plug-ins need a Windows build.
"$source_dir/scripts/screenshots.sh" "$out" "$run" - > /dev/null
status=$?
[ $status -eq 0 ] || { echo "screenshots.sh ended with $status"; exit $status; }

# The console's four pictures and one of each plug-in of the run folder's list.
names=(console-menu console-primes console-factorial console-plugins)
for plugin in $(sed -n 's/^File=PLUG_INS\/\([A-Za-z0-9_]*\)$/\1/p' "$run/PLUG_INS/cpi.kvi"); do
  names+=("${plugin,,}")
done

failed=0
for lang in en zh; do
  for name in "${names[@]}"; do
    picture=$out/$name-$lang.png
    if ! [ -f "$picture" ]; then
      echo "missing: $picture"; failed=1; continue
    fi
    size=$(stat -c %s "$picture")
    colours=$(pngtopnm "$picture" | ppmhist -noheader | wc -l)
    read -r width height < <(pngtopnm "$picture" | pamfile | sed "s/.*, \([0-9]*\) by \([0-9]*\) .*/\1 \2/")
    echo "$name-$lang.png: $size bytes, ${width}x$height, $colours colours"
    # A window of a few hundred pixels each way, with text on it.
    if [ "$size" -lt 3000 ] || [ "$colours" -le 8 ] || [ "$width" -lt 300 ] || [ "$height" -lt 150 ]; then
      echo "  too small or blank"; failed=1
    fi
  done
done
[ -f "$out/plugins-en.png" ] || { echo "missing: $out/plugins-en.png"; failed=1; }
count=$(find "$out" -name '*.png' | wc -l)
expected=$((2 * ${#names[@]} + 1))
[ "$count" -eq "$expected" ] || { echo "$count pictures, expected $expected"; failed=1; }
exit $failed
