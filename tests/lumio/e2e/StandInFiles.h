// The files the in-process stand-ins read beside themselves, put into the
// system folder before Nivex loads them and removed again: the
// demonstration world's file and, as Windows XP, the stand-in supplicant.
#pragma once

#include <windows.h>

#include <string>

#include "tests/lumio/e2e/E2eSupport.h"
#include "sim/world/WorldLoad.h"

namespace e2e {

class StandInFiles {
public:
    StandInFiles() = default;
    StandInFiles(const StandInFiles&) = delete;
    StandInFiles& operator=(const StandInFiles&) = delete;
    ~StandInFiles() { Remove(); }

    // The files at these Windows paths copied there; false with the one that
    // could not be. A supplicant still loaded from an earlier test of the
    // program is the same file and stays.
    bool Place(const std::string& world, const std::string& parmis, std::string* error)
    {
        const std::string worldFile = SystemFolder() + demoworld::kWorldFileName;
        if (!CopyFileA(world.c_str(), worldFile.c_str(), FALSE)) {
            *error = "could not copy " + world + " to " + worldFile;
            return false;
        }
        m_world = worldFile;
        if (!RunsAsXp())
            return true;
        const std::string parmisFile = SystemFolder() + "Parmis.dll";
        if (!CopyFileA(parmis.c_str(), parmisFile.c_str(), FALSE) &&
            GetFileAttributesA(parmisFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
            *error = "could not copy " + parmis + " to " + parmisFile;
            return false;
        }
        m_parmis = parmisFile;
        return true;
    }
    void Remove()
    {
        for (std::string* file : {&m_parmis, &m_world})
            if (!file->empty()) {
                DeleteFileA(file->c_str());
                file->clear();
            }
    }

private:
    std::string m_world;
    std::string m_parmis;
};

}  // namespace e2e
