// The coaching bar's substitutions entry: hidden for a pause pad without a side and once the
// game's substitutions are used up, greyed in special events; the warm-up keeps them. The timeout
// entry: hidden while the pad's side may not call one, greyed in practice and game types 6 to 8.
#include "hpl/code/menus/coachnav.h"

#include <gtest/gtest.h>

#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/pauseservices.h"
#include "tests/support/game_settings.h"

namespace {

// Calls the coaching bar's entry rules directly, without opening a menu, and compares the flags
// they leave in an entry state. The rules take their input from state shared by the whole process:
// the pause pad, that pad's side, the game type, the phase and the mark for used substitutions.
// Each test therefore writes what it needs before asking, and the fixture puts the state back
// around it.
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
    // The state starts zeroed, so the returned flags are only those the rule set. The controller
    // is null, so a rule passed here must not need one.
    static uint32_t Marks(MENU_ENTRY_FN rule = CoachMenu_SubstitutionsState)
    {
        MENU_ENTRY_STATE s{};
        rule(nullptr, &s);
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
        // The mark outlasts a row, so both cases are written: the row after the used one expects
        // DISABLED alone.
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

TEST_F(CoachNavTest, TheTimeoutEntryIsHiddenForAPadWithoutASideAndGreyedInPracticeAndTheGameTypesSixToEight)
{
    GameSettings_SetControllerSide(Pause_GetPad(), 0);
    for (int32_t type = 0; type <= 9; ++type) {
        GameSettings_GetRecord()->gameType = type;
        // The pad has no side throughout, so HIDDEN is expected for every type and DISABLED must
        // join it: type 5 gives HIDDEN alone, type 6 both.
        const bool greyed = type == 4 || type == 6 || type == 7 || type == 8;
        EXPECT_EQ(Marks(CoachMenu_TimeoutState), MENU_ENTRY_HIDDEN | (greyed ? MENU_ENTRY_DISABLED : 0u)) << "game type " << type;
    }
    // The loop leaves game type 9, which is not greyed, with the pad still without a side.
    EXPECT_EQ(PauseMenu_SideCanCallTimeout(), 0);
}

}  // namespace
