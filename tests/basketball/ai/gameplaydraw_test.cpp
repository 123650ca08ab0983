/*
 * Runs the gameplay draw step against a headless game and checks what it leaves behind: fed player
 * render nodes, requests turned into render states, and counts of arrows and rings asked for. No
 * picture is compared. Each test that needs a game starts it, then sets up models or control
 * records, because a headless start leaves those out. Game_SetBusy(1) stands for the reflection
 * view and 0 for the main view, a switch several tests flip between two hand-overs. Counters and
 * nodes keep their values from one call to the next, so the tests compare differences or end the
 * frame between counts.
 */
#include "basketball/code/ai/gameplaydraw.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/sweat.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playerindicators.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"

namespace {

// Holds the game and the control records that its actors point to. The records live inside the
// fixture, so no actor may keep such a pointer once a test has ended.
class GameplayDrawTest : public ::testing::Test {
protected:
    void SetUp() override { StandIn_Reset(); }
    // The order matters: the actor list is walked while the game is still up, and the render
    // models are torn down before the game stops. The settings are blanked last, because tests
    // change the game type, sub-type and phase.
    void TearDown() override
    {
        // Only pointers into this fixture's array are cleared. Actors that GiveControls() never
        // reached keep whatever they had.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
            if (a->control >= controls && a->control < controls + 16) a->control = nullptr;
        // A test that stops early on a failed assertion may still be in the reflection view, so
        // the main view is restored here.
        Game_SetBusy(0);
        GAMEDATA_PLAYER_ITERATOR players;
        PlayerModels_Teardown(&players);
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void SetTime(float t) { GameplayClock_Set(t); }
    COURT_ACTOR* Player(int32_t n)
    {
        // Counts along the on-court list from 0 and gives null when the list has n players or
        // fewer.
        COURT_ACTOR* a = Actor_GetOnCourtPlayers();
        for (int32_t i = 0; i < n && a != nullptr; ++i) a = Actor_NextInKindList(a);
        return a;
    }
    // The players' control records (the control module is not part of a headless game): computer
    // players all.
    void GiveControls()
    {
        // Stops after 16 actors, the size of the array. Each record is reset first, so state bits
        // from an earlier call don't survive; a test then turns one player into the user's by
        // setting his controllerIndex to 0 or above.
        int32_t i = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && i < 16; a = Actor_NextInKindList(a), ++i) {
            controls[i] = CONTROL_RECORD{};
            controls[i].controllerIndex = -1;
            a->control = &controls[i];
        }
    }
    // The game's players get their render models (no scenes loaded: empty sets), so that the
    // hand-over's feed shows in their nodes.
    void SetUpModels()
    {
        GAMEDATA_PLAYER_ITERATOR players;
        PlayerModels_Setup(&players);
    }
    // The nodes the hand-over fed since the last end of frame; the end of frame after counting.
    static uint32_t Fed()
    {
        // Counting also ends the frame, so it can be done once per hand-over. Anything a test
        // wants to read from a node has to be read before this call.
        uint32_t n = 0;
        for (PLAYER_RENDER_NODE* node = PlayerModels_FirstNode(); node != nullptr; node = PlayerModels_NextNode(node))
            n += node->kind != PLAYER_KIND_HIDDEN ? 1u : 0u;
        Player_DrawPass(6);
        return n;
    }
    HEADLESS_GAME game;
    CONTROL_RECORD controls[16];
};

TEST_F(GameplayDrawTest, AnIndicatorWhoseTimeLiesAheadBlinksInNinthsOfASecond)
{
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* a = Player(0);
    ASSERT_NE(a, nullptr);
    // Up to 2.0 s the indicator blinks; after that it stays on. At 1.05 s, 1.05 x 9 = 9.45
    // truncates to 9, odd, so it shows; at 1.15 s, 10.35 gives 10, even, so it doesn't. The cases
    // at 2.5 s and 3.15 s give 22 and 28, both even, and must still show because the time has
    // passed.
    Actor_GetPlayerTail(a)->indicatorTime = 2.0f;
    const struct {
        float time;
        int32_t visible;
    } cases[] = {{1.05f, 1}, {1.15f, 0}, {1.25f, 1}, {0.0f, 0}, {2.5f, 1}, {3.15f, 1}};
    for (const auto& c : cases) {
        SetTime(c.time);
        EXPECT_EQ(Indicator_IsVisible(a, 0), c.visible) << "at " << c.time << " s (trunc(t x 9) odd shows)";
    }
    // The clock still stands at 3.15 s from the loop, past the indicator time, so a 0 from here on
    // comes from the game type and not from the blink.
    GameSettings_GetRecord()->gameType = GAME_TYPE_SPECIAL_EVENT;
    for (int32_t sub : {3, 4}) {
        GameSettings_GetRecord()->subType = sub;
        EXPECT_EQ(Indicator_IsVisible(a, 0), 0) << "no indicator in the contests, sub-type " << sub;
    }
    // The second argument tells whether the player has the ball; in this sub-type it alone decides
    // between hidden and shown.
    GameSettings_GetRecord()->subType = 5;
    EXPECT_EQ(Indicator_IsVisible(a, 1), 0) << "sub-type 5: none for the player with the ball";
    EXPECT_EQ(Indicator_IsVisible(a, 0), 1);
}

TEST_F(GameplayDrawTest, OnlyTheMainViewClearsTheModelClocksAndHiddenPlayersAreNotHandedOver)
{
    ASSERT_TRUE(game.Start());
    SetUpModels();
    COURT_ACTOR* a = Player(1);
    ACTOR_MODEL_BLOCK* model = Actor_GetModelBlock(a);
    // Both fields start at values other than their cleared state, so that a clear by the wrong
    // view would be noticed.
    model->clock = 0.5f;
    model->resetFlag = 1;
    Game_SetBusy(1);  // the reflection view
    StandIn_ClearLog();
    Gameplay_DrawPlayerIndicators();
    EXPECT_EQ(model->clock, 0.5f) << "the reflection view keeps the clock";
    EXPECT_EQ(model->resetFlag, 1);
    // This count, taken with the player still visible, is the base for the last check, where
    // exactly one model fewer is expected.
    const uint32_t submitted = Fed();
    EXPECT_GT(submitted, 0u) << "the reflection view feeds the models too";

    Game_SetBusy(0);
    PLAYER_DRAW_REQUEST request;
    // Filling a request in the main view has a side effect: it copies the clock and reset flag
    // into the request and clears both in the model block. A second fill would therefore find 0 in
    // each.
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
    // The node is read before Fed(), because that call ends the frame and the check would then say
    // nothing about the hand-over.
    EXPECT_EQ(PlayerData_GetRenderNode(reinterpret_cast<GAME_PLAYER*>(Actor_GetRosterPlayer(a)))->kind, PLAYER_KIND_HIDDEN)
        << "a hidden player gets no model";
    EXPECT_EQ(Fed(), submitted - 1);
}

// The request settles into the render state: the player flag and draw mode give the placement,
// the handles the cloth, the clocks the cloth step, the animation blocks the hands, the head
// event the sweat burst.
TEST_F(GameplayDrawTest, ARequestSettlesIntoTheRenderStateItsPlacementFromTheFlagAndTheDrawMode)
{
    struct CASE {
        int32_t playerFlag, drawMode, placement;
    };
    // The expected values follow 1 + 2 x flag, plus 1 for draw modes 3 and 4. Flag 1 with mode 3
    // gives 1 + 2 + 1 = 4; flag 0 with mode 2 gives 1.
    for (const CASE& c : {CASE{1, 1, 3}, CASE{1, 2, 3}, CASE{1, 3, 4}, CASE{1, 4, 4}, CASE{0, 1, 1}, CASE{0, 2, 1},
                          CASE{0, 3, 2}, CASE{0, 4, 2}}) {
        PLAYER_DRAW_REQUEST r{};
        r.playerFlag = c.playerFlag;
        r.drawMode = c.drawMode;
        // Left uninitialised, so the fields compared below have to be written by the call itself.
        // The request, in contrast, starts zeroed.
        PLAYER_RENDER_STATE s;
        Gameplay_MakeRenderState(&r, 0.5f, &s);
        EXPECT_EQ(s.placement, c.placement) << "flag " << c.playerFlag << " mode " << c.drawMode;
        EXPECT_EQ(s.tableSelect, c.playerFlag) << "the bench follows the sideline setting";
    }
    // Only the addresses are compared. Two separate elements show that secondJoints ends up as
    // localPose and jointMatrices as worldJoints, and not the other way round.
    alignas(16) MATRIX4 joints[2];
    PLAYER_DRAW_REQUEST r{};
    r.playerFlag = 1;
    r.secondJoints = &joints[0];
    r.jointMatrices = &joints[1];
    int32_t h[PLAYER_MODEL_HANDLES];
    for (int32_t i = 0; i < PLAYER_MODEL_HANDLES; ++i) r.handles[i] = &h[i];
    // The cloth step comes from this clock and the sweat step from the time passed to the call.
    // The two differ, 0.25 and 0.125, so a mix-up shows.
    r.clockBefore = 0.25f;
    r.clockReset = 1;
    r.animA[0] = 1.5f;
    r.animB[7] = 2.5f;
    r.headEventKind = 2;
    r.headEventTimer = 0.75f;
    // The direction is handed on at full length. This vector has length 5, so a normalised copy
    // would have z = 0.8 instead of the expected 4.
    r.headEventDirection = VECTOR4{3, 0, 4, 0};
    PLAYER_RENDER_STATE s;
    Gameplay_MakeRenderState(&r, 0.125f, &s);
    EXPECT_EQ(s.localPose, &joints[0]);
    EXPECT_EQ(s.worldJoints, &joints[1]);
    EXPECT_EQ(s.jerseyCloth, &h[0]);
    EXPECT_EQ(s.shortsCloth, &h[1]);
    EXPECT_EQ(s.accessoryCloth, &h[2]);
    EXPECT_EQ(s.clothStep, 0.25f);
    EXPECT_EQ(s.clothRestart, 1);
    EXPECT_EQ(s.sweatStep, 0.125f);
    float left, right;
    // Copies the raw four bytes and reads them as a float, so no numeric conversion can alter the
    // value being checked.
    std::memcpy(&left, &s.leftHand[0], 4);
    std::memcpy(&right, &s.rightHand[7], 4);
    EXPECT_EQ(left, 1.5f);
    EXPECT_EQ(right, 2.5f);
    EXPECT_EQ(s.dropletsEnable, 1);
    EXPECT_EQ(s.dropletsFlag, 1);
    EXPECT_EQ(s.dropletsPhase, 0.75f);
    EXPECT_EQ(s.dropletsVelocity.z, 4.0f);
}

// The gameplay's frames add up the sweat time; the main view's hand-over hands it on once.
TEST_F(GameplayDrawTest, TheMainViewsHandOverCarriesTheGameplayTimeAsSweatTimeOnce)
{
    ASSERT_TRUE(game.Start());
    SetUpModels();
    // The waiting sweat time is kept outside the nodes and may hold time from earlier frames, so
    // it is emptied before the test adds its own.
    PlayerModels_ClearSweatTime();
    PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(reinterpret_cast<GAME_PLAYER*>(Actor_GetRosterPlayer(Player(0))));
    ASSERT_NE(node, nullptr);
    node->sweat->sinceUpdate = 0.0f;
    PlayerModels_AddSweatTime(0.25f);
    // If the negative step counted, the sum would be -0.75 instead of 0.25.
    PlayerModels_AddSweatTime(-1.0f);  // nothing for a backward step
    // The reflection view goes first: it must neither deliver the waiting time nor use it up, or
    // the main view's hand-over below would find nothing.
    Game_SetBusy(1);
    Gameplay_DrawPlayerIndicators();
    EXPECT_EQ(node->sweat->sinceUpdate, 0.0f) << "the reflection view carries none";
    Game_SetBusy(0);
    Gameplay_DrawPlayerIndicators();
    EXPECT_FLOAT_EQ(node->sweat->sinceUpdate, 0.25f);
    // Delivery empties the waiting time. Were it kept, this second hand-over would bring the node
    // to 0.5.
    Gameplay_DrawPlayerIndicators();
    EXPECT_FLOAT_EQ(node->sweat->sinceUpdate, 0.25f) << "handed on once";
}

TEST_F(GameplayDrawTest, BenchActorsAreHandedOverOnlyWhileTheBenchShows)
{
    ASSERT_TRUE(game.Start());
    SetUpModels();
    int32_t onCourt = 0, bench = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) onCourt += !Actor_IsHidden(a);
    for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr; a = Actor_NextInKindList(a)) bench += !Actor_IsHidden(a);
    // With an empty bench the two counts below would be equal and the test could not tell whether
    // the bench was left out.
    ASSERT_GT(bench, 0);
    ASSERT_EQ(Game_ShowsBench(), 1);
    Gameplay_DrawPlayerIndicators();
    // Fed() also ends the frame here, so the bench models fed by this hand-over are not counted
    // again after the next one.
    EXPECT_EQ(Fed(), static_cast<uint32_t>(onCourt + bench));
    GameSettings_GetRecord()->gameType = GAME_TYPE_PRACTICE;
    ASSERT_EQ(Game_ShowsBench(), 0);
    StandIn_ClearLog();
    Gameplay_DrawPlayerIndicators();
    EXPECT_EQ(Fed(), static_cast<uint32_t>(onCourt));
}

