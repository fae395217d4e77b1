#!/bin/sh
# Showing a picture in the cells of a terminal without graphics (block
# symbols, 24-bit colour), the frame written to a file, whole process, against
# chafa and timg doing the same (goal: ratio below 1 against each):
# 1. a 640x480 picture in 80x24 cells, median time;
# 2. peak memory showing 640x480, 4000x3000 and 16000x12000 pictures in 120x40
#    cells (goal: under 16 MB at every size, so the ratio falls as they grow);
# 3. time to the first picture, 4000x3000 in 120x40 cells over ten runs: the
#    median (goal: at most half of chafa's) and the slowest over the median
#    (goal: at most 2);
# 4. libchafa's symbol sets and work factor: time per frame against the mean
#    colour error of the drawn cells, for the 4000x3000 picture and a flat
#    drawing (bench_chafa_settings; the show keeps the best quality at no more
#    than the cost of the setting it has);
# 5. the show's speed tricks beside their plain paths, the 4000x3000 picture
#    read and shrunk for 120x40 cells (bench_show_shrink): rows shrunk as they
#    come against the whole picture decoded and shrunk, and two threads
#    against one, on all cores and on two;
# 6. the next picture made ready while one is shown, on a pseudo-terminal
#    (bench_next_picture): the key to the next 4000x3000 picture against the
#    first picture's time (goal: at most a quarter), and 100 pictures of
#    640x480 at /w:1 against timg -w 0.01 on the same pictures as PNG (goal:
#    ratio at most 1), on all cores and on two.
# Ours is bench_pcx_render_frame: the show's own reading in pieces, decoding,
# shrinking, fitting and rendering of one picture, writing the frame to
# standard output where the show writes it to the terminal. It reads the PCX;
# the tools get the same picture as JPEG (chafa's fastest input) or PNG, and
# the PCX as well where they read it.
# Flags for the same work: chafa with our symbol set (block and space) and
# colours; timg in half blocks and in quarter blocks, its two symbol modes,
# both 24-bit colour. Every frame is checked to fill the same 64x24 cells.
# Usage: bench/show.sh BUILD_DIR
set -eu

bench_name=show.sh
# shellcheck source=bench/lib/common.sh
. "$(dirname "$0")/lib/common.sh"
need hyperfine taskset python3 convert-im6.q16 ppmtopcx pamscale pnmtojpeg pnmtopng chafa timg
build=$(build_folder "${1:-build}")
renderer="$build/bench/pcx/bench_pcx_render_frame"
[ -x "$renderer" ] || fail "$renderer is not built (bench/pcx is not in the build)"

make_work_folder
# Commands are run from here by plain names, so no folder name ever reaches a command line.
cd "$work"
ln -s "$renderer" bench_pcx_render_frame
settings="$build/bench/pcx/bench_chafa_settings"
[ -x "$settings" ] || fail "$settings is not built (bench/pcx is not in the build)"
ln -s "$settings" bench_chafa_settings
shrink="$build/bench/pcx/bench_show_shrink"
[ -x "$shrink" ] || fail "$shrink is not built (bench/pcx is not in the build)"
ln -s "$shrink" bench_show_shrink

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

# Peak resident memory in MB of one run of command $1 (its output thrown away).
peak_mb() {
  # shellcheck disable=SC2086
  /usr/bin/time -f '%M' -o peak.txt $1 >/dev/null 2>&1 || fail "failed: $1"
  python3 -c "print('%.1f' % (int(open('peak.txt').read().split()[-1]) / 1024))"
}

# The pictures at three sizes; the largest is the middle one enlarged, as
# ImageMagick would need gigabytes to make it afresh.
convert-im6.q16 -seed 7 -size 4000x3000 plasma:fractal -blur 0x1 -attenuate 0.4 \
  +noise Gaussian -depth 8 p4000.ppm || fail "ImageMagick could not make the picture"
pamscale -xscale 4 -yscale 4 p4000.ppm >p16000.ppm 2>/dev/null || fail "pamscale failed"
cp picture.ppm p640.ppm
for size in 640 4000 16000; do
  ppmtopcx -24bit "p$size.ppm" >"P$size.PCX" 2>/dev/null || fail "ppmtopcx -24bit failed"
  pnmtojpeg "p$size.ppm" >"p$size.jpg" 2>/dev/null || fail "pnmtojpeg failed"
  pnmtopng "p$size.ppm" >"p$size.png" 2>/dev/null || fail "pnmtopng failed"
  rm "p$size.ppm"
done

show_ours() { echo "./bench_pcx_render_frame P$1.PCX 120x40"; }
show_chafa() { echo "chafa --format symbols --symbols block+space --colors full --size 120x40 p$1.jpg"; }
show_timg() { echo "timg -pq -g120x40 p$1.png"; }

for size in 640 4000 16000; do
  o=$(peak_mb "$(show_ours $size)")
  c=$(peak_mb "$(show_chafa $size)")
  t=$(peak_mb "$(show_timg $size)")
  case $size in 640) name=640x480 ;; 4000) name=4000x3000 ;; 16000) name=16000x12000 ;; esac
  row "2. peak MB, $name in 120x40 (vs chafa, JPEG)" "$o" "$c" "$(ratio "$o" "$c")"
  row "   (vs timg quarter blocks, PNG)" "$o" "$t" "$(ratio "$o" "$t")"
