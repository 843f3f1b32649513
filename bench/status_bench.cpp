// What one NIVR_QueryWLANStatus with every group costs while connected,
// against the bare driver round trips it makes: the same identifiers with the
// same buffer sizes, each one opened, requested and closed. Prints both times
// per call and their ratio, and the number of requests one query makes: the
// bare round trips replay whatever the query asked, so the ratio alone would
// pass a query that asks twice as often; the count is judged against what one
// query with every group asks by design. Either figure fails the run (exit
// status 1) when it misses its aim. Runs against the simulated miniport.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NivexTypes.h"
#include "SimProtocol.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* ListFn)(VdAdapterList*, int);
typedef int(__stdcall* SelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);
typedef int(__stdcall* ProfileFn)(VdProfile*);
typedef int(__stdcall* StatusFn)(VdWlanStatus*, VdStatusQuery);

double Seconds()
{
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Request {
    unsigned oid;
    unsigned length;
};

// One request the way the library makes it: open, one control call, close.
bool RoundTrip(const std::string& path, const Request& r, std::vector<unsigned char>* buffer)
{
    HANDLE device = CreateFileA(path.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    unsigned oid = r.oid;
    const BOOL ok = DeviceIoControl(device, NIVEXSIM_NDIS_IOCTL, &oid, sizeof oid, r.length ? buffer->data() : nullptr,
                                    r.length, &returned, nullptr);
    CloseHandle(device);
    return ok != 0;
}

// The aim: a query costs at most 1.2 times its bare round trips.
const unsigned long long kRatioAimHundredths = 120;

// The requests one query with every group makes while connected on an 802.11n
// adapter (link status of 20 bytes), one each: the connection state; the
// extra information; the connection group's SSID, BSSID, infrastructure
// mode, encryption, authentication mode and radio configuration (6); the
// signal of three antennas (3); the link group's two signal-to-noise words,
// link status, last transmit rate, last receive rate, noise, transmit power
// and the transmit rate word again for the HT status (8; the TCP/IP settings
// come from the registry and IP Helper); the statistics and the two receive
// counters (3). 22 in all.
const unsigned kRequestsAim = 1 + 1 + 6 + 3 + 8 + 3;

int Fail(const char* what)
{
    fprintf(stderr, "status bench: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? atoi(argv[1]) : 200;
    if (rounds <= 0)
        return Fail("the number of rounds must be positive");

    SimWorld world;
    if (!world.Ready())
        return Fail(world.Error().c_str());
    if (!SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()))
        return Fail("HWID.ini");
    WriteNivexIni("[Settings]\r\nSupplicant=9\r\n");

    std::unique_ptr<NivexLibrary> lib(new NivexLibrary());
    if (!lib->Loaded())
        return Fail("Nivex.dll does not load");
    if (lib->Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, nullptr) != 1)
        return Fail("NIVR_Initial");
    std::vector<unsigned char> listBuffer(4 + 4 * sizeof(VdAdapterInfo));
    VdAdapterList* list = reinterpret_cast<VdAdapterList*>(listBuffer.data());
    if (lib->Get<ListFn>("NIVR_GetAvailableAdapters")(list, 4) < 1)
        return Fail("no adapter");
    int usb = 0;
    for (int i = 0; i < 2; ++i)
        if (strcmp(list->Adapters[i].DriverInstance, "0007") == 0)
            usb = i;
    const std::string devicePath = list->Adapters[usb].DevicePath;
    if (lib->Get<SelectFn>("NIVR_AdapterSelect")(&list->Adapters[usb], nullptr, nullptr) != 1)
        return Fail("NIVR_AdapterSelect");

    // Connected to an open network, with a link to report.
    const int index = world.Index(0);
    const unsigned char bssid[6] = {0x00, 0x0C, 0x43, 0x10, 0x20, 0x30};
    NivexSimLink link;
    memset(&link, 0, sizeof link);
    link.StatusLength = 20;
    link.Status[0] = 270;
    link.Status[1] = 80;
    link.LastTxRate = 0x8087;
    link.LastRxRate = 0x4005;
    link.Rssi = -55;
    const unsigned char statistics[176] = {176};
    world.Control().SetLink(index, link);
    // Every other identifier of the query answers too, so that the bare
    // round trips are all whole requests.
    const unsigned words[][2] = {
        {0x0D71011D, 0}, {0xFF0C000D, 0},            // extra information
        {0x0D710125, (unsigned)-57}, {0x0D710134, (unsigned)-60},  // RSSI 2 and 3
        {0x0D710135, 30}, {0x0D710136, 28},          // signal to noise
        {0x0D71011A, 40}, {0xFF0C000A, 40},          // noise
        {0x0D710118, 100}, {0xFF0C0007, 100},        // transmit power
        {0x00020102, 1000}, {0x00020105, 0},         // receive counters
    };
    for (const auto& w : words)
        world.Control().SetWord(index, w[0], w[1]);
    const unsigned configuration[8] = {32, 100, 0, 2437000};
    world.Control().SetValue(index, 0x0D010211, configuration, sizeof configuration);
    world.Control().SetValue(index, 0x0D020212, statistics, sizeof statistics);
    world.Control().AddNetwork(index, "Bench", bssid);
    VdProfile profile;
    memset(&profile, 0, sizeof profile);
    profile.SSID.SsidLength = 5;
    memcpy(profile.SSID.Ssid, "Bench", 5);
    profile.NetworkType = 1;
    profile.RtsThresh = 2347;
    profile.FragThresh = 2346;
    profile.AuthMode = 0;
    profile.CipherMode = 1;
    lib->Get<ProfileFn>("NIVR_SetWLANProfile")(&profile);

    StatusFn status = lib->Get<StatusFn>("NIVR_QueryWLANStatus");
    const VdStatusQuery all = {1, 1, 1, 1, 1};
    VdWlanStatus out;
    memset(&out, 0, sizeof out);
    if (status(&out, all) != 1 || out.State != VdStatus_Connected)
        return Fail("the adapter is not connected");

    // The requests one status query makes, as the driver received them.
    world.Control().ClearLog();
    status(&out, all);
    std::vector<Request> requests;
    for (const NivexSimLogEntry& e : world.Log())
        if (static_cast<int>(e.Adapter) == index)
            requests.push_back({e.Oid, e.Length});
    if (requests.empty())
        return Fail("the status query reached no driver");
    unsigned largest = 0;
    for (const Request& r : requests)
        largest = std::max(largest, r.length);
    std::vector<unsigned char> buffer(largest ? largest : 1);

    // Warm both paths, then time them in turns, each one first every other
    // round, so that a change of the machine's load falls on both alike.
    status(&out, all);
    for (const Request& r : requests)
        RoundTrip(devicePath, r, &buffer);
    double statusTime = 0, bareTime = 0;
    unsigned failed = 0;
    auto TimeQuery = [&]() {
        const double start = Seconds();
        status(&out, all);
        statusTime += Seconds() - start;
    };
    auto TimeBare = [&]() {
        const double start = Seconds();
        for (const Request& r : requests)
            if (!RoundTrip(devicePath, r, &buffer))
                ++failed;
        bareTime += Seconds() - start;
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2) {
            TimeBare();
            TimeQuery();
        } else {
            TimeQuery();
            TimeBare();
        }
    }
    lib->Get<VoidFn>("NIVR_DeInitial")();
    lib.reset();
    DeleteFileIfAny(ExeDir() + "Nivex.ini");

    const double statusUs = statusTime / rounds * 1e6;
    const double bareUs = bareTime / rounds * 1e6;
    printf("status query, every group, connected: %d rounds\n", rounds);
    const unsigned requestCount = static_cast<unsigned>(requests.size());
    const bool requestsMet = requestCount <= kRequestsAim;
    printf("  driver requests per query:        %u (aim: at most %u: %s; %u failed in the bare runs, as in the query)\n",
           requestCount, kRequestsAim, requestsMet ? "met" : "NOT MET", failed / static_cast<unsigned>(rounds));
    printf("  NIVR_QueryWLANStatus:             %10.1f us\n", statusUs);
    printf("  bare round trips (open/ask/close): %9.1f us (the two in turns)\n", bareUs);
    // The ratio in hundredths, from whole nanoseconds and rounded up, so that
    // the printed ratio and the verdict agree.
    const unsigned long long statusNs = static_cast<unsigned long long>(statusTime * 1e9);
    const unsigned long long bareNs = static_cast<unsigned long long>(bareTime * 1e9);
    if (bareNs == 0)
        return Fail("the bare round trips took no measurable time");
    const unsigned long long hundredths = (statusNs * 100 + bareNs - 1) / bareNs;
    const bool met = hundredths <= kRatioAimHundredths;
    printf("  ratio:                            %7llu.%02llu (aim: at most %llu.%02llu: %s)\n", hundredths / 100,
           hundredths % 100, kRatioAimHundredths / 100, kRatioAimHundredths % 100, met ? "met" : "NOT MET");
    if (!requestsMet)
        return Fail("the status query asks the driver more often than one query with every group does (NOT MET above)");
    if (!met)
        return Fail("the status query misses its aim (NOT MET above)");
    return 0;
}
