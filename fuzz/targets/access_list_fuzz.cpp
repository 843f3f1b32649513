// The access-control texts the access-point library hands back: the stored
// policy and the list of MAC texts, each read from a 1024-byte buffer whose
// contents are the library's.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "AccessList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the bytes given, so a read past the buffer is caught.
    char* text = new char[size ? size : 1];
    memcpy(text, data, size);

    const uint32_t policy = ParseAccessPolicy(text, size);
    FUZZ_REQUIRE(policy <= 2);

    const AccessList list = AccessList::FromStoredText(text, size);
    FUZZ_REQUIRE(list.Count() <= AP_ACL_MAX_ENTRIES);
    for (size_t i = 0; i < list.Count(); ++i)
        FUZZ_REQUIRE(IsMacText(list.Entry(i)));

    // What Ostra stores reads back as the same list.
    const std::string stored = list.StoredText();
    FUZZ_REQUIRE(stored.size() == list.Count() * 13 + 1);
    const AccessList again = AccessList::FromStoredText(stored.data(), stored.size());
    FUZZ_REQUIRE(again.Count() == list.Count());

    const ApAclRecord record = list.Record(policy);
    FUZZ_REQUIRE(record.Count <= AP_ACL_MAX_ENTRIES);
    FUZZ_REQUIRE((record.Policy == 0) == (record.Count == 0));
    delete[] text;
    return 0;
}
