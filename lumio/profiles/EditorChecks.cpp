#include "lumio/profiles/EditorChecks.h"

#include "lumio/language/LanguageTable.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/profiles/SecurityMenuChoices.h"

namespace {

EditorCheck Refuse(EditorField field, int textKey, EditorNext next = EditorNext::Stay)
{
    EditorCheck c;
    c.ok = false;
    c.field = field;
    c.textKey = textKey;
    c.next = next;
    return c;
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Before Windows Vista an infrastructure profile made by hand may leave
// the SSID empty; the driver path then takes any network.
bool SsidRequired(const EditorEntries& e)
{
    if (e.osCode >= VD_OS_VISTA)
        return true;
    return e.adhoc || e.fromScanEntry || e.authChoice == AUTH_CHOICE_WAPI_PSK || e.authChoice == AUTH_CHOICE_WAPI_CERT;
}

} // namespace

int ParseProfileId(const CString& text)
{
    const int n = text.GetLength();
    if (n == 0)
        return -1;
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            return -1;
        value = value * 10 + (ch - '0');
        if (value > kProfileIdMax)
            return -1;
    }
    return value;
}

EditorCheck CheckEditorEntries(const EditorEntries& e, const EditorLookups& lookups)
{
    if (e.name.IsEmpty())
        return Refuse(EditorField::ProfileName, IDS_INPUTPROFILENAME);
    if (e.name.GetLength() > kProfileNameMax)
        return Refuse(EditorField::ProfileName, IDS_PROFILENAMELENGTH);
    // The store keeps no name that begins or ends with a blank.
    if (IsBlank(e.name[0]) || IsBlank(e.name[e.name.GetLength() - 1]))
        return Refuse(EditorField::ProfileName, IDS_PROFILENAMEBLANK);
    if (e.ssid.IsEmpty() && SsidRequired(e))
        return Refuse(EditorField::Ssid, IDS_ADHOCINPUTSSID);

    if ((e.newProfile || e.name.CompareNoCase(e.loadedName) != 0) && lookups.checkDuplicatedName &&
        lookups.checkDuplicatedName(e.name) == -16)
        return Refuse(EditorField::ProfileName, IDS_DUPLIPROF);

    if (e.osCode < VD_OS_VISTA) {
        if (e.profileIdText.IsEmpty())
            return Refuse(EditorField::ProfileId, IDS_PROF_IDREQUIRED);
        const int id = ParseProfileId(e.profileIdText);
        if (id < kProfileIdMin)
            return Refuse(EditorField::ProfileId, IDS_PROF_IDLIMITED);
        if (id != e.loadedProfileId || e.newProfile) {
            // An answer that is neither free nor taken stops the save: the
            // ID may be another profile's.
            const int answer = lookups.isDuplicateProfileId ? lookups.isDuplicateProfileId(id) : 2;
            if (answer == 0)
                return Refuse(EditorField::ProfileId, IDS_DUPLIPROFID);
            if (answer == 3)
                return Refuse(EditorField::ProfileId, IDS_PROF_IDOVERFLOW, EditorNext::Close);
            if (answer != 1)
                return Refuse(EditorField::ProfileId, IDS_PROF_IDCHECKFAIL);
        }
    }

    // A WAPI certificate profile needs both certificates, on every Windows version.
    if (e.authChoice == AUTH_CHOICE_WAPI_CERT) {
        if (e.wapiUserCert.IsEmpty())
            return Refuse(EditorField::WapiUserCert, IDS_NO_USER_CERT);
        if (e.wapiAsCert.IsEmpty())
            return Refuse(EditorField::WapiAsCert, IDS_NO_AS_CERT);
    }

    if (e.channelText.IsEmpty())
        return Refuse(EditorField::Channel, IDS_SYSCONFIG_NO_CHANN_4_ADHOC, EditorNext::ShowAdvanced);
    return EditorCheck();
}
