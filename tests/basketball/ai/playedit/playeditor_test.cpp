// The play editor's core: the session test, the mode stack, the cursor's court limits and the
// direction pick.
#include "basketball/code/ai/playedit/playeditor.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"

namespace {

// A mode that notes what the stack does to it.
class NOTING_MODE : public PlayEditor::EditorMode {
public:
    // The log is borrowed and shared by the modes of a test, so one vector holds their calls in
    // order. An entry is kind * 10 plus 1 for enter, 2 for exit, 3 for covered or 4 for active
    // again.
    NOTING_MODE(int32_t kind, std::vector<int32_t>* log) : EditorMode(kind), log(log) {}
    void Enter() override { log->push_back(kind * 10 + 1); }
    void Exit() override { log->push_back(kind * 10 + 2); }
    void Activate(int32_t active) override { log->push_back(kind * 10 + 3 + active); }
    void Update(uint32_t, float) override { ++updates; }
    std::vector<int32_t>* log;
    int32_t updates = 0;
};

class PlayEditorCore : public ::testing::Test {
protected:
    // Type 4 with kind 5 makes a session, without which the editor reports no running play.
    void SetUp() override
    {
        StandIn_Reset();
        GameSettings_SetGameType(4);
        GameSettings_SetPracticeKind(5);
    }
    void TearDown() override
    {
        GameSettings_SetGameType(0);
        GameSettings_SetPracticeKind(0);
        StandIn_Reset();
    }
};

TEST_F(PlayEditorCore, ASessionIsAPracticeGameOfKindMinusOneOrFive)
{
    const struct {
        int32_t type, kind, session;
    } cases[] = {{4, 5, 1}, {4, -1, 1}, {4, 4, 0}, {4, 0, 0}, {0, 5, 0}, {7, -1, 0}};
    for (const auto& c : cases) {
        GameSettings_SetGameType(c.type);
        GameSettings_SetPracticeKind(c.kind);
        EXPECT_EQ(PlayEditor_IsSession(), c.session) << c.type << "/" << c.kind;
    }
}

TEST_F(PlayEditorCore, TheStackEntersActivatesAndExitsItsModesAndOnlyTheRunModeCountsAsRunning)
{
    std::vector<int32_t> log;
    // The stack is given pointers to these locals, so both must be popped before the test returns.
    NOTING_MODE setup(PLAYEDITOR_MODE_SETUP, &log), run(PLAYEDITOR_MODE_RUN_PLAY, &log);
    PlayEditor_PushMode(&setup);
    EXPECT_EQ(PlayEditor_IsRunningPlay(), 0);
    EXPECT_EQ(PlayEditor_IsEditing(), 1);
    PlayEditor_PushMode(&run);
    EXPECT_EQ(PlayEditor_IsRunningPlay(), 1);
    EXPECT_EQ(PlayEditor_IsEditing(), 0);
    GameSettings_SetPracticeKind(4);
    EXPECT_EQ(PlayEditor_IsRunningPlay(), 0) << "outside a session no play runs";
    GameSettings_SetPracticeKind(5);
    PlayEditor_PopMode();
    // With setup as kind 0 and run as kind 3: pushing run covers setup (3) before run enters (31);
    // popping deactivates run (33), exits it (32), then wakes setup (4). A push calls Enter
    // without Activate(1).
    EXPECT_EQ(log, (std::vector<int32_t>{1, 3, 31, 33, 32, 4})) << "enter, covered, enter, popped, the setup active again";
    PlayEditor_PopMode();
    EXPECT_EQ(PlayEditor_GetStackDepth(), 0);
    EXPECT_EQ(PlayEditor_GetTopMode(), nullptr);
}

TEST_F(PlayEditorCore, TheCursorStaysInTheAttackingHalf)
{
    // Angle 0 moves along +z, 16384 along +x and 32768 back along -z. In the last row half speed
    // counts as its square: 0.25 * 900 * 0.5 s = 112.5, so z ends at 612.5.
    const struct {
        VECTOR4 from;
        float speed;
        ANGLE16 angle;
        int32_t wide;
        float x, z;
    } cases[] = {
        {{0, 0, 100, 1}, 1.0f, 32768, 0, 0.0f, 0.0f},            // back past the half-court line
        {{700, 0, 600, 1}, 1.0f, 16384, 0, 775.4f, 600.0f},      // out past the side
        {{700, 0, 600, 1}, 1.0f, 16384, 1, 1080.2f, 600.0f},     // wide: 304.8 cm more
        {{0, 0, 1400, 1}, 1.0f, 0, 0, 0.0f, 1432.56f},           // past the baseline
        {{0, 0, 500, 1}, 0.5f, 0, 0, 0.0f, 500.0f + 0.25f * 900.0f * 0.5f},
    };
    for (const auto& c : cases) {
        VECTOR4 p = c.from;
        // Full-speed rows run for 2 seconds, far enough to pass the limits they test.
        PlayEditor_MoveCursor(&p, c.speed, c.angle, c.speed == 1.0f ? 2.0f : 0.5f, c.wide);
        EXPECT_NEAR(p.x, c.x, 0.01f);
        EXPECT_NEAR(p.z, c.z, 0.01f);
    }
}

TEST_F(PlayEditorCore, TheDirectionPickTakesTheNearestSpotWithinFiftyFiveDegrees)
{
    // Seen along +z: right is +x.
    const VECTOR4 spots[5] = {{0, 0, 500, 1}, {400, 0, 520, 1}, {150, 0, 510, 1}, {0, 0, 900, 1}, {-300, 0, 200, 1}};
    EXPECT_EQ(PlayEditor_PickInDirection(spots, 0, 0, 0), 2) << "the nearer of the two on the right";
    EXPECT_EQ(PlayEditor_PickInDirection(spots, 0, 3, 0), 3) << "forward";
    // Spot 0 is 400 straight back; spot 2 is also within the angle but about 418 away.
    EXPECT_EQ(PlayEditor_PickInDirection(spots, 3, 2, 0), 0) << "back toward the camera";
    EXPECT_EQ(PlayEditor_PickInDirection(spots, 4, 1, 0), 4) << "nothing to the left: the selection stays";
    // After a half turn, left points along +x, so the answer is the one that right gave above.
    EXPECT_EQ(PlayEditor_PickInDirection(spots, 0, 1, 32768), 2) << "a turned view turns the directions";
    EXPECT_EQ(PlayEditor_NextSlot(4), 0);
    EXPECT_EQ(PlayEditor_NextSlot(2), 3);
}

}  // namespace
