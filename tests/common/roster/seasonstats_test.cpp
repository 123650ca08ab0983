/*
 * Checks the season statistics of players: packed fields, the regular season and playoff split,
 * the yearly roll-over, and the list of free records. Each test builds a small league image, loads
 * it and then works through the players' seasonSlots, which hold record indices or -1. Slot 0 is
 * the current season, slots 1 to 21 are earlier ones and slot 22 is the playoffs. Tests that edit
 * the slots by hand call SeasonStats_OnRosterLoaded afterwards when the free list has to agree
 * with them.
 */
#include "common/code/roster/seasonstats.h"

#include <functional>
#include <set>

#include "common/code/roster/playerrec.h"
#include "tests/common/roster/roster_fixture.h"
#include "tests/support/league_teams.h"

namespace {

// `players` players in use with no season record, two teams of three players (players 0-2 and
// 3-5), and a season table of `records` records.
std::vector<uint8_t> SeasonLeague(int32_t records, int32_t players = 6)
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_PLAYERS, players);
    for (int32_t i = 0; i < players; ++i) {
        PLAYER_RECORD* p = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
        p->flags = PLAYER_FLAG_IN_USE;
        p->playerId = static_cast<uint16_t>(i + 1);
        // Record 0 is a valid index, so an empty slot has to be -1; a zeroed slot would claim the
        // first record.
        for (int16_t& slot : p->seasonSlots) slot = -1;
    }
    w.SetCount(ROSTER_TABLE_TEAMS, 2);
    for (int32_t t = 0; t < 2; ++t) {
        w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->playerCount = 3;
        w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->leagueIndex = static_cast<uint16_t>(t);
        // List entries are 4 bytes each from the start of the team record. Team 1 with k = 2 gets
        // player 3 * 1 + 2 = 5, so the league needs at least six players.
        for (int32_t k = 0; k < 3; ++k) w.RefRecord(ROSTER_TABLE_TEAMS, t, 4u * k, ROSTER_TABLE_PLAYERS, 3 * t + k);
    }
    w.SetCount(ROSTER_TABLE_SEASON_STATS, records);
    return w.Write();
}

class SeasonStatsTest : public RosterTest {
protected:
    void Load(const std::vector<uint8_t>& image)
    {
        ASSERT_TRUE(LoadSnapshot(image)) << Roster_GetLastError();
        // The team pointers are fetched after the load because they belong to the roster just
        // loaded, and only then passed on as the league's teams.
        teams[0] = Roster_GetTeam(0);
        teams[1] = Roster_GetTeam(1);
        LeagueTest_SetTeams(teams, 2);
    }
    static int32_t Get(PLAYER_RECORD* p, int32_t field) { return SeasonStats_GetField(0, p, field); }
    TEAM_RECORD* teams[2] = {};
};

TEST_F(SeasonStatsTest, FieldsKeepTheirWidthsAndNeighbours)
{
    Load(SeasonLeague(8));
    PLAYER_RECORD* p = Roster_GetPlayer(0);
    EXPECT_EQ(Get(p, 0), 0) << "no record reads 0";
    EXPECT_EQ(p->seasonSlots[0], -1);
    ASSERT_EQ(SeasonStats_AddToField(p, nullptr, 0, 100), 1);
    EXPECT_NE(p->seasonSlots[0], -1) << "the first add gives him a record";
    EXPECT_EQ(Get(p, 0), 100);
    SeasonStats_AddToField(p, nullptr, 0, 100);
    // The sum wraps instead of stopping at the maximum: 200 - 128 = 72. This value stays in place
    // as a marker for the writes that follow.
    EXPECT_EQ(Get(p, 0), 72) << "200 in 7 bits";

    // Rows at a field's limit read back unchanged, such as 127 or 8191. Rows above it keep the low
    // bits: 8192 in field 2 reads 0, and 70000 in field 16 reads 4464. Field 17 keeps its sign.
    const struct {
        int32_t field;
        int32_t value;
        int32_t reads;
    } cases[] = {{1, 127, 127}, {2, 8191, 8191}, {2, 8192, 0}, {10, 65535, 65535}, {16, 70000, 70000 - 65536},
                 {17, -5, -5},  {15, 32767, 32767}, {5, 1023, 1023}, {18, 9, 1}, {31, 1, 1}, {30, 0, 0}};
    for (const auto& c : cases) {
        SeasonStats_SetField(p, nullptr, c.field, c.value);
        EXPECT_EQ(Get(p, c.field), c.reads) << "field " << c.field;
    }
    EXPECT_EQ(Get(p, 0), 72) << "writes keep the neighbours";
    EXPECT_EQ(Get(p, 1), 127);
    EXPECT_EQ(Get(p, 32), 0);
    EXPECT_EQ(Get(p, 33), -1);
    EXPECT_EQ(Get(p, 77), 72) << "other ids read statistic 0";

    // Marking field 24 must leave 23 and 25 at 0, and the mark reads back as 1, not as the 5 that
    // was written.
    SeasonStats_SetField(p, nullptr, 24, 5);
    EXPECT_EQ(Get(p, 23), 0);
    EXPECT_EQ(Get(p, 24), 1);
    EXPECT_EQ(Get(p, 25), 0);
    SeasonStats_SetField(p, nullptr, 24, 0);
    EXPECT_EQ(Get(p, 24), 0) << "a zero clears the choice";
    SeasonStats_SetField(p, nullptr, 29, 1);
    EXPECT_EQ(Get(p, 28), 0);
    EXPECT_EQ(Get(p, 29), 1);

    // Field 1 held 127 from the table above; clearing it must leave the 72 in field 0 alone.
    SeasonStats_ClearField(p, 1, 0);
    EXPECT_EQ(Get(p, 1), 0);
    EXPECT_EQ(Get(p, 0), 72);
}

