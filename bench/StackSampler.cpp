/*
 * Takes stack samples of a running thread and writes them as text. Start reads the module tables
 * and sets aside room for the samples before it creates the sampling thread; Run then suspends the
 * target, has Unwind fill the next row of m_frames, and resumes it. Stop waits for that thread to
 * end, so Write belongs after it, when m_count and m_frames no longer change. Where the ordinary
 * unwinding gets stuck, Unwind searches the raw stack for a return address into win32u.dll and
 * goes on from there.
 */
#include "StackSampler.h"

#include <psapi.h>
#include <stdio.h>

#include <algorithm>

#ifdef _WIN64

bool StackSampler::Start(HANDLE thread)
{
    ReadModules();
    // Room for the full number of samples is taken now: the suspended thread may hold the heap
    // lock, and an allocation in the sampler would then wait forever. The zeros also end each row.
    m_frames.assign(kMostSamples * kDepth, 0);
    m_count = 0;
    m_target = thread;
    m_stop = 0;
    m_win32u = nullptr;
    // Names are full paths, so only the last ten characters are compared. The pointer goes into
    // m_modules, which must not change while sampling runs; it stays null when the DLL is not
    // loaded, and no callback is then crossed.
    for (const Module& m : m_modules)
        if (m.name.size() >= 10 && _stricmp(m.name.c_str() + m.name.size() - 10, "win32u.dll") == 0)
            m_win32u = &m;
    // The top of the sampled thread's stack: it is this thread's (the sampler
    // starts from the thread it samples).
    MEMORY_BASIC_INFORMATION stack = {};
    ::VirtualQuery(&stack, &stack, sizeof stack);
    // The region found holds a local variable of this thread, and its end bounds the stack search
    // in Unwind.
    m_stackTop = reinterpret_cast<DWORD64>(stack.BaseAddress) + stack.RegionSize;
    m_thread = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
    return m_thread != nullptr;
}

// Does nothing without a running sampler, so a second call is harmless. If Run has already ended
// because its room was full, the wait returns at once.
void StackSampler::Stop()
{
    if (!m_thread)
        return;
    ::InterlockedExchange(&m_stop, 1);
    ::WaitForSingleObject(m_thread, INFINITE);
    ::CloseHandle(m_thread);
    m_thread = nullptr;
}

void StackSampler::ReadModules()
{
    m_modules.clear();
    HMODULE handles[512];
    DWORD needed = 0;
    if (!::EnumProcessModules(::GetCurrentProcess(), handles, sizeof handles, &needed))
        return;
    // needed counts the bytes for all modules, even those that did not fit in handles, hence the
    // limit.
    const DWORD n = std::min<DWORD>(needed / sizeof(HMODULE), 512);
    for (DWORD i = 0; i < n; ++i) {
        auto* base = reinterpret_cast<const BYTE*>(handles[i]);
        auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        Module m;
        m.base = reinterpret_cast<DWORD64>(base);
        m.end = m.base + nt->OptionalHeader.SizeOfImage;
        // On x64 this directory is the table of RUNTIME_FUNCTION entries, sorted by address, which
        // the binary search in FunctionOf relies on.
        const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXCEPTION];
        m.functions = dir.VirtualAddress ? reinterpret_cast<const RUNTIME_FUNCTION*>(base + dir.VirtualAddress) : nullptr;
        m.count = dir.Size / sizeof(RUNTIME_FUNCTION);
        char name[MAX_PATH] = "";
        ::GetModuleFileNameA(handles[i], name, sizeof name);
        m.name = name;
        m_modules.push_back(m);
    }
}

const StackSampler::Module* StackSampler::ModuleOf(DWORD64 pc) const
{
    for (const Module& m : m_modules)
        if (pc >= m.base && pc < m.end)
            return &m;
    return nullptr;
}

// Searches the half-open range lo to hi. With functions at 0x1000-0x1040 and 0x1080-0x10F0, rva
// 0x1050 moves hi to 1, then lo to 1, and gives null, which Unwind takes as a leaf function.
const RUNTIME_FUNCTION* StackSampler::FunctionOf(const Module& m, DWORD64 pc) const
{
    const DWORD rva = static_cast<DWORD>(pc - m.base);
    DWORD lo = 0, hi = m.count;
    while (lo < hi) {
        const DWORD mid = (lo + hi) / 2;
        const RUNTIME_FUNCTION& f = m.functions[mid];
        if (rva < f.BeginAddress)
            hi = mid;
        else if (rva >= f.EndAddress)
            lo = mid + 1;
        else
            return &f;
    }
    return nullptr;
}

