// The close crowd's content in the program's registry for one test: an archive of the crowd
// package ("crowd") with two state machines, the crowd writer's clips and a placement, loaded
// through the real handlers, and the crowd scene set up over it (no actor models: the actors walk
// their machines unposed). Settings and stand-in answers go back at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/animation/anmclip.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/content/crowd.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "tests/support/resource_fixture.h"
#include "tools/anim/clipwriter.h"
#include "tools/game/crowdscenewriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

class CrowdFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lib_RunInitFunctions(Lib_GetState());  // the engine's registry, once
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        Anm_RegisterResourceHandlers();
        CrowdAnimFsm_RegisterHandler();
        CrowdPlacement_RegisterHandler();
    }
    void TearDown() override
    {
        CrowdScene_Shutdown();
        Unload();
        CrowdAnimFsm_UnregisterHandler();
        CrowdPlacement_UnregisterHandler();
        Anm_UnregisterResourceHandlers();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    // A placement of `rows` actor rows of `seats` seats each.
    static CROWD_WRITER_PLACEMENT Rows(int32_t rows, int32_t seats)
    {
        CROWD_WRITER_PLACEMENT p;
        for (int32_t r = 0; r < rows; ++r) {
            std::vector<CROWD_SPECTATOR> row;
            for (int32_t s = 0; s < seats; ++s)
                row.push_back(CrowdWriter_Spectator(static_cast<float>(s) * 60.0f, 50.0f + 10.0f * static_cast<float>(r), 900.0f));
            p.groups.push_back(row);
        }
        return p;
    }
    // Loads the machines (the writer's own when none are given), the writer's clips and the
    // placement into the crowd package; 1 when the archive loaded.
    int32_t Load(const CROWD_WRITER_PLACEMENT& placement, std::vector<CROWD_FSM_WRITER> machines = {})
    {
        if (machines.empty()) machines = {CrowdSceneWriter_Machine(0), CrowdSceneWriter_Machine(1)};
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        for (size_t m = 0; m < machines.size() && m < 2; ++m)
            w.SetData(w.AddResource(CROWDANIM_MACHINE_NAMES[m], CROWDANIM_FSM_TYPE), dram, CrowdFsmWriter_Write(machines[m]));
        for (int32_t c = 0; c < CROWD_CLIPS; ++c)
            for (bool mirrored : {false, true})
                ClipWriter_Add(&w, dram, CrowdSceneWriter_ClipName(c, mirrored), CLIP_WRITER_SINGLE,
                               CrowdSceneWriter_Clip(c, mirrored));
        CrowdWriter_AddToArchive(&w, dram, CROWD_PLACEMENT_NAME, placement);
        return LoadArchive(w.WriteStatic());
    }
    int32_t LoadArchive(const std::vector<uint8_t>& bytes)
    {
        Unload();
        const std::u16string path = Resource_Widen(tmp / "crowd.iff");
        EXPECT_TRUE(Archive_SaveFile(tmp / "crowd.iff", bytes));
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, CROWDANIM_PACKAGE, path.c_str(), 0, nullptr, nullptr,
                                      nullptr, 0, u"crowd test", 1);
        if (!loaded) why = context.errorText != nullptr ? context.errorText : "";
        return loaded;
    }
    void Unload()
    {
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), CROWDANIM_PACKAGE);
        loaded = 0;
    }
    // Steps every actor until actor 0 has changed state `changes` times (or `seconds` pass); the
    // states it went through, the first one included.
    static std::vector<int32_t> Walk(int32_t changes, float seconds, float dt = 1.0f / 60.0f)
    {
        const CROWD_MEMBER* a = CrowdAnim_GetActor(0, 0);
        std::vector<int32_t> states = {a->state};
        for (float t = 0.0f; t < seconds && static_cast<int32_t>(states.size()) <= changes; t += dt) {
            CrowdAnim_Update(dt);
            if (a->state != states.back()) states.push_back(a->state);
        }
        return states;
    }

    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
    std::string why;  // the refused archive's reason
};