TEST_F(SeasonStatsTest, TheFirstAndLatestTeamOfASeason)
{
    Load(SeasonLeague(8));
    PLAYER_RECORD* p = Roster_GetPlayer(1);
    // Only the addresses of these teams matter; they are not part of the roster.
    TEAM_RECORD x{}, y{}, z{};
    SeasonStats_SetField(p, &x, 3, 1);
    SeasonStats_SetField(p, &x, 3, 2);
    // The record can be fetched only after the first write, because until then the player's slot
    // is -1. The second write with the same team must not fill refs[1].
    SEASON_STAT_RECORD* r = Roster_GetSeasonStat(p->seasonSlots[0]);
    EXPECT_EQ(r->refs[0], &x);
    EXPECT_EQ(r->refs[1], nullptr);
    SeasonStats_SetField(p, &y, 3, 3);
    EXPECT_EQ(r->refs[1], &y);
    SeasonStats_SetField(p, &z, 3, 4);
    EXPECT_EQ(r->refs[0], &x);
    EXPECT_EQ(r->refs[1], &z) << "a third team replaces the second";
}

TEST_F(SeasonStatsTest, PlayoffsReadAndWriteTheirOwnRecord)
{
    Load(SeasonLeague(8));
    PLAYER_RECORD* p = Roster_GetPlayer(2);
    SeasonStats_SetField(p, nullptr, 9, 11);
    SeasonStats_BeginPlayoffs();
    SeasonStats_SetField(p, nullptr, 9, 4);
    EXPECT_NE(p->seasonSlots[22], -1);
    EXPECT_EQ(RosterPlayer_GetSeasonStat(p, 9, 0), 4.0f) << "slot 0 reads the playoffs";
    // Season slot 3 holds no record, which reads as 0 and is not an error.
    EXPECT_EQ(RosterPlayer_GetSeasonStat(p, 9, 3), 0.0f);
    EXPECT_EQ(RosterPlayer_GetCurrentSeasonStat(p, 9), 4.0f);
    SeasonStats_RestoreSplit();
    EXPECT_EQ(RosterPlayer_GetSeasonStat(p, 9, 0), 11.0f);
    EXPECT_EQ(RosterPlayer_GetCareerStat(p, 9), 11.0f) << "the playoffs are not career";
    // The other two players of the team have no record and add nothing, so the sum is this
    // player's 11 from the regular season.
    EXPECT_EQ(RosterTeam_SumSeasonStat(teams[0], 9, 0), 11.0f);

    // Mode 2 depends on the phase: 11 and 13 select the playoffs, 12 does not. Mode 5 selects them
    // even at phase 0, while the remaining modes stay with the regular season at phase 13.
    const struct {
        int32_t mode;
        int32_t phase;
        int32_t split;
    } modes[] = {{0, 13, 0}, {3, 13, 0}, {2, 13, 1}, {2, 11, 1}, {2, 12, 0}, {5, 0, 1}, {1, 13, 0}, {4, 13, 0}};
    for (const auto& m : modes) {
        GameMode_SetType(m.mode);
        GameMode_SetPhase(m.phase);
        // The split starts as the opposite of the expected one, so a selection that does nothing
        // fails, and the restore has a different value to return to.
        SeasonStats_SetSplit(1 - m.split);
        SeasonStats_SelectSplitForMode();
        EXPECT_EQ(SeasonStats_GetSplit(), m.split) << m.mode << "/" << m.phase;
        SeasonStats_RestoreSplit();
        EXPECT_EQ(SeasonStats_GetSplit(), 1 - m.split);
    }
    GameMode_SetType(2);
    GameMode_SetPhase(13);
    // The same mode and phase gave split 1 in the table above; the franchise selection must turn
    // it to 0.
    SeasonStats_SetSplit(1);
    SeasonStats_SelectSplitForFranchise();
    EXPECT_EQ(SeasonStats_GetSplit(), 0) << "franchise outside phase 11: the regular season";
}

