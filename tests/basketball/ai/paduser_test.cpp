/*
 * Checks how controllers drive court players: input and gestures become a requested move, speed
 * and heading in a player's control record, and prompts name the buttons that a controller's
 * layout binds. A test gives a player to a controller by writing controllerIndex, and
 * PadUser_SyncPlayers then turns those numbers into the user table and hands out gesture groups.
 * Pad state has to be updated before the user's update, which reads the stick from it. The plain
 * button prompt test needs no running game; the others share the fixture that starts one.
 */
#include "basketball/code/ai/paduser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gesture.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "common/code/txt/gametext.h"
#include "core/hash.h"
#include "tests/support/headless_game.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/pad_script.h"

namespace {

// The headless game's players with the controller users installed; pads 0 to 13 connected.
class PadUsers : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        PadScript_Install();
        for (int32_t c = 0; c < PAD_CONTROLLERS; ++c) PadScript_Connect(c);
    }
    void TearDown() override
    {
        // Runs while the actors still exist, before the game stops, and takes every controller off
        // its player.
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
            if (a->control != nullptr) a->control->controllerIndex = -1;
        // Layout options are settings outside the fixture, so a test that changed one must not
        // pass it on to the next.
        for (int32_t c = 0; c < PAD_CONTROLLERS; ++c) GameSettings_SetControllerOptionA(c, 0);
        PadScript_Install();
        game.Stop();
    }
    // The n-th on-court player; past the ten, the other actors with control records.
    COURT_ACTOR* Player(int32_t n)
    {
        // The counter runs on through both loops: with ten players on court, n = 10 gives the
        // first other actor that has a control record. Null means there are fewer than n + 1
        // candidates.
        int32_t i = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
            if (i++ == n) return a;
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
            if (a->control != nullptr && a->kind != ACTOR_KIND_PLAYER && i++ == n) return a;
        return nullptr;
    }
};

// Two natives of one group, each requesting its command at once.
int32_t g_argumentSeen = -1;
void RequestFive()
{
    // The command is requested only when the gesture starts, while end is set on every call, so
    // the gesture is over within the frame it began in.
    if (Gesture_GetResult()->start) PadUser_RequestCommandArg(5, 11);
    Gesture_GetResult()->end = 1;
}
void RequestSeven()
{
    if (Gesture_GetResult()->start) PadUser_RequestCommandArg(7, 12);
    Gesture_GetResult()->end = 1;
}
// Notes the argument as it stands at the moment of the callback, which a check after the update
// could not tell apart from a value stored later.
void SeeArgument(COURT_ACTOR* actor, intptr_t) { g_argumentSeen = actor->control->commandArgument; }

TEST_F(PadUsers, TheFirstCommandOfAFrameWinsAndItsCallbackReadsItsArgument)
{
    COURT_ACTOR* p = Player(0);
    p->control->controllerIndex = 3;
    PadUser_SyncPlayers();
    ASSERT_EQ(PadUser_GetPlayer(3), p);
    // Drops the groups that the sync gave controller 3, so that only the group built below can
    // request a command.
    PadUser_FreeGestures(3);
    GESTURE_GROUP* group = Gesture_AllocGroup();
    Gesture_InitGroup(group, Gesture_Always, nullptr, nullptr);
    Gesture_AppendGroup(Gesture_GetRegistry(), group, 3);
    // The order of appending decides who is first: RequestFive runs before RequestSeven, and their
    // arguments 11 and 12 show whose request was kept.
    for (GESTURE_NATIVE native : {RequestFive, RequestSeven}) {
        GESTURE* g = Gesture_AllocGesture();
        Gesture_InitGesture(g, Gesture_Always, nullptr, native);
        Gesture_AppendGesture(group, g);
    }
    // A stale value that the callback would see if it ran before the new argument was stored.
    p->control->commandArgument = 99;
    p->control->notify = SeeArgument;
    PadUser_Update(3);
    EXPECT_EQ(p->control->requestedMove, 5) << "the later gesture's command does not replace the first";
    EXPECT_EQ(p->control->commandArgument, 11);
    EXPECT_EQ(g_argumentSeen, 11) << "the callback reads this command's argument, not the one before";
    // Outside an update no controller is being dispatched, which reads as -1.
    EXPECT_EQ(PadUser_GetDispatchController(), -1);
    p->control->notify = nullptr;
}

