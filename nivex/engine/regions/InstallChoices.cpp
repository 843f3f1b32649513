// The choices made at installation, applied once: which configuration tool
// manages the adapter, and the TX burst setting.
#include <string.h>

#include "AdvanceSettings.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "RegAccess.h"

namespace {

constexpr char kInstallKey[] = "SOFTWARE\\VANDEK\\WLAN\\InstallShield";

// A 32-bit value the installer wrote, or fallback when it does not read.
// The installer of a 32-bit product writes to the 32-bit registry view
// (Wow6432Node on 64-bit Windows), so that is where its choices are read,
// whatever view the rest of the library uses.
uint32_t ReadInstallChoice(const char* valueName, uint32_t fallback)
{
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD length = sizeof value;
    if (AdapterFunc::ReadRegValueInView(HKEY_LOCAL_MACHINE, kInstallKey, valueName, &type, &value, &length,
                                        KEY_WOW64_32KEY) != 1 ||
        type != REG_DWORD || length != sizeof value) {
        DebugLog("[VQ][Nivex] The installer's %s does not read, %lu taken\n", valueName,
                 static_cast<unsigned long>(fallback));
        return fallback;
    }
    return value;
}

}  // namespace

int MS80211::RunOnceInitConfigTool(int* tool)
{
    const AdapterKey subkey(m_Adapter.DriverInstance);
    char marker[kSettingBufferSize];
    const int read = ReadAdapterSetting(subkey.c_str(), "RunOnceInitConfigTool", marker);
    if (read == NIVR_ERROR_SUCCESS)
        return NIVR_ERROR_SUCCESS;
    const int choice = static_cast<int>(ReadInstallChoice("ConfigToolSelect", 1));
    if (tool)
        *tool = choice;
    WriteAdapterNumber(subkey.c_str(), "RunOnceInitConfigTool", choice);
    return read;
}

void MS80211::RunOnceInitConfigTxBurst()
{
    const AdapterKey subkey(m_Adapter.DriverInstance);
    char marker[kSettingBufferSize];
    if (ReadAdapterSetting(subkey.c_str(), "RunOnceInitConfigTxBurst", marker) == NIVR_ERROR_SUCCESS)
        return;
    uint32_t burst = m_Adapter.ChipFamily >= VNK30 && m_Adapter.ChipFamily <= VNK40
                         ? 1
                         : ReadInstallChoice("ConfigTxBurstSelect", 0);
    if (burst > 1)
        burst = 0;

    // Without the driver's station configuration nothing is applied, and the
    // choice is tried again at the next start.
    VdStaConfig config;
    if (!QueryValue(OidForOs(Oid::QueryStaConfig), &config)) {
        DebugLog("[VQ][Nivex] RunOnceInitConfigTxBurst: the station configuration does not read\n");
        return;
    }
    config.TxBurst = burst;
    config.Word6 = 0;
    if (SetOID(OidForOs(Oid::SetStaConfig), &config, sizeof config) != 1) {
        DebugLog("[VQ][Nivex] RunOnceInitConfigTxBurst: the driver refused the station configuration\n");
        return;
    }
    WriteAdapterNumber(subkey.c_str(), "TXBurst", static_cast<int>(burst));
    WriteAdapterNumber(subkey.c_str(), "RunOnceInitConfigTxBurst", static_cast<int>(burst));
}
