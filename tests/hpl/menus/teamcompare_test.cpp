/*
 * Checks the texts of the team comparison page, from single formatted numbers to whole cells,
 * along with the game cast's navigation entry and the statistics frame. The fixture loads a sample
 * text database, and its helpers turn text handles into strings that the tests can compare. Rating
 * cells read the two global game teams, so those tests load the league first, fill the teams, read
 * the cells, and then empty the teams before the roster is shut down. The other tests need no
 * roster.
 */
#include "hpl/code/menus/teamcompare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucallback.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "common/code/roster/rosterdata.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/menus/statstexts.h"
#include "tests/common/txt/text_fixture.h"
#include "hpl/code/ratings/leaguetables.h"
#include "tools/roster/rosterwriter.h"
#include "tools/text/statstexts.h"

namespace {

// Value, Rating and Cell share one pattern: the call fills a local handle and returns a pointer to
// a handle, the text is resolved into a string of its own, and only then is the handle released.
class TeamCompareTest : public TextTest {
protected:
    // The sample league with rotation minutes (the team ratings weigh them) and reference players
    // of rising ratings (the ratings' normalisation reads them on the load).
    static int32_t LoadSampleLeague()
    {
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        for (int32_t i = 0; i < writer.Count(ROSTER_TABLE_PLAYERS); ++i) {
            PLAYER_RECORD* p = writer.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
            // Replaces only the low seven bits with 20 and keeps the upper bits of the word.
            p->word48 = static_cast<uint16_t>((p->word48 & ~0x7Fu) | 20u);
        }
        writer.SetCount(ROSTER_TABLE_SECOND_PLAYERS, 15);
        for (int32_t i = 0; i < 15; ++i) {
            PLAYER_RECORD* p = writer.As<PLAYER_RECORD>(ROSTER_TABLE_SECOND_PLAYERS, i);
            // Fifteen players over five positions give each position three, one from each rating
            // tier below.
            p->position = static_cast<uint8_t>(i % 5);
            p->playerId = static_cast<uint16_t>(7000 + i);
            // i / 5 picks a tier that starts at 45, 65 or 85, and the remainder adds 0 to 10.
            // Player 7, rating 3 gets 45 + 20 + (21 + 7) % 11 = 71. The highest possible value is
            // 95, which fits the byte.
            for (int32_t r = 0; r < 50; ++r) p->ratings[r] = static_cast<uint8_t>(45 + (i / 5) * 20 + (r * 7 + i) % 11);
            for (int32_t k = 0; k < 23; ++k) p->seasonSlots[k] = -1;
        }
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        Roster_Init();
        // The result goes back to the caller to assert, because gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        return Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1);
    }
    void SetUp() override
    {
        TextTest::SetUp();
        std::vector<TEXT_TABLE_ROW> rows;
        StatsTexts_AddSample(&rows, false);
        AddDatabase(rows, 0, "stats_loc");
        StandIn_Reset();
    }
    void TearDown() override
    {
        // Both option words are global and decide whether ratings are hidden, so they are cleared
        // here, where it happens even if a test stops early.
        GameSettings_SetOptionWord(0x2A0u, 0);
        GameSettings_SetOptionWord(0x160u, 0);
        StandIn_Reset();
        GameCast_Reset();
        StatsFrame_Reset();
        TextTest::TearDown();
    }
    std::u16string Value(float v, int32_t kind)
    {
        TEXT_HANDLE out;
        const std::u16string s = Resolve(*TeamCompare_FormatValue(&out, v, kind));
        TextHandle_Release(&out);
        return s;
    }
    std::u16string Rating(float r)
    {
        TEXT_HANDLE out;
        const std::u16string s = Resolve(*TeamCompare_RatingText(&out, r));
        TextHandle_Release(&out);
        return s;
    }
    std::u16string Cell(int32_t cell)
    {
        TEXT_HANDLE out;
        const std::u16string s = Resolve(*TeamCompare_Cell(&out, cell));
        TextHandle_Release(&out);
        return s;
    }
};

TEST_F(TeamCompareTest, DisplayKindsShowTheirFormsAndAnUnknownKindShowsNothing)
{
    // 3725 seconds are 3600 + 2 * 60 + 5, shown as 1:02:05, and a negative time is held at zero.
    // 2.25 and 0.25 are exact in binary and so true ties at one decimal; they must round up to 2.3
    // and 0.3, where rounding half to even would give 2.2 and 0.2.
    const struct {
        float value;
        int32_t kind;
        const char16_t* shown;
    } kCases[] = {
        {12.4f, 0, u"12"},      {0.456f, 2, u"46%"},  {3725.0f, 4, u"1:02:05"}, {1.0f, 5, u"All"},
        {0.0f, 5, u"None"},     {0.25f, 5, u"0.3"},   {7.0f, 6, u""},           {2.25f, 1, u"2.3"},
        {2.25f, 3, u"2.3"},     {5.0f, 7, u""},       {5.0f, -1, u""},          {-3.0f, 4, u"0:00:00"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Value(c.value, c.kind), c.shown) << "value " << c.value << " kind " << c.kind;
}

TEST_F(TeamCompareTest, RatingsBelowOneHundredthShowThePlaceholderAndAboveOneAreHeldToOneHundred)
{
    // 0.01 is the lowest rating shown as a number. 0.996 reaches 100 by rounding 99.6, while 1.3
    // gets there by the upper limit.
    const struct {
        float rating;
        const char16_t* shown;
    } kCases[] = {{0.004f, u"--"}, {-0.5f, u"--"}, {0.01f, u"1"}, {0.5f, u"50"}, {0.996f, u"100"}, {1.3f, u"100"}};
    for (const auto& c : kCases) EXPECT_EQ(Rating(c.rating), c.shown) << c.rating;
}

TEST_F(TeamCompareTest, TheRatingCellsShowTheGameTeamsOwnRatings)
{
    // The sample league: its two teams' ratings fitted to the league's range on the load.
    ASSERT_EQ(LoadSampleLeague(), 1);
    *Game_GetAwayTeam() = *Roster_GetTeam(0);
    *Game_GetHomeTeam() = *Roster_GetTeam(1);
    const TEAM_RECORD* away = Game_GetAwayTeam();
    const TEAM_RECORD* home = Game_GetHomeTeam();
    // The order here is the cell order: cells 0 to 2 are the away team's offense, defense and
    // blended ratings, and cells 3 to 5 are the same for the home team.
    const float kRatings[6] = {RosterTeam_GetOffenseRating(away), RosterTeam_GetDefenseRating(away), RosterTeam_GetBlendedRating0(away),
                               RosterTeam_GetOffenseRating(home), RosterTeam_GetDefenseRating(home), RosterTeam_GetBlendedRating0(home)};
    for (int32_t cell = 0; cell < 6; ++cell) {
        EXPECT_GE(kRatings[cell], 0.55f) << "cell " << cell << ": a league team rates within the league's range";
        // Both sides go through the same text form, so a mismatch means that the cell reads the
        // wrong team or rating.
        EXPECT_EQ(Cell(cell), Rating(kRatings[cell])) << "cell " << cell;
    }
    EXPECT_NE(Cell(0), Cell(3)) << "the fit sets the stronger team's first rating apart";
    *Game_GetAwayTeam() = TEAM_RECORD{};
    *Game_GetHomeTeam() = TEAM_RECORD{};
    Roster_Shutdown();
    // The load fitted the rating ranges to this league. They are reset apart from the roster, so
    // that no later test rates teams by them.
    League_ResetTeamRatingRanges();
    EXPECT_EQ(Cell(0), u"--") << "a game without teams rates nothing";
}

TEST_F(TeamCompareTest, TheHideOptionHidesTheAwayRatingsAndTheHomeOnesOnlyInItsDifficulty)
{
    // Ten idle players give a team the bottom of the league's range, 55.
    std::vector<PLAYER_RECORD> players(10);
    std::memset(players.data(), 0, players.size() * sizeof(PLAYER_RECORD));
    ASSERT_EQ(LoadSampleLeague(), 1);
    for (TEAM_RECORD* team : {Game_GetAwayTeam(), Game_GetHomeTeam()}) {
        *team = TEAM_RECORD{};
        team->playerCount = 10;
        // The teams point at players in this test's local vector, so they have to be emptied
        // before the test ends.
        for (int32_t i = 0; i < 10; ++i) team->players[i] = &players[i];
    }
    EXPECT_EQ(Cell(0), u"55") << "away first rating";
    EXPECT_EQ(Cell(3), u"55") << "home first rating";
    // This word alone hides the away ratings. The home ratings disappear only when the word at
    // 0x160 is 3 as well.
    GameSettings_SetOptionWord(0x2A0u, 1);
    EXPECT_EQ(Cell(0), u"--");
    EXPECT_EQ(Cell(3), u"55") << "the home ratings stay outside the difficulty";
    GameSettings_SetOptionWord(0x160u, 3);
    EXPECT_EQ(Cell(3), u"--");
    *Game_GetAwayTeam() = TEAM_RECORD{};
    *Game_GetHomeTeam() = TEAM_RECORD{};
    Roster_Shutdown();
    League_ResetTeamRatingRanges();
}

TEST_F(TeamCompareTest, EveryCellIsBoundOnceAndTheScreenSkipsComparisonRowSixteen)
{
    std::set<std::pair<NAME_HASH, NAME_HASH>> seen;
    std::set<uint32_t> cells;
    int32_t n = 0;
    // The table ends at the entry with a null function, and n counts the entries before it.
    for (const LAYOUT_TEXT_ENTRY* e = TeamCompare_LayoutCallbacks.text; e->function != nullptr; ++e, ++n) {
        // insert reports false in second when the pair is already there, so two cells bound to the
        // same element and field fail here.
        EXPECT_TRUE(seen.insert({e->element, e->field}).second) << "cell " << e->user << " has its own node";
        cells.insert(e->user);
    }
    EXPECT_EQ(n, TEAMCOMPARE_CELLS);
    EXPECT_EQ(cells.size(), static_cast<size_t>(TEAMCOMPARE_CELLS));
    EXPECT_EQ(Hash_Wide(u"teamcompare_row17"), Hash_Narrow("teamcompare_row17")) << "layout names match the cells' hashes";
    std::set<int32_t> shown;
    for (int32_t r = 0; r < TEAMCOMPARE_SCREEN_ROWS; ++r) {
        // Starts at -1, so that a screen row with a single source adds nothing more to the set.
        int32_t second = -1;
        shown.insert(TeamCompare_ScreenRowSource(r, &second));
        if (second >= 0) shown.insert(second);
    }
    shown.insert(1);  // the header's points
    for (int32_t row = 0; row < TEAMCOMPARE_ROWS; ++row) EXPECT_EQ(shown.count(row), row == 16 ? 0u : 1u) << "comparison row " << row;
    EXPECT_EQ(TeamCompare_ScreenRowSource(18, nullptr), -1);
    // Cell numbers outside the table give an empty text, not the placeholder of a missing rating.
    EXPECT_EQ(Cell(64), u"");
    EXPECT_EQ(Cell(-1), u"");
}

TEST_F(TeamCompareTest, ALabelOutsideTheRowsAndAPairOfOtherKindsAreEmpty)
{
    TEXT_HANDLE out;
    EXPECT_EQ(TeamCompare_RowLabel(&out, 23)->word, 0u);
    EXPECT_EQ(TeamCompare_RowLabel(&out, 1)->word, STATS_TEXT_ROW_LABEL_FIRST + 2u);
    EXPECT_EQ(Resolve(*TeamCompare_AwayPairCell(&out, 4, 5)), u"") << "row 4 is a percentage";
    TextHandle_Release(&out);
}

TEST_F(TeamCompareTest, TheGameCastsNavigationEntryDoesNothingOutsideItsSpecialEvent)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    // The game settings are shared and this fixture's TearDown does not restore these two fields,
    // so the test saves them and puts them back.
    const int32_t type = s->gameType, sub = s->subType;
    s->gameType = 0;
    s->subType = 1;
    GameCast_OpenFromNav(nullptr);  // a quick game: no menu is touched
    s->gameType = 7;
    s->subType = 2;
    GameCast_OpenFromNav(nullptr);
    EXPECT_EQ(GameCast_GetTeam(), nullptr);
    s->gameType = type;
    s->subType = sub;
}

// The frame without the layouts loaded: the state is kept, nothing is bound or shown.
TEST_F(TeamCompareTest, TheStatisticsFrameKeepsItsTitleAndStylesAndShowsTheModesBackground)
{
    // The frame receives the address of this word, and the title is asked for only later, so the
    // word is static and outlives the call.
    static const uint32_t kTitle = STATS_TEXT_GAME_STATS_TITLE;
    // The 9 is no known style, so it tests the fallback for the line style, while the valid style
    // B must be kept.
    StatsFrame_BindBanners(StatsTitle_Fixed, &kTitle, STATSFRAME_STYLE_B, 9);
    const STATS_FRAME_STATE* f = StatsFrame_GetState();
    EXPECT_EQ(f->style, STATSFRAME_STYLE_B);
    EXPECT_EQ(f->lineStyle, STATSFRAME_STYLE_A) << "an unknown style counts as A";
    EXPECT_EQ(f->bannersBound, 0) << "no banner in the resources";
    TEXT_HANDLE out;
    EXPECT_EQ(Resolve(*StatsFrame_TitleText(&out)), u"Team Comparison");
    TextHandle_Release(&out);
    StatsFrame_ShowBackground(1);
    EXPECT_EQ(f->background, 1);
    StatsFrame_ShowPlainBackground(nullptr);
    EXPECT_EQ(f->background, 0);
}

}  // namespace
