// Helpers shared by the test programs.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "Nivex.h"

namespace testsupport {

// Folder of the running test program, with a trailing backslash.
std::string ExeDir();

// A path of the build machine as Wine sees it (its Z: drive).
std::string WindowsPath(const char* unixPath);

// Whether the Windows version this program runs under is Vista or later.
bool RunningVistaOrLater();

// Writes (replaces) a file; empty text leaves an empty file.
void WriteTextFile(const std::string& path, const std::string& text);
void DeleteFileIfAny(const std::string& path);
// The whole file (shared with its writers); empty when it cannot be read.
std::string ReadTextFile(const std::string& path);

// Dispatches the calling thread's messages for ms milliseconds (its timers
// run meanwhile).
void PumpMessagesFor(DWORD ms);

// Whether a sits above b in the z-order of top-level windows.
bool Above(HWND a, HWND b);

// Writes Nivex.ini beside the test program from [section] key=value lines.
void WriteNivexIni(const std::string& text);

// Collects what the process writes with OutputDebugStringA while it lives.
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(const std::string& text) const;
    void Clear();

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* info);
    void* m_handle;
};

// Nivex.dll loaded by path, its exports found by plain name.
class NivexLibrary {
public:
    explicit NivexLibrary(const std::string& path = ExeDir() + "Nivex.dll");
    ~NivexLibrary();
    NivexLibrary(const NivexLibrary&) = delete;
    NivexLibrary& operator=(const NivexLibrary&) = delete;

    bool Loaded() const { return m_module != nullptr; }
    FARPROC Find(const char* name) const;

    template <typename Fn>
    Fn Get(const char* name) const
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(Find(name)));
    }

private:
    HMODULE m_module;
};

// Loads Nivex.dll anew into *lib, after letting go of the one it held. A
// module of that path still loaded from before (a worker of the library may
// hold it a moment after its host let it go) is waited for; one that stays
// fails the test with a sentence saying so, since the load would get that
// module with its state rather than a fresh one.
void LoadFreshNivex(std::unique_ptr<NivexLibrary>* lib, const std::string& path = ExeDir() + "Nivex.dll");

// An export of a loaded Nivex.dll, typed by its prototype in Nivex.h:
//   NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr)
#define NIVEX_EXPORT(library, name) ((library).Get<decltype(&name)>(#name))

// Sets (or with an empty value removes) a value of
// HKLM\System\CurrentControlSet\Control\Session Manager\Environment and
// puts the old one back when it goes out of scope.
class ScopedProcessorArchitecture {
public:
    explicit ScopedProcessorArchitecture(const char* value);
    ~ScopedProcessorArchitecture();

private:
    std::string m_old;
    bool m_had;
};

}  // namespace testsupport
