// The gateway ping from Vista on: the system's ping run by a batch file in
// a private temporary folder through the system folder's cmd.exe, waited
// for with a bounded time-out while the window's messages are handled, its
// output read (at most 64 KB) and every file removed again.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>

enum class PingRun { Done, CommandFileFailed, ResultFileFailed };

// Runs the ping of gateway and gives its output in *output. wait(ms) waits
// while handling messages; false ends the wait (the program is quitting).
PingRun RunGatewayPing(const uint8_t gateway[4], bool (*wait)(HWND, DWORD), HWND window, DWORD timeoutMs,
                       std::string* output);

const size_t kPingOutputMax = 64 * 1024;
