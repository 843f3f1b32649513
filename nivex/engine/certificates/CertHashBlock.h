// The hash blocks of listed certificates. VdCertEntry keeps a block's
// address in a 32-bit field, so blocks come from memory below 4 GB; the
// library allocates and releases them, callers only read them.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The address of a new block of size bytes below 4 GB; 0 when none could be had.
uint32_t AllocateCertHashBlock(size_t size);
// Releases a block of AllocateCertHashBlock; 0 is ignored.
void FreeCertHashBlock(uint32_t address);
// The block at an address.
inline void* CertHashBlockAt(uint32_t address)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(address));
}
