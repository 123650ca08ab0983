// The VIP core: which side records or plays back, the repair of damaged blocks, packed points,
// coverage sectors, counters that halve their group, and the statistics' counted lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/alleyoop.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/viprecorder.h"
#include "basketball/code/ai/vipstats.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/referees.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statcredit.h"
#include "common/code/animation/motion.h"
#include "common/code/shell/profile.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tools/saves/vipwriter.h"

namespace {

// Fixture for the tests that bind profiles to sides. Profiles 0, 1 and 3 exist and 2 is left out
// on purpose, so controller slot 2 can stand for a user without a profile. Profile 3 carries a
// filled block to play back, while 0 and 1 are the users whose games may be recorded.
class VipBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Profiles are module state that outlives a single test, so they are reset before the
        // creations as well as in TearDown.
        Profile_ResetModuleForTest();
        ASSERT_EQ(Profile_Create(0, u"Ann", 0, 0), 1);
        ASSERT_EQ(Profile_Create(1, u"Ben", 0, 0), 1);
        ASSERT_EQ(Profile_Create(3, u"Vip", 0, 0), 1);
        // The fixed sample seed gives the played-back VIP the same tendencies in each test.
        VipWriter_Fill(Profile_GetVipBlock(3), VIP_WRITER_SAMPLE_SEED, u"Vip");
    }
    void TearDown() override
    {
        // The game stops before the profiles are reset because a recording side holds a pointer
        // into its profile's block. Stop also runs after tests that never started a game.
        game.Stop();
        Profile_ResetModuleForTest();
        StandIn_Reset();
    }
    // A live game (seed 7) whose home side, with controller 0 and a profile, records: its game
    // buffer of the statistics, or null when it does not record.
    VIP_STATS* StartRecordingHome()
    {
        HEADLESS_GAME_OPTIONS o;
        o.controllerSides[0] = 1;
        o.seed = 7;
        // Failure is reported as null since gtest's ASSERT macros work only in functions returning
        // void; callers must assert on the result before using it.
        if (!game.StartLive(o) || !Vip_IsRecordingSide(TeamAI_GetHomeRecord())) return nullptr;
        return VipStats_GetBuffer(TeamAI_GetHomeRecord());
    }
    HEADLESS_GAME game;
};

// One row of the binding table: who sits where, which VIP is chosen for the away side (-1 for
// none), and the mode expected on each side.
struct BINDING_CASE {
    const char* name;
    int32_t gameType;
    int32_t sides[3];  // controller slots 0-2: 0 none, 1 home, 2 away
    int32_t awayVip;
    int32_t homeMode;  // 0 no record
    int32_t awayMode;
};

TEST_F(VipBinding, EachSideRecordsItsOneUserOrPlaysBackTheChosenVip)
{
    // The practice, special-event and street rows keep both a home user and VIP 3, a set-up that
    // binds both sides in game type 0, so only the game type can explain their empty result. In
    // the row with sides {1, 2, 0}, Ben would be the away side's one user, yet the VIP takes that
    // side.
    const BINDING_CASE cases[] = {
        {"one user at home records", 0, {1, 0, 0}, -1, VIP_MODE_RECORDING, 0},
        {"two users on one side give no record", 0, {1, 1, 0}, -1, 0, 0},
        {"a chosen VIP plays back", 0, {1, 0, 0}, 3, VIP_MODE_RECORDING, VIP_MODE_PLAYBACK},
        {"a VIP choice beats the user on his side", 5, {1, 2, 0}, 3, VIP_MODE_RECORDING, VIP_MODE_PLAYBACK},
        {"a user without a profile records nothing", 0, {0, 0, 1}, -1, 0, 0},
        {"practice binds nothing", 4, {1, 0, 0}, 3, 0, 0},
        {"special events bind nothing", 7, {1, 0, 0}, 3, 0, 0},
        {"street games bind nothing", 8, {1, 0, 0}, 3, 0, 0},
    };
    for (const BINDING_CASE& c : cases) {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = c.gameType;
        for (int32_t i = 0; i < 3; ++i) o.controllerSides[i] = c.sides[i];
        // Index 1 is the away side. The home side's choice keeps its default, which is why no row
        // expects the home side to play back.
        o.vipProfiles[1] = c.awayVip;
        ASSERT_TRUE(game.Start(o)) << c.name;
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
        EXPECT_EQ(Vip_GetMode(TeamAI_GetVipRecord(home)), c.homeMode) << c.name;
        EXPECT_EQ(Vip_GetMode(TeamAI_GetVipRecord(away)), c.awayMode) << c.name;
        EXPECT_EQ(Vip_IsRecordingSide(home), c.homeMode == VIP_MODE_RECORDING ? 1 : 0) << c.name;
        EXPECT_EQ(Vip_IsPlaybackSide(away), c.awayMode == VIP_MODE_PLAYBACK ? 1 : 0) << c.name;
        EXPECT_EQ(Vip_IsPlaybackSide(home), 0) << c.name;
        // The same game object is started again for the next row. The profiles are not reset
        // between rows, so Ann's block keeps what earlier rows left in it.
        game.Stop();
    }
}

