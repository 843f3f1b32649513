/*
 * Puts a DLL in the Windows folder's System32, or clears that place, for one object's lifetime,
 * and builds network records for its script. A failed constructor step returns early, leaving
 * Ready() false. Script calls need the module still loaded.
 */
#include "InstalledParmis.h"

#include <string.h>

#include "TestSupport.h"

std::string InstalledParmis::Path()
{
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\System32\\Parmis.dll";
}

InstalledParmis::InstalledParmis(bool present) : m_module(nullptr), m_ready(false)
{
    DeleteFileA(Path().c_str());
    if (!present) {
        // Ready here means the place is empty; a file that could not be deleted leaves it false.
        m_ready = GetFileAttributesA(Path().c_str()) == INVALID_FILE_ATTRIBUTES;
        return;
    }
    if (!CopyFileA((testsupport::ExeDir() + "Parmis.dll").c_str(), Path().c_str(), FALSE))
        return;
    m_module = LoadLibraryA(Path().c_str());
    if (!m_module)
        return;
    Get<ParmisSimResetFn>("ParmisSim_Reset")();
    m_ready = true;
}

InstalledParmis::~InstalledParmis()
{
    if (m_module) {
        Get<ParmisSimResetFn>("ParmisSim_Reset")();
        FreeLibrary(m_module);
    }
    // Follows FreeLibrary because Windows refuses to delete a DLL that is still mapped.
    DeleteFileA(Path().c_str());
}

void InstalledParmis::LetGoOfModule()
{
    if (m_module)
        FreeLibrary(m_module);
    // Null makes the destructor skip its reset and a second FreeLibrary.
    m_module = nullptr;
}

std::string InstalledParmis::Calls() const
{
    char text[4096] = {};
    Get<ParmisSimCallsFn>("ParmisSim_Calls")(text, sizeof text);
    return text;
}

ParmisSimNetwork EapNetwork(const char* ssid, uint32_t eapMethod, const char* identity, const char* password)
{
    ParmisSimNetwork net;
    memset(&net, 0, sizeof net);
    // The zeroed last byte is never overwritten, so overlong text is cut but stays terminated.
    strncpy(net.Ssid, ssid, sizeof net.Ssid - 1);
    net.EapMethod = eapMethod;
    strncpy(net.Identity, identity, sizeof net.Identity - 1);
    strncpy(net.Password, password, sizeof net.Password - 1);
    return net;
}

ParmisSimNetwork PskNetwork(const char* ssid, const std::string& key)
{
    ParmisSimNetwork net;
    memset(&net, 0, sizeof net);
    strncpy(net.Ssid, ssid, sizeof net.Ssid - 1);
    // The key is counted, not terminated, so it may fill Psk completely; a longer one is cut.
    net.PskLength = static_cast<uint32_t>(key.size() < sizeof net.Psk ? key.size() : sizeof net.Psk);
    memcpy(net.Psk, key.data(), net.PskLength);
    return net;
}
