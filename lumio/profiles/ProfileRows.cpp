/*
 * Turns link state, user rights and stored profile fields into what a profile list shows: the
 * marked row, the enabled buttons and the detail texts. The functions keep no state between calls
 * and work from their arguments, so a caller gathers the system and link values first. Buttons are
 * decided in two ways, from the row count alone or from the selected profile.
 */
#include "lumio/profiles/ProfileRows.h"

#include "lumio/language/LanguageTable.h"
#include "nivex/include/ProfileValues.h"

int ActiveRowOf(const std::vector<CString>& names, const CString& activeName)
{
    // Without this test a row with an empty name would match an empty active name.
    if (activeName.IsEmpty())
        return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].CompareNoCase(activeName) == 0)
            return static_cast<int>(i);
    return -1;
}

bool RowMarksShown(int osCode, const CString& activeProfileIcon)
{
    return osCode < VD_OS_VISTA || activeProfileIcon == CString("1");
}

int ActiveRowMark(const RowMarkInput& in)
{
    if (in.connectState != 3 || in.bssidZero || !in.profileInEffect || in.wpsFlag != 0)
        return kRowMarkActive;
    // A profile without an SSID skips this test, so it fits whatever network is linked.
    if (!in.rowSsid.IsEmpty() && in.rowSsid != in.linkSsid)
        return kRowMarkActive;
    if (in.networkType != 0)
        return kRowMarkConnected;
    // Only ad hoc profiles get this far: profile channel 6 with the link on channel 11 gives
    // kRowMarkActive.
    return in.profileChannel == in.linkChannel ? kRowMarkConnected : kRowMarkActive;
}

ProfileButtons ButtonsForList(const ProfileUser& user, int rows)
{
    ProfileButtons b;
    b.edit = b.remove = b.activate = b.exportFile = rows > 0;
    if (user.Restricted())
        b.add = b.edit = b.remove = b.import = b.exportFile = false;
    return b;
}

ProfileButtons ButtonsForSelection(const ProfileUser& user, bool selected, const ActivateInput& p)
{
    ProfileButtons b;
    b.add = b.import = !user.Restricted();
    if (!selected)
        return b;
    b.edit = b.remove = b.exportFile = !user.Restricted();
    // Tested before the user's rights, so it binds administrators too.
    if (p.osCode >= VD_OS_WIN7 && p.accessPointMode && p.networkType == 0) {
        b.activate = false;  // an ad hoc network cannot start while the adapter serves as an access point
    } else if (p.wpaCapable || !user.Restricted()) {
        b.activate = true;
    } else {
        // A restricted user may start only what needs no secret typed in.
        b.activate = p.use8021X == 0 && p.authMode != VD_AUTH_WPA_PSK && p.authMode != VD_AUTH_WPA2_PSK;
    }
    return b;
}

CString ShortDetailText(const CString& text)
{
    // Shortened text is 15 characters long, 13 and two dots; a text of 14 stays whole.
    if (text.GetLength() < 15)
        return text;
    return text.Left(13) + "..";
}

namespace {

// The scan stops at the array's size, since a name that fills the array has no terminator.
CString Field(const char* field, size_t size)
{
    size_t n = 0;
    while (n < size && field[n])
        ++n;
    return CString(field, static_cast<int>(n));
}

} // namespace

ProfileDetailTexts DetailTextsOf(const VdProfile& p, int channel, const std::function<CString(int slot)>& text)
{
    // The stored value is the index into these tables, so their order must not change. A 0 marks a
    // value without a text, which slotText turns into an empty string.
    static const int kNetworkTypes[] = {IDS_ADHOC, IDS_INFRA, IDS_AUTO};
    static const int kAuthModes[] = {IDS_OPENSYSTEM, IDS_SHARED, 0, IDS_WPA, IDS_WPAPSK, IDS_WPANONE, IDS_WPA2,
                                     IDS_WPA2PSK, 0, 0, IDS_WAPIPSK, IDS_WAPICA, 0, IDS_CCKM, IDS_CCX};
    static const int kCiphers[] = {IDS_WEP, IDS_NONE, 0, 0, IDS_TKIP, 0, IDS_AES, 0, 0, IDS_SMS4, IDS_TKIP_MFP,
                                   IDS_AES_MFP};
    static const char* const kTxPower[] = {"Auto", "100%", "75 %", "50 %", "25 %", "10 %", "Lowest"};
    const auto slotText = [&text](int slot) { return slot ? text(slot) : CString(); };

    ProfileDetailTexts d;
    d.name = ShortDetailText(Field(p.ProfileName, sizeof p.ProfileName));
    // An SSID is counted, not terminated; the cap keeps a larger stored length from reading past
    // its 32 bytes.
    const ULONG ssidLength = p.SSID.SsidLength > 32 ? 32 : p.SSID.SsidLength;
    d.ssid = ShortDetailText(CString(reinterpret_cast<const char*>(p.SSID.Ssid), static_cast<int>(ssidLength)));
    if (p.NetworkType < 3)
        d.networkType = text(kNetworkTypes[p.NetworkType]);
    // A mode past the table's end takes entry 0, so 20 shows as open system, while 2 hits a gap
    // and shows nothing.
    d.auth = slotText(kAuthModes[p.AuthMode < 15 ? p.AuthMode : 0]);
    d.encryption = slotText(kCiphers[p.CipherMode < 12 ? p.CipherMode : 0]);
    d.use8021X = p.Use8021X ? "YES" : "NO";
    if (p.NetworkType == VD_NETWORK_INFRASTRUCTURE)
        d.channel = "Auto";
    else if (channel > 0)
        d.channel.Format("%d", channel);
    d.powerSave = p.NetworkType == VD_NETWORK_ADHOC ? CString("n/a") : text(p.ProfilePSMode ? IDS_SYS_PSM : IDS_SYS_CAM);
    if (p.TXPower < 7)
        d.txPower = kTxPower[p.TXPower];
    if (p.UseRts)
        d.rts.Format("%u", p.RtsThresh);
    else
        d.rts = "n/a";
    if (p.UseFrag)
        d.frag.Format("%u", p.FragThresh);
    else
        d.frag = "n/a";
    return d;
}
