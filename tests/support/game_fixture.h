// A test of an exhibition of the sample folder's archives started by the game module on the
// headless device: the shell, the device, the models and animation handlers, the sample folder
// and the game, given back in turn. A test that needs other settings sets them in BeforeStart.
#pragma once

#include <gtest/gtest.h>

#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"

class InAGameTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        ASSERT_NO_FATAL_FAILURE(BeforeStart());
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    }
    void TearDown() override
    {
        if (Game_IsLoaded()) Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    virtual void BeforeStart() {}

    GfxDeviceConfig config;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};
