/*
 * Steps the pad update through a table of small scripted scenarios and checks what the getters
 * report afterwards. Each row names a rule, a script that sets simulated input and runs updates,
 * and a predicate that is read once the script has finished. Before each row the loop resets the
 * pad states, sets the maps again and clears the applied input of slot 0, so that a row does not
 * start from what the previous one left held. The lambdas capture nothing, so a value noted midway
 * reaches its predicate through a function-local static.
 */
#include "basketball/code/ai/pad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/code/online/inputsync.h"
#include "tests/support/pad_script.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// What a script notes midway for its check.
int32_t& NotedTurn()
{
    // Keeps its value from one row to the next and is not reset by the loop, so a script has to
    // write it before its predicate reads it.
    static int32_t v = 0;
    return v;
}
float& NotedX()
{
    static float v = 0.0f;
    return v;
}
bool SuppressCleared() { return Pad_GetRecord(0)->suppress == 0; }

class PadStateTest : public ::testing::Test {
protected:
    PAD_STATE pads[PAD_CONTROLLERS];
    void SetUp() override
    {
        InputSync_Init();
        Pad_SetStateArray(pads);
        for (int32_t c = 0; c < PAD_CONTROLLERS; ++c) {
            Pad_SetButtonMap(c, PAD_BUTTON_LAYOUTS[0]);
            Pad_SetStickMap(c, PAD_STICK_LAYOUTS[0]);
            // The one virtual stick comes after the two physical ones, so the rows read it as
            // stick 2, and stick 3 counts as out of range.
            Pad_SetVirtualSticks(c, 1, &PAD_DIRECTION_STICK);
        }
        PadScript_Connect(0);
    }
    void TearDown() override
    {
        // The array is a member of the fixture, so it is detached here before the fixture is
        // destroyed.
        Pad_SetStateArray(nullptr);
        InputSync_Shutdown();
    }
};

struct PAD_CASE {
    const char* rule;
    std::function<void()> script;  // runs updates
    std::function<bool()> holds;
};