TEST_F(VipBinding, ARecordingBlockTakesTheProfilesNameAndAWrongMarkerIsClearedAndRemarked)
{
    VIP_BLOCK* ann = Profile_GetVipBlock(0);
    // The block's size serves as its marker: any value other than VIP_BLOCK_SIZE makes the
    // contents foreign. The two values planted below show that tendencies and statistics are both
    // wiped.
    ann->size = 12345;
    ann->shots.entries[7].value = 60;
    ann->stats.gamesWon = 9;
    HEADLESS_GAME_OPTIONS o;
    o.controllerSides[0] = 1;
    ASSERT_TRUE(game.Start(o));
    // The side works on the profile's own block, not on a copy, so the checks below can read the
    // results through ann.
    ASSERT_EQ(TeamAI_GetVipRecord(TeamAI_GetHomeRecord()), ann);
    EXPECT_EQ(ann->size, VIP_BLOCK_SIZE);
    EXPECT_EQ(ann->shots.entries[7].value, 0) << "a foreign block is not learnt into";
    EXPECT_EQ(ann->stats.gamesWon, 0);
    EXPECT_EQ(std::u16string(ann->name), u"Ann");
    EXPECT_EQ(ann->mode, VIP_MODE_RECORDING);
}

TEST_F(VipBinding, RingIndexesOutOfRangeAreRepairedBeforeAnythingWritesThroughThem)
{
    // Damage of several kinds: a negative index, a huge one, indexes past the valid range, a style
    // class too large for its table and an excessive shot count. A bad ring index goes back to 0
    // instead of being clamped to the last slot.
    VIP_BLOCK* ann = Profile_GetVipBlock(0);
    ann->possessions[1].next = 80;
    ann->shots.next = -3;
    ann->drives.next = 1000000;
    ann->advances[2].next = 20;
    ann->shots.entries[0].styleClass = 15;
    ann->stats.summary.shotCount = 200;
    // The result tells whether the block was already sound: 0 means something had to be repaired,
    // 1 means nothing was touched. The second call below therefore proves that one pass is enough.
    EXPECT_EQ(Vip_RepairRecord(ann), 0);
    EXPECT_EQ(ann->possessions[1].next, 0);
    EXPECT_EQ(ann->shots.next, 0);
    EXPECT_EQ(ann->drives.next, 0);
    EXPECT_EQ(ann->advances[2].next, 0);
    // Only the low four bits hold the style class, so 15 is the largest value that can be stored
    // and has to be brought under VIP_STYLE_CLASSES.
    EXPECT_LT(ann->shots.entries[0].styleClass & 0xF, VIP_STYLE_CLASSES);
    EXPECT_LE(ann->stats.summary.shotCount, 70u);
    EXPECT_EQ(Vip_RepairRecord(ann), 1) << "a repaired block is sound";
    VIP_BLOCK sample;
    VipWriter_Fill(&sample, 5, u"x");
    EXPECT_EQ(Vip_RepairRecord(&sample), 1) << "the writer's blocks are sound";
}

