/*
 * Hands out memory blocks as 32-bit addresses, with 0 for none. A 64-bit build takes low pages
 * straight from the system and a 32-bit build uses the process heap, so AllocateLow and FreeLow
 * have to change together. A block's address is checked before it is narrowed, since a cut address
 * could not be turned back into the block.
 */
#include "CertHashBlock.h"

#include <windows.h>

namespace {

constexpr uint64_t kFourGigabytes = uint64_t{1} << 32;

bool BelowFourGigabytes(const void* block, size_t size)
{
    // The sum is made in 64 bits and cannot wrap; a block of 0x1000 bytes at 0xFFFFF000 ends
    // exactly at the limit and passes.
    return uint64_t{reinterpret_cast<uintptr_t>(block)} + size <= kFourGigabytes;
}

#ifdef _WIN64
// A 64-bit process asks the system for pages whose address has its high
// bits clear (ZeroBits 1: below 2 GB).
typedef LONG(NTAPI* AllocateVirtualMemoryFn)(HANDLE, PVOID*, ULONG_PTR, PSIZE_T, ULONG, ULONG);

void* AllocateLow(size_t size)
{
    static const AllocateVirtualMemoryFn allocate = reinterpret_cast<AllocateVirtualMemoryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtAllocateVirtualMemory")));
    if (!allocate)
        return nullptr;
    void* base = nullptr;
    SIZE_T length = size;
    if (allocate(GetCurrentProcess(), &base, 1, &length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) != 0)
        return nullptr;
    return base;
}

void FreeLow(void* block)
{
    // MEM_RELEASE requires a size of 0 and the base address the allocation gave.
    VirtualFree(block, 0, MEM_RELEASE);
}
#else
void* AllocateLow(size_t size)
{
    return HeapAlloc(GetProcessHeap(), 0, size);
}

void FreeLow(void* block)
{
    HeapFree(GetProcessHeap(), 0, block);
}
#endif

}  // namespace

uint32_t AllocateCertHashBlock(size_t size)
{
    if (size == 0)
        return 0;
    void* block = AllocateLow(size);
    if (!block)
        return 0;
    if (!BelowFourGigabytes(block, size)) {
        FreeLow(block);
        return 0;
    }
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
}

void FreeCertHashBlock(uint32_t address)
{
    if (address)
        FreeLow(CertHashBlockAt(address));
}
