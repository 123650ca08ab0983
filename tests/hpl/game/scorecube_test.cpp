/*
 * Checks the path from game state to the score cube's digits. A snapshot of teams, players and
 * clock is turned into digit positions by ScoreCube_Fill, and ScoreCube_Update also writes those
 * digits into the bound model's materials and records the snapshot on a replay track. The plain
 * tests fill snapshots by hand or take them from a running contest; the fixture's tests bind a
 * written model and read the materials back. The cube, the team records and the game clock are
 * shared by the whole process, so tests that change teams or clock reset them at their end.
 */
#include "hpl/code/game/scorecube.h"

#include <gtest/gtest.h>

#include "gfx/device.h"

#include <cstring>
#include <vector>

#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "gfx/devobj.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/support/replay_recording.h"
#include "tools/game/gamefolderwriter.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "tests/support/headless_game.h"

namespace {

// Reads the cube's shared digit array, so the result is that of the latest ScoreCube_Fill. A value
// of 10 is a blank position, 0 to 9 a shown digit.
std::vector<int32_t> Digits(int32_t first, int32_t count)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(static_cast<int32_t>(ScoreCube_Get()->digits[first + i]));
    return out;
}

TEST(ScoreCube, NumbersClampBlankTheirLeadingPositionsAndTheClockShowsMinutesAndSeconds)
{
    // Three positions hold at most 999, so 1234 is clamped, and -3 is raised to 0. Leading zeros
    // turn into 10, but the last position stays: 7 gives 10, 10, 7 and 0 gives 10, 10, 0.
    const struct {
        int32_t points;
        std::vector<int32_t> shown;
    } points[] = {{105, {1, 0, 5}}, {1234, {9, 9, 9}}, {7, {10, 10, 7}}, {0, {10, 10, 0}}, {-3, {10, 10, 0}}};
    for (const auto& c : points) {
        SCORECUBE_SNAPSHOT s = {};
        s.homePoints = c.points;
        ScoreCube_Fill(&s);
        EXPECT_EQ(Digits(59, 3), c.shown) << c.points;
    }
    // Two positions for minutes, two for seconds: 307 s is 5 * 60 + 7, and the 0 before the 7
    // stays because a minute stands ahead of it. Half a second is cut to 0, not rounded up. 7200 s
    // is 120 minutes, too many for two positions, and shows as four nines rather than 99:59.
    const struct {
        float clock;
        std::vector<int32_t> shown;
    } clocks[] = {{307.0f, {10, 5, 0, 7}}, {45.0f, {10, 10, 4, 5}}, {0.5f, {10, 10, 10, 0}},
                  {-2.5f, {10, 10, 10, 0}}, {7200.0f, {9, 9, 9, 9}}};
    for (const auto& c : clocks) {
        SCORECUBE_SNAPSHOT s = {};
        s.clock = c.clock;
        ScoreCube_Fill(&s);
        EXPECT_EQ(Digits(55, 4), c.shown) << c.clock << " s (a clock past zero shows 0, not negative digits)";
    }
}

