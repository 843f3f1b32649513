// The INI profile store's files as its text functions read them: blob
// records found and cut, profile sections removed and switched, SSIDs decoded, secrets
// classified, and store names taken from device paths; all within the
// bytes given.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "../FuzzCheck.h"
#include "IniStoreNames.h"
#include "IniStoreText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte splits a section name from the file's text.
    const size_t split = 1 + data[0] % (size < 40 ? size : 40);
    const std::string section(reinterpret_cast<const char*>(data + 1), split - 1 < size - 1 ? split - 1 : size - 1);
    const size_t from = split < size ? split : size;
    const std::string text(reinterpret_cast<const char*>(data + from), size - from);

    std::string value;
    const size_t chars = data[0] * 3u;
    if (inistore::FindBlobRecord(text, section, chars, &value))
        FUZZ_REQUIRE(value.size() == chars);
    std::string cut = text;
    if (inistore::RemoveBlobRecord(&cut, section))
        FUZZ_REQUIRE(cut.size() < text.size());
    else
        FUZZ_REQUIRE(cut == text);

    std::string switched;
    if (inistore::SwitchSection(text, section, inistore::kBesideSection, &switched)) {
        FUZZ_REQUIRE(switched.size() <= text.size() + section.size() + 4);
        // A name that may become a section leaves no section beside behind.
        std::string again;
        if (inistore::IsStorableProfileName(section))
            FUZZ_REQUIRE(!inistore::SwitchSection(switched, section, inistore::kBesideSection, &again));
    } else {
        FUZZ_REQUIRE(switched == text);
    }

    const std::string rest = inistore::RemoveSection(text, section);
    FUZZ_REQUIRE(rest.size() <= text.size());
    FUZZ_REQUIRE(inistore::RemoveSection(rest, section) == rest);

    FUZZ_REQUIRE(inistore::SsidFromHexText(text).size() <= 32);
    inistore::SecretFormOf(text);
    std::string name;
    if (inistore::StoreNameOfDevicePath(text.c_str(), &name))
        FUZZ_REQUIRE(!name.empty() && name.find('\\') == std::string::npos && name.find('/') == std::string::npos);
    inistore::IsStorableProfileName(section);
    return 0;
}
