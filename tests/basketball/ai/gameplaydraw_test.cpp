#include "basketball/code/ai/gameplaydraw.h"

#include <gtest/gtest.h>

#include <cstring>

#include "basketball/code/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"

namespace {

class GameplayDrawTest : public ::testing::Test {
protected:
    void SetUp() override { StandIn_Reset(); }
    void TearDown() override
    {
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
            if (a->control >= controls && a->control < controls + 16) a->control = nullptr;
        Game_SetBusy(0);
        game.Stop();
        StandIn_Reset();
        StandInGameSettings_Reset();
    }
    void SetTime(float t) { GameplayClock_Set(t); }
    COURT_ACTOR* Player(int32_t n)
    {
        COURT_ACTOR* a = Actor_GetOnCourtPlayers();
        for (int32_t i = 0; i < n && a != nullptr; ++i) a = Actor_NextInKindList(a);
        return a;
    }
    // The players' control records (the control module is not part of a headless game): computer
    // players all.
    void GiveControls()
    {
        int32_t i = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && i < 16; a = Actor_NextInKindList(a), ++i) {
            controls[i] = CONTROL_RECORD{};
            controls[i].controllerIndex = -1;
            a->control = &controls[i];
        }
    }
    HEADLESS_GAME game;
    CONTROL_RECORD controls[16];
};

TEST_F(GameplayDrawTest, AnIndicatorWhoseTimeLiesAheadBlinksInNinthsOfASecond)
{
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* a = Player(0);
    ASSERT_NE(a, nullptr);
    Actor_GetPlayerTail(a)->indicatorTime = 2.0f;
    const struct {
        float time;
        int32_t visible;
    } cases[] = {{1.05f, 1}, {1.15f, 0}, {1.25f, 1}, {0.0f, 0}, {2.5f, 1}, {3.15f, 1}};
    for (const auto& c : cases) {
        SetTime(c.time);
        EXPECT_EQ(Indicator_IsVisible(a, 0), c.visible) << "at " << c.time << " s (trunc(t x 9) odd shows)";
    }
    GameSettings_GetRecord()->gameType = GAME_TYPE_SPECIAL_EVENT;
    for (int32_t sub : {3, 4}) {
        GameSettings_GetRecord()->subType = sub;
        EXPECT_EQ(Indicator_IsVisible(a, 0), 0) << "no indicator in the contests, sub-type " << sub;
    }
    GameSettings_GetRecord()->subType = 5;
    EXPECT_EQ(Indicator_IsVisible(a, 1), 0) << "sub-type 5: none for the player with the ball";
    EXPECT_EQ(Indicator_IsVisible(a, 0), 1);
}

TEST_F(GameplayDrawTest, OnlyTheMainViewClearsTheModelClocksAndHiddenPlayersAreNotHandedOver)
{
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* a = Player(1);
    ACTOR_MODEL_BLOCK* model = Actor_GetModelBlock(a);
    model->clock = 0.5f;
    model->resetFlag = 1;
    Game_SetBusy(1);  // the reflection view
    StandIn_ClearLog();
    Gameplay_DrawPlayerIndicators();
    EXPECT_EQ(model->clock, 0.5f) << "the reflection view keeps the clock";
    EXPECT_EQ(model->resetFlag, 1);
    EXPECT_EQ(StandIn_CountOf("PlayEditor_Draw"), 0u) << "the busy view stops after the hand-over";
    const uint32_t submitted = StandIn_CountOf("PlayerModel_Submit");

    Game_SetBusy(0);
    PLAYER_DRAW_REQUEST request;
    Gameplay_FillDrawRequest(a, 0, &request);
    EXPECT_EQ(request.clockBefore, 0.5f);
    EXPECT_EQ(request.clockReset, 1);
    EXPECT_EQ(request.clock, 0.0f) << "handed over once, then counted from 0";
    EXPECT_EQ(model->clock, 0.0f);
    EXPECT_EQ(model->resetFlag, 0);
    EXPECT_EQ(request.playerFlag, 1);

    Actor_Hide(a);
    StandIn_ClearLog();
    Gameplay_DrawPlayerIndicators();
    EXPECT_EQ(StandIn_CountOf("PlayerModel_Submit"), submitted - 1) << "a hidden player gets no model";
    EXPECT_EQ(StandIn_CountOf("PlayEditor_Draw"), 1u);
    const char* order[] = {"PlayerModel_Submit", "Ball_PrepareDraw"};
    int32_t at = 0;
    for (const char* name : order) {
        const int32_t i = StandIn_IndexOf(name, static_cast<uint32_t>(at));
        if (i < 0) continue;  // a kind this game has none of
        EXPECT_GE(i, at) << name << " in its place";
        at = i;
    }
}

