/*
 * Exercises the league state behind the GameMode calls: which team sits in which slot, user flags,
 * typed names, box scores, and the block that all of this is saved to. The league is global and
 * points at roster teams, so the fixture loads a roster before clearing the league and drops it
 * only after clearing again. BuildTournament fills a varied state for the save tests, which write
 * it, load it and write it again. Equal bytes then stand for equal state, also where a load has to
 * be refused.
 */
#include "common/code/gamemodes/leaguemode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/camera/cameragameplay.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/schedule.h"
#include "common/code/shell/saverecord.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "tests/common/roster/roster_fixture.h"
#include "tools/saves/leagueblocks.h"

namespace {

// A full-size roster (30 teams, a 1,230-game template season) and a clean league.
class LeagueModeTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        ROSTER_WRITER w;
        RosterWriter_BuildLarge(&w, 400);
        ASSERT_TRUE(LoadSnapshot(w.Write())) << Roster_GetLastError();
        ResetLeague();
    }
    void TearDown() override
    {
        ResetLeague();
        Schedule_ResetModule();
        GameSettingsTest_Reset();
        RosterTest::TearDown();
    }
    static void ResetLeague()
    {
        GameMode_Reset();
        Calendar_Clear();
        Bracket_Clear();
        // The second argument is the schedule's capacity, so a test that inserts games has to load
        // the template again with room for them.
        Schedule_LoadTemplate(3, 0);
    }
    static std::vector<uint8_t> LeagueBlock()
    {
        std::vector<uint8_t> b(GameMode_GetSaveSize());
        GameMode_SaveState(b.data());
        return b;
    }
    // A tournament of roster teams 0-15 with typed names, seeds (slot 5 empty) and box scores.
    static void BuildTournament()
    {
        GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
        // The tables get different contents so that a mix-up shows: slot 2 holds team 2 in group 2
        // / 4 = 0, but stored playoff team 15 - 2 = 13. Seed 5 stays empty to cover the empty
        // marker.
        for (int32_t i = 0; i < 16; ++i) {
            GameMode_SetTeam(i, Roster_GetTeam(i));
            GameMode_SetTeamGroup(Roster_GetTeam(i), i / 4);
            if (i != 5) GameMode_SetSeedTeam(Roster_GetTeam(i), i);
            GameMode_SetStoredPlayoffTeam(i, Roster_GetTeam(15 - i));
        }
        GameMode_StoreTypedName(Roster_GetTeam(2), u"Nightowls");  // nine typed characters
        GameMode_SetTeamProfile(Roster_GetTeam(2), 77);
        GameMode_SetCurrentDate(Date_Make(2009, 3, 1, 0, 0));
        GameMode_SetSeasonNumber(3);
        GameMode_SetSingleTeamOption(1);
        BOX_SCORE_HISTORY* h = GameMode_GetSeasonBlock();
        h->extra[1] = 9;
        h->count = 2;
        for (int32_t g = 0; g < 2; ++g) {
            // Months count from 0, so these are 1 and 2 March. The low bits of a packed date
            // number the games of one minute, and | 1 makes each the first at 19:00.
            h->games[g].date = Date_Make(2009, 2, 1 + g, 19, 0) | 1;
            h->games[g].home[0].player = Roster_GetPlayer(g);
            h->games[g].home[0].playerIndex = g;
            BOX_SCORE_LINE_VALUES v = {};
            v.fieldGoalsAttempted = 20;
            v.fieldGoalsMade = 9;
            BoxScoreLine_Set(&h->games[g].home[0], v);
            // Index 0 belongs to the first roster player, so a line without a player needs -1.
            for (BOX_SCORE_LINE& line : h->games[g].away) line.playerIndex = -1;
        }
    }
};

// Slot 3 gets team 9 so that slot number and roster index differ, and the answer tells which table
// was read. In the two modes of the loop it is roster team 3 again.
TEST_F(LeagueModeTest, ModesZeroAndThreeAnswerFromTheRoster)
{
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    GameMode_SetTeam(3, Roster_GetTeam(9));
    EXPECT_EQ(GameMode_GetTeam(3), Roster_GetTeam(9));
    for (int32_t mode : {LEAGUE_MODE_NONE, LEAGUE_MODE_NONE_SAVED}) {
        GameMode_SetType(mode);
        EXPECT_EQ(GameMode_GetTeam(3), Roster_GetTeam(3)) << mode;
        EXPECT_EQ(GameMode_GetTeamCount(), Roster_GetTeamCount()) << mode;
    }
    EXPECT_EQ(GameMode_GetTeam(32767), nullptr);
}

