// The volume-group tree: user settings and per-frame defaults, the ambience factors of the arena
// audio mode, holds and fades of the slot groups, and the two ducks.
#include "common/code/audio/volumegroups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "basketball/code/director/sequences.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/ai/animsound.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"

namespace {

// Settings are floats inside the game-wide options block, so the fixture saves the block's volume
// part, puts each level at 1.0 and restores it afterwards. With every setting at 1.0, a gain read
// in a test is the factor or default alone.
class VolumeGroups : public ::testing::Test {
public:
    void SetUp() override {
        StandIn_Reset();
        std::memcpy(saved, GameSettings_GetOptions() + 600, sizeof saved);
        // Offsets 600 to 640 in steps of 4 are eleven floats, the same 44 bytes that saved holds.
        // A setting added past 640 needs both the loop and the array widened.
        for (int32_t offset = 600; offset <= 640; offset += 4) Set(offset, 1.0f);
        VolumeGroups_Init();
    }
    void TearDown() override {
        std::memcpy(GameSettings_GetOptions() + 600, saved, sizeof saved);
        VolumeGroups_Init();
        StandIn_Reset();
    }
    static void Set(int32_t offset, float value) { std::memcpy(GameSettings_GetOptions() + offset, &value, 4); }
    // The product of the gains up the chain, before the curve.
    static float Chain(const VOLUME_GROUP* g) {
        float p = 1.0f;
        // The group's own gain counts too, and the walk ends at the root, whose parent is null. A
        // null group gives 1.
        for (; g != nullptr; g = g->parent) p *= g->gain;
        return p;
    }
    uint8_t saved[44];
};

TEST_F(VolumeGroups, TheArenaSettingGivesThePlayByPlayItsChain) {
    Set(VOLUME_SETTING_ARENA, 0.5f);
    VolumeGroups_Update(1.0f / 60.0f);
    // The setting 0.5 times the arena factor 0.8 makes 0.4 at the master, and the rest of the
    // chain brings 0.38: 0.152 in all. The curve is a square root, so a full level comes out near
    // 0.39.
    EXPECT_FLOAT_EQ(Chain(PlayByPlayGroup()), 0.5f * 0.8f * 0.38f);
    EXPECT_FLOAT_EQ(VolumeGroup_Apply(PlayByPlayGroup(), 1.0f), std::sqrt(0.5f * 0.8f * 0.38f));
    EXPECT_EQ(PlayByPlayGroup()->parent, ArenaMasterGroup());
}

TEST_F(VolumeGroups, EachUserSettingSetsItsMasterEveryFrame) {
    const struct {
        int32_t offset;
        VOLUME_GROUP* (*group)();
        // factor is what the master multiplies its setting by. Among these masters the arena's
        // alone is below 1: a setting of 0.25 gives it 0.2.
        float factor;
    } cases[] = {
        {VOLUME_SETTING_SPEECH, SpeechMasterGroup, 1.0f},     {VOLUME_SETTING_ARENA, ArenaMasterGroup, 0.8f},
        {VOLUME_SETTING_EFFECTS, EffectsMasterGroup, 1.0f},   {VOLUME_SETTING_MENU_MUSIC, MenuMusicGroup, 1.0f},
        {VOLUME_SETTING_CROWD, CrowdMasterGroup, 1.0f},       {VOLUME_SETTING_DIRECTOR, DirectorMasterGroup, 1.0f},
        {VOLUME_SETTING_CUE_BANK, CueBankGroup, 1.0f},        {VOLUME_SETTING_EVENT_MUSIC, EventMusicGroup, 1.0f},
        {VOLUME_SETTING_STREET_MUSIC, StreetMusicGroup, 1.0f},
    };
    for (const auto& c : cases) {
        Set(c.offset, 0.25f);
        c.group()->gain = 0.9f;  // a gain set directly lasts a frame
        // A step of 0 still rewrites the gains, so the 0.9 is gone without any time passing.
        VolumeGroups_Update(0.0f);
        EXPECT_FLOAT_EQ(c.group()->gain, 0.25f * c.factor) << c.offset;
        Set(c.offset, 1.0f);
    }
    // What is no level at all plays at the default.
    const float bad[] = {NAN, -0.5f, 1.5f, INFINITY};
    // The accepted range is 0 to 1; a value outside it, or not finite, is replaced on reading and
    // not clamped to the nearer end.
    for (float b : bad) {
        Set(VOLUME_SETTING_SPEECH, b);
        EXPECT_EQ(VolumeGroups_SpeechSetting(), VOLUME_SETTING_DEFAULT) << b;
    }
}

TEST_F(VolumeGroups, APresentationsMixSilencesTheArenaAndTheFirstPeriodThinsTheEffects) {
    // The opening intro past its first moments has the presentation's mix.
    const GAME_STATE kept = *Game_GetState();
    PresentationSequences_Init();
    Intro_Start();
    PresentationSequences_Update(2.0f);
    // The listener mode selects the factors, so it is checked before each update: a wrong mode
    // would make the gains below meaningless.
    ASSERT_EQ(AnimSound_GetListenerMode(), 2);
    VolumeGroups_Update(0.0f);
    for (VOLUME_GROUP* g : {ArenaAnnouncerGroup(), ArenaEffectsGroup(), DirectorGroup1(), DirectorGroup2(), EffectsGroup1()})
        EXPECT_EQ(g->gain, 0.0f);
    // The first period's warm-up.
    PresentationSequences_Shutdown();
    Game_GetState()->period = 1;
    Game_GetState()->phase = PHASE_WARMUP;
    ASSERT_EQ(AnimSound_GetListenerMode(), 3);
    VolumeGroups_Update(0.0f);
    EXPECT_FLOAT_EQ(EffectsGroup1()->gain, 0.3f);
    EXPECT_FLOAT_EQ(ArenaEffectsGroup()->gain, 0.7f);
    Game_GetState()->phase = PHASE_LIVE;
    ASSERT_EQ(AnimSound_GetListenerMode(), 1);
    VolumeGroups_Update(0.0f);
    // The same period in its live phase takes the effects from 0.3 back to 1. Factors replace the
    // gain each update; multiplied onto the old one, they could never climb back.
    EXPECT_FLOAT_EQ(EffectsGroup1()->gain, 1.0f);
    EXPECT_FLOAT_EQ(DirectorGroup1()->gain, 0.8f);
    EXPECT_FLOAT_EQ(EffectsGroup4()->gain, 0.6f);
    EXPECT_FLOAT_EQ(CrowdGroup2()->gain, 0.4f);
    *Game_GetState() = kept;
}

TEST_F(VolumeGroups, AHeldSlotReleasedOverTwoSecondsReturnsToItsPerFrameDefault) {
    const int32_t slot = VolumeGroups_SlotOf(CrowdGroup3());
    EXPECT_EQ(VolumeGroups_SlotGroup(slot), CrowdGroup3());
    CrowdGroup3()->gain = 0.2f;  // the level when held
    VolumeGroups_Hold(slot);
    // A fade of 0 seconds lands on its target in the next update.
    VolumeGroups_FadeHeld(slot, 0.0f, 0.0f);
    VolumeGroups_Update(1.0f / 60.0f);
    EXPECT_EQ(CrowdGroup3()->gain, 0.0f) << "held and faded to silence";
    for (int32_t f = 0; f < 30; ++f) VolumeGroups_Update(1.0f / 60.0f);
    EXPECT_EQ(CrowdGroup3()->gain, 0.0f) << "the defaults only remember their gain";
    VolumeGroups_Release(slot, 2.0f);
    // Sixty frames are one of the two seconds, so the gain must lie strictly between silence and
    // the default. Seventy more make about 2.17 seconds, past the end of the release.
    for (int32_t f = 0; f < 60; ++f) VolumeGroups_Update(1.0f / 60.0f);
    EXPECT_GT(CrowdGroup3()->gain, 0.0f);
    EXPECT_LT(CrowdGroup3()->gain, 0.6f) << "on the way";
    for (int32_t f = 0; f < 70; ++f) VolumeGroups_Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(CrowdGroup3()->gain, 0.6f) << "its default, not the 0.2 it had when held";
}

TEST_F(VolumeGroups, AGroupWithoutASlotIsNeverHeldAndTheCrowdDuckRampsOnce) {
    // Slot 0 means "no slot", so a real slot number is never 0.
    EXPECT_EQ(VolumeGroups_SlotOf(PlayByPlayGroup()), 0);
    EXPECT_EQ(VolumeGroups_SlotGroup(15), nullptr);
    VolumeGroups_SetGain(PlayByPlayGroup(), 0.3f);
    EXPECT_FLOAT_EQ(PlayByPlayGroup()->gain, 0.3f);
    VolumeGroups_SetCrowdDuck(1.0f, 1.0f, 0.0f);
    EXPECT_EQ(VolumeGroups_IsCrowdDucking(), 0) << "to the value it has: nothing";
    VolumeGroups_SetCrowdDuck(1.0f, 0.5f, 1.0f);
    EXPECT_EQ(VolumeGroups_IsCrowdDucking(), 1);
    VolumeGroups_Update(0.5f);
    EXPECT_FLOAT_EQ(VolumeGroups_CrowdDuck(), 1.0f) << "the ramp reads the time left before the step";
    VolumeGroups_Update(0.25f);
    EXPECT_FLOAT_EQ(VolumeGroups_CrowdDuck(), 0.75f);
    // Before this step 0.25 seconds are left, which would read as 0.625. A step longer than the
    // time left ends the ramp on its target instead.
    VolumeGroups_Update(1.0f);
    EXPECT_FLOAT_EQ(VolumeGroups_CrowdDuck(), 0.5f);
    EXPECT_FLOAT_EQ(CrowdMasterGroup()->gain, 0.5f) << "the crowd setting times the duck";
    VolumeGroups_SetEffectsDuck(0.2f, 1.0f, 0.0f);
    VolumeGroups_Update(0.0f);
    EXPECT_FLOAT_EQ(EffectsMasterGroup()->gain, 0.2f);
}

}  // namespace
