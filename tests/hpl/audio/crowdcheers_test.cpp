// Crowd reactions and cheers: the kind a reaction picks by period and strength, the repeat test
// and the push-out fades, the full list of sixteen, the roar, the recent-cheer queries and the
// director commands with the values scripts send.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/code/director/functions.h"
#include "tests/hpl/audio/crowd_fixture.h"

namespace {

// Drives the crowd sound by direct calls, without a game running. A test sets a situation (period,
// offence, excitement), fires a reaction, a cue, the roar or a director command, and reads the
// outcome from the crowd state, the list of live cheers and the layers' envelopes. That state is
// shared, so the looped cheer tests empty the list between cases. Time moves only when a test
// steps an update or sets the gameplay clock, which keeps ages and fades exact.
class CrowdCheers : public CrowdFixture {
public:
    void SetUp() override
    {
        CrowdFixture::SetUp();
        CrowdSound_Init();
        ASSERT_EQ(CrowdSound_IsActive(), 1);
    }
    // New cheers join at the tail, so the head is the oldest one still alive; a test that wants
    // its own cheer at the head must start from an empty list.
    static const CROWD_CHEER* Head() { return CrowdSound_GetState()->cheerHead; }
    static const CROWD_CHEER* Tail() { return CrowdSound_GetState()->cheerTail; }
};

TEST_F(CrowdCheers, AReactionsKindFollowsThePeriodThreshold) {
    struct CASE {
        int32_t type, period;
        float strength;
        int32_t kind;
    };
    // The period scales both thresholds. In the first, 0.8 x 1.3 = 1.04 is out of reach even at
    // strength 1, and 0.45 x 1.3 = 0.585 leaves 0.5 at kind 1. Types 2 to 5 each expect a single
    // kind here.
    const CASE cases[] = {
        {1, 1, 1.0f, 2},   // 1 < 0.8 x 1.3: the first period gives no big cheer
        {1, 4, 0.8f, 3},   // from 0.8 d up in the fourth
        {1, 4, 0.79f, 2},
        {1, 1, 0.5f, 1},   // below 0.45 x 1.3
        {1, 5, 0.8f, 3},   // overtime's threshold is lower still
        {2, 1, 0.3f, 4},
        {3, 2, 0.5f, 5},
        {4, 2, 0.5f, 6},
        {5, 2, 0.5f, 7},
    };
    for (const CASE& c : cases) {
        CrowdCheer_ReleaseAll();
        Situation(c.period, 1.0f, true, false, 0.5f);
        CrowdSound_React(c.type, c.strength);
        ASSERT_NE(Head(), nullptr) << c.type << " in period " << c.period;
        EXPECT_EQ(Head()->kind, c.kind) << c.type << " at " << c.strength << " in period " << c.period;
        EXPECT_EQ(CrowdSound_GetState()->lastCheerKind, c.kind);
        EXPECT_EQ(CrowdSound_GetReactionTimer(c.type), 0.0f);
        // The level runs from 0.4 at strength 0 to 1.0 at strength 1; type 2 at 0.3 gives 0.58.
        EXPECT_NEAR(Head()->level, 0.4f + 0.6f * c.strength, 1e-6f);
    }
    CrowdCheer_ReleaseAll();
    CrowdSound_React(0, 1.0f);
    EXPECT_EQ(Head(), nullptr) << "type 0 starts no cheer";
}

// The game events' crowd cues in the first period: the home crowd's cheers by cue, its groan as
// the ball goes the other way, and no sound for the cues it lets pass (or a cue out of range).
TEST_F(CrowdCheers, EachCrowdCueStartsItsCheerOrNone)
{
    // The last two rows lie just outside the cue range on either side: -1 below it, and
    // CROWD_CUES, the count itself, one past the last cue.
    const struct {
        int32_t cue;
        int32_t kind;  // 0: no cheer
    } cases[] = {{3, 1}, {4, 2}, {5, 1}, {7, 5}, {8, 2}, {0, 0}, {1, 0}, {2, 0}, {6, 0}, {9, 0}, {-1, 0}, {CROWD_CUES, 0}};
    for (const auto& c : cases) {
        // With a cheer left over from the previous row, a silent cue would find a head that is not
        // its own.
        CrowdCheer_ReleaseAll();
        Situation(1, 1.0f, true, false, 0.5f);
        CrowdSound_PlayCue(c.cue);
        if (c.kind == 0) {
            EXPECT_EQ(Head(), nullptr) << "cue " << c.cue;
            continue;
        }
        ASSERT_NE(Head(), nullptr) << "cue " << c.cue;
        EXPECT_EQ(Head()->kind, c.kind) << "cue " << c.cue;
    }
    CrowdCheer_ReleaseAll();
}

TEST_F(CrowdCheers, ACheerPlaysItsKindsPairAndSwellsLayerZero) {
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    Situation(4, 1.0f, true, false, 0.5f);
    // Full strength in the fourth period is above the 0.8 threshold, which selects kind 3.
    CrowdSound_React(1, 1.0f);
    ASSERT_NE(Head(), nullptr);
    EXPECT_EQ(Head()->kind, 3);
    EXPECT_EQ(Head()->firstLive, 1) << "slot 64";
    EXPECT_EQ(Head()->secondLive, 1) << "its partner 70";
    EXPECT_EQ(Head()->started, 1);
    // The second index is 0 for the level and 1 for the pitch, in the modes and in the envelopes
    // alike.
    EXPECT_EQ(s->layers[0].mode[0], CROWD_MODE_CURVE);
    EXPECT_EQ(s->layers[0].mode[1], CROWD_MODE_CURVE) << "with a pitch rise";
    EXPECT_EQ(s->layers[2].mode[0], CROWD_MODE_CURVE);
    EXPECT_FLOAT_EQ(s->envelopes[0][0].keys[3], 1.0f) << "layer 0 swells to the strength at 1 s";
    EXPECT_FLOAT_EQ(s->envelopes[0][1].keys[3], 200.0f);
    // Sixty steps make one second, the moment the envelope reaches its peak of 1.0.
    for (int32_t f = 0; f < 60; ++f) CrowdSound_Update(1.0f / 60.0f);
    EXPECT_GT(s->layers[0].lastValue[0], 0.9f) << "the channel played the swell";
}

TEST_F(CrowdCheers, ASecondReactionSoonAfterIsDroppedWhenQuieterElseTheFirstFades) {
    Situation(2, 1.0f, true, false, 0.5f);
    CrowdSound_React(1, 0.5f);  // level 0.7
    // The pointer is still read after the cheer has been freed; that works because records live in
    // a fixed pool and are cleared, not deallocated.
    const CROWD_CHEER* first = Head();
    CrowdCheer_Update(0.1f);
    CrowdSound_React(1, 0.2f);  // 0.52 < 0.8 x 0.7
    EXPECT_EQ(CrowdSound_CountCheers(), 1) << "drowned by the cheer just started";
    EXPECT_EQ(first->fading, 0);
    // The strength is the one just dropped, 0.2, so only the different type lets this cheer start
    // and push the first one out.
    CrowdSound_React(4, 0.2f);
    EXPECT_EQ(CrowdSound_CountCheers(), 2) << "another class is not drowned";
    EXPECT_EQ(first->fading, 1);
    EXPECT_FLOAT_EQ(first->fadeDuration, 2.0f) << "a young cheer fades over 2 s";
    const CROWD_CHEER* second = Tail();
    // The second cheer is now 0.6 s old, against 0.1 s for the first when it was pushed out; the
    // limit between the long and the short fade lies between these ages.
    CrowdCheer_Update(0.6f);
    CrowdSound_React(1, 0.5f);
    EXPECT_FLOAT_EQ(second->fadeDuration, 1.0f) << "an older one over 1 s";
    // Both fades end: their sounds are released and their records freed.
    CrowdCheer_Update(1.45f);
    // The first cheer has had 0.6 + 1.45 = 2.05 s of its 2 s fade and the second 1.45 s of its 1
    // s, so both are gone.
    EXPECT_EQ(CrowdSound_CountCheers(), 1);
    EXPECT_EQ(Head()->fading, 0) << "the newest plays on";
    EXPECT_EQ(first->kind, 0) << "a freed record is cleared";
}

TEST_F(CrowdCheers, ASeventeenthCheerNeitherPlaysNorMovesTheLayers) {
    Situation(4, 1.0f, true, false, 0.5f);
    // Equal levels pass the repeat test, since 1.0 is not below 0.8 x 1.0, and as no time passes
    // no fade can end and free a record.
    for (int32_t i = 0; i < CROWD_CHEERS; ++i) CrowdSound_React(1, 1.0f);
    ASSERT_EQ(CrowdSound_CountCheers(), CROWD_CHEERS);
    // Moves the envelope clock off its start; otherwise a restart by the extra cheer would leave
    // the same time and go unnoticed.
    CrowdSound_Update(0.25f);
    CROWD_SOUND_CHANNEL* layer0 = &CrowdSound_GetState()->layers[0];
    const float clock = layer0->time[0];
    CrowdSound_React(1, 1.0f);
    EXPECT_EQ(CrowdSound_CountCheers(), CROWD_CHEERS);
    EXPECT_EQ(layer0->time[0], clock) << "no envelope was started";
    CrowdSound_Shutdown();
    EXPECT_EQ(CrowdSound_CountCheers(), 0) << "the shutdown releases every cheer";
    // Looks at the pool itself, because an empty list alone would not show that the records let go
    // of their sounds.
    for (int32_t i = 0; i < CROWD_CHEERS; ++i) {
        EXPECT_EQ(CrowdCheer_GetRecord(i)->first.sound, nullptr);
        EXPECT_EQ(CrowdCheer_GetRecord(i)->kind, 0);
    }
}

TEST_F(CrowdCheers, TheRoarRisesTheFrontLayersByTheExcitementAndHoldsTheBoos) {
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    Situation(3, 1.0f, false, true, 0.5f);
    // The roar takes no arguments, so strength, excitement and the live possession must be in the
    // state before the call.
    s->strength = 1.0f;
    CrowdSound_Roar();
    ASSERT_NE(Head(), nullptr);
    EXPECT_EQ(Head()->kind, 8);
    EXPECT_NEAR(Head()->level, 0.35f, 1e-6f);
    EXPECT_FLOAT_EQ(s->envelopes[1][0].keys[5], 1.5f) << "layer 1 up by the excitement";
    EXPECT_EQ(s->envelopes[5][0].count, 2);
    EXPECT_EQ(s->layers[6].mode[0], CROWD_MODE_CURVE);
}

TEST_F(CrowdCheers, TheRecentCheerQueriesReadTheLastKindAndItsAge) {
    struct CASE {
        int32_t type;
        float strength, age;
        int32_t big, flat, three;
    };
    // The ages bracket the limits: type 1 counts as big at 2.9 s but not at 3.1 s, while type 2
    // still counts at 5.9 s.
    const CASE cases[] = {
        {1, 0.2f, 2.9f, 1, 0, 0}, {1, 0.2f, 3.1f, 0, 0, 0}, {2, 0.5f, 5.9f, 1, 0, 0},
        {3, 0.5f, 2.0f, 0, 0, 1}, {4, 0.5f, 3.9f, 0, 1, 0}, {5, 0.5f, 4.1f, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        GameplayClock_Set(100.0f);
        CrowdSound_React(c.type, c.strength);
        // Only the clock moves between reaction and query, so the age is measured on gameplay
        // time, not on summed update steps.
        GameplayClock_Set(100.0f + c.age);
        EXPECT_EQ(CrowdSound_RecentBigCheer(), c.big) << c.type << " after " << c.age;
        EXPECT_EQ(CrowdSound_RecentFlatCheer(), c.flat) << c.type << " after " << c.age;
        EXPECT_EQ(CrowdSound_RecentTypeThreeCheer(), c.three) << c.type << " after " << c.age;
        CrowdCheer_ReleaseAll();
    }
    GameplayClock_Set(200.0f);
    CrowdSound_React(1, 0.2f);
    EXPECT_EQ(GameFlow_GetFlowMood(), 4) << "the game flow's mood hears a recent cheer";
}

// A director instruction's first function, called as its table entry calls it.
template <typename FN> FN Command(uint32_t id)
{
    // The cast is unchecked: FN must match the real signature of the entry, or the call is
    // undefined.
    return reinterpret_cast<FN>(Director_GetFunction(id)->first);
}

TEST_F(CrowdCheers, ReactionCommandsAddTheirPercentToHalfTheCompressedExcitement) {
    struct CASE {
        uint32_t id;
        uint32_t word;
        float e;
        float strength;
        int32_t kind;
    };
    // Strength is percent / 100 + excitement / 2, held to 0..1: 0 percent at 0.4 gives 0.2, and
    // 500 percent at 0.3 gives 1. The word is read as signed 16 bits, so 0xFFFF is -1 percent and
    // ends at 0, where an unsigned reading would end at 1.
    const CASE cases[] = {
        {237, 100, 0.0f, 1.0f, 3},         {237, 0, 0.4f, 0.2f, 1},      {237, 0xFFFF, 0.0f, 0.0f, 1},
        {237, 0x8000, 1.0f, 0.0f, 1},      {237, 500, 0.3f, 1.0f, 3},    {238, 50, 0.0f, 0.5f, 5},
        {239, 50, 0.0f, 0.5f, 6},          {240, 50, 0.0f, 0.5f, 7},     {241, 50, 0.0f, 0.5f, 4},
    };
    for (const CASE& c : cases) {
        CrowdCheer_ReleaseAll();
        Situation(4, 1.0f, true, false, c.e);
        Command<void (*)(uint32_t)>(c.id)(c.word);
        EXPECT_NEAR(CrowdSound_GetState()->strength, c.strength, 1e-6f) << c.id << " with " << c.word;
        ASSERT_NE(Head(), nullptr);
        EXPECT_EQ(Head()->kind, c.kind) << c.id;
    }
    Command<void (*)(uint32_t, uint32_t)>(244)(1, 2);
}

TEST_F(CrowdCheers, TheDuckCommandLandsOnItsTargetWhenTheScriptGivesNoTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct CASE {
        float from, to, seconds, after;  // the duck after two steps of 0.1 s
    };
    // The first row gives 0.9, not 0.8, after two steps because only one of them moves the ramp. A
    // zero, negative or non-finite time jumps to the target, NaN levels become 1, and -2 is held
    // to 0.
    const CASE cases[] = {
        {1.0f, 0.0f, 1.0f, 0.9f}, {1.0f, 0.2f, 0.0f, 0.2f}, {1.0f, 0.2f, -3.0f, 0.2f},
        {1.0f, 0.2f, nan, 0.2f},  {1.0f, 0.2f, inf, 0.2f},  {nan, nan, 1.0f, 1.0f},
        {5.0f, -2.0f, 0.0f, 0.0f},
    };
    for (const CASE& c : cases) {
        VolumeGroups_SetCrowdDuck(1.0f, 1.0f, 0.0f);
        VolumeGroups_Update(1.0f);
        // Parks the duck at 0.5, a value no row expects, so a command that did nothing would fail.
        VolumeGroups_SetCrowdDuck(0.5f, 0.5f, 0.0f);
        VolumeGroups_Update(1.0f);
        Command<void (*)(float, float, float)>(243)(c.from, c.to, c.seconds);
        VolumeGroups_Update(0.1f);
        VolumeGroups_Update(0.1f);
        EXPECT_NEAR(VolumeGroups_CrowdDuck(), c.after, 1e-5f) << c.from << " " << c.to << " " << c.seconds;
    }
}

}  // namespace
