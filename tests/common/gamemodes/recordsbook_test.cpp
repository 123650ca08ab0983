/*
 * Exercises the book of records: offering a game's or a season's values to it, reading back
 * holders and scaled values, and saving it with holders written as offsets into the roster image.
 * A row is picked by kind, category and table, the table being the league's or a team's. The live
 * book points at name text inside the roster, so the fixture loads the roster before resetting the
 * book to its built-in holders, and resets it again before the roster goes. A refused load has to
 * leave the book as it was.
 */
#include "common/code/gamemodes/recordsbook.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/schedule.h"
#include "tests/common/roster/roster_fixture.h"
#include "tools/saves/leagueblocks.h"

namespace {

class RecordsBookTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        ASSERT_TRUE(LoadSnapshot(Sample())) << Roster_GetLastError();
        RecordsBook_Reset();
    }
    void TearDown() override
    {
        RecordsBook_Reset();
        Schedule_ResetModule();
        RosterTest::TearDown();
    }
};

TEST_F(RecordsBookTest, EquallingARecordTakesItAndOneBelowDoesNot)
{
    PLAYER_RECORD* p = Roster_GetPlayer(0);
    float values[RECORDS_GAME_CATEGORIES] = {70, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The second argument chooses the kind of game: 0 offers the values to the regular game
    // records, 1, as in the save test, to the playoff ones.
    RecordsBook_CheckGame(p, 0, values, Date_Make(2009, 1, 3, 19, 0));
    EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE)->isDefault, 1) << "one below the default's 71";
    values[0] = 71;
    RecordsBook_CheckGame(p, 0, values, Date_Make(2009, 1, 3, 19, 0));
    const RECORD_ROW* row = RecordsBook_GetRow(RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE);
    EXPECT_EQ(row->isDefault, 0) << "equalling it makes him the holder";
    EXPECT_EQ(row->lastName, p->lastName);
    // Date_Make counts months from 0 and the book shows them from 1, so month 1 reads back as 2,
    // February.
    EXPECT_EQ(RecordsBook_GetMonth(RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE), 2);
    EXPECT_EQ(RecordsBook_GetDay(RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE), 3);
    ASSERT_NE(p->team, nullptr);
    // One offer serves both tables; a team's table is found by its league index.
    const int32_t team = p->team->leagueIndex;
    EXPECT_EQ(Records_GetValue(RECORDS_KIND_GAME, 0, team), 71.0f) << "his team's table too";
}

TEST_F(RecordsBookTest, TheSeasonsPerGameRecordWaitsForTheTeamsLastGame)
{
    PLAYER_RECORD* p = Roster_GetPlayer(0);
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    GameMode_SetTeam(0, Roster_GetTeam(0));
    GameMode_SetTeam(1, Roster_GetTeam(1));
    ASSERT_EQ(p->team, Roster_GetTeam(0));
    Schedule_LoadTemplate(0, Schedule_GetTemplateCount(0));
    float values[RECORDS_SEASON_CATEGORIES] = {};
    values[0] = 4100;  // points
    values[1] = 60;    // points per game
    const PACKED_DATE first = Schedule_GetFirstGame()->date;
    // At the date of the first game the team still has games left. Total points only grow, so they
    // may count now, but an average of 60 could still fall and must not replace the default 50.4
    // until the season is over.
    RecordsBook_CheckSeason(p, RecordsBook_IsSeasonOver(p->team, first), 2009, values);
    EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_SEASON, 0, 0)->isDefault, 0) << "total points are offered after every game";
    EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_SEASON, 1, 0)->isDefault, 1) << "per game: not while the team has games left";
    RecordsBook_CheckSeason(p, RecordsBook_IsSeasonOver(p->team, Schedule_GetLastGame()->date), 2009, values);
    EXPECT_EQ(Records_GetValue(RECORDS_KIND_SEASON, 1, 0), 60.0f);
    EXPECT_EQ(RecordsBook_GetYear(RECORDS_KIND_SEASON, 1, 0), 2009);
}

