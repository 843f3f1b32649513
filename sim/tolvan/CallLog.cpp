/*
 * Builds one line of text per simulated call and appends it to the log when the CallLine is
 * destroyed, with the arguments in the order they were added.
 */
#include "CallLog.h"

#include <windows.h>

#include <string.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

std::string ModuleFolder()
{
    char path[MAX_PATH];
    // The address of __ImageBase is the handle of the module this code is linked into, so the path
    // is the library's and not the program's. A result of MAX_PATH means the path was cut.
    DWORD n = GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    std::string folder(path, n);
    size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

CallLine::CallLine(const char* name) : line_(name) {}

CallLine& CallLine::Num(long long value)
{
    line_ += ' ';
    line_ += std::to_string(value);
    return *this;
}

CallLine& CallLine::Bytes(const void* data, size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    line_ += " #";
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; p && i < size; ++i) {
        line_ += digits[p[i] >> 4];
        line_ += digits[p[i] & 15];
    }
    return *this;
}

CallLine& CallLine::Text(const char* text)
{
    return Bytes(text, text ? strlen(text) : 0);
}

CallLine::~CallLine()
{
    std::string path = ModuleFolder() + "TolvanCalls.log";
    // With append access alone, each write goes to the end of the file. If opening fails, the line
    // is dropped.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    line_ += "\r\n";
    DWORD written = 0;
    WriteFile(file, line_.data(), static_cast<DWORD>(line_.size()), &written, nullptr);
    CloseHandle(file);
}
