// The sideline figures: their definition, texture-variation and extra-texture tables, no figure
// set in practice, and the set's build over the items scene, update by the intensity and draw in
// the other games.
#include "basketball/code/sideline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "basketball/code/ai/intensity.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/sideline_figures.h"

namespace {

TEST(SidelineTables, TheRowsFollowTheirGroupsRules)
{
    // Both tables end at a row whose item is null, so the counts leave that row out. A null item
    // in the middle would end the walk early and show up here as a short count.
    int32_t figures = 0;
    for (const SIDELINE_FIGURE_DEF* f = Sideline_GetFigures(); f->item != nullptr; ++f) ++figures;
    EXPECT_EQ(figures, SIDELINE_FIGURE_ROWS);
    int32_t variations = 0;
    for (const SIDELINE_VARIATION* v = Sideline_GetVariations(); v->item != nullptr; ++v) ++variations;
    EXPECT_EQ(variations, SIDELINE_VARIATION_ROWS);
    struct CASE {
        const char* item;
        const char* model;
        int32_t variant;
        const char* idle;
        int32_t animations;
    };
    // In these rows a letter after the number goes with variant 1 of the model its group shares:
    // media01 and media01c both use model media01. The other columns vary by group: media02b idles
    // on statistician02 instead of its model's name, and streeter09 has one animation where
    // streeter08e has two.
    const CASE cases[] = {
        {"media01", "media01", 0, "media01", 1},           {"media01c", "media01", 1, "media01", 1},
        {"media02b", "media02", 1, "statistician02", 1},   {"streeter01", "streeter01", 0, "streeter01", 2},
        {"streeter08e", "streeter08", 1, "streeter08", 2}, {"streeter09", "streeter09", 0, "streeter09", 1},
        {"streeter12b", "streeter12", 1, "streeter12", 2}, {"streeter20e", "streeter20", 1, "streeter20", 1},
    };
    for (const CASE& c : cases) {
        const SIDELINE_FIGURE_DEF* f = Sideline_FindFigure(c.item);
        ASSERT_NE(f, nullptr) << c.item;
        EXPECT_STREQ(f->model, c.model) << c.item;
        EXPECT_EQ(f->variant, c.variant) << c.item;
        EXPECT_STREQ(f->idle, c.idle) << c.item;
        EXPECT_EQ(f->animations, c.animations) << c.item;
    }
    // streeter01 exists but streeter01a must not be found, so the lookup has to match the whole
    // name and not a leading part of it.
    for (const char* missing : {"streeter21", "media03", "streeter01a", ""})
        EXPECT_EQ(Sideline_FindFigure(missing), nullptr) << missing;
    EXPECT_EQ(Sideline_FindFigure(nullptr), nullptr);

    // Every streeter item of groups 1 to 13 gets the street shadow and its group's texture.
    int32_t street = 0, st05 = 0;
    char name[32];
    for (const SIDELINE_VARIATION* v = Sideline_GetVariations(); v->item != nullptr; ++v) {
        if (std::strncmp(v->item, "streeter", 8) != 0) continue;
        ++street;
        EXPECT_EQ(v->lowest, -1);
        // The number 3 is passed, yet the group 5 texture rows give st05, so it does not reach the
        // name there. In the first media row it does: 7 gives mediaface07.
        Sideline_VariationName(*v, 3, name, sizeof name);
        if (std::strcmp(name, "st05") == 0) {
            ++st05;
            EXPECT_EQ(std::string(v->item).substr(0, 10), "streeter05");
        }
    }
    EXPECT_EQ(street, 13 * 5 * 2);
    // Group 5 has ten of the 130 rows. Five of them give its texture st05; the other five are the
    // shadow rows.
    EXPECT_EQ(st05, 5);
    Sideline_VariationName(Sideline_GetVariations()[0], 7, name, sizeof name);
    EXPECT_STREQ(name, "mediaface07");
    EXPECT_STREQ(Sideline_GetExtras()[SIDELINE_EXTRA_ROWS - 1].model, "streeter13");
}

// Starts each test from a blank game with the sideline figures loaded and takes the set down
// afterwards. A failed ASSERT in SetUp skips the test body, while TearDown still runs.
class SidelineGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSettingsTest_BlankGame();
        ASSERT_EQ(figures.loaded, 1);
    }
    void TearDown() override
    {
        // The tests shut the set down themselves, so this is normally a second call that has to do
        // no harm. It matters when an ASSERT has left a test early with its set still built.
        SidelineGame_Shutdown();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    SIDELINE_FIGURES figures;
};

TEST_F(SidelineGame, PracticeHasNoFiguresAndTheOtherGamesBuildUpdateRecordAndDrawTheirSet)
{
    GameSettings_GetRecord()->gameType = 4;
    EXPECT_EQ(SidelineGame_Init(), 0);
    EXPECT_EQ(SidelineGame_GetState()->group, nullptr) << "game type 4 builds no figure set";
    // Init returned 0 and built nothing, so update and draw have to cope with a null group here.
    SidelineGame_Update(0.016f);
    SidelineGame_DrawModule();
    EXPECT_EQ(SidelineGame_GetState()->draws, 0u) << "nothing to update or draw";
    SidelineGame_Shutdown();

    GameSettings_GetRecord()->gameType = 1;
    ASSERT_EQ(SidelineGame_Init(), 1);
    const FIGURE_SET* set = SidelineGame_GetState()->group;
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(FigureSet_GetCount(set), ARENAWRITER_SIDELINE_MARKERS) << "one figure per marker of the items scene";
    EXPECT_EQ(set->groups[0].count, ARENAWRITER_SIDELINE_MARKERS - ARENAWRITER_SIDELINE_PRESS_MARKERS)
        << "the street spectators make the set's first group";
    const float before = FigureSet_GetTime(set, 0);
    SidelineGame_Update(0.5f);
    EXPECT_FLOAT_EQ(FigureSet_GetTime(set, 0), before + 0.5f) << "the update advances the figures";
    SidelineGame_DrawModule();
    EXPECT_EQ(SidelineGame_GetState()->draws, 1u);
    SidelineGame_Shutdown();
    EXPECT_EQ(SidelineGame_GetState()->group, nullptr);
    // The definitions belong to a table that outlives the set, so a model pointer left in it would
    // still be there at the next build.
    EXPECT_EQ(Sideline_GetFigureDefinitions()[0].resolvedModel, nullptr) << "the release clears what the set resolved";
}

