// An EAP-FAST PAC file's bytes checked against an identity, the record the
// supplicant hands over, and the base name it gives for the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "PacFile.h"

// Splits the input into an identity, a base name, a switch and a file, then checks the file
// against the identity and the cleaned name for characters it must not hold. Identity and file are
// copied into heap blocks of their own size, so that a read past either is caught.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string identity = in.ConsumeRandomLengthString(300);
    const std::string baseName = in.ConsumeRandomLengthString(400);
    const bool wholeRecord = in.ConsumeBool();
    std::vector<uint8_t> file = in.ConsumeRemainingBytes<uint8_t>();
    // Cuts or zero-fills the file to the record's size, so that inputs get past the size check
    // more often.
    if (wholeRecord)
        file.resize(sizeof(VdPacRecord));

    // The identity as a fixed field, not always terminated.
    char* field = new char[identity.size() ? identity.size() : 1];
    memcpy(field, identity.data(), identity.size());
    const PacIid iid = PacIidOf(field, identity.size());
    // The text points into field and is no copy, so field must stay allocated until CheckPacFile
    // has run.
    FUZZ_REQUIRE(iid.text >= field && iid.text + iid.length <= field + identity.size());

    uint8_t* bytes = new uint8_t[file.size() ? file.size() : 1];
    if (!file.empty())
        memcpy(bytes, file.data(), file.size());
    const PacFileVerdict verdict = CheckPacFile(bytes, file.size(), iid);
    // Any other size must give kWrongSize; at the record's size every verdict is accepted.
    FUZZ_REQUIRE(file.size() == sizeof(VdPacRecord) || verdict == PacFileVerdict::kWrongSize);
    if (file.size() == sizeof(VdPacRecord)) {
        VdPacRecord record;
        memcpy(&record, bytes, sizeof record);
        IsSavablePacRecord(record);
    }
    delete[] bytes;
    delete[] field;

    const std::string safe = SafePacBaseName(baseName.c_str());
    FUZZ_REQUIRE(safe.size() <= MAX_PATH + 1);
    FUZZ_REQUIRE(safe.find_first_of("\\/<>:\"|?*") == std::string::npos);
    FUZZ_REQUIRE(safe.empty() || (safe.back() != '.' && safe.back() != ' '));
    PacFileNameOf(baseName.c_str());
    return 0;
}
