// The sideline figures: their definition, texture-variation and extra-texture tables, no figure
// group in practice, and the group's update, replay record and draw in the other games.
#include "common/code/arena/sideline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"

namespace {

TEST(SidelineTables, TheRowsFollowTheirGroupsRules)
{
    int32_t figures = 0;
    // The table ends at a row with a null item, which the row constant does not count. The
    // variation table below is walked the same way.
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
    // Items with a trailing letter share the model of the plain item and have variant 1. The idle
    // is a column of its own and cannot be derived from the model: media02b idles as
    // statistician02.
    const CASE cases[] = {
        {"media01", "media01", 0, "media01", 1},          {"media01c", "media01", 1, "media01", 1},
        {"media02b", "media02", 1, "statistician02", 1},  {"streeter01", "streeter01", 0, "streeter01", 2},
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
    // The search wants the whole item name: streeter01a is refused although streeter01 exists.
    for (const char* missing : {"streeter21", "media03", "streeter01a", ""}) EXPECT_EQ(Sideline_FindFigure(missing), nullptr) << missing;
    EXPECT_EQ(Sideline_FindFigure(nullptr), nullptr);

    // Every streeter item of groups 1 to 13 gets the street shadow and its group's texture.
    int32_t street = 0, st05 = 0;
    char name[32];
    for (const SIDELINE_VARIATION* v = Sideline_GetVariations(); v->item != nullptr; ++v) {
        if (std::strncmp(v->item, "streeter", 8) != 0) continue;
        ++street;
        EXPECT_EQ(v->lowest, -1);
        // The variation number shows up in some names only. With 3 the group 5 rows still give
        // plain st05, while the first row of the table with 7 gives mediaface07, padded to two
        // digits.
        Sideline_VariationName(*v, 3, name, sizeof name);
        if (std::strcmp(name, "st05") == 0) {
            ++st05;
            EXPECT_EQ(std::string(v->item).substr(0, 10), "streeter05");
        }
    }
    // Thirteen groups of five items with two rows each make 130. Just one of an item's two rows
    // carries the group's texture, so st05 turns up 5 times and not 10.
    EXPECT_EQ(street, 13 * 5 * 2);
    EXPECT_EQ(st05, 5);
    Sideline_VariationName(Sideline_GetVariations()[0], 7, name, sizeof name);
    EXPECT_STREQ(name, "mediaface07");
    EXPECT_STREQ(Sideline_GetExtras()[SIDELINE_EXTRA_ROWS - 1].model, "streeter13");
}

class SidelineGame : public ::testing::Test {
protected:
    void SetUp() override { StandInGameSettings_Reset(); }
    // The game is shut down before the settings and the recorded calls are reset. The test below
    // has already shut it down by then, so a second shutdown must do no harm.
    void TearDown() override
    {
        SidelineGame_Shutdown();
        StandInGameSettings_Reset();
        StandIn_Reset();
    }
    // Just the address of this int is used, as the handle that FigureGroup_Create is told to
    // answer.
    int32_t group = 0;
};

TEST_F(SidelineGame, PracticeHasNoFiguresAndTheOtherGamesUpdateRecordAndDrawTheirGroup)
{
    // With no group created, the update, the draw and the shutdown still run and must make no
    // group calls. The counts of 1 expected further down rely on this half having added none.
    GameSettings_GetRecord()->gameType = 4;
    EXPECT_EQ(SidelineGame_Init(), 0);
    EXPECT_EQ(StandIn_CountOf("FigureGroup_Create"), 0u) << "game type 4 creates no figure group";
    SidelineGame_Update(0.016f);
    SidelineGame_DrawModule();
    EXPECT_EQ(StandIn_CountOf("FigureGroup_Update") + StandIn_CountOf("FigureGroup_Draw"), 0u) << "nothing to update or draw";
    SidelineGame_Shutdown();

    GameSettings_GetRecord()->gameType = 1;
    // The answers have to be set before the init, which is what asks for the group.
    StandIn_SetAnswer("FigureGroup_Create", reinterpret_cast<intptr_t>(&group));
    StandIn_SetAnswer("FigureGroup_GetCount", 3);
    ASSERT_EQ(SidelineGame_Init(), 1);
    EXPECT_EQ(SidelineGame_GetState()->group, &group);
    EXPECT_EQ(StandIn_CountOf("FigureGroup_Create"), 1u);
    SidelineGame_Update(0.016f);
    ASSERT_EQ(StandIn_CountOf("FigureGroup_Update"), 1u);
    SidelineGame_DrawModule();
    // The recorded call is found by its function name, and the check is on its third argument.
    const STANDIN_CALL* draw = StandIn_GetCall(static_cast<uint32_t>(StandIn_IndexOf("FigureGroup_Draw")));
    EXPECT_EQ(draw->args[2], 0) << "at the figures' own times";
    SidelineGame_Shutdown();
    // The count covers both halves of the test, so it also shows that the practice shutdown had
    // nothing to destroy.
    EXPECT_EQ(StandIn_CountOf("FigureGroup_Destroy"), 1u);
    EXPECT_EQ(SidelineGame_GetState()->group, nullptr);
}

}  // namespace
