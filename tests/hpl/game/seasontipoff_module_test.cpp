// A season game of the sample league through the real game module: the franchise settles the
// season's first days, the next day's game starts with the sample broadcast script, and the
// script's tip-off rule reads the home side's first court slot's last-game points and season
// points per game through his statistic views, with the values the settled games gave him.
#include <gtest/gtest.h>

#include <string>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/statstore.h"
#include "hpl/code/game/game.h"
#include "common/code/director/director.h"
#include "common/code/director/expression.h"
#include "common/code/director/sequence.h"
#include "common/code/director/variables.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/seasonstats.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/season.h"
#include "tests/support/module_game.h"
#include "tests/support/script_block.h"
#include "tools/director/scriptwriter.h"
#include "tests/support/headless_step.h"

namespace {

class SeasonTipOffTest : public ModuleGameTest, public testing::WithParamInterface<int32_t> {
protected:
    std::vector<uint8_t> RosterImage() override
    {
        ROSTER_WRITER w;
        RosterWriter_BuildSample(&w);
        return w.Write();
    }
    // The franchise of the sample league settles its first days (the parameter's count); the game
    // is the first of the day after.
    void ChooseTeams() override
    {
        // The settled days draw from the shared generator and the franchise's own, which a
        // franchise seeds from the clock: both start from fixed seeds, whatever ran before.
        Rand_GlobalSeed(0x71F0u);
        Franchise_Start();
        Rand_Seed(Franchise_GetRandom(), 0x71F1u);
        TEAM_RECORD* user = GameMode_GetTeam(0);
        ASSERT_NE(user, nullptr);
        GameMode_SetUserTeam(user, 1);
        Franchise_AssignUserSlot(user);
        Franchise_BeginFirstSeason(nullptr);
        FranchiseCalendar_Setup();
        SCHEDULE_GAME* first = Schedule_GetFirstGame();
        ASSERT_NE(first, nullptr);
        PACKED_DATE day = Date_Make(Date_GetYear(first->date), Date_GetMonth(first->date), static_cast<int32_t>(Date_GetDay(first->date)), 0, 0);
        Season_SetCurrentDate(day);
        for (int32_t settled = 0; settled < GetParam();) {
            if (Schedule_CountGamesOnDay(day) > 0) {
                ASSERT_EQ(Season_SimulateToDateNoAsk(Date_WithEndOfDayTime(day), nullptr, 1), 1);
                ++settled;
            }
            day = Date_NextDay(day);
        }
        while (Schedule_CountGamesOnDay(day) == 0) day = Date_NextDay(day);
        game = Schedule_GetGameOnDay(day, 0);
        ASSERT_NE(game, nullptr);
        Season_SetCurrentDate(game->date);
        Schedule_SetCurrentGame(game);
        GameSettings_SetHomeTeam(ScheduleGame_GetHomeTeam(game));
        GameSettings_SetAwayTeam(ScheduleGame_GetAwayTeam(game));
        GameSettings_SetGameType(1);  // a regular-season game, as the franchise's team select sets it
    }
    void TearDown() override
    {
        if (Started()) Game_SetEndRequest(GAME_END_QUIT);  // left unfinished: the league settles nothing
        StopGame();
        if (registered) Director_UnregisterScript(script.Script());
        Schedule_SetCurrentGame(nullptr);
        Franchise_Quit(nullptr);
        GameMode_Reset();
        ModuleGameTest::TearDown();
    }
    // The sample script's expression over the director's variables, as its rules evaluate it.
    static bool Evaluate(const char* text, float* out)
    {
        const std::vector<uint8_t> code = DirScript_Expression(text);
        DIRECTOR_VALUE values[16] = {};
        const DIRECTOR_VALUE_STACK stack{values, 16};
        const DIRECTOR_EVENT none{};
        return Director_EvaluateExpression(&stack, &none, code.data(), code.data() + code.size(), out) == 1;
    }

    SCHEDULE_GAME* game = nullptr;
    SCRIPT_BLOCK script{DirScript_Write(DirScript_SampleScript())};
    bool registered = false;
};

TEST_P(SeasonTipOffTest, TheTipOffRuleReadsTheStartersLastGameAndSeasonAverageOfTheSampleLeague)
{
    Director_Init();
    ASSERT_TRUE(script.Register());
    registered = true;
    GameSettings_GetRecord()->intro = 1;  // the game opens with its intro, then the tip-off
    GameSettings_GetRecord()->gameSpeed = 1.0f;  // the intro's 25 s in some 430 frames
    ASSERT_TRUE(LoadAndStart(5));
    HeadlessStep_Set(1.0f);

    MENU_CONTROLLER* controller = nullptr;
    int32_t frames = 0;
    for (; frames < 500 && Game_GetPhase() != PHASE_TIPOFF; ++frames) Game_MenuUpdate(controller);
    ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF) << "the intro hands over to the tip-off";
    // The queued tip-off event reaches the director: its tip-off look starts with the rules of the event.
    for (int32_t i = 0; i < 10 && Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION) == 0; ++i) Game_MenuUpdate(controller);
    ASSERT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_PRESENTATION), 1) << "the tip-off event ran its rules";

    // The home side's first court slot, and what his settled games say.
    COURT_ACTOR* starter = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 1);
    ASSERT_NE(starter, nullptr);
    PLAYER_RECORD* p = Actor_GetRosterPlayer(starter);
    ASSERT_NE(p, nullptr);
    const BOX_SCORE_LINE* last = BoxScoreHistory_GetPlayerGameLine(p, 0);
    ASSERT_NE(last, nullptr) << "he played on the settled days";
    const float games = RosterPlayer_GetSeasonStat(p, 0, 0);
    ASSERT_GT(games, 0.0f);
    const float lastPoints = static_cast<float>(BoxScoreLine_GetPoints(last));
    const float perGame = RosterPlayer_GetSeasonStat(p, 16, 0) / games;

    float read = -1.0f;
    ASSERT_TRUE(Evaluate(DIRSCRIPT_EXPRESSION_LAST_GAME_POINTS, &read)) << "his last-game view answers";
    EXPECT_EQ(read, lastPoints);
    ASSERT_TRUE(Evaluate(DIRSCRIPT_EXPRESSION_SEASON_POINTS_PER_GAME, &read)) << "his season view answers";
    EXPECT_FLOAT_EQ(read, perGame);
    EXPECT_FLOAT_EQ(read, StatStore_GetPlayerStat(p, STAT_PPG, SPLIT_SEASON));
    EXPECT_GT(perGame + lastPoints, 0.0f) << "the sample league's games gave him points";
    const int32_t big = lastPoints >= DIRSCRIPT_BIG_GAME_POINTS && lastPoints >= perGame ? 1 : 0;
    EXPECT_EQ(Director_IsGroupBusy(DIRSCRIPT_GROUP_BIG_LAST_GAME), big) << "last game " << lastPoints << ", season " << perGame << " a game";
}

// One settled day can leave the starter without a point (the sample players renamed for their
// recorded names, the first day gives him 0): two and three days are read.
INSTANTIATE_TEST_SUITE_P(SettledDays, SeasonTipOffTest, testing::Values(2, 3));

}  // namespace