TEST_F(LeagueModeTest, TheTeamCountFollowsTheHighestFilledSlot)
{
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    for (int32_t i = 0; i < 8; ++i) GameMode_SetTeam(i, Roster_GetTeam(i));
    EXPECT_EQ(GameMode_GetTeamCount(), 8);
    EXPECT_EQ(Roster_GetTeam(6)->leagueIndex, 6) << "a team knows its slot";
    // Clearing a middle slot cuts the count there: with 0 to 7 filled, emptying 5 gives 5,
    // although 6 and 7 were filled before.
    GameMode_SetTeam(5, nullptr);
    EXPECT_EQ(GameMode_GetTeamCount(), 5);
}

// The first call uses up the answer: it returns 1 and the next returns 0 with nothing else
// changed, so a caller has to act on the 1 at once.
TEST_F(LeagueModeTest, SignInIsAskedAtMostOnceAfterEachReset)
{
    int32_t on = 1;
    std::memcpy(GameSettings_GetOptions() + 112, &on, 4);
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    EXPECT_EQ(GameMode_NeedsSignIn(), 1) << "slot 7 holds nobody";
    EXPECT_EQ(GameMode_NeedsSignIn(), 0);
    GameMode_Reset();
    GameMode_SetType(LEAGUE_MODE_ONLINE);
    EXPECT_EQ(GameMode_NeedsSignIn(), 0) << "not a mode with a user slot";
    EXPECT_EQ(GameMode_NeedsSignIn(), 0);
}

// Flags on 1 and 4 of six slots make both walks cross the end: next from 4 passes 5 and 0 to reach
// 1, previous from 1 passes 0 and 5 to reach 4.
TEST_F(LeagueModeTest, FlaggedTeamsWalkWithWrap)
{
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    for (int32_t i = 0; i < 6; ++i) GameMode_SetTeam(i, Roster_GetTeam(i));
    GameMode_SetUserTeam(Roster_GetTeam(1), 1);
    GameMode_SetUserTeam(Roster_GetTeam(4), 1);
    EXPECT_EQ(GameMode_CountUserTeams(), 2);
    EXPECT_EQ(GameMode_GetFirstFlaggedTeam(), Roster_GetTeam(1));
    EXPECT_EQ(GameMode_GetNextFlaggedTeam(Roster_GetTeam(4)), Roster_GetTeam(1));
    EXPECT_EQ(GameMode_GetPrevFlaggedTeam(Roster_GetTeam(1)), Roster_GetTeam(4));
    GameMode_InitFocusTeam();
    EXPECT_EQ(GameMode_GetUserTeam(), Roster_GetTeam(1)) << "a tournament focuses its first user team";
    // The focus steps by slot, not by flag: it moves from 1 to 2 although team 2 is not a user
    // team.
    GameMode_NextFocusTeam();
    EXPECT_EQ(GameMode_GetFocusPosition(), 2);
    GameMode_SwapTeams(1, 2);
    EXPECT_EQ(GameMode_IsUserTeam(Roster_GetTeam(1)), 1) << "the flag goes with the team";
    EXPECT_EQ(GameMode_GetTeam(2), Roster_GetTeam(1));
}

// Storing a name both cuts it to eight characters and marks the team as a user team; editing that
// team undoes both at once. A team outside the league has no buffer, so callers must expect null.
TEST_F(LeagueModeTest, TypedNamesKeepEightCharactersAndEditingAUserTeamClearsIt)
{
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    GameMode_SetTeam(0, Roster_GetTeam(0));
    // (The keyboard's side of the entry runs with the text entry's own checks.)
    GameMode_StoreTypedName(Roster_GetTeam(0), u"Nightowls");
    EXPECT_EQ(std::u16string(GameMode_GetTeamNameBuffer(Roster_GetTeam(0))), u"Nightowl");
    EXPECT_EQ(GameMode_IsUserTeam(Roster_GetTeam(0)), 1);
    GameMode_EditTeamName(Roster_GetTeam(0), nullptr);
    EXPECT_EQ(std::u16string(GameMode_GetTeamNameBuffer(Roster_GetTeam(0))), u"");
    EXPECT_EQ(GameMode_IsUserTeam(Roster_GetTeam(0)), 0);
    EXPECT_EQ(GameMode_GetTeamNameBuffer(Roster_GetTeam(20)), nullptr) << "not in the league";
}

