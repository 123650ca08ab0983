// A user's playoff game through the real game module: playoffs mode of sixteen teams stops the
// day loop at the user's first series game, the game is played in the headless module and ends as
// a finished game, its end settles the schedule entry once (period scores, final and series flags,
// the series' wins), and the next advance goes on to the series' next game.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/statcredit.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/standings.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/game_screen.h"
#include "tests/support/module_game.h"
#include "tests/support/popup_script.h"

namespace {

class PlayoffsUserGameTest : public ModuleGameTest {
protected:
    std::vector<uint8_t> RosterImage() override
    {
        ROSTER_WRITER w;
        RosterWriter_BuildLarge(&w, 420);
        // Minutes as a played league's clubs hand them out: their players get injured on the way.
        RosterWriter_AddRotations(&w, 30);
        return w.Write();
    }
    // Sixteen roster teams in seed order, the user on the third seed's team.
    void ChooseTeams() override
    {
        Season_ResetLoop();
        PLAYOFFS_SELECTION selection[PLAYOFFS_TEAMS];
        for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) {
            TEAM_RECORD* team = Roster_GetTeam(i);
            ASSERT_NE(team, nullptr) << i;
            Team_ClearSeasonRecord(team);
            selection[i] = {team, i == kUserSeed ? 1 : 0, i < 8 ? 3 : 0};
        }
        Playoffs_SetupMode(selection);
        ModuleGameTest::ChooseTeams();
    }
    void TearDown() override
    {
        PopupScript_Stop();
        if (Started()) Game_SetEndRequest(GAME_END_QUIT);
        StopGame();
        Schedule_SetCurrentGame(nullptr);
        Bracket_Clear();
        Calendar_Clear();
        Season_ResetLoop();
        Schedule_ResetModule();
        GameMode_Reset();
        ModuleGameTest::TearDown();
    }
    // The day loop up to three days past the date, the play-or-simulate question answered "play"
    // and a question about the user's injured player on the way, if one is asked, "automatic" (the
    // line-up and minutes handed out again): 0 when it stopped at a user's game.
    // The game takes the menu's pad for its own: the script's slot is set again each time.
    static int32_t AdvancePlaying(MENU_CONTROLLER* menu, PACKED_DATE date)
    {
        Menu_SetPad(menu, POPUP_SCRIPT_SLOT);
        PopupScript_StartByValue({SEASON_OPTION_PLAY, INJURY_ANSWER_AUTO});
        const int32_t result = Season_SimulateToDate(Date_AddDays(date, 3), menu, 1);
        PopupScript_Stop();
        return result;
    }
    // The team select gives the user the menu's pad, here the script's slot, which the script's
    // stop leaves disconnected; a user's pad found disconnected opens the pause every game frame.
    // Connected, as a player's pad is for his game.
    static void ConnectUsersPads()
    {
        for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
            if (GameSettings_GetControllerSide(slot) == 0) continue;
            INPUT_SLOT& pad = InputSync_Get()->slots[slot];
            pad.active = 1;
            pad.applied.connected = pad.sampled.connected = 1;
        }
    }
    static constexpr int32_t kUserSeed = 2;
};

