// nivexsim: brings the simulated world up in a Wine prefix and talks to the
// simulated miniport.
//   nivexsim up <driver image path>   install and start the driver, seed the standard world
//   nivexsim world                    registry and driver back to the standard world
//   nivexsim hwid <folder>            write the standard HWID.ini into the folder
//   nivexsim log                      print the requests the adapters received
//   nivexsim requests [clear]         print how many requests came since the last clear (then clear)
//   nivexsim demo <world file>        the adapters see the demonstration world's networks
//   nivexsim certs                    the demonstration certificates in the user's stores
//   nivexsim COMMAND ARGS -- COMMAND ARGS ...
//                                     several commands in turn in this one process (each Wine
//                                     process costs a second on a busy machine); the first
//                                     that fails ends the run with its status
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

// One command with its arguments (the command first); 2 when it is no command.
int Run(const std::vector<std::string>& a)
{
    const size_t n = a.size();
    const std::string command = n > 0 ? a[0] : "";
    if (command == "up" && n == 2) {
        std::string error;
        if (!InstallDriver(a[1], &error))
            return Fail(error);
        return World();
    }
    if (command == "world" && n == 1)
        return World();
    if (command == "hwid" && n == 2)
        return WriteHwidIni(a[1], StandardHwidIni()) ? 0 : Fail("cannot write HWID.ini");
    if (command == "log" && n == 1)
        return PrintLog();
    if (command == "requests" && (n == 1 || (n == 2 && a[1] == "clear")))
        return PrintRequests(n == 2);
    if (command == "demo" && n == 2)
        return Demo(a[1]);
    if (command == "certs" && n == 1) {
        std::string error;
        return demoworld::AddDemoCertificates(&error) ? 0 : Fail(error);
    }
    fprintf(stderr,
            "usage: nivexsim up <driver image> | world | hwid <folder> | log | requests [clear] | demo <world file> | "
            "certs [-- COMMAND ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // The commands, parted by a lone "--"; an empty one is a usage fault before any runs.
    std::vector<std::vector<std::string>> commands(1);
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0)
            commands.emplace_back();
        else
            commands.back().push_back(argv[i]);
    }
    for (const std::vector<std::string>& c : commands)
        if (c.empty())
            return Run(c);
    for (const std::vector<std::string>& c : commands)
        if (const int status = Run(c))
            return status;
    return 0;
}
