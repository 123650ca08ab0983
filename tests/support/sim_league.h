// A writer-made roster of two league teams of 12 for the statistical simulation: varied ratings,
// positions 0-4 in turn, falling minutes and free season lines, loaded as the roster and given to the league as
// teams 0 (home) and 1 (away). Header only: a test folder that uses it links tools_roster.
#pragma once

#include <cstdint>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/league_teams.h"
#include "tools/roster/rosterwriter.h"

class SIM_LEAGUE {
public:
    enum { TEAM_SIZE = 12 };

    static std::vector<uint8_t> WriteRoster()
    {
        ROSTER_WRITER w;
        w.SetCount(ROSTER_TABLE_PLAYERS, 2 * TEAM_SIZE);
        w.SetCount(ROSTER_TABLE_TEAMS, 2);
        w.SetCount(ROSTER_TABLE_ARENAS, 1);
        w.SetCount(ROSTER_TABLE_SEASON_STATS, 2 * TEAM_SIZE);  // a season line each, taken when first written
        static const uint8_t kMinutes[TEAM_SIZE] = {36, 34, 33, 32, 30, 22, 18, 14, 10, 6, 3, 2};
        for (int32_t i = 0; i < 2 * TEAM_SIZE; ++i) {
            PLAYER_RECORD* p = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
            p->playerId = static_cast<uint16_t>(i + 1);
            p->position = static_cast<uint8_t>(i % 5);
            p->word48 = kMinutes[i % TEAM_SIZE];
            for (int32_t r = 0; r < 50; ++r) p->ratings[r] = static_cast<uint8_t>(55 + (i * 7 + r * 3) % 40);
            p->height = 185.0f + static_cast<float>(i % 5) * 5.0f;
            for (int16_t& slot : p->seasonSlots) slot = -1;
        }
        for (int32_t t = 0; t < 2; ++t) {
            TEAM_RECORD* team = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
            team->playerCount = TEAM_SIZE;
            team->teamId = static_cast<uint16_t>(t + 1);
            for (int32_t k = 0; k < TEAM_SIZE; ++k) w.RefRecord(ROSTER_TABLE_TEAMS, t, 4u * k, ROSTER_TABLE_PLAYERS, t * TEAM_SIZE + k);
        }
        return w.Write();
    }

    bool Load()
    {
        StandIn_Reset();
        GameSettings_GetRecord()->simQuarterLength = 12;  // simulated games of twelve-minute quarters
        Roster_Init();
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(WriteRoster());
        if (!Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1)) return false;
        teams_[0] = Roster_GetTeam(0);
        teams_[1] = Roster_GetTeam(1);
        LeagueTest_SetTeams(teams_, 2);
        BoxScoreHistory_Clear();
        return teams_[0] != nullptr && teams_[1] != nullptr;
    }
    void Unload()
    {
        GameMode_Reset();
        Roster_Shutdown();
        StandIn_Reset();
    }

    TEAM_RECORD* Team(int32_t t) const { return teams_[t]; }
    SCHEDULE_GAME Game(uint32_t date = 0x0A4C0000u) const
    {
        SCHEDULE_GAME g{};
        g.date = date;
        g.home = 0;
        g.away = 1;
        return g;
    }
    void SetTeamSize(int32_t t, int32_t n) { teams_[t]->playerCount = static_cast<uint8_t>(n); }
    // Every rating of the team's players 0: it can score nothing.
    void Weaken(int32_t t)
    {
        for (int32_t k = 0; k < teams_[t]->playerCount; ++k)
            for (uint8_t& r : teams_[t]->players[k]->ratings) r = 0;
    }
    // Rating bytes at their largest and two injuries of types no table knows (home side).
    void Scramble()
    {
        for (int32_t k = 0; k < TEAM_SIZE; ++k)
            for (uint8_t& r : teams_[k % 2]->players[k]->ratings) r = 0xFF;
        PLAYER_RECORD* a = teams_[0]->players[3];
        PLAYER_RECORD* b = teams_[0]->players[7];
        a->injuryType = 39;
        a->injuryDays = 5;
        b->injuryType = 200;
        b->injuryDays = 9;
    }

private:
    TEAM_RECORD* teams_[2] = {};
};
