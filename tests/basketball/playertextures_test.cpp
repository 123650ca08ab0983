// The created players' texture build queue: which jobs a composer plans for an appearance and a
// change of it, the order they run in, the swap of a double-buffered composer's sets, the queue's
// states and its bounded pool.
#include "basketball/code/playertextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/code/roster/rosterrecords.h"
#include "core/lib.h"
#include "basketball/code/createqueue.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/folder_device.h"
#include "tests/support/temp_folder.h"

namespace {

// Appearance fields of a roster record, set by name.
struct LOOK {
    int32_t hairColour = 0, skinTone = 0, moustache = 0, beard = 0, goatee = 0, hairStyle = 0, goggles = 0;
    int32_t tattoos[6] = {};
    bool created = true;
};

PLAYER_RECORD Record(const LOOK& l)
{
    PLAYER_RECORD r{};
    r.word120 = static_cast<uint32_t>(l.hairColour) | (l.created ? 4u : 0u) | static_cast<uint32_t>(l.skinTone) << 3 |
                static_cast<uint32_t>(l.moustache) << 7 | static_cast<uint32_t>(l.beard) << 10 |
                static_cast<uint32_t>(l.goatee) << 13;
    r.word112 = static_cast<uint32_t>(l.hairStyle) | static_cast<uint32_t>(l.goggles) << 8;
    r.word132 = static_cast<uint32_t>(l.tattoos[0]) << 14 | static_cast<uint32_t>(l.tattoos[1]) << 18 |
                static_cast<uint32_t>(l.tattoos[2]) << 25;
    r.word136 = static_cast<uint32_t>(l.tattoos[3]) | static_cast<uint32_t>(l.tattoos[4]) << 4 |
                static_cast<uint32_t>(l.tattoos[5]) << 8;
    return r;
}

std::string Narrow(const char16_t* s)
{
    std::string out;
    for (; *s != 0; ++s) out.push_back(static_cast<char>(*s));
    return out;
}

// The queued jobs in run order: "kind:part:name[@x,y/template]".
std::vector<std::string> Jobs()
{
    const TEXTURE_JOB* jobs[TEXTURE_JOB_COUNT];
    const int32_t n = TextureQueue_ListJobs(jobs, TEXTURE_JOB_COUNT);
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) {
        const TEXTURE_JOB* j = jobs[i];
        std::string s = std::to_string(j->kind);
        if (j->kind <= TEXTURE_JOB_FINISH_PART) s += ":" + std::to_string(j->part);
        if (j->textureName[0] != 0) s += ":" + Narrow(j->textureName);
        if (j->kind == TEXTURE_JOB_OVERLAY)
            s += "@" + std::to_string(j->x) + "," + std::to_string(j->y) + "/" + j->templateName;
        out.push_back(s);
    }
    // Jobs that compare equal (the finishes of one composer) run in any order: shown sorted.
    for (size_t i = 0; i < out.size();) {
        size_t j = i + 1;
        while (j < out.size() && TextureJob_Compare(jobs[i], jobs[j]) == 0) ++j;
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    return out;
}

// The part archives the ready queue asks for are absent whatever folder the process runs in: the
// default device would read the working folder, and from the build folder the sample's part
// archives would be on their way, holding back every job whose target is missing.
class TextureQueueTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(device.Mount(empty.Path(), 0x3E7A1F06u));
        TextureQueue_Reset();
        TextureQueue_Ready();
    }
    void TearDown() override
    {
        Composer_Unload(&composer);
        TextureQueue_Reset();
        CreateQueue_Reset();
        device.Unmount();
        ShellTest::TearDown();
    }
    TEMP_FOLDER empty;
    TEST_FOLDER_DEVICE device;
    COMPOSER composer{};
};

TEST_F(TextureQueueTest, APlayerWhoIsNotCreatedQueuesOnlyTheCycleEndAndLoadsNoPlaceholder)
{
    const PLAYER_RECORD r = Record(LOOK{.created = false});
    const int32_t queuedLoads = CreateQueue_GetCount();
    Composer_Init(&composer, &r, 0);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"4"}));
    for (int32_t part = 0; part < COMPOSER_PARTS; ++part) EXPECT_EQ(composer.partDone[part], 1);
    EXPECT_EQ(composer.display->loaded, 0);
    EXPECT_EQ(CreateQueue_GetCount(), queuedLoads);
    EXPECT_EQ(composer.current, composer.display) << "single-buffered";
}

