#!/bin/sh
# Runs the same 1,000,000-turn loop in our script interpreter (through
# ztemplate) and in Python 3, checks that both compute the same result and
# prints the best CPU time (user + system) of five runs of each. CPU time,
# not wall time, so that other work on the machine does not skew the ratio.
# Usage: bench/script_vs_python.sh [BUILD_DIR]   (default: build-gen)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-gen}
ztemplate=$build/tools/ztemplate/ztemplate
[ -x "$ztemplate" ] || { echo "build ztemplate first: cmake --build $build --target ztemplate" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

best() { # best CPU seconds of five runs of "$@"; the output is left in $tmp/out
    best_time=
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f '%U %S' -o "$tmp/time" "$@" >"$tmp/out" 2>/dev/null
        t=$(awk '{ print $1 + $2 }' "$tmp/time")
        if [ -z "$best_time" ] || [ "$(echo "$t < $best_time" | bc)" = 1 ]; then best_time=$t; fi
    done
    echo "$best_time"
}

script_time=$(best "$ztemplate" "$here/script_vs_python.tpl"); script_out=$(cat "$tmp/out")
python_time=$(best /usr/bin/python3 "$here/script_vs_python.py"); python_out=$(cat "$tmp/out")
printf 'script  %6.3f s CPU  result %s\n' "$script_time" "$script_out"
printf 'python  %6.3f s CPU  result %s\n' "$python_time" "$python_out"
[ "$script_out" = "$python_out" ] || { echo "results differ" >&2; exit 1; }
printf 'ratio script/python %.2f\n' "$(echo "$script_time / $python_time" | bc -l)"
