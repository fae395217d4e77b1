#!/bin/sh
# PCX decoding, each figure against a named alternative measured in the same run:
#   1. VORKA.EXE /o:FILE writing a 4000x3000 picture as PPM, whole process,
#      against the faster of pcxtoppm and ImageMagick doing the same (goal:
#      ratio 0.20 or less), and against cat copying the same PPM, which is
#      the reading and writing alone;
#   2. peak resident memory of each of them;
#   3. start-up: VORKA.EXE /o:FILE of a 320x200 picture against pcxtoppm of
#      the same, and VORKA.EXE /? (no terminal) against pcxtoppm -version,
#      median ms, on all cores and on two (taskset -c 0,1) (goal: ratio 1.00
#      or less);
#   4. decoding in the process (bench_pcx_decode), bytes of RGB per second,
#      against memcpy of as many bytes into memory already mapped and into
#      fresh memory;
#   5. each speed trick that stays against its plain path, same run, on two
#      cores (taskset -c 0,1), median ms: /o:'s work with the row pipeline
#      against one thread and with the 64-byte run-length scan against a
#      byte at a time;
#   6. peak resident memory of /o: and of the show's reading and decoding of
#      files that claim far more than they hold, beside the picture's own
#      size: memory follows the picture, never the claims.
# The pictures are made here each run from a seeded plasma with noise: 24 bits
# in three planes, 8 bits with a 256-colour palette, 4 bits in four planes.
# Usage: bench/decode.sh BUILD_DIR
set -eu

bench_name=decode.sh
# shellcheck source=bench/lib/common.sh
. "$(dirname "$0")/lib/common.sh"
need hyperfine python3 convert-im6.q16 ppmtopcx pcxtoppm /usr/bin/time
build=$(build_folder "${1:-build}")
[ -x "$build/VORKA.EXE" ] || fail "$build/VORKA.EXE is not built"

make_work_folder
# Commands are run from here by plain names, so no folder name ever reaches a command line.
cd "$work"
ln -s "$build/VORKA.EXE" VORKA.EXE


# The pictures. ImageMagick quantises: pnmquant takes minutes at this size.
convert-im6.q16 -seed 42 -size 4000x3000 plasma:fractal -blur 0x2 -attenuate 0.4 \
  +noise Gaussian -depth 8 photo.ppm || fail "ImageMagick could not make the picture"
convert-im6.q16 photo.ppm -colors 256 ppm:colours256.ppm || fail "ImageMagick could not quantise"
convert-im6.q16 photo.ppm -colors 16 ppm:colours16.ppm || fail "ImageMagick could not quantise"
ppmtopcx -24bit photo.ppm >rgb24.pcx 2>/dev/null || fail "ppmtopcx -24bit failed"
ppmtopcx -8bit colours256.ppm >pal8.pcx 2>/dev/null || fail "ppmtopcx -8bit failed"
ppmtopcx -planes 4 colours16.ppm >planar4.pcx 2>/dev/null || fail "ppmtopcx -planes 4 failed"
rm -f photo.ppm colours256.ppm colours16.ppm
pictures="rgb24.pcx pal8.pcx planar4.pcx"

describe() {
  case $1 in
    rgb24.pcx) echo "24-bit" ;;
    pal8.pcx) echo "8-bit palette" ;;
    planar4.pcx) echo "4-bit planar" ;;
  esac
}

row "figure" "ours" "alternative" "ratio"