// Copies first, then overlays by natural order of their names, then the finishes; a shaved head
// names style 00, a field n names style or design n - 1.
TEST_F(TextureQueueTest, ACreatedPlayersFirstCycleCopiesTheBasesThenOverlaysInNaturalOrder)
{
    LOOK look;
    look.hairColour = 3;
    look.skinTone = 5;
    look.beard = 1;
    look.moustache = 2;
    look.goatee = 3;
    look.hairStyle = 21;
    look.tattoos[0] = 1;   // shoulder 1: design 00
    look.tattoos[3] = 15;  // upper arm 2: design 14
    look.tattoos[5] = 2;   // forearm 2: design 01
    const PLAYER_RECORD r = Record(look);
    Composer_Init(&composer, &r, 1);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{
                          "0:2:chest_05_color", "0:0:face_05_color", "0:1:hair0300", "1:0",
                          "2:0:beard0300@0,158/beard_temp", "2:2:bic_14@330,150/bic_temp",
                          "2:0:goatee0302@188,258/goatee_temp", "2:2:l_for_01@346,274/for_temp",
                          "2:2:sho_00@60,80/sho_temp", "2:0:stache0301@188,258/stache_temp", "3:0", "3:1", "3:2",
                          "4", "5"}))
;
    EXPECT_EQ(composer.partDone[COMPOSER_HEAD], 0);
    EXPECT_EQ(composer.partDone[COMPOSER_GOGGLE], 1) << "nothing is composed into the goggles";
    EXPECT_NE(composer.current, composer.display) << "double-buffered";
    EXPECT_EQ(composer.display->loaded, 1);
    EXPECT_EQ(composer.current->loaded, 1);
}

TEST_F(TextureQueueTest, AChangeRecomposesOnlyThePartsItTouches)
{
    LOOK look;
    look.hairColour = 1;
    look.skinTone = 2;
    look.moustache = 1;
    look.hairStyle = 4;
    const PLAYER_RECORD first = Record(look);
    Composer_Init(&composer, &first, 0);
    struct CASE {
        const char* what;
        LOOK look;
        std::vector<std::string> jobs;
    };
    LOOK stache = look, hair = look, colour = look, tattoo = look, goggles = look;
    stache.moustache = 3;
    hair.hairStyle = 5;
    colour.hairColour = 2;  // the moustache takes the hair colour too
    tattoo.tattoos[4] = 1;
    goggles.goggles = 2;
    const CASE cases[] = {
        {"the moustache", stache, {"0:0:face_02_color", "1:0", "2:0:stache0102@188,258/stache_temp", "3:0"}},
        {"the hair style", hair, {"0:1:hair0105", "3:1"}},
        {"the hair colour", colour, {"0:0:face_02_color", "0:1:hair0204", "1:0", "2:0:stache0200@188,258/stache_temp", "3:0", "3:1"}},
        {"a forearm tattoo", tattoo, {"0:2:chest_02_color", "2:2:for_00@30,274/for_temp", "3:2"}},
        {"the goggles", goggles, {}},
    };
    for (const CASE& c : cases) {
        // The first cycle is done: every part composed, nothing queued.
        TextureQueue_Stop();
        for (int32_t& done : composer.partDone) done = 1;
        for (PART_ENTRY& e : composer.current->parts) e.written = 0;
        const PLAYER_RECORD next = Record(c.look);
        Composer_PlanJobs(&composer, &first, &next);
        EXPECT_EQ(Jobs(), c.jobs) << c.what;
        EXPECT_EQ(composer.current->parts[COMPOSER_GOGGLE].written, c.look.goggles != look.goggles ? 1 : 0) << c.what;
    }
    // A part whose cycle never finished (its jobs dropped by a stop) is planned again.
    TextureQueue_Stop();
    composer.partDone[COMPOSER_CHEST] = 0;
    Composer_PlanJobs(&composer, &first, &first);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"0:2:chest_02_color", "3:2"}));
}

