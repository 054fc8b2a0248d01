#!/bin/sh
# Runs the same 1,000,000-turn loop in our script interpreter (through
# ztemplate) and in Python 3, prints both results and times.
# Usage: bench/script_vs_python.sh [BUILD_DIR]   (default: build-gen)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-gen}
ztemplate=$build/tools/ztemplate/ztemplate
[ -x "$ztemplate" ] || { echo "build ztemplate first: cmake --build $build --target ztemplate" >&2; exit 1; }

now() { date +%s.%N; }

best() { # best of three wall-clock runs of "$@"; prints "seconds output"
    best_time=
    for _ in 1 2 3; do
        t0=$(now); out=$("$@" 2>/dev/null); t1=$(now)
        t=$(echo "$t1 - $t0" | bc)
        if [ -z "$best_time" ] || [ "$(echo "$t < $best_time" | bc)" = 1 ]; then best_time=$t; fi
    done
    echo "$best_time $out"
}

set -- $(best "$ztemplate" "$here/script_vs_python.tpl"); script_time=$1; script_out=$2
set -- $(best /usr/bin/python3 "$here/script_vs_python.py"); python_time=$1; python_out=$2
printf 'script  %6.3f s  result %s\n' "$script_time" "$script_out"
printf 'python  %6.3f s  result %s\n' "$python_time" "$python_out"
[ "$script_out" = "$python_out" ] || { echo "results differ" >&2; exit 1; }
printf 'ratio script/python %.2f\n' "$(echo "$script_time / $python_time" | bc -l)"
