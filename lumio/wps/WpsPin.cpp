/*
 * Makes and checks eight-digit PINs whose last digit is computed from the other seven. Generation
 * draws three bytes from a source the caller passes in, reduces them to seven digits and appends
 * the check digit; checking parses the text and recomputes that digit from the leading seven.
 * FillRandomBytes has the signature of such a source. Reading a stored PIN only parses digits and
 * leaves the check digit untested.
 */
#include "lumio/wps/WpsPin.h"

#include <windows.h>
#include <wincrypt.h>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool FillRandomBytes(void* buffer, size_t count)
{
    // Both system calls below take a 32-bit count, so a larger one is refused instead of being cut
    // by the casts.
    if (!buffer || count > 0xFFFFFFFFu)
        return false;
    // The system's generator itself (advapi32's RtlGenRandom, there since
    // Windows XP), bound once: a cryptographic provider acquired for three
    // bytes loads and sets up a whole provider each time.
    using GenRandom = BOOLEAN(WINAPI*)(PVOID, ULONG);
    static const GenRandom genRandom = [] {
        HMODULE advapi = ::GetModuleHandleA("advapi32.dll");
        return advapi ? reinterpret_cast<GenRandom>(
                            reinterpret_cast<void*>(::GetProcAddress(advapi, "SystemFunction036")))
                      : nullptr;
    }();
    // A null pointer here means the export was not found, and the CryptoAPI path below does the
    // work instead.
    if (genRandom)
        return genRandom(buffer, static_cast<ULONG>(count)) != FALSE;
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
        return false;
    const BOOL ok = CryptGenRandom(provider, static_cast<DWORD>(count), static_cast<BYTE*>(buffer));
    CryptReleaseContext(provider, 0);
    return ok != FALSE;
}

uint32_t WpsPinChecksum(uint32_t sevenDigits)
{
    uint32_t sum = 0;
    uint32_t v = sevenDigits % 10000000u;
    // From the units up: the units and every second digit weigh 3.
    for (int i = 0; i < 7; ++i) {
        const uint32_t d = v % 10;
        // For 1234567 the sum is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60, so the check digit is 0 and the
        // PIN 12345670.
        sum += i % 2 == 0 ? 3 * d : d;
        v /= 10;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10;
}

bool GenerateWpsPin(WpsRandomSource random, uint32_t* pin)
{
    uint8_t b[3] = {};
    if (!random || !pin || !random(b, sizeof b))
        return false;
    // Three bytes reach 16,777,215, so the remainder brings them down to seven digits: FF FF FF
    // gives 6,777,215.
    const uint32_t v = (static_cast<uint32_t>(b[0]) << 16 | static_cast<uint32_t>(b[1]) << 8 | b[2]) % 10000000u;
    SecureZeroMemory(b, sizeof b);
    *pin = v * 10 + WpsPinChecksum(v);
    return true;
}

WpsPinCheck CheckWpsPinText(const char* text, uint32_t* value)
{
    if (!text)
        return WpsPinCheck::WrongLength;
    uint32_t v = 0;
    size_t n = 0;
    for (; text[n]; ++n) {
        // Stopping at a ninth character also keeps v below 100,000,000, well inside 32 bits.
        if (n >= 8 || !IsDigit(text[n]))
            return WpsPinCheck::WrongLength;
        v = v * 10 + static_cast<uint32_t>(text[n] - '0');
    }
    if (n != 8)
        return WpsPinCheck::WrongLength;
    if (WpsPinChecksum(v / 10) != v % 10)
        return WpsPinCheck::WrongChecksum;
    if (value)
        *value = v;
    return WpsPinCheck::Ok;
}

uint32_t StoredWpsPin(const char (&pinCode)[8])
{
    uint32_t v = 0;
    // The array may hold eight digits with no terminator, so its size ends the loop as well as a
    // non-digit.
    for (size_t i = 0; i < sizeof pinCode && IsDigit(pinCode[i]); ++i)
        v = v * 10 + static_cast<uint32_t>(pinCode[i] - '0');
    return v;
}