TEST_F(SeasonStatsTest, RollOverMovesTheSeasonsOnAndFreesTheOldest)
{
    Load(SeasonLeague(8));
    PLAYER_RECORD* p = Roster_GetPlayer(0);
    SeasonStats_SetField(p, nullptr, 4, 7);
    int32_t current = p->seasonSlots[0];
    // An allocated index belongs to no player until it is stored in a slot, so the test stores it
    // in the last regular slot itself.
    p->seasonSlots[21] = static_cast<int16_t>(SeasonStats_AllocRecord());
    int32_t oldest = p->seasonSlots[21];
    // The count is taken after both allocations, so the roll-over alone accounts for the one extra
    // free record.
    int32_t free = SeasonStats_GetFreeCount();
    SeasonStats_NewSeason();
    EXPECT_EQ(p->seasonSlots[0], -1);
    EXPECT_EQ(p->seasonSlots[1], current);
    EXPECT_EQ(SeasonStats_GetField(1, p, 4), 7) << "last season's record";
    EXPECT_EQ(SeasonStats_GetFreeCount(), free + 1) << "the 21st season's record is free again";
    // The record freed last is the first one handed out again.
    EXPECT_EQ(SeasonStats_AllocRecord(), oldest);

    SeasonStats_ClearPlayer(p);
    for (int32_t s = 0; s < 22; ++s) EXPECT_EQ(p->seasonSlots[s], -1) << s;
}

TEST_F(SeasonStatsTest, AnEmptyListTakesTheFirstComputerTeamsOldestRecord)
{
    Load(SeasonLeague(3));
    for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(SeasonStats_AllocRecord(), 2 - i) << "the list pops from its end";
    ASSERT_EQ(SeasonStats_GetFreeCount(), 0);
    // Team 0 (players 0-2) is a user's; player 0 and player 4 hold a 21st season, player 3 a 5th.
    GameMode_SetUserTeam(GameMode_GetTeam(0), 1);
    // The three records were popped from the list without an owner, so they are assigned here by
    // hand. The search goes by age first and by team second: record 0 from player 4, then 2 from
    // player 0, then 1 from player 3.
    Roster_GetPlayer(0)->seasonSlots[21] = 2;
    Roster_GetPlayer(3)->seasonSlots[5] = 1;
    Roster_GetPlayer(4)->seasonSlots[21] = 0;
    EXPECT_EQ(SeasonStats_AllocRecord(), 0) << "the oldest season of the computer team first";
    // The player who loses a record must not keep its index, or two players would share it.
    EXPECT_EQ(Roster_GetPlayer(4)->seasonSlots[21], -1);
    EXPECT_EQ(SeasonStats_AllocRecord(), 2) << "then the user team's of the same season";
    EXPECT_EQ(SeasonStats_AllocRecord(), 1) << "then younger seasons";
    EXPECT_EQ(SeasonStats_AllocRecord(), -1) << "nothing left";
    PLAYER_RECORD* p = Roster_GetPlayer(5);
    EXPECT_EQ(SeasonStats_SetField(p, nullptr, 0, 1), 0) << "no record: the setter reports it";
    EXPECT_EQ(p->seasonSlots[0], -1);
    // With no record of that season left in the team, the result is 0xFFFF.
    EXPECT_EQ(SeasonStats_TakeFromTeam(teams[0], 21), 0xFFFFu);
}