// The cycle's end in a double-buffered composer: parts the cycle did not write move from the
// shown set into the one composed, then the two sets change places.
TEST_F(TextureQueueTest, TheCycleEndOfADoubleBufferedComposerMovesTheUnwrittenPartsAndSwaps)
{
    const PLAYER_RECORD r = Record(LOOK{.created = false});
    Composer_Init(&composer, &r, 1);
    PART_SET* composed = composer.current;
    PART_SET* shown = composer.display;
    ASSERT_NE(composed, shown);
    composed->parts[COMPOSER_HAIR].written = 1;  // the cycle wrote his hair only
    shown->parts[COMPOSER_HEAD].written = 1;
    PlayerLoader_StartTextureQueue();
    TextureQueue_Process();
    EXPECT_EQ(PlayerLoader_IsTextureQueueEmpty(), 1);
    EXPECT_EQ(composer.display, composed);
    EXPECT_EQ(composer.current, shown);
    EXPECT_EQ(composed->parts[COMPOSER_HAIR].owner, composed) << "the new hair is shown";
    for (int32_t part : {COMPOSER_HEAD, COMPOSER_CHEST, COMPOSER_GOGGLE}) {
        EXPECT_EQ(composed->parts[part].owner, shown) << "part " << part << " keeps the texture shown before";
        EXPECT_EQ(composed->parts[part].written, 1);
        EXPECT_EQ(shown->parts[part].owner, composed);
        EXPECT_EQ(shown->parts[part].written, 0);
    }
}

TEST_F(TextureQueueTest, JobsRunOnlyWhileTheQueueRunsAndStopsAndResetsDropThem)
{
    const PLAYER_RECORD r = Record(LOOK{.created = false});
    Composer_Init(&composer, &r, 0);
    TextureQueue_Stop();
    composer.partDone[COMPOSER_HEAD] = 0;
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_READY);
    TextureQueue_AddFinishPart(&composer, COMPOSER_HEAD);
    Lib_Update();
    EXPECT_EQ(TextureQueue_GetQueuedCount(), 1) << "ready, not running";
    PlayerLoader_StartTextureQueue();
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_RUNNING);
    Lib_Update();
    EXPECT_EQ(TextureQueue_GetQueuedCount(), 0) << "the engine's frame ran it";
    EXPECT_EQ(composer.partDone[COMPOSER_HEAD], 1) << "a target that never loads holds nothing back for good";

    PlayerLoader_StopTextureQueue();
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_READY);
    TextureQueue_AddFinishPart(&composer, COMPOSER_HAIR);
    Lib_Update();
    EXPECT_EQ(TextureQueue_GetQueuedCount(), 1) << "the frame callback went with the stop";
    TextureQueue_Stop();
    EXPECT_EQ(TextureQueue_GetQueuedCount(), 0) << "a stop when ready drops the queued jobs";

    TextureQueue_Shutdown();
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_SHUT);
    PlayerLoader_StartTextureQueue();
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_SHUT) << "only a ready queue starts";
    TextureQueue_Ready();
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_READY);

    TextureQueue_Reset();
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_OFF);
    TextureQueue_AddFinishPart(&composer, COMPOSER_HEAD);
    EXPECT_EQ(TextureQueue_GetQueuedCount(), 0) << "no free job after a reset until the queue is ready";
}

TEST_F(TextureQueueTest, ThePoolHoldsFiveHundredJobsAndDropsTheRest)
{
    for (int32_t i = 0; i < TEXTURE_JOB_COUNT + 3; ++i) TextureQueue_AddCopy(&composer, COMPOSER_HEAD, u"face_00_color");
    EXPECT_EQ(TextureQueue_GetQueuedCount(), TEXTURE_JOB_COUNT);
    // A name longer than a job holds is cut to 39 characters.
    TextureQueue_Stop();
    TextureQueue_AddCopy(&composer, COMPOSER_HEAD, u"0123456789012345678901234567890123456789abc");
    const TEXTURE_JOB* job = nullptr;
    ASSERT_EQ(TextureQueue_ListJobs(&job, 1), 1);
    EXPECT_EQ(Narrow(job->textureName), "012345678901234567890123456789012345678");
}

}  // namespace
