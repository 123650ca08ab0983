// A league in its playoffs at a chosen round, for tests of what the game does in a playoff game:
// the playoffs mode, a sixteen-team bracket whose four rounds start fifteen days apart and one
// unplayed game in the round asked for (3 the finals), whose first series two teams can be put in
// with the games already won. What the league held before comes back when the stage goes or is set
// to -1, so a running game's roster schedule is left as it was.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/schedule.h"

class PLAYOFF_STAGE {
public:
    PLAYOFF_STAGE()
    {
        bracket_ = *Bracket_Get();
        table_ = Schedule_GetTemplate(0);
        tableCount_ = Schedule_GetTemplateCount(0);
        Schedule_SaveState(&schedule_);
        mode_ = GameMode_GetState()->mode;
        phase_ = GameMode_GetPhase();
    }
    ~PLAYOFF_STAGE() { Set(-1); }
    PLAYOFF_STAGE(const PLAYOFF_STAGE&) = delete;
    PLAYOFF_STAGE& operator=(const PLAYOFF_STAGE&) = delete;

    // round 0 to 3: the next game to play lies in that round; -1: the league as it was.
    void Set(int32_t round)
    {
        round_ = round;
        if (round < 0) {
            if (renamed_ != nullptr) renamed_->leagueIndex = renamedIndex_;
            renamed_ = nullptr;
            *Bracket_Get() = bracket_;
            Schedule_SetTemplate(0, table_, tableCount_);
            Schedule_RestoreState(&schedule_);
            GameMode_GetState()->mode = mode_;
            GameMode_SetPhase(phase_);
            return;
        }
        PLAYOFF_BRACKET* b = Bracket_Get();
        std::memset(b, 0, sizeof *b);
        b->teamCount = 16;
        b->seriesCount = 15;
        for (int32_t r = 0; r < static_cast<int32_t>(BRACKET_ROUNDS); ++r)
            b->roundStart[r] = Date_AddDaysKeepTime(Date_Make(2009, 3, 18, 19, 0), r * static_cast<int32_t>(BRACKET_ROUND_DAYS));
        std::memset(games_, 0, sizeof games_);
        Schedule_SetTemplate(0, games_, GAMES);
        Schedule_LoadTemplate(3, GAMES);
        Schedule_InsertGame(Date_AddDaysKeepTime(b->roundStart[round], 1));
        // The mode's word alone: setting the mode would load the league screens' resources.
        GameMode_GetState()->mode = LEAGUE_MODE_PLAYOFFS;
        GameMode_SetPhase(LEAGUE_PHASE_PLAYOFFS);
    }

    // The first series of the round set: league teams first and second, the first having won
    // `firstWins` games and the second `secondWins`, each a final game before the one to play.
    void Series(int32_t first, int32_t second, int32_t firstWins, int32_t secondWins)
    {
        if (round_ < 0) return;
        BRACKET_SERIES* s = &Bracket_Get()->series[Bracket_GetRoundBase(round_)];
        s->firstTeam = static_cast<int16_t>(first);
        s->secondTeam = static_cast<int16_t>(second);
        for (int32_t k = 0; k < firstWins + secondWins && k < static_cast<int32_t>(BRACKET_SERIES_GAMES); ++k) {
            PACKED_DATE date = Bracket_Get()->roundStart[round_];
            Date_SetTime(&date, static_cast<uint32_t>(10 + k), 0);
            SCHEDULE_GAME* g = Schedule_InsertGame(date);
            if (g == nullptr) return;
            const bool firstWon = k < firstWins;
            g->home = static_cast<int16_t>(first);
            g->away = static_cast<int16_t>(second);
            Roster_SetByteA(g, 0, static_cast<uint8_t>(firstWon ? 100 : 90));
            Roster_SetByteB(g, 0, static_cast<uint8_t>(firstWon ? 90 : 100));
            g->flags |= SCHEDULE_FLAG_FINAL;
            s->games[k] = g->date;
        }
    }

    // The same for the game's own teams, the settings' home team first. Test rosters may give both
    // one league index: the away team then takes the next one while the stage lasts.
    void GameSeries(int32_t homeWins, int32_t awayWins)
    {
        TEAM_RECORD* home = GameSettings_GetHomeTeam();
        TEAM_RECORD* away = GameSettings_GetAwayTeam();
        if (home == nullptr || away == nullptr) return;
        if (home->leagueIndex == away->leagueIndex && renamed_ == nullptr) {
            renamed_ = away;
            renamedIndex_ = away->leagueIndex;
            away->leagueIndex = static_cast<uint16_t>(home->leagueIndex + 1);
        }
        Series(home->leagueIndex, away->leagueIndex, homeWins, awayWins);
    }

private:
    enum { GAMES = 12 };
    TEAM_RECORD* renamed_ = nullptr;
    uint16_t renamedIndex_ = 0;
    int32_t round_ = -1;
    SCHEDULE_GAME games_[GAMES] = {};
    PLAYOFF_BRACKET bracket_{};
    SCHEDULE_GAME* table_ = nullptr;
    int32_t tableCount_ = 0;
    SCHEDULE_STATE_RECORD schedule_{};
    int32_t mode_ = 0;
    int32_t phase_ = 0;
};
