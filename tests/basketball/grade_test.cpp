#include "basketball/code/grade.h"

#include <gtest/gtest.h>

#include <cstring>

#include "basketball/code/actor.h"
#include "basketball/code/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/gamesetup.h"
#include "common/code/standins/standin.h"

namespace {

// Two graded players (controllers 0 and 13) and one of the computer's.
class Grades : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        StandInGameSettings_Reset();
        TimerRoot_Init();
        Game_Reset();
        Game_SetGameClock(300.0f);
        Grade_Init();
        for (int32_t i = 0; i < 3; ++i) {
            std::memset(&actors[i], 0, sizeof(actors[i]));
            std::memset(&controls[i], 0, sizeof(controls[i]));
            actors[i].kind = ACTOR_KIND_PLAYER;
            actors[i].control = &controls[i];
        }
        controls[0].controllerIndex = 0;
        controls[1].controllerIndex = 13;
        controls[2].controllerIndex = -1;
    }
    void TearDown() override
    {
        Grade_Shutdown();
        Game_ShutdownClocks();
        TimerRoot_Clear();
        StandIn_Reset();
        StandInGameSettings_Reset();
    }
    static void Clutch()
    {
        Game_GetState()->period = 4;
        Game_SetGameClock(100.0f);
        StandIn_SetAnswer("GameFlow_GetMarginBand", 0);
        StandIn_SetAnswer("GameFlow_GetIntensity", StandIn_FloatWord(0.95f));
    }
    COURT_ACTOR actors[3];
    CONTROL_RECORD controls[3];
};

TEST_F(Grades, TheTableAndTheStart)
{
    for (int32_t c = 0; c < GRADE_CONTROLLERS; ++c) EXPECT_EQ(Grade_GetGrade(c), 70);
    EXPECT_EQ(Grade_GetEvent(0)->change, 4);
    EXPECT_EQ(Grade_GetEvent(42)->change, 4);
    EXPECT_EQ(Grade_GetEvent(43), nullptr);
    EXPECT_EQ(Grade_GetEvent(9)->textId, Grade_GetEvent(10)->textId) << "9 and 10 share a text";
    EXPECT_EQ(Grade_GetEvent(7)->textId, Grade_GetEvent(26)->textId);
    EXPECT_EQ(Grade_GetEvent(25)->textId, Grade_GetEvent(32)->textId);
    EXPECT_NE(Grade_GetEvent(0)->textId, Grade_GetEvent(1)->textId);
    for (int32_t t = 0; t < GRADE_EVENT_TYPES; ++t) EXPECT_EQ(Grade_GetEvent(t)->textId & 1u, 1u) << "a static text id";
}

TEST_F(Grades, AssistsRepeatAndClutch)
{
    for (int32_t i = 1; i <= 8; ++i) Grade_OnAssist(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 70 + 7 * 4 + 5) << "the eighth assist is worth 5";
    Clutch();
    Grade_OnAssist(&actors[1]);
    EXPECT_EQ(Grade_GetGrade(13), 70 + 12) << "a clutch assist is worth 12";
    int32_t call = StandIn_IndexOf("FollowedPlayer_ShowGrade");
    ASSERT_GE(call, 0);
    EXPECT_EQ(StandIn_GetCall(call)->args[1], 1) << "announced as good";
}

TEST_F(Grades, ComputerPlayersAndControllersOutsideTheTable)
{
    Grade_OnAssist(&actors[2]);
    Grade_AddEvent(-1, GRADE_ASSIST, 0);
    Grade_AddEvent(14, GRADE_ASSIST, 0);
    Grade_AddEvent(1000, GRADE_ASSIST, 0);
    Grade_AddEvent(0, 43, 0);
    Grade_AddEvent(0, -1, 0);
    for (int32_t c = 0; c < GRADE_CONTROLLERS; ++c) EXPECT_EQ(Grade_GetGrade(c), 70) << c;
    EXPECT_LT(StandIn_IndexOf("FollowedPlayer_ShowGrade"), 0) << "nothing announced";
    Grade_AddEvent(13, GRADE_STEAL, 1);
    EXPECT_EQ(Grade_GetGrade(13), 74) << "controller 13 has its own grade; flag bit 0 doubles";
    EXPECT_EQ(Grade_GetState()->lastType[13], GRADE_STEAL);
}

