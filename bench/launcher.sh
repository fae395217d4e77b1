#!/bin/sh
# Launcher figures, each against a named alternative measured in the same run:
#   1. the launch chain against dash running the same viewer command, the viewer alone, and
#      kolmiras with do-nothing interpreters linked with glibc and with musl;
#   2. peak resident memory of kolmiras while the viewer runs, against dash -c true and /bin/true;
#   3. CPU time used while the help panel waits, against one core;
#   4. bytes sent to draw the help panel, against repainting every cell with its colours.
# Usage: bench/launcher.sh BUILD_DIR
set -eu
bench_name=launcher.sh
# shellcheck source=bench/lib/common.sh
. "$(dirname "$0")/lib/common.sh"
need hyperfine python3 tmux /usr/bin/time
build=$(build_folder "${1:-build}")
[ -x "$build/kolmiras" ] || fail "$build/kolmiras is not built"
make_work_folder
# Ends the benchmark's tmux server and waits until it is gone, so that the
# next figure's session does not reach a server on its way out.
stop_tmux() {
  server=$(tmux -L kolmiras-bench display-message -p '#{pid}' 2>/dev/null) || return 0
  tmux -L kolmiras-bench kill-server 2>/dev/null || true
  while kill -0 "$server" 2>/dev/null; do sleep 0.02; done
}
bench_cleanup() { stop_tmux; }
cd "$work"
# Without COMSPEC kolmiras runs the viewer through its own interpreter.
unset COMSPEC

# A viewer that exits at once, and one that stays a moment so memory can be read.
cp /bin/true VORKA.EXE
printf '#!/bin/sh\nsleep 0.3\n' > slow-viewer

row "figure" "kolmiras" "alternative" "ratio"

# 1. Launch chain, on two cores as a small machine has them. The machine
# drifts over a long run, so the commands take turns: rounds of hyperfine, the
# order reversed each round, all the runs of a command pooled into one median.
# Beside it, copies of kolmiras with the smallest interpreter a program can be
# (it only runs the viewer), linked statically with glibc, and with musl where
# musl-gcc is installed: the first shows what kolmiras-command costs beyond
# glibc's start-up, the second the most a musl build of it could save.
cat > nothing-interpreter.c <<'C'
#include <fcntl.h>
#include <unistd.h>
extern char **environ;
int main(void) {
    char *viewer[] = {"./VORKA.EXE", "/w:000", "X", 0};
    dup2(open("/dev/null", O_WRONLY), 1);
    execve(viewer[0], viewer, environ);
    return 1;
}
C
# The chain with nothing-interpreter.c built by compiler $2 in folder $1, or
# nothing when that compiler is missing or fails.
nothing_chain() {
  command -v "$2" >/dev/null || return 0
  mkdir "$1"
  cp "$build/kolmiras" "$1/"
  "$2" -O2 -static nothing-interpreter.c -o "$1/kolmiras-command" 2>/dev/null || return 0
  echo "$work/$1/kolmiras /t:0 /f:x"
}
glibc_chain=$(nothing_chain glibc cc)
musl_chain=$(nothing_chain musl musl-gcc)
pin=""
command -v taskset >/dev/null && pin="taskset -c 0,1"
chain="$build/kolmiras /t:0 /f:x"
shell_line="dash -c './VORKA.EXE /w:000 X >/dev/null'"
direct="./VORKA.EXE /w:000 X"
# shellcheck disable=SC2086
for round in 1 2 3 4 5 6; do
  if [ $((round % 2)) -eq 1 ]; then
    $pin hyperfine -N --warmup 20 --runs 150 --export-json "chain-$round.json" \
      "$chain" "$shell_line" "$direct" ${glibc_chain:+"$glibc_chain"} ${musl_chain:+"$musl_chain"} >/dev/null 2>&1
  else
    $pin hyperfine -N --warmup 20 --runs 150 --export-json "chain-$round.json" \
      ${musl_chain:+"$musl_chain"} ${glibc_chain:+"$glibc_chain"} "$direct" "$shell_line" "$chain" >/dev/null 2>&1
  fi || fail "hyperfine failed on the launch chain"