# 1. Whole process. hyperfine sends standard output (pcxtoppm's picture, cat's
# copy) to stdout.ppm for each run. Every run writes a new file, the old ones
# removed first: ext4 writes a file's data out at once when it replaces another
# by rename (as /o: does) or was truncated, which would time the disk, not the
# decoder. The machine drifts over a run, so the commands take turns: rounds of
# hyperfine, the order reversed each round, each command's runs pooled into one
# median.
for pic in $pictures; do
  # Our PPM must be the one pcxtoppm writes, or the timing compares different work.
  ./VORKA.EXE /o:ours.ppm "$pic" || fail "VORKA.EXE /o: failed on $pic"
  pcxtoppm "$pic" >reference.ppm 2>/dev/null
  cmp -s ours.ppm reference.ppm || fail "VORKA.EXE and pcxtoppm write different pictures for $pic"
  ours_line="./VORKA.EXE /o:ours.ppm $pic"
  netpbm_line="pcxtoppm $pic"
  magick_line="convert-im6.q16 $pic magick.ppm"
  copy_line="cat reference.ppm"
  rm -f times-*.json
  for round in 1 2 3 4; do
    if [ $((round % 2)) -eq 1 ]; then
      set -- "$ours_line" "$netpbm_line" "$magick_line" "$copy_line"
    else
      set -- "$copy_line" "$magick_line" "$netpbm_line" "$ours_line"
    fi
    hyperfine -N --warmup 1 --runs 5 --output=./stdout.ppm --export-json "times-$round.json" \
      --prepare "rm -f ours.ppm magick.ppm stdout.ppm" "$@" >/dev/null 2>&1 ||
      fail "hyperfine failed on $pic"
  done
  ours=$(pooled_median 'times-*.json' "$ours_line" 1)
  netpbm=$(pooled_median 'times-*.json' "$netpbm_line" 1)
  magick=$(pooled_median 'times-*.json' "$magick_line" 1)
  copy=$(pooled_median 'times-*.json' "$copy_line" 1)
  if python3 -c "import sys; sys.exit(0 if $netpbm <= $magick else 1)"; then
    faster=$netpbm fastname=pcxtoppm
  else
    faster=$magick fastname=convert-im6.q16
  fi
  label=$(describe "$pic")
  row "1. /o: PPM, median ms, $label (vs $fastname)" "$ours" "$faster" "$(ratio "$ours" "$faster")"
  row "   (vs cat of the PPM: reading and writing alone)" "$ours" "$copy" "$(ratio "$ours" "$copy")"
done
rm -f ours.ppm reference.ppm stdout.ppm magick.ppm times-*.json

# 2. Peak resident memory over each whole process.
peak() {
  /usr/bin/time -f %M -o peak.txt "$@" >stdout.ppm 2>/dev/null
  cat peak.txt
}
for pic in $pictures; do
  ours=$(peak ./VORKA.EXE /o:ours.ppm "$pic")
  netpbm=$(peak pcxtoppm "$pic")
  magick=$(peak convert-im6.q16 "$pic" magick.ppm)
  label=$(describe "$pic")
  row "2. peak resident set, KiB, $label (vs pcxtoppm)" "$ours" "$netpbm" "$(ratio "$ours" "$netpbm")"
  row "   (vs convert-im6.q16)" "$ours" "$magick" "$(ratio "$ours" "$magick")"
done
rm -f ours.ppm stdout.ppm magick.ppm peak.txt

# 3. Start-up, where a small picture's work is little beside the loading of
# the program: thousands of short runs in alternating rounds, as in 1.
convert-im6.q16 -seed 7 -size 320x200 plasma:fractal -colors 256 ppm:small.ppm ||
  fail "ImageMagick could not make the small picture"
ppmtopcx -8bit small.ppm >small.pcx 2>/dev/null || fail "ppmtopcx -8bit failed on the small picture"
rm -f small.ppm
./VORKA.EXE /o:ours.ppm small.pcx || fail "VORKA.EXE /o: failed on small.pcx"
pcxtoppm small.pcx 2>/dev/null | cmp -s ours.ppm - ||
  fail "VORKA.EXE and pcxtoppm write different pictures for small.pcx"
# The rows for the cores in list $1, named $2. setsid leaves the commands
# without a controlling terminal, so /? asks none and waits for no answer.
start_up() {
  cpus=$1 cores=$2
  ours_line="./VORKA.EXE /o:ours.ppm small.pcx"
  netpbm_line="pcxtoppm small.pcx"
  help_line="./VORKA.EXE /?"
  version_line="pcxtoppm -version"
  rm -f times-*.json
  for round in 1 2 3 4; do
    if [ $((round % 2)) -eq 1 ]; then
      set -- "$ours_line" "$netpbm_line" "$help_line" "$version_line"
    else
      set -- "$version_line" "$help_line" "$netpbm_line" "$ours_line"
    fi
    setsid -w taskset -c "$cpus" hyperfine -N --warmup 20 --runs 250 --output=./stdout.ppm \
      --export-json "times-$round.json" --prepare "rm -f ours.ppm stdout.ppm" "$@" \
      </dev/null >/dev/null 2>&1 || fail "hyperfine failed on the start-up"
  done
  ours=$(pooled_median 'times-*.json' "$ours_line" 2)
  netpbm=$(pooled_median 'times-*.json' "$netpbm_line" 2)
  help=$(pooled_median 'times-*.json' "$help_line" 2)
  version=$(pooled_median 'times-*.json' "$version_line" 2)
  row "3. /o: of 320x200, median ms, $cores (vs pcxtoppm)" "$ours" "$netpbm" "$(ratio "$ours" "$netpbm")"
  row "   /?, $cores (vs pcxtoppm -version)" "$help" "$version" "$(ratio "$help" "$version")"
}
start_up "0-$(($(nproc) - 1))" "all cores"
start_up 0,1 "two cores"
rm -f small.pcx ours.ppm stdout.ppm times-*.json

