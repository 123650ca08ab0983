// A league test: the client's league store, the league data cache and the current-league record
// start empty and are emptied again; leagues are written with the league writer and stored as
// the league service's replies would store them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <vector>

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include <cstring>

#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineleague.h"
#include "common/code/standins/standin.h"
#include "tools/league/leaguestore.h"
#include "tools/league/leaguewriter.h"
#include "tools/roster/rosterwriter.h"

class LeagueTest : public testing::Test {
protected:
    void SetUp() override { Empty(); }
    void TearDown() override { Empty(); }

public:
    static void Empty()
    {
        OnlineLeague_AllocStore(16, 30, 82, 7, 15, 75);
        nextHandle = 0x4C00u;
        LeagueCache_Reset();
        OnlineLeague_ClearRecord();
        OnlineLeague_GetSetupMatchup()->Reset();
        if (rosterUp) Roster_Shutdown();
        rosterUp = false;
        StandIn_Reset();
    }

    // The sample roster with `teams` team records, team t in division divisions[t] (0 when not
    // given), loaded as the game loads one; the fixture takes it down again.
    static int32_t LoadRoster(int32_t teams, const std::vector<uint8_t>& divisions = {})
    {
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        if (teams > writer.Count(ROSTER_TABLE_TEAMS)) writer.SetCount(ROSTER_TABLE_TEAMS, teams);
        for (int32_t t = 0; t < teams && t < static_cast<int32_t>(divisions.size()); ++t) {
            writer.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->state = divisions[t];
        }
        return LoadImage(writer.Write());
    }
    static int32_t LoadImage(const std::vector<uint8_t>& image)
    {
        if (!rosterUp) Roster_Init();
        rosterUp = true;
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(image);
        return Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1);
    }

    // A regular-season league of the given teams, the user's seat (member id 0, flagged) first.
    static std::unique_ptr<LEAGUE_ENTRY> SeasonLeague(int32_t teams, uint8_t week = 1)
    {
        auto entry = LeagueWriter_NewEntry(u"Test League", 1, LEAGUE_STATUS_SEASON, week, 82);
        entry->ownerId = 900;
        LeagueWriter_AddMember(entry.get(), 0, 0, 1, u"Me");
        for (int32_t t = 1; t < teams; ++t) {
            LeagueWriter_AddMember(entry.get(), 100u + static_cast<uint64_t>(t), static_cast<int16_t>(t), 0, u"Member");
        }
        return entry;
    }

    // A played season game: home wins when homeScore is the larger.
    static LEAGUE_GAME_RECORD Played(uint32_t id, uint16_t home, uint16_t away, uint32_t homeScore, uint32_t awayScore,
                                     uint8_t week = 1)
    {
        LEAGUE_GAME_RECORD g = LeagueWriter_Game(id, home, away, week, 1, 1);
        LeagueWriter_SetResult(&g, homeScore, awayScore);
        return g;
    }

    static inline bool rosterUp = false;
    static inline uint32_t nextHandle = 0x4C00u;

    // The service clock, as a login sets it: the date word (year, month, day from the low byte
    // up) and the time word (hour, minute, second, zone) of the local moment; the login carries
    // it as the service's time.
    static void SetServiceClock(uint32_t dateWord, uint32_t timeWord)
    {
        ONLINE_DATE date{};
        ONLINE_TIME time{};
        std::memcpy(&date, &dateWord, 4);
        std::memcpy(&time, &timeWord, 4);
        OnlineClock_ToServer(&date, &time);
        OnlineClient_LoginResult(1, &date, &time);
        OnlineClient_ResetSession();
    }

    static uint32_t Install(const std::unique_ptr<LEAGUE_ENTRY>& entry) { return LeagueStore_Put(*entry, ++nextHandle); }
};
