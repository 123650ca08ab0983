// The championship ceremony's props: the data set the champion chooses, and in a game started by
// the game module the request, the load through the game frame, the draw passes and the release.
#include "hpl/code/game/finalsprops.h"

#include <gtest/gtest.h>

#include "host/os/os.h"

#include <optional>
#include <string>

#include "basketball/code/ai/teamai.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/coach/announcer.h"
#include "hpl/code/game/gamedataset.h"
#include "hpl/code/game/gamedraw.h"
#include "tests/support/game_fixture.h"
#include "tests/support/playoff_stage.h"
#include "tests/support/stat_blocks.h"

namespace {

std::u16string SetName(const TEAM_RECORD* team)
{
    char16_t name[FINALS_SET_NAME_LENGTH];
    FinalsProps_SetName(team, name, FINALS_SET_NAME_LENGTH);
    return name;
}

TEST(FinalsPropsTest, TheChampionChoosesItsOwnSetOrTheGenericOne)
{
    struct CASE {
        uint8_t state;
        uint16_t number;
        const char16_t* set;
    };
    for (const CASE& c : {CASE{0, 7, u"hplfinals_007"}, CASE{5, 99, u"hplfinals_099"}, CASE{6, 7, u"hplfinals_generic"},
                          CASE{0, 100, u"hplfinals_generic"}, CASE{0, 0, u"hplfinals_000"}}) {
        TEAM_RECORD team{};
        team.state = c.state;
        team.teamNumber = c.number;
        EXPECT_EQ(SetName(&team), c.set) << "state " << int(c.state) << ", number " << c.number;
    }
    EXPECT_EQ(SetName(nullptr), u"hplfinals_generic") << "no champion: the generic set";
    char16_t small[4] = {u'x', u'x', u'x', u'x'};
    FinalsProps_SetName(nullptr, small, 4);
    EXPECT_EQ(std::u16string(small), u"hpl") << "cut to the buffer, ended";
}

TEST(FinalsPropsTest, WithoutALoadNothingDrawsAndReleaseIsHarmless)
{
    FinalsProps_Clear();
    FinalsProps_Release();
    FinalsProps_Reset();
    EXPECT_EQ(FinalsProps_IsNotLoaded(), 1);
    EXPECT_EQ(FinalsProps_IsLoaded(), 0);
    FinalsProps_Show();
    MATRIX4 m{};
    FinalsProps_SetPropMatrix(-1, &m);
    FinalsProps_SetPropMatrix(FINALS_PROP_SLOTS, &m);
    for (int32_t pass = 0; pass < 4; ++pass) FinalsProps_DrawPass(pass);
    EXPECT_EQ(FinalsProps_GetState()->shown, 1) << "shown, with no props to draw";
    EXPECT_EQ(GameDataSet_GetState()->holders, 0) << "a release without a request gives back no hold";
    FinalsProps_Clear();
    EXPECT_EQ(FinalsProps_GetState()->shown, 0);
}

// An exhibition of the sample folder's archives started by the game module on the headless device.
class FinalsPropsGameTest : public InAGameTest {
protected:
    // Game frames until the props are there (the set's answer waits for the lock-step barrier).
    bool LoadProps()
    {
        // The props' archive loads on the file thread: a busy machine takes longer than a few frames.
        for (int32_t f = 0; f < 3000 && FinalsProps_IsNotLoaded(); ++f) {
            Lib_Update();
            Game_MenuUpdate(nullptr);
            if (f >= 120) Os_SleepMicroseconds(1000);
        }
        return FinalsProps_IsLoaded() == 1;
    }
};

TEST_F(FinalsPropsGameTest, TheCeremonyLoadsShowsAndReleasesItsProps)
{
    EXPECT_EQ(FinalsProps_IsNotLoaded(), 1) << "a game starts without them";
    // The finals at three games each: the side ahead on points now is the champion, and a tie
    // counts for the away side. A champion outside the league's regular teams takes the generic set.
    TEAM_RECORD* home = GameSettings_GetHomeTeam();
    TEAM_RECORD* away = GameSettings_GetAwayTeam();
    std::optional<PLAYOFF_STAGE> stage(std::in_place);
    stage->Set(3);
    stage->GameSeries(3, 3);
    STAT_BLOCKS::Score(10, 10);
    ASSERT_EQ(FinalsProps_GetChampion(), away) << "a tied game counts for the away side";
    STAT_BLOCKS::Score(12, 10);
    EXPECT_EQ(FinalsProps_GetChampion(), home) << "the home side ahead wins the series";
    STAT_BLOCKS::Score(10, 12);
    EXPECT_EQ(FinalsProps_GetChampion(), away);
    const uint16_t number = away->teamNumber;
    away->teamNumber = 100;
    ASSERT_EQ(FinalsProps_Request(), 1);
    away->teamNumber = number;
    EXPECT_EQ(GameDataSet_GetState()->holders > 0, true) << "the set is held while the props live";
    ASSERT_TRUE(LoadProps());
    const FINALS_PROPS_STATE* s = FinalsProps_GetState();
    for (int32_t slot = 0; slot < FINALS_PROP_SLOTS; ++slot) {
        ASSERT_NE(s->props[slot], nullptr) << FINALS_PROP_NAMES[slot];
        EXPECT_NE(s->props[slot]->instance, nullptr) << FINALS_PROP_NAMES[slot] << " found in the loaded set";
    }
    EXPECT_NE(Announcer_Get(ANNOUNCER_PRESENTER), nullptr) << "the presenter comes with them";

    // Not shown: the prepare pass arms nothing.
    FinalsProps_DrawPass(ACTOR_PASS_PREPARE);
    EXPECT_EQ(s->props[FINALS_PROP_PODIUM]->hasMatrix, 0);
    FinalsProps_Show();
    // The trophy follows the ceremony's carried prop through the team code's transforms.
    Props_CreateTransforms(1);
    PROP_TRANSFORM_NODE* node = Props_GetTransformList();
    ASSERT_NE(node, nullptr);
    node->hidden = 0;
    node->record->position = VECTOR4{25.0f, 80.0f, -40.0f, 1.0f};
    Props_UpdateTransforms();
    EXPECT_EQ(s->props[FINALS_PROP_TROPHY]->hasMatrix, 1);
    EXPECT_FLOAT_EQ(s->props[FINALS_PROP_TROPHY]->matrix.m[3][1], 80.0f);
    Props_ClearTransforms();
    FinalsProps_DrawPass(ACTOR_PASS_PREPARE);
    EXPECT_EQ(s->props[FINALS_PROP_PODIUM]->hasMatrix, 1) << "the podium stands at the origin";
    EXPECT_FLOAT_EQ(s->props[FINALS_PROP_PODIUM]->matrix.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(s->props[FINALS_PROP_PODIUM]->matrix.m[3][0], 0.0f);
    // The game's own scene draw runs the passes through to their end, which forgets the matrices.
    Game_DrawScene();
    EXPECT_EQ(s->props[FINALS_PROP_PODIUM]->hasMatrix, 0);

    FinalsProps_Release();
    EXPECT_EQ(FinalsProps_IsLoaded(), 0);
    EXPECT_EQ(s->props[FINALS_PROP_PODIUM], nullptr);
    EXPECT_EQ(s->props[FINALS_PROP_TROPHY], nullptr);
    EXPECT_EQ(Announcer_Get(ANNOUNCER_PRESENTER), nullptr);
    EXPECT_EQ(s->shown, 1) << "the release leaves the flag; the passes find no props";
    Game_DrawScene();
    stage.reset();
    EXPECT_EQ(FinalsProps_GetChampion(), home) << "outside the playoffs nobody clinches: the home team stands in";
}

TEST_F(FinalsPropsGameTest, TheGameUnloadReleasesLoadedProps)
{
    TEAM_RECORD* home = GameSettings_GetHomeTeam();
    const uint8_t state = home->state;
    home->state = 6;
    ASSERT_EQ(FinalsProps_Request(), 1) << "the home team is champion when the away team does not clinch";
    home->state = state;
    ASSERT_TRUE(LoadProps());
    FinalsProps_Show();
    Game_Unload();
    EXPECT_EQ(FinalsProps_IsLoaded(), 0);
    EXPECT_EQ(FinalsProps_GetState()->shown, 0) << "the unload resets the whole state";
    EXPECT_EQ(FinalsProps_GetState()->props[FINALS_PROP_TROPHY], nullptr);
}

}  // namespace
