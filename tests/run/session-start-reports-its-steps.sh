#!/bin/bash
# A step of a session's start that runs in the background (the simulated
# adapters' start) reports how it ended, under the run commands' own
# `set -euo pipefail`: a step that came up is no failure, one that failed
# is reported with its status, and one that hung is named (the session's
# start then starts the session once more). The adapters' start runs here
# through a stand-in for Wine's loader that ends as each case says.
#   session-start-reports-its-steps.sh SOURCE-ROOT
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/scripts/wine-session"
export WINEPREFIX="$work/prefix" NIVEX_BUILD_DIR="$work/build"
mkdir -p "$WINEPREFIX/drive_c/windows/system32/drivers" "$NIVEX_BUILD_DIR/sim/bin"
: >"$NIVEX_BUILD_DIR/sim/bin/nivexsim.sys"
NIVEX_WINE="$work/wine"
cat >"$NIVEX_WINE" <<'LOADER'
#!/bin/bash
case "$NIVEXSIM_ENDS" in hang) exec sleep 600 ;; *) exit "$NIVEXSIM_ENDS" ;; esac
LOADER
chmod +x "$NIVEX_WINE"
NIVEX_SESSION_STEP_LIMIT=1

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# How the step ends | the status its report gives | what the adapters' wait says | the hang named
while IFS='|' read -r ends status said hung; do
  export NIVEXSIM_ENDS=$ends
  # As a session's start leaves them: no hang, and no list of processes.
  NIVEX_SESSION_HUNG=
  unset NIVEX_SESSION_LEFT

  # The report itself.
  got=0
  nivex_session_begin "$NIVEX_WINE" nivexsim.exe up
  nivex_session_finish "$NIVEX_SESSION_BEGUN" || got=$?
  [ "$got" = "$status" ] || fail "a step that ends '$ends': status $got, not $status"
  case "$NIVEX_SESSION_HUNG" in
    $hung) ;;
    *) fail "a step that ends '$ends': hang '$NIVEX_SESSION_HUNG', not '$hung'" ;;
  esac

  # The adapters' part of the session's start, and its wait.
  NIVEX_SESSION_HUNG=
  unset NIVEX_SESSION_LEFT
  NIVEX_SESSION_WAITS=()
  . "$root/scripts/session.d/adapters.sh"
  [ "${#NIVEX_SESSION_WAITS[@]}" = 1 ] || fail "the adapters' part left ${#NIVEX_SESSION_WAITS[@]} waits"
  : >"$work/said"
  for wait in "${NIVEX_SESSION_WAITS[@]}"; do $wait 2>>"$work/said"; done
  case "$(cat "$work/said")" in
    $said) ;;
    *) fail "adapters whose start ends '$ends' say '$(cat "$work/said")', not '$said'" ;;
  esac
  case "$NIVEX_SESSION_HUNG" in
    $hung) ;;
    *) fail "adapters whose start ends '$ends': hang '$NIVEX_SESSION_HUNG', not '$hung'" ;;
  esac
done <<'CASES'
0|0||
3|3|wine: the simulated adapters did not come up (nivexsim up ended with status 3)|
hang|124||wine *nivexsim.exe up*: still running after 1 s
CASES

[ "$failures" = 0 ] && echo "every step's report holds its status"
exit $((failures != 0))
