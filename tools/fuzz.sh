#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) and runs
# each one from its seed corpus.
#
#   tools/fuzz.sh                 each target for 30 s (the test command's run)
#   tools/fuzz.sh --time 120      each target for 120 s
#   tools/fuzz.sh --long          each target for 1,000,000 inputs
#   tools/fuzz.sh --only conversions [--long]
#
# Environment: FUZZ_BUILD_DIR (default build/fuzz) holds the build, the grown
# corpora and any crash inputs. Exits non-zero when a target finds a crash, a
# sanitizer report, a failed check or a hang; the input that did it is kept
# under $FUZZ_BUILD_DIR/artifacts/ and can be replayed by passing it to the
# target binary.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
targets=(command_line conversions settings)
seconds=30
runs=""

while [[ $# -gt 0 ]]; do
    case "$1" in
        --long) runs=1000000 ;;
        --time) seconds="$2"; shift ;;
        --only) targets=("$2"); shift ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        *) echo "fuzz.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ not found (apt-get install clang libclang-rt-14-dev)" >&2
    exit 2
fi

mkdir -p "$build"
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 2; }
cmake --build "$build" -j2 -- --no-print-directory >"$build/build.log" 2>&1 ||
    { tail -50 "$build/build.log" >&2; exit 2; }

mkdir -p "$build/artifacts"
failed=0
for target in "${targets[@]}"; do
    binary="$build/fuzz_$target"
    [[ -x "$binary" ]] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    log="$build/$target.log"
    # New inputs go to the grown corpus; the committed seeds stay as they are.
    # The command-line target pads its own inputs to the 16-bit scan limit,
    # so its inputs stay short.
    args=(-max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$build/artifacts/$target-")
    if [[ -n "$runs" ]]; then
        args+=(-runs="$runs")
        limit=$((3 * 3600))
    else
        args+=(-max_total_time="$seconds")
        limit=$((seconds + 120))
    fi
    start=$SECONDS
    if timeout "$limit" "$binary" "${args[@]}" "$corpus" "$root/tests/fuzz/corpus/$target" \
        >"$log" 2>&1; then
        status=ok
    else
        status=FAILED
        failed=1
    fi
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
    echo "fuzz $target: $status, ${executed:-?} inputs, $coverage, $((SECONDS - start)) s"
    if [[ $status == FAILED ]]; then
        grep -E 'fuzz check failed|ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -20 >&2 ||
            tail -30 "$log" >&2
    fi
done
exit "$failed"
