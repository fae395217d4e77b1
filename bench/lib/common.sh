# What the benchmark scripts share; sourced, not run. Each script sets
# bench_name before sourcing it.

fail() {
  echo "$bench_name: $*" >&2
  exit 1
}

# Stops with a clear message when one of the tools is not on PATH.
need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/setup-debian installs it)"
  done
}

# The absolute path of the build folder given as $1 (default build).
build_folder() {
  [ -d "${1:-build}" ] || fail "no build folder ${1:-build}"
  (cd "${1:-build}" && pwd)
}

# A fresh folder, removed on the way out whatever happens; the caller cds into
# it so that commands run by plain names and no folder name reaches a command line.
make_work_folder() {
  work=$(mktemp -d)
  trap 'bench_cleanup; rm -rf "$work"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
}
bench_cleanup() { :; }

# A table row: figure, ours, alternative, ratio.
row() { printf '%-56s %12s %12s %8s\n' "$1" "$2" "$3" "$4"; }

# $1 / $2 with $3 decimals (default 2).
ratio() { python3 -c "print('%.${3:-2}f' % ($1 / $2))"; }

# The median of result $2 in hyperfine's JSON file $1, in milliseconds with $3 decimals.
median() {
  python3 -c "import json; r=json.load(open('$1'))['results']; print('%.${3:-1}f' % (r[$2]['median']*1000))"
}

# The median, in milliseconds with $3 decimals (default 3), of all the runs of
# command $2 in the hyperfine JSON files matching $1: benchmarks run their
# commands in alternating rounds and pool them, as the machine drifts.
pooled_median() {
  FILES=$1 COMMAND=$2 python3 -c "
import glob, json, os, statistics
times = [t for f in glob.glob(os.environ['FILES']) for r in json.load(open(f))['results']
         if r['command'] == os.environ['COMMAND'] for t in r['times']]
print('%.${3:-3}f' % (statistics.median(times) * 1000))"
}