TEST_F(Grades, ChargesFromHisOwnManAndFoulTrouble)
{
    StandIn_SetAnswer("Defense_GetMatchup", reinterpret_cast<intptr_t>(&actors[1]));
    Grade_OnCharge(&actors[0], &actors[1]);
    Grade_OnCharge(&actors[0], &actors[1]);
    EXPECT_EQ(Grade_GetGrade(0), 76) << "two charges from his own man give 3 each";
    EXPECT_EQ(Grade_GetGrade(13), 64) << "charging costs 3";
    StandIn_SetAnswer("Defense_GetMatchup", 0);
    Grade_OnCharge(&actors[0], &actors[1]);
    EXPECT_EQ(Grade_GetGrade(0), 80) << "from another man: 4";

    for (int32_t i = 0; i < 6; ++i) Grade_OnFoul(&actors[1], &actors[0]);
    EXPECT_EQ(Grade_GetGrade(13), 61 - 6) << "the first six fouls cost 1 each";
    Grade_OnCharge(&actors[0], &actors[1]);
    EXPECT_EQ(Grade_GetGrade(13), 52) << "charging still costs 3";
    Grade_OnFoul(&actors[1], &actors[0]);
    EXPECT_EQ(Grade_GetGrade(13), 48) << "the seventh costs 4";
    Grade_OnFoul(&actors[1], &actors[0]);
    EXPECT_EQ(Grade_GetGrade(13), 44) << "and each one after it";
    Grade_OnCharge(&actors[0], &actors[1]);
    EXPECT_EQ(Grade_GetGrade(13), 44) << "after the seventh foul charging costs nothing";
    Grade_AddEvent(13, GRADE_EVENT_33, 0);
    Grade_AddEvent(13, GRADE_SHOOTING_FOUL_ON_TARGET, 0);
    EXPECT_EQ(Grade_GetGrade(13), 44);
}

TEST_F(Grades, FreeThrowSets)
{
    StandIn_SetAnswer("Game_GetFreeThrowsAwarded", 2);
    Grade_StartFreeThrowSet();
    StandIn_SetAnswer("Game_GetFreeThrowsLeft", 1);
    Grade_OnFreeThrowMissed(&actors[0]);
    StandIn_SetAnswer("Game_GetFreeThrowsLeft", 0);
    Grade_OnFreeThrowMissed(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 69) << "both missed costs 1";

    Grade_StartFreeThrowSet();
    StandIn_SetAnswer("Game_GetFreeThrowsLeft", 1);
    Grade_OnFreeThrowMade(&actors[0]);
    StandIn_SetAnswer("Game_GetFreeThrowsLeft", 0);
    Grade_OnFreeThrowMissed(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 69) << "one made: nothing";

    StandIn_SetAnswer("Game_GetFreeThrowsAwarded", 3);
    Grade_StartFreeThrowSet();
    StandIn_SetAnswer("Game_GetFreeThrowsLeft", 2);
    Grade_OnFreeThrowMade(&actors[0]);
    StandIn_SetAnswer("Game_GetFreeThrowsLeft", 1);
    Grade_OnFreeThrowMade(&actors[0]);
    StandIn_SetAnswer("Game_GetFreeThrowsLeft", 0);
    Grade_OnFreeThrowMade(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 70) << "three of three: +1";
}

TEST_F(Grades, StealsCreditTheDeflectorAndTrapper)
{
    Grade_NoteDeflector(&actors[1]);
    Grade_NoteTrapper(&actors[0]);
    Grade_OnSteal(&actors[0]);
    EXPECT_EQ(Grade_GetGrade(0), 72) << "the stealer, not again as the trapper";
    EXPECT_EQ(Grade_GetGrade(13), 71) << "the deflector";
    EXPECT_EQ(Grade_GetDeflector(), nullptr);
    EXPECT_EQ(Grade_GetTrapper(), nullptr);
}

TEST_F(Grades, ShotBandsZonesAndSmallTests)
{
    EXPECT_TRUE(Grade_InGoodShotBand(2, 0.5f));
    EXPECT_FALSE(Grade_InGoodShotBand(2, 0.49f));
    EXPECT_TRUE(Grade_InGoodShotBand(3, 0.333f));
    EXPECT_TRUE(Grade_InBadShotBand(2, 0.4f));
    EXPECT_TRUE(Grade_InBadShotBand(3, 0.2667f));
    EXPECT_FALSE(Grade_InBadShotBand(1, 0.0f)) << "free throws are neither";
    EXPECT_TRUE(Grade_IsInGradeZone(1, 0.0f, 1363.98f));
    EXPECT_TRUE(Grade_IsInGradeZone(-1, 0.0f, -1096.01f)) << "the attack direction normalises z";
    EXPECT_FALSE(Grade_IsInGradeZone(1, 0.0f, -1096.01f));
    EXPECT_TRUE(Grade_IsInGradeZone(1, 670.56f, 1333.5f));
    EXPECT_FALSE(Grade_IsInGradeZone(1, 400.0f, 900.0f));
    EXPECT_TRUE(Grade_IsEndOfHalfOrGame(2, 3.9f));
    EXPECT_FALSE(Grade_IsEndOfHalfOrGame(3, 1.0f));
    EXPECT_TRUE(Grade_IsEndOfHalfOrGame(5, 1.0f));
    EXPECT_FALSE(Grade_IsEndOfHalfOrGame(4, 4.0f));
    EXPECT_EQ(Grade_ControllerColor(-1, 0x80), 0x80808080u);
    StandIn_SetAnswer("GameSettings_GetControllerColor", 0xFF123456);
    EXPECT_EQ(Grade_ControllerColor(2, 0x40), 0x40123456u);
}

}  // namespace
