#!/bin/bash
# A program run in a session of its own (scripts/wine-run --own-session)
# that is killed outright, as ctest ends a test program at its time limit
# (SIGKILL to the program's process group), leaves no process of its
# session: no wineserver, no Wine process, no display.
#   session-ends-with-its-program.sh SOURCE-ROOT BUILD-TREE
# Two kills: ctest's own, of a test given a limit of a few seconds (killed
# wherever its start has come to), and the same kill once the program is
# seen running in its session. Each then waits (up to two minutes) for the
# session's processes to go.
set -euo pipefail
root=$1 build=$2
: "${WINEPREFIX:?run it through ctest in a Wine session (scripts/test, scripts/check)}"

# A program of a name no other run uses: uidriver waiting ten minutes for a
# window of a program that never comes.
name=sessionguard$$
folder="$build/tests/$name"
rm -rf "$folder"
mkdir -p "$folder"
cp "$build/sim/bin/uidriver.exe" "$folder/$name.exe"
work=$(mktemp -d)
trap 'rm -rf "$folder" "$work"' EXIT
program=("$root/scripts/wine-run" --own-session "$folder/$name.exe" wait NoSuchProgram.exe "" 600000)

# The processes of this program's sessions: their environment names a prefix
# under build/x64/runs/NAME.*.
session_processes() {
  grep -lzE "^WINEPREFIX=$build/runs/$name\\.[^/]+/prefix\$" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}

# Waits for the session's processes to go; fails (ending them) when they stay.
expect_none_left() {
  local what=$1 pids=
  for _ in $(seq 240); do
    pids=$(session_processes)
    [ -n "$pids" ] || { echo "$what: no process of the session is left"; return 0; }
    sleep 0.5
  done
  echo "FAILED: $what: the session's processes stay:" >&2
  ps -o pid=,stat=,args= -p "$(echo $pids | tr ' ' ,)" >&2 || true
  kill -KILL $pids 2>/dev/null || true
  return 1
}

status=0

# ctest's own kill, at a limit of a few seconds.
mkdir -p "$work/project"
{
  echo 'cmake_minimum_required(VERSION 3.16)'
  echo 'project(limit NONE)'
  echo 'enable_testing()'
  printf 'add_test(NAME limited COMMAND'
  printf ' "%s"' "${program[@]}"
  echo ')'
  echo 'set_tests_properties(limited PROPERTIES TIMEOUT 6)'
} >"$work/project/CMakeLists.txt"
cmake -S "$work/project" -B "$work/build" >/dev/null
if (cd "$work/build" && ctest --output-on-failure >"$work/ctest.log" 2>&1); then
  echo "FAILED: the program given a limit of 6 s was not ended at it" >&2
  cat "$work/ctest.log" >&2
  status=1
fi
grep -q 'Timeout' "$work/ctest.log" || { echo "FAILED: ctest did not end the program at its limit" >&2; status=1; }
expect_none_left "ended by ctest at its limit" || status=1

# The same kill once the program runs in its session: the command in a
# process group of its own, as ctest starts it, killed as a whole.
setsid "${program[@]}" </dev/null >"$work/run.log" 2>&1 &
group=$!
running=
for _ in $(seq 600); do
  for pid in $(session_processes); do
    if { tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null | grep -q "$name\\.exe wait"; then running=$pid; fi
  done
  [ -z "$running" ] || break
  kill -0 "$group" 2>/dev/null || break
  sleep 0.5
done
if [ -z "$running" ]; then
  echo "FAILED: the program did not come up in its session" >&2
  cat "$work/run.log" >&2
  kill -KILL -- -"$group" 2>/dev/null || true
  status=1
else
  echo "the program runs in its session (process $running); its command is killed outright"
  kill -KILL -- -"$group"
fi
wait "$group" 2>/dev/null || true
expect_none_left "killed while the program ran" || status=1
exit $status
