// The native gestures, each alone in a group of controller 0 who drives the home side's ball
// holder: a script of pad inputs frame by frame and the commands that reach his control record.
#include "basketball/code/ai/gesture_local.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"
#include "tests/support/headless_game.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/pad_script.h"

namespace {

constexpr float kDt = 0.02f;
// No layout binds pass column 6: this map is layout 0 with column 6 on FACE1.
constexpr int32_t kPassBound = -1;
int32_t g_passBound[PAD_ACTIONS];

// One row of the table: a native gesture, the controller layout it is tried on, a script of inputs
// and a predicate over the commands that came back, one entry per frame and 0 where none was
// raised.
struct NATIVE_CASE {
    const char* rule;
    GESTURE_NATIVE native;
    int32_t layout;
    // Sets the pad for a frame (frame counted from 0); the commands of every frame are kept.
    std::function<void(int32_t frame)> input;
    int32_t frames;
    std::function<bool(const std::vector<int32_t>& commands)> holds;
};

// The frames whose command was c.
std::vector<int32_t> FramesOf(const std::vector<int32_t>& commands, int32_t c)
{
    std::vector<int32_t> out;
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i] == c) out.push_back(static_cast<int32_t>(i));
    return out;
}
// Strict check: c must come in exactly the listed frames and no other command may appear.
bool Only(const std::vector<int32_t>& commands, int32_t c, std::vector<int32_t> frames)
{
    for (int32_t x : commands)
        if (x != 0 && x != c) return false;
    return FramesOf(commands, c) == frames;
}
bool None(const std::vector<int32_t>& commands) { return FramesOf(commands, 0).size() == commands.size(); }

// A stick at a magnitude and an angle from +y (degrees; the pad's quarter turn is -x).
void StickAt(int32_t stick, float magnitude, float degrees)
{
    // At 0 degrees the stick is at (0, magnitude), at 90 at (-magnitude, 0) and at 180 at (0,
    // -magnitude).
    const float r = degrees * 3.14159265f / 180.0f;
    PadScript_Stick(0, stick, -magnitude * std::sin(r), magnitude * std::cos(r));
}

class NativeGestures : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    COURT_ACTOR* holder = nullptr;
    // The stick direction whose world direction lies the offset past the one to the basket.
    float BasketStickDegrees(float offset)
    {
        // Angles are 65536 to the turn, so 16384 becomes 90 degrees. The scripts call this in
        // every frame, so the stick keeps to the basket direction even if the holder moves.
        return static_cast<float>(Actor_GetAngleToOffenseBasket(holder)) * 360.0f / 65536.0f + offset;
    }
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        holder = TeamAI_GetHomeRecord()->onCourt;
        PadScript_Install();
        PadScript_Connect(0);
    }
    void TearDown() override
    {
        holder->control->controllerIndex = -1;
        GameSettings_SetControllerOptionA(0, 0);
        PadScript_Install();
        game.Stop();
    }
    // Plays one case from a neutral start and returns the command of each frame. The order
    // matters: the controller has to take its player before its usual groups can be replaced by
    // the single gesture under test.
    std::vector<int32_t> Run(const NATIVE_CASE& c)
    {
        PadScript_Install();
        // The input applied in the previous case is wiped too, so a button held at its end cannot
        // show up as an edge here.
        InputSync_Get()->slots[0].applied = INPUT_LAYER{};
        PadScript_Connect(0);
        // A kPassBound case selects layout 0 here and has the patched copy laid over it after the
        // first update.
        GameSettings_SetControllerOptionA(0, c.layout < 0 ? 0 : c.layout);
        holder->control->controllerIndex = 0;
        holder->control->mode = 2;
        PadInput_Update(kDt);  // the controller takes the holder; the first update makes no edge
        if (c.layout == kPassBound) {
            for (int32_t i = 0; i < PAD_ACTIONS; ++i) g_passBound[i] = PAD_BUTTON_LAYOUTS[0][i];
            g_passBound[6] = PAD_FACE1;
            Pad_SetButtonMap(0, g_passBound);
        }
        // Removes the groups the controller received with its player, so that the commands come
        // from the native below.
        PadUser_FreeGestures(0);
        GESTURE_GROUP* group = Gesture_AllocGroup();
        Gesture_InitGroup(group, Gesture_Always, nullptr, nullptr);
        Gesture_AppendGroup(Gesture_GetRegistry(), group, 0);
        GESTURE* g = Gesture_AllocGesture();
        Gesture_InitGesture(g, Gesture_Always, nullptr, c.native);
        Gesture_AppendGesture(group, g);
        std::vector<int32_t> commands;
        for (int32_t f = 0; f < c.frames; ++f) {
            // Input, pad update, user update: the command stored at index f is the answer to the
            // input of frame f.
            c.input(f);
            PadInput_Update(kDt);
            PadUser_Update(0);
            commands.push_back(PadUser_Get(0)->command);
        }
        return commands;
    }
};

