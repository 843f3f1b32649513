// A store folder of its own for each test, under the temporary folder,
// removed with its files when the test ends.
#pragma once

#include <windows.h>
#include <stdio.h>

#include <string>

#include "TestSupport.h"

class TemporaryStoreFolder {
public:
    TemporaryStoreFolder()
    {
        static int counter = 0;
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        char name[64];
        snprintf(name, sizeof name, "NivexIniStore%lu_%d", GetCurrentProcessId(), ++counter);
        m_path = std::string(temp) + name + "\\";
    }
    ~TemporaryStoreFolder()
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((m_path + "*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((m_path + found.cFileName).c_str());
            } while (FindNextFileA(find, &found));
            FindClose(find);
        }
        RemoveDirectoryA(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
