#!/bin/sh
# Showing a 640x480 picture in 80x24 cells of a terminal without graphics
# (block symbols, 24-bit colour), the frame written to a file, whole process,
# against chafa and timg doing the same (goal: ratio below 1 against each).
# Ours is bench_pcx_render_frame: the viewer's own reading, decoding, fitting
# and rendering of one picture, writing the frame to standard output where the
# viewer writes it to the terminal. It reads the PCX; the tools get the same
# picture as PNG, and the PCX as well where they read it.
# Flags for the same work: chafa with our symbol set (block and space) and
# colours; timg in half blocks and in quarter blocks, its two symbol modes,
# both 24-bit colour. Every frame is checked to fill the same 64x24 cells.
# Usage: bench/show.sh BUILD_DIR
set -eu

bench_name=show.sh
# shellcheck source=bench/lib/common.sh
. "$(dirname "$0")/lib/common.sh"
need hyperfine python3 convert-im6.q16 ppmtopcx chafa timg
build=$(build_folder "${1:-build}")
renderer="$build/bench/pcx/bench_pcx_render_frame"
[ -x "$renderer" ] || fail "$renderer is not built (bench/pcx is not in the build)"

make_work_folder
# Commands are run from here by plain names, so no folder name ever reaches a command line.
cd "$work"
ln -s "$renderer" bench_pcx_render_frame

# The same terminal for all: 24-bit colour, nothing that announces graphics.
export TERM=xterm-256color COLORTERM=truecolor
unset KITTY_WINDOW_ID TERM_PROGRAM VTE_VERSION WT_SESSION TMUX 2>/dev/null || true

convert-im6.q16 -seed 7 -size 640x480 plasma:fractal -blur 0x1 -attenuate 0.4 \
  +noise Gaussian -depth 8 picture.ppm || fail "ImageMagick could not make the picture"
ppmtopcx -24bit picture.ppm >PICTURE.PCX 2>/dev/null || fail "ppmtopcx -24bit failed"
convert-im6.q16 picture.ppm picture.png || fail "ImageMagick could not write the PNG"

ours="./bench_pcx_render_frame PICTURE.PCX 80x24"
chafa_png="chafa --format symbols --symbols block+space --colors full --size 80x24 picture.png"
chafa_pcx="chafa --format symbols --symbols block+space --colors full --size 80x24 PICTURE.PCX"
timg_half="timg -ph -g80x24 picture.png"
timg_quarter="timg -pq -g80x24 picture.png"
timg_pcx="timg -pq -g80x24 PICTURE.PCX"

# Columns x rows of what a frame draws: rows are split at newlines or cursor
# moves, and control sequences take no cells.
cells() {
  python3 -c "
import re, sys
text = open(sys.argv[1], encoding='utf-8').read()
rows = re.split(r'\n|\x1b\[\d+;\d+H', text)
rows = [re.sub(r'\x1b\[[0-9;?]*[A-Za-z]', '', r) for r in rows]
rows = [r for r in rows if r]
print('%sx%d' % ('/'.join(str(w) for w in sorted({len(r) for r in rows})), len(rows)))" "$1"
}
# shellcheck disable=SC2086
$ours >ours.txt || fail "bench_pcx_render_frame failed"
expected=$(cells ours.txt)
for command in "$chafa_png" "$timg_half" "$timg_quarter" "$timg_pcx"; do
  # shellcheck disable=SC2086
  $command >theirs.txt 2>/dev/null || fail "failed: $command"
  got=$(cells theirs.txt)
  [ "$got" = "$expected" ] || fail "'$command' draws $got cells where ours draws $expected"
done
# chafa reads the PCX through ImageMagick; only a frame like the one from the PNG counts.
$chafa_pcx >chafa-pcx.txt 2>/dev/null || true
$chafa_png >chafa-png.txt
chafa_reads_pcx=no
cmp -s chafa-pcx.txt chafa-png.txt && chafa_reads_pcx=yes

runs="$ours|$chafa_png|$timg_half|$timg_quarter|$timg_pcx"
[ "$chafa_reads_pcx" = yes ] && runs="$runs|$chafa_pcx"
old_ifs=$IFS
IFS='|'
# shellcheck disable=SC2086
hyperfine -N --warmup 5 --runs 40 --output=./frame.txt --export-json times.json $runs \
  >/dev/null 2>&1 || fail "hyperfine failed"
IFS=$old_ifs

# Medians: the machine's noise lands in the means.

row "figure" "ours" "alternative" "ratio"
t=$(median times.json 0)
a=$(median times.json 1)
row "1. 640x480 to $expected cells, median ms (vs chafa, PNG)" "$t" "$a" "$(ratio "$t" "$a")"
a=$(median times.json 2)
row "   (vs timg half blocks, PNG)" "$t" "$a" "$(ratio "$t" "$a")"
a=$(median times.json 3)
row "   (vs timg quarter blocks, PNG)" "$t" "$a" "$(ratio "$t" "$a")"
a=$(median times.json 4)
row "   (vs timg quarter blocks, the PCX)" "$t" "$a" "$(ratio "$t" "$a")"
if [ "$chafa_reads_pcx" = yes ]; then
  a=$(median times.json 5)
  row "   (vs chafa, the PCX)" "$t" "$a" "$(ratio "$t" "$a")"
else
  row "   (vs chafa, the PCX: drawn wrongly, not timed)" "$t" "-" "-"
fi