TEST(VipCounters, AByteCounterAt254HalvesItsGroupInsteadOfStoring255)
{
    // Halving rounds down, so 7 becomes 3 and a lone 1 vanishes. The count that triggers it is not
    // added: 254 gives 127, and only the next call makes it 128. Proportions within the group stay
    // roughly the same.
    uint8_t row[8] = {254, 100, 7, 0, 1, 200, 3, 9};
    Vip_CountByte(row, 8, 0);
    const uint8_t halved[8] = {127, 50, 3, 0, 0, 100, 1, 4};
    EXPECT_EQ(std::memcmp(row, halved, 8), 0);
    Vip_CountByte(row, 8, 0);
    EXPECT_EQ(row[0], 128);
    Vip_CountByte(row, 8, 8);  // outside the group: nothing
    EXPECT_EQ(row[0], 128);
}

TEST(VipCounters, ACallCounted255TimesHalvesTheListAndCountingGoesOn)
{
    // The list stays ordered by count. 0x30002 leads for a moment with 2 against 1, then 252 more
    // calls lift 0x30001 to 253 and back to the front. At 254 the next count halves the list
    // instead, taking 254 to 127 and the other entry from 2 to 1.
    VIP_COUNT_ENTRY list[VIP_CALLS] = {};
    VipStats_CountId(list, VIP_CALLS, 0x30001u, 0);
    VipStats_CountId(list, VIP_CALLS, 0x30002u, 0);
    VipStats_CountId(list, VIP_CALLS, 0x30002u, 0);
    for (int32_t i = 0; i < 252; ++i) VipStats_CountId(list, VIP_CALLS, 0x30001u, 0);
    ASSERT_EQ(list[0].id, 0x30001u);
    EXPECT_EQ(list[0].count, 253);
    VipStats_CountId(list, VIP_CALLS, 0x30001u, 0);
    EXPECT_EQ(list[0].count, 254);
    VipStats_CountId(list, VIP_CALLS, 0x30001u, 0);  // the 255th
    EXPECT_EQ(list[0].count, 127);
    EXPECT_EQ(list[1].count, 1) << "the whole list halves";
    VipStats_CountId(list, VIP_CALLS, 0x30001u, 0);
    EXPECT_EQ(list[0].count, 128);
}

TEST(VipCounters, A33rdTeamIsNotListedWhile32AreAndAFullCallListReplacesItsLast)
{
    // The team calls pass 1 as the last argument and the call list passes 0. Here a full team list
    // turns the newcomer away, whereas the full call list below gives up its last entry.
    VIP_COUNT_ENTRY teams[VIP_CHOSEN_TEAMS] = {};
    for (uint32_t t = 1; t <= 32; ++t) {
        VipStats_CountId(teams, VIP_CHOSEN_TEAMS, t, 1);
        VipStats_CountId(teams, VIP_CHOSEN_TEAMS, t, 1);
    }
    VipStats_CountId(teams, VIP_CHOSEN_TEAMS, 33, 1);
    for (const VIP_COUNT_ENTRY& e : teams) EXPECT_NE(e.id, 33u);
    VIP_COUNT_ENTRY calls[VIP_CALLS] = {};
    for (uint32_t t = 1; t <= 10; ++t) {
        // Id t is counted 11 - t times, so id 1 gets 10 counts and id 10 gets one. That fixes the
        // order and leaves id 10 in the last place, where 99 replaces it.
        for (uint32_t k = 0; k <= 10 - t; ++k) VipStats_CountId(calls, VIP_CALLS, t, 0);
    }
    VipStats_CountId(calls, VIP_CALLS, 99, 0);
    EXPECT_EQ(calls[9].id, 99u) << "the least counted call gives way";
    EXPECT_EQ(calls[0].id, 1u);
}

