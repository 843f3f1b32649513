// Dialog templates and controls of the CCX page, the extended access-point
// page and its SSID-and-key dialog.
#pragma once

#define IDD_EXTAP_SSIDPW 448

// CCX page: the option check boxes, the limit, call admission, Busy Sense
// and the diagnostic test.
#define IDC_CCX_ON 2640
#define IDC_CCX_CCKM 2641
#define IDC_CCX_RADIO 2642
#define IDC_CCX_NONSERVING 2643
#define IDC_CCX_LIMIT 2644
#define IDC_CCX_LIMIT_UNIT 2645
#define IDC_CCX_CAC 2646
#define IDC_CCX_NETWORKEAP 2647
#define IDC_CCX_ROTATE 2648
#define IDC_CCX_MFP 2649
#define IDC_CCX_RF_ROAM 2650
#define IDC_CCX_VOICE 2651
#define IDC_CCX_APPLY 2652
#define IDC_CCX_CAC_LABEL 2653
#define IDC_CCX_CAC_CMD 2654
#define IDC_CCX_CAC_SET 2655
#define IDC_CCX_BUSY_SENSE 2656
#define IDC_CCX_DIAG_LABEL 2657
#define IDC_CCX_PROFILE_LABEL 2658
#define IDC_CCX_PROFILE 2659
#define IDC_CCX_PROFILE_GROUP 2660
#define IDC_CCX_NAME_LABEL 2661
#define IDC_CCX_NAME 2662
#define IDC_CCX_SSID_LABEL 2663
#define IDC_CCX_SSID 2664
#define IDC_CCX_CAPABLE_LABEL 2665
#define IDC_CCX_CAPABLE 2666
#define IDC_CCX_CONNECT 2667
// Each check box's label beside it: the box's identifier + 100
// (IDC_CCX_ON's is 2740 .. IDC_CCX_BUSY_SENSE's 2756).
#define IDC_CCX_LABEL_OFFSET 100

// Extended access-point page.
#define IDC_EXTAP_SSID_LABEL 2680
#define IDC_EXTAP_SSID 2681
#define IDC_EXTAP_CHANNEL_LABEL 2682
#define IDC_EXTAP_CHANNEL 2683
#define IDC_EXTAP_KEY_LABEL 2684
#define IDC_EXTAP_KEY 2685
#define IDC_EXTAP_SHOW_KEY 2686
#define IDC_EXTAP_CLIENTS_LABEL 2687
#define IDC_EXTAP_CLIENTS 2688
#define IDC_EXTAP_AUTH_LABEL 2689
#define IDC_EXTAP_AUTH 2690
#define IDC_EXTAP_ENCRYPTION_LABEL 2691
#define IDC_EXTAP_ENCRYPTION 2692
#define IDC_EXTAP_IP_LABEL 2693
#define IDC_EXTAP_IP 2694
#define IDC_EXTAP_APPLY 2695

// SSID-and-key dialog.
#define IDC_EXTAPDLG_PROMPT 2700
#define IDC_EXTAPDLG_SSID_LABEL 2701
#define IDC_EXTAPDLG_SSID 2702
#define IDC_EXTAPDLG_KEY_LABEL 2703
#define IDC_EXTAPDLG_KEY 2704