TEST_F(SeasonStatsTest, AllocationHandsOutEveryFreeIndexOnceAndNeverOneOutsideTheTable)
{
    const int32_t sizes[] = {1, 40, 12000, 12005};
    for (int32_t records : sizes) {
        Load(SeasonLeague(records));
        Roster_GetPlayer(0)->seasonSlots[3] = 0;
        // The list has to be rebuilt after the slot was edited by hand; otherwise record 0 would
        // count as both held and free.
        SeasonStats_OnRosterLoaded();
        // One record is held by player 0, and the list covers at most 12000: 40 records give 39
        // free, while 12000 and 12005 both give 11999. A table of one record gives 0, so the loop
        // below is skipped.
        int32_t expected = (records < 12000 ? records : 12000) - 1;
        ASSERT_EQ(SeasonStats_GetFreeCount(), expected) << records;
        std::set<int32_t> seen;
        for (int32_t i = 0; i < expected; ++i) {
            int32_t index = SeasonStats_AllocRecord();
            // Index 0 is excluded because player 0 holds it.
            ASSERT_TRUE(index > 0 && index < records) << index;
            ASSERT_TRUE(seen.insert(index).second) << "index " << index << " twice";
        }
        EXPECT_EQ(SeasonStats_GetFreeCount(), 0);
        EXPECT_EQ(SeasonStats_GetLowWaterMark(), 0);
        EXPECT_EQ(SeasonStats_AllocRecord(), 0) << "then player 0's record is taken, " << records;
    }
}

TEST_F(SeasonStatsTest, TheFreeListSavesAndLoadsBackAndABadFormIsRebuilt)
{
    Load(SeasonLeague(50));
    Roster_GetPlayer(1)->seasonSlots[0] = 7;
    SeasonStats_OnRosterLoaded();
    for (int32_t i = 0; i < 5; ++i) SeasonStats_AllocRecord();
    // The saved form has a fixed size, a 4-byte count and room for 12000 entries of 2 bytes,
    // however few are in use.
    ASSERT_EQ(SeasonStats_GetSaveSize(), 24004u);
    std::vector<uint8_t> saved(24004);
    ASSERT_EQ(SeasonStats_SaveFreeList(saved.data(), 24004), 24004u);
    EXPECT_EQ(SeasonStats_SaveFreeList(saved.data(), 24003), 0u);
    // The rebuild returns the five allocated records to the list, so the load has to bring back
    // the shorter saved list for the second save to match.
    SeasonStats_OnRosterLoaded();
    EXPECT_EQ(SeasonStats_LoadFreeList(saved.data(), 24004), 1);
    std::vector<uint8_t> again(24004);
    SeasonStats_SaveFreeList(again.data(), 24004);
    EXPECT_EQ(again, saved) << "byte-identical";

    // Entries start after the 4-byte count, so entry 2 is at byte 8.
    auto put16 = [](std::vector<uint8_t>& b, uint32_t entry, int16_t v) { std::memcpy(&b[4 + 2 * entry], &v, 2); };
    struct BAD {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const BAD bad[] = {
        {"count above 12,000", [](std::vector<uint8_t>& b) { Image_Put(b, 0, 12001); }},
        {"entry outside the table", [&](std::vector<uint8_t>& b) { put16(b, 2, 50); }},
        {"negative entry", [&](std::vector<uint8_t>& b) { put16(b, 0, -1); }},
        {"repeated entry", [&](std::vector<uint8_t>& b) { std::memcpy(&b[4 + 2], &b[4], 2); }},
        {"entry held by a player", [&](std::vector<uint8_t>& b) { put16(b, 1, 7); }},
    };
    for (const BAD& b : bad) {
        std::vector<uint8_t> form = saved;
        b.damage(form);
        EXPECT_EQ(SeasonStats_LoadFreeList(form.data(), 24004), 0) << b.what;
        // A refused form still leaves a usable list: 50 records less record 7, which player 1
        // holds, are 49.
        EXPECT_EQ(SeasonStats_GetFreeCount(), 49) << "rebuilt from the roster: " << b.what;
    }
    EXPECT_EQ(SeasonStats_LoadFreeList(saved.data(), 100), 0) << "a short form";
}

}  // namespace

namespace {

TEST_F(SeasonStatsTest, ASlotNotInUseKeepsNoRecordTheListHandsOut)
{
    std::vector<uint8_t> image = SeasonLeague(4);
    Load(image);
    PLAYER_RECORD* unused = Roster_GetPlayer(5);
    unused->flags = 0;
    unused->seasonSlots[3] = 1;
    unused->seasonSlots[22] = 2;
    SeasonStats_OnRosterLoaded();
    EXPECT_EQ(unused->seasonSlots[3], -1);
    EXPECT_EQ(unused->seasonSlots[22], -1) << "nor its playoffs";
    // Records 1 and 2 count as free although the unused player named them. His slots must be
    // cleared in the same pass, or he would still refer to records that are later given to others.
    EXPECT_EQ(SeasonStats_GetFreeCount(), 4);
}

}  // namespace
