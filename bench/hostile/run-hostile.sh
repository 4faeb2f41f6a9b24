#!/usr/bin/env bash
# Runs the hostile file set (make-files.py) through velmora-tool info, render and thumbnail and
# prints, for each run, the exit code, the message and the peak memory (/usr/bin/time's maximum
# resident set), beside the target: at most twice the honest decoded size plus 64 MB. The
# baseline is the same commands on a 64 x 64 BMP in the same run (the process's own floor).
#   bench/hostile/run-hostile.sh BUILD_DIR      (needs BUILD_DIR/bin/velmora-tool)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$(cd "${1:?usage: run-hostile.sh BUILD_DIR}" && pwd)/bin/velmora-tool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make-files.py" "$work"
"$tool" render "$work/baseline-64x64.bmp" "$work/small.jpg"
python3 "$here/make-files.py" "$work" "$work/small.jpg" >"$work/list"

echo "| File | Size | Command | Exit | Message | Peak memory | Target |"
echo "|---|---|---|---|---|---|---|"
over=0
while read -r name honest; do
  file=$work/$name
  size=$(stat -c %s "$file")
  target_kb=$(((2 * honest + 64 * 1024 * 1024) / 1024))
  for command in info render thumbnail; do
    case $command in
      info) args=(info "$file") ;;
      render) args=(render "$file" "$work/out.png") ;;
      thumbnail) args=(thumbnail -s 128 "$file" "$work/out.png") ;;
    esac
    set +e
    /usr/bin/time -f "%M" -o "$work/peak" "$tool" "${args[@]}" >/dev/null 2>"$work/err"
    code=$?
    set -e
    peak_kb=$(tail -1 "$work/peak")
    message=$(head -c 90 "$work/err" | head -1 | sed "s|$work/||g")
    verdict="ok"
    if [ "$peak_kb" -gt "$target_kb" ]; then verdict="OVER"; over=1; fi
    echo "| $name | $size | $command | $code | $message | $((peak_kb / 1024)) MB | <= $((target_kb / 1024)) MB $verdict |"
  done
done <"$work/list"
exit $over
