#!/bin/sh
# What asking the terminal costs at VORKA.EXE's start: the time from the start
# to the first picture, on a terminal that answers at once and on one that
# answers nothing, each against the same show with the questions left out
# (/g:symbols /c:full, which leave nothing to ask). The terminal is played on
# a pseudo-terminal by bench_first_picture; the picture is the demo's sunset.
# Usage: bench/startup.sh BUILD_DIR
set -eu

bench_name=startup.sh
# shellcheck source=bench/lib/common.sh
. "$(dirname "$0")/lib/common.sh"
need python3
build=$(build_folder "${1:-build}")
program="$build/bench/terminal/bench_first_picture"
[ -x "$program" ] || fail "$program is not built"
[ -x "$build/VORKA.EXE" ] || fail "$build/VORKA.EXE is not built"
[ -x "$build/make-demo-pictures" ] || fail "$build/make-demo-pictures is not built"

make_work_folder
cd "$work"
"$build/make-demo-pictures" . >/dev/null || fail "make-demo-pictures failed"
"$program" "$build/VORKA.EXE" . SUNSET.PCX 20 >times.txt || fail "bench_first_picture failed"

median_of() { awk -v name="$1" '$1 == name { print $2 }' times.txt; }

row "figure" "asked" "not asked" "ratio"
a=$(median_of answering-asked)
n=$(median_of answering-not-asked)
row "1. first picture, terminal answering at once, median ms" "$a" "$n" "$(ratio "$a" "$n")"
a=$(median_of silent-asked)
n=$(median_of silent-not-asked)
row "2. first picture, terminal answering nothing, median ms" "$a" "$n" "$(ratio "$a" "$n")"
