// A text parsed with MSXML (white space kept) whose nodes are read by XPath,
// for the simulated service's checks and for tests that read documents
// back. The caller's thread has COM initialised.
#pragma once

#include <windows.h>
#include <msxml2.h>
#include <objbase.h>

#include <string>

class XmlQuery {
public:
    // namespaces: the selection namespaces ("xmlns:p='uri'"), or null.
    explicit XmlQuery(const std::wstring& xml, const wchar_t* namespaces = nullptr)
    {
        // IXMLDOMDocument2, which the import library lacks.
        static const IID kIidDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};
        CLSID clsid;
        if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid)) ||
            FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIidDocument2,
                                    reinterpret_cast<void**>(&m_doc))))
            return;
        m_doc->put_async(VARIANT_FALSE);
        m_doc->put_preserveWhiteSpace(VARIANT_TRUE);
        BSTR text = SysAllocStringLen(xml.data(), static_cast<UINT>(xml.size()));
        VARIANT_BOOL loaded = VARIANT_FALSE;
        m_ok = SUCCEEDED(m_doc->loadXML(text, &loaded)) && loaded == VARIANT_TRUE;
        SysFreeString(text);
        SetProperty(L"SelectionLanguage", L"XPath");
        if (namespaces)
            SetProperty(L"SelectionNamespaces", namespaces);
    }
    ~XmlQuery()
    {
        if (m_doc)
            m_doc->Release();
    }
    XmlQuery(const XmlQuery&) = delete;
    XmlQuery& operator=(const XmlQuery&) = delete;

    bool Ok() const { return m_ok; }

    // The text of the first node the query selects; false when none.
    bool Text(const wchar_t* query, std::wstring* out) const
    {
        if (!m_ok)
            return false;
        IXMLDOMNode* node = nullptr;
        BSTR q = SysAllocString(query);
        bool found = SUCCEEDED(m_doc->selectSingleNode(q, &node)) && node;
        SysFreeString(q);
        if (found) {
            BSTR text = nullptr;
            found = SUCCEEDED(node->get_text(&text));
            if (found)
                out->assign(text ? text : L"", text ? SysStringLen(text) : 0);
            SysFreeString(text);
            node->Release();
        }
        return found;
    }

    // The decimal number of the first node the query selects.
    bool Number(const wchar_t* query, DWORD* out) const
    {
        std::wstring text;
        if (!Text(query, &text) || text.empty() || text.size() > 9)
            return false;
        DWORD value = 0;
        for (wchar_t c : text) {
            if (c < L'0' || c > L'9')
                return false;
            value = value * 10 + static_cast<DWORD>(c - L'0');
        }
        *out = value;
        return true;
    }

private:
    void SetProperty(const wchar_t* name, const wchar_t* value)
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(value);
        BSTR n = SysAllocString(name);
        m_doc->setProperty(n, v);
        SysFreeString(n);
        VariantClear(&v);
    }

    IXMLDOMDocument2* m_doc = nullptr;
    bool m_ok = false;
};
