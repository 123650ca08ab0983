// The online resources' tests run on the program's resource system and loading manager (the
// engine's init registry run once), with a temporary folder as the default file device for the
// archives a test writes.
#pragma once

#include <gtest/gtest.h>

#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "tests/support/folder_device.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"

class OnlineResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lib_RunInitFunctions(Lib_GetState());
        Loading_Init(Loading_GetManager());
        StandIn_Reset();
        ASSERT_TRUE(folder_.Mount(tmp_.Path(), 0x0A11E5E1u));
    }
    void TearDown() override
    {
        Loading_WaitIdle(Loading_GetManager());
        folder_.Unmount();
        StandIn_Reset();
    }
    void Save(const char* name, const std::vector<uint8_t>& bytes) { ASSERT_TRUE(Archive_SaveFile(tmp_ / name, bytes)); }

    TEMP_FOLDER tmp_;
    TEST_FOLDER_DEVICE folder_;
};