# 4. and 5. In the process.
decoder="$build/bench/pcx/bench_pcx_decode"
if [ ! -x "$decoder" ]; then
  echo "decode.sh: $decoder is not built (bench/pcx is not in the build, or Google Benchmark is missing); figures 4 to 6 left out" >&2
  exit 0
fi
ln -s "$decoder" bench_pcx_decode
# shellcheck disable=SC2086
taskset -c 0,1 ./bench_pcx_decode --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.3 --benchmark_out=decode.json --benchmark_out_format=json \
  $pictures >/dev/null 2>&1 || fail "bench_pcx_decode failed"
speed() {
  python3 -c "
import json
for b in json.load(open('decode.json'))['benchmarks']:
    if b['run_name'] == '$1/$2/real_time' and b.get('aggregate_name') == 'median':
        print('%.0f' % (b['bytes_per_second'] / 1e6))"
}
milliseconds() {
  python3 -c "
import json
for b in json.load(open('decode.json'))['benchmarks']:
    if b['run_name'] == '$1/$2/real_time' and b.get('aggregate_name') == 'median':
        print('%.1f' % (b['real_time'] / 1e6))"
}
for pic in $pictures; do
  decode=$(speed decode "$pic")
  warm=$(speed memcpy "$pic")
  fresh=$(speed memcpy_fresh "$pic")
  label=$(describe "$pic")
  row "4. decode in process, MB/s, $label (vs memcpy)" "$decode" "$warm" "$(ratio "$decode" "$warm")"
  row "   (vs memcpy into fresh memory)" "$decode" "$fresh" "$(ratio "$decode" "$fresh")"
done
for pic in $pictures; do
  label=$(describe "$pic")
  ours=$(milliseconds ppm "$pic")
  one=$(milliseconds ppm_one_thread "$pic")
  byte=$(milliseconds ppm_byte_scan "$pic")
  row "5. /o: rows, ms, $label: 2 threads (vs 1)" "$ours" "$one" "$(ratio "$one" "$ours")"
  row "   64-byte scan (vs a byte at a time)" "$ours" "$byte" "$(ratio "$byte" "$ours")"
done
echo "   (ratios in 5 are the plain path's time over ours: above 1 is a gain)"

# 6. Files that claim far more than they hold. The 300 MB of zeros is sparse.
python3 - <<'PYTHON' || fail "could not write the hostile files"
import struct
def header(planes, width, height, bytes_per_line):
    h = bytearray(128)
    h[0:4] = bytes([10, 5, 1, 8])
    struct.pack_into('<HHHH', h, 4, 0, 0, width - 1, height - 1)
    h[65] = planes
    struct.pack_into('<HH', h, 66, bytes_per_line, 2)
    return bytes(h)
cut = header(1, 65534, 3906, 65534) + b'\xc1\x05' * 32
open('WIDE1.PCX', 'wb').write(header(1, 1, 1, 65535) + bytes(64))
open('WIDE4.PCX', 'wb').write(header(4, 1, 1, 65535) + bytes(64))
open('CUT.PCX', 'wb').write(cut)
with open('ZEROS.PCX', 'wb') as f:
    f.truncate(300 << 20)
table = struct.pack('<I', 0x3ADE68B1) + struct.pack('<I', 4096) * 1023
open('PAGES.DCX', 'wb').write(table + cut)
PYTHON
ln -s "$build/bench/pcx/bench_pcx_render_frame" bench_pcx_render_frame
picture_kib() {
  case $1 in
    WIDE1.PCX | WIDE4.PCX) echo 1 ;;
    CUT.PCX | PAGES.DCX) echo $((65534 * 3906 * 3 / 1024)) ;;
    ZEROS.PCX) echo 0 ;;
  esac
}
for file in WIDE1.PCX WIDE4.PCX CUT.PCX ZEROS.PCX PAGES.DCX; do
  /usr/bin/time -f %M -o peak.txt ./VORKA.EXE /o:/dev/null "$file" >/dev/null 2>&1 || true
  output=$(tail -n 1 peak.txt) # time puts a failed command's status first
  /usr/bin/time -f %M -o peak.txt ./bench_pcx_render_frame "$file" 80x24 >/dev/null 2>&1 || true
  show=$(tail -n 1 peak.txt)
  size=$(picture_kib "$file")
  row "6. peak KiB, $file: /o: (vs its picture)" "$output" "$size" ""
  row "   the show's reading and decoding (vs its picture)" "$show" "$size" ""
done
rm -f peak.txt
