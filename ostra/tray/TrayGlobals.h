// Program-wide state of Ostra's tray window: the removed-adapter flag and the
// event store that the poll fills and the event log page reads.
#pragma once

#include "ostra/status/EventStore.h"

// 1 once a device change found the selected adapter gone, until the poll
// has brought it up again.
extern int G_bDeviceRemoved;
// The access point's events, oldest first, at most 100, with the index of the
// first one the event log page has not shown.
extern EventStore g_EventLog;
