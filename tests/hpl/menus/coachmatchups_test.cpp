// The coaching matchup screens over the pause pad's side: the opponents listed, the defenders the
// team defence pairs with them, the chosen defender's steps, the level wraps, and when a swap of
// two defenders happens, asks first or does nothing.
#include "hpl/code/menus/coachmatchups.h"

#include <gtest/gtest.h>

#include <string>

#include "basketball/code/ai/teamai.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "basketball/code/defenseinstructions.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/coachnav.h"
#include "hpl/code/menus/slideonnav_local.h"
#include "hpl/code/overlay/drillschallengeoverlay.h"
#include "basketball/code/ai/drillchal.h"
#include "tests/support/game_settings.h"
#include "tests/support/popup_script.h"
#include "basketball/code/ai/defenceset.h"

namespace {

class CoachMatchupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_Reset();
        Pause_Reset();
        InputSync_Init();
        Menu_InitSystem();
        root_.name = u"MatchupTestRoot";
        root_.movieSet = 1;
        id_ = Menu_CreateController(&root_, 0x1F1A625Au);
        Main_SetMenuSystem(id_);
        // A game played before in this process leaves its court players in the side records;
        // these checks list no court.
        for (int32_t side = 0; side < 2; ++side) {
            sides_[side] = *TeamAI_GetRecord(side);
            TeamAI_GetRecord(side)->onCourt = nullptr;
            TeamAI_GetRecord(side)->bench = nullptr;
        }
        home_ = *Game_GetHomeTeam();
        away_ = *Game_GetAwayTeam();
        TEAM_RECORD* own = Game_GetHomeTeam();
        TEAM_RECORD* other = Game_GetAwayTeam();
        own->playerCount = other->playerCount = 8;
        for (int32_t i = 0; i < 8; ++i) {
            own->players[i] = &ours_[i];
            other->players[i] = &theirs_[i];
            *GameTeam_GetDefenseInstruction(0, i) = DEFENSE_INSTRUCTION{0, 0, -1};
        }
        theirs_[6].flags = 1;  // not listed
    }
    void TearDown() override
    {
        PopupScript_Stop();
        *Game_GetHomeTeam() = home_;
        *Game_GetAwayTeam() = away_;
        for (int32_t side = 0; side < 2; ++side) *TeamAI_GetRecord(side) = sides_[side];
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        InputSync_Shutdown();
        Pause_Reset();
        GameSettingsTest_Reset();
        StandIn_Reset();
    }
    MENU_CONTROLLER* C() const { return Menu_GetControllerById(id_); }
    TEAM_AI_RECORD sides_[2] = {};
    TEAM_RECORD home_{}, away_{};
    PLAYER_RECORD ours_[8] = {}, theirs_[8] = {};
    MENU_DEFINITION root_{};
    int32_t id_ = -1;
};

// Without a court nobody guards anyone: the rows list the opponents alone (the game's own pairs,
// swaps and double teams are checked in a game, by the game module's matchups checks).
TEST_F(CoachMatchupsTest, TheListHoldsTheListedOpponentsAndNoDefendersWithoutACourt)
{
    CoachMatchups_Build();
    const COACH_MATCHUP_LIST* l = CoachMatchups_GetList(0);
    EXPECT_EQ(l->opposingCount, 7) << "the flagged player is left out";
    EXPECT_EQ(CoachMatchups_GetAskFlag(), 1);
    for (int32_t row = 0; row < l->opposingCount; ++row) {
        EXPECT_NE(l->opponents[row], &theirs_[6]);
        EXPECT_EQ(l->defenders[row], nullptr) << "row " << row;
    }
    EXPECT_EQ(CoachMatchups_GetList(2), nullptr);
}

TEST_F(CoachMatchupsTest, TheChosenDefenderStepsFromTheComputerThroughEveryOwnPlayerAndStopsAtTheLast)
{
    CoachMatchups_Build();
    const DEFENSE_INSTRUCTION* d = GameTeam_GetDefenseInstruction(0, 0);
    for (int32_t expected = 0; expected < 8; ++expected) {
        CoachMatchups_NextAssigned(0);
        EXPECT_EQ(d->assignedDefender, expected);
    }
    CoachMatchups_NextAssigned(0);
    EXPECT_EQ(d->assignedDefender, 7) << "never one past the last own player";
    for (int32_t i = 0; i < 10; ++i) CoachMatchups_PrevAssigned(0);
    EXPECT_EQ(d->assignedDefender, -1) << "down to the computer's choice and no further";
}

TEST_F(CoachMatchupsTest, LevelsWrapFromThreeToZeroAndBackInEitherColumn)
{
    CoachMatchups_Build();
    DEFENSE_INSTRUCTION* d = GameTeam_GetDefenseInstruction(0, 1);
    CoachMatchups_StepLevel(1, 0, 0);
    EXPECT_EQ(d->doubleTeam, 3);
    EXPECT_EQ(d->pressure, 0);
    CoachMatchups_StepLevel(1, 0, 1);
    EXPECT_EQ(d->doubleTeam, 0);
    d->pressure = 3;
    CoachMatchups_StepLevel(1, 1, 1);
    EXPECT_EQ(d->pressure, 0);
    CoachMatchups_StepLevel(40, 1, 1);  // a row past the list changes nothing
}

// The coaching bar's challenge reset: offered only while a drill challenge runs; a no keeps the
// challenge's messages and points, a yes starts them over.
TEST_F(CoachMatchupsTest, TheChallengeResetIsOfferedInAChallengeAndClearsItOnlyOnYes)
{
    MENU_ENTRY_STATE state{};
    CoachMenu_ResetChallengeState(C(), &state);
    EXPECT_NE(state.flags & MENU_ENTRY_HIDDEN, 0u) << "no challenge, no entry";
    DrillChal_SetActive(1);
    state = MENU_ENTRY_STATE{};
    CoachMenu_ResetChallengeState(C(), &state);
    EXPECT_EQ(state.flags & MENU_ENTRY_HIDDEN, 0u);
    DrillChalHud_ClearFeed();
    DrillChalHud_PushMessage(DRILLCHAL_MESSAGE{});
    DrillChalHud_PushMessage(DRILLCHAL_MESSAGE{});
    Menu_SetPad(C(), POPUP_SCRIPT_SLOT);  // the pause pad answers
    const struct {
        int32_t answer;
        int32_t feed;
    } cases[] = {{SLIDEONNAV_ANSWER_NO, 2}, {SLIDEONNAV_ANSWER_YES, 0}};
    for (const auto& c : cases) {
        PopupScript_Start({c.answer});
        EXPECT_EQ(CoachMenu_ResetChallenge(C()), 1);
        EXPECT_EQ(PopupScript().messages.size(), 1u) << "it asks first";
        EXPECT_EQ(DrillChalHud_FeedCount(), c.feed) << "answer " << c.answer;
        PopupScript_Stop();
    }
    DrillChal_Reset();
}

}  // namespace
