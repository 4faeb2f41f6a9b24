#!/usr/bin/env bash
# Whole-process batch figures: each velmora-tool command beside vips doing the same work with the
# same output settings (JPEG quality 100 with 4:2:0) and beside ImageMagick, timed by hyperfine
# in one run per row (medians, and mean user+system time), with each command's peak memory
# (/usr/bin/time's maximum resident set, one run). Prints a markdown table.
#
#   bench/batch/run.sh [options]
#     --tool PATH       velmora-tool to measure (default: build/bin/velmora-tool of this tree)
#     --baseline PATH   an older velmora-tool, timed in the same hyperfine run as a baseline
#     --runs N          timed runs a command (default 5; one warm-up run before them)
#     --rows REGEX      only the rows whose name matches (grep -E), e.g. 'invert|flip'
#     --scratch DIR     where inputs and outputs go (default /tmp/velmora-batch; no blanks)
#     --input JPEG      take this 6000 x 4000 JPEG instead of making one
#     --list            print the row names and exit
#
# The bound beside velmora's peak is the decoded input picture plus the decoded output picture
# at 4 bytes a pixel (velmora's 32-bit pixels), plus 10 %. The outputs are not compared here:
# the tests hold velmora's results bit for bit.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

tool=$root/build/bin/velmora-tool
baseline=""
runs=5
rows_re=.
scratch=/tmp/velmora-batch
input=""
list_only=0
while [ $# -gt 0 ]; do
  case $1 in
    --tool) tool=$2; shift 2 ;;
    --baseline) baseline=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --rows) rows_re=$2; shift 2 ;;
    --scratch) scratch=$2; shift 2 ;;
    --input) input=$2; shift 2 ;;
    --list) list_only=1; shift ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

magick=/usr/bin/convert  # Debian's ImageMagick, not a locally built one
for program in hyperfine vips vipsthumbnail vipsheader python3 /usr/bin/time "$magick"; do
  command -v "$program" >/dev/null || {
    echo "run.sh: $program is missing (scripts/install-deps installs it)" >&2
    exit 1
  }
done
tool=$(readlink -f "$tool")
[ -x "$tool" ] || { echo "run.sh: no velmora-tool at $tool (run ./test first)" >&2; exit 1; }
[ -z "$baseline" ] || baseline=$(readlink -f "$baseline")

mkdir -p "$scratch/in" "$scratch/out" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch/runtime} QT_QPA_PLATFORM=offscreen
in=$scratch/in
out=$scratch/out

