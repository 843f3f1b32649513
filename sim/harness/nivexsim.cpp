// nivexsim: brings the simulated world up in a Wine prefix and talks to the
// simulated miniport.
//   nivexsim up <driver image path>   install and start the driver, seed the standard world
//   nivexsim world                    registry and driver back to the standard world
//   nivexsim hwid <folder>            write the standard HWID.ini into the folder
//   nivexsim log                      print the requests the adapters received
//   nivexsim requests [clear]         print how many requests came since the last clear (then clear)
//   nivexsim demo <world file>        the adapters see the demonstration world's networks
//   nivexsim certs                    the demonstration certificates in the user's stores
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "DemoCerts.h"
#include "SimControl.h"
#include "SimMachine.h"
#include "WorldLoad.h"

using namespace nivexsim;

namespace {

int Fail(const std::string& message)
{
    fprintf(stderr, "nivexsim: %s\n", message.c_str());
    return 1;
}

int World()
{
    SimControl control;
    std::string error;
    if (!BringUpStandardWorld(control, &error))
        return Fail(error);
    return 0;
}

int PrintLog()
{
    SimControl control;
    std::vector<NivexSimLogEntry> entries;
    if (!control.ReadLog(&entries))
        return Fail("cannot read the request log");
    for (const NivexSimLogEntry& e : entries)
        printf("adapter %u oid 0x%08x %s length %u %s\n", e.Adapter, e.Oid, e.IsSet ? "set" : "query", e.Length,
               e.Succeeded ? "ok" : "failed");
    return 0;
}

int PrintRequests(bool clear)
{
    SimControl control;
    std::vector<NivexSimLogEntry> entries;
    unsigned total = 0;
    if (!control.ReadLog(&entries, &total))
        return Fail("cannot read the request log");
    if (clear && !control.ClearLog())
        return Fail("cannot clear the request log");
    printf("%u\n", total);
    return 0;
}

// A scan takes a second and a half, as the site survey shows it coming.
int Demo(const std::string& file)
{
    std::vector<demoworld::DemoNetwork> networks;
    std::string error;
    if (!demoworld::ReadWorldFile(file, &networks, &error))
        return Fail(error);
    SimControl control;
    if (!demoworld::LoadWorldIntoDriver(control, networks, 1500, &error))
        return Fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "up" && argc == 3) {
        std::string error;
        if (!InstallDriver(argv[2], &error))
            return Fail(error);
        return World();
    }
    if (command == "world" && argc == 2)
        return World();
    if (command == "hwid" && argc == 3)
        return WriteHwidIni(argv[2], StandardHwidIni()) ? 0 : Fail("cannot write HWID.ini");
    if (command == "log" && argc == 2)
        return PrintLog();
    if (command == "requests" && (argc == 2 || (argc == 3 && strcmp(argv[2], "clear") == 0)))
        return PrintRequests(argc == 3);
    if (command == "demo" && argc == 3)
        return Demo(argv[2]);
    if (command == "certs" && argc == 2) {
        std::string error;
        return demoworld::AddDemoCertificates(&error) ? 0 : Fail(error);
    }
    fprintf(stderr, "usage: nivexsim up <driver image> | world | hwid <folder> | log | requests [clear] | demo <world file> | certs\n");
    return 2;
}
