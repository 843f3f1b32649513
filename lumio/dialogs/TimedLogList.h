// The two columns of Lumio's timed logs (the authentication log and the
// diagnostics results): the time on the right of a narrow column, the
// description filling the rest of the list's width.
#pragma once

#include "platform/kits/QuickList.h"

void SetUpTimedLogList(CQuickList& list);
