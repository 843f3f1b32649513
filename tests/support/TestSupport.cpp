/*
 * Gives the test programs their file, window, debug output and library helpers. Files are found
 * relative to the running program through ExeDir. DebugCapture listens for the exception that
 * OutputDebugStringA raises and keeps the texts in storage shared by the process. LoadFreshNivex
 * builds on NivexLibrary and waits until the old module is gone, so that a test starts with new
 * library state.
 */
#include "TestSupport.h"

#include <stdio.h>
#include <string.h>

#include <mutex>

#include <gtest/gtest.h>

namespace testsupport {

std::string ExeDir()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    // Keeps the backslash: for "C:\t\a.exe" it is found at 4 and the first five characters,
    // "C:\t\", remain.
    return s.substr(0, s.rfind('\\') + 1);
}

// Expects an absolute path, since the drive is simply put in front: "/home/x" becomes "Z:\home\x".
std::string WindowsPath(const char* unixPath)
{
    std::string path = "Z:" + std::string(unixPath);
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

bool RunningVistaOrLater()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&info);
#pragma GCC diagnostic pop
    // Windows 8.1 and later report 6.2 to a program whose manifest does not name them, which still
    // passes this test. If the call fails, the zeroed version gives false.
    return info.dwMajorVersion >= 6;
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the line ends as the caller wrote them. A file that cannot be opened is
    // skipped without a report.
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

void DeleteFileIfAny(const std::string& path)
{
    DeleteFileA(path.c_str());
}

bool Above(HWND a, HWND b)
{
    // GW_HWNDNEXT leads to the next window below, so the walk goes down from a. A window is not
    // above itself.
    for (HWND w = ::GetWindow(a, GW_HWNDNEXT); w; w = ::GetWindow(w, GW_HWNDNEXT))
        if (w == b)
            return true;
    return false;
}

void PumpMessagesFor(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    // The queue is emptied at least once, even for ms = 0.
    do {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(2);
    } while (::GetTickCount() - start < ms);
}

std::string ReadTextFile(const std::string& path)
{
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD read = 0;
    // A successful read of 0 bytes marks the end of the file.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

void WriteNivexIni(const std::string& text)
{
    WriteTextFile(ExeDir() + "Nivex.ini", text);
}

namespace {
// The handler gets no context pointer, so the lines live here and not in the object; constructing
// another DebugCapture empties them. The lock is needed because any thread may write debug output.
std::mutex s_captureLock;
std::vector<std::string> s_captured;
}  // namespace

DebugCapture::DebugCapture() : m_handle(AddVectoredExceptionHandler(1, &DebugCapture::Handler))
{
    Clear();
}

DebugCapture::~DebugCapture()
{
    RemoveVectoredExceptionHandler(m_handle);
}

LONG CALLBACK DebugCapture::Handler(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    // The first parameter is the length including the terminator, the second the address of the
    // text: "abc" arrives with length 4 and is stored as 3 characters.
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
        size_t length = static_cast<size_t>(record->ExceptionInformation[0]);
        if (text && length > 0) {
            std::lock_guard<std::mutex> lock(s_captureLock);
            s_captured.emplace_back(text, length - 1);
        }
    }
    // The exception is only observed; passing it on lets OutputDebugStringA finish as usual.
    return EXCEPTION_CONTINUE_SEARCH;
}

std::vector<std::string> DebugCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(s_captureLock);
    return s_captured;
}

bool DebugCapture::Contains(const std::string& text) const
{
    // Lines() returns a copy, so the search runs without holding the lock.
    for (const std::string& line : Lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

void DebugCapture::Clear()
{
    std::lock_guard<std::mutex> lock(s_captureLock);
    s_captured.clear();
}

NivexLibrary::NivexLibrary(const std::string& path) : m_module(LoadLibraryA(path.c_str())) {}

NivexLibrary::~NivexLibrary()
{
    if (m_module)
        FreeLibrary(m_module);
}

FARPROC NivexLibrary::Find(const char* name) const
{
    // Null for a library that did not load as well as for a missing export; NIVEX_EXPORT calls the
    // result without a test.
    return m_module ? GetProcAddress(m_module, name) : nullptr;
}

void LoadFreshNivex(std::unique_ptr<NivexLibrary>* lib, const std::string& path)
{
    lib->reset();
    // A bound far beyond any worker's last steps, checked now and then.
    bool gone = GetModuleHandleA(path.c_str()) == nullptr;
    // 3000 waits of 20 ms make the minute named in the failure text. GetModuleHandleA adds no
    // reference, so the check itself does not keep the module loaded.
    for (int i = 0; i < 3000 && !gone; ++i) {
        Sleep(20);
        gone = GetModuleHandleA(path.c_str()) == nullptr;
    }
    if (!gone)
        ADD_FAILURE() << path << " from before is still loaded a minute after it was let go: this test would get "
                      << "that module and its state, not a fresh one";
    // Also reached after the failure above, which does not end the test, so *lib holds an object
    // either way.
    lib->reset(new NivexLibrary(path));
}

namespace {
const char kEnvironmentKey[] = "System\\CurrentControlSet\\Control\\Session Manager\\Environment";
}

ScopedProcessorArchitecture::ScopedProcessorArchitecture(const char* value) : m_had(false)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kEnvironmentKey, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    char old[128];
    // One byte is held back for the terminator set below, because registry strings may be stored
    // without one.
    DWORD size = sizeof old - 1, type = 0;
    if (RegQueryValueExA(key, "PROCESSOR_ARCHITECTURE", nullptr, &type, reinterpret_cast<BYTE*>(old), &size) ==
        ERROR_SUCCESS) {
        old[size] = '\0';
        m_old = old;
        // Tells an absent value from an empty one, so the destructor knows whether to write or
        // delete.
        m_had = true;
    }
    if (value && *value)
        RegSetValueExA(key, "PROCESSOR_ARCHITECTURE", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>(strlen(value) + 1));
    else
        RegDeleteValueA(key, "PROCESSOR_ARCHITECTURE");
    RegCloseKey(key);
}

ScopedProcessorArchitecture::~ScopedProcessorArchitecture()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kEnvironmentKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    if (m_had)
        RegSetValueExA(key, "PROCESSOR_ARCHITECTURE", 0, REG_SZ, reinterpret_cast<const BYTE*>(m_old.c_str()),
                       static_cast<DWORD>(m_old.size() + 1));
    else
        RegDeleteValueA(key, "PROCESSOR_ARCHITECTURE");
    RegCloseKey(key);
}

}  // namespace testsupport