TEST_F(PadStateTest, EachRuleOfTheUpdateHolds)
{
    const std::vector<PAD_CASE> cases = {
        {"the first update after reset makes no edge; the held time counts from it",
         [] {
             PadScript_Hold(0, PAD_FACE1);
             Pad_UpdateAll(kDt);
         },
         [] {
             return Pad_IsHeld(0, PAD_FACE1) == 1 && Pad_WasPressed(0, PAD_FACE1) == 0 &&
                    Pad_GetHeldTime(0, PAD_FACE1) == kDt;
         }},
        {"on a press edge the held time reads 0",
         [] {
             // These updates with the button up come first because the first update after a reset
             // makes no edge; without them the press below would read as held but not as pressed.
             Pad_UpdateAll(kDt);
             Pad_UpdateAll(kDt);
             PadScript_Hold(0, PAD_FACE1);
             Pad_UpdateAll(kDt);
         },
         [] {
             return Pad_WasPressed(0, PAD_FACE1) == 1 && Pad_GetHeldTime(0, PAD_FACE1) == 0.0f &&
                    Pad_GetTimeSincePress(0, PAD_FACE1) == 0.0f;
         }},
        {"on a release edge the released time and the time since release read 0",
         [] {
             Pad_UpdateAll(kDt);
             PadScript_Hold(0, PAD_FACE2);
             Pad_UpdateAll(kDt);
             Pad_UpdateAll(kDt);
             PadScript_Hold(0, PAD_FACE2, false);
             Pad_UpdateAll(kDt);
         },
         [] {
             return Pad_WasReleased(0, PAD_FACE2) == 1 && Pad_GetReleasedTime(0, PAD_FACE2) == 0.0f &&
                    Pad_GetTimeSinceRelease(0, PAD_FACE2) == 0.0f && Pad_GetHeldTime(0, PAD_FACE2) == 0.0f;
         }},
        {"a press and release between updates make no edge",
         [] {
             Pad_UpdateAll(kDt);
             PadScript_Hold(0, PAD_FACE1);
             // No update runs between the two calls, so the update below finds the button up just
             // as it was before, and the tap leaves no trace.
             PadScript_Hold(0, PAD_FACE1, false);
             Pad_UpdateAll(kDt);
         },
         [] { return Pad_WasPressed(0, PAD_FACE1) == 0 && Pad_WasReleased(0, PAD_FACE1) == 0; }},
        {"a suppressed update takes a held button without an edge",
         [] {
             Pad_UpdateAll(kDt);
             // Suppression lasts for one update: the predicate also checks that the update has set
             // the record's flag back to 0.
             Pad_SuppressPresses(0);
             PadScript_Hold(0, PAD_FACE3);
             Pad_UpdateAll(kDt);
         },
         [] { return Pad_IsHeld(0, PAD_FACE3) == 1 && Pad_WasPressed(0, PAD_FACE3) == 0 && SuppressCleared(); }},
        {"(0.6, 0.8) has magnitude 1 and a new firm angle; (1, 1) keeps x and y",
         [] {
             PadScript_Stick(0, 0, 0.6f, 0.8f);
             // The length of (1, 1) is about 1.414, so the magnitude is capped at 1 while the axes
             // stay as given. For (0.6, 0.8), 0.36 + 0.64 gives exactly the full length.
             PadScript_Stick(0, 1, 1.0f, 1.0f);
             Pad_UpdateAll(kDt);
         },
         [] {
             return Pad_GetStickMagnitude(0, 0) == 1.0f && Pad_GetStickFirmAngle(0, 0) == Pad_GetStickAngle(0, 0) &&
                    Pad_GetStickAngle(0, 0) < 0 && Pad_GetStickX(0, 0) == 0.6f && Pad_GetStickMagnitude(0, 1) == 1.0f &&
                    Pad_GetStickX(0, 1) == 1.0f && Pad_GetStickY(0, 1) == 1.0f;
         }},
        {"a stick resting at (0.2, 0) keeps its firm angle",
         [] {
             PadScript_Stick(0, 0, 0.0f, 1.0f);
             Pad_UpdateAll(kDt);
             // The plain angle follows even this small push, to -0x4000 for +x, while the firm
             // angle stays at the 0 that the full push to +y gave it.
             PadScript_Stick(0, 0, 0.2f, 0.0f);
             Pad_UpdateAll(kDt);
         },
         [] { return Pad_GetStickFirmAngle(0, 0) == 0 && Pad_GetStickAngle(0, 0) == -0x4000; }},
        {"stick directions: -x is a quarter turn, -y half a turn",
         [] {
             PadScript_Stick(0, 0, -1.0f, 0.0f);
             // Half a turn can come out as 0x8000 or -0x8000, so the check compares the low 16
             // bits.
             PadScript_Stick(0, 1, 0.0f, -1.0f);
             Pad_UpdateAll(kDt);
         },
         [] { return Pad_GetStickAngle(0, 0) == 0x4000 && (Pad_GetStickAngle(0, 1) & 0xFFFF) == 0x8000; }},
        {"the twentieth change of +0x4000 stores the turn as -0x50000; the tenth reads 0x28000",
         [] {
             // The two tables walk the stick through +y, -x, -y, +x, so each step of i turns it by
             // +0x4000.
             static const float kX[4] = {0.0f, -1.0f, 0.0f, 1.0f};
             static const float kY[4] = {1.0f, 0.0f, -1.0f, 0.0f};
             // Starts at angle 0, which makes the first step of the loop a full quarter turn as
             // well.
             PadScript_Stick(0, 0, 0.0f, 1.0f);
             Pad_UpdateAll(kDt);
             for (int32_t i = 1; i <= 10; ++i) {
                 PadScript_Stick(0, 0, kX[i % 4], kY[i % 4]);
                 Pad_UpdateAll(kDt);
             }
             // Ten quarter turns are 10 * 0x4000 = 0x28000, still stored with a positive sign.
             // After twenty the size is 0x50000 and the sign has flipped, so a reader can't take
             // the sign as the direction of turning.
             NotedTurn() = Pad_GetStickTurn(0, 0);
             for (int32_t i = 11; i <= 20; ++i) {
                 PadScript_Stick(0, 0, kX[i % 4], kY[i % 4]);
                 Pad_UpdateAll(kDt);
             }
         },
         [] { return NotedTurn() == 0x28000 && Pad_GetStickTurn(0, 0) == -0x50000; }},
        {"the +x direction button held 0.075 s gives stick 2 x 0.5; released it is 0 within 0.05 s",
         [] {
             Pad_UpdateAll(0.0f);  // the first update makes no edge; the stick still rises
             PadScript_Hold(0, PAD_DIR_RIGHT);
             // Three steps of 0.025 s make the 0.075 s, and the rise may pick up rounding on the
             // way, hence the tolerance in the check. The fall is compared with exactly 0, so it
             // has to stop at rest and not overshoot.
             Pad_UpdateAll(0.025f);
             Pad_UpdateAll(0.025f);
             Pad_UpdateAll(0.025f);
             NotedX() = Pad_GetStickX(0, 2);
             PadScript_Hold(0, PAD_DIR_RIGHT, false);
             Pad_UpdateAll(0.025f);
             Pad_UpdateAll(0.025f);
         },
         [] { return std::fabs(NotedX() - 0.5f) < 1e-5f && Pad_GetStickX(0, 2) == 0.0f; }},
        {"a disconnected pad stays as it was",
         [] {
             Pad_UpdateAll(kDt);
             PadScript_Hold(0, PAD_FACE4);
             Pad_UpdateAll(kDt);
             PadScript_Connect(0, false);
             // The release is scripted after the disconnect, so the update must not see it. Even
             // the press edge of the last connected update stays at 1, as the record is left
             // untouched.
             PadScript_Hold(0, PAD_FACE4, false);
             Pad_UpdateAll(kDt);
         },
         [] {
             return Pad_IsHeld(0, PAD_FACE4) == 1 && Pad_WasPressed(0, PAD_FACE4) == 1 &&
                    Pad_GetHeldTime(0, PAD_FACE4) == 0.0f;
         }},
        {"non-finite stick values read as a stick at rest",
         [] {
             PadScript_Stick(0, 1, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
             Pad_UpdateAll(kDt);
         },
         [] { return Pad_GetStickX(0, 1) == 0.0f && Pad_GetStickY(0, 1) == 0.0f && Pad_GetStickMagnitude(0, 1) == 0.0f; }},
        {"unbound columns and out-of-range arguments read as unbound",
         [] {
             // With every button down, a bound column would read as held, so a 0 below comes from
             // the missing binding and not from an idle pad.
             for (int32_t b = 0; b < PAD_BUTTONS; ++b) PadScript_Hold(0, b);
             Pad_UpdateAll(kDt);
             Pad_UpdateAll(kDt);
         },
         [] {
             // The first five columns have no binding in layout 0; the last three lie outside the
             // table.
             for (int32_t column : {4, 6, 8, 16, 66, -1, 67, 1000})
                 if (Pad_IsActionHeld(0, column) != 0 || Pad_GetActionHeldTime(0, column) != 0.0f ||
                     Pad_GetActionButton(0, column) != -1)
                     return false;
             // Column 7 is the counter-check: it is bound, so it reads as held under the same
             // input.
             return Pad_IsActionHeld(0, 7) == 1 && Pad_IsActionStickUnbound(0, 3) == 1 && Pad_GetActionStick(0, 8) == -1 &&
                    Pad_IsHeld(14, 0) == 0 && Pad_IsHeld(-1, 0) == 0 && Pad_IsHeld(0, 16) == 0 &&
                    Pad_GetStickMagnitude(0, 3) == 0.0f && Pad_GetHeldTime(0, -1) == 0.0f;
         }},
    };
    for (const PAD_CASE& c : cases) {
        Pad_ResetAll(pads);
        for (int32_t k = 0; k < PAD_CONTROLLERS; ++k) {
            Pad_SetButtonMap(k, PAD_BUTTON_LAYOUTS[0]);
            Pad_SetStickMap(k, PAD_STICK_LAYOUTS[0]);
            Pad_SetVirtualSticks(k, 1, &PAD_DIRECTION_STICK);
        }
        InputSync_Get()->slots[0].applied = INPUT_LAYER{};
        // Needed for each row, since the row about the disconnected pad leaves controller 0
        // unplugged.
        PadScript_Connect(0);
        c.script();
        // A failure prints the row's rule and the loop goes on, so one run reports every broken
        // rule.
        EXPECT_TRUE(c.holds()) << c.rule;
    }
}

}  // namespace
