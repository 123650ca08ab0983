// The context table as a controller gets it when it starts driving a player: its groups and
// entries, and a few of its inputs through the contexts' own tests in live play.
#include "basketball/code/ai/paduser.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/gesture.h"
#include "basketball/code/ai/pad.h"
#include "common/code/animation/control.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/headless_game.h"
#include "tests/support/pad_script.h"

namespace {

// Fifty frames to the second: the two-second icon mode lasts 100 frames.
constexpr float kDt = 0.02f;

// Three scripted controllers in a live game: 0 drives the home side's first player on court in
// mode 2, 1 his teammate in mode 1, 2 the first away player in mode 3. Each control record's index
// and mode are written directly, and the controller's side is set to match, before the first frame
// lets the controllers take over.
class GestureContexts : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* mate = nullptr;
    COURT_ACTOR* defender = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        holder = TeamAI_GetHomeRecord()->onCourt;
        mate = Actor_NextSameSide(holder);
        defender = TeamAI_GetAwayRecord()->onCourt;
        PadScript_Install();
        const struct {
            COURT_ACTOR* player;
            int32_t mode;
        } users[3] = {{holder, 2}, {mate, 1}, {defender, 3}};
        for (int32_t c = 0; c < 3; ++c) {
            PadScript_Connect(c);
            users[c].player->control->controllerIndex = c;
            users[c].player->control->mode = users[c].mode;
            GameSettings_SetControllerSide(c, c < 2 ? 1 : 2);
        }
        Frame();  // the controllers take their players; no edges yet
    }
    void TearDown() override
    {
        for (COURT_ACTOR* a : {holder, mate, defender}) a->control->controllerIndex = -1;
        for (int32_t c = 0; c < 3; ++c) GameSettings_SetControllerSide(c, 0);
        PadScript_Install();
        game.Stop();
    }
    // One frame: the pads, then each user's gestures; the commands the users raised.
    std::vector<int32_t> Frame()
    {
        // One pad update serves all three users, so their gestures see the same frame of input;
        // the result is indexed by controller.
        PadInput_Update(kDt);
        std::vector<int32_t> out;
        for (int32_t c = 0; c < 3; ++c) {
            PadUser_Update(c);
            out.push_back(PadUser_Get(c)->command);
        }
        return out;
    }
};

// Walks the lists built for controller 0 when it took its player. The two totals pin the whole
// table, so adding or removing an entry there means changing them here.
TEST_F(GestureContexts, AControllerGetsElevenGroupsOfAHundredEntriesInAll)
{
    int32_t groups = 0, gestures = 0;
    for (GESTURE_GROUP* g = Gesture_GetRegistry()->heads[0]; g != nullptr; g = g->next) {
        ++groups;
        for (GESTURE* x = g->first; x != nullptr; x = x->next) ++gestures;
    }
    EXPECT_EQ(groups, 11);
    EXPECT_EQ(gestures, 100);
}

TEST_F(GestureContexts, AnOffBallTapOfAction22WithinAThirdOfASecondGives81)
{
    std::vector<int32_t> mateCommands;
    for (int32_t f = 0; f < 12; ++f) {
        // Down in frames 1 to 4 and up from frame 5, so the tap lasts 0.08 s. Frame 0 with the
        // action up makes the press an edge.
        PadScript_HoldAction(1, 22, f >= 1 && f < 5);
        mateCommands.push_back(Frame()[1]);
    }
    EXPECT_EQ(mateCommands[5], 81) << "released four frames after the press";
    int32_t n = 0;
    // Exactly one frame may carry a command: neither the press nor the hold raises one.
    for (int32_t c : mateCommands) n += c != 0 ? 1 : 0;
    EXPECT_EQ(n, 1);
}

TEST_F(GestureContexts, TheIconPassButtonStartsTheModeAndATeammatesIconAsksHimForThePass)
{
    PadScript_HoldAction(0, 44);
    Frame();
    PadScript_HoldAction(0, 44, false);
    const TIMED_MODE* mode = &Prompt_Get()->modes[PROMPT_MODE_ICON_PASS];
    EXPECT_EQ(mode->active, 1);
    EXPECT_EQ(mode->controller, 0);
    Frame();
    EXPECT_NE(holder->control->stateBits & 0x80u, 0u) << "the icons show while the mode runs";
    // Icons 1 to 5 answer to actions 38 to 42, so the range is asserted before the number is
    // turned into an action.
    const int32_t icon = Actor_GetTeamNumber(mate);
    ASSERT_GE(icon, 1);
    ASSERT_LE(icon, 5);
    PadScript_HoldAction(0, 37 + icon);
    const std::vector<int32_t> commands = Frame();
    EXPECT_EQ(commands[0], 13);
    EXPECT_EQ(PadUser_Get(0)->argument, icon);
    EXPECT_EQ(mode->active, 0) << "a chosen icon ends the mode";
    EXPECT_EQ(PadUser_IsMenuUsed(0), 1);
}

TEST_F(GestureContexts, TheIconPassModeEndsAfterTwoSeconds)
{
    PadScript_HoldAction(0, 44);
    Frame();
    PadScript_HoldAction(0, 44, false);
    // With the press frame this makes 100 frames, 1.98 s after the press, so the mode must still
    // run. Three more frames pass the two seconds with room for rounding in the summed time.
    for (int32_t f = 0; f < 99; ++f) Frame();
    EXPECT_EQ(Prompt_Get()->modes[PROMPT_MODE_ICON_PASS].active, 1);
    for (int32_t f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(Prompt_Get()->modes[PROMPT_MODE_ICON_PASS].active, 0);
    EXPECT_EQ(holder->control->stateBits & 0x80u, 0u);
}

TEST_F(GestureContexts, TheDefendersStealButtonGives96AndHeldButtonsBecomeStateBits)
{
    PadScript_HoldAction(2, 27);
    EXPECT_EQ(Frame()[2], 96);
    PadScript_HoldAction(2, 27, false);
    PadScript_HoldAction(2, 0);
    Frame();
    EXPECT_NE(defender->control->stateBits & 0x2u, 0u) << "action 0 held sets state bit 0x2";
    PadScript_HoldAction(2, 0, false);
    defender->control->mode = 1;  // context 8 exits and clears its request bits
    Frame();
    EXPECT_EQ(PadUser_Get(2)->requestBits, 0u);
}

}  // namespace
