#include "SimNivexTest.h"

#include "NivexTypes.h"

namespace testsupport {

void SimNivexTest::LoadNivex(const std::string& nivexIni)
{
    ASSERT_TRUE(world.Ready()) << world.Error();
    ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
    WriteNivexIni(nivexIni);
    lib.reset(new NivexLibrary());
    ASSERT_TRUE(lib->Loaded());
}

void SimNivexTest::InitialAndSelectUsb(VdAdapterInfo* selected)
{
    typedef int(__stdcall * InitialFn)(const char*, HWND);
    ASSERT_EQ(1, lib->Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, nullptr));
    VdAdapterInfo usb;
    ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb));
    if (selected)
        *selected = usb;
    index = world.Index(0);
}

void SimNivexTest::TearDown()
{
    typedef void(__stdcall * VoidFn)();
    if (lib && lib->Loaded())
        lib->Get<VoidFn>("NIVR_DeInitial")();
    lib.reset();
    DeleteFileIfAny(ExeDir() + "Nivex.ini");
}

}  // namespace testsupport
