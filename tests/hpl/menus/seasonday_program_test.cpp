// A franchise day in the program booted on the sample folder: the season controller settles the
// first day's games of the sample league by the statistical simulation, and the statistics store
// answers their players' last-games, career and season splits from the box-score history and the
// season lines the settling wrote.
#include <gtest/gtest.h>

#include <algorithm>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/playerhighs.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "common/code/shell/profile.h"
#include "common/code/txt/gametext.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/season.h"
#include "tests/support/popup_script.h"
#include "tests/support/franchise_program.h"
#include "tests/support/sample_boot.h"

namespace {

class SeasonDayProgramTest : public FranchiseProgramTest {};

// Simulates one day, then compares three records of each game: the schedule's score, the box-score
// lines and the statistics store. The exact comparisons of floats hold because the values are
// small whole numbers.
TEST_F(SeasonDayProgramTest, ADaysSettledGamesAnswerTheirPlayersSplitsFromTheHistoryAndTheSeasonLines)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // Asked before the menu is checked, so that a run without the sample folder is skipped and not
    // failed.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);

    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);

    SCHEDULE_GAME* first = Schedule_GetFirstGame();
    ASSERT_NE(first, nullptr) << "the franchise season has a schedule";
    // The date is rebuilt with hour and minute 0, because the first game's own date carries its
    // time of play.
    const PACKED_DATE day = Date_Make(Date_GetYear(first->date), Date_GetMonth(first->date), static_cast<int32_t>(Date_GetDay(first->date)), 0, 0);
    const int32_t games = Schedule_CountGamesOnDay(day);
    ASSERT_GT(games, 0);
    Season_SetCurrentDate(day);
    // The target is the end of the day, so that games at any hour of it are settled.
    EXPECT_EQ(Season_SimulateToDateNoAsk(Date_WithEndOfDayTime(day), nullptr, 1), 1);

    ASSERT_EQ(GameMode_GetPhase(), LEAGUE_PHASE_REGULAR_SEASON);
    int32_t checked = 0;
    for (int32_t n = 0; n < games; ++n) {
        const SCHEDULE_GAME* g = Schedule_GetGameOnDay(day, n);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->flags & SCHEDULE_FLAG_FINAL, SCHEDULE_FLAG_FINAL) << "game " << n << " settled";
        // The history is searched by the game's full date, time included, and not by the day the
        // loop runs over.
        BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(g->date);
        ASSERT_NE(box, nullptr) << "game " << n << " is in the history";
        int32_t points[2] = {0, 0};
        for (int32_t side = 0; side < 2; ++side)
            for (uint32_t j = 0; j < BOX_SCORE_LINES_PER_SIDE; ++j) {
                BOX_SCORE_LINE* line = side == 0 ? &box->home[j] : &box->away[j];
                PLAYER_RECORD* p = BoxScoreLine_GetPlayer(line);
                // A side's lines are filled from the front, so the first one without a player ends
                // it.
                if (p == nullptr) break;
                const float made = static_cast<float>(BoxScoreLine_GetPoints(line));
                points[side] += BoxScoreLine_GetPoints(line);
                // Splits 9 to 13 read the newest lines, 14 the career and 15 the current season:
                // after the first day each holds this one game.
                for (int32_t split = SPLIT_LAST_1; split <= SPLIT_LAST_5; ++split)
                    EXPECT_EQ(StatStore_GetPlayerStat(p, 29, split), made) << "split " << split;
                EXPECT_EQ(StatStore_GetPlayerStat(p, 29, SPLIT_SEASON), made);
                float seasons = 0.0f;
                // Adds up 22 splits, the current season's and the 21 after it, so seasons before
                // this franchise count in the career too.
                for (int32_t k = 0; k <= 21; ++k) seasons += StatStore_GetPlayerStat(p, 29, SPLIT_SEASON + k);
                EXPECT_EQ(StatStore_GetPlayerStat(p, 29, SPLIT_CAREER), seasons) << "the career is every season's sum";
                EXPECT_EQ(StatStore_GetPlayerStat(p, 48, SPLIT_LAST_1), static_cast<float>(BoxScoreLine_GetMinutes(line)));
                // The window of five games holds just one here, and a player listed with no
                // minutes has 0 games played.
                EXPECT_EQ(StatStore_GetPlayerStat(p, 46, SPLIT_LAST_5), BoxScoreLine_GetMinutes(line) != 0 ? 1.0f : 0.0f);
                // A regular-season franchise game raised his highs of both sets to this game's.
                for (int32_t set : {PLAYER_HIGHS_CAREER, PLAYER_HIGHS_SEASON}) {
                    // The stored highs have a ceiling, 255 for points and 63 for rebounds and
                    // assists, so a larger game value is cut to it before comparing.
                    EXPECT_EQ(PlayerHighs_Get(p, set, PLAYER_HIGH_POINTS), std::min(BoxScoreLine_GetPoints(line), 255));
                    EXPECT_EQ(PlayerHighs_Get(p, set, PLAYER_HIGH_REBOUNDS), std::min(BoxScoreLine_GetRebounds(line), 63));
                    EXPECT_EQ(PlayerHighs_Get(p, set, PLAYER_HIGH_ASSISTS), std::min(BoxScoreLine_GetAssists(line), 63));
                }
                ++checked;
            }
        // Whatever the name suggests, the sum is taken from the schedule's game and is the home
        // side's final score; the next line does the same for the away side.
        EXPECT_EQ(points[0], Roster_SumFirstFive(g)) << "the home lines add up to the home score";
        EXPECT_EQ(points[1], Roster_SumSecondFive(g));
        const TEAM_RECORD* home = ScheduleGame_GetHomeTeam(g);
        ASSERT_NE(home, nullptr);
        // Equal to a single game's points only because the season is one day old; after a second
        // game day this would be a sum.
        EXPECT_EQ(StatStore_GetTeamStat(home, 29, SPLIT_SEASON), static_cast<float>(points[0]));
        EXPECT_EQ(StatStore_GetTeamStat(home, 46, SPLIT_SEASON), 1.0f);
    }
    // Guards against lines that end too early: at least five players a side must have been checked
    // in each game.
    EXPECT_GE(checked, 10 * games) << "every game has its two sides' lines";
}