TEST_F(GameplayDrawTest, PassIconsGoToTheTeammatesOfTheUsersPasserUnlessTheSwitchIsOff)
{
    ASSERT_TRUE(game.Start());
    GiveControls();
    Game_SetPhase(PHASE_LIVE);
    COURT_ACTOR* passer = Player(0);
    passer->control->controllerIndex = 0;
    // The user is made both passer and leader, and his controllerIndex is no longer -1; the other
    // players stay computer players.
    passer->control->stateBits |= CONTROL_FLAG_PASSER | CONTROL_FLAG_LEADER;
    int32_t mates = 0;
    for (COURT_ACTOR* t = passer->team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) mates += t != passer;
    PlayerIndicators_Init();
    Game_SetPassIcons(1);
    // arrowsAsked is a running count, so only the difference across one call means anything. With
    // five on the side there are 4 teammates and 8 arrows.
    const uint32_t before = PlayerIndicators_Get()->arrowsAsked;
    Gameplay_DrawMarkers();
    EXPECT_EQ(PlayerIndicators_Get()->arrowsAsked - before, static_cast<uint32_t>(2 * mates)) << "a pass and a teammate arrow over each";
    Game_SetPassIcons(0);
    const uint32_t off = PlayerIndicators_Get()->arrowsAsked;
    Gameplay_DrawMarkers();
    EXPECT_EQ(PlayerIndicators_Get()->arrowsAsked, off) << "the switches off: no pass or teammate arrow";
    // The switch is put back here because TearDown does not set it.
    Game_SetPassIcons(1);
}