TEST_F(LeagueModeTest, TheSaveBlockFitsABufferOfItsSizeAtAnyAddress)
{
    BuildTournament();
    // The block starts one byte in and covers bytes 1 to size. The 0xCD bytes at 0 and size + 1
    // are guards that a write on either side would change.
    std::vector<uint8_t> room(GameMode_GetSaveSize() + 4, 0xCD);
    GameMode_SaveState(room.data() + 1);
    EXPECT_EQ(room[0], 0xCD);
    EXPECT_EQ(room[GameMode_GetSaveSize() + 1], 0xCD) << "nothing past the block";
    EXPECT_EQ(std::memcmp(room.data() + 1, LeagueBlock().data(), GameMode_GetSaveSize()), 0);
    // Loaded from that odd address and saved again at an aligned one: the same bytes. (The block
    // is read where it lies; rounding the address up would move it past a buffer of its size.)
    ASSERT_EQ(GameMode_LoadState(room.data() + 1), 1) << GameMode_GetLoadError();
    std::vector<uint8_t> aligned(GameMode_GetSaveSize() + 4, 0);
    GameMode_SaveState(aligned.data() + 4);
    EXPECT_EQ(std::memcmp(room.data() + 1, aligned.data() + 4, GameMode_GetSaveSize()), 0);
}