TEST(VipDraws, EmptyCountersGiveNoChoiceAndASingleCounterIsAlwaysDrawn)
{
    VIP_MOVE_TABLE table = {};
    // -1 means there is nothing to draw from, and callers must check for it before using the
    // result as an index. The count pointer is optional.
    EXPECT_EQ(Vip_DrawMoveChoice(&table, 3, nullptr), -1);
    uint8_t handling[12] = {};
    EXPECT_EQ(Vip_DrawBallHandling(handling), -1) << "a VIP without handling moves makes none";
    // Even a large count in a slot that is left out must not make the draw succeed.
    handling[5] = 90;  // 5 and 6 never count
    EXPECT_EQ(Vip_DrawBallHandling(handling), -1);
    table.counts[3][6] = 4;
    int32_t count = 0;
    // The draw is random, so it is repeated; with a single non-zero counter in row 3, each draw
    // must land on choice 6.
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Vip_DrawMoveChoice(&table, 3, &count), 6);
    EXPECT_EQ(count, 4);
}

// Fixture for the geometry tests. It needs a live game for its actors and sides but creates no
// profiles.
class VipGeometry : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.StartLive()); }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
    }
    // Puts an actor on the floor at x, z in centimetres by writing straight into his motion, so no
    // game step may run between placing and checking. Facing 0 looks along +z, which the coverage
    // test relies on.
    static void Place(COURT_ACTOR* a, float x, float z, int32_t facing = 0)
    {
        a->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f};
        a->motion->current.facing = facing;
    }
    HEADLESS_GAME game;
};

TEST_F(VipGeometry, APointPackedForOneAttackDirectionUnpacksMirroredForTheOther)
{
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    // The directions are set by hand so that the expected signs do not depend on how the game
    // started.
    home->gameState->attackDirection = 1;
    away->gameState->attackDirection = -1;
    // Packing and unpacking both go by the side on offence at the time of the call. 304.8 cm /
    // 30.48 is 10 feet and 914.4 cm is 30; with the away side on offence the same bytes come back
    // with both signs turned. A stored point therefore means a spot relative to the attacked
    // basket, not a fixed place on the floor.
    Game_GetState()->offence = home;
    const VECTOR4 at{304.8f, 0.0f, 914.4f, 1.0f};
    int8_t packed[2];
    Vip_PackPoint(&at, packed);
    EXPECT_EQ(packed[0], 10);
    EXPECT_EQ(packed[1], 30);
    Game_GetState()->offence = away;
    const VECTOR4 back = Vip_UnpackPoint(packed);
    EXPECT_FLOAT_EQ(back.x, -304.8f);
    EXPECT_FLOAT_EQ(back.z, -914.4f) << "the same spot in front of the other basket";
    // -45.72 cm is exactly -1.5 feet and becomes -2, while 45 cm is about 1.48 feet and becomes 1.
    EXPECT_EQ(Vip_CmToFeet(-45.72f), -2) << "half a foot rounds away from zero";
    EXPECT_EQ(Vip_CmToFeet(45.0f), 1);
}

TEST_F(VipGeometry, AnOpponentSixtyDegreesOffTheFacingCountsInTheOuterSectorAndTwoStepsAwayNotAtAll)
{
    COURT_ACTOR* me = TeamAI_GetHomeRecord()->onCourt;
    Place(me, 0.0f, 0.0f, 0);
    // All opponents first go 20 m behind the actor, out of range, so that the mask shows only the
    // one moved in the loop.
    for (COURT_ACTOR* o = TeamAI_GetAwayRecord()->onCourt; o != nullptr; o = Actor_NextSameSide(o)) Place(o, 0.0f, -2000.0f);
    COURT_ACTOR* them = TeamAI_GetAwayRecord()->onCourt;
    const float a = 60.0f * 3.14159265f / 180.0f;
    // The bit number is sector * 2 + step, with sectors 0 to 2 and steps of 243.84 cm. At 300 cm
    // straight ahead that is sector 1, step 1, so bit 3. An opponent at exactly 60 degrees still
    // counts, and one at exactly two steps does not.
    struct CASE {
        float distance, angle;
        int32_t mask;
    } cases[] = {
        {100.0f, 0.0f, 1 << 2},         // ahead, near: sector 1 step 0
        {300.0f, 0.0f, 1 << 3},         // ahead, second step
        {100.0f, a, 1 << 4},            // 60 degrees to +x: sector 2
        {100.0f, -a, 1 << 0},           // 60 degrees the other way: sector 0
        {487.68f, 0.0f, 0},             // two whole steps: not counted
        {100.0f, a + 0.01f, 0},         // past 60 degrees
    };
    for (const CASE& c : cases) {
        // Sine goes to x and cosine to z because angle 0 must lie along +z, where the actor faces.
        Place(them, c.distance * std::sin(c.angle), c.distance * std::cos(c.angle));
        EXPECT_EQ(Vip_GetCoverageMask(me), c.mask) << c.distance << " cm at " << c.angle;
    }
}