TEST(ScoreCube, PeriodsPlayersAndTheBlankFlag)
{
    SCORECUBE_SNAPSHOT s = {};
    s.period = 6;
    s.home[0].jersey = 100;
    s.away[4].jersey = 7;
    s.away[4].valueD = 12;
    ScoreCube_Fill(&s);
    EXPECT_EQ(Digits(54, 1), (std::vector<int32_t>{4})) << "period 6 shows 4";
    EXPECT_EQ(Digits(0, 2), (std::vector<int32_t>{9, 9})) << "jersey 100 shows 99";
    // Jerseys take two positions each, the five home players first: away player 4 starts at 10 + 4
    // * 2 = 18.
    EXPECT_EQ(Digits(18, 2), (std::vector<int32_t>{10, 7}));
    EXPECT_EQ(Digits(48, 2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Digits(20, 1), (std::vector<int32_t>{0})) << "players show zeros";
    // The flag changes just the zero score: without it the last position would still show 0, as
    // the clock's last position at 58 does here.
    s.blank = 1;
    ScoreCube_Fill(&s);
    EXPECT_EQ(Digits(59, 3), (std::vector<int32_t>{10, 10, 10})) << "a zero score is blank before the contest scores";
    EXPECT_EQ(Digits(58, 1), (std::vector<int32_t>{0})) << "the clock never blanks";
}

// The written cube model, bound as its archive's load binds it.
class ScoreCubeModelTest : public ::testing::Test {
protected:
    // The model is bound in place inside storage, so storage must not be resized or freed until
    // TearDown has unbound it.
    void SetUp() override
    {
        StandIn_Reset();
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Model_Init();
        Model_InstallSubsystemHooks();
        std::vector<uint8_t> graphics;
        Scene_Write(GameFolder_ScoreCubeScene(3), &stored, &graphics);
        storage.assign(stored.size() + 16, 0);
        // Moves up to the next 16-byte boundary: an address ending in 8 skips 8 bytes, an aligned
        // one skips none. The skip is at most 15, which the 16 spare bytes cover.
        uint8_t* block = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
        std::memcpy(block, stored.data(), stored.size());
        model = reinterpret_cast<MODEL_INSTANCE*>(block);
        ASSERT_EQ(Model_BindChecked(model, static_cast<uint32_t>(stored.size()), nullptr, 0), 1);
    }
    void TearDown() override
    {
        // The cube lets go of the materials before the model that owns them is unbound. A test may
        // have unbound the cube already, so a repeated unbind has to be harmless.
        ScoreCube_Unbind();
        Model_Unbind(model, nullptr);
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        StandIn_Reset();
    }
    // Reads the digits back from the material itself, not from the cube's own array, which shows
    // that the feed reached the model. The fill of -1 matches no digit, so a material without the
    // parameter fails the comparisons instead of passing by chance.
    std::vector<float> Shown(uint32_t material)
    {
        std::vector<float> out(68, -1.0f);
        auto* m = static_cast<MATERIAL*>(Model_GetMaterialAt(model, material));
        MATERIAL_PARAM_HANDLE h = Material_FindParam(m, SCORECUBE_DIGIT_PARAM);
        if (h.record == nullptr) return out;
        MaterialParam_GetRaw(h, 0, SCORECUBE_DIGITS, out.data(), Param_FloatTemplate(1));
        return out;
    }

    std::vector<uint8_t> stored, storage;
    MODEL_INSTANCE* model = nullptr;
};

TEST_F(ScoreCubeModelTest, BindLinksEveryDigitMaterialAndTheUpdateFeedsThemAndTheReplayTrack)
{
    EXPECT_EQ(SCORECUBE_DIGIT_PARAM, Hash_Narrow(GAMEFOLDER_CUBE_DIGIT_PARAM)) << "the writer names what the feed looks up";
    REPLAY_RECORDING recording;
    // The recording is already running here, so an empty track means that the unbound update wrote
    // no sample.
    ScoreCube_Update();
    EXPECT_TRUE(recording.Records(SCORECUBE_TRACK_ID).empty()) << "nothing while unbound";
    ScoreCube_Bind(model);
    ASSERT_EQ(ScoreCube_Get()->bound, 1);
    EXPECT_NE(ReplayStream_Find(SCORECUBE_TRACK_ID), nullptr) << "the cube's replay track is registered";

    // Values that differ per field, so a swapped position shows up: 4 fouls fill 50 and 51 as
    // blank and 4, and 2 full plus 1 short timeouts add up to 3 at position 66.
    TeamGame_GetHome()->teamFouls = 4;
    TeamGame_GetAway()->fullTimeouts = 2;
    TeamGame_GetAway()->twentyTimeouts = 1;
    Game_SetGameClock(307.0f);
    ScoreCube_Update();
    for (uint32_t face = 0; face < 3; ++face) {
        const std::vector<float> d = Shown(face);
        EXPECT_EQ(d[50], 10.0f) << "face " << face;
        EXPECT_EQ(d[51], 4.0f) << "home team fouls, face " << face;
        EXPECT_EQ(d[66], 3.0f) << "away timeouts left, face " << face;
        EXPECT_EQ(d[56], 5.0f) << "5 min 7 s, face " << face;
        EXPECT_EQ(d[58], 7.0f) << "face " << face;
    }
    const std::vector<REPLAY_RECORD*> written = recording.Records(SCORECUBE_TRACK_ID);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(ReplayRecord_GetKind(written[0]), static_cast<uint32_t>(REPLAY_KIND_SAMPLE));
    EXPECT_EQ(ReplayRecord_GetPayloadSize(written[0]), 156u) << "the whole snapshot is one sample";

    ScoreCube_Unbind();
    EXPECT_EQ(ReplayStream_Find(SCORECUBE_TRACK_ID), nullptr);
    // The new foul count must reach neither the materials, which keep 4, nor the track, which
    // keeps its one sample.
    TeamGame_GetHome()->teamFouls = 7;
    ScoreCube_Update();
    EXPECT_EQ(Shown(0)[51], 4.0f) << "detached materials keep their last digits";
    EXPECT_EQ(recording.Records(SCORECUBE_TRACK_ID).size(), 1u);
    TeamGame_Reset();
    Game_SetGameClock(0.0f);
}

// A run that draws no pictures records the cube's snapshot for the replays as ever, and sets no
// digits nobody sees; drawn again, the next update shows the score as it stands.
TEST_F(ScoreCubeModelTest, WithoutPicturesTheSnapshotIsRecordedAndNoDigitIsSet)
{
    REPLAY_RECORDING recording;
    ScoreCube_Bind(model);
    TeamGame_GetHome()->teamFouls = 4;
    Gfx_SetPicturesDrawn(0);
    ScoreCube_Update();
    Gfx_SetPicturesDrawn(1);
    EXPECT_EQ(recording.Records(SCORECUBE_TRACK_ID).size(), 1u) << "the snapshot is recorded";
    EXPECT_NE(Shown(0)[51], 4.0f) << "no digit is set without pictures";
    // Nothing in the game has changed since the undrawn update. A feed that skipped equal
    // snapshots without noting that the digits were never set would fail here.
    ScoreCube_Update();
    EXPECT_EQ(Shown(0)[51], 4.0f) << "drawn, the team fouls show";
    TeamGame_Reset();
}

TEST(ScoreCube, TheDunkContestShowsItsScoreOnlyInTheScoringState)
{
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 7;
    o.subType = 4;
    ASSERT_TRUE(game.Start(o));
    DunkContest_SetState(7);  // the first contestant's set-up
    ASSERT_NE(DunkContest_GetDunker(), nullptr);
    // The score of 87 and the 5 fouls stay in place through both snapshots, so the contest state
    // alone decides whether the score is shown.
    DunkContest_GetCurrentResult()->totalScore = 87;
    TeamGame_GetHome()->teamFouls = 5;
    SCORECUBE_SNAPSHOT s;
    DunkContest_SetState(3);
    ScoreCube_TakeSnapshot(&s);
    EXPECT_EQ(s.homePoints, 0);
    EXPECT_EQ(s.blank, 1) << "a score of 0 shows blank before the scoring state";
    EXPECT_EQ(s.homeValueA, 0) << "the team fields stay 0 in the contest";
    DunkContest_SetState(SCORECUBE_CONTEST_SCORING);
    ScoreCube_TakeSnapshot(&s);
    EXPECT_EQ(s.homePoints, 87);
    EXPECT_EQ(s.blank, 0);
    TeamGame_Reset();
    game.Stop();
    GameSettingsTest_BlankGame();
    StandIn_Reset();
}

TEST(ScoreCube, AParameterListObjectIsFreedOnlyWithItsFreeFlag)
{
    PARAM_LINK_LIST list;
    ParamLinkList_Init(&list, nullptr);
    EXPECT_EQ(list.head.next, &list.head) << "an empty head links to itself";
    // Links the node by hand into the circular list. Its next is taken from the head before the
    // head is overwritten; with one node, both of the head's links point to it and both of its
    // links point back.
    PARAM_LINK a{};
    a.next = list.head.next;
    a.prev = &list.head;
    list.head.next = list.head.prev = &a;
    ParamLinkList_DetachAll(&list);
    EXPECT_EQ(list.head.next, &list.head);
    // The list lives on the stack, so the free flag can be passed only because the list was set up
    // with a null heap.
    ParamLinkList_Destroy(&list, 1);  // no heap: nothing freed
    EXPECT_EQ(list.head.next, &list.head);
}

}  // namespace
