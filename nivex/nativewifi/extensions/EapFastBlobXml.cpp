/*
 * Turns an EAP-FAST configuration blob into XML text by calling the method library and reading the
 * text of the DOM document it returns.
 */
#include "EapFastBlobXml.h"

#include <msxml2.h>
#include <objbase.h>

#include "EapPeerApi.h"
#include "ProfileXml.h"
#include "WlanBinding.h"

bool CEapFastBlobXml::ConfigToXml(const uint8_t* blob, uint32_t length, WideText* xml)
{
    auto toXml = BindWlanFunction<eappeer::PfnEapPeerConfigBlob2Xml>(m_hModule, "EapPeerConfigBlob2Xml");
    auto freeError = BindWlanFunction<eappeer::PfnEapPeerFreeErrorMemory>(m_hModule, "EapPeerFreeErrorMemory");
    if (!toXml)
        return false;
    // S_OK and S_FALSE must each be balanced by CoUninitialize. A thread already in another
    // apartment mode gets an error, but its COM is usable, so the call goes on without the
    // balancing.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IXMLDOMDocument2* document = nullptr;
    eappeer::EAP_ERROR* error = nullptr;
    const DWORD result = toXml(0, eappeer::kEapFast, length ? blob : nullptr, length, &document, &error);
    bool got = false;
    if (result == 0 && document) {
        BSTR text = nullptr;
        if (SUCCEEDED(document->get_xml(&text)) && text) {
            const size_t n = SysStringLen(text);
            xml->assign(text, n < CProfileXml::kDocumentCapacity ? n : CProfileXml::kDocumentCapacity);
            // The text can hold credentials, so it is wiped before being freed.
            SecureWipe(text, n * sizeof(wchar_t));
            got = true;
        }
        SysFreeString(text);
    }
    // COM objects must be released before COM is closed below.
    if (document)
        document->Release();
    if (error && freeError)
        freeError(error);
    if (com == S_OK || com == S_FALSE)
        CoUninitialize();
    return got;
}