# Rows: name | velmora arguments | vips command | ImageMagick arguments. IN, OUT and the sizes
# are filled in below; OUT gets the row's extension. Quality 100 with 4:2:0 everywhere.
vq='[Q=100,subsample-mode=on]'
mq='-quality 100 -sampling-factor 2x2'
rows=(
  "jpeg-roundtrip|render IN.jpg OUT.jpg|vips copy IN.jpg OUT.jpg$vq|IN.jpg $mq OUT.jpg"
  "bmp-roundtrip|render IN.bmp OUT.bmp|vips copy IN.bmp OUT.bmp|IN.bmp OUT.bmp"
  "png-roundtrip|render IN.png OUT.png|vips copy IN.png OUT.png|IN.png OUT.png"
  "invert|apply IN.jpg OUT.jpg invert|vips invert IN.jpg OUT.jpg$vq|IN.jpg -negate $mq OUT.jpg"
  "invert-bmp|apply IN.bmp OUT.bmp invert|vips invert IN.bmp OUT.bmp|IN.bmp -negate OUT.bmp"
  "brightness|apply IN.jpg OUT.jpg brightness=50|vips linear IN.jpg OUT.jpg$vq 1.196 0|IN.jpg -evaluate multiply 1.196 $mq OUT.jpg"
  "contrast|apply IN.jpg OUT.jpg contrast=50|vips linear -- IN.jpg OUT.jpg$vq 1.196 -24.9|IN.jpg -function polynomial 1.196,-0.0977 $mq OUT.jpg"
  "grayscale|apply IN.jpg OUT.jpg grayscale|vips colourspace IN.jpg OUT.jpg$vq b-w|IN.jpg -colorspace gray $mq OUT.jpg"
  "sepia|apply IN.jpg OUT.jpg sepia|vips recomb IN.jpg OUT.jpg$vq SEPIA|IN.jpg -sepia-tone 80% $mq OUT.jpg"
  "flip|apply IN.jpg OUT.jpg flip-horizontal|vips flip IN.jpg OUT.jpg$vq horizontal|IN.jpg -flop $mq OUT.jpg"
  "quarter-turn|apply IN.jpg OUT.jpg rotate-cw|vips rot IN.jpg OUT.jpg$vq d90|IN.jpg -rotate 90 $mq OUT.jpg"
  "half-nearest|apply IN.jpg OUT.jpg resize=HALF,nearest|vips resize IN.jpg OUT.jpg$vq 0.5 --kernel nearest|IN.jpg -sample 50% $mq OUT.jpg"
  "half-bilinear|apply IN.jpg OUT.jpg resize=HALF,bilinear|vips resize IN.jpg OUT.jpg$vq 0.5 --kernel linear|IN.jpg -filter Triangle -resize 50% $mq OUT.jpg"
  "half-spline|apply IN.jpg OUT.jpg resize=HALF,spline|vips resize IN.jpg OUT.jpg$vq 0.5 --kernel cubic|IN.jpg -filter Mitchell -resize 50% $mq OUT.jpg"
  "rotate-33|apply IN.jpg OUT.jpg rotate=33|vips similarity IN.jpg OUT.jpg$vq --angle 33|IN.jpg -rotate 33 $mq OUT.jpg"
  "thumbnail-jpeg|thumbnail -s 256 IN.jpg OUT.png|vipsthumbnail IN.jpg -s 256 -o OUT.png|IN.jpg -thumbnail 256x256 OUT.png"
  # A project has no reader in the other tools: they read the same picture as a 32-bit BMP.
  "thumbnail-project|thumbnail -s 256 IN.vlm OUT.png|vipsthumbnail IN.bmp -s 256 -o OUT.png|IN.bmp -thumbnail 256x256 OUT.png"
  "invert-1500|apply IN1500.jpg OUT.jpg invert|vips invert IN1500.jpg OUT.jpg$vq|IN1500.jpg -negate $mq OUT.jpg"
  "half-bilinear-1500|apply IN1500.jpg OUT.jpg resize=HALF1500,bilinear|vips resize IN1500.jpg OUT.jpg$vq 0.5 --kernel linear|IN1500.jpg -filter Triangle -resize 50% $mq OUT.jpg"
  "invert-12000|apply IN12000.jpg OUT.jpg invert|vips invert IN12000.jpg OUT.jpg$vq|IN12000.jpg -negate $mq OUT.jpg"
  "half-bilinear-12000|apply IN12000.jpg OUT.jpg resize=HALF12000,bilinear|vips resize IN12000.jpg OUT.jpg$vq 0.5 --kernel linear|IN12000.jpg -filter Triangle -resize 50% $mq OUT.jpg"
)

if [ "$list_only" = 1 ]; then
  for row in "${rows[@]}"; do echo "${row%%|*}"; done
  exit 0
fi

# Inputs, made once and kept in the scratch folder: a photo-like 6000 x 4000 JPEG (plasma,
# quality 92), its PNG and velmora's 32-bit BMP, a project holding it, and 1500 x 1000 and
# 12000 x 8000 JPEGs scaled from it.
if [ -n "$input" ]; then
  cp "$input" "$in/base.jpg"
elif [ ! -s "$in/base.jpg" ]; then
  echo "making the inputs in $in ..." >&2
  "$magick" -seed 17 -size 6000x4000 plasma:fractal -quality 92 "$in/base.jpg.tmp.jpg"
  mv "$in/base.jpg.tmp.jpg" "$in/base.jpg"
fi
[ -s "$in/base.png" ] || vips copy "$in/base.jpg" "$in/base.png"
[ -s "$in/base.bmp" ] || "$tool" render "$in/base.jpg" "$in/base.bmp"
[ -s "$in/base.vlm" ] || "$tool" render "$in/base.jpg" "$in/base.vlm"
[ -s "$in/base1500.jpg" ] || vips resize "$in/base.jpg" "$in/base1500.jpg[Q=92]" 0.25
[ -s "$in/base12000.jpg" ] || vips resize "$in/base.jpg" "$in/base12000.jpg[Q=92]" 2 --kernel linear
printf '3 3\n0.393 0.769 0.189\n0.349 0.686 0.168\n0.272 0.534 0.131\n' >"$in/sepia.mat"

size_of() { echo "$(vipsheader -f width "$1") $(vipsheader -f height "$1")"; }
read -r w h < <(size_of "$in/base.jpg")
read -r w1500 h1500 < <(size_of "$in/base1500.jpg")
read -r w12000 h12000 < <(size_of "$in/base12000.jpg")

