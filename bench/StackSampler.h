// A sampling profiler for one thread of this process: another thread stops
// it every millisecond, unwinds its stack from the modules' own unwind
// tables (read once, so that nothing is looked up or allocated while the
// thread is stopped) and keeps the return addresses. The samples are written
// module-relative for a script to name (scripts/bench-profile).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#ifdef _WIN64
class StackSampler {
public:
    // Starts sampling `thread` (a handle with suspend and context rights).
    bool Start(HANDLE thread);
    void Stop();
    // The modules and the samples, one line each; false when not written.
    bool Write(const char* path) const;
    size_t Samples() const { return m_count; }

private:
    struct Module {
        DWORD64 base = 0;
        DWORD64 end = 0;
        const RUNTIME_FUNCTION* functions = nullptr;
        DWORD count = 0;
        std::string name;
    };
    static DWORD WINAPI Run(LPVOID self);
    void ReadModules();
    const Module* ModuleOf(DWORD64 pc) const;
    const RUNTIME_FUNCTION* FunctionOf(const Module& module, DWORD64 pc) const;
    int Unwind(CONTEXT& context, DWORD64* frames, int most) const;
    bool ReturnIntoWin32u(DWORD64 value) const;

    static constexpr int kDepth = 160;
    static constexpr size_t kMostSamples = 60000;
    std::vector<Module> m_modules;
    std::vector<DWORD64> m_frames;  // kDepth a sample, 0 after the last
    size_t m_count = 0;
    HANDLE m_target = nullptr;
    const Module* m_win32u = nullptr;
    DWORD64 m_stackTop = 0;
    HANDLE m_thread = nullptr;
    volatile LONG m_stop = 0;
};
#else
// The unwinder reads the x64 unwind tables; a 32-bit build samples nothing.
class StackSampler {
public:
    bool Start(HANDLE) { return false; }
    void Stop() {}
    bool Write(const char*) const { return false; }
    size_t Samples() const { return 0; }
};
#endif
