// The coach's matchups in the program's own game over the sample folder: the matchups panel lists
// the five opposing court players with the defender the team defence gives each; a swap from the
// panel exchanges two defenders' men in the assignment at once and on the court from the next
// dead ball; a defender is reported in a double team exactly while he takes part in one.
#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/actor.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/coachmatchups.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/headless_step.h"
#include "tests/support/in_a_game.h"

namespace {

class MatchupsInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        HeadlessStep_Set(1.0f / 60.0f);
        Rand_GlobalSeed(3);
        in_a_game::LoadAndStartGame();
        BALL_RECORD* ball = Ball_GetGameBall();
        for (int32_t i = 0; i < 2400 && !(Game_GetPhase() == PHASE_LIVE && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER); ++i)
            Frame();
        ASSERT_EQ(Game_GetPhase(), PHASE_LIVE) << "the tip-off gives live play";
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        ShellTest::TearDown();
    }
    static void Frame()
    {
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    static PLAYER_RECORD* RosterOf(COURT_ACTOR* a)
    {
        const PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
        return r != nullptr && r->rosterPlayer != nullptr ? r->rosterPlayer : Actor_GetRosterPlayer(a);
    }
    // The home defender the matchups give the opponent, from the records.
    static PLAYER_RECORD* DefenderOf(PLAYER_RECORD* opponent)
    {
        TEAM_MATCHUP m[5] = {};
        const int32_t n = TeamDefense_GetMatchups(m, Game_GetHomeTeam(), Game_GetAwayTeam());
        for (int32_t i = 0; i < n; ++i)
            if (m[i].opponent == opponent) return m[i].defender;
        return nullptr;
    }
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(MatchupsInAGame, ThePanelListsFiveRowsOfTheRealGuardsAndASwapTakesEffectFromTheNextDeadBall)
{
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    TEAM_MATCHUP m[5] = {};
    ASSERT_EQ(TeamDefense_GetMatchups(m, Game_GetHomeTeam(), Game_GetAwayTeam()), 5) << "five court slots";
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m[i].courtSlot, i + 1);
        COURT_ACTOR* d = TeamAI_FindPlayerById(home, i + 1);
        EXPECT_EQ(m[i].defender, RosterOf(d)) << "slot " << i + 1;
        EXPECT_EQ(m[i].opponent, RosterOf(Defense_GetPositionMatchup(d))) << "slot " << i + 1;
        EXPECT_NE(m[i].opponent, nullptr) << "slot " << i + 1;
    }
    EXPECT_EQ(TeamDefense_GetMatchups(m, nullptr, Game_GetAwayTeam()), 0) << "no team, no rows";

    // The home coach's panel: its first five rows are the away court players, each with his guard.
    CoachMatchups_Build();
    const COACH_MATCHUP_LIST* l = CoachMatchups_GetList(0);
    ASSERT_NE(l, nullptr);
    ASSERT_GE(l->opposingCount, 5);
    for (int32_t row = 0; row < 5; ++row) {
        ASSERT_NE(l->opponents[row], nullptr) << "row " << row;
        EXPECT_NE(l->defenders[row], nullptr) << "row " << row << " has its guard";
        EXPECT_EQ(l->defenders[row], DefenderOf(l->opponents[row])) << "row " << row;
    }

    // Rows 0 and 1 swap their guards: the assignment shows it at once.
    PLAYER_RECORD* guard0 = l->defenders[0];
    PLAYER_RECORD* guard1 = l->defenders[1];
    PLAYER_RECORD* man0 = l->opponents[0];
    PLAYER_RECORD* man1 = l->opponents[1];
    CoachMatchups_SwapDefenders(nullptr, 0);
    CoachMatchups_SwapDefenders(nullptr, 1);
    EXPECT_EQ(DefenderOf(man0), guard1);
    EXPECT_EQ(DefenderOf(man1), guard0);
    EXPECT_EQ(CoachMatchups_GetList(0)->defenders[0], guard1) << "the panel shows the swap";

    // On the court the defenders take their new men when the next possession starts.
    Defense_StartPossession(home);
    COURT_ACTOR* a0 = nullptr;
    COURT_ACTOR* a1 = nullptr;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        if (RosterOf(a) == guard0) a0 = a;
        if (RosterOf(a) == guard1) a1 = a;
    }
    ASSERT_NE(a0, nullptr);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(RosterOf(Defense_GetMatchup(a0)), man1);
    EXPECT_EQ(RosterOf(Defense_GetMatchup(a1)), man0);
    (void)away;
}

TEST_F(MatchupsInAGame, ADefenderIsInADoubleTeamExactlyWhileHeDoublesTheHandler)
{
    TEAM_AI_RECORD* defence = Game_GetState()->defence;
    ASSERT_NE(defence, nullptr);
    COURT_ACTOR* d = defence->onCourt;
    for (COURT_ACTOR* a = defence->onCourt; a != nullptr; a = Actor_NextSameSide(a))
        EXPECT_EQ(TeamDefense_IsInDoubleTeam(RosterOf(a)), 0) << "nobody doubles yet";
    Defense_GetState()->doubler = d;
    EXPECT_EQ(TeamDefense_IsInDoubleTeam(RosterOf(d)), 1) << "sent to double the handler";
    EXPECT_EQ(TeamDefense_IsInDoubleTeam(RosterOf(Actor_NextSameSide(d))), 0) << "only the doubler";
    Defense_GetState()->doubler = nullptr;
    EXPECT_EQ(TeamDefense_IsInDoubleTeam(RosterOf(d)), 0) << "his double team is over";
    EXPECT_EQ(TeamDefense_IsInDoubleTeam(nullptr), 0);
    // Over some seconds of live play the report follows the trap moves frame by frame.
    for (int32_t f = 0; f < 600 && Game_GetPhase() == PHASE_LIVE; ++f) {
        Frame();
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            if (a->team != Game_GetState()->defence) continue;
            if (Mvs_IsInDoubleTeam(a->moveState)) {
                EXPECT_EQ(TeamDefense_IsInDoubleTeam(RosterOf(a)), 1) << "frame " << f;
            }
        }
    }
}

}  // namespace
