# The stand-in registry service (sim/regservice): started in the background
# for the whole session and waited for until it listens (at most about ten
# seconds; not at all once it has ended or cannot be bound). Its log
# (request names only, never values) goes to NIVEX_REGSERVICE_LOG, by default
# regservice.log in the build tree (a run command gives each session its own).
if [ -n "${NIVEX_BUILD_DIR:-}" ] && [ -f "$NIVEX_BUILD_DIR/sim/regservice/RegService.exe" ]; then
  nivex_regservice_exe="$NIVEX_BUILD_DIR/sim/regservice/RegService.exe"
  wine "$nivex_regservice_exe" >"${NIVEX_REGSERVICE_LOG:-$NIVEX_BUILD_DIR/regservice.log}" 2>&1 </dev/null &
  nivex_regservice_pid=$!
  for _ in $(seq 40); do
    nivex_regservice_ping=0
    nivex_session_step "$NIVEX_WINE" "$nivex_regservice_exe" --ping >/dev/null 2>&1 || nivex_regservice_ping=$?
    [ -z "$NIVEX_SESSION_HUNG" ] || break
    # 0: listening; 2: no authenticated binding (see scripts/setup: winbind)
    if [ "$nivex_regservice_ping" -eq 0 ] || [ "$nivex_regservice_ping" -eq 2 ] ||
       ! kill -0 "$nivex_regservice_pid" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  [ "$nivex_regservice_ping" -eq 0 ] || echo "wine: the stand-in registry service is not listening (see ${NIVEX_REGSERVICE_LOG:-$NIVEX_BUILD_DIR/regservice.log})"
  unset nivex_regservice_exe nivex_regservice_pid nivex_regservice_ping
fi