done
pooled() { pooled_median 'chain-*.json' "$1"; }
k=$(pooled "$chain"); d=$(pooled "$shell_line"); v=$(pooled "$direct")
row "1. launch chain${pin:+ on 2 cores}, median ms (vs dash -c)" "$k" "$d" "$(ratio "$k" "$d" 2)"
row "   (vs the viewer run directly)" "$k" "$v" "$(ratio "$k" "$v" 2)"
if [ -n "$glibc_chain" ]; then
  f=$(pooled "$glibc_chain")
  row "   (vs a do-nothing glibc interpreter)" "$k" "$f" "$(ratio "$k" "$f" 2)"
fi
if [ -n "$musl_chain" ]; then
  m=$(pooled "$musl_chain")
  row "   (vs a do-nothing musl interpreter, musl's best case)" "$k" "$m" "$(ratio "$k" "$m" 2)"
fi

# The same chains in user-space instructions, which the machine's noise does not move.
if command -v valgrind >/dev/null; then
  count() { valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="$work/chain.%p" "$@" >/dev/null 2>&1
            cat "$work"/chain.* | awk '/^summary:/ {s += $2} END {print s}'; rm -f "$work"/chain.*; }
  ki=$(count "$build/kolmiras" /t:0 /f:x)
  di=$(count dash -c './VORKA.EXE /w:000 X >/dev/null')
  row "   instructions of the whole chain (vs dash -c)" "$ki" "$di" "$(ratio "$ki" "$di" 2)"
fi

# 2. Memory: kolmiras's own peak while the viewer runs (read from /proc), against
# dash -c true and /bin/true (their whole lives).
cp slow-viewer VORKA.EXE
"$build/kolmiras" </dev/null >/dev/null 2>&1 &
pid=$!
sleep 0.15
km=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
wait $pid
dm=$(/usr/bin/time -f %M dash -c 'true' 2>&1)
tm=$(/usr/bin/time -f %M /bin/true 2>&1)
row "2. peak resident set, KiB (vs dash -c true)" "$km" "$dm" "$(ratio "$km" "$dm" 2)"
row "   (vs /bin/true)" "$km" "$tm" "$(ratio "$km" "$tm" 2)"

# 3. Waiting at the help panel for 3 seconds, in a real terminal.
rm -f VORKA.EXE
tmux -L kolmiras-bench -f /dev/null new-session -d -x 80 -y 25 "$build/kolmiras /?; sleep 60"
sleep 0.3
pid=$(pgrep -n -f "^$build/kolmiras /\\?")
t0=$(awk '{print $14+$15}' /proc/$pid/stat)
sleep 3
t1=$(awk '{print $14+$15}' /proc/$pid/stat)
hz=$(getconf CLK_TCK)
cpu=$(python3 -c "print('%.2f' % (100.0*($t1-$t0)/$hz/3))")
row "3. CPU while waiting 3 s, % of a core" "$cpu" "100" "$(ratio "$cpu" 100 4)"
stop_tmux

# 4. Bytes sent to draw the whole help panel screen (80x25, 16 colours).
: > raw
tmux -L kolmiras-bench -f /dev/null new-session -d -x 80 -y 25 "while [ ! -e go ]; do sleep 0.02; done; COLORTERM= $build/kolmiras /?; sleep 60"
tmux -L kolmiras-bench pipe-pane -o "cat > $work/raw"
sleep 0.1; touch go; sleep 0.5
tmux -L kolmiras-bench send-keys x; sleep 0.3
bytes=$(wc -c < raw)
# Every cell with its own colour sequence and a UTF-8 glyph of up to three bytes.
naive=$((80 * 25 * (12 + 3)))
row "4. bytes to draw the help panel (< 3072)" "$bytes" "$naive" "$(ratio "$bytes" "$naive" 3)"
stop_tmux

if command -v valgrind >/dev/null; then
  tmux -L kolmiras-bench -f /dev/null new-session -d -x 80 -y 25 \
    "valgrind --tool=callgrind --callgrind-out-file=$work/cg.out $build/kolmiras /? 2>/dev/null; touch $work/done; sleep 60"
  sleep 2; tmux -L kolmiras-bench send-keys x
  while [ ! -e done ]; do sleep 0.1; done
  ki=$(awk '/^summary:/ {print $2}' cg.out)
  vg=$(valgrind --tool=callgrind --callgrind-out-file=cg2.out dash -c true 2>/dev/null; awk '/^summary:/ {print $2}' cg2.out)
  row "   instructions, start to key (vs dash -c true)" "$ki" "$vg" "$(ratio "$ki" "$vg" 2)"
fi
