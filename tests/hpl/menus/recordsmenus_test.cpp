// The records screens' cells over the records book (dates by the row's kind, values in their
// category's format, holders), the refresh that starts over outside franchise mode, and the reset
// questions answered through the real popups.
#include "hpl/code/menus/recordsmenus.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/standin.h"
#include "tests/common/shell/profile_fixture.h"
#include "tests/common/txt/text_fixture.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "tools/text/statstexts.h"

namespace {

// Tests use kTeam + 1 as the neighbouring team whose rows must stay untouched or empty.
constexpr int32_t kTeam = 4;

// A player of league team kTeam who set a game's marks.
struct HOLDER {
    // The player points into this same object, at its team and name buffers, so a HOLDER must stay
    // where it was built and not be copied.
    TEAM_RECORD team{};
    PLAYER_RECORD player{};
    char16_t first[8] = u"Ida";
    char16_t last[8] = u"Sorel";
    HOLDER()
    {
        team.leagueIndex = kTeam;
        player.team = &team;
        player.firstName = first;
        player.lastName = last;
    }
    // Every game category at the value given, on 14 March 2026.
    void SetGame(float value)
    {
        // One value serves all categories, so a mark can break the record in one category and miss
        // it in another.
        float values[RECORDS_GAME_CATEGORIES];
        for (float& v : values) v = value;
        // Months count from 0 here, so 2 is March. A mark is offered to both the team's rows and
        // the league's, and it replaces what it reaches.
        RecordsBook_CheckGame(&player, 0, values, Date_Make(2026, 2, 14, 20, 0));
    }
};

class RecordsCellsTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // The cells give text handles, which resolve to strings only with the sample stats texts
        // loaded.
        std::vector<TEXT_TABLE_ROW> rows;
        StatsTexts_AddSample(&rows, false);
        AddDatabase(rows, 0, "records_loc");
        GameMode_Reset();
        RecordsBook_Reset();
    }
    void TearDown() override
    {
        // The book is shared by the tests of the program, so marks set here are wiped before the
        // next one.
        RecordsBook_Reset();
        // The franchise mode queued its desk package on the default device: it goes with the test.
        GameMode_SetType(LEAGUE_MODE_NONE);
        GameMode_Reset();
        TextTest::TearDown();
    }
    // Runs one of the cell functions and returns what it shows. The string is made before the
    // handle is released, since the text comes from the handle.
    std::u16string Shown(TEXT_HANDLE* (*cell)(TEXT_HANDLE*, int32_t, int32_t, int32_t), int32_t kind, int32_t category, int32_t table)
    {
        TEXT_HANDLE out;
        const std::u16string s = Resolve(*cell(&out, kind, category, table));
        TextHandle_Release(&out);
        return s;
    }
};

TEST_F(RecordsCellsTest, DatesShowTheSeasonPairTheRegionalDayOrThePlaceholderByKind)
{
    HOLDER h;
    // 90 beats the default league mark of 71, so the league row for category 0 carries this game's
    // date as well as the team's row.
    h.SetGame(90.0f);
    // The date's form follows the kind: a season starting in 2009 shows as 2009-10, a game as
    // month, day and year. Careers, rows not set and indexes out of range share the placeholder.
    const struct {
        int32_t kind, category, table;
        const char16_t* shown;
    } kCases[] = {
        {RECORDS_KIND_SEASON, 7, RECORDS_LEAGUE_TABLE, u"2009-10"},  // a default season of 2009
        {RECORDS_KIND_SEASON, 0, RECORDS_LEAGUE_TABLE, u"1962-63"},
        {RECORDS_KIND_CAREER, 0, RECORDS_LEAGUE_TABLE, u"--"},       // careers have no date
        {RECORDS_KIND_GAME, 0, kTeam, u"3/14/2026"},                 // month and day stored from 1
        {RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE, u"3/14/2026"},
        {RECORDS_KIND_PLAYOFF_GAME, 0, RECORDS_LEAGUE_TABLE, u"5/20/1986"},
        {RECORDS_KIND_GAME, 0, kTeam + 1, u"--"},                    // a team row never set
        {RECORDS_KIND_GAME, 10, RECORDS_LEAGUE_TABLE, u"--"},        // no such category
        {RECORDS_KIND_GAME, 0, 31, u"--"},                           // no such table
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Shown(RecordsCell_Date, c.kind, c.category, c.table), c.shown) << "kind " << c.kind << " category " << c.category
                                                                                  << " table " << c.table;
    // Resetting the league table clears its rows instead of restoring the defaults, so the season
    // that showed 2009-10 has no year left.
    RecordsBook_ResetTeam(RECORDS_LEAGUE_TABLE);
    EXPECT_EQ(Shown(RecordsCell_Date, RECORDS_KIND_SEASON, 7, RECORDS_LEAGUE_TABLE), u"--") << "a season row without a year";
}

