#!/usr/bin/env bash
# Measures `make test` as a newcomer or CI meets it: a fresh export of HEAD, a private and empty compiler cache,
# the given number of cores (taskset) and as many build jobs. Then, unless --cold-only, a warm run: the same
# export with a fresh build directory and the compiler cache the cold run filled. The machine's other cores are kept
# busy meanwhile (one spinning process each, started and ended here), as on a machine that runs other work too:
# they share its memory bandwidth, caches and clock; --no-load measures a quiet machine.
#   scripts/measure-build.sh [--cores N] [--cold-only] [--no-load] [--keep]
# Prints one summary line per run: wall time with its build and test parts, CPU time, ctest tests and the test
# cases they ran.
set -euo pipefail
cores=2
warm=1
keep=0
load=1
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores=$2; shift 2 ;;
        --cold-only) warm=0; shift ;;
        --no-load) load=0; shift ;;
        --keep) keep=1; shift ;;
        *) echo "usage: $0 [--cores N] [--cold-only] [--no-load] [--keep]" >&2; exit 2 ;;
    esac
done

top=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=$(mktemp -d /tmp/torvex-measure.XXXXXX)
load_pids=()
# Read at exit, so that a failed run keeps its logs.
trap 'stop_load; [ "$keep" -eq 1 ] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$work/src" "$work/ccache"
git -C "$top" archive HEAD | tar -x -C "$work/src"
revision=$(git -C "$top" rev-parse --short HEAD)
export CCACHE_DIR="$work/ccache"
cpus="0-$((cores - 1))"

# One spinning process on each core the measurement does not use. Niced, so that the machine's own work still
# runs first on those cores: they stay busy all the same.
start_load() {
    local cpu
    for cpu in $(seq "$cores" "$(($(nproc) - 1))"); do
        taskset -c "$cpu" nice -n 19 bash -c 'while :; do :; done' &
        load_pids+=($!)
    done
}

stop_load() {
    [ "${#load_pids[@]}" -gt 0 ] || return 0
    kill "${load_pids[@]}" 2>/dev/null || true
    wait "${load_pids[@]}" 2>/dev/null || true
    load_pids=()
}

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
    # The test run's part of the wall time, as ctest reports it; the rest is configuring and building.
    local testing building
    testing=$(grep -Eo 'Total Test time \(real\) = *[0-9.]+' "$log" | tail -1 | awk '{printf "%d", $NF}')
    building=$((wall - testing))
    for binary in $(find "$work/src/build/test" -name '*_tests' -type f -perm -u+x); do
        # The desktop tests need a platform to start on; a binary that lists nothing counts 0.
        cases=$((cases + $(QT_QPA_PLATFORM=offscreen "$binary" --gtest_list_tests 2>/dev/null | grep -c '^  ' || true)))
    done
    printf '%s %s, %s cores%s: wall %dm%02ds (build %dm%02ds, tests %dm%02ds), ' \
        "$revision" "$label" "$cores" "$load_note" "$((wall / 60))" "$((wall % 60))" \
        "$((building / 60))" "$((building % 60))" "$((testing / 60))" "$((testing % 60))"
    printf 'CPU %dm%02ds, %s ctest tests passed, %s gtest cases\n' "$(( cpu / 60 ))" "$(( cpu % 60 ))" "$tests" "$cases"
}

load_note=
if [ "$load" -eq 1 ]; then
    start_load
    load_note=", other cores busy"
fi
measure cold
[ "$warm" -eq 0 ] || measure warm