TEST_F(GameplayDrawTest, TheUsersPlayerGetsHisMarkerAndRingOutsideTheQuietPhases)
{
    ASSERT_TRUE(game.Start());
    GiveControls();
    COURT_ACTOR* a = Player(0);
    a->control->controllerIndex = 0;
    a->control->stateBits |= CONTROL_FLAG_CONTROLLED;
    // Bit 0 is set for this test only and is cleared again on its last line, as TearDown does not
    // touch these records.
    TeamAI_GetControlRecord(0)->flags |= 1u;
    // An indicator time below 100 s has passed by now. One still ahead would hide the indicator,
    // since 100 x 9 = 900 is even.
    SetTime(100.0f);
    Game_SetPhase(PHASE_LIVE);
    PlayerIndicators_Init();
    // A copy, not the pointer: the draw call changes the live record, and a pointer would compare
    // it with itself.
    const PLAYER_INDICATORS before = *PlayerIndicators_Get();
    EXPECT_GE(Gameplay_DrawIndicatorLayer(INDICATOR_LAYERS_HAND_OVER | INDICATOR_LAYER_CONTROLLER_RING), 3);
    EXPECT_EQ(PlayerIndicators_Get()->arrowsAsked - before.arrowsAsked, 1u) << "his arrow, or the pointer off screen";
    EXPECT_EQ(PlayerIndicators_Get()->ringsAsked - before.ringsAsked, 1u);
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

// The coach screens' first toggle takes a side's indicators away; the second (a quick game's
// coaching, on for every side a person plays) leaves them. Read the other way round, every quick
// game drew the user's player with no ring, arrow or plate.
TEST_F(GameplayDrawTest, OnlyTheFirstCoachToggleTakesTheUsersIndicatorsAway)
{
    ASSERT_TRUE(game.Start());
    GiveControls();
    COURT_ACTOR* a = Player(0);
    ASSERT_NE(a->team, nullptr);
    // Unlike the previous test, CONTROL_FLAG_CONTROLLED stays unset; the arrow and ring are still
    // expected while the first toggle is 0.
    a->control->controllerIndex = 0;
    TeamAI_GetControlRecord(0)->flags |= 1u;
    SetTime(100.0f);
    Game_SetPhase(PHASE_LIVE);
    PlayerIndicators_Init();
    COACH_SETTINGS* coach = CoachSettings_Get(a->team->sideIndex);
    ASSERT_NE(coach, nullptr);
    // The whole record is kept and put back after the loop, because the toggles are overwritten by
    // each case.
    const COACH_SETTINGS kept = *coach;
    struct CASE {
        int32_t first, second;
        bool drawn;
    } const cases[] = {{0, 0, true}, {0, 1, true}, {1, 0, false}, {1, 1, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "toggles " << c.first << ", " << c.second);
        coach->toggles[0] = c.first;
        coach->toggles[1] = c.second;
        // Taken anew for each case, as the counts add up over the loop.
        const PLAYER_INDICATORS before = *PlayerIndicators_Get();
        Gameplay_DrawIndicatorLayer(INDICATOR_LAYERS_HAND_OVER | INDICATOR_LAYER_CONTROLLER_RING);
        const PLAYER_INDICATORS* after = PlayerIndicators_Get();
        EXPECT_EQ(after->arrowsAsked - before.arrowsAsked, c.drawn ? 1u : 0u) << "his arrow";
        EXPECT_EQ(after->ringsAsked - before.ringsAsked, c.drawn ? 1u : 0u) << "his ring";
    }
    *coach = kept;
    TeamAI_GetControlRecord(0)->flags &= ~1u;
}

}  // namespace
