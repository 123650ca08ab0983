/*
 * Sets up a knockout event, seeds its bracket and plays it on from the tree screen.
 * Tournament_SetupMode fills the league with the chosen teams and clears the schedule, calendar
 * and bracket; Tournament_SeedBracket then turns those league places into seeds and creates the
 * bracket. Both read the size option afresh, so it must not change between the two calls.
 */
#include "hpl/code/gamemodes/tournament.h"

#include <cstring>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/seasontexts.h"

namespace {

enum : int32_t {
    EMPTY_SCHEDULE = 3,
    TOURNAMENT_SCHEDULE_SLOTS = 240,
    OPTION_SERIES_LENGTH = 260,  // one word per round
};

// The offset counts bytes, not words, so the value is copied out instead of being read through an
// int pointer.
int32_t OptionWord(uint32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, 4);
    return v;
}

void SetOptionWord(uint32_t offset, int32_t value) { std::memcpy(GameSettings_GetOptions() + offset, &value, 4); }

}  // namespace

int32_t Tournament_GetSizeOption() { return OptionWord(TOURNAMENT_SIZE_OPTION); }

int32_t Tournament_GetTeamCount()
{
    switch (Tournament_GetSizeOption()) {
    case 0: return 4;
    case 1: return 8;
    default: return 16;  // a value outside 0-2 plays sixteen, in the set-up and the seeding alike
    }
}

// The rounds' words follow one another, 4 bytes apart: 260, 264, 268 and 272.
void Tournament_SetSeriesLengthRound1(int32_t value) { SetOptionWord(OPTION_SERIES_LENGTH, value); }
void Tournament_SetSeriesLengthRound2(int32_t value) { SetOptionWord(OPTION_SERIES_LENGTH + 4, value); }
void Tournament_SetSeriesLengthRound3(int32_t value) { SetOptionWord(OPTION_SERIES_LENGTH + 8, value); }
void Tournament_SetSeriesLengthRound4(int32_t value) { SetOptionWord(OPTION_SERIES_LENGTH + 12, value); }

int32_t Tournament_SetupMode(uint32_t kindMask)
{
    // The count is checked before anything is reset, so with seven teams for an eight-team event
    // the call returns 0 and the current mode stays as it was.
    const int32_t n = Tournament_GetTeamCount();
    // Too few teams would leave first-round series without an opponent, never to be played.
    if (TeamList_Count(kindMask) < n) return 0;
    GameMode_Reset();
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    Season_SetDefaultStartDate();
    GameMode_SetSingleTeamOption(0);
    // A team's place in the list becomes its league index, which Tournament_SeedBracket later uses
    // as its seed.
    for (int32_t i = 0; i < n; ++i) {
        TEAM_RECORD* team = TeamList_GetNth(kindMask, i);
        GameMode_SetTeam(i, team);
        GameMode_SetTeamGroup(team, team->byte168);
        GameMode_SetUserTeam(team, 0);
    }
    Schedule_LoadTemplate(EMPTY_SCHEDULE, TOURNAMENT_SCHEDULE_SLOTS);
    BoxScoreHistory_Clear();
    Calendar_Clear();
    Bracket_Clear();
    return 1;
}

void Tournament_SeedBracket()
{
    const int32_t n = Tournament_GetTeamCount();
    for (int32_t i = 0; i < n; ++i) GameMode_SetSeedTeam(GameMode_GetTeam(i), i);
    int16_t pairs[16];
    // Places that the loop below does not fill stay at -1, meaning no team.
    for (int16_t& p : pairs) p = -1;
    // The second half of the field starts at place 8 whatever the size: four teams fill places 0,
    // 1, 8 and 9 with seeds 0 to 3, while sixteen fill all the places in order.
    for (int32_t i = 0; i < n / 2; ++i) {
        pairs[i] = GameMode_GetTeam(i) != nullptr ? static_cast<int16_t>(i) : -1;
        pairs[8 + i] = GameMode_GetTeam(n / 2 + i) != nullptr ? static_cast<int16_t>(n / 2 + i) : -1;
    }
    // All four rounds are set whatever the size, although four teams need only two rounds and
    // eight need three.
    Tournament_SetSeriesLengthRound1(TOURNAMENT_SINGLE_GAME);
    Tournament_SetSeriesLengthRound2(TOURNAMENT_SINGLE_GAME);
    Tournament_SetSeriesLengthRound3(TOURNAMENT_SINGLE_GAME);
    Tournament_SetSeriesLengthRound4(TOURNAMENT_SINGLE_GAME);
    Bracket_Create(Season_GetCurrentDate(), n, pairs);
}

int32_t TournamentTree_OnPlayNext(MENU_CONTROLLER* menu)
{
    // A date of 0 means that no game is left to play.
    const PACKED_DATE next = Schedule_GetNextUnplayedDate();
    if (next == 0) return 0;
    PACKED_DATE target = next;
    // On a day with a user's game the target is that day itself, so the simulation stops there for
    // the user to play. Otherwise the target is the day after, so that the whole day is simulated:
    // games on the 10th give a target of the 11th.
    if (Schedule_CountUserGamesOnDay(next) == 0) {
        // A no returns before anything has been simulated.
        if (Popup_AskYesNo(menu, TEXT_HANDLE(SEASON_TEXT_ASK_SIMULATE_DAY), Menu_GetPad(menu)) == 0) return 0;
        target = Date_NextDay(next);
    }
    return Season_SimulateToDate(target, menu, 1);
}