// The league, its calendar, schedule and bracket go out through the save data's league set and
// come back into a freshly reset program, which saves them again byte for byte.
TEST_F(LeagueModeTest, ALeagueSavedThroughTheSaveDataLoadsBackWhole)
{
    BuildTournament();
    for (int32_t i = 0; i < 30; ++i) Calendar_AddEvent(i % 3 == 0 ? 12 : 27, i, Date_Make(2009, 3, 1 + i % 25, 0, 0), i % 2);
    // Loading starts the schedule afresh, so it comes before the inserts; 240 leaves room for the
    // bracket's games too.
    Schedule_LoadTemplate(3, 240);
    for (int32_t i = 0; i < 40; ++i) {
        SCHEDULE_GAME* g = Schedule_InsertGame(Date_Make(2009, 1 + i / 20, 1 + i % 20, 19, 0));
        ASSERT_NE(g, nullptr);
        g->home = static_cast<int16_t>(i % 16);
        g->away = static_cast<int16_t>((i + 5) % 16);
        if (i < 30) {
            Roster_SetByteA(g, 0, static_cast<uint8_t>(20 + i));
            Roster_SetByteB(g, 0, 25);
            g->flags |= SCHEDULE_FLAG_FINAL;
        }
    }
    int32_t one = 1;
    // With these four ints at 1 a single win settles a series. The count after the load depends on
    // it: four first-round and two second-round games make the 6 in 40 + 6.
    for (int32_t r = 0; r < 4; ++r) std::memcpy(GameSettings_GetOptions() + 260 + 4 * r, &one, 4);
    const int16_t pairs[16] = {0, 1, 2, 3, -1, -1, -1, -1, 4, 5, 6, 7, -1, -1, -1, -1};
    Bracket_Create(Date_Make(2009, 3, 2, 0, 0), 8, pairs);
    for (int32_t s = 0; s < 4; ++s) {
        SCHEDULE_GAME* g = Series_GetGame(0, s, 0);
        ASSERT_NE(g, nullptr);
        Roster_SetByteA(g, 0, 80);
        g->flags |= SCHEDULE_FLAG_FINAL;
        // The bracket is told only the date and has to find the result in the schedule, so score
        // and final flag must be set before this call.
        Bracket_OnGameResult(g->date);
    }
    ASSERT_EQ(Series_GetFirstTeam(1, 0), 0) << "the bracket stands in its second round";
    ASSERT_NE(Series_GetGame(1, 1, 0), nullptr);

    // The set lies back to back: settings, camera, tuning, roster, then league mode, bracket, the
    // roster's league part, calendar and schedule state. The blocks table below repeats this order
    // from head on, so a change of layout belongs in both places.
    const uint32_t roster = SaveRecord_RosterBlockSize();
    const uint32_t head = static_cast<uint32_t>(GAMESETTINGS_SIZE) + static_cast<uint32_t>(SAVE_CAMERA_SIZE) + SAVE_TUNING_SIZE + roster;
    const uint32_t size = head + SAVE_LEAGUE_MODE_SIZE + 504 + SAVE_ROSTER_LEAGUE_SIZE + 20484 + 12;
    std::vector<uint8_t> saved(size);
    ASSERT_EQ(SaveRecord_FillLeagueSet(saved.data(), SAVE_TMG), 1);
    const uint8_t* block = saved.data() + head;
    int16_t emptySeed;
    // Seeds are two-byte values from offset 20 of the block, which puts slot 5 at 20 + 2 * 5 = 30.
    std::memcpy(&emptySeed, block + 20 + 2 * 5, 2);
    EXPECT_EQ(emptySeed, -1) << "the empty seed is stored as -1";

    // Without this reset the checks after the load could pass on values left over from the saved
    // league.
    ResetLeague();
    ASSERT_EQ(SaveRecord_ApplyLeagueSet(saved.data(), size, SAVE_TMG), 1)
        << GameMode_GetLoadError() << Schedule_GetLoadError() << Bracket_GetLoadError() << Calendar_GetLoadError();
    EXPECT_EQ(GameMode_GetSeedTeam(5), nullptr) << "and loads as none";
    EXPECT_EQ(GameMode_GetSeedTeam(6), Roster_GetTeam(6));
    EXPECT_EQ(std::u16string(GameMode_GetTeamNameBuffer(Roster_GetTeam(2))), u"Nightowl");
    EXPECT_EQ(Schedule_GetCount(), 40 + 6);
    EXPECT_EQ(Series_GetFirstTeamWins(0, 1), 1) << "the bracket counts its wins from the loaded schedule";
    EXPECT_EQ(BoxScoreHistory_FindGame(Date_Make(2009, 2, 2, 19, 0) | 1)->home[0].player, Roster_GetPlayer(1));

    std::vector<uint8_t> again(size);
    ASSERT_EQ(SaveRecord_FillLeagueSet(again.data(), SAVE_TMG), 1);
    // Comparing part by part names the one that differs. The parts before head and the roster's
    // league part between bracket and calendar are not compared.
    const struct {
        const char* name;
        uint32_t offset, size;
    } blocks[] = {
        {"league mode", head, SAVE_LEAGUE_MODE_SIZE},
        {"bracket", head + SAVE_LEAGUE_MODE_SIZE, 504},
        {"calendar", head + SAVE_LEAGUE_MODE_SIZE + 504 + SAVE_ROSTER_LEAGUE_SIZE, 20484},
        {"schedule state", head + SAVE_LEAGUE_MODE_SIZE + 504 + SAVE_ROSTER_LEAGUE_SIZE + 20484, 12},
    };
    for (const auto& b : blocks)
        EXPECT_EQ(std::memcmp(saved.data() + b.offset, again.data() + b.offset, b.size), 0) << b.name;
}

