/*
 * Numbers the dialogs, controls, icons and menu commands of the kits' tests; dialog classes and
 * DDX_Control look them up by these values, so templates must agree.
 */
#pragma once

#define IDD_KITS 300
#define IDC_COMBO 1244
#define IDC_SMART 1245
#define IDC_LIST 1300
#define IDC_SHADE 1331
#define IDI_KITS_A 310
#define IDI_KITS_B 311
#define IDC_MENU_BUTTON 1332
#define IDM_KITS_MENU 320
#define ID_KITS_FIRST 33001
#define ID_KITS_SECOND 33002
#define IDD_KITS_CHECKS 301
#define IDC_CHECK_BOX 1340
#define IDC_CHECK_LABEL 1341
#define IDC_RADIO 1342                // three radio buttons, 1342 .. 1344
#define IDC_RADIO_LABEL 1345
#define IDC_AFTER_GROUP 1346
#define IDD_KITS_BAR 302
#define IDC_BAR 1350
#define IDC_BAR_SECOND 1351
