#include "hpl/code/gamemodes/dunkmove.h"
#include "hpl/code/gamemodes/dunkprops.h"

#include <gtest/gtest.h>

#include "common/code/arena/playershadow.h"

#include <cmath>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "hpl/code/game/replaypresent.h"
#include "common/code/menus/menuinput.h"
#include "common/code/replay/replaybuffer.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkscore.h"
#include "tests/support/dunkprops_data.h"
#include "tests/support/headless_game.h"

namespace {

TEST(DunkPropsCatalogue, ScoreValuesFollowTheCatalogueAndNothingOutsideIt)
{
    const float expected[DUNK_PROP_KINDS] = {0.5f, 0.0f, 0.3f, 1.0f, 0.5f, 0.4f, 0.1f, 0.4f, 0.7f,
                                             0.1f, 0.4f, 0.7f, 0.5f, 0.2f, 0.6f, 1.0f, 0.5f};
    for (int32_t k = 0; k < DUNK_PROP_KINDS; ++k) EXPECT_FLOAT_EQ(DunkProps_GetScoreValue(k), expected[k]) << k;
    EXPECT_EQ(DunkProps_GetScoreValue(-1), 0.0f);
    EXPECT_EQ(DunkProps_GetScoreValue(DUNK_PROP_KINDS), 0.0f);
}

// A run over a 100 by 60 cm box at the origin, unturned; the margin widens it to 130.48 by 90.48.
TEST(DunkPropsCatalogue, ARunCrossesTheWidenedBoxAndItsClearanceIsTheRatioOfItsCrossingsDistances)
{
    MATRIX4 at{};
    for (int32_t k = 0; k < 4; ++k) at.m[k][k] = 1.0f;
    const VECTOR4 lo = {-50.0f, 0.0f, -30.0f, 1.0f}, hi = {50.0f, 80.0f, 30.0f, 1.0f};
    struct CASE {
        VECTOR4 from, to;
        int32_t crossings;
        float ratio;  // -1: not asked
    } cases[] = {
        {{-200, 0, 0, 1}, {200, 0, 0, 1}, 2, 1.0f},          // straight over the middle
        {{-200, 0, 100, 1}, {200, 0, 100, 1}, 0, -1.0f},     // wide of it
        {{0, 0, 0, 1}, {200, 0, 0, 1}, 1, -1.0f},            // from inside: out once
        {{-200, 0, 0, 1}, {-60, 0, 0, 1}, 1, -1.0f},         // into the margin and no farther
        {{-200, 0, 0, 1}, {-70, 0, 0, 1}, 0, -1.0f},         // short of the margin
        {{-200, 0, 40, 1}, {200, 0, -40, 1}, 2, 1.0f},       // across, through the centre
    };
    for (const CASE& c : cases) {
        VECTOR4 points[2];
        float ratio = -1.0f;
        EXPECT_EQ(DunkProps_CrossBox(lo, hi, at, c.from, c.to, points, &ratio), c.crossings) << c.from.x << "," << c.from.z;
        if (c.ratio >= 0.0f) {
            EXPECT_NEAR(ratio, c.ratio, 1e-4f) << c.from.x << "," << c.from.z;
        }
    }
    // Off centre: entering at the side edge near the centre, leaving by the far end.
    VECTOR4 points[2];
    float ratio = 0.0f;
    ASSERT_EQ(DunkProps_CrossBox(lo, hi, at, {-20, 0, -100, 1}, {100, 0, 50, 1}, points, &ratio), 2);
    EXPECT_GT(ratio, 0.0f);
    EXPECT_LT(ratio, 1.0f);
}

// The props in the contest over the headless game, on the writer's data, with the first dunker
// a user's on pad 0, in his dunk window.
class DunkProps : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    DUNKPROPS_DATA data;