// Each case spoils one thing in a spec that otherwise loads, as the first assertion proves, so the
// refusal can be put down to it. Several sit right at a limit: team 30 of a 30-team roster, seed
// 32 where 31 is the last, player 400 of 0 to 399.
TEST_F(LeagueModeTest, ABadLeagueBlockIsRefusedWithTheLeagueUnchanged)
{
    LEAGUE_MODE_BLOCK_SPEC good;
    good.mode = LEAGUE_MODE_TOURNAMENT;
    const struct {
        void (*spoil)(LEAGUE_MODE_BLOCK_SPEC*);
        const char* why;
    } cases[] = {
        {[](LEAGUE_MODE_BLOCK_SPEC* s) { s->teams[3] = 30; }, "a roster index past the roster"},
        {[](LEAGUE_MODE_BLOCK_SPEC* s) { s->teams[3] = -2; }, "a negative roster index"},
        {[](LEAGUE_MODE_BLOCK_SPEC* s) { s->seeds[0] = 32; }, "a seed's league index of 32"},
        {[](LEAGUE_MODE_BLOCK_SPEC* s) { s->stored[15] = -5; }, "a stored playoff team below -1"},
        {[](LEAGUE_MODE_BLOCK_SPEC* s) { s->teamCount = 33; }, "a team count above 32"},
        {[](LEAGUE_MODE_BLOCK_SPEC* s) { s->mode = 9; }, "a mode without a meaning"},
        {[](LEAGUE_MODE_BLOCK_SPEC* s) { s->boxCount = 257; }, "a box-score count above 256"},
        {[](LEAGUE_MODE_BLOCK_SPEC* s) {
             s->games.resize(1);
             s->games[0].lines[4].player = 400;
         },
         "a box-score player past the roster"},
    };
    ASSERT_EQ(GameMode_LoadState(LeagueBlocks_WriteLeagueMode(good).data()), 1) << GameMode_GetLoadError();
    BuildTournament();
    const std::vector<uint8_t> before = LeagueBlock();
    for (const auto& c : cases) {
        LEAGUE_MODE_BLOCK_SPEC spec;
        spec.mode = LEAGUE_MODE_TOURNAMENT;
        c.spoil(&spec);
        EXPECT_EQ(GameMode_LoadState(LeagueBlocks_WriteLeagueMode(spec).data()), 0) << c.why;
        EXPECT_STRNE(GameMode_GetLoadError(), "") << c.why;
        // The whole block is compared, so a load has to finish checking before it stores its first
        // field; otherwise part of a bad block would stay behind.
        EXPECT_EQ(LeagueBlock(), before) << c.why << ": the league is unchanged";
    }
}

TEST_F(LeagueModeTest, BoxScoreLinesKeepTheirFieldsAndPackPlayersAsRosterIndices)
{
    BOX_SCORE_LINE line = {};
    BOX_SCORE_LINE_VALUES v = {};
    v.fieldGoalsAttempted = 38;
    v.fieldGoalsMade = 130;  // wider than its seven bits
    v.threesMade = 4;
    v.freeThrowsMade = 7;
    v.minutes = 41;
    v.offensiveRebounds = 40;
    v.plusMinus = -3;
    v.injured = 1;
    // Values too wide for their field stop at its maximum: 130 made goals become 127, where
    // dropping the high bits would give 130 - 128 = 2. Likewise 40 offensive rebounds become 31,
    // not 8.
    BoxScoreLine_Set(&line, v);
    BOX_SCORE_LINE_VALUES back = BoxScoreLine_Get(&line);
    EXPECT_EQ(back.fieldGoalsAttempted, 38);
    EXPECT_EQ(back.fieldGoalsMade, 127) << "kept at the field's largest value, not modulo";
    EXPECT_EQ(back.offensiveRebounds, 31);
    EXPECT_EQ(back.minutes, 41);
    EXPECT_EQ(back.plusMinus, -3);
    EXPECT_EQ(back.injured, 1);
    // Made field goals include the threes, so a three adds only 1 more: 254 + 4 + 7 = 265.
    EXPECT_EQ(BoxScoreLine_GetPoints(&line), 2 * 127 + 4 + 7);

    static BOX_SCORE_HISTORY history, loaded;
    std::memset(&history, 0, sizeof history);
    history.count = 3;
    history.games[0].home[0].player = Roster_GetPlayer(0);
    history.games[0].home[1].player = Roster_GetPlayer(399);
    PLAYER_RECORD stranger{};
    history.games[1].away[0].player = &stranger;
    history.games[200].date = 77;  // past the count: kept as saved
    std::vector<uint8_t> block(BOX_SCORE_SAVE_SIZE);
    BoxScoreHistory_Pack(&history, block.data());
    uint32_t first;
    std::memcpy(&first, block.data() + 4 + 8 + 24, 4);
    EXPECT_EQ(first, 399u);
    std::memcpy(&first, block.data() + 4 + 584 + 8 + 288, 4);
    EXPECT_EQ(first, 0xFFFFu) << "a player not in the roster saves as an empty line";
    BoxScoreHistory_Unpack(block.data(), &loaded);
    EXPECT_EQ(loaded.count, 3);
    EXPECT_EQ(loaded.games[0].home[0].player, Roster_GetPlayer(0)) << "index 0 is the first roster player";
    EXPECT_EQ(loaded.games[1].away[0].player, nullptr);
    EXPECT_EQ(loaded.games[200].date, 77u);
}

}  // namespace
