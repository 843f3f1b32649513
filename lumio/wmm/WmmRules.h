// The WMM page's decisions as plain functions: the setting it sends, the
// power-save text, the peer address and timeout checks, the direct-link
// rows and which links are re-associated after a switch.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "nivex/include/NivexTypes.h"

struct WmmValues {
    int wmm = 0;
    int apsd = 0;
    int acBe = 0;
    int acBk = 0;
    int acVi = 0;
    int acVo = 0;
    int dls = 0;
};

VdWmmSetting WmmSettingOf(const WmmValues& values);
WmmValues WmmValuesOf(const VdWmmSetting& setting);

// enabled with ":AC_BE", ":AC_BK", ":AC_VI", ":AC_VO" for each category on,
// in that order, when power save is on; disabled otherwise.
std::string PowerSaveText(const WmmValues& values, const char* enabled, const char* disabled);

// The stored peer address: exactly 12 hexadecimal digits give the six box
// texts; anything else gives false (the boxes are emptied).
bool StoredPeerBoxes(const char* stored, std::string boxes[6]);

enum class PeerCheck { Ok, Invalid, Group };
// The six boxes' texts: each exactly two hexadecimal digits; not all zeros,
// not all ones, not the adapter's own address (Invalid); not a group address
// (Group). mac gets the bytes when Ok.
PeerCheck CheckPeerBoxes(const std::string boxes[6], const uint8_t ownMac[6], uint8_t mac[6]);

// The timeout box: decimal digits, "" counting as 0; false above 65535 or
// for anything that is not a number.
bool ParseDlsTimeout(const std::string& text, uint16_t* seconds);

struct DlsRow {
    std::string mac;
    int timeout;
};
// The established links (Valid 1, Status 2) of the driver's four entries.
std::vector<DlsRow> DlsRowsOf(const VdDlsEntry (&table)[4]);
// The entry a tear-down sends: the first valid one whose address text is
// macText, with Valid 0. False when there is none.
bool TearDownEntry(const VdDlsEntry (&table)[4], const std::string& macText, VdDlsEntry* entry);

// A TKIP or AES link (EncryptionStatus 4, 5, 6, 7, 10, 11) is re-associated
// after a switch; open, WEP and WAPI links are not.
bool ReassociatesAfterWmmChange(int encryptionStatus);