    void SetUp() override
    {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = 7;
        o.subType = 4;
        o.seed = 11;
        ASSERT_TRUE(game.Start(o));
        GameSettings_GetRecord()->presentationSetting = 1;
        ASSERT_TRUE(data.Load());
        // Pad 0 skips the opening and the introductions to the first dunk window.
        std::vector<HEADLESS_PRESS> skips;
        for (int32_t f = 0; f < 1200; ++f) skips.push_back({game.Frame() + f, 0, 4u});
        game.SetScript(skips);
        for (int32_t f = 0; f < 1200 && DunkContest_GetState() != DUNK_STATE_WINDOW; ++f) game.Step();
        game.SetScript({});
        ASSERT_EQ(DunkContest_GetState(), DUNK_STATE_WINDOW);
        DunkContest_GetRecord()->contestants[DunkContest_GetSlot(DunkContest_GetDunker())].userSlot = 0;
        ASSERT_EQ(DunkContest_IsBannerShown(), 0);
    }
    void TearDown() override
    {
        data.Unload();
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Presses on pad 0, one a frame, then a frame more.
    void Press(const std::vector<uint32_t>& buttons)
    {
        std::vector<HEADLESS_PRESS> script;
        for (size_t i = 0; i < buttons.size(); ++i) script.push_back({game.Frame() + static_cast<int32_t>(i), 0, buttons[i]});
        game.SetScript(script);
        game.Run(static_cast<int32_t>(buttons.size()) + 1);
    }
    static const DUNK_PROP_STATE& State() { return *DunkProps_GetState(); }
};

TEST_F(DunkProps, TheContestStartsThemAndALoadedKindStandsAtItsSpotWithItsVolume)
{
    EXPECT_EQ(DunkProps_IsActive(), 1);
    EXPECT_EQ(DunkProps_GetPlacedKind(), -1);
    DunkProps_SetSpot(1);
    DunkProps_LoadKind(3);
    EXPECT_EQ(State().propState, DUNK_PROP_LOADING);
    ASSERT_NE(State().model, nullptr);
    ASSERT_NE(State().animation, nullptr);
    EXPECT_EQ(State().registered, 1);
    EXPECT_FLOAT_EQ(State().transform.m[3][0], -4.5f * 30.48f);
    EXPECT_FLOAT_EQ(State().transform.m[3][2], 37.5f * 30.48f);
    EXPECT_EQ(DunkProps_IsPlaced(), 0) << "loaded, not yet placed";
    DunkProps_Confirm();
    EXPECT_EQ(DunkProps_GetPlacedKind(), 3);
    EXPECT_EQ(DunkProps_GetPlacedSpot(), 1);
    EXPECT_EQ(std::u16string(DunkProps_GetNameText()), u"Car");
    EXPECT_EQ(std::u16string(DunkProps_GetSpotText()), u"Left");
    // Its loop runs on and wraps at its end.
    game.Run(150);
    EXPECT_GE(State().animTime, 0.0f);
    EXPECT_LT(State().animTime, 2.0f);
    DunkProps_Remove(1);
    EXPECT_EQ(DunkProps_IsPlaced(), 0);
    EXPECT_EQ(State().registered, 0);
    EXPECT_EQ(State().menuState, DUNK_PROP_MENU_CLOSED);
}

TEST_F(DunkProps, AKindWithoutItsModelOrAnimationIsNotLoadedAndCannotBePlaced)
{
    for (bool models : {false, true}) {
        DUNKPROPSWRITER_PARTS parts;
        parts.models = models;
        parts.animations = !models;
        ASSERT_TRUE(data.Load(parts));
        DunkProps_LoadKind(5);
        EXPECT_EQ(State().propState, DUNK_PROP_NONE) << models;
        EXPECT_EQ(State().registered, 0);
        DunkProps_Confirm();
        EXPECT_EQ(DunkProps_IsPlaced(), 0) << "nothing to place";
    }
}

TEST_F(DunkProps, ThePadChoosesTheKindAndSpotRoundTheEndsAndPlacesOrTakesItAway)
{
    Press({DUNK_PROP_BUTTON});
    ASSERT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CHOOSING);
    EXPECT_EQ(State().kind, 0);
    EXPECT_EQ(State().propState, DUNK_PROP_LOADING);
    struct CASE {
        uint32_t button;
        int32_t kind, spot;
    } steps[] = {
        {DUNK_PROP_PREVIOUS_KIND, 16, 0}, {DUNK_PROP_NEXT_KIND, 0, 0},  {DUNK_PROP_NEXT_KIND, 1, 0},
        {DUNK_PROP_PREVIOUS_SPOT, 1, 2},  {DUNK_PROP_NEXT_SPOT, 1, 0},  {DUNK_PROP_NEXT_SPOT, 1, 1},
    };
    for (const CASE& c : steps) {
        Press({c.button});
        EXPECT_EQ(State().kind, c.kind) << std::hex << c.button;
        EXPECT_EQ(State().spot, c.spot) << std::hex << c.button;
        EXPECT_EQ(State().propState, DUNK_PROP_LOADING);
    }
    Press({Menu_GetPrimaryButtonMask()});
    EXPECT_EQ(DunkProps_GetPlacedKind(), 1);
    EXPECT_EQ(DunkProps_GetPlacedSpot(), 1);
    EXPECT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CONFIRMED);
    // Opened again and cancelled: no prop.
    Press({DUNK_PROP_BUTTON});
    EXPECT_EQ(State().lastConfirmedKind, 1);
    EXPECT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CHOOSING);
    Press({Menu_GetSecondaryButtonMask()});
    EXPECT_EQ(DunkProps_IsPlaced(), 0);
    EXPECT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CLOSED);
}

