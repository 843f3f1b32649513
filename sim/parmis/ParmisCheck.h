// What the stand-in supplicant's authentication server accepts: a pure
// function of the network the test scripted and the profile Nivex handed to
// VdSupplicantConfig, every counted field read within its bounds.
#pragma once

#include "ParmisScript.h"

// A pre-shared-key network (EapMethod 0) takes its key bytes. An 802.1X
// network takes its EAP method and identity, then the client certificate
// (by the hash bytes the profile carries, when ClientCertLength is not 0:
// EAP-TLS) or else the password.
bool ParmisAccepts(const ParmisSimNetwork& network, const VsProfile& profile);
