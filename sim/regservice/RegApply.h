// Carries out a checked request on the registry.
#pragma once

#include <windows.h>

#include "RequestCheck.h"

namespace RegService {

// The Windows error of the change, 0 when it was made. An HKCU request is
// made as the calling user (impersonate is called first, revert after).
LONG ApplyRequest(const Request& request, bool (*impersonate)(void* context), void (*revert)(void* context),
                  void* context);

}  // namespace RegService