// A replay of the contest runs the placed prop's animation on with the replay's step and its
// menu stays shut.
TEST_F(DunkProps, AContestReplayRunsThePlacedPropOn)
{
    DunkProps_LoadKind(3);
    DunkProps_Confirm();
    ASSERT_EQ(DunkProps_GetPlacedKind(), 3);
    const float before = State().animTime;
    Replay_SetReplayKind(1);
    Replay_UpdatePlates(0.25f);
    Replay_SetReplayKind(0);
    EXPECT_NEAR(State().animTime, before + 0.25f, 1e-4f);
    EXPECT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CONFIRMED);
}

TEST_F(DunkProps, TenSecondsWithoutInputPlaceTheChoiceByItself)
{
    Press({DUNK_PROP_BUTTON, DUNK_PROP_NEXT_KIND});
    ASSERT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CHOOSING);
    game.Run(9 * 60);
    EXPECT_EQ(DunkProps_IsPlaced(), 0) << "nine seconds after the last change";
    game.Run(70);
    EXPECT_EQ(DunkProps_GetPlacedKind(), 1);
}

TEST_F(DunkProps, AComputersDunkerHasNoChoiceOfHisOwn)
{
    DunkContest_GetRecord()->contestants[DunkContest_GetSlot(DunkContest_GetDunker())].userSlot = -1;
    Press({DUNK_PROP_BUTTON});
    EXPECT_EQ(DunkProps_GetMenuState(), DUNK_PROP_MENU_CLOSED);
}

// The dunker's run over the placed prop, ball in hand and in his dunk move, clears it once: the
// dunk code takes the kind, its value and the clearance; a second pass changes nothing.
TEST_F(DunkProps, ARunOverThePlacedPropInTheDunkMoveClearsItOnce)
{
    DunkProps_SetSpot(0);
    DunkProps_LoadKind(3);
    DunkProps_Confirm();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    Ball_AttachToPlayer(ball, dunker);
    dunker->moveState->current = &DUNK_CONTEST_MOVE;  // in his dunk move
    const float z = 35.5f * 30.48f;
    DunkProps_CheckContacts(dunker);
    EXPECT_EQ(DunkProps_GetContactResult(), DUNK_CONTACT_NONE) << "not armed";
    DunkProps_ArmContactTest();
    Motion_PlaceActor(dunker, 1, 0.0f, z - 300.0f);
    DunkProps_CheckContacts(dunker);
    Motion_PlaceActor(dunker, 1, 0.0f, z + 300.0f);
    DunkProps_CheckContacts(dunker);
    ASSERT_EQ(DunkProps_GetContactResult(), DUNK_CONTACT_PROP_CLEARED);
    EXPECT_EQ(DunkScore_PropKind(DunkScore_Get()->code), 3);
    Motion_PlaceActor(dunker, 1, 0.0f, z - 300.0f);
    DunkProps_CheckContacts(dunker);
    EXPECT_EQ(DunkProps_GetContactResult(), DUNK_CONTACT_PROP_CLEARED);
    // Armed again for the next attempt: nothing yet.
    DunkProps_ArmContactTest();
    EXPECT_EQ(DunkProps_GetContactResult(), DUNK_CONTACT_NONE);
}

