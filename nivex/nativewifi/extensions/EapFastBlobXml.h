// CEapFastBlobXml: a profile's EAP-FAST configuration blob as the method
// library's configuration document ("EapPeerConfigBlob2Xml" of the loaded
// CiscoEapFast.dll), for the profile document builder.
#pragma once

#include <windows.h>

#include "EapXml.h"

class CEapFastBlobXml : public IEapFastConfig {
public:
    explicit CEapFastBlobXml(HMODULE module) : m_hModule(module) {}

    // False when the library or its function is missing, the call fails or
    // no document comes back. A document longer than a profile document can
    // hold is handed on cut just past that length, so that the builder
    // refuses it.
    bool ConfigToXml(const uint8_t* blob, uint32_t length, WideText* xml) override;

private:
    HMODULE m_hModule;
};
