// The dribble situations and the launch: the gates of a launch, its keys by stick and hand, the
// turbo launch's beat, the bands with their hysteresis, and a launch through the game's frame.
#include <gtest/gtest.h>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/gameplay.h"
#include "tests/support/game_settings.h"
#include "tests/basketball/ai/dribble_actions_fixture.h"

namespace {

class DribbleLaunch : public DribbleActions {
protected:
    // Standing 20 ft out with a hard push at the basket, in the default situation.
    COURT_ACTOR* Standing(float stick = 1.0f)
    {
        COURT_ACTOR* h = Dribbler(610.0f);
        Rate(h, 6, 80);
        Stick(h, stick, Actor_GetAngleToTargetBasket(h));
        PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
        PlayerMotionDribble_GetModelState(h)->situation = DRIBBLE_SITUATION_DEFAULT;
        Refresh(h);
        return h;
    }
    static int32_t Launch(COURT_ACTOR* h, int32_t right = 0, int32_t left = 0)
    {
        return PlayerMotion_DribblerHandleLaunch(h, Refresh(h), right, left);
    }
    // The key of the chosen row (0 for none).
    static int32_t ChosenKey(COURT_ACTOR* h, int32_t selector)
    {
        const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
        const DRIBBLE_MOVE_TABLE* t = PlayerMotionDribble_GetSelectorTable(selector);
        for (int32_t i = 0; q->clip != nullptr && i < t->count; ++i)
            if (t->rows[i].clip.clip == q->clip) return t->rows[i].key;
        return 0;
    }
};

TEST_F(DribbleLaunch, AHardPushFromAStandLaunchesAndAnyGateRefuses)
{
    COURT_ACTOR* h = Standing();
    ASSERT_EQ(Launch(h), 1);
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_ACTION);
    EXPECT_NE(PlayerMotionDribble_GetRequest(h)->clip, nullptr);
    EXPECT_EQ(Launch(h), 0) << "a request pending";
    PlayerMotionDribble_GetRequest(h)->pending = 0;
    PlayerMotionDribble_GetRequest(h)->running = 1;
    EXPECT_EQ(Launch(h), 0) << "a request running";
    struct CASE {
        const char* what;
        void (*change)(COURT_ACTOR*);
    } cases[] = {
        {"launch set 0 (drill challenge)", [](COURT_ACTOR* h) { PlayerMotionDribble_GetModelState(h)->situation = DRIBBLE_SITUATION_DRILL_CHALLENGE; }},
        {"launch set 0 (game phase 3)", [](COURT_ACTOR* h) { PlayerMotionDribble_GetModelState(h)->situation = DRIBBLE_SITUATION_PHASE3; }},
        {"the dunk contest", [](COURT_ACTOR*) {
             GameSettings_GetRecord()->gameType = GAME_TYPE_SPECIAL_EVENT;
             GameSettings_GetRecord()->subType = 4;
         }},
        {"a stick of 0.79", [](COURT_ACTOR* h) { Stick(h, 0.79f, Actor_GetAngleToTargetBasket(h)); }},
        {"control bit 3", [](COURT_ACTOR* h) { h->control->stateBits |= 0x8u; }},
        {"within 14 ft without sprint", [](COURT_ACTOR* h) { PlaceAt(h, 426.0f); }},
        {"within 14 ft, sprint but the stick on the other side", [](COURT_ACTOR* h) {
             PlaceAt(h, 426.0f);
             h->control->stateBits |= 0x1u;
         }},
    };
    for (const CASE& c : cases) {
        Restart();
        COURT_ACTOR* g = Standing();
        c.change(g);
        EXPECT_EQ(Launch(g), 0) << c.what;
        EXPECT_EQ(PlayerMotion_GetSlot(g)->state, DRIBBLE_MODE_DECIDE) << c.what;
        GameSettings_GetRecord()->gameType = 0;
        GameSettings_GetRecord()->subType = 0;
    }
    // Within 14 ft a sprint toward the ball's side launches: a user's turbo, hand B, the stick on
    // the left.
    Restart();
    COURT_ACTOR* g = Standing();
    PlaceAt(g, 426.0f);
    g->control->controllerIndex = 0;
    g->control->stateBits |= 0x4u;
    EXPECT_EQ(Launch(g, 1, 0), 0) << "the stick on the other side";
    EXPECT_EQ(Launch(g, 0, 1), 1);
    g->control->controllerIndex = -1;
}

