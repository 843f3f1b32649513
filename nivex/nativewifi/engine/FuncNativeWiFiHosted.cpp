// FuncNativeWiFi's extended access point: the hosted network of the open
// interface (CHostedNetwork) and connection sharing through Hoskel.exe.
#include "ConnectionSharing.h"
#include "FuncNativeWiFi.h"
#include "HostedNetwork.h"
#include "Secret.h"
#include "WlanBinding.h"
#include "WlanEngine.h"

// Null has two causes: there is no engine, or the engine has no hosted network to give. Callers
// treat both alike.
CHostedNetwork* FuncNativeWiFi::Hosted() const
{
    return m_pWlanEngine ? m_pWlanEngine->HostedNetwork() : nullptr;
}

int FuncNativeWiFi::ReadExtAPConfig(VdExtApConfig* out, const char* subkey)
{
    CHostedNetwork* hosted = Hosted();
    // Without a hosted network the output is left untouched, so the caller must check the result
    // before reading it.
    return hosted ? hosted->ReadExtAPConfig(out, subkey) : NIVR_ERROR_FAILURE;
}

int FuncNativeWiFi::WriteExtAPConfig(VdExtApConfig config, const char* subkey)
{
    // The parameter is this call's own copy of the settings. The guard comes before the lookup so
    // that the failure path wipes the copy too; the caller's original stays as it is.
    WipeOnExit<VdExtApConfig> wipe(config);
    CHostedNetwork* hosted = Hosted();
    return hosted ? hosted->WriteExtAPConfig(config, subkey) : NIVR_ERROR_FAILURE;
}

DWORD FuncNativeWiFi::HostedNetworkSetup(VdExtApConfig config, const char*)
{
    WipeOnExit<VdExtApConfig> wipe(config);
    CHostedNetwork* hosted = Hosted();
    // The hardware identifier is not used for the setup; only HostedNetworkStartICS passes one on.
    return hosted ? hosted->Setup(config) : kWlanUnbound;
}

DWORD FuncNativeWiFi::HostedNetworkStopUsing()
{
    CHostedNetwork* hosted = Hosted();
    // With no hosted network there is nothing to stop, so this counts as success.
    return hosted ? hosted->StopUsing() : 0;
}

DWORD FuncNativeWiFi::HostedNetworkQuerySettings(VdHostedNetworkSettings* settings)
{
    CHostedNetwork* hosted = Hosted();
    return hosted ? hosted->QuerySettings(settings) : kWlanUnbound;
}

DWORD FuncNativeWiFi::HostedNetworkQueryStatus(VdHostedNetworkStatus* status)
{
    CHostedNetwork* hosted = Hosted();
    return hosted ? hosted->QueryStatus(status) : kWlanUnbound;
}

void FuncNativeWiFi::HostedNetworkStartICS(const char* hardwareId)
{
    // Needs no open interface. The bool result is dropped, so a refused identifier, such as one
    // containing a quote, is not reported to the caller.
    hosted::StartConnectionSharing(hardwareId);
}

void FuncNativeWiFi::HostedNetworkStopICS()
{
    hosted::StopConnectionSharing();
}