TEST_F(GameplayDrawTest, BenchActorsAreHandedOverOnlyWhileTheBenchShows)
{
    ASSERT_TRUE(game.Start());
    int32_t onCourt = 0, bench = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) onCourt += !Actor_IsHidden(a);
    for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr; a = Actor_NextInKindList(a)) bench += !Actor_IsHidden(a);
    ASSERT_GT(bench, 0);
    ASSERT_EQ(Game_ShowsBench(), 1);
    Gameplay_DrawPlayerIndicators();
    EXPECT_EQ(StandIn_CountOf("PlayerModel_Submit"), static_cast<uint32_t>(onCourt + bench));
    GameSettings_GetRecord()->gameType = GAME_TYPE_PRACTICE;
    ASSERT_EQ(Game_ShowsBench(), 0);
    StandIn_ClearLog();
    Gameplay_DrawPlayerIndicators();
    EXPECT_EQ(StandIn_CountOf("PlayerModel_Submit"), static_cast<uint32_t>(onCourt));
}

TEST_F(GameplayDrawTest, PassIconsGoToTheTeammatesOfTheUsersPasserUnlessTheSwitchIsOff)
{
    ASSERT_TRUE(game.Start());
    GiveControls();
    Game_SetPhase(PHASE_LIVE);
    COURT_ACTOR* passer = Player(0);
    passer->control->controllerIndex = 0;
    passer->control->stateBits |= CONTROL_FLAG_PASSER | CONTROL_FLAG_LEADER;
    int32_t mates = 0;
    for (COURT_ACTOR* t = passer->team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) mates += t != passer;
    Game_SetPassIcons(1);
    Gameplay_DrawMarkers();
    EXPECT_EQ(StandIn_CountOf("Indicator_DrawPassIcon"), static_cast<uint32_t>(mates));
    EXPECT_EQ(StandIn_CountOf("Indicator_DrawTeammateIcon"), static_cast<uint32_t>(mates));
    Game_SetPassIcons(0);
    StandIn_ClearLog();
    Gameplay_DrawMarkers();
    EXPECT_EQ(StandIn_CountOf("Indicator_DrawPassIcon"), 0u) << "the switches off: no pass icon";
    EXPECT_EQ(StandIn_CountOf("Indicator_DrawTeammateIcon"), 0u) << "and no teammate icon";
    Game_SetPassIcons(1);
}

TEST_F(GameplayDrawTest, TheUsersPlayerGetsHisMarkerAndRingOutsideTheQuietPhases)
{
    ASSERT_TRUE(game.Start());
    GiveControls();
    COURT_ACTOR* a = Player(0);
    a->control->controllerIndex = 0;
    a->control->stateBits |= CONTROL_FLAG_CONTROLLED;
    TeamAI_GetControlRecord(0)->flags |= 1u;
    SetTime(100.0f);
    Game_SetPhase(PHASE_LIVE);
    EXPECT_GE(Gameplay_DrawIndicatorLayer(INDICATOR_LAYERS_HAND_OVER | INDICATOR_LAYER_CONTROLLER_RING), 3);
    EXPECT_EQ(StandIn_CountOf("Indicator_DrawControlMarker"), 1u);
    EXPECT_EQ(StandIn_CountOf("Indicator_DrawPlayerMarker"), 1u);
    EXPECT_EQ(StandIn_CountOf("Indicator_DrawColorRing"), 1u);
    StandIn_ClearLog();
    Game_SetPhase(PHASE_TIMEOUT);
    EXPECT_EQ(Gameplay_DrawIndicatorLayer(INDICATOR_LAYERS_HAND_OVER | INDICATOR_LAYER_CONTROLLER_RING), 0)
        << "nothing in a timeout";
    Game_SetPhase(PHASE_LIVE);
    Game_SetBusy(1);
    EXPECT_EQ(Gameplay_DrawIndicatorLayer(INDICATOR_LAYERS_HAND_OVER), 0) << "nothing in the reflection view";
    Game_SetBusy(0);
    TeamAI_GetControlRecord(0)->flags &= ~1u;
}

}  // namespace