TEST_F(DribbleLaunch, StraightAtTheBasketSetThreeGivesKeyOneWithHandBAndKeyTwoWithout)
{
    for (int32_t handB : {1, 0}) {
        COURT_ACTOR* h = Standing();
        h->moveState->moveFlags = (h->moveState->moveFlags & ~0x3ull) | (handB ? 0x2u : 0x1u);
        Refresh(h);
        ASSERT_EQ(PlayerMotion_ChooseLaunchMove(h, 0), 1);
        EXPECT_EQ(ChosenKey(h, 2), handB ? 1 : 2) << handB;
        Restart();
    }
}

TEST_F(DribbleLaunch, TheTurboLaunchWithNoDefenderBeatsHimOnRatingEighty)
{
    for (int32_t rating : {80, 79}) {
        COURT_ACTOR* h = Standing();
        Rate(h, 6, rating);
        h->moveState->moveFlags |= 0x10u;  // dribbling
        // The stick a little right of the basket: key 20 with hand B.
        Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h) + 2000);
        Refresh(h);
        ASSERT_EQ(PlayerMotion_ChooseLaunchMove(h, 1), 1);
        const int32_t selector = rating == 80 ? 0 : 1;
        EXPECT_EQ(ChosenKey(h, selector), 20) << "rating " << rating << " takes the table of selector " << selector;
        Restart();
    }
}

TEST_F(DribbleLaunch, TheSecondStepNeedsALiveDribbleAndItsSideToAgreeWithTheHand)
{
    COURT_ACTOR* h = Standing();
    h->moveState->moveFlags &= ~0x10ull;
    EXPECT_EQ(PlayerMotion_ChooseLaunchMove(h, 2), 0) << "no dribble yet";
    h->moveState->moveFlags |= 0x10u;
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h) - 8000);  // left: with hand B, key 17
    Refresh(h);
    EXPECT_EQ(PlayerMotion_ChooseLaunchMove(h, 2), 1);
    EXPECT_EQ(ChosenKey(h, 5), 17);
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h) + 8000);  // right with hand B: no move
    Refresh(h);
    EXPECT_EQ(PlayerMotion_ChooseLaunchMove(h, 2), 0);
    EXPECT_EQ(PlayerMotion_ChooseLaunchMove(h, 3), 0) << "no kind 3";
}

TEST_F(DribbleLaunch, ADefenderAtABandsFarEdgeFitsAndTheCurrentSituationHoldsOneAndAHalfFeetMore)
{
    COURT_ACTOR* h = Standing();
    PlaceAt(h, 900.0f);
    Rate(h, 6, 80);
    DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(h);
    model->situation = DRIBBLE_SITUATION_DEFAULT;
    // List 1, octant 0 band: 198.12 cm. Straight ahead of him (octant 0 from himself).
    const int32_t basket = Actor_GetAngleToTargetBasket(h);
    Defender(h, 198.12f, basket);
    DRIBBLE_CONTEXT* c = Refresh(h);
    EXPECT_EQ(PlayerMotion_FitsSituation(h, DRIBBLE_SITUATION_LIST1, c, 198.12f), 1) << "at the far edge";
    EXPECT_EQ(PlayerMotion_FitsSituation(h, DRIBBLE_SITUATION_LIST1, c, 198.2f), 0) << "past it";
    EXPECT_EQ(PlayerMotion_ChooseSituation(h, c), DRIBBLE_SITUATION_LIST1);
    model->situation = DRIBBLE_SITUATION_LIST1;
    EXPECT_EQ(PlayerMotion_FitsSituation(h, DRIBBLE_SITUATION_LIST1, c, 198.12f + 45.72f), 1) << "current: 1.5 ft more";
    EXPECT_EQ(PlayerMotion_FitsSituation(h, DRIBBLE_SITUATION_LIST1, c, 198.12f + 45.8f), 0);
    Rate(h, 6, 74);
    EXPECT_EQ(PlayerMotion_FitsSituation(h, DRIBBLE_SITUATION_LIST1, c, 100.0f), 0) << "rating below 75";
    EXPECT_EQ(PlayerMotion_FitsSituation(h, DRIBBLE_SITUATION_DEFAULT, c, 1e30f), 1) << "the default always fits";
    EXPECT_EQ(PlayerMotionDribble_GetMoveSet(0)->launchSet, 3) << "no situation yet reads as the default";
    EXPECT_EQ(PlayerMotionDribble_GetMoveSet(-4)->gestureKind, 4);
    EXPECT_EQ(PlayerMotionDribble_GetMoveSet(DRIBBLE_SITUATIONS)->releaseSet, 1);
}

