// A test of Nivex.dll against the standard simulated world: the adapters'
// registry and driver devices, HWID.ini and Nivex.ini beside the test program.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SimWorld.h"
#include "TestSupport.h"

namespace testsupport {

class SimNivexTest : public ::testing::Test {
protected:
    // Writes HWID.ini and the given Nivex.ini and loads the library.
    void LoadNivex(const std::string& nivexIni = "[Settings]\r\nSupplicant=9\r\n");
    // NIVR_Initial, then the standard USB adapter ("0007") selected; index
    // becomes its driver index.
    void InitialAndSelectUsb(VdAdapterInfo* selected = nullptr);
    // NIVR_DeInitial, the library unloaded, Nivex.ini removed.
    void TearDown() override;

    SimWorld world;
    std::unique_ptr<NivexLibrary> lib;
    int index = 0;
};

}  // namespace testsupport
