#include "hpl/code/overlay/playerheads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_calls;

void Start() { g_calls += "start "; }
void Stop() { g_calls += "stop "; }
void Update(float dt) { g_calls += "update:" + std::to_string(static_cast<int>(dt * 100.0f)) + " "; }
void Draw() { g_calls += "draw "; }

const PLAYER_HEADS_OPS kOps = {Start, Stop, Update, Draw};
const PLAYER_HEADS_OPS kNoDraw = {Start, Stop, Update, nullptr};

}  // namespace

// The entry points forward to the table installed at the start and keep it until the stop; with
// none installed, or after the stop, nothing runs.
TEST(PlayerHeads, TheEntryPointsForwardToTheTableTakenAtTheStartUntilTheStop)
{
    g_calls.clear();
    PlayerHeads_Install(nullptr);
    PlayerHeads_Start();
    PlayerHeads_Update(0.5f);
    PlayerHeads_Draw();
    PlayerHeads_Stop();
    EXPECT_EQ(g_calls, "") << "no mode installed: nothing runs";
    EXPECT_EQ(PlayerHeads_IsRunning(), 0);

    PlayerHeads_Install(&kOps);
    PlayerHeads_Start();
    EXPECT_EQ(PlayerHeads_IsRunning(), 1);
    PlayerHeads_Install(&kNoDraw);  // a change after the start waits for the next one
    PlayerHeads_Update(0.25f);
    PlayerHeads_Draw();
    PlayerHeads_Stop();
    PlayerHeads_Update(0.25f);
    PlayerHeads_Draw();
    EXPECT_EQ(g_calls, "start update:25 draw stop ") << "the copy runs until the stop, nothing after";

    g_calls.clear();
    PlayerHeads_Start();
    PlayerHeads_Draw();
    PlayerHeads_Stop();
    EXPECT_EQ(g_calls, "start stop ") << "the table without a draw skips it";
    PlayerHeads_Install(nullptr);
}
