/*
 * Drives the facial expressions of one home player in a live headless game and checks them from
 * outside. SetUp writes the face clips into an archive, loads it and starts the game; a test then
 * calls a hook or plays a clip, steps the actor with Expr_UpdateActor, and reads back his state
 * number, his record and the entry on his face channel. The hold is set from the root timer while
 * the update takes its own step, so a test that waits for a clip to end moves both.
 */
#include "basketball/code/ai/expressions.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/look.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmplayback.h"
#include "tests/common/animation/clip_fixture.h"
#include "tools/anim/clipwriter.h"
#include "common/code/content/faceanim.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/content/facewriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kFacePackage = 0xFACE0087u;

// A live game whose faces have the face writer's clips, as the game data gives them.
class Expressions : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lib_RunInitFunctions(Lib_GetState());
        // The handler is registered before the archive is loaded and unregistered after it is
        // unloaded, so it is there for the whole life of the loaded clips.
        CurveAnimRes_RegisterHandler();
        ARCHIVE_WRITER w;
        FaceWriter_AddAll(&w, w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16));
        ASSERT_TRUE(Archive_SaveFile(tmp / "faces.iff", w.WriteStatic()));
        const std::string path = tmp / "faces.iff";
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kFacePackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                      u"expression faces", 1);
        ASSERT_EQ(loaded, 1) << (context.errorText != nullptr ? context.errorText : "");
        FaceAnim_LoadPlayerEntries();
        ASSERT_TRUE(game.StartLive());
        // The actor after the head of the home side's court list, so the second home player.
        player = Actor_NextSameSide(TeamAI_GetHomeRecord()->onCourt);
        ASSERT_NE(Expr_GetRecord(player), nullptr);
    }
    void TearDown() override
    {
        game.Stop();
        FaceAnim_ClearEntries();
        // TearDown also runs when an assertion stops SetUp; loaded is still 0 if the load was not
        // reached, and then there is nothing to unload.
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kFacePackage);
        CurveAnimRes_UnregisterHandler();
        StandIn_Reset();
    }
    static float Now() { return TimerRoot_Get()->time; }
    // The expression entry running on the actor's face, -1 for none.
    static int32_t RunningClip(const COURT_ACTOR* a) { return Expr_GetRecord(a)->face->channels[1].entry; }
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
    HEADLESS_GAME game;
    COURT_ACTOR* player = nullptr;
};

TEST_F(Expressions, AHookDuringTheHoldKeepsTheStateButStartsItsClip)
{
    Expr_OnReactionA(player);
    ASSERT_EQ(Expr_GetStateNumber(player), EXPR_REACTION_A);
    EXPECT_FLOAT_EQ(Expr_GetRecord(player)->holdUntil, Now() + EXPR_HOLD_TIME);
    Expr_OnDefenderAction(player);
    EXPECT_EQ(Expr_GetStateNumber(player), EXPR_REACTION_A) << "the hold refuses the switch";
    const int32_t clip = RunningClip(player);
    // The hook may pick any of three clips, so the test accepts each of them and then checks that
    // the record names the same clip as the face channel.
    EXPECT_TRUE(clip == 11 || clip == 13 || clip == 14) << clip;
    EXPECT_EQ(Expr_GetRecord(player)->clip, clip);

    // The whistle, reaction B and injury hooks clear the hold themselves.
    Expr_OnReactionB(player);
    EXPECT_EQ(Expr_GetStateNumber(player), EXPR_REACTION_B);
}

TEST_F(Expressions, AWhistleTimerOfOneAndAHalfSecondsEntersTheWhistledStateAtOnePointFiveOne)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(player);
    ASSERT_EQ(Expr_GetStateNumber(player), EXPR_IDLE);
    Expr_ScheduleWhistle(player, 1.5f);
    EXPECT_FLOAT_EQ(r->whistleTimer, 1.51f);
    // 1.51 s is 90.6 frames: after 90 steps 0.01 s is left, and the 91st, at about 1.5167 s, takes
    // the timer below 0. The root timer stands still meanwhile, as the countdown uses the step
    // passed in.
    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    while (Expr_GetStateNumber(player) != EXPR_WHISTLED && t < 3.0f) {
        Expr_UpdateActor(player, dt);
        t += dt;
    }
    ASSERT_EQ(Expr_GetStateNumber(player), EXPR_WHISTLED);
    EXPECT_GT(t, 1.51f);
    EXPECT_LT(t, 1.51f + dt + 1e-4f) << "the first frame in which the timer falls below 0";
    EXPECT_GT(r->holdUntil, Now()) << "held 8 s";
}

TEST_F(Expressions, ClipsOutsideTheCatalogueAndStatesOutsideTheTableChangeNothing)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(player);
    // With no hold left, an unchanged clip can be put down to the number alone.
    r->holdUntil = 0.0f;
    const int32_t before = r->clip;
    Expr_PlayClip(player, 99);
    EXPECT_EQ(r->clip, before) << "no clip 99 in the catalogue";
    Expr_PlayClip(player, -3);
    EXPECT_EQ(r->clip, before);
    EXPECT_EQ(Expr_GetState(EXPR_STATE_COUNT), nullptr);
    EXPECT_EQ(Expr_GetState(-1), nullptr);
    // Expr_GetState gives null for a number outside the table, and Expr_SetState must refuse that
    // null. The two calls after it have no result to check: they pass by returning with a null
    // actor.
    EXPECT_FALSE(Expr_SetState(nullptr, player));
    Expr_OnShot(nullptr);
    Expr_ScheduleWhistle(nullptr, 1.0f);
}