// The carts from the contest's data: each at its spot, turned by its spot's angle and at most 1000
// units more, its volume in the registry; the first eight balls nobody holds rest four to a cart in
// its slots, and a ball is picked from the cart on the side asked for.
TEST_F(DunkProps, TheBallCartsStandAtTheirSpotsAndHoldTheFreeBallsFourToACart)
{
    ASSERT_EQ(DunkProps_LoadBallCarts(), 1);
    ASSERT_EQ(State().cartsLoaded, 1);
    EXPECT_EQ(State().cartsRegistered, 1);
    for (int32_t c = 0; c < DUNK_CART_COUNT; ++c) {
        const MATRIX4& m = State().cartTransform[c];
        EXPECT_FLOAT_EQ(m.m[3][0], DUNK_CART_SPOTS[c].xFeet) << c;
        EXPECT_FLOAT_EQ(m.m[3][2], DUNK_CART_SPOTS[c].zFeet) << c;
        // The turn about y, as the 16-bit angle the rotation was made from, off the spot's own.
        const float turn = std::atan2(-m.m[0][2], m.m[0][0]) * 32768.0f / 3.14159265f;
        float off = turn - DUNK_CART_SPOTS[c].turnDegrees * 65536.0f / 360.0f;
        while (off > 32768.0f) off -= 65536.0f;
        while (off < -32768.0f) off += 65536.0f;
        EXPECT_LE(std::fabs(off), DUNK_CART_TURN_SPREAD + 2.0f) << c;
    }
    int32_t n = 0, racked = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n) {
        VECTOR4 slot, at;
        if (Ball_GetHolder(b) != nullptr || !DunkProps_CartSlotPosition(n, &slot)) continue;
        Ball_GetPosition(b, &at);
        EXPECT_NEAR(at.x, slot.x, 0.01f) << "ball " << n;
        EXPECT_NEAR(at.y, slot.y, 0.01f) << "ball " << n;
        EXPECT_NEAR(at.z, slot.z, 0.01f) << "ball " << n;
        EXPECT_EQ((slot.x >= 0.0f) ? 0 : 1, n / DUNK_CART_SLOTS) << "balls 0-3 in the first cart, 4-7 in the second";
        ++racked;
    }
    ASSERT_GT(racked, 0) << "the contest has free balls";
    VECTOR4 none;
    EXPECT_EQ(DunkProps_CartSlotPosition(DUNK_CART_BALLS, &none), 0) << "a ninth ball has no slot";
    for (int32_t side : {0, 1}) {
        BALL_RECORD* b = DunkProps_PickCartBall(side);
        if (b == nullptr) continue;
        VECTOR4 at;
        Ball_GetPosition(b, &at);
        EXPECT_EQ(at.x >= 0.0f, side == 0) << side;
        EXPECT_EQ(Ball_GetHolder(b), nullptr);
    }
    // A ball taken off its slot is put back by the next racking.
    BALL_RECORD* moved = nullptr;
    n = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && moved == nullptr; b = Ball_GetNext(b), ++n)
        if (Ball_GetHolder(b) == nullptr && n < DUNK_CART_BALLS && b->physics != nullptr) moved = b;
    ASSERT_NE(moved, nullptr);
    moved->physics->position = VECTOR4{0.0f, 12.0f, 500.0f, 1.0f};
    DunkProps_RackBalls();
    VECTOR4 back;
    Ball_GetPosition(moved, &back);
    EXPECT_GT(std::fabs(back.x), 300.0f) << "back in a cart beside the court";
}

TEST_F(DunkProps, WithoutTheCartsSlotNodesThereAreNoCartsAndNothingOfThemIsDrawn)
{
    DUNKPROPSWRITER_PARTS parts;
    parts.cartSlots = false;
    ASSERT_TRUE(data.Load(parts));
    EXPECT_EQ(DunkProps_LoadBallCarts(), 0);
    EXPECT_EQ(State().cartsLoaded, 0);
    EXPECT_EQ(State().cartsRegistered, 0);
    DunkProps_Draw(0);
    EXPECT_EQ(State().modelsDrawn, 0);
}

// The first pass of the scene puts a ground shadow under each cart and a prop on the court; with
// the game's shadows off nothing is queued.
TEST_F(DunkProps, TheShadowPassQueuesAGroundShadowUnderEachCartAndTheProp)
{
    ASSERT_EQ(DunkProps_LoadBallCarts(), 1);
    Shadow_Init();
    DunkProps_Draw(1);
    EXPECT_EQ(Shadow_GetState()->count, 2) << "both carts";
    DunkProps_LoadKind(8);
    DunkProps_Draw(1);
    EXPECT_EQ(Shadow_GetState()->count, 5) << "the carts again and the prop";
    Shadow_Shutdown();
    DunkProps_Draw(1);
    EXPECT_EQ(Shadow_GetState()->count, 0) << "shadows off";
}