// The choice is the first situation of the list that fits its own nearest defender, whatever the
// octant and the bands: defenders all round him, from touching to 20 m (still the nearest), each
// rating gate.
TEST_F(DribbleLaunch, TheChosenSituationIsTheFirstOfTheListThatFits)
{
    COURT_ACTOR* h = Standing();
    PlaceAt(h, 900.0f);
    const int32_t basket = Actor_GetAngleToTargetBasket(h);
    int32_t seen[DRIBBLE_SITUATIONS] = {};
    for (int32_t rating : {80, 72, 60})
        for (float distance : {100.0f, 160.0f, 200.0f, 230.0f, 260.0f, 300.0f, 1000.0f, 2000.0f})
            for (int32_t turn = 0; turn < 8; ++turn) {
                Rate(h, 6, rating);
                COURT_ACTOR* d = Defender(h, distance, basket + turn * 8192 + 1000);
                DRIBBLE_CONTEXT* c = Refresh(h);
                int32_t first = DRIBBLE_SITUATION_DEFAULT;
                for (int32_t id = DRIBBLE_SITUATION_LIST1; id < DRIBBLE_SITUATION_DEFAULT && first == DRIBBLE_SITUATION_DEFAULT; ++id)
                    if (PlayerMotion_FitsSituation(h, id, c, Actor_GetDistToActor(h, d)) != 0) first = id;
                EXPECT_EQ(PlayerMotion_ChooseSituation(h, c), first) << "rating " << rating << ", " << distance << " cm, octant " << turn;
                ++seen[first];
            }
    for (int32_t id : {DRIBBLE_SITUATION_LIST1, DRIBBLE_SITUATION_LIST2, DRIBBLE_SITUATION_LIST3, DRIBBLE_SITUATION_DEFAULT})
        EXPECT_GT(seen[id], 0) << "situation " << id << " never chosen";
}

// Through the game's own frame: a computer ball handler standing with the ball, then a scripted
// hard push of his stick.
TEST_F(DribbleLaunch, OnTheGamesFrameAHardPushFromAStandLaunchesAMoveWhoseClipPlays)
{
    COURT_ACTOR* h = Holder();
    game.Run(3);
    PlaceAt(h, 700.0f);
    ClearCourt(h);
    for (int32_t f = 0; f < 20; ++f) game.Step();
    ASSERT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_HOLD) << "standing, the stick untouched";
    const ANM_CLIP* launched = nullptr;
    Bhv_Push(h, &kDriveUpCourt);  // the full stick at his basket from this frame on
    for (int32_t f = 0; f < 30 && launched == nullptr; ++f) {
        game.Step();
        const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
        if (PlayerMotion_GetSlot(h)->state == DRIBBLE_MODE_ACTION && q->clip != nullptr) launched = q->clip;
    }
    ASSERT_NE(launched, nullptr) << "a launch in mode 13 naming a clip of the package";
    bool played = false;
    for (int32_t f = 0; f < 5 && !played; ++f) {
        game.Step();
        played = PlayingClip(h) == launched;
    }
    EXPECT_TRUE(played) << "the launch's clip plays";
    EXPECT_EQ(Ball_GetHolderPlayer(), h);
}

}  // namespace