# fill COMMAND: puts the row's files and sizes in.
fill() {
  local c=$1
  c=${c//IN1500/$in/base1500}
  c=${c//IN12000/$in/base12000}
  c=${c//IN/$in/base}
  c=${c//OUT/$out/$2}
  c=${c//HALF1500/$((w1500 / 2))x$((h1500 / 2))}
  c=${c//HALF12000/$((w12000 / 2))x$((h12000 / 2))}
  c=${c//HALF/$((w / 2))x$((h / 2))}
  c=${c//SEPIA/$in/sepia.mat}
  echo "$c"
}

# peak_kb COMMAND: the maximum resident set of one run, in KB.
peak_kb() {
  bash -c "exec /usr/bin/time -f %M -o $out/peak $1" >/dev/null 2>&1 || { echo fail; return; }
  tail -1 "$out/peak"
}

# input_pixels ROW: the pixels of the row's input picture.
input_pixels() {
  case $1 in
    *-1500) echo $((w1500 * h1500)) ;;
    *-12000) echo $((w12000 * h12000)) ;;
    *) echo $((w * h)) ;;
  esac
}

with_old=""
[ -n "$baseline" ] && with_old=1
if [ -n "$with_old" ]; then
  echo "| Row | velmora s | old s | vips s | IM s | velmora/vips | old/vips | velmora cpu s | old cpu s | vips cpu s | velmora MB | old MB | vips MB | IM MB | bound MB |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
else
  echo "| Row | velmora s | vips s | IM s | velmora/vips | velmora cpu s | vips cpu s | velmora MB | vips MB | IM MB | bound MB |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|"
fi
for row in "${rows[@]}"; do
  IFS='|' read -r name v_args vips_cmd im_args <<<"$row"
  echo "$name" | grep -Eq -- "$rows_re" || continue
  ext=${v_args##*OUT.}
  ext=${ext%% *}
  v_cmd="$tool $(fill "$v_args" "velmora-$name")"
  o_cmd="$baseline $(fill "$v_args" "old-$name")"
  x_cmd=$(fill "$vips_cmd" "vips-$name")
  m_cmd="$magick $(fill "$im_args" "im-$name")"
  # One run of each first, for its peak memory; a command that fails there (ImageMagick's
  # default resource policy refuses the largest pictures) is left out of the timing.
  v_peak=$(peak_kb "$v_cmd")
  o_peak=""
  [ -n "$with_old" ] && o_peak=$(peak_kb "$o_cmd")
  x_peak=$(peak_kb "$x_cmd")
  m_peak=$(peak_kb "$m_cmd")
  commands=()
  [ "$v_peak" = fail ] || commands+=(-n velmora "$v_cmd")
  [ -z "$with_old" ] || [ "$o_peak" = fail ] || commands+=(-n old "$o_cmd")
  [ "$x_peak" = fail ] || commands+=(-n vips "$x_cmd")
  [ "$m_peak" = fail ] || commands+=(-n im "$m_cmd")
  hyperfine -N -w 1 -r "$runs" --export-json "$out/$name.json" "${commands[@]}" >/dev/null 2>"$out/$name.err" ||
    { echo "| $name | failed: $(head -c 200 "$out/$name.err" | tr '\n|' '  ') |"; continue; }
  out_pixels=0
  if [ "$v_peak" != fail ]; then
    out_pixels=$(($(vipsheader -f width "$out/velmora-$name.$ext") * $(vipsheader -f height "$out/velmora-$name.$ext")))
  fi
  bound_kb=$((($(input_pixels "$name") + out_pixels) * 4 * 11 / 10 / 1024))

  python3 - "$out/$name.json" "$name" "$v_peak" "$o_peak" "$x_peak" "$m_peak" "$bound_kb" <<'EOF'
import json, sys
path, name, v_peak, o_peak, x_peak, m_peak, bound = sys.argv[1:]
res = {r["command"]: r for r in json.load(open(path))["results"]}
with_old = o_peak != ""
def med(k): return f"{res[k]['median']:.3f}" if k in res else "fail"
def cpu(k): return f"{res[k]['user'] + res[k]['system']:.2f}" if k in res else "fail"
def ratio(k):
    if k not in res or "vips" not in res: return "-"
    return f"{res[k]['median'] / res['vips']['median']:.2f}"
def mb(kb): return kb if kb in ("", "fail") else f"{int(kb) / 1024:.0f}"
over = "" if v_peak == "fail" or int(v_peak) <= int(bound) else " (over)"
cells = [name, med("velmora")]
if with_old: cells.append(med("old"))
cells += [med("vips"), med("im"), ratio("velmora")]
if with_old: cells.append(ratio("old"))
cells.append(cpu("velmora"))
if with_old: cells.append(cpu("old"))
cells += [cpu("vips"), mb(v_peak) + over]
if with_old: cells.append(mb(o_peak))
cells += [mb(x_peak), mb(m_peak), mb(bound)]
print("| " + " | ".join(cells) + " |")
EOF
done
