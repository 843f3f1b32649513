/*
 * Carries requests over the service's IHV control channel. The two Send methods let
 * ihv::BuildRequest fill a fixed-size block and pass it to IhvRequest, which addresses either the
 * service or the driver. The client handle and the interface are read through pointers at each
 * call, so both must stay valid as long as this object is used.
 */
#include "IhvControl.h"

#include "IhvRequest.h"
#include "WlanBinding.h"

namespace {

constexpr DWORD kS64ReplySize = 37;

}  // namespace

CIhvControl::CIhvControl(HANDLE* client, const wlan::WLAN_INTERFACE_INFO* iface, HMODULE wlanApi)
    : m_phClient(client),
      m_pInterface(iface),
      m_pfnSetSecuritySettings(BindWlanFunction<wlan::PfnWlanSetSecuritySettings>(wlanApi, "WlanSetSecuritySettings")),
      m_pfnIhvControl(BindWlanFunction<wlan::PfnWlanIhvControl>(wlanApi, "WlanIhvControl"))
{
}

DWORD CIhvControl::IhvRequest(bool toDriver, DWORD inSize, void* in, DWORD outSize, void* out, DWORD* returned)
{
    if (!m_pfnIhvControl)
        return kWlanUnbound;
    // Takes the byte count when the caller passes no pointer for it.
    DWORD ignored = 0;
    return m_pfnIhvControl(*m_phClient, &m_pInterface->InterfaceGuid,
                           toDriver ? wlan::kIhvControlDriver : wlan::kIhvControlService, inSize, in, outSize, out,
                           returned ? returned : &ignored);
}

DWORD CIhvControl::SetSecuritySettings(bool standardUsersAllowed)
{
    if (!m_pfnSetSecuritySettings)
        return kWlanUnbound;
    return m_pfnSetSecuritySettings(*m_phClient, wlan::kSecureIhvControl,
                                    standardUsersAllowed ? ihv::kStandardUsersAllowed : ihv::kStandardUsersReadOnly);
}

DWORD CIhvControl::SendS64Start(const wchar_t* text)
{
    uint8_t request[ihv::kRequestSize];
    // Built first, so a refused text leaves the channel's permissions unchanged too.
    if (!ihv::BuildRequest(ihv::kStartS64, text, request))
        return ERROR_INVALID_PARAMETER;
    SetSecuritySettings(true);  // the request goes even when this fails
    uint8_t reply[kS64ReplySize] = {};
    DWORD returned = 0;
    // The reply is received but not passed on; the caller gets only the service's code.
    return IhvRequest(false, sizeof request, request, sizeof reply, reply, &returned);
}

DWORD CIhvControl::SendClientAbort()
{
    uint8_t request[ihv::kRequestSize];
    // A null text cannot be too long, so the result needs no check.
    ihv::BuildRequest(ihv::kClientAbort, nullptr, request);
    DWORD returned = 0;
    return IhvRequest(false, sizeof request, request, 0, nullptr, &returned);
}
