// The Cisco EAP methods: LEAP and PEAP with GTC inside (the CCX extension
// schema, written here from the profile), and EAP-FAST, whose configuration
// only its own method library can give.
#pragma once

#include "EapXml.h"

class CLeapXml {
public:
    static void Build(const EapTexts& t, XmlWriter& eap);
};

class CPeapGtcXml {
public:
    static void Build(const EapTexts& t, XmlWriter& eap);
};

class CEapFastXml {
public:
    // Nests the method library's configuration document (for the profile's
    // blob, or its default one when the profile has none); nothing when the
    // library is absent or gives no document. False when the nested
    // document would not fit.
    static bool Build(const VdProfile& profile, IEapFastConfig* module, XmlWriter& eap);
};
