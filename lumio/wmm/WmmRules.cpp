/*
 * Converts between the page's plain values and the driver's records, and checks typed texts before
 * they are used. The peer address goes from stored text to six boxes and then to bytes, while the
 * direct-link table is turned into rows whose address text can later find the entry to tear down.
 * Nothing is kept between calls.
 */
#include "lumio/wmm/WmmRules.h"

#include <string.h>

#include "nivex/codecs/MacText.h"

VdWmmSetting WmmSettingOf(const WmmValues& v)
{
    VdWmmSetting s;
    // Fields not assigned below go out as zero.
    memset(&s, 0, sizeof s);
    s.DLSCapable = v.dls;
    s.WMMCapable = v.wmm;
    s.APSDCapable = v.apsd;
    s.APSDAC_BE = v.acBe;
    s.APSDAC_BK = v.acBk;
    s.APSDAC_VI = v.acVi;
    s.APSDAC_VO = v.acVo;
    return s;
}

WmmValues WmmValuesOf(const VdWmmSetting& s)
{
    WmmValues v;
    v.dls = s.DLSCapable ? 1 : 0;
    v.wmm = s.WMMCapable ? 1 : 0;
    v.apsd = s.APSDCapable ? 1 : 0;
    v.acBe = s.APSDAC_BE ? 1 : 0;
    v.acBk = s.APSDAC_BK ? 1 : 0;
    v.acVi = s.APSDAC_VI ? 1 : 0;
    v.acVo = s.APSDAC_VO ? 1 : 0;
    return v;
}

std::string PowerSaveText(const WmmValues& v, const char* enabled, const char* disabled)
{
    // Here power save must be exactly 1, while a category counts as on for a nonzero value.
    if (v.apsd != 1)
        return disabled;
    std::string text = enabled;
    if (v.acBe)
        text += ":AC_BE";
    if (v.acBk)
        text += ":AC_BK";
    if (v.acVi)
        text += ":AC_VI";
    if (v.acVo)
        text += ":AC_VO";
    return text;
}

bool StoredPeerBoxes(const char* stored, std::string boxes[6])
{
    bool ok = stored && strlen(stored) == 12;
    for (int i = 0; ok && i < 12; ++i)
        ok = HexDigit(stored[i]) >= 0;
    // The boxes are filled or emptied together: "001122AABBCC" gives "00", "11", "22", "AA", "BB",
    // "CC".
    for (int i = 0; i < 6; ++i)
        boxes[i] = ok ? std::string(stored + 2 * i, 2) : std::string();
    return ok;
}

PeerCheck CheckPeerBoxes(const std::string boxes[6], const uint8_t ownMac[6], uint8_t mac[6])
{
    uint8_t bytes[6];
    for (int i = 0; i < 6; ++i) {
        if (boxes[i].size() != 2)
            return PeerCheck::Invalid;
        const int hi = HexDigit(boxes[i][0]);
        const int lo = HexDigit(boxes[i][1]);
        if (hi < 0 || lo < 0)
            return PeerCheck::Invalid;
        bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    static const uint8_t kZeros[6] = {0, 0, 0, 0, 0, 0};
    static const uint8_t kOnes[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // All ones also has the group bit set, so this test must come before the one below to report
    // Invalid.
    if (memcmp(bytes, kZeros, 6) == 0 || memcmp(bytes, kOnes, 6) == 0 || memcmp(bytes, ownMac, 6) == 0)
        return PeerCheck::Invalid;
    if (bytes[0] & 1)
        return PeerCheck::Group;
    memcpy(mac, bytes, 6);
    return PeerCheck::Ok;
}

bool ParseDlsTimeout(const std::string& text, uint16_t* seconds)
{
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Checked after each digit, so value stays at most 655359 and cannot wrap however long the
        // text is.
        if (value > 65535)
            return false;
    }
    *seconds = static_cast<uint16_t>(value);
    return true;
}

std::vector<DlsRow> DlsRowsOf(const VdDlsEntry (&table)[4])
{
    std::vector<DlsRow> rows;
    for (const VdDlsEntry& e : table)
        if (e.Valid == 1 && e.Status == 2)
            rows.push_back({FormatMacText(e.PeerMac), e.Timeout});
    return rows;
}

bool TearDownEntry(const VdDlsEntry (&table)[4], const std::string& macText, VdDlsEntry* entry)
{
    for (const VdDlsEntry& e : table) {
        // Status is not looked at, so a valid entry that DlsRowsOf leaves out can still match.
        if (e.Valid == 1 && FormatMacText(e.PeerMac) == macText) {
            *entry = e;
            entry->Valid = 0;
            return true;
        }
    }
    return false;
}

bool ReassociatesAfterWmmChange(int s)
{
    return s == 4 || s == 5 || s == 6 || s == 7 || s == 10 || s == 11;
}
