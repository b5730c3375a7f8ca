#!/usr/bin/env bash
# Longer fuzzing runs from a random seed, outside the test command. Every
# crash, leak or timeout found is copied into fuzz/regressions/<target>/,
# where the test command replays it from then on; commit it with the fix.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQM_SANITIZE=ON -DQM_FUZZ=ON >/dev/null
cmake --build build/native -j2

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for fuzzer in build/native/fuzz/*_fuzz; do
    [[ -x "$fuzzer" ]] && targets+=("$(basename "$fuzzer")")
  done
fi

failed=0
for name in "${targets[@]}"; do
  fuzzer=build/native/fuzz/$name
  # The kept inputs seed a working corpus that grows between runs.
  corpus=build/fuzz-corpus/$name
  artifacts=build/fuzz-crashes/$name
  mkdir -p "$corpus" "$artifacts" fuzz/regressions/"$name"
  cp -n fuzz/regressions/"$name"/* "$corpus"/ 2>/dev/null || true
  echo "== $name: ${seconds}s"
  status=0
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts"/ "$corpus" >"$artifacts.log" 2>&1 || status=$?
  grep -E '^(Done|stat::number_of_executed_units)' "$artifacts.log" || true
  kept=0
  for crash in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
    [[ -f "$crash" ]] || continue
    cp "$crash" fuzz/regressions/"$name"/
    echo "$name: kept $(basename "$crash") in fuzz/regressions/$name/"
    rm "$crash"
    kept=1
  done
  if [[ $status -ne 0 ]]; then
    failed=1
    [[ $kept -eq 1 ]] || echo "$name stopped with status $status and left no input; see $artifacts.log" >&2
  fi
done
exit $failed
