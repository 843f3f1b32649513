// A profile export file as import reads it: its sections, and the stored
// values its one section would give; and a profile's stored values written
// as a file and read back unchanged.
#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "IniText.h"
#include "ProfileFileValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<IniSection> sections = ParseIniText(reinterpret_cast<const char*>(data), size);
    if (sections.empty())
        return 0;
    const IniSection& section = sections.front();

    std::vector<StoredProfileValue> values;
    std::string refused;
    if (ProfileStoredValues(section, &values, &refused)) {
        FUZZ_REQUIRE(refused.empty());
        for (const StoredProfileValue& value : values) {
            FUZZ_REQUIRE(value.data.size() <= 255 || value.type == REG_MULTI_SZ);
            if (value.name == "SSID")
                FUZZ_REQUIRE(value.data.size() <= 32);
        }
    } else {
        FUZZ_REQUIRE(!refused.empty());
    }

    // The section's keys taken as a profile's stored values: what export
    // writes reads back as written.
    std::map<std::string, std::string> stored;
    for (const IniKey& key : section.keys)
        stored.emplace(key.name, key.value.substr(0, 255));
    IniSection file{"P", {}};
    if (!ProfileFileKeys(
            [&](const char* name, DWORD* type, std::string* bytes) {
                auto it = stored.find(name);
                if (it == stored.end())
                    return false;
                *type = REG_SZ;
                *bytes = it->second;
                return true;
            },
            &file.keys, &refused))
        return 0;
    const std::string text = IniSectionText(file);
    const std::vector<IniSection> back = ParseIniText(text.data(), text.size());
    FUZZ_REQUIRE(back.size() == 1 && back[0].keys.size() == file.keys.size());
    for (size_t i = 0; i < file.keys.size(); ++i) {
        FUZZ_REQUIRE(back[0].keys[i].name == file.keys[i].name);
        FUZZ_REQUIRE(back[0].keys[i].value == file.keys[i].value);
    }
    return 0;
}