TEST_F(NativeGestures, EachRecognisesItsInputAndRaisesItsCommand)
{
    // Half-open range: hold(6, 1, 20) is down in frames 1 to 19.
    const auto hold = [](int32_t action, int32_t from, int32_t to) {
        return [=](int32_t f) { PadScript_HoldAction(0, action, f >= from && f < to); };
    };
    // Neighbouring frame numbers make one press: {1, 2, 5} is down in 1 and 2, up in 3 and 4, and
    // down again in 5.
    const auto taps = [](int32_t action, std::vector<int32_t> downFrames) {
        return [=](int32_t f) {
            bool down = false;
            for (int32_t d : downFrames) down = down || d == f;
            PadScript_HoldAction(0, action, down);
        };
    };
    const int32_t lay = 0;
    // Frames last 0.02 s, and the expected numbers follow from that. A second pass press at frame
    // 5 comes 0.08 s after the first, inside 0.12 s. A tap that could be the first of several is
    // answered late: action 14 tapped once is released at frame 3 and gives 54 at frame 9, twice
    // is released at 6 and gives 55 at 12, but the third release at 9 gives 56 at once. For action
    // 0 the release at frame 12 comes 0.16 s after the first and raises nothing.
    const std::vector<NATIVE_CASE> cases = {
        {"a pass held 0.08 s gives the held pass (1 without modifiers) once the countdown runs out",
         Gesture_PassButtonA, kPassBound, hold(6, 1, 20), 20, [](const std::vector<int32_t>& c) { return Only(c, 1, {6}); }},
        {"a pass tapped and pressed again within 0.12 s gives 10", Gesture_PassButtonA, kPassBound, taps(6, {1, 2, 5}), 12,
         [](const std::vector<int32_t>& c) { return Only(c, 10, {5}); }},
        {"the shot stick at 0.9 toward the basket sector gives 21 the next frame, 19 below 0.4", Gesture_ShotStickA, lay,
         [this](int32_t f) { StickAt(1, f < 10 ? 0.95f : 0.3f, BasketStickDegrees(180.0f)); }, 14,
         [](const std::vector<int32_t>& c) { return FramesOf(c, 21) == std::vector<int32_t>{1} && FramesOf(c, 19) == std::vector<int32_t>{10}; }},
        {"the shot stick pulled back before its countdown ran out gives 20", Gesture_ShotStickB, lay,
         [this](int32_t f) { StickAt(1, f < 3 ? 0.95f : 0.5f, BasketStickDegrees(0.0f)); }, 8,
         [](const std::vector<int32_t>& c) { return Only(c, 20, {3}); }},
        {"a half circle of the shot stick within 0.5 s gives 26, then 19 below 0.2", Gesture_ShotStickC, lay,
         [](int32_t f) { StickAt(1, f < 12 ? 0.95f : 0.1f, f < 2 ? 0.0f : (f < 10 ? 18.0f * static_cast<float>(f - 1) : 162.0f)); },
         16, [](const std::vector<int32_t>& c) { return FramesOf(c, 26).size() == 1 && FramesOf(c, 19) == std::vector<int32_t>{12}; }},
        {"the same half circle with action 1 held gives 31", Gesture_ShotStickC, lay,
         [](int32_t f) {
             // Held from frame 0, well before the turn ends, so the only difference from the row
             // above is this modifier, and 26 becomes 31.
             PadScript_HoldAction(0, 1);
             // The stick starts at 0 degrees, then turns 18 degrees a frame from frame 2 and
             // reaches 162 at frame 10: nine steps in 0.18 s. From frame 12 it drops to 0.1, under
             // the release level of 0.2.
             StickAt(1, f < 12 ? 0.95f : 0.1f, f < 2 ? 0.0f : (f < 10 ? 18.0f * static_cast<float>(f - 1) : 162.0f));
         },
         16, [](const std::vector<int32_t>& c) { return FramesOf(c, 31).size() == 1; }},
        {"action 9 tapped twice gives 46", Gesture_DribbleTapsC, lay, taps(9, {1, 2, 5}), 10,
         [](const std::vector<int32_t>& c) { return Only(c, 46, {5}); }},
        {"action 9 tapped once gives 42 after 0.134 s (44 with move bit 0)", Gesture_DribbleTapsC, lay,
         [this](int32_t f) {
             // The bit is cleared in every frame because with it set the same tap gives 44.
             holder->moveState->moveFlags &= ~uint64_t{1};
             PadScript_HoldAction(0, 9, f == 1 || f == 2);
         },
         14, [](const std::vector<int32_t>& c) { return Only(c, 42, {11}); }},
        {"action 14 tapped three times with the stick idle gives 56", Gesture_DribbleTapsA, 1,
         taps(14, {1, 2, 4, 5, 7, 8}), 14, [](const std::vector<int32_t>& c) { return Only(c, 56, {9}); }},
        {"action 14 tapped twice gives 55", Gesture_DribbleTapsA, 1, taps(14, {1, 2, 4, 5}), 14,
         [](const std::vector<int32_t>& c) { return Only(c, 55, {12}); }},
        {"action 14 tapped once gives 54", Gesture_DribbleTapsA, 1, taps(14, {1, 2}), 12,
         [](const std::vector<int32_t>& c) { return Only(c, 54, {9}); }},
        {"action 0 released within 0.12 s gives 51 with the stick idle, then 0.75 s without taps",
         Gesture_DribbleTapAction0, lay, taps(0, {2, 3, 10, 11, 46, 47}), 50,
         [](const std::vector<int32_t>& c) { return Only(c, 51, {4, 48}); }},
        {"action 0 released within 0.12 s with the stick pushed gives 45", Gesture_DribbleTapAction0, lay,
         [](int32_t f) {
             // Pushed from the first frame, the movement stick turns the 51 of the row above into
             // 45.
             PadScript_Stick(0, 0, 0.0f, 0.9f);
             PadScript_HoldAction(0, 0, f == 2 || f == 3);
         },
         8, [](const std::vector<int32_t>& c) { return Only(c, 45, {4}); }},
        {"stick action 3 flicked at 140 degrees gives 66 (again each frame it stays there)", Gesture_StickMoveA, 2,
         [](int32_t f) { StickAt(1, f >= 2 ? 0.95f : 0.0f, 140.0f); }, 4,
         [](const std::vector<int32_t>& c) { return Only(c, 66, {2, 3}); }},
        {"stick action 3 at 90 degrees with the movement stick pushed gives nothing", Gesture_StickMoveC, 2,
         [](int32_t f) {
             PadScript_Stick(0, 0, 0.0f, 0.95f);
             StickAt(1, f >= 2 ? 0.95f : 0.0f, 90.0f);
         },
         5, [](const std::vector<int32_t>& c) { return None(c); }},
        {"a special-event press of button 14 with actions 0 and 1 held gives 141", Gesture_SpecialMoveButton, lay,
         [](int32_t f) {
             PadScript_HoldAction(0, 0);
             PadScript_HoldAction(0, 1);
             // PadScript_Hold takes the physical button rather than an action. The two modifiers
             // are down two frames earlier, so the press at frame 2 already finds them held.
             PadScript_Hold(0, PAD_FACE3, f >= 2);
         },
         4, [](const std::vector<int32_t>& c) { return Only(c, 141, {2}); }},
    };
    for (const NATIVE_CASE& c : cases) {
        // Each Run rebuilds controller 0, and EXPECT lets the remaining rows go on after a
        // failure; the message lists the commands seen, one per frame.
        const std::vector<int32_t> commands = Run(c);
        std::string seen;
        for (int32_t x : commands) seen += std::to_string(x) + " ";
        EXPECT_TRUE(c.holds(commands)) << c.rule << ": " << seen;
    }
}

}  // namespace

