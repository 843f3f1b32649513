# The simulated adapters: the miniport driver in the prefix's drivers folder,
# started as a kernel-driver service, and the standard world (registry and
# driver devices). Sourced by wine_session_start: they come up in the
# background, beside the parts after them, and are waited for with them.
# A start that failed says so with its status (a hung one is named by the
# session's start, which starts the session once more).
nivex_adapters_wait() {
  local status=0
  nivex_session_finish "$nivex_adapters_pid" || status=$?
  [ "$status" = 0 ] || [ -n "$NIVEX_SESSION_HUNG" ] ||
    echo "wine: the simulated adapters did not come up (nivexsim up ended with status $status)" >&2
}
if [ -n "${NIVEX_BUILD_DIR:-}" ] && [ -f "$NIVEX_BUILD_DIR/sim/bin/nivexsim.sys" ]; then
  cp "$NIVEX_BUILD_DIR/sim/bin/nivexsim.sys" "$WINEPREFIX/drive_c/windows/system32/drivers/nivexsim.sys"
  nivex_session_begin "$NIVEX_WINE" "$NIVEX_BUILD_DIR/sim/bin/nivexsim.exe" up 'C:\windows\system32\drivers\nivexsim.sys'
  nivex_adapters_pid=$NIVEX_SESSION_BEGUN
  NIVEX_SESSION_WAITS+=(nivex_adapters_wait)
fi
