// The simulated library's record of calls: TolvanCalls.log beside the DLL,
// one line per call, the entry point's name followed by its arguments, each
// a decimal number or, for records and buffers, "#" and their bytes in hex.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

class CallLine {
public:
    explicit CallLine(const char* name);
    ~CallLine();  // appends the line to the log
    CallLine& Num(long long value);
    CallLine& Bytes(const void* data, size_t size);
    CallLine& Text(const char* text);  // as bytes, up to its NUL
    CallLine(const CallLine&) = delete;
    CallLine& operator=(const CallLine&) = delete;

private:
    std::string line_;
};

// The folder of the simulated library, ending in a backslash.
std::string ModuleFolder();
