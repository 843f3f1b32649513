// The advanced settings page's decisions as plain functions: wireless-mode
// texts and modes, the MCS list, the roaming threshold, whether an APPLY
// needs a flush and reconnect, and which rows the page shows.
#pragma once

#include <string>

class CHTTable;

// The three wireless-mode texts of the mode list (IDS_PHY_24G, IDS_PHY_5G,
// IDS_PHY_24_5G); MODE_TEXT_NONE for a text that is none of them.
enum ModeText { MODE_TEXT_NONE = -1, MODE_TEXT_24G, MODE_TEXT_5G, MODE_TEXT_24_5G };

// From text to mode the 802.11n column applies when the adapter supports
// 802.11n, unless the 802.11n choice is shown and its box is off.
bool TextUses11nModes(int nSupport, int select11nDialog, int enable11n);
// From mode to text the 802.11n column applies when the adapter supports
// 802.11n or the box is on.
bool ModeUses11nModes(int nSupport, int enable11n);
// VdPhyMode of a text, without and with 802.11n: VD_PHY_BG/VD_PHY_BGN (B/G),
// VD_PHY_A/VD_PHY_AN (A), VD_PHY_ABG/VD_PHY_ABGN (A/B/G); VD_PHY_BG for no text.
int TextToPhyMode(ModeText text, bool with11n);
// The text of a mode; A/B/G modes only with 5 GHz support; anything else
// the 2.4 GHz text.
ModeText PhyModeToText(int mode, bool with11n, bool aSupport);
// The 802.11n modes (VD_PHY_ABGN, VD_PHY_AN, VD_PHY_BGN) whose HT group the
// page can show.
bool IsHtMode(int mode);
// The 2.4 GHz and 5 GHz region rows a mode shows.
struct RegionRowsShown {
    bool band24;
    bool band5;
};
RegionRowsShown RegionRowsFor(int mode);

// The MCS list: 33 (Auto), 0 to 15, 32.
enum { MCS_AUTO = 33, MCS_TABLE_SIZE = 18 };
extern const int kMcsTable[MCS_TABLE_SIZE];
// autoText for 33, else the number.
std::string McsToText(int mcs, const char* autoText);
// 33 for the auto text, the number for a listed number, -1 otherwise.
int McsTextToIndex(const std::string& text, const char* autoText);
// "Tx Rate: %.2f Mbps", or "Tx Rate: Not Available" for Auto (33, which
// has no rate) and for a combination the table lacks.
std::string HtRateLine(CHTTable& table, int bandwidth, int guardInterval, int mcs);

// The threshold edit's text: decimal digits with at most one leading minus
// and at most three digits. "" reads as 0. false for anything else.
bool ParseThresholdText(const char* text, int* dbm);
bool ThresholdInRange(int dbm);

// The list selections an APPLY compares with those of the last one.
struct AdvanceSelections {
    int region24;
    int region5;
    int mode;
};
// A changed band, region, width or 802.11n choice flushes and reconnects.
bool ApplyNeedsReconnect(const AdvanceSelections& before, const AdvanceSelections& now, bool settingsChanged);

// The B/G, transmit-rate and HT rows of the page for one state.
struct AdvanceRowInputs {
    int mode;             // TextToPhyMode of the selected text
    int nSupport;         // NIVR_Is80211NSupport
    int enable11n;        // the 802.11n box
    int htSettingSwitch;  // Lumio.ini "HT Setting"
    int select11nDialog;  // Lumio.ini "Select11nDialog"
    int txRateSwitch;     // Lumio.ini "TxRate"
    int bgSwitch;         // Lumio.ini "BgProtection"
    int winOs;            // NIVR_GetWinOS
    int allowBw40Bg;      // NIVR_CheckIfAllowBW40InBGBand
    int allowBw40A;       // NIVR_CheckIfAllowBW40InABand
    int htMode;           // the HT-mode radios
};
struct AdvanceRows {
    bool htGroup;
    bool rateLabel;
    bool rateList;
    bool rateListEnabled;
    bool bgRow;
    bool autoWidthEnabled;
    bool htDetailsEnabled;  // width, guard interval and STBC rows
};
AdvanceRows AdvanceRowsFor(const AdvanceRowInputs& in);

// Whether 40 MHz is allowed for a mode by the driver's band answers.
bool Bw40Allowed(int mode, int allowBw40Bg, int allowBw40A);