// Formats each of the day's headlines twice, in a very wide and a very narrow panel, and tells
// from the font left in the text which one the formatter chose.
TEST_F(SeasonDayProgramTest, ADaysHeadlinesAreSetInTheSampleFontsTheLongOnesInTheSmallHeadlineFont)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(StartFranchise(0), nullptr);
    const FONT_STYLE* small = FontStyle_Find(NEWS_FONT_SMALL);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(small->font, nullptr) << "fonts.iff of the sample folder carries the small headline face";

    SCHEDULE_GAME* first = Schedule_GetFirstGame();
    ASSERT_NE(first, nullptr);
    const PACKED_DATE day = Date_StripTime(first->date);
    Season_SetCurrentDate(day);
    ASSERT_EQ(Season_SimulateToDateNoAsk(Date_WithEndOfDayTime(day), nullptr, 1), 1);
    // The headlines come from the day just simulated. Without any the loops below would check
    // nothing.
    ASSERT_GT(News_GetPublishedCount(NEWS_LEAGUE_LIST), 0) << "the day's news was published";

    // A news panel in a family font of scale 1 (lines of 21 1/3 units, about 11 a glyph): 4,000
    // units wide a headline is one line and keeps the font; five glyphs wide it runs deep and
    // takes the small font.
    const FONT_STYLE* panel = FontStyle_Get(6);
    ASSERT_NE(panel->font, nullptr);
    for (const float width : {4000.0f, 60.0f}) {
        const bool deep = width < 1000.0f;
        for (int32_t i = 0; i < News_GetPublishedCount(NEWS_LEAGUE_LIST); ++i) {
            const NEWS_ITEM* item = News_GetPublished(NEWS_LEAGUE_LIST, i);
            // A new text for each headline, because formatting moves the pen and may replace the
            // font; a reused one would carry the small font into the next check.
            GAMETEXT text;
            text.right = width;
            text.top = 60.0f;
            // The bottom is far below the top of 60, so the narrow panel has room for many lines.
            text.bottom = 8191.0f;
            text.wrap = 1;
            GameText_SetFontRecord(&text, panel);
            EXPECT_NE(News_FormatHeadline(&text, item), NEWS_TEXT_FALLBACK) << "item " << i << " has a sample wording";
            // The pen starts no lower than the top, so its having moved down shows that at least
            // one line was laid out.
            EXPECT_GT(text.pen[1], text.top) << "item " << i << " was set";
            EXPECT_EQ(text.font, deep ? small->font : panel->font) << "item " << i << " in a panel " << width << " wide";
        }
    }
}

}  // namespace
