# The stand-in registry service (sim/regservice): started in the background
# for the whole session and waited for until it listens. Its log (request
# names only, never values) goes to regservice.log in the build tree.
if [ -n "${NIVEX_BUILD_DIR:-}" ] && [ -f "$NIVEX_BUILD_DIR/sim/regservice/RegService.exe" ]; then
  nivex_regservice_exe="$NIVEX_BUILD_DIR/sim/regservice/RegService.exe"
  wine "$nivex_regservice_exe" >"$NIVEX_BUILD_DIR/regservice.log" 2>&1 </dev/null &
  for _ in $(seq 100); do
    if wine "$nivex_regservice_exe" --ping >/dev/null 2>&1; then
      break
    fi
    sleep 0.1
  done
  unset nivex_regservice_exe
fi