TEST_F(RecordsCellsTest, ValuesFollowTheirCategoryFormatAndHoldersTheirNames)
{
    HOLDER h;
    // 12 is chosen to split the categories: below the 71 of category 0, so the default stays, but
    // level with the record of category 2, which a tie takes over.
    h.SetGame(12.0f);
    // A row that exists but was not set shows 0 with no holder, while a category outside the table
    // shows the placeholder.
    const struct {
        int32_t kind, category, table;
        const char16_t* value;
        const char16_t* holder;
    } kCases[] = {
        {RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE, u"71", u"Marcus Oduya"},  // the default holds
        {RECORDS_KIND_GAME, 2, RECORDS_LEAGUE_TABLE, u"12", u"Ida Sorel"},     // reached, so taken over
        {RECORDS_KIND_GAME, 0, kTeam, u"12", u"Ida Sorel"},
        {RECORDS_KIND_GAME, 0, kTeam + 1, u"0", u""},
        {RECORDS_KIND_SEASON, 1, RECORDS_LEAGUE_TABLE, u"50.4", u"Jarrel Quine"},  // per game
        {RECORDS_KIND_SEASON, 3, RECORDS_LEAGUE_TABLE, u"0.727", u"Arlo Benning"},  // a share
        {RECORDS_KIND_SEASON, 15, RECORDS_LEAGUE_TABLE, u"3.74", u"Pete Ashworth"},  // steals per game
        {RECORDS_KIND_CAREER, 0, RECORDS_LEAGUE_TABLE, u"38387", u"Marcus Oduya"},
        {RECORDS_KIND_CAREER, 21, RECORDS_LEAGUE_TABLE, u"--", u""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Shown(RecordsCell_Value, c.kind, c.category, c.table), c.value) << "kind " << c.kind << " category " << c.category;
        EXPECT_EQ(Shown(RecordsCell_Holder, c.kind, c.category, c.table), c.holder) << "kind " << c.kind << " category " << c.category;
    }
}

TEST_F(RecordsCellsTest, EnteringOutsideTheFranchiseShowsTheDefaultsAndTheFranchiseKeepsItsBook)
{
    HOLDER h;
    // Breaks the league record and sets a team row, so the refresh has something to drop in both
    // tables.
    h.SetGame(90.0f);
    // Outside franchise mode the refresh puts the default book back: the league shows 71 again and
    // the team row has no holder.
    RecordsMenu_Refresh(nullptr);
    EXPECT_EQ(Shown(RecordsCell_Value, RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE), u"71") << "an exhibition's record is not kept";
    EXPECT_EQ(Shown(RecordsCell_Holder, RECORDS_KIND_GAME, 0, kTeam), u"");

    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    // Set again because the refresh above dropped the first mark; now the mode is franchise and
    // the same refresh must leave it.
    h.SetGame(90.0f);
    RecordsMenu_Refresh(nullptr);
    EXPECT_EQ(Shown(RecordsCell_Value, RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE), u"90");
    EXPECT_EQ(Shown(RecordsCell_Holder, RECORDS_KIND_GAME, 0, kTeam), u"Ida Sorel");
}

// Asks the reset questions on a real menu stack with scripted answers, over a plain root menu.
class RecordsResetTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // Kept as a member because the menu stack works from this definition until the fixture
        // tears down.
        root_ = Definition(u"Root", 0, true);
        ASSERT_GT(Start(&root_), 0);
        // The screen's pad answers its questions: the script's.
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
        RecordsBook_Reset();
    }
    void TearDown() override
    {
        // An assertion can leave a test before it stops its script, so the script is stopped here
        // too.
        PopupScript_Stop();
        RecordsBook_Reset();
        MenuFixture::TearDown();
    }
    MENU_DEFINITION root_{};
};