TEST_F(PlayoffsUserGameTest, TheUsersSeriesGameIsPlayedInTheModuleSettledOnceAndTheLoopGoesOn)
{
    GAME_SCREEN_MENUS menus;
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    ASSERT_NE(menu, nullptr);
    // The user's team meets the sixth seed: their first game stops the loop at its date.
    SCHEDULE_GAME* first = Series_GetGame(0, kUserSeed, 0);
    ASSERT_NE(first, nullptr);
    Rand_GlobalSeed(17);
    ASSERT_EQ(AdvancePlaying(menu, first->date), 0);
    EXPECT_EQ(Season_GetCurrentDate(), first->date);
    ASSERT_EQ(Schedule_GetCurrentGame(), first);
    EXPECT_EQ(first->flags & SCHEDULE_FLAG_FINAL, 0u) << "left for the user";
    ASSERT_EQ(Menu_GetTop(menu), &TeamSelectMenu_TournamentMenu) << "the user's game goes to its team select";
    Menu_PopTo(menu, &GAME_SCREEN_MENUS::Screen());
    ASSERT_EQ(GameSettings_GetHomeTeam(), ScheduleGame_GetHomeTeam(first));
    ASSERT_EQ(GameSettings_GetAwayTeam(), ScheduleGame_GetAwayTeam(first));

    // The game of those two teams in the module, a playoff game as the team select starts it.
    GameSettings_SetGameType(2);
    GameLoader_ReleaseItems();
    GameLoader_Build();
    GameSettings_GetRecord()->quarterLength = 1;
    ConnectUsersPads();
    ASSERT_TRUE(LoadAndStart(23));
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Game_MenuUpdate(menu);
    ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    Game_SetPhase(PHASE_LIVE);
    for (int32_t i = 0; i < 30; ++i) Game_MenuUpdate(menu);
    EXPECT_EQ(Menu_GetTop(menu), &GAME_SCREEN_MENUS::Screen()) << "nothing opened the pause over the user's game";
    EXPECT_EQ(Game_IsPaused(), 0) << "the user's game plays on unpaused";
    // Three home threes and one away three in the first period.
    for (int32_t i = 0; i < 3; ++i) Stats_CreditThreeMade(TeamAI_GetHomeRecord()->onCourt);
    Stats_CreditThreeMade(TeamAI_GetAwayRecord()->onCourt);
    const GAME_TEAM_STAT_RECORD* home = GameStats_GetTeamRecord(TeamAI_GetHomeRecord());
    const GAME_TEAM_STAT_RECORD* away = GameStats_GetTeamRecord(TeamAI_GetAwayRecord());
    ASSERT_TRUE(home != nullptr && away != nullptr);
    uint8_t homePeriods[SCHEDULE_PERIODS], awayPeriods[SCHEDULE_PERIODS];
    for (uint32_t k = 0; k < SCHEDULE_PERIODS; ++k) {
        homePeriods[k] = static_cast<uint8_t>(home->common.rows[k + 1][STAT_LINE_POINTS]);
        awayPeriods[k] = static_cast<uint8_t>(away->common.rows[k + 1][STAT_LINE_POINTS]);
    }
    ASSERT_GT(homePeriods[0], awayPeriods[0]) << "the credited baskets count in the first period";
    const int32_t homeSeed = ScheduleGame_GetHomeTeam(first) == Roster_GetTeam(kUserSeed) ? 1 : 0;
    const int32_t winsBefore = Series_GetFirstTeamWins(0, kUserSeed) + Series_GetSecondTeamWins(0, kUserSeed);

    Game_SetEndRequest(GAME_END_FINISHED);
    StopGame();
    EXPECT_EQ(first->flags & (SCHEDULE_FLAG_FINAL | SCHEDULE_FLAG_SERIES), SCHEDULE_FLAG_FINAL | SCHEDULE_FLAG_SERIES);
    for (uint32_t k = 0; k < SCHEDULE_PERIODS; ++k) {
        EXPECT_EQ(Schedule_GetHomePeriodPoints(first, k), homePeriods[k]) << "period " << k;
        EXPECT_EQ(Schedule_GetAwayPeriodPoints(first, k), awayPeriods[k]) << "period " << k;
    }
    EXPECT_EQ(Series_GetFirstTeamWins(0, kUserSeed) + Series_GetSecondTeamWins(0, kUserSeed), winsBefore + 1);
    const int32_t userWins = Bracket_GetTeamWinsInRound(kUserSeed, 0);
    EXPECT_EQ(userWins, homeSeed) << "the home side won: the user's win when he was at home";
    // A second end of the same game settles nothing more.
    GameMode_OnGameEnd();
    EXPECT_EQ(Series_GetFirstTeamWins(0, kUserSeed) + Series_GetSecondTeamWins(0, kUserSeed), winsBefore + 1) << "settled once";

    // The next advance goes on past the played date to the series' second game.
    SCHEDULE_GAME* second = Series_GetGame(0, kUserSeed, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_GT(second->date, first->date);
    // Back on the screen the game returns to, as its end leaves the program.
    Menu_PopTo(menu, &GAME_SCREEN_MENUS::Screen());
    ASSERT_EQ(AdvancePlaying(menu, second->date), 0);

    EXPECT_EQ(Season_GetCurrentDate(), second->date);
    EXPECT_EQ(Schedule_GetCurrentGame(), second);
    EXPECT_EQ(second->flags & SCHEDULE_FLAG_FINAL, 0u);
    Menu_PopTo(menu, &GAME_SCREEN_MENUS::Screen());
}

}  // namespace
