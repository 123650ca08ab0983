// A roster for one test: the module initialised, a resource registry of the test's own with the
// roster handler in it, and helpers that load writer-made images by each path.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/resource_fixture.h"
#include "tools/roster/rosterwriter.h"
#include "common/code/gamemodes/leaguemode.h"

class RosterTest : public ::testing::Test {
protected:
    RosterTest() : env(16u << 20) {}
    void SetUp() override
    {
        StandIn_Reset();
        GameMode_Reset();
        Roster_Init();
        Resource_RegisterHandler(&env.global, Roster_GetHandler());
    }
    void TearDown() override
    {
        Roster_Shutdown();
        GameSettingsTest_BlankGame();  // the loads pointed its teams and arena into this roster
        StandIn_Reset();
        GameMode_Reset();
    }

    // Loads an image through roster.iff and the resource system; the handler's result.
    int32_t LoadArchive(const std::vector<uint8_t>& image, uint32_t method = 0, NAME_HASH name = 0x11A7E5u)
    {
        std::u16string path = env.Save("roster.iff", RosterWriter_WriteArchive(image, method, name));
        ZQSTATICCONTEXT context;
        int32_t ok = Resource_LoadContext(&env.global, &context, ROSTER_CONTEXT_NAME, path.c_str(), 0, nullptr, nullptr,
                                          nullptr, 0, u"test", 1);
        if (ok) Resource_UnloadRootContext(&env.global, ROSTER_CONTEXT_NAME);
        return ok;
    }
    int32_t LoadSnapshot(const std::vector<uint8_t>& image, int32_t full = 1)
    {
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(image);
        return Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), full);
    }
    std::vector<uint8_t> Sample(ROSTER_LAYOUT* layout = nullptr)
    {
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        return writer.Write(layout);
    }
    // The whole roster buffer as it is now.
    std::vector<uint8_t> BufferBytes()
    {
        const uint8_t* image = reinterpret_cast<const uint8_t*>(Roster_GetImage());
        if (image == nullptr) return {};
        return std::vector<uint8_t>(image, image + ROSTER_BUFFER_SIZE);
    }

    RESOURCE_TEST_ENV env;
};

inline void Image_Put(std::vector<uint8_t>& image, uint32_t offset, uint32_t value)
{
    std::memcpy(image.data() + offset, &value, 4);
}

inline uint32_t Image_Get(const std::vector<uint8_t>& image, uint32_t offset)
{
    uint32_t v;
    std::memcpy(&v, image.data() + offset, 4);
    return v;
}
