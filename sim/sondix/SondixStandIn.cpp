// Sondix.dll stand-in: answers what the test scripted and records calls.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "lumio/diagnostics/SondixApi.h"
#include "SondixScript.h"

namespace {

// The answers given until the first SondixSim_Script: handle 7, status 1 and a record of no
// length.
int g_open = 7;
int g_status = 1;
uint8_t g_record[1024];
uint32_t g_length = 0;
std::string g_calls;

} // namespace

extern "C" {

__declspec(dllexport) INT_PTR __stdcall SONDIX_vdOpenAdapter(const char* name)
{
    char line[300];
    // The name is cut at 256 characters, so the line with its newline and NUL needs at most 263
    // bytes and always keeps its newline.
    snprintf(line, sizeof line, "open %.256s\n", name ? name : "(null)");
    g_calls += line;
    return g_open;
}

__declspec(dllexport) int __stdcall SONDIX_vdCloseAdapter(INT_PTR)
{
    g_calls += "close\n";
    return 1;
}

__declspec(dllexport) int __stdcall SondixAction(INT_PTR handle, const VdAdapterInfo*, int action, uint8_t* buffer,
                                                 uint32_t* length, int)
{
    char line[96];
    snprintf(line, sizeof line, "action %d %d %u\n", static_cast<int>(handle), action, length ? *length : 0u);
    g_calls += line;
    if (buffer && length) {
        // With a scripted length of 2000 and 1500 offered, n is 1500, the copy stops at the 1024
        // bytes of g_record, and the caller is told 2000.
        const uint32_t n = g_length < *length ? g_length : *length;
        memcpy(buffer, g_record, n < sizeof g_record ? n : sizeof g_record);
        *length = g_length;  // may claim more than it wrote: the caller bounds it
    }
    return g_status;
}

__declspec(dllexport) int __stdcall ClientRptAction(INT_PTR, int)
{
    return 0;
}

__declspec(dllexport) int __stdcall SONDIX_GetWinOS(void)
{
    return 7;
}

__declspec(dllexport) void __stdcall SondixSim_Script(int openResult, int status, const uint8_t* record, uint32_t length)
{
    g_open = openResult;
    g_status = status;
    // Clears what a longer earlier record would leave behind. The length is kept as given, even
    // above 1024.
    memset(g_record, 0, sizeof g_record);
    if (record)
        memcpy(g_record, record, length < sizeof g_record ? length : sizeof g_record);
    g_length = length;
    g_calls.clear();
}

__declspec(dllexport) void __stdcall SondixSim_Calls(char* text, uint32_t size)
{
    // Copies at most size - 1 characters and adds the NUL, so a long record of calls is cut.
    if (text && size)
        lstrcpynA(text, g_calls.c_str(), static_cast<int>(size));
}

} // extern "C"
