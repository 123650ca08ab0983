// Players and teams for the rating tests: free-standing records with every rating byte set, and
// a writer-made roster loaded through the snapshot path (so the attach hooks run).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/standins/standin.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"
#include "tools/roster/rosterwriter.h"
#include "common/code/gamemodes/leaguemode.h"

inline PLAYER_RECORD Player_With(int32_t position, uint8_t rating)
{
    PLAYER_RECORD p;
    std::memset(&p, 0, sizeof(p));
    p.position = static_cast<uint8_t>(position);
    std::memset(p.ratings, rating, sizeof(p.ratings));
    return p;
}

class RatingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameMode_Reset();
        Roster_Init();
        RosterRatings_ResetNormalisation();
        League_ResetTeamRatingRanges();
        League_SetRatingTablesDirty(1);
    }
    void TearDown() override
    {
        Roster_Shutdown();
        RosterRatings_ResetNormalisation();
        League_ResetTeamRatingRanges();
        StandIn_Reset();
        GameMode_Reset();
    }

    // The sample league with `reference` reference players (positions i % positions, ratings
    // rising with i) in place of its own, every team player playing 20 minutes.
    static std::vector<uint8_t> League(int32_t reference = 15, int32_t positions = 5)
    {
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        for (int32_t i = 0; i < writer.Count(ROSTER_TABLE_PLAYERS); ++i) {
            PLAYER_RECORD* p = writer.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
            p->word48 = static_cast<uint16_t>((p->word48 & ~0x7Fu) | 20u);
        }
        writer.SetCount(ROSTER_TABLE_SECOND_PLAYERS, reference);
        for (int32_t i = 0; i < reference; ++i) {
            PLAYER_RECORD* p = writer.As<PLAYER_RECORD>(ROSTER_TABLE_SECOND_PLAYERS, i);
            p->position = static_cast<uint8_t>(i % positions);
            p->playerId = static_cast<uint16_t>(7000 + i);
            for (int32_t r = 0; r < 50; ++r) p->ratings[r] = static_cast<uint8_t>(45 + (i / 5) * 20 + (r * 7 + i) % 11);
            for (int32_t s = 0; s < 23; ++s) p->seasonSlots[s] = -1;
        }
        return writer.Write();
    }
    static int32_t Load(const std::vector<uint8_t>& image)
    {
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(image);
        return Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1);
    }
    // A roster of nothing but a season statistics table, for free-standing players' records.
    static int32_t LoadSeasonTable(int32_t records)
    {
        ROSTER_WRITER writer;
        writer.SetCount(ROSTER_TABLE_SEASON_STATS, records);
        return Load(writer.Write());
    }
    // Every statistic (ids 0-17) of the player's current season set to value.
    static void GiveStats(PLAYER_RECORD* player, int32_t value)
    {
        for (int16_t& slot : player->seasonSlots) slot = -1;
        for (int32_t field = 0; field < SEASON_FIELD_STATS; ++field) SeasonStats_SetField(player, nullptr, field, value);
    }
};
