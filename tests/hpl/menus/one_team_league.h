// A league of one writer-made team that has played 82 games of 48 minutes (41 won), with season
// lines for its players: the fixture of the leader qualification and the player statistics.
#pragma once

#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "tests/common/roster/roster_fixture.h"
#include "tests/support/league_teams.h"

class OneTeamLeagueTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        ROSTER_WRITER w;
        RosterWriter_BuildLarge(&w, 400);
        w.SetCount(ROSTER_TABLE_SEASON_STATS, 64);
        ASSERT_TRUE(LoadSnapshot(w.Write())) << Roster_GetLastError();
        team = Roster_GetTeam(0);
        ASSERT_NE(team, nullptr);
        LeagueTest_SetTeams(&team, 1, LEAGUE_MODE_FRANCHISE);
        team->seasonCounters[0] = 41;        // wins
        team->seasonCounters[1] = 41;        // losses
        team->seasonCounters[18] = 82 * 48;  // minutes
    }
    void TearDown() override
    {
        GameMode_Reset();
        RosterTest::TearDown();
    }
    TEAM_RECORD* team = nullptr;
};