TEST_F(PadUsers, AStickBelowAQuarterGivesNoSpeedAndKeepsTheLastFirmDirectionTurnedByTheCamera)
{
    COURT_ACTOR* p = Player(1);
    p->control->controllerIndex = 2;
    PadUser_SyncPlayers();
    PadScript_Camera(2, 0x0800);
    PadScript_Stick(2, 0, 0.0f, -0.9f);  // half a turn
    Pad_UpdateAll(0.02f);
    PadUser_Update(2);
    EXPECT_FLOAT_EQ(p->control->desiredSpeed, 0.9f);
    // Half a turn is 0x8000, and the camera adds 0x0800. The mask drops the sign, as the sum may
    // be stored as a negative angle.
    EXPECT_EQ(p->control->desiredHeading & 0xFFFF, 0x8800);
    // 0.24 is just under the quarter, so the push to +x must not steer. The old direction 0x8000
    // plus the new camera 0x1000 gives 0x9000; had +x been taken, the result would be 0xD000.
    PadScript_Stick(2, 0, 0.24f, 0.0f);
    PadScript_Camera(2, 0x1000);
    Pad_UpdateAll(0.02f);
    PadUser_Update(2);
    EXPECT_EQ(p->control->desiredSpeed, 0.0f);
    EXPECT_EQ(p->control->desiredHeading & 0xFFFF, 0x9000);
}

TEST_F(PadUsers, TheLaterActorNamingAControllerIsItsPlayerAndAControllerAbove13DrivesNobody)
{
    COURT_ACTOR* a = Player(0);
    COURT_ACTOR* b = Player(1);
    a->control->controllerIndex = 5;
    b->control->controllerIndex = 5;
    // The highest valid controller is 13, so 14 tests the first number past the end and 1000 one
    // far beyond it.
    Player(2)->control->controllerIndex = 14;
    Player(3)->control->controllerIndex = 1000;
    PadUser_SyncPlayers();
    EXPECT_EQ(PadUser_GetPlayer(5), b);
    EXPECT_EQ(Prompt_FindPlayerSlot(b), 5);
    // His record still names controller 5, but the lookup goes by the user table, where the later
    // actor has taken the place.
    EXPECT_EQ(Prompt_FindPlayerSlot(a), -1);
    EXPECT_EQ(Prompt_FindPlayerSlot(Player(2)), -1);
    EXPECT_EQ(PadUser_Get(14), nullptr);
}

TEST_F(PadUsers, ALayoutChangeActsAtTheNextUpdateAndKeepsTheHeldButtonsAndTimers)
{
    PadScript_HoldAction(4, 24);  // bit 10 in layout 0
    PadInput_Update(0.02f);
    // The second update gives the button a held time to lose, so the comparison after the layout
    // change means something.
    PadInput_Update(0.02f);
    EXPECT_EQ(Pad_IsActionHeld(4, 24), 1);
    const float held = Pad_GetHeldTime(4, 10);
    GameSettings_SetControllerOptionA(4, 1);
    EXPECT_EQ(Pad_GetActionButton(4, 24), 10) << "not before the next update";
    // A step of 0 s applies the new layout without advancing the timers, which lets the held time
    // be compared exactly.
    PadInput_Update(0.0f);
    EXPECT_EQ(Pad_GetActionButton(4, 24), 8) << "layout 1 binds column 24 to bit 8";
    // Timers and held state belong to the button bit and not to the column, so bit 10 stays held
    // although column 24 now reads bit 8.
    EXPECT_EQ(Pad_IsHeld(4, 10), 1);
    EXPECT_EQ(Pad_GetHeldTime(4, 10), held);
    // Layouts outside 0-3 come from bad save data: layout 0.
    for (int32_t bad : {4, -1, 1 << 30}) {
        // The first bad value arrives while layout 1 is in force, so it also shows that the layout
        // goes back to 0 instead of staying as it was.
        GameSettings_SetControllerOptionA(4, bad);
        PadInput_Update(0.0f);
        EXPECT_EQ(PadUser_Get(4)->layout, 0) << bad;
        EXPECT_EQ(Pad_GetActionButton(4, 24), 10) << bad;
    }
}

