// The CCX word as the driver takes it, with whether the active profile lets
// the adapter roam (a profile fixed to one access point does not).
#pragma once

#include <stdint.h>

void SendCcxInfo(uint32_t ccxWord);
