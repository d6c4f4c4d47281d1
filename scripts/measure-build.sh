#!/usr/bin/env bash
# Measures `make test` as a newcomer or CI meets it: a fresh export of HEAD, a private and empty compiler cache,
# the given number of cores (taskset) and as many build jobs. Then, unless --cold-only, a warm run: the same
# export with a fresh build directory and the compiler cache the cold run filled.
#   scripts/measure-build.sh [--cores N] [--cold-only] [--keep]
# Prints one summary line per run: wall time, CPU time, ctest tests and the test cases they ran.
set -euo pipefail
cores=2
warm=1
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores=$2; shift 2 ;;
        --cold-only) warm=0; shift ;;
        --keep) keep=1; shift ;;
        *) echo "usage: $0 [--cores N] [--cold-only] [--keep]" >&2; exit 2 ;;
    esac
done

top=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=$(mktemp -d /tmp/torvex-measure.XXXXXX)
# Read at exit, so that a failed run keeps its logs.
trap '[ "$keep" -eq 1 ] || rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/ccache"
git -C "$top" archive HEAD | tar -x -C "$work/src"
revision=$(git -C "$top" rev-parse --short HEAD)
export CCACHE_DIR="$work/ccache"
cpus="0-$((cores - 1))"

# Runs make test once and prints its summary line.
measure() {
    local label=$1 log="$work/$1.log"
    rm -rf "$work/src/build"
    local start end
    start=$(date +%s.%N)
    local before_user before_system
    read -r before_user before_system < <(awk '{print $14 + $16, $15 + $17}' /proc/$$/stat)
    if ! (cd "$work/src" && taskset -c "$cpus" make test JOBS="$cores" >"$log" 2>&1); then
        echo "$label: make test failed, see $log" >&2
        keep=1
        exit 1
    fi
    end=$(date +%s.%N)
    local ticks after_user after_system
    ticks=$(getconf CLK_TCK)
    read -r after_user after_system < <(awk '{print $14 + $16, $15 + $17}' /proc/$$/stat)
    local wall cpu tests cases=0 binary
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%d", b - a}')
    cpu=$(awk -v t="$ticks" -v d="$((after_user + after_system - before_user - before_system))" 'BEGIN {printf "%d", d / t}')
    tests=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -1 | awk '{print $NF}')
    for binary in $(find "$work/src/build/test" -name '*_tests' -type f -perm -u+x); do
        # The desktop tests need a platform to start on; a binary that lists nothing counts 0.
        cases=$((cases + $(QT_QPA_PLATFORM=offscreen "$binary" --gtest_list_tests 2>/dev/null | grep -c '^  ' || true)))
    done
    printf '%s %s, %s cores: wall %dm%02ds, CPU %dm%02ds, %s ctest tests passed, %s gtest cases\n' \
        "$revision" "$label" "$cores" "$((wall / 60))" "$((wall % 60))" \
        "$(( cpu / 60 ))" "$(( cpu % 60 ))" "$tests" "$cases"
}

measure cold
[ "$warm" -eq 0 ] || measure warm
