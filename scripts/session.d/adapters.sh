# The simulated adapters: the miniport driver in the prefix's drivers folder,
# started as a kernel-driver service, and the standard world (registry and
# driver devices). Sourced by wine_session_start.
if [ -n "${NIVEX_BUILD_DIR:-}" ] && [ -f "$NIVEX_BUILD_DIR/sim/bin/nivexsim.sys" ]; then
  cp "$NIVEX_BUILD_DIR/sim/bin/nivexsim.sys" "$WINEPREFIX/drive_c/windows/system32/drivers/nivexsim.sys"
  nivex_session_step "$NIVEX_WINE" "$NIVEX_BUILD_DIR/sim/bin/nivexsim.exe" up 'C:\windows\system32\drivers\nivexsim.sys' ||
    echo "wine: the simulated adapters did not come up" >&2
fi
