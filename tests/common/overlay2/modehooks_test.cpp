#include "common/code/overlay2/modehooks.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "basketball/code/ai/drillchal.h"

namespace {

class ModeHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        StandInGameSettings_Reset();
        // Ending a mode that was left begun can itself log a hook, hence the second reset of the
        // log after it.
        ModeHooks_End();
        StandIn_Reset();
    }
    void TearDown() override
    {
        ModeHooks_End();
        StandIn_Reset();
        StandInGameSettings_Reset();
    }
    // The hooks of a table that ran, in order, as "<table>:<hook>".
    static std::string Calls()
    {
        std::string out;
        for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
            const STANDIN_CALL* c = StandIn_GetCall(i);
            // Position 0 makes `rfind` a test of the prefix. The prefix has 10 characters, so
            // "ModeHooks.drill" with first argument 2 becomes "drill:2 ".
            if (std::string(c->name).rfind("ModeHooks.", 0) != 0) continue;
            out += std::string(c->name).substr(10) + ":" + std::to_string(c->args[0]) + " ";
        }
        return out;
    }
};

}  // namespace

TEST_F(ModeHooksTest, WithoutABegunModeUpdateAndDrawAnswerZeroAndCallNothing)
{
    EXPECT_EQ(ModeHooks_Update(0.5f), 0);
    EXPECT_EQ(ModeHooks_Draw(), 0);
    ModeHooks_Begin();
    ModeHooks_End();
    StandIn_Reset();
    EXPECT_EQ(ModeHooks_Update(0.5f), 0);
    EXPECT_EQ(ModeHooks_Draw(), 0);
    EXPECT_EQ(Calls(), "") << "after the end no hook runs";
}

TEST_F(ModeHooksTest, TheModeIsChosenOnceAtBeginAndItsHooksRunUntilEnd)
{
    // The number after the colon is the hook: 0 begin, 2 update, 3 draw, 1 end. Game type 4 alone
    // does not select the practice table; practice kind 3 gets the default one.
    const struct {
        int32_t drill, gameType, practiceKind;
        const char* expected;
    } cases[] = {
        {1, 0, 0, "drill:0 drill:2 drill:3 drill:1 "},
        {0, 4, 1, "practice:0 practice:2 practice:1 "},  // the practice table has no draw hook
        {0, 4, 3, "default:0 default:2 default:3 default:1 "},
        {0, 1, 0, "default:0 default:2 default:3 default:1 "},
    };
    for (const auto& c : cases) {
        StandIn_Reset();
        DrillChal_SetActive(c.drill);
        GameSettings_GetRecord()->gameType = c.gameType;
        GameSettings_GetRecord()->practiceKind = c.practiceKind;
        ModeHooks_Begin();
        // A change of mode after the begin changes nothing.
        DrillChal_SetActive(1 - c.drill);
        // The answer is 0 here too, as without a mode, so only the log shows that a hook ran.
        EXPECT_EQ(ModeHooks_Update(1.0f / 60.0f), 0);
        EXPECT_EQ(ModeHooks_Draw(), 0);
        ModeHooks_End();
        EXPECT_EQ(Calls(), c.expected) << c.drill << " " << c.gameType << " " << c.practiceKind;
    }
    DrillChal_Reset();  // the session outlives the check
}
