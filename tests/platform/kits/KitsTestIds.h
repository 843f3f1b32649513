#pragma once

#define IDD_KITS 300
#define IDC_COMBO 1244
#define IDC_SMART 1245
#define IDC_LIST 1300
#define IDC_SHADE 1331
#define IDI_KITS_A 310
#define IDI_KITS_B 311