TEST_F(Expressions, AOneShotClipEndsAndTheMachineCyclesOnItsOwn)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(player);
    Expr_OnBasket(player);
    ASSERT_EQ(Expr_GetStateNumber(player), EXPR_BASKET);
    EXPECT_EQ(r->clip, 19);
    // At most 240 frames, 4 s at 60 a second, so a face that never leaves the basket state fails
    // the check below rather than hanging the test.
    for (int32_t f = 0; f < 240 && Expr_GetStateNumber(player) == EXPR_BASKET; ++f) {
        TimerRoot_Advance(1.0f / 60.0f);
        Expr_UpdateActor(player, 1.0f / 60.0f);
    }
    EXPECT_EQ(Expr_GetStateNumber(player), EXPR_IDLE) << "back to the resting face after the basket";
}

TEST_F(Expressions, TheSituationClassFollowsThePeriodTheClockAndTheMargin)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(player);
    r->expressive = 1;
    EXPECT_EQ(Expr_GetSituationClass(player), 0);
    r->expressive = 0;
    GAME_STATE* g = Game_GetState();
    g->period = 1;
    Game_SetGameClock(50.0f);
    EXPECT_EQ(Expr_GetSituationClass(player), 1);
    g->period = 4;
    Game_SetGameClock(100.0f);
    EXPECT_EQ(Expr_GetSituationClass(player), 2);
    g->period = 6;
    Game_SetGameClock(250.0f);
    EXPECT_EQ(Expr_GetSituationClass(player), 2);
    // The clock still reads 250 from the case before; going from period 6 to period 2 is what
    // turns class 2 into 3.
    g->period = 2;
    EXPECT_EQ(Expr_GetSituationClass(player), 3) << "a level game";
}

}  // namespace

namespace {

TEST_F(Expressions, AReactionClipHoldsTheFaceThenGoesBackToWhatItShowedOrToIdle)
{
    struct CASE {
        int32_t back;
        bool toIdle;
    };
    for (const CASE k : {CASE{0, true}, CASE{1, false}}) {
        EXPRESSION_RECORD* r = Expr_GetRecord(player);
        Expr_InitActor(player);
        r->nextBlink = r->nextGlance = 1e30f;  // no blink or glance takes the face meanwhile
        Expr_PlayClip(player, 12);
        ASSERT_EQ(r->clip, 12);
        // Clip 12 is what the reaction interrupts. Clearing the hold lets the reaction in at once.
        r->holdUntil = 0.0f;
        React_Start(player, 20, k.back);
        ASSERT_EQ(Expr_GetStateNumber(player), EXPR_REACTION_CLIP) << k.back;
        EXPECT_EQ(RunningClip(player), 20);
        EXPECT_FLOAT_EQ(r->holdUntil, Now() + EXPR_HOLD_TIME);
        React_Start(player, 21, 0);
        EXPECT_EQ(RunningClip(player), 20) << "a second reaction waits for the hold";
        for (int32_t f = 0; f < 240 && r->clip == 20; ++f) {
            TimerRoot_Advance(1.0f / 60.0f);
            Expr_UpdateActor(player, 1.0f / 60.0f);
        }
        // Exactly 0, not merely a time gone by: the end of the reaction resets the hold.
        EXPECT_EQ(r->holdUntil, 0.0f) << "the end lets the face go";
        if (k.toIdle) {
            EXPECT_EQ(Expr_GetStateNumber(player), EXPR_IDLE);
        } else {
            EXPECT_EQ(r->clip, 12) << "back to the clip the reaction interrupted";
        }
    }
}

TEST_F(Expressions, AClipsReactionTokenPlaysItsReactionOnTheGamePlayersFace)
{
    struct CASE {
        int32_t token;
        int32_t p0;
        int32_t clip;  // the face clip of the reaction, 0 for none
    };
    // Token 86 names reactions 1 to 28 (face clips 6 to 33); token 87 only a player its table names.
    const CASE kCases[] = {{86, 1, 6}, {86, 28, 33}, {86, 0, 0}, {86, 29, 0}, {86, -5, 0}, {87, 0, 0}, {87, 10, 0}, {87, 1 << 30, 0}};
    // 0 and 29 lie just outside the reactions of token 86, where 1 plays clip 6 and 28 plays clip
    // 33. The parameter is stored as an unsigned word, so -5 goes in as 0xFFFFFFFB and has to be
    // refused as well.
    for (const CASE& k : kCases) {
        CLIP_MEMORY clip(ClipWriter_Write(ClipFixture_TokenClip({{k.token, 0.2f, {static_cast<uint32_t>(k.p0)}}})));
        const ANM_CLIP* c = clip.Loaded();
        // Starts afresh so that the reaction state left by {86, 28} cannot be mistaken for a
        // result of {86, 0}.
        Expr_InitActor(player);
        Expr_GetRecord(player)->nextBlink = 1e30f;
        Anm_DispatchToken(Anm_FirstClipToken(c), c, player);
        if (k.clip == 0) {
            EXPECT_NE(Expr_GetStateNumber(player), EXPR_REACTION_CLIP) << k.token << " " << k.p0;
        } else {
            EXPECT_EQ(Expr_GetStateNumber(player), EXPR_REACTION_CLIP) << k.token << " " << k.p0;
            EXPECT_EQ(Expr_GetRecord(player)->clip, k.clip) << k.token << " " << k.p0;
        }
    }
}

}  // namespace