TEST(VipBands, BandsFollowTheirThresholds)
{
    // The upper time limits belong to the lower band: 8.0 is still band 0 and 16.0 still band 1.
    // The score bands are not symmetric, since -10 falls in the lowest band but +10 stays in the
    // middle one.
    EXPECT_EQ(Vip_GetTimeBand(8.0f), 0);
    EXPECT_EQ(Vip_GetTimeBand(8.01f), 1);
    EXPECT_EQ(Vip_GetTimeBand(16.0f), 1);
    EXPECT_EQ(Vip_GetTimeBand(16.5f), 2);
    EXPECT_EQ(Vip_GetScoreBand(-10), 0);
    EXPECT_EQ(Vip_GetScoreBand(-9), 1);
    EXPECT_EQ(Vip_GetScoreBand(10), 1);
    EXPECT_EQ(Vip_GetScoreBand(11), 2);
    uint32_t w = 0;
    // Unset is a marker of its own and not zero: byte 1 of the zero word reads as set. Marking
    // byte 2 leaves its neighbours alone.
    w = Vip_MarkByteUnset(w, 2);
    EXPECT_FALSE(Vip_IsByteSet(w, 2));
    EXPECT_TRUE(Vip_IsByteSet(w, 1));
    // The value comes before the index here, so this stores 3 in byte 2; the other byte helpers
    // take the index right after the word.
    w = Vip_SetByte(w, 3, 2);
    EXPECT_EQ(Vip_GetByte(w, 2), 3);
}

}  // namespace

