# The simulated adapters: the miniport driver in the prefix's drivers folder,
# started as a kernel-driver service, and the standard world (registry and
# driver devices). Sourced by wine_session_start: they come up in the
# background, beside the parts after them, and are waited for with them.
nivex_adapters_wait() {
  nivex_session_finish "$nivex_adapters_pid" || [ -n "$NIVEX_SESSION_HUNG" ] ||
    echo "wine: the simulated adapters did not come up" >&2
}
if [ -n "${NIVEX_BUILD_DIR:-}" ] && [ -f "$NIVEX_BUILD_DIR/sim/bin/nivexsim.sys" ]; then
  cp "$NIVEX_BUILD_DIR/sim/bin/nivexsim.sys" "$WINEPREFIX/drive_c/windows/system32/drivers/nivexsim.sys"
  nivex_session_begin "$NIVEX_WINE" "$NIVEX_BUILD_DIR/sim/bin/nivexsim.exe" up 'C:\windows\system32\drivers\nivexsim.sys'
  nivex_adapters_pid=$NIVEX_SESSION_BEGUN
  NIVEX_SESSION_WAITS+=(nivex_adapters_wait)
fi
