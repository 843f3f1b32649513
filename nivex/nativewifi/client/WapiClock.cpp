#include "WapiClock.h"

#include <windows.h>

namespace wapiclock {

namespace {

// A critical section rather than a 64-bit interlocked call, which Windows XP
// on 32 bits does not offer.
struct Stamp {
    Stamp() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    int64_t seconds = 0;
};

Stamp& TheStamp()
{
    static Stamp stamp;
    return stamp;
}

}  // namespace

int64_t Now()
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    int64_t ticks = (static_cast<int64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return ticks / 10000000 - 11644473600LL;  // seconds since 1 January 1970
}

void SetConnectTime(int64_t seconds)
{
    Stamp& s = TheStamp();
    EnterCriticalSection(&s.lock);
    s.seconds = seconds;
    LeaveCriticalSection(&s.lock);
}

int64_t ConnectTime()
{
    Stamp& s = TheStamp();
    EnterCriticalSection(&s.lock);
    int64_t value = s.seconds;
    LeaveCriticalSection(&s.lock);
    return value;
}

int IsConnecting(int64_t elapsed)
{
    return elapsed >= 0 && elapsed <= kWindowSeconds ? 1 : 0;
}

int Progress(int64_t elapsed)
{
    int64_t d = elapsed * 100 / kWindowSeconds;
    if (d >= 100)
        return 100;
    if (d < 10)
        return 0;
    return static_cast<int>(d / 10 * 10);
}

}  // namespace wapiclock
