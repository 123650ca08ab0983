// The stored-game box score: its rows (the players of the shown side and the totals), the cells of
// players who did not play, the order its columns sort in, series paging and the selection of
// games by key; and the live line score's periods.
#include "hpl/code/menus/boxscore.h"
#include "hpl/code/menus/bracketview.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "tests/support/engine_resources.h"

namespace {

// The text id a cell starts with: its static id, or the id at the head of its chain.
uint32_t TextId(TEXT_HANDLE h)
{
    // A set low bit marks a word that is itself the id. Any other word leads to a pool node, and a
    // missing node or one of another kind gives 0.
    if (h.word & 1u) return h.word;
    const TEXT_NODE* node = TextHandle_GetNode(&h);
    return node != nullptr && node->kind == TEXT_NODE_ID ? node->payload : 0u;
}

// Gives every test an empty game history and a controller standing on root_, so a test can tell
// whether a screen opened by comparing Menu_GetTop with &root_.
class BoxScoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 96u << 20 is 96 MiB. The text pool is built on the game heap, so it comes after the
        // engine start, and TearDown shuts it down last.
        TestSupport_StartEngineResources(96u << 20);
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        StandIn_Reset();
        GameMode_Reset();
        BoxScoreHistory_Clear();
        BoxScore_ResetSelection();
        InputSync_Init();
        Menu_InitSystem();
        root_.name = u"BoxScoreTestRoot";
        root_.movieSet = 1;
        id_ = Menu_CreateController(&root_, 0x1F1A625Au);
        Main_SetMenuSystem(id_);
    }
    void TearDown() override
    {
        // The menus go first, while the input and the text pool they may still use are up; -1 then
        // withdraws the controller's id from the main module.
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        InputSync_Shutdown();
        BoxScoreHistory_Clear();
        BoxScore_ResetSelection();
        GameMode_Reset();
        StandIn_Reset();
        TextPool_Shutdown();
    }
    // Looked up from the id on each call, so no controller pointer is kept between calls.
    MENU_CONTROLLER* C() const { return Menu_GetControllerById(id_); }

    // A stored game whose home side has `players` lines; line i's values from the callback.
    BOX_SCORE_GAME* AddGame(PACKED_DATE key, int32_t players, BOX_SCORE_LINE_VALUES (*values)(int32_t))
    {
        BOX_SCORE_GAME* g = BoxScoreHistory_AddGame(key);
        for (int32_t i = 0; i < int32_t(BOX_SCORE_LINES_PER_SIDE); ++i) {
            // Index -1 with a null player marks an unfilled line. The away side keeps these marks
            // on all its lines, which leaves it with the totals row alone.
            g->home[i].playerIndex = g->away[i].playerIndex = -1;
            g->home[i].player = g->away[i].player = nullptr;
        }
        for (int32_t i = 0; i < players; ++i) {
            BoxScoreLine_Set(&g->home[i], values(i));
            g->home[i].playerIndex = i;
            // The line points into the fixture's own records, which outlive the history because
            // TearDown clears it first. players must not exceed BOX_SCORE_LINES_PER_SIDE, the
            // length of players_.
            g->home[i].player = &players_[i];
        }
        return g;
    }
    MENU_LIST* OpenStored(PACKED_DATE key)
    {
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. Callers check the list for null themselves.
        EXPECT_EQ(BoxScore_ShowGame(C(), key), 1);
        return Menu_GetFocusedList(C());
    }
    // The stored rows in the list's order (build row of each display row).
    static std::vector<int32_t> Order(const MENU_LIST* l)
    {
        std::vector<int32_t> rows;
        // A row's id is its build row plus one, so one is taken off to get the index that
        // BoxScore_GetRow and the cell texts use.
        for (int32_t r = 0; r < l->rows; ++r) rows.push_back(static_cast<int32_t>(MenuList_GetRowId(l, r)) - 1);
        return rows;
    }

    PLAYER_RECORD players_[BOX_SCORE_LINES_PER_SIDE] = {};
    MENU_DEFINITION root_{};
    int32_t id_ = -1;
};

BOX_SCORE_LINE_VALUES Scorer(int32_t i)
{
    BOX_SCORE_LINE_VALUES v{};
    v.minutes = 10 + i;
    v.fieldGoalsMade = i;
    v.fieldGoalsAttempted = 2 * i + 1;
    v.threesMade = i % 2;
    v.threesAttempted = 2;
    v.freeThrowsMade = 1;
    v.freeThrowsAttempted = 2;
    v.assists = i;
    v.steals = 1;
    v.offensiveRebounds = 1;
    v.defensiveRebounds = i;
    return v;
}