done

# Ten runs each, after two to warm the page cache.
runs="$(show_ours 4000)|$(show_chafa 4000)"
IFS='|'
# shellcheck disable=SC2086
hyperfine -N --warmup 2 --runs 10 --export-json first.json $runs >/dev/null 2>&1 ||
  fail "hyperfine failed"
IFS=$old_ifs
slowest_over_median() {
  python3 -c "
import json, statistics
t = json.load(open('$1'))['results'][$2]['times']
print('%.2f' % (max(t) / statistics.median(t)))"
}
t=$(median first.json 0)
a=$(median first.json 1)
row "3. first picture 4000x3000, 120x40, median ms (vs chafa)" "$t" "$a" "$(ratio "$t" "$a")"
row "   slowest of ten over median (ours, chafa)" "$(slowest_over_median first.json 0)" \
  "$(slowest_over_median first.json 1)" "-"

convert-im6.q16 -size 1280x800 xc:white -fill red -draw "circle 400,400 400,100" \
  -fill blue -draw "rectangle 700,100 1200,700" -depth 8 drawing.ppm ||
  fail "ImageMagick could not make the drawing"
ppmtopcx -24bit drawing.ppm >DRAWING.PCX 2>/dev/null || fail "ppmtopcx -24bit failed"
echo
echo "4. libchafa settings, 4000x3000 picture in 120x40 (the show: block+space, 0.5)"
./bench_chafa_settings P4000.PCX 120x40 || fail "bench_chafa_settings failed"
echo "   the flat drawing, 1280x800 in 120x40"
./bench_chafa_settings DRAWING.PCX 120x40 || fail "bench_chafa_settings failed"

echo
echo "5. the show's speed tricks, 4000x3000 in 120x40: all cores, then two (taskset -c 0,1)"
./bench_show_shrink P4000.PCX 120x40 || fail "bench_show_shrink failed"
taskset -c 0,1 ./bench_show_shrink P4000.PCX 120x40 || fail "bench_show_shrink failed"

# The next picture made ready while one is shown, on a pseudo-terminal of
# 120x40 cells played as the tests play it (bench_next_picture): the key to
# the next 4000x3000 picture against the first picture's time (goal: at most
# a quarter), and a timed show of 100 pictures of 640x480 at 10 ms each
# against timg's on the same pictures as PNG (goal: ratio at most 1).
next="$build/bench/terminal/bench_next_picture"
[ -x "$next" ] || fail "$next is not built (bench/terminal is not in the build)"
ln -s "$next" bench_next_picture
ln -s "$build/VORKA.EXE" VORKA.EXE
mkdir pair hundred
cp P4000.PCX pair/A.PCX
cp P4000.PCX pair/B.PCX
convert-im6.q16 -seed 8 -size 640x480 plasma:fractal -blur 0x1 -attenuate 0.4 \
  +noise Gaussian -depth 8 base.ppm || fail "ImageMagick could not make the picture"
for i in $(seq -w 0 99); do
  # Each picture the first one shifted, so none is the same as the one before.
  convert-im6.q16 base.ppm -roll "+$((${i#0} * 6))+0" -depth 8 shifted.ppm ||
    fail "ImageMagick could not shift the picture"
  ppmtopcx -24bit shifted.ppm >"hundred/S$i.PCX" 2>/dev/null || fail "ppmtopcx -24bit failed"
  pnmtopng shifted.ppm >"hundred/s$i.png" 2>/dev/null || fail "pnmtopng failed"
done
rm base.ppm shifted.ppm
timg_path=$(command -v timg)
(cd hundred && ls s*.png) >pngs.txt

# Prints the key figure and the hundred pictures' figure, the commands run as $1 ("" or taskset).
next_picture() {
  # shellcheck disable=SC2086
  $1 ./bench_next_picture key "$work/VORKA.EXE" pair 5 '?.PCX' >key.txt ||
    fail "bench_next_picture key failed"
  f=$(awk '$1 == "first" { print $2 }' key.txt)
  k=$(awk '$1 == "next" { print $2 }' key.txt)
  row "6. key to next 4000x3000, 120x40, ms$2 (vs first picture)" "$k" "$f" "$(ratio "$k" "$f")"
  # shellcheck disable=SC2086
  o=$($1 ./bench_next_picture run hundred 5 "$work/VORKA.EXE" /g:symbols /c:full /w:1 'S*.PCX') ||
    fail "bench_next_picture run failed"
  # shellcheck disable=SC2046,SC2086
  t=$($1 ./bench_next_picture run hundred 5 "$timg_path" -pq -g120x40 -w 0.01 $(cat pngs.txt)) ||
    fail "bench_next_picture run timg failed"
  o=${o#show }
  t=${t#show }
  row "   100 x 640x480 at /w:1, ms$2 (vs timg -w 0.01, PNG)" "$o" "$t" "$(ratio "$o" "$t")"
}
echo
next_picture "" ""
next_picture "taskset -c 0,1" ", two cores"
