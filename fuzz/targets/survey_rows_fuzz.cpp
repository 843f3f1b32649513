// The site survey over a hostile scan list: any bytes as the merged list,
// sorted in each order, every kept entry parsed and made a row, with the
// detail panel's texts and 802.11n rows; the connected-row lookup over the
// same bytes. Rows stay inside the list and every entry lies whole inside
// the buffer.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "../FuzzCheck.h"
#include "lumio/apdetail/ApDetailTexts.h"
#include "lumio/survey/ConnectedRow.h"
#include "HTTable.h"
#include "InfoElements.h"
#include "NivexTypes.h"
#include "lumio/survey/SurveyMerge.h"
#include "lumio/survey/SurveyRows.h"
#include "lumio/survey/SurveySort.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int mode = data[0] % 3;
    // Exactly the bytes given, so a read past the buffer is caught.
    std::vector<uint8_t> list(data + 1, data + size);
    const size_t kept = SortScanList(list.data(), list.size(), mode, [](uint32_t kHz) {
        return kHz % 200 == 0 ? -1 : static_cast<int>(kHz % 200);
    });
    const std::vector<ScanEntryRef> walked = WalkScanList(list.data(), list.size());
    FUZZ_REQUIRE(walked.size() == kept);
    static CHTTable table;
    for (const ScanEntryRef& r : walked) {
        FUZZ_REQUIRE(r.length >= kBssEntryFixedSize && r.offset + r.length <= list.size());
        NDIS_WLAN_BSSID_EX e;
        memcpy(&e, &list[r.offset], kBssEntryFixedSize);
        FUZZ_REQUIRE(e.IELength <= r.length - kBssEntryFixedSize);
        VdIeInfo info = {};
        ParseBssEntry(&list[r.offset], r.length, &info, IeParserForm::Driver);
        const SurveyRow row = BuildSurveyRow(e, info, static_cast<int>(e.Configuration.DSConfig % 300) - 50);
        FUZZ_REQUIRE(row.Ssid.size() <= 32);
        FUZZ_REQUIRE(row.Rssi > -101 && row.Rssi < 101);
        for (int c = 0; c < SCOL_COUNT; ++c)
            FUZZ_REQUIRE(SurveyCellImage(row, c) >= SIMG_NONE && SurveyCellImage(row, c) <= SIMG_PADLOCK);
        FUZZ_REQUIRE(DetailSsidText(e.Ssid).size() <= 22);
        DetailAuthText(info.AuthBits, info.Cckm);
        DetailEncryptionText(info.CipherBits, e.Privacy);
        DetailRatesText(e.SupportedRates);
        MaxHtRateText(table, info.HtChannelWidth != 0, info.HtShortGi20 != 0, info.HtShortGi40 != 0,
                      info.SupportedMcsSet);
        FUZZ_REQUIRE(BuildHtInfoRows(info).size() == static_cast<size_t>(kHtInfoRows));
    }
    ConnectedLink link;
    if (!walked.empty())
        memcpy(link.bssid, &list[walked[0].offset + offsetof(NDIS_WLAN_BSSID_EX, MacAddress)], 6);
    link.infrastructureMode = 1;
    const ConnectedMatch m = FindConnectedRow(list.data(), list.size(), link);
    FUZZ_REQUIRE(m.row < static_cast<int>(walked.size()));
    return 0;
}
