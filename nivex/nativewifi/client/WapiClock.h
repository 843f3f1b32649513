// The WAPI connect time stamp: for 15 seconds after a WAPI infrastructure
// connect request the Native Wi-Fi path holds scans and queries back. One
// process-wide value in whole seconds of the calendar clock.
#pragma once

#include <stdint.h>

namespace wapiclock {

constexpr int64_t kWindowSeconds = 15;
constexpr int64_t kIdleOffset = 20;  // a stamp this old opens no window

int64_t Now();
void SetConnectTime(int64_t seconds);
int64_t ConnectTime();

// 1 while 0 <= elapsed <= 15 seconds, else 0.
int IsConnecting(int64_t elapsed);
// The progress in steps of ten: elapsed * 100 / 15 rounded down to a ten,
// 100 from 15 seconds on.
int Progress(int64_t elapsed);

}  // namespace wapiclock
