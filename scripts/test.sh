#!/usr/bin/env bash
# Builds everything and runs every test: the portable core natively under
# ASan/UBSan (with short fuzzing runs from a fixed seed, so a run repeats
# exactly; scripts/fuzz.sh does the long random ones) beside the MinGW build,
# then the Win32 tests and the end-to-end tests under Wine, in sessions of
# their own. Stops all it started.
set -euo pipefail
source "$(dirname "$0")/wine-lib.sh"
cd "$QM_ROOT"

jobs=$(nproc)
fuzz_runs=${QM_FUZZ_RUNS:-200000}

# Every ctest run's report is kept, so that the end of the run, passed or
# failed, can name the ten slowest tests.
times=build/test-times
rm -rf "$times"
mkdir -p "$times"
run_ctest() {  # run_ctest NAME ARGS...
  local name=$1
  shift
  ctest "$@" | tee "$times/$name.log"
}
print_slowest() {
  echo "== The ten slowest tests"
  cat "$times"/*.log 2>/dev/null |
    sed -n 's/^.* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' |
    sort -rn | awk 'NR <= 10 { printf "%8.2f s  %s\n", $1, $2 }'
}
# The run's own status is its exit status, whatever the report does.
trap 'status=$?; print_slowest || true; exit $status' EXIT

"$QM_ROOT/scripts/check-layers.sh"

# Most end-to-end time is waiting for the program, so the Wine tests run in
# two lanes for each core (see below and CMakeLists.txt).
lanes=${QM_LANES:-$((2 * jobs))}

# A full disk shows up as some tool's failure far from its cause (an archiver
# that cannot write), so it is named first. Each Wine lane is a copy of the
# test prefix, about 600 MiB, made again for every run.
mkdir -p build
need_mib=$(((lanes + 1) * 600 + 300))
free_mib=$(df -Pm build | awk 'NR == 2 { print $4 }')
if ((free_mib < need_mib)); then
  echo "Only $free_mib MiB free on the disk of $QM_ROOT/build; a run needs about $need_mib MiB." >&2
  exit 1
fi
"$QM_ROOT/scripts/install-deps.sh"
"$QM_ROOT/scripts/build-libical.sh"

echo "== Native build: portable core, sanitizers, fuzzers"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQM_SANITIZE=ON -DQM_FUZZ=ON >/dev/null
cmake --build build/native -j"$jobs"

# The native tests and the fuzzers run beside the Win32 build and the start
# of the Wine sessions, which mostly wait; their report follows the build's.
native_checks() {
  echo "== Native tests"
  run_ctest native --test-dir build/native --output-on-failure -j"$jobs"

  # libical's parser makes a run of the calendar importer about a millisecond.
  declare -A runs_of=([ical_import_fuzz]=$((fuzz_runs / 10)))
  echo "== Fuzzing (${fuzz_runs} runs per target, ${runs_of[ical_import_fuzz]} for the calendar importer, from seed 1 over the kept inputs)"
  # One target per core at a time.
  local fuzzer running=0 failed=0
  for fuzzer in build/native/fuzz/*_fuzz; do
    [[ -x "$fuzzer" ]] || continue
    if ((running >= jobs)); then
      wait -n || failed=1
      running=$((running - 1))
    fi
    fuzz "$fuzzer" &
    running=$((running + 1))
  done
  for _ in $(seq "$running"); do wait -n || failed=1; done
  return "$failed"
}
fuzz() {  # fuzz TARGET: one target's run; a crash leaves its input in build/fuzz-crashes/<name>/
  local fuzzer=$1 name corpus
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  cp fuzz/regressions/"$name"/* "$corpus"/ 2>/dev/null || true
  mkdir -p build/fuzz-crashes/"$name"
  "$fuzzer" -seed=1 -runs="${runs_of[$name]:-$fuzz_runs}" -print_final_stats=0 \
    -artifact_prefix=build/fuzz-crashes/"$name"/ "$corpus" >build/fuzz-crashes/"$name".log 2>&1 || {
    echo "$name found a failure; see build/fuzz-crashes/$name.log"; tail -30 build/fuzz-crashes/"$name".log
    rm -rf "$corpus"; return 1; }
  grep -E '^Done [0-9]+ runs' build/fuzz-crashes/"$name".log | sed "s/^/$name: /"
  rm -rf "$corpus"
}
native_checks >build/native-checks.log 2>&1 &
native_pid=$!
# Not left running when the run ends early: they end by themselves soon.
trap 'status=$?; wait $native_pid 2>/dev/null || true; print_slowest || true; exit $status' EXIT

echo "== Win32 build (MinGW-w64 i686)"
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DQM_LANES="$lanes" >/dev/null
cmake --build build/win32 -j"$jobs"

# The Win32 and end-to-end layers run in a zone with summer time, named the
# way Linux users name it, so that no assumption of UTC can hide.
export TZ=${QM_TEST_ZONE:-Europe/Berlin}
qm_make_prefix test virtual
trap 'status=$?; wait $native_pid 2>/dev/null || true; qm_stop_session || true; print_slowest || true; exit $status' EXIT

# The Wine tests run in lanes side by side, each lane a session of its own
# (qm_start_lane) that CTest gives a test as its resource, with a pool of one
# "load" slot per lane. This shell keeps the last lane's environment, in which
# CTest lists the tests.
resources=build/lanes/resources.json
mkdir -p build/lanes
slots=
for lane in $(seq "$lanes"); do
  qm_start_lane "$lane"
  slots+="${slots:+,}{\"id\":\"$lane\",\"slots\":1}"
done
echo "{\"version\":{\"major\":1,\"minor\":0},\"local\":[{\"lanes\":[$slots],\"load\":[{\"id\":\"all\",\"slots\":$lanes}]}]}" >"$resources"

native_status=0
wait "$native_pid" || native_status=$?
cat build/native-checks.log
((native_status == 0)) || { echo "== The native tests or the fuzzers failed"; exit 1; }

echo "== Win32 and end-to-end tests under Wine ($lanes lanes)"
run_ctest wine --test-dir build/win32 --output-on-failure -j"$lanes" --resource-spec-file "$PWD/$resources"