TEST_F(RecordsResetTest, EachAnswerClearsItsRowsAndCancellingChangesNothing)
{
    constexpr int32_t kYes = 2, kNo = 3, kBack = -7;
    // The last three columns say which rows an answer empties: the chosen team's, another team's
    // and the league's. A team's table offers this team, all or cancel; the league's asks yes or
    // no and leaves the team rows alone.
    const struct {
        int32_t table;
        int32_t answer;
        bool teamCleared, otherTeamCleared, leagueCleared;
    } kCases[] = {
        {kTeam, RECORDS_RESET_CANCEL, false, false, false},
        {kTeam, kBack, false, false, false},  // the popup closed
        {kTeam, RECORDS_RESET_THIS_TEAM, true, false, false},
        {kTeam, RECORDS_RESET_ALL, true, true, true},
        {RECORDS_LEAGUE_TABLE, kNo, false, false, false},
        {RECORDS_LEAGUE_TABLE, kYes, false, false, true},
    };
    for (const auto& c : kCases) {
        // Brings the defaults back for each case, since an earlier answer may have emptied the
        // league rows.
        RecordsBook_Reset();
        HOLDER a, b;
        b.team.leagueIndex = kTeam + 1;
        // The marks 5 and 6 differ so the two teams' rows can be told apart, and both are under
        // 71, so the league row keeps its default.
        a.SetGame(5.0f);
        b.SetGame(6.0f);
        PopupScript_Start({c.answer});
        RecordsMenu_ResetRecords(Controller(), c.table);
        // An assertion, because the next line reads the first message and would be out of bounds
        // without one.
        ASSERT_EQ(PopupScript().messages.size(), 1u) << "one question, table " << c.table << " answer " << c.answer;
        EXPECT_EQ(PopupScript().messages[0], c.table == RECORDS_LEAGUE_TABLE ? RECORDS_TEXT_RESET_LEAGUE : RECORDS_TEXT_RESET_MESSAGE);
        PopupScript_Stop();
        // A cleared row holds 0. The value is compared in the book itself, not through the cells.
        EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_GAME, 0, kTeam)->value, c.teamCleared ? 0u : 5u) << "answer " << c.answer;
        EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_GAME, 0, kTeam + 1)->value, c.otherTeamCleared ? 0u : 6u) << "answer " << c.answer;
        // A season row is checked beside the game row, to show that a league reset covers more
        // than one kind.
        EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_SEASON, 0, RECORDS_LEAGUE_TABLE)->value, c.leagueCleared ? 0u : 4029u)
            << "answer " << c.answer;
        EXPECT_EQ(RecordsBook_GetRow(RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE)->value, c.leagueCleared ? 0u : 71u) << "answer " << c.answer;
    }
}

// The user-record screens' exit over the real profile slots and the real save-target profile.
class UserRecordHookTest : public ProfileTest {};

TEST_F(UserRecordHookTest, AChosenProfileWithoutANameIsDroppedAndItsSlotFreed)
{
    // Two profiles in slots 0 and 3, so that dropping one can be seen to spare the other.
    Profile_Create(0, u"Ann", 0, 1);
    Profile_Create(3, u"Cid", 0, 1);
    PROFILE_SLOT* cid = Profile_GetSlot(3);
    ASSERT_NE(cid, nullptr);

    // The function works on the save target. With none it must do nothing, though both slots are
    // in use.
    Profile_SetSaveTarget(nullptr);
    UserRecord_DropUnnamed(nullptr);
    EXPECT_EQ(Profile_GetSlot(3), cid) << "no chosen profile: nothing to drop";
    Profile_SetSaveTarget(cid);
    UserRecord_DropUnnamed(nullptr);
    EXPECT_EQ(Profile_GetSaveTarget(), cid) << "a named profile stays";
    EXPECT_EQ(Profile_GetSlot(3), cid);

    // Emptying the name is the one change between this call and the last, so the name alone
    // decides whether the profile is dropped.
    Profile_SetName(cid, u"");
    UserRecord_DropUnnamed(nullptr);
    EXPECT_EQ(Profile_GetSaveTarget(), nullptr) << "the screens' profile is cleared";
    // The slot is looked up again by number, as the old pointer should not be used once the slot
    // is freed.
    EXPECT_EQ(Profile_GetSlot(3), nullptr) << "its slot is freed";
    EXPECT_NE(Profile_GetSlot(0), nullptr);
}

}  // namespace