TEST_F(RecordsBookTest, TheStoredValueShowsByItsFactor)
{
    EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_SEASON, 1, 0)->value, 504u);
    EXPECT_FLOAT_EQ(Records_GetValue(RECORDS_KIND_SEASON, 1, 0), 50.4f);
    EXPECT_EQ(RecordsBook_GetCategoryCount(RECORDS_KIND_PLAYOFF_GAME), 10);
    EXPECT_EQ(RecordsBook_GetCategoryCount(RECORDS_KIND_CAREER), 21);
    // Unlike a player's game record, which passes to whoever equals it, a streak has to be beaten:
    // 33 changes nothing, 34 takes it.
    EXPECT_EQ(RecordsBook_CheckWinStreak(33, 2), 0) << "an equal streak keeps its holder";
    EXPECT_EQ(RecordsBook_CheckWinStreak(34, 2), 1);
    const char16_t* first = nullptr;
    const char16_t* last = nullptr;
    Records_GetHolderName(RECORDS_KIND_CAREER, 0, 0, &first, &last);
    EXPECT_NE(last, nullptr) << "a default holder shows its built-in name";
}

TEST_F(RecordsBookTest, HoldersSaveRelativeToTheRosterAndABadReferenceIsRefused)
{
    PLAYER_RECORD* p = Roster_GetPlayer(2);
    float values[RECORDS_GAME_CATEGORIES] = {90, 40, 20, 30, 60, 40, 20, 20, 70, 20};
    RecordsBook_CheckGame(p, 1, values, Date_Make(2009, 4, 20, 19, 0));
    std::vector<uint8_t> saved(RecordsBook_GetSaveSize());
    RecordsBook_Save(saved.data());
    // Saving has to turn names into offsets in the output only; doing it in the live rows would
    // leave them without usable pointers.
    EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_PLAYOFF_GAME, 0, RECORDS_LEAGUE_TABLE)->firstName, p->firstName)
        << "the live book keeps its references";
    RecordsBook_Reset();
    ASSERT_EQ(RecordsBook_Load(saved.data()), 1);
    EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_PLAYOFF_GAME, 3, RECORDS_LEAGUE_TABLE)->lastName, p->lastName);

    std::vector<uint8_t> bad = saved;
    // This offset lies 16 bytes past the end of the roster image, so no name can start there.
    const uint32_t outside = Roster_GetImageSize() + 16;
    std::memcpy(bad.data() + 4, &outside, 4);
    EXPECT_EQ(RecordsBook_Load(bad.data()), 0);
    EXPECT_STRNE(RecordsBook_GetLoadError(), "");
    std::vector<uint8_t> again(RecordsBook_GetSaveSize());
    RecordsBook_Save(again.data());
    EXPECT_EQ(again, saved) << "the book is unchanged";
}

}  // namespace

namespace {

// Both pointers are cast to bytes because subtracting char16_t pointers would count two-byte
// characters, while the stored offsets count bytes. The name must lie inside the roster image.
uint32_t OffsetOf(const char16_t* name)
{
    return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(name) - reinterpret_cast<const uint8_t*>(Roster_GetImage()));
}

// A stored book names its holders by offsets into the roster image: each must start a name that
// ends inside the image.
TEST_F(RecordsBookTest, AStoredBookLoadsOnlyHoldersThatAreNamesOfTheRoster)
{
    const PLAYER_RECORD* p = Roster_GetPlayer(1);
    // The three offsets are the start of a name, one byte into it, where no name begins, and the
    // first byte past the image. Only the first may load.
    struct CASE {
        uint32_t first;
        int32_t loads;
    } cases[] = {
        {OffsetOf(p->firstName), 1},
        {OffsetOf(p->firstName) + 1, 0},
        {Roster_GetImageSize(), 0},
    };
    for (const CASE& c : cases) {
        // An earlier case may have loaded a holder, so each one starts again from the defaults
        // that the refusal check looks for.
        RecordsBook_Reset();
        LEAGUE_RECORD_ROW_SPEC row{c.first, OffsetOf(p->lastName), 504, 0, 0, 2010, 0};
        const std::vector<uint8_t> block = LeagueBlocks_WriteRecordsBook({{621, row}});
        EXPECT_EQ(RecordsBook_Load(block.data()), c.loads) << "offset " << c.first;
        if (c.loads == 0) {
            EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_SEASON, 1, 0)->isDefault, 1) << "the book is unchanged";
            continue;
        }
        const char16_t* first = nullptr;
        Records_GetHolderName(RECORDS_KIND_SEASON, 1, 0, &first, nullptr);
        // The same address, not just equal text: loading turns the offset back into a pointer into
        // the roster.
        EXPECT_EQ(first, p->firstName);
        EXPECT_FLOAT_EQ(Records_GetValue(RECORDS_KIND_SEASON, 1, 0), 50.4f);
    }
}

}  // namespace
