#pragma once

#define IDI_TRAY_TEST 7
// No icon of this number exists.
#define IDI_TRAY_MISSING 999