namespace {

// Two users' shot sticks at once: each keeps its own direction class between the steps.
TEST_F(NativeGestures, TwoUsersShotSticksKeepTheirOwnDirectionClasses)
{
    COURT_ACTOR* other = Actor_NextSameSide(holder);
    ASSERT_NE(other, nullptr);
    PadScript_Connect(1);
    holder->control->controllerIndex = 0;
    other->control->controllerIndex = 1;
    holder->control->mode = other->control->mode = 2;
    PadInput_Update(kDt);
    for (int32_t c = 0; c < 2; ++c) {
        // Each controller gets its own group and gesture, but both point at the same function, so
        // whatever it remembers between frames has to be kept per user.
        PadUser_FreeGestures(c);
        GESTURE_GROUP* group = Gesture_AllocGroup();
        Gesture_InitGroup(group, Gesture_Always, nullptr, nullptr);
        Gesture_AppendGroup(Gesture_GetRegistry(), group, c);
        GESTURE* g = Gesture_AllocGesture();
        Gesture_InitGesture(g, Gesture_Always, nullptr, Gesture_ShotStickB);
        Gesture_AppendGesture(group, g);
    }
    const float toBasket[2] = {static_cast<float>(Actor_GetAngleToOffenseBasket(holder)) * 360.0f / 65536.0f,
                               static_cast<float>(Actor_GetAngleToOffenseBasket(other)) * 360.0f / 65536.0f};
    std::vector<int32_t> seen[2];
    for (int32_t f = 0; f < 12; ++f) {
        for (int32_t c = 0; c < 2; ++c) {
            // Controller 0 toward the basket (class 3), controller 1 a quarter turn off (class 2).
            const float r = (toBasket[c] + (c == 0 ? 0.0f : 90.0f)) * 3.14159265f / 180.0f;
            PadScript_Stick(c, 1, -0.95f * std::sin(r), 0.95f * std::cos(r));
        }
        // Both sticks are set before the one pad update, and then the two users run in turn within
        // the frame, which would mix up a direction class shared between them.
        PadInput_Update(kDt);
        for (int32_t c = 0; c < 2; ++c) {
            PadUser_Update(c);
            if (PadUser_Get(c)->command != 0) seen[c].push_back(PadUser_Get(c)->command);
        }
    }
    ASSERT_FALSE(seen[0].empty());
    ASSERT_FALSE(seen[1].empty());
    EXPECT_EQ(seen[0].front(), 22) << "class 3";
    EXPECT_EQ(seen[1].front(), 23) << "class 2, not the other user's";
    // TearDown detaches the holder only, so the second player is released here.
    other->control->controllerIndex = -1;
}

}  // namespace