namespace {

TEST_F(VipBinding, AUserWithAProfileRecordsHisPossessionsInTheRunningGame)
{
    VIP_BLOCK* ann = Profile_GetVipBlock(0);
    // The snapshot must be taken before the game starts, since binding and play both write into
    // the profile's block.
    std::unique_ptr<VIP_BLOCK> before = std::make_unique<VIP_BLOCK>(*ann);
    HEADLESS_GAME_OPTIONS o;
    o.controllerSides[0] = 1;
    o.seed = 7;
    ASSERT_TRUE(game.StartLive(o));
    ASSERT_TRUE(Vip_IsRecordingSide(TeamAI_GetHomeRecord()));
    game.Run(900);
    // The comparison ends where the statistics begin, so a change in those alone would not pass
    // the test.
    EXPECT_NE(std::memcmp(before.get(), ann, offsetof(VIP_BLOCK, stats)), 0) << "the tendency regions learnt from the game";
    // There may be no possession under way when the run ends, and then the time-band check is
    // skipped. Otherwise at least one of the low three bits must be set.
    const VIP_POSSESSION* p = Vip_GetCurrentPossession();
    if (p != nullptr) {
        EXPECT_NE(p->bits & 7u, 0u) << "a logged possession passes through its time bands";
    }
    EXPECT_EQ(Vip_RepairRecord(ann), 1) << "recording keeps every ring index in range";
}

// The fouls a recording side commits are counted by kind in its statistics: a shooting foul in
// event counter 1, a charge in counter 0.
TEST_F(VipBinding, ARecordingSidesFoulsAreCountedByTheirKind)
{
    VIP_STATS* stats = StartRecordingHome();
    ASSERT_NE(stats, nullptr);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    // Counters are compared with their earlier values because the live start may already have
    // counted something.
    const int16_t before[2] = {stats->events[0], stats->events[1]};
    Game_GetState()->phase = PHASE_LIVE;
    // The first actor commits the foul and the second suffers it, as the swapped call further down
    // shows.
    EVT_ShootingFoul(home->onCourt, TeamAI_GetAwayRecord()->onCourt, 0);
    EXPECT_EQ(stats->events[1], before[1] + 1) << "a shooting foul";
    EXPECT_EQ(stats->events[0], before[0]);
    // The first foul's whistle is cleared and the phase set back to live, so the second foul
    // starts from the same conditions and differs only in who commits it.
    Whistle_Clear();
    Game_GetState()->phase = PHASE_LIVE;
    EVT_ShootingFoul(TeamAI_GetAwayRecord()->onCourt, home->onCourt, 0);
    EXPECT_EQ(stats->events[1], before[1] + 1) << "the other side's foul is not this side's";
    Whistle_Clear();
}

// The box-score credits of a recording side's players add to its team counters by category; the
// other side's credits add nothing to them.
TEST_F(VipBinding, ARecordingSidesCreditsAddToItsTeamCountersByCategory)
{
    VIP_STATS* stats = StartRecordingHome();
    ASSERT_NE(stats, nullptr);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    // A precondition: if box-score recording were off, the rows expecting growth would fail for a
    // reason unrelated to the VIP counters.
    ASSERT_TRUE(Stats_IsRecording());
    COURT_ACTOR* own = home->onCourt;
    COURT_ACTOR* other = TeamAI_GetAwayRecord()->onCourt;
    struct CASE {
        const char* credit;
        // A plain function pointer is enough because the lambdas below capture nothing; both
        // actors are passed in, and each row picks the one to credit.
        void (*run)(COURT_ACTOR* own, COURT_ACTOR* other);
        std::vector<int32_t> counters;  // each listed counter grows by 1, the others stay
    };
    // One credit may feed several counters. Counter 11 grows with either kind of rebound and 12
    // only with an offensive one, while a made three raises 2 to 5 together. The last row has an
    // empty list, so all compared counters must stay put.
    const CASE cases[] = {
        {"turnover", [](COURT_ACTOR* p, COURT_ACTOR*) { Stats_CreditTurnover(p); }, {9}},
        {"foul", [](COURT_ACTOR* p, COURT_ACTOR* q) { Stats_CreditFoul(p, q, 0, 0); }, {10}},
        {"defensive rebound", [](COURT_ACTOR* p, COURT_ACTOR*) { Stats_CreditDefensiveRebound(p); }, {11}},
        {"offensive rebound", [](COURT_ACTOR* p, COURT_ACTOR*) { Stats_CreditOffensiveRebound(p); }, {11, 12}},
        {"steal", [](COURT_ACTOR* p, COURT_ACTOR*) { Stats_CreditSteal(p); }, {13}},
        {"three made", [](COURT_ACTOR* p, COURT_ACTOR*) { Stats_CreditThreeMade(p); }, {2, 3, 4, 5}},
        {"the other side's steal", [](COURT_ACTOR*, COURT_ACTOR* q) { Stats_CreditSteal(q); }, {}},
    };
    for (const CASE& c : cases) {
        float before[VIP_COLUMNS];
        // The snapshot is renewed for each row, so growth from earlier credits does not count
        // against later ones.
        std::memcpy(before, stats->columns, sizeof before);
        c.run(own, other);
        // Comparison starts at counter 2, so changes in 0 and 1 go unnoticed here.
        for (int32_t k = 2; k < VIP_COLUMNS; ++k) {
            if (k == 16) continue;  // bench points follow the starters' list
            const bool listed = std::find(c.counters.begin(), c.counters.end(), k) != c.counters.end();
            EXPECT_EQ(stats->columns[k], before[k] + (listed ? 1.0f : 0.0f)) << c.credit << ": counter " << k;
        }
    }
}

// The shot type a recorded shot keeps comes from the running shot move, its request code of the
// shot catalogue and the shot's class; the recording writes it into the shot ring.
TEST_F(VipBinding, ARecordedShotKeepsTheTypeOfItsMoveRequestAndClass)
{
    HEADLESS_GAME_OPTIONS o;
    o.controllerSides[0] = 1;
    o.seed = 7;
    ASSERT_TRUE(game.StartLive(o));
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ASSERT_TRUE(Vip_IsRecordingSide(home));
    COURT_ACTOR* p = home->onCourt;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->moveState, nullptr);
    // For catalogue shots the type is the request minus 13: 27 gives 14, 22 gives 9 and 35 gives
    // 22. The move and class can override that. Request 24 would give 11, but out of the post it
    // is 6, and a continued shot is 7 whatever 30 would give. Request 23 under the jumper yields
    // 0, as does 72, which lies outside the catalogue.
    const struct {
        const char* name;
        const MOVE_DESCRIPTOR* move;
        int32_t request;  // 0: none
        int32_t shotClass;
        uint32_t actorFlags;
        int32_t type;
    } rows[] = {
        {"a catalogue dunk", &MoveDesc_ShotStart, 27, SHOT_CLASS_PLAIN, 0, 14},
        {"a catalogue lay-up", &MoveDesc_ShotStart, 22, SHOT_CLASS_PLAIN, 0, 9},
        {"a lay-up out of the post", &MoveDesc_ShotStart, 24, SHOT_CLASS_POST_A, 0, 6},
        {"a lay-up the jumper played", &MoveDesc_Jumper, 23, SHOT_CLASS_PLAIN, 0, 0},
        {"a catalogue jump shot", &MoveDesc_Jumper, 35, SHOT_CLASS_PLAIN, 0, 22},
        {"a continued shot", &MoveDesc_ShotContinue, 30, SHOT_CLASS_PLAIN, 0, 7},
        {"an alley-oop finish", &MoveDesc_AlleyOopFinish, 0, SHOT_CLASS_PLAIN, 0, 8},
        {"an alley-oop finish, flagged", &MoveDesc_AlleyOopFinish, 0, SHOT_CLASS_PLAIN, 0x2000u, 7},
        {"a post shot of class 6", &MoveDesc_Stand, 0, SHOT_CLASS_POST_A, 0, 6},
        {"a post shot of class 7", &MoveDesc_Stand, 0, SHOT_CLASS_POST_B, 0, 5},
        {"a request outside the catalogue", &MoveDesc_Jumper, 72, SHOT_CLASS_PLAIN, 0, 0},
        {"nothing to go by", &MoveDesc_Stand, 0, SHOT_CLASS_PLAIN, 0, 0},
    };
    const uint32_t flags = p->flags;
    // The sign of the attack direction puts the actor in his front court whichever basket his side
    // attacks.
    const float dir = static_cast<float>(Actor_GetAttackDirection(p));
    p->motion->current.position.x = 0.0f;
    p->motion->current.position.z = dir * 1000.0f;  // in his front court
    Game_GetState()->phase = PHASE_LIVE;
    VIP_BLOCK* r = Profile_GetVipBlock(0);
    for (const auto& row : rows) {
        p->moveState->current = row.move;
        // Each row adds its flags to the saved ones, so 0x2000 from the flagged alley-oop does not
        // leak into the rows after it.
        p->flags = flags | row.actorFlags;
        // The parameters are looked up after the row's move is in place and may be null, in which
        // case no request is stored.
        if (SHOT_PARAMS* s = Mvs_GetShotParams(p)) s->shotRequest = row.request;
        EXPECT_EQ(Vip_GetShotType(p, row.shotClass), row.type) << row.name;
        // The slot is read before the release, because recording the shot moves the ring's index
        // on.
        const int32_t at = r->shots.next;
        Vip_OnShotRelease(p, row.shotClass, 0.5f, 0);
        // The type takes the low five bits of its field, enough for 0 to 31; the rest is masked
        // off before comparing.
        EXPECT_EQ(r->shots.entries[at].type & 0x1Fu, static_cast<uint32_t>(row.type)) << row.name << " is recorded so";
    }
    // The actor gets his own flags and a plain standing move back before TearDown stops the game.
    p->flags = flags;
    p->moveState->current = &MoveDesc_Stand;
}

}  // namespace