// The intensity spreads the street spectators over their states: above 1 every one of them takes
// state 2, and the press keeps state 0; in the street modes the level is clamped to 1 first.
TEST_F(SidelineGame, TheGameIntensityMovesTheStreetSpectatorsAndLeavesThePress)
{
    struct CASE {
        int32_t gameType;
        float level;
        float intensity;
        int32_t inState2;
    };
    const int32_t street = ARENAWRITER_SIDELINE_MARKERS - ARENAWRITER_SIDELINE_PRESS_MARKERS;
    // In game type 7 the level 1.5 becomes 1.0, and that still puts all street spectators in state
    // 2, so 1.0 itself is already enough. At 0.2 none of them gets there.
    const CASE cases[] = {{1, 1.5f, 1.5f, street}, {7, 1.5f, 1.0f, street}, {1, 0.2f, 0.2f, 0}};
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->gameType = c.gameType;
        GameFlow_GetState()->channels[7] = c.level;
        ASSERT_EQ(SidelineGame_Init(), 1);
        SidelineGame_Update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(SidelineGame_GetState()->intensity, c.intensity) << c.gameType;
        const FIGURE_SET* set = SidelineGame_GetState()->group;
        EXPECT_EQ(set->groups[0].inState[2], c.inState2) << c.gameType << " at " << c.level;
        for (int32_t i = 0; i < FigureSet_GetCount(set); ++i) {
            // groupType and the index into groups are different numberings: groupType 0 is the
            // press, while groups[0] holds the street spectators.
            if (set->instances[i].definition->groupType != 0) continue;
            EXPECT_EQ(set->instances[i].player.state, 0) << "press figure " << i;
        }
        SidelineGame_Shutdown();
    }
    GameFlow_Reset();
}

// A play the side-line reacts to lifts the street spectators at once, above what the game's flow
// gives them, and the lift fades; the press stays as it is, and a type outside the table is
// refused.
TEST_F(SidelineGame, AReactionLiftsTheStreetSpectatorsAndFades)
{
    const int32_t street = ARENAWRITER_SIDELINE_MARKERS - ARENAWRITER_SIDELINE_PRESS_MARKERS;
    GameSettings_GetRecord()->gameType = 1;
    GameFlow_GetState()->channels[7] = 0.2f;
    ASSERT_EQ(SidelineGame_Init(), 1);
    EXPECT_EQ(SidelineGame_GetState()->reaction.last, -1) << "the set-up clears the reactions";
    const FIGURE_SET* set = SidelineGame_GetState()->group;
    SidelineGame_Update(1.0f / 60.0f);
    EXPECT_EQ(set->groups[0].inState[2], 0) << "the flow alone leaves them calm";

    Sideline_React(22);  // a three made
    EXPECT_EQ(Sideline_GetReactionCount(22), 1u);
    EXPECT_EQ(SidelineGame_GetState()->reaction.last, 22);
    // The intensity is read after an update. One frame fades the lift so little that it is still
    // above 1.
    SidelineGame_Update(1.0f / 60.0f);
    EXPECT_GT(SidelineGame_GetState()->intensity, 1.0f);
    EXPECT_EQ(set->groups[0].inState[2], street) << "a made three brings every street spectator up";
    for (int32_t i = 0; i < FigureSet_GetCount(set); ++i) {
        if (set->instances[i].definition->groupType != 0) continue;
        EXPECT_EQ(set->instances[i].player.state, 0) << "press figure " << i;
    }

    // A weaker reaction keeps the stronger lift; the lift is gone within its fade.
    Sideline_React(25);
    // Reaction 25 has a lower level than what is left of the lift from 22, so it is counted but
    // does not pull the level down.
    EXPECT_GT(SidelineGame_GetState()->reaction.level, Sideline_GetReactionLevel(25));
    // These 300 frames make five seconds, longer than the fade. The level has to stop at 0 and not
    // run below it.
    for (int32_t f = 0; f < 60 * 5; ++f) SidelineGame_Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(SidelineGame_GetState()->reaction.level, 0.0f);
    EXPECT_FLOAT_EQ(SidelineGame_GetState()->intensity, 0.2f) << "back to the flow's level";

    // SIDELINE_REACTION_TYPES is the first index past the table. The count stays at 2, for the
    // reactions 22 and 25.
    for (const int32_t bad : {-1, static_cast<int32_t>(SIDELINE_REACTION_TYPES), 1000}) Sideline_React(bad);
    EXPECT_EQ(SidelineGame_GetState()->reaction.count, 2u) << "types outside the table are refused";
    EXPECT_EQ(Sideline_GetReactionCount(-1), 0u);
    EXPECT_FLOAT_EQ(Sideline_GetReactionLevel(SIDELINE_REACTION_TYPES), 0.0f);
    SidelineGame_Shutdown();
    GameFlow_Reset();
}

}  // namespace
