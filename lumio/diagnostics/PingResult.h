// The text the system's ping command writes, read for the gateway test.
#pragma once

#include <stddef.h>

#include <string>

struct PingResult {
    int sent = 0;
    int received = 0;
    int minimum = 0;  // the smallest reply time in ms ("time<1ms" is 0)
    int maximum = 0;  // the largest
};

// Parses ping's English output. False when no reply line (one holding
// "TTL=") or no "Sent" and "Received" counts are found: a timed-out,
// truncated or translated output.
bool ParsePingResult(const char* text, size_t length, PingResult* result);