TEST_F(BoxScoreTest, NineFilledLinesOfTwelveGiveTenRowsTheLastSummingTheNine)
{
    AddGame(100, 9, Scorer);
    MENU_LIST* list = OpenStored(100);
    ASSERT_EQ(Menu_GetTop(C()), &BoxScoreMenu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(BoxScore_CountRows(), 10);
    EXPECT_EQ(list->rows, 10);
    EXPECT_EQ(BoxScore_GetRow(9), nullptr) << "the last row is the totals row";
    int32_t points = 0, assists = 0, rebounds = 0;
    for (int32_t i = 0; i < 9; ++i) {
        const BOX_SCORE_LINE_VALUES v = Scorer(i);
        points += 2 * v.fieldGoalsMade + v.threesMade + v.freeThrowsMade;
        assists += v.assists;
        rebounds += v.offensiveRebounds + v.defensiveRebounds;
    }
    // A null line asks for the totals, matching the null that BoxScore_GetRow gives for the totals
    // row.
    EXPECT_EQ(BoxScore_LineValue(nullptr, BOX_COLUMN_POINTS), points);
    EXPECT_EQ(BoxScore_LineValue(nullptr, BOX_COLUMN_ASSISTS), assists);
    EXPECT_EQ(BoxScore_LineValue(nullptr, BOX_COLUMN_REBOUNDS), rebounds);
    // Nine lines with two free throw attempts each.
    EXPECT_EQ(BoxScore_LineAttempts(nullptr, BOX_COLUMN_FREE_THROWS), 18);
    EXPECT_EQ(TextId(BoxScore_StoredCellText(9, BOX_COLUMN_PLAYER)), LSTEXT_BOX_TOTALS);
    EXPECT_EQ(TextId(BoxScore_StoredCellText(9, BOX_COLUMN_FIELD_GOALS)), LSTEXT_BOX_MADE_ATTEMPTED);

    // The away side of this game has no lines: the totals row alone, every sum 0.
    BoxScore_SwitchSide();
    EXPECT_EQ(BoxScore_CountRows(), 1);
    EXPECT_EQ(BoxScore_LineValue(nullptr, BOX_COLUMN_POINTS), 0);
}

BOX_SCORE_LINE_VALUES WithBench(int32_t i)
{
    BOX_SCORE_LINE_VALUES v = Scorer(i);
    if (i == 1) v = BOX_SCORE_LINE_VALUES{};  // did not play
    if (i == 2) {                             // 3 of 4
        v.fieldGoalsMade = 3;
        v.fieldGoalsAttempted = 4;
    }
    if (i == 3) {  // 5 of 10
        v.fieldGoalsMade = 5;
        v.fieldGoalsAttempted = 10;
    }
    if (i == 0) {  // 0 of 0
        v.fieldGoalsMade = 0;
        v.fieldGoalsAttempted = 0;
    }
    return v;
}

TEST_F(BoxScoreTest, APlayerWhoDidNotPlayShowsTheReasonAndSortsLastBothWays)
{
    AddGame(100, 4, WithBench);
    MENU_LIST* list = OpenStored(100);
    ASSERT_NE(list, nullptr);
    // The minutes cell of a player who did not play carries the reason; the other columns checked
    // here show either the did-not-play mark or nothing.
    EXPECT_EQ(TextId(BoxScore_StoredCellText(1, BOX_COLUMN_MINUTES)), LSTEXT_BOX_REASON);
    for (int32_t c : {BOX_COLUMN_ASSISTS, BOX_COLUMN_STEALS, BOX_COLUMN_FOULS, BOX_COLUMN_PLUS_MINUS})
        EXPECT_EQ(TextId(BoxScore_StoredCellText(1, c)), LSTEXT_BOX_DID_NOT_PLAY) << "column " << c;
    for (int32_t c : {BOX_COLUMN_POINTS, BOX_COLUMN_REBOUNDS, BOX_COLUMN_FIELD_GOALS, BOX_COLUMN_FREE_THROWS})
        EXPECT_EQ(TextId(BoxScore_StoredCellText(1, c)), LSTEXT_BOX_EMPTY) << "column " << c;
    EXPECT_EQ(TextId(BoxScore_StoredCellText(0, BOX_COLUMN_MINUTES)), LSTEXT_BOX_INTEGER);

    // Reversing the sort may reorder only build rows 0, 2 and 3. Row 1 stays fourth and the
    // totals, build row 4, stay fifth in both directions.
    for (int32_t column : {BOX_COLUMN_MINUTES, BOX_COLUMN_POINTS, BOX_COLUMN_FIELD_GOALS})
        for (int32_t descending : {0, 1}) {
            MenuList_SortByColumn(list, column, descending);
            const std::vector<int32_t> order = Order(list);
            ASSERT_EQ(order.size(), 5u);
            EXPECT_EQ(order[3], 1) << "column " << column << (descending ? " down" : " up") << ": the bench player after those who played";
            EXPECT_EQ(order[4], 4) << "and the totals row last";
        }
}

TEST_F(BoxScoreTest, StoredFieldGoalsSortByPercentageThreeOfFourAboveFiveOfTen)
{
    AddGame(100, 4, WithBench);
    MENU_LIST* list = OpenStored(100);
    ASSERT_NE(list, nullptr);
    MenuList_SortByColumn(list, BOX_COLUMN_FIELD_GOALS, 1);
    std::vector<int32_t> order = Order(list);
    EXPECT_EQ((std::vector<int32_t>{order[0], order[1], order[2]}), (std::vector<int32_t>{2, 3, 0}))
        << "75 % above 50 % above 0 of 0";
    // The keys themselves must rank 3 of 4 above 5 of 10, whatever the list does with ties or with
    // the direction.
    EXPECT_GT(BoxScore_LineSortKey(BoxScore_GetRow(2), BOX_COLUMN_FIELD_GOALS),
              BoxScore_LineSortKey(BoxScore_GetRow(3), BOX_COLUMN_FIELD_GOALS));
}

TEST_F(BoxScoreTest, ASeriesStopsAtTheFirstMissingKeyStartsOnItsLastGameForMinusOneAndWraps)
{
    for (PACKED_DATE key : {100u, 200u, 300u}) AddGame(key, 5, Scorer);
    // 250 was not added above, so the series holds three games with indices 0 to 2.
    const PACKED_DATE keys[] = {100, 200, 300, 250, 400};
    Bracket_SelectSlot(3, 0);
    // The result packs the bracket's selection as slot * 2 + side: slot 3 with side 0 gives 6. The
    // -1 asks for the last game, index 2.
    EXPECT_EQ(BoxScore_ShowSeries(C(), keys, 5, -1), 6) << "the bracket's selection is kept: cell 3, top";
    EXPECT_EQ(Menu_GetTop(C()), &BoxScoreMenu_Playoffs);
    // Fetched once and read again after each paging call, so the pointer must refer to the live
    // selection and not to a snapshot.
    const BOX_SCORE_SELECTION* s = BoxScore_GetSelection();
    EXPECT_EQ(s->gameCount, 3) << "250 is not in the history";
    EXPECT_EQ(s->currentGame, 2);
    // Index 2 plus one reaches the count of 3 and wraps to 0; the step back from 0 then has to
    // give 2 again.
    BoxScore_NextGame(C());
    EXPECT_EQ(s->currentGame, 0) << "past the last game to the first";
    BoxScore_PreviousGame(C());
    EXPECT_EQ(s->currentGame, 2);
    TEXT_HANDLE t;
    BoxScore_LineScoreText(&t, 16);
    EXPECT_EQ(TextId(t), LSTEXT_BOX_GAME_NUMBER);

    // Back leaves the series and gives the bracket its selection again.
    Bracket_SelectSlot(5, 1);
    // The bracket was just moved to slot 5, side 1, so finding slot 3, side 0 after Back proves
    // the saved selection was restored and not merely left alone.
    Menu_SendEvent(C(), 0, MENU_EVENT_BACK);
    EXPECT_EQ(Menu_GetTop(C()), &root_);
    EXPECT_EQ(Bracket_GetSelectedSlot(), 3);
    EXPECT_EQ(Bracket_GetSelectedSide(), 0);
    // -1 means that no bracket selection is being kept.
    EXPECT_EQ(BoxScore_GetSelection()->savedBracketSelection, -1);

    // One game: no arrows, no game number.
    ASSERT_EQ(BoxScore_ShowGame(C(), 200), 1);
    // Node 16 held the game number of the series above; with a single game there is nothing to
    // page through, so all three texts stay empty.
    for (int32_t n : {14, 15, 16}) {
        TEXT_HANDLE empty;
        BoxScore_LineScoreText(&empty, n);
        EXPECT_EQ(empty.word, 0u) << "node " << n;
    }
}

TEST_F(BoxScoreTest, AMissingGameOpensNothingAndBadRowsOrSidesGiveNothing)
{
    AddGame(100, 5, Scorer);
    // 150 was never added, so the call returns 0 and the controller stays on its root page.
    EXPECT_EQ(BoxScore_ShowGame(C(), 150), 0);
    EXPECT_EQ(Menu_GetTop(C()), &root_);
    EXPECT_EQ(BoxScore_ShowGameRecord(C(), 0, nullptr), 0) << "outside online leagues: the history's game";
    ASSERT_EQ(BoxScore_ShowGame(C(), 100), 1);
    // Rows outside the filled lines give null, while cell texts asked for a bad row or column give
    // the empty text, so a caller always gets a handle to draw.
    EXPECT_EQ(BoxScore_GetRow(-1), nullptr);
    EXPECT_EQ(BoxScore_GetRow(12), nullptr);
    EXPECT_EQ(TextId(BoxScore_StoredCellText(40, BOX_COLUMN_POINTS)), LSTEXT_BOX_EMPTY);
    EXPECT_EQ(TextId(BoxScore_StoredCellText(0, 99)), LSTEXT_BOX_EMPTY);
    // Sides are 0 and 1; the values just outside that range are refused.
    EXPECT_EQ(BoxScore_GetLivePlayer(2, 0), nullptr);
    EXPECT_EQ(BoxScore_GetLivePlayer(-1, 0), nullptr);
    EXPECT_EQ(BoxScore_GetGameTeam(0), nullptr) << "a game the schedule does not know has no teams";
    EXPECT_EQ(BoxScore_GetGameTeam(5), nullptr);
}

}  // namespace