TEST_F(PadUsers, SwappingWithAComputerPlayerMovesTheUserWithItsRequestsClearedAndKeepsItsGestures)
{
    COURT_ACTOR* user = Player(0);
    COURT_ACTOR* other = Player(1);
    user->control->controllerIndex = 6;
    PadUser_SyncPlayers();
    GESTURE_GROUP* groups = Gesture_GetRegistry()->heads[6];
    ASSERT_NE(groups, nullptr);
    PAD_USER* u = PadUser_Get(6);
    // The three requests are made non-zero, so that the checks after the swap can see them
    // cleared.
    u->command = 18;
    u->requestBits = 0x3;
    u->movementAngle = 0x100;
    Ctrl_SwapUserControl(user, other);
    EXPECT_EQ(other->control->controllerIndex, 6);
    // Holds right after the swap, before any sync, so no frame passes in which the controller
    // drives the wrong player.
    EXPECT_EQ(PadUser_GetPlayer(6), other);
    EXPECT_EQ(u->command, 0);
    EXPECT_EQ(u->requestBits, 0u);
    EXPECT_EQ(u->movementAngle, 0);
    PadUser_SyncPlayers();
    EXPECT_EQ(Gesture_GetRegistry()->heads[6], groups) << "the groups stay with the controller";
}

TEST_F(PadUsers, AnEleventhControllerWithAPlayerDrivesItWithoutGesturesUntilThePoolsHoldIt)
{
    for (int32_t c = 0; c < 11; ++c) Player(c)->control->controllerIndex = c;
    PadUser_SyncPlayers();
    for (int32_t c = 0; c < 10; ++c) EXPECT_NE(Gesture_GetRegistry()->heads[c], nullptr) << c;
    EXPECT_EQ(Gesture_GetRegistry()->heads[10], nullptr) << "the pools hold ten controllers";
    // Ten controllers take 10 * 11 = 110 groups and 10 * 100 = 1000 gestures, and the eleventh
    // takes none at all instead of a partial set.
    EXPECT_EQ(Gesture_FreeGroupCount(), GESTURE_GROUP_POOL - 10 * 11) << "eleven contexts each";
    EXPECT_EQ(Gesture_FreeGestureCount(), GESTURE_POOL - 10 * 100) << "a hundred entries each";
    EXPECT_EQ(PadUser_GetPlayer(10), Player(10)) << "he still drives his player";
    Player(0)->control->controllerIndex = -1;
    // One sync does both: it returns the groups of controller 0 and gives a full set to controller
    // 10, which has been waiting.
    PadUser_SyncPlayers();
    EXPECT_EQ(Gesture_GetRegistry()->heads[0], nullptr);
    EXPECT_NE(Gesture_GetRegistry()->heads[10], nullptr) << "freed records go to the waiting controller";
}

// The teammate picked on a side's prompt is the user holder's other receiver while the prompt is
// shown and its time runs, and only while the user holds the ball.
TEST_F(PadUsers, ThePromptsPickedTeammateIsTheUserHoldersOtherReceiverWhileThePromptRuns)
{
    COURT_ACTOR* h = Player(0);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->team, nullptr);
    COURT_ACTOR* mate = Actor_NextSameSide(h);
    ASSERT_NE(mate, nullptr);
    h->control->controllerIndex = 3;
    PadUser_SyncPlayers();
    Ball_AttachToPlayer(Ball_GetGameBall(), h);
    PROMPT_STATE* p = Prompt_Get();
    SIDE_PROMPT& side = p->sides[0];
    // The prompt is shown, has 1.5 s left and has the teammate selected, so each check below can
    // break one of these conditions.
    side = SIDE_PROMPT{1, 3, 1.5f, mate};
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* receiver = nullptr;
    EXPECT_EQ(Pass_GetAlternatePair(&holder, &receiver), 1);
    EXPECT_EQ(holder, h);
    EXPECT_EQ(receiver, mate);
    side.timeLeft = 0.0f;
    EXPECT_EQ(Pass_GetAlternatePair(&holder, &receiver), 0) << "the prompt's time ran out";
    // Puts the time back, so that the next failure can only come from the prompt not being shown.
    side.timeLeft = 1.5f;
    side.shown = 0;
    EXPECT_EQ(Pass_GetAlternatePair(&holder, &receiver), 0) << "not shown";
    side.shown = 1;
    Ball_AttachToPlayer(Ball_GetGameBall(), mate);
    EXPECT_EQ(Pass_GetAlternatePair(&holder, &receiver), 0) << "the user's player has no ball";
    side.selected = nullptr;
    EXPECT_EQ(Pass_GetAlternatePair(&holder, &receiver), 0);
    Prompt_ClearSide(&side);
}

