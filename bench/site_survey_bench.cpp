// Site-survey benchmark: the time per entry of NIVR_SiteSurveyQuery plus
// NIVR_ParseInfoElement over a full 64 KB scan list from the simulated
// adapter, measured in one run; a missed aim fails the run (exit status 1).
// Run it through scripts/bench.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NivexTypes.h"
#include "ScanListBuilder.h"
#include "SimProtocol.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* ListFn)(VdAdapterList*, int);
typedef int(__stdcall* SelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);
typedef int(__stdcall* QueryListFn)(NDIS_802_11_BSSID_LIST_EX*, ULONG*);
typedef int(__stdcall* ParseFn)(const NDIS_WLAN_BSSID_EX*, VdIeInfo*);

constexpr ULONG kListBufferSize = 64 * 1024;
constexpr int kRounds = 300;
// The aim: the element parsing takes under 2 us an entry, in picoseconds.
constexpr unsigned long long kParseAimPs = 2000000;

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The entries of a list as a host walks it: each one only while its Length
// covers the fixed part and stays inside the bytes returned.
std::vector<const NDIS_WLAN_BSSID_EX*> Entries(const uint8_t* list, ULONG size)
{
    std::vector<const NDIS_WLAN_BSSID_EX*> entries;
    if (size < 4)
        return entries;
    ULONG items = 0;
    memcpy(&items, list, 4);
    size_t offset = 4;
    for (ULONG i = 0; i < items && size - offset >= offsetof(NDIS_WLAN_BSSID_EX, IEs); ++i) {
        ULONG length = 0;
        memcpy(&length, list + offset, 4);
        if (length < offsetof(NDIS_WLAN_BSSID_EX, IEs) || length > size - offset)
            break;
        entries.push_back(reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(list + offset));
        offset += length;
    }
    return entries;
}

int Fail(const char* what)
{
    fprintf(stderr, "site_survey_bench: %s\n", what);
    return 1;
}

}  // namespace

