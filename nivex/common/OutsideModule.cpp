/*
 * Loads libraries by full path from two known folders. The public functions accept only a bare
 * file name, build the folder from the module's own path or from the system folder, and pass both
 * to LoadFrom. A folder that cannot be found comes back as an empty string, which LoadFrom turns
 * into null.
 */
#include "OutsideModule.h"

#include <string>

namespace {

// The folder of the module that holds this code, with its backslash.
std::string OwnFolder()
{
    HMODULE self = nullptr;
    // Looking up the address of this function finds the module containing this code, even when
    // another executable has loaded it. The reference count is unchanged, so self needs no
    // FreeLibrary.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<const char*>(&OwnFolder), &self))
        return std::string();
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
    // A result that fills the buffer means the path was cut, and a cut path could name another
    // folder.
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    std::string folder(path, n);
    const size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::string SystemFolder()
{
    char path[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(path, MAX_PATH);
    return n == 0 || n >= MAX_PATH ? std::string() : std::string(path, n) + "\\";
}

HMODULE LoadFrom(const std::string& folder, const char* fileName)
{
    // Without a folder the path would be a bare name, and Windows would go through its search
    // order.
    if (folder.empty())
        return nullptr;
    const std::string path = folder + fileName;
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return nullptr;
    // Its own dependencies are looked for beside it first.
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// A plain file name: no folder of its own.
bool IsPlainFileName(const char* fileName)
{
    // The colon is refused as well because "C:x.dll" names a drive without any slash.
    return fileName && *fileName && std::string(fileName).find_first_of("\\/:") == std::string::npos;
}

}  // namespace

HMODULE LoadOutsideModule(const char* fileName)
{
    if (!IsPlainFileName(fileName))
        return nullptr;
    HMODULE module = LoadFrom(OwnFolder(), fileName);
    // The system folder is also tried when the file beside Nivex exists but does not load.
    return module ? module : LoadFrom(SystemFolder(), fileName);
}

HMODULE LoadSystemModule(const char* fileName)
{
    // There is no fallback to Nivex's own folder, so a file of the same name placed there is not
    // picked up.
    return IsPlainFileName(fileName) ? LoadFrom(SystemFolder(), fileName) : nullptr;
}
