/*
 * Loads a fresh Nivex library against the simulated world, selects its USB adapter and unloads it
 * afterwards. LoadNivex must come first, since selection uses the library it loads.
 */
#include "SimNivexTest.h"

#include "NivexTypes.h"

namespace testsupport {

void SimNivexTest::LoadNivex(const std::string& nivexIni)
{
    ASSERT_TRUE(world.Ready()) << world.Error();
    ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
    WriteNivexIni(nivexIni);
    LoadFreshNivex(&lib);
    ASSERT_TRUE(lib->Loaded());
}

void SimNivexTest::InitialAndSelectUsb(VdAdapterInfo* selected)
{
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
    VdAdapterInfo usb;
    ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb));
    if (selected)
        *selected = usb;
    index = world.Index(0);
}

void SimNivexTest::TearDown()
{
    // Must precede the reset, which gives up the library; lib may be null if loading stopped
    // early.
    if (lib && lib->Loaded())
        NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    lib.reset();
    DeleteFileIfAny(ExeDir() + "Nivex.ini");
}

}  // namespace testsupport