TEST(ButtonPrompts, EachFaceAndShoulderBitHasItsIconGlyphAndNameHash)
{
    struct ROW {
        int32_t bit;
        int32_t icon;
        const char16_t* glyph;
        const char* name;
    };
    // Shoulders and triggers, bits 8 to 11, have icons 4 to 7, and the faces, bits 12 to 15, have
    // icons 0 to 3. The rows without a name stand for bits that have no icon: they give -1, an
    // empty glyph and hash 0.
    const ROW rows[] = {
        {8, 4, u"|LSHOULDER|", "LSHOULDER"}, {9, 5, u"|RSHOULDER|", "RSHOULDER"}, {10, 6, u"|LTRIGGER|", "LTRIGGER"},
        {11, 7, u"|RTRIGGER|", "RTRIGGER"},  {12, 0, u"|FACE1|", "FACE1"},         {13, 1, u"|FACE2|", "FACE2"},
        {14, 2, u"|FACE3|", "FACE3"},        {15, 3, u"|FACE4|", "FACE4"},         {3, -1, u"", nullptr},
        {-1, -1, u"", nullptr},              {16, -1, u"", nullptr},
    };
    for (const ROW& r : rows) {
        EXPECT_EQ(Prompt_ButtonIcon(r.bit), r.icon) << r.bit;
        // Built into strings because comparing the two pointers would compare addresses. The glyph
        // for a bit without one must therefore be an empty string and not null.
        EXPECT_EQ(std::u16string(Prompt_ButtonGlyph(r.bit)), std::u16string(r.glyph)) << r.bit;
        EXPECT_EQ(Prompt_ButtonNameHash(r.bit), r.name != nullptr ? Hash_Narrow(r.name) : 0u) << r.bit;
    }
    EXPECT_EQ(Prompt_StickNameHash(0), 0x57745247u);
    EXPECT_EQ(Prompt_StickNameHash(1), 0xCF90D404u);
    EXPECT_EQ(Prompt_StickNameHash(2), 0u);
}

TEST_F(PadUsers, ActionPromptsGoThroughTheControllersLayout)
{
    EXPECT_EQ(Prompt_ActionIcon(0, 11), 2) << "column 11 is FACE3 in layout 0";
    EXPECT_EQ(Prompt_ActionNameHash(0, 0), Hash_Narrow("LSHOULDER"));
    // The same hash as for stick 1 above, so column 5 of layout 0 is bound to that stick.
    EXPECT_EQ(Prompt_ActionStickNameHash(0, 5), 0xCF90D404u);
    EXPECT_EQ(Prompt_ActionIcon(0, 66), -1) << "an unbound column";
    EXPECT_EQ(Prompt_TeammateIcon(0, 7), Prompt_ActionIcon(0, 42)) << "icons other than 1-4 use column 42";
    // Icons 1 to 4 have columns of their own, icon 2 using column 39.
    EXPECT_EQ(Prompt_TeammateIcon(0, 2), Prompt_ActionIcon(0, 39));
    EXPECT_EQ(Prompt_ActionIcon(99, 11), -1) << "a controller out of range";
}

}  // namespace

namespace {

// The texts' button glyphs ask the prompts as the program installs them.
TEST_F(PadUsers, TextGlyphsNameTheButtonsTheControllersLayoutBinds)
{
    // The text code reaches the prompts only through these two function pointers, and the token
    // passed to it is what it falls back on.
    GameGlyph_SetQueries(Prompt_ActionNameHash, Prompt_ActionStickNameHash);
    EXPECT_EQ(GameGlyph_ActionGlyph(0x1234u, 11), Hash_Narrow("FACE3"));
    EXPECT_EQ(GameGlyph_ActionGlyph(0x1234u, 66), 0x1234u) << "an unbound column keeps its token";
    EXPECT_EQ(GameGlyph_DirectionGlyph(0x1234u, 5), 0xCF90D404u);
    // Takes the pointers out again for whatever runs next, and shows that a bound column also
    // keeps its token when nobody can be asked.
    GameGlyph_SetQueries(nullptr, nullptr);
    EXPECT_EQ(GameGlyph_ActionGlyph(0x1234u, 11), 0x1234u);
}

}  // namespace
