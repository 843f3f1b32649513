/*
 * Builds the companion programs' command lines and paths as strings, starting nothing itself.
 */
#include "lumio/modeswitch/CompanionPrograms.h"

std::string VdSwapCommandLine(const char* hardwareId)
{
    if (!hardwareId || !*hardwareId)
        return std::string();
    // The cast keeps bytes from 0x80 up, negative in a signed char, from counting as control
    // characters.
    for (const char* p = hardwareId; *p; ++p)
        if (*p == '"' || static_cast<unsigned char>(*p) < 0x20)
            return std::string();
    return std::string("\"VdSwap.exe\" ON Lumio Ostra \"Vandek Wireless\" \"Vandek Wireless Utility\" \"") + hardwareId +
           "\"";
}

std::string PickoraCommandLine()
{
    return "\"Pickora.exe\" ICS_DOWN";
}

std::string CompanionPath(const std::string& folder, const char* program)
{
    return folder + program;
}