// Pass 0 draws both carts and a prop that stands on the court (while chosen and once placed).
TEST_F(DunkProps, TheDrawShowsBothCartsAndAPropOnTheCourt)
{
    ASSERT_EQ(DunkProps_LoadBallCarts(), 1);
    DunkProps_Draw(1);
    DunkProps_Draw(0);
    EXPECT_EQ(State().modelsDrawn, 2);
    DunkProps_LoadKind(8);
    DunkProps_Draw(0);
    EXPECT_EQ(State().modelsDrawn, 3) << "a prop being chosen stands there too";
    DunkProps_Confirm();
    DunkProps_Draw(0);
    EXPECT_EQ(State().modelsDrawn, 3);
    DunkProps_Remove(0);
    DunkProps_Draw(0);
    EXPECT_EQ(State().modelsDrawn, 2);
}

// The replay's prop frames: the recorded kind at the recorded spot, its time between two frames
// (round the end of the loop when it wrapped), taken away on a frame without one; a stored frame
// that is not a prop frame is refused.
TEST_F(DunkProps, TheReplayPlaysThePropsKindSpotAndTimeBetweenItsFrames)
{
    ASSERT_NE(ReplayStream_Find(DUNK_PROP_REPLAY_STREAM), nullptr) << "the contest records the prop";
    const DUNK_PROP_REPLAY_RECORD a = {3, 2, 0.5f}, b = {3, 2, 0.7f};
    DunkProps_ReplayRead(&a, &b, 0.5f);
    EXPECT_EQ(State().kind, 3);
    EXPECT_EQ(State().spot, 2);
    EXPECT_NE(State().propState, DUNK_PROP_NONE);
    EXPECT_NEAR(State().animTime, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(State().transform.m[3][0], 4.5f * 30.48f);
    const DUNK_PROP_REPLAY_RECORD late = {3, 2, 1.9f}, early = {3, 2, 0.1f};
    DunkProps_ReplayRead(&late, &early, 0.75f);
    EXPECT_NEAR(State().animTime, 0.05f, 1e-4f) << "past the loop's end it wraps";
    const DUNK_PROP_REPLAY_RECORD other = {5, 0, 0.25f};
    DunkProps_ReplayRead(&other, &a, 0.5f);
    EXPECT_EQ(State().kind, 5);
    EXPECT_NEAR(State().animTime, 0.25f, 1e-5f) << "no blend into another kind's frame";
    const DUNK_PROP_REPLAY_RECORD gone = {-1, 0, 0.0f};
    DunkProps_ReplayRead(&gone, nullptr, 0.0f);
    EXPECT_EQ(State().propState, DUNK_PROP_NONE);
    EXPECT_EQ(State().registered, 0);
    struct CASE {
        DUNK_PROP_REPLAY_RECORD r;
        uint32_t size;
        int32_t ok;
    } cases[] = {
        {{3, 2, 0.5f}, 12, 1},  {{-1, 0, 0.0f}, 12, 1}, {{16, 1, 1.0f}, 12, 1}, {{3, 2, 0.5f}, 11, 0},
        {{17, 0, 0.0f}, 12, 0}, {{-2, 0, 0.0f}, 12, 0}, {{3, 3, 0.0f}, 12, 0},  {{3, -1, 0.0f}, 12, 0},
        {{3, 0, std::nanf("")}, 12, 0},
    };
    for (const CASE& c : cases) EXPECT_EQ(DunkProps_CheckReplayRecord(&c.r, c.size), c.ok) << c.r.kind << "/" << c.r.spot << "/" << c.size;
    EXPECT_EQ(DunkProps_CheckReplayRecord(nullptr, 12), 0);
    const DUNK_PROP_REPLAY_RECORD bad = {40, 9, 0.0f};
    DunkProps_ReplayRead(&bad, nullptr, 0.0f);
    EXPECT_EQ(State().propState, DUNK_PROP_NONE) << "a refused frame changes nothing";
}

}  // namespace