// A return address of a call into the system's window layer, looked for on
// the stack above a callback from it: the address is in win32u.dll just
// after a call instruction.
bool StackSampler::ReturnIntoWin32u(DWORD64 value) const
{
    // The margin of 16 bytes keeps the reads before the address, up to seven back, inside the
    // module.
    if (!m_win32u || value < m_win32u->base + 16 || value >= m_win32u->end)
        return false;
    const BYTE* at = reinterpret_cast<const BYTE*>(value);
    // Tests the call encodings by length: 0xE8 starts five bytes back, 0xFF 0x15 six, 0xFF 0x14
    // seven, and a call through a register two, where the mask accepts 0xD0 to 0xD7.
    return at[-5] == 0xE8 || (at[-6] == 0xFF && at[-5] == 0x15) || (at[-7] == 0xFF && at[-6] == 0x14) ||
           (at[-2] == 0xFF && (at[-1] & 0xF8) == 0xD0);
}

// Writes the innermost frame first and returns how many entries it filled, marks included. context
// serves as the cursor and is changed.
int StackSampler::Unwind(CONTEXT& context, DWORD64* frames, int most) const
{
    int n = 0;
    DWORD64 lastRsp = 0;
    while (n < most) {
        DWORD64 pc = context.Rip;
        const Module* m = pc ? ModuleOf(pc) : nullptr;
        // The stack pointer must rise with each frame; without this test a bad unwind step could
        // loop on the same frames.
        if (!m || context.Rsp <= lastRsp) {
            // A callback's bottom (or no way on): the call that the
            // callback came out of is further up the same stack.
            DWORD64 slot = (lastRsp ? lastRsp : context.Rsp) & ~7ull;
            const DWORD64 limit = slot + 256 * 1024;
            bool found = false;
            for (; slot < limit && slot < m_stackTop; slot += 8) {
                const DWORD64 value = *reinterpret_cast<const DWORD64*>(slot);
                if (ReturnIntoWin32u(value)) {
                    found = true;
                    break;
                }
            }
            if (!found)
                break;
            frames[n++] = 1;  // the mark of a callback crossed
            if (n >= most)
                break;
            context.Rip = *reinterpret_cast<const DWORD64*>(slot);
            context.Rsp = slot + 8;
            // The address found lies in win32u.dll and Rsp is above slot, so the next pass takes
            // the ordinary path, and a later search starts beyond this slot.
            lastRsp = slot;
            continue;
        }
        lastRsp = context.Rsp;
        frames[n++] = pc;
        const RUNTIME_FUNCTION* f = FunctionOf(*m, pc);
        if (!f) {
            // A leaf function: its return address is on top of the stack.
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += 8;
        } else {
            // The call turns context into the caller's; the two outputs are required by the
            // function but not used here.
            PVOID handlerData = nullptr;
            DWORD64 establisher = 0;
            ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, m->base, pc, const_cast<RUNTIME_FUNCTION*>(f), &context,
                               &handlerData, &establisher, nullptr);
        }
    }
    return n;
}

DWORD WINAPI StackSampler::Run(LPVOID p)
{
    auto* self = static_cast<StackSampler*>(p);
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    while (!self->m_stop && self->m_count < kMostSamples) {
        if (::SuspendThread(self->m_target) != static_cast<DWORD>(-1)) {
            CONTEXT context = {};
            context.ContextFlags = CONTEXT_FULL;
            // SuspendThread may return before the thread has really stopped; reading its context
            // waits until it has.
            if (::GetThreadContext(self->m_target, &context)) {
                DWORD64* frames = &self->m_frames[self->m_count * kDepth];
                // One entry less than the row holds, so a 0 is left to end even the deepest
                // sample. A row without frames is not counted and is used again.
                if (self->Unwind(context, frames, kDepth - 1) > 0)
                    ++self->m_count;
            }
            ::ResumeThread(self->m_target);
        }
        ::Sleep(1);
    }
    return 0;
}

// Frames are written as module number and hexadecimal offset: 0x180001234 in module 2 with base
// 0x180000000 becomes 2:1234.
bool StackSampler::Write(const char* path) const
{
    FILE* f = fopen(path, "w");
    if (!f)
        return false;
    for (size_t i = 0; i < m_modules.size(); ++i)
        fprintf(f, "module %zu %llx %s\n", i, static_cast<unsigned long long>(m_modules[i].base),
                m_modules[i].name.c_str());
    for (size_t s = 0; s < m_count; ++s) {
        fputs("sample", f);
        const DWORD64* frames = &m_frames[s * kDepth];
        for (int k = 0; k < kDepth && frames[k]; ++k) {
            // The mark 1 is no address, so it has to be caught before the module lookup.
            if (frames[k] == 1) {
                fputs(" |", f);
                continue;
            }
            const Module* m = ModuleOf(frames[k]);
            if (m)
                fprintf(f, " %d:%llx", static_cast<int>(m - m_modules.data()),
                        static_cast<unsigned long long>(frames[k] - m->base));
            else
                fprintf(f, " ?:%llx", static_cast<unsigned long long>(frames[k]));
        }
        fputc('\n', f);
    }
    fclose(f);
    return true;
}

#endif  // _WIN64
