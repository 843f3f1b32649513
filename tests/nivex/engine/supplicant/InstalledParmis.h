// The stand-in Parmis.dll where Nivex looks for it, in the Windows folder's
// System32, or the place kept empty; and the stand-in's script functions,
// reached through the same loaded instance as Nivex's. Tests that use it
// take the ctest LOCK "parmis".
#pragma once

#include <windows.h>

#include <string>

#include "ParmisScript.h"

class InstalledParmis {
public:
    // present: the stand-in beside the test program is copied into place and
    // loaded; otherwise no Parmis.dll is left in place.
    explicit InstalledParmis(bool present);
    ~InstalledParmis();
    InstalledParmis(const InstalledParmis&) = delete;
    InstalledParmis& operator=(const InstalledParmis&) = delete;

    bool Ready() const { return m_ready; }
    static std::string Path();

    void SetInitAnswer(int answer) { Get<ParmisSimSetInitAnswerFn>("ParmisSim_SetInitAnswer")(answer); }
    void SetConfigAnswer(int answer) { Get<ParmisSimSetConfigAnswerFn>("ParmisSim_SetConfigAnswer")(answer); }
    bool AddNetwork(const ParmisSimNetwork& net) { return Get<ParmisSimAddNetworkFn>("ParmisSim_AddNetwork")(&net); }
    std::string Calls() const;
    bool LastInit(ParmisSimInit* out) const { return Get<ParmisSimLastInitFn>("ParmisSim_LastInit")(out) == 1; }
    bool LastProfile(VsProfile* out, uint32_t* size) const
    {
        return Get<ParmisSimLastProfileFn>("ParmisSim_LastProfile")(out, size) == 1;
    }
    int WaitExchange(uint32_t ms = 10000) { return Get<ParmisSimWaitExchangeFn>("ParmisSim_WaitExchange")(ms); }
    int RaiseEvent(uint32_t type, const void* data, void* reply)
    {
        return Get<ParmisSimRaiseEventFn>("ParmisSim_RaiseEvent")(type, data, reply);
    }

    void HoldNext(const char* entry) { Get<ParmisSimHoldNextFn>("ParmisSim_HoldNext")(entry); }
    bool WaitHeld(uint32_t ms = 30000) { return Get<ParmisSimWaitHeldFn>("ParmisSim_WaitHeld")(ms) == 1; }
    void LetGo() { Get<ParmisSimLetGoFn>("ParmisSim_LetGo")(); }
    void HoldNextUntil(const char* entry, HANDLE letGo)
    {
        Get<ParmisSimHoldNextUntilFn>("ParmisSim_HoldNextUntil")(entry, letGo);
    }
    const void* LastProfileAddress() const
    {
        return Get<ParmisSimLastProfileAddressFn>("ParmisSim_LastProfileAddress")();
    }

    // A script function by name, for use once the test let go of the
    // stand-in (while another holder keeps it loaded).
    template <typename Fn>
    Fn Get(const char* name) const
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }
    // The loaded stand-in.
    HMODULE Module() const { return m_module; }
    // The test lets go of the stand-in: it stays loaded as long as another
    // holds it, and this object's script calls end here.
    void LetGoOfModule();

private:
    HMODULE m_module;
    bool m_ready;
};

// An 802.1X network of the stand-in's server.
ParmisSimNetwork EapNetwork(const char* ssid, uint32_t eapMethod, const char* identity, const char* password);
// A pre-shared-key network of the stand-in's server.
ParmisSimNetwork PskNetwork(const char* ssid, const std::string& key);
