// The WAPI certificate tabs' rules, free of windows and of the module: the
// texts of a certificate's fields as the WAPI module hands them back, its
// validity line, the file-name check and the order in which the installed
// certificates are removed.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "nivex/include/NivexTypes.h"

// The most certificates one listing holds.
constexpr int kWapiListMax = 32;
// The buffer beside a user certificate that the module fills on loading and
// takes back on setup, and the unused first output of a certificate's texts.
constexpr size_t kWapiSideBufferSize = 260;

// The text of a field: its length byte, clamped to the text bytes the field
// has, and no further than a zero byte inside that length.
std::string WapiFieldText(const WapiCertField& field);

// The validity line of a listed certificate of this kind:
// - kind 0 whose end field is a 13-character time ("YYMMDDhhmmssZ", twelve
//   digits and a closing character): "20YY/MM/DD hh:mm:ss";
// - any other kind: the first four bytes of the start field and of the end
//   field in hexadecimal, "XXXXXXXX-XXXXXXXX";
// - otherwise the start text, "-", and the end text.
std::string WapiValidityText(uint32_t kind, const WapiCertField& validFrom, const WapiCertField& validTo);

// Whether a chosen file's extension is "cer" in any case ("C:\x\a.Cer").
// The extension is what follows the last dot of the file name itself.
bool IsWapiCertFileName(const char* path);

// The listing's count as far as it can be trusted: 0 to kWapiListMax.
int ClampWapiCount(int count);

// The indexes to delete, every listed certificate once, last first:
// count - 1 down to 0 (the count clamped first).
std::vector<int> WapiRemovalOrder(int count);