int main()
{
    SimWorld world;
    if (!world.Ready())
        return Fail(("the simulated adapters are not up: " + world.Error()).c_str());
    if (!SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()))
        return Fail("HWID.ini not written");
    WriteNivexIni("[Settings]\r\nDebugMode=0\r\nSupplicant=9\r\n");

    NivexLibrary lib;
    if (!lib.Loaded())
        return Fail("Nivex.dll not loaded");
    auto Initial = lib.Get<InitialFn>("NIVR_Initial");
    auto DeInitial = lib.Get<VoidFn>("NIVR_DeInitial");
    auto GetAdapters = lib.Get<ListFn>("NIVR_GetAvailableAdapters");
    auto Select = lib.Get<SelectFn>("NIVR_AdapterSelect");
    auto Query = lib.Get<QueryListFn>("NIVR_SiteSurveyQuery");
    auto Parse = lib.Get<ParseFn>("NIVR_ParseInfoElement");
    if (!Initial || !DeInitial || !GetAdapters || !Select || !Query || !Parse)
        return Fail("an export is missing");
    if (Initial(NIVR_CALLER_TAG, nullptr) != 1)
        return Fail("NIVR_Initial failed");
    std::vector<uint8_t> adapters(4 + 4 * sizeof(VdAdapterInfo));
    VdAdapterList* list = reinterpret_cast<VdAdapterList*>(adapters.data());
    const int count = GetAdapters(list, 4);
    int usb = -1;
    for (int i = 0; i < count && i < 4; ++i)
        if (strcmp(list->Adapters[i].DriverInstance, world.Adapters().at(0).instance.c_str()) == 0)
            usb = i;
    if (usb < 0 || Select(&list->Adapters[usb], nullptr, nullptr) != 1)
        return Fail("the simulated adapter was not selected");

    int entryCount = 0;
    const std::vector<uint8_t> scanList = scanlist::BuildList(kListBufferSize, &entryCount);
    if (!world.Control().SetValue(world.Index(0), OID_802_11_BSSID_LIST, scanList.data(),
                                  static_cast<unsigned>(scanList.size())))
        return Fail("the scan list was not handed to the simulated adapter");

    std::vector<uint8_t> buffer(kListBufferSize);
    NDIS_802_11_BSSID_LIST_EX* bss = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    VdIeInfo info;

    // One round unmeasured: the list is read and checked.
    ULONG size = kListBufferSize;
    if (Query(bss, &size) != 1 || size != scanList.size())
        return Fail("NIVR_SiteSurveyQuery did not return the list");
    const std::vector<const NDIS_WLAN_BSSID_EX*> entries = Entries(buffer.data(), size);
    if (static_cast<int>(entries.size()) != entryCount)
        return Fail("the list does not walk");
    int secured = 0, wps = 0, ht = 0;
    for (const NDIS_WLAN_BSSID_EX* entry : entries) {
        if (Parse(entry, &info) != 1)
            return Fail("NIVR_ParseInfoElement failed");
        secured += info.AuthBits != 0;
        wps += info.HasWps != 0;
        ht += info.HasHtCapabilities != 0;
    }

    // The driver requests one query makes, as the simulated miniport got them.
    world.Control().ClearLog();
    size = kListBufferSize;
    Query(bss, &size);
    unsigned requests = 0;
    for (const NivexSimLogEntry& e : world.Log())
        requests += static_cast<int>(e.Adapter) == world.Index(0);

    // The query and the bare driver round trip of the same list (open,
    // request, close) in turns, each one first every other round, so that a
    // change of the machine's load falls on both alike.
    const std::string devicePath = world.DevicePath(0);
    auto BareRoundTrip = [&]() {
        HANDLE device = CreateFileA(devicePath.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (device == INVALID_HANDLE_VALUE)
            return false;
        ULONG oid = OID_802_11_BSSID_LIST;
        DWORD returned = 0;
        DeviceIoControl(device, 0x00170002, &oid, sizeof oid, buffer.data(), kListBufferSize, &returned, nullptr);
        CloseHandle(device);
        return true;
    };
    double queryOnly = 0.0, parseOnly = 0.0, bare = 0.0;
    std::vector<double> ratios;
    ratios.reserve(kRounds);
    for (int round = 0; round < kRounds; ++round) {
        LARGE_INTEGER t0, t1, t2, b0, b1;
        if (round % 2) {
            QueryPerformanceCounter(&b0);
            if (!BareRoundTrip())
                return Fail("the adapter's device does not open");
            QueryPerformanceCounter(&b1);
        }
        QueryPerformanceCounter(&t0);
        size = kListBufferSize;
        Query(bss, &size);
        QueryPerformanceCounter(&t1);
        if (!(round % 2)) {
            QueryPerformanceCounter(&b0);
            if (!BareRoundTrip())
                return Fail("the adapter's device does not open");
            QueryPerformanceCounter(&b1);
        }
        LARGE_INTEGER p0;
        QueryPerformanceCounter(&p0);
        for (const NDIS_WLAN_BSSID_EX* entry : Entries(buffer.data(), size))
            Parse(entry, &info);
        QueryPerformanceCounter(&t2);
        const double q = Seconds(t0, t1), b = Seconds(b0, b1);
        queryOnly += q;
        bare += b;
        parseOnly += Seconds(p0, t2);
        if (b > 0)
            ratios.push_back(q / b);
    }
    // The median of the per-round ratios: one stall of a busy machine moves
    // the sums but hardly the median.
    std::sort(ratios.begin(), ratios.end());
    const double medianRatio = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    const double perEntryUs = (queryOnly + parseOnly) / kRounds / entryCount * 1e6;

    printf("Site survey over the simulated adapter: %d entries, %zu bytes (%d secured, %d with WPS, %d with HT)\n",
           entryCount, scanList.size(), secured, wps, ht);
    printf("  rounds:                                  %d\n", kRounds);
    printf("  NIVR_SiteSurveyQuery per list:           %.1f us\n", queryOnly / kRounds * 1e6);
    printf("  bare driver round trip per list:         %.1f us (the two in turns)\n", bare / kRounds * 1e6);
    printf("  driver requests per query:               %u\n", requests);
    printf("  query / bare round trip:                 %.2f (of the sums), %.2f (median of the rounds)\n",
           bare > 0 ? queryOnly / bare : 0.0, medianRatio);
    // In whole picoseconds, so that the printed time and the verdict agree.
    const unsigned long long parsePs =
        static_cast<unsigned long long>(parseOnly * 1e12) / (static_cast<unsigned long long>(kRounds) * entryCount);
    const bool met = parsePs < kParseAimPs;
    printf("  NIVR_ParseInfoElement per entry:         %llu.%03llu us (aim: under %llu.%03llu us: %s)\n",
           parsePs / 1000000, parsePs % 1000000 / 1000, kParseAimPs / 1000000, kParseAimPs % 1000000 / 1000,
           met ? "met" : "NOT MET");
    printf("  query + parse per entry:                 %.3f us\n", perEntryUs);

    DeInitial();
    DeleteFileIfAny(ExeDir() + "Nivex.ini");
    if (!met)
        return Fail("the element parsing misses its aim (NOT MET above)");
    return 0;
}
