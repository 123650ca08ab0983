// The coaching bar's substitutions entry: hidden for a pause pad without a side and once the
// game's substitutions are used up, greyed in special events; the warm-up keeps them.
#include "hpl/code/menus/coachnav.h"

#include <gtest/gtest.h>

#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/pauseservices.h"
#include "tests/support/game_settings.h"

namespace {

class CoachNavTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_Reset();
        Pause_Reset();
        CoachMenu_ClearSubstitutionsUsed();
        phase_ = Game_GetPhase();
    }
    void TearDown() override
    {
        Game_SetPhase(phase_);
        CoachMenu_ClearSubstitutionsUsed();
        Pause_Reset();
        GameSettingsTest_Reset();
        StandIn_Reset();
    }
    static uint32_t Marks()
    {
        MENU_ENTRY_STATE s{};
        CoachMenu_SubstitutionsState(nullptr, &s);
        return s.flags;
    }
    int32_t phase_ = 0;
};

TEST_F(CoachNavTest, TheSubstitutionsEntryIsHiddenWithoutASideOrOnceUsedAndGreyedInSpecialEvents)
{
    const struct {
        int32_t controllerSide, used, gameType, phase;
        uint32_t marks;
        const char* why;
    } cases[] = {
        {1, 0, 0, PHASE_LIVE, 0, "a home pad in live play"},
        {2, 0, 1, PHASE_LIVE, 0, "an away pad in a season game"},
        {0, 0, 0, PHASE_LIVE, MENU_ENTRY_HIDDEN, "a pad without a side"},
        {1, 1, 0, PHASE_LIVE, MENU_ENTRY_HIDDEN, "the game's substitutions used"},
        {1, 0, 7, PHASE_LIVE, MENU_ENTRY_DISABLED, "a special event"},
        {1, 0, 8, PHASE_LIVE, MENU_ENTRY_DISABLED, "a training game"},
        {1, 0, 0, PHASE_WARMUP, 0, "the warm-up, when starters may still change"},
        {0, 1, 7, PHASE_LIVE, MENU_ENTRY_HIDDEN | MENU_ENTRY_DISABLED, "every rule at once"},
    };
    Pause_SetPad(3);
    for (const auto& c : cases) {
        GameSettings_SetControllerSide(3, c.controllerSide);
        c.used ? CoachMenu_SetSubstitutionsUsed() : CoachMenu_ClearSubstitutionsUsed();
        GameSettings_GetRecord()->gameType = c.gameType;
        Game_SetPhase(c.phase);
        EXPECT_EQ(Marks(), c.marks) << c.why;
    }
}

TEST_F(CoachNavTest, APadWithoutATeamCountsNobodyWhoMayPlay)
{
    GameSettings_SetControllerSide(Pause_GetPad(), 0);
    EXPECT_EQ(CoachMenu_CountPlayable(), 0);
}

}  // namespace
