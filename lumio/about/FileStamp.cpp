/*
 * Reads the version resource first and the file date second, and formats both with the AboutTexts
 * functions. Each failure returns what is filled so far, so a file without a readable version gets
 * no date either, while a failed date keeps the version.
 */
#include "lumio/about/FileStamp.h"

#include <vector>

#include <windows.h>

#include "lumio/about/AboutTexts.h"

FileStamp ReadFileStamp(const char* path)
{
    FileStamp stamp;
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path, &handle);
    // The cap of 1 MiB bounds the allocation below.
    if (size == 0 || size > (1u << 20))
        return stamp;
    std::vector<char> data(size);
    if (!::GetFileVersionInfoA(path, 0, size, data.data()))
        return stamp;
    // Points into data, so it is valid only while that buffer lives.
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info ||
        length < sizeof(VS_FIXEDFILEINFO))
        return stamp;
    stamp.hasVersion = true;
    stamp.version = FileVersionText(info->dwFileVersionMS, info->dwFileVersionLS);
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    FILETIME local;
    SYSTEMTIME time;
    if (::GetFileAttributesExA(path, GetFileExInfoStandard, &attributes) &&
        ::FileTimeToLocalFileTime(&attributes.ftLastWriteTime, &local) && ::FileTimeToSystemTime(&local, &time))
        stamp.date = FileDateText(time);
    return stamp;
}
