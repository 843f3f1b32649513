// The EAP methods of the Microsoft EapHost schemas: PEAP with MS-CHAP v2 or
// TLS inside, and EAP-TLS. Each writes its EAPConfig and, where the method
// takes one, the EapHost user-credential document.
#pragma once

#include "EapXml.h"

class CPeapMschapXml {
public:
    // The user-credential document is always written.
    static void Build(const EapTexts& t, XmlWriter& eap, XmlWriter& credentials);
};

class CPeapTlsXml {
public:
    // No user-credential document with a smart card.
    static void Build(const EapTexts& t, XmlWriter& eap, XmlWriter& credentials);
};

class CEapTlsXml {
public:
    // No user-credential document with a smart card.
    static void Build(const EapTexts& t, XmlWriter& eap, XmlWriter& credentials);
};
