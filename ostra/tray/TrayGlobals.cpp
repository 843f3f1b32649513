/*
 * Defines the tray window's shared state, starting with no events.
 */
#include "ostra/tray/TrayGlobals.h"

int G_bDeviceRemoved = 0;
EventStore g_EventLog;
