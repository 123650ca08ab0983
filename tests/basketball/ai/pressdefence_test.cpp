/*
 * Checks how a defending team picks its set and how a press moves its men. The fixture starts a
 * headless game, and the tests write period, clock and points straight into the shared game state
 * before asking a chooser for its answer, so no play has to be simulated. The early tests call the
 * choosers one at a time with the away side defending. The lane and trap tests put a full-court
 * press in force and place actors and ball by hand. The last test goes through the possession
 * start, where the separate choices come together.
 */
#include "basketball/code/ai/pressdefence.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/stat_blocks.h"

namespace {

// A computer-versus-computer headless game in live play; the away side defends.
class PressDefence : public ::testing::Test {
protected:
    STAT_BLOCKS statBlocks;
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test goes on to use the null home and
        // away records. TearDown still runs.
        ASSERT_TRUE(game.StartLive());
        home = TeamAI_GetHomeRecord();
        away = TeamAI_GetAwayRecord();
        // Twelve minutes. The clock readings in the tests, from 100 to 600 seconds, all fall
        // inside a period of this length.
        Game_GetState()->periodLength = 720.0f;
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Home points come first. The away side defends in these tests, so a larger first number means
    // that the defence trails.
    void Score(int32_t homePoints, int32_t awayPoints)
    {
        statBlocks.SetTeam(Game_GetHomeTeam(), 29, static_cast<float>(homePoints));
        statBlocks.SetTeam(Game_GetAwayTeam(), 29, static_cast<float>(awayPoints));
    }
    // Static because it touches nothing but the global game state. The clock is the time left in
    // the period, in seconds.
    static void Clock(int32_t period, float clock)
    {
        Game_GetState()->period = period;
        Game_SetGameClock(clock);
    }
    HEADLESS_GAME game;
    TEAM_AI_RECORD* home = nullptr;
    TEAM_AI_RECORD* away = nullptr;
};

}  // namespace

// A coach of rating 50 (no head coach): at least 20 points, one scorer above 0.3 of them, three
// above 0.55, the two bigs above 0.6.
TEST_F(PressDefence, JunkDefencesAnswerADominantScorer)
{
    Clock(2, 600.0f);
    const struct {
        // Points by court position, guards first and the centre last. In the sixth row the fourth
        // man has 8 and the fifth 6, which makes the forward the bigger scorer.
        int32_t points[5];
        // Passed apart from the five scores, so the minimum can be tested alone. The second row
        // keeps the star's 8 points but gives a total of 10, and the answer falls back to
        // man-to-man however large his share is.
        int32_t total;
        int32_t set;
        const char* why;
    } cases[] = {
        {{8, 4, 4, 2, 2}, 20, DEFSET_BOX_AND_ONE, "the guard scored 0.4 of 20"},
        {{8, 4, 4, 2, 2}, 10, DEFSET_MAN, "10 points are too few to worry about"},
        {{3, 3, 3, 6, 5}, 20, DEFSET_MAN, "spread evenly"},
        {{5, 5, 2, 0, 8}, 20, DEFSET_ZONE_32, "three scorers carry 0.6"},
        {{1, 1, 2, 6, 8}, 20, 3, "the bigs carry 0.7, the centre more"},
        {{1, 1, 2, 8, 6}, 20, DEFSET_ZONE_23, "the bigs carry 0.7, the forward more"},
        {{0, 0, 0, 0, 0}, 0, DEFSET_MAN, "no points at all"},
    };
    // The first row also shows the order of the rules. The first three men hold 16 of 20, or 0.8,
    // well above 0.55, yet the single scorer's 8 of 20 decides. In the evenly spread row the best
    // man has 6 of 20, exactly 0.3, and the bigs 11 of 20, or 0.55, so no limit is passed.
    for (const auto& c : cases) EXPECT_EQ(Defense_ChooseJunkSet(c.points, away, c.total), c.set) << c.why;
    // The star's line from the first row is used again with 170 seconds left in period 4. The one
    // thing that differs is the time, so it must be what brings man-to-man back.
    Clock(4, 170.0f);
    const int32_t star[5] = {8, 4, 4, 2, 2};
    EXPECT_EQ(Defense_ChooseJunkSet(star, away, 20), DEFSET_MAN) << "the last three minutes";
}

TEST_F(PressDefence, TrailingTeamsPressByPeriodMarginAndClock)
{
    // The margins in the table hold for a neutral coach. Any other tendency would shift them, so
    // the test stops here if he leans either way.
    ASSERT_EQ(Defense_GetCoachTendency(away), 0);
    const struct {
        int32_t period;
        float clock;
        // Points the defending away side trails by. A negative number is a lead.
        int32_t awayBehind;
        // Zero stands for no late set, the answer when neither margin nor clock calls for a press.
        int32_t set;
        const char* why;
    } cases[] = {
        {2, 400.0f, 9, DEFSET_HALF_PRESS, "nine behind in period 2"},
        {2, 400.0f, 13, DEFSET_THREE_QUARTER_PRESS, "thirteen behind"},
        {2, 400.0f, 12, 0, "twelve is between the two"},
        {2, 400.0f, 7, 0, "seven is not enough"},
        {4, 100.0f, 5, DEFSET_FULL_PRESS, "five behind with 100 s left"},
        {4, 100.0f, 4, 0, "four is not enough so late"},
        {4, 200.0f, 7, DEFSET_FULL_PRESS, "seven behind with 200 s left"},
        {4, 400.0f, 7, DEFSET_THREE_QUARTER_PRESS, "seven behind with 400 s left"},
        {4, 400.0f, -20, 0, "leading"},
    };
    for (const auto& c : cases) {
        Clock(c.period, c.clock);
        // The side that is behind stays at 60 and the other gets the difference. Nine behind gives
        // 69 to 60, while -20 gives 60 to 80 with the away side in front.
        Score(c.awayBehind > 0 ? 60 + c.awayBehind : 60, c.awayBehind > 0 ? 60 : 60 - c.awayBehind);
        EXPECT_EQ(Defense_ChooseLateSet(away), c.set) << c.why;
    }
}

// The coach's pressure setting leans him toward the press or away from it; the default half is
// neutral.
TEST_F(PressDefence, ThePressureTendencyLeansTheCoachTowardThePress)
{
    // Low pressure gives a positive tendency and high pressure a negative one, and the scale is
    // uneven, reaching 3 at one end and -2 at the other. Settings outside 0 to 1 count as the
    // nearer end: -1 answers like 0, and 7 like 1.
    const struct {
        float pressure;
        int32_t tendency;
    } cases[] = {{0.5f, 0}, {0.0f, 3}, {0.25f, 1}, {0.75f, -1}, {1.0f, -2}, {-1.0f, 3}, {7.0f, -2}};
    // A reference into the settings themselves, so each assignment below changes the coach at
    // once. The row follows the team's side index, and column 3 is the pressure setting.
    float& pressure = GameSettings_GetWords()->tendencyBases[away->sideIndex == 1 ? 1 : 0][3];
    for (const auto& c : cases) {
        pressure = c.pressure;
        EXPECT_EQ(Defense_GetCoachTendency(away), c.tendency) << "pressure " << c.pressure;
    }
    // Six behind in period 2 is not enough for a neutral coach; at full pressure it is.
    Clock(2, 400.0f);
    // The score and clock stay the same for both checks, leaving the pressure setting as the sole
    // difference between a press and none.
    Score(66, 60);
    pressure = 1.0f;
    EXPECT_EQ(Defense_ChooseLateSet(away), DEFSET_HALF_PRESS) << "six behind at full pressure";
    pressure = 0.5f;
    EXPECT_EQ(Defense_ChooseLateSet(away), 0) << "six behind at the default";
}

// A close game: the opponent's run of eight more points than the team's meets the half-court press.
TEST_F(PressDefence, AnOpponentOnARunMeetsTheHalfCourtPress)
{
    Clock(2, 400.0f);
    // A level score keeps the trailing margins out of play, so a press can come from the run
    // alone.
    Score(60, 60);
    EXPECT_EQ(Defense_ChooseLateSet(away), 0);
    GameStats_AddRun(Game_GetHomeTeam(), 7);
    EXPECT_EQ(Defense_ChooseLateSet(away), 0) << "7-0";
    // Runs add up over calls: 7 and then 1 make the eight that is needed.
    GameStats_AddRun(Game_GetHomeTeam(), 1);
    EXPECT_EQ(Defense_ChooseLateSet(away), DEFSET_HALF_PRESS) << "8-0";
    // The away side's answer is weighed against the home run instead of wiping it out. 8 less 2
    // leaves 6, below the eight required.
    GameStats_AddRun(Game_GetAwayTeam(), 2);
    EXPECT_EQ(Defense_ChooseLateSet(away), 0) << "8-2 is a margin of six";
}

// The press lanes, in the attackers' frame: the away side presses the home offence in its backcourt.
TEST_F(PressDefence, APressingDefenderKeepsHisLaneAndTheOuterLimits)
{
    Game_GetState()->offence = home;
    Game_GetState()->defence = away;
    Defense_SetSet(away, DEFSET_FULL_PRESS, 0, 1);
    // Turns the table's z values into court positions. In the table negative z is the attackers'
    // backcourt, so the same rows serve whichever way the home side attacks.
    const float d = static_cast<float>(Game_GetOffenseDirection());
    COURT_ACTOR* defender = away->onCourt;
    ASSERT_NE(defender, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->physics, nullptr);
    const struct {
        float ballZ;
        // The defender stands at "from", the move proposed for him ends at "to", and "target" is
        // the place he is finally meant to reach.
        float fromX, fromZ, toX, toZ, targetX, targetZ;
        // Where the proposed point must lie after the call. From z -300 a full step of 152.4 gives
        // -452.4. From -700 it would give -852.4, so the outer limit of -777.24 holds instead.
        // Sideways from x 200 the step reaches 352.4 and is cut to 320.04, but with the target at
        // 250 the lane line at 274.32 is closer and wins.
        float x, z;
        const char* why;
    } cases[] = {
        {-900.0f, 200.0f, -300.0f, 300.0f, -300.0f, 300.0f, -300.0f, 300.0f, -300.0f, "a short move is his own"},
        {-900.0f, 200.0f, -300.0f, 900.0f, -300.0f, 900.0f, -300.0f, 900.0f, -300.0f, "outside the court it is left"},
        {-900.0f, 0.0f, -300.0f, 0.0f, -1000.0f, 0.0f, -1000.0f, 0.0f, -452.4f, "a long move goes 152.4 at once"},
        {-900.0f, 0.0f, -700.0f, 0.0f, -1200.0f, 0.0f, -1200.0f, 0.0f, -777.24f, "and not past the outer limit"},
        {-900.0f, 200.0f, -300.0f, 600.0f, -300.0f, 600.0f, -300.0f, 320.04f, -300.0f, "the step is nearer, the side limit holds it"},
        {-900.0f, 200.0f, -300.0f, 600.0f, -300.0f, 250.0f, -300.0f, 274.32f, -300.0f, "the lane line is nearer the target"},
        {300.0f, 0.0f, -300.0f, 0.0f, -1000.0f, 0.0f, -1000.0f, 0.0f, -1000.0f, "past half court the press keeps no lanes"},
    };
    for (const auto& c : cases) {
        // The ball's depth decides whether lanes are kept at all. The last row moves it past half
        // court, and the long move then goes through unchanged.
        ball->physics->position = VECTOR4{0.0f, 100.0f, c.ballZ * d, 1.0f};
        Motion_PlaceActor(defender, 1, c.fromX, c.fromZ * d);
        // Built anew for each row because the call rewrites the point in place, while the target
        // is passed as const.
        VECTOR4 point{c.toX, 0.0f, c.toZ * d, 1.0f};
        const VECTOR4 target{c.targetX, 0.0f, c.targetZ * d, 1.0f};
        Press_KeepInLane(&point, &target, defender);
        EXPECT_NEAR(point.x, c.x, 0.05f) << c.why;
        EXPECT_NEAR(point.z, c.z * d, 0.05f) << c.why;
    }
}

// The press's assignment raises the trap flag while the man with the ball stands in a trap zone.
TEST_F(PressDefence, ThePressTrapsTheBallInATrapZone)
{
    Game_GetState()->offence = home;
    Game_GetState()->defence = away;
    Defense_SetSet(away, DEFSET_FULL_PRESS, 0, 1);
    const float d = static_cast<float>(Game_GetOffenseDirection());
    COURT_ACTOR* owner = home->onCourt;
    COURT_ACTOR* defender = away->onCourt;
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    Ball_AttachToPlayer(ball, owner);
    // Whether to trap is judged from the man with the ball, so the attachment has to have taken
    // effect before the assignments mean anything.
    ASSERT_EQ(Ctrl_GetBallOwner(), owner);
    GUARD_TARGET out{};
    Motion_PlaceActor(owner, 1, 0.0f, -300.0f * d);
    Press_Assign(&out, defender, owner);
    // Masked to the trap bit, since an assignment may set other bits in the same word. After the
    // setup below the whole word has to be zero.
    EXPECT_EQ(Press_GetTrapFlags(away) & PRESS_TRAP_FLAG, 0u) << "the middle of the backcourt is no trap zone";
    Motion_PlaceActor(owner, 1, 600.0f, -200.0f * d);
    Press_Assign(&out, defender, owner);
    EXPECT_EQ(Press_GetTrapFlags(away) & PRESS_TRAP_FLAG, PRESS_TRAP_FLAG) << "the backcourt sideline before half court";
    // Called while the trap flag is still up from the assignment before, so the zero that follows
    // shows that setup clears it.
    Press_Setup(away, 3);
    EXPECT_EQ(Press_GetTrapFlags(away), 0u) << "a new press starts untrapped";
}

// A close score turns a zone or junk set back into man-to-man, and how close depends on the time.
// In period 2 a margin of 6 either way is enough and 7 is not. With 200 seconds left in period 4
// the limit is 4, and with 100 seconds left even 4 leaves the set alone. The transition set passes
// through untouched at a level score.
TEST_F(PressDefence, ACloseScoreBringsManToManBack)
{
    const struct {
        int32_t period;
        float clock;
        // The defending side's points less the offence's, so a negative margin means that the
        // defence trails.
        int32_t margin;
        int32_t set;
        int32_t result;
    } cases[] = {
        {2, 400.0f, 6, DEFSET_BOX_AND_ONE, DEFSET_MAN},  {2, 400.0f, -6, DEFSET_ZONE_23, DEFSET_MAN},
        {2, 400.0f, 7, DEFSET_BOX_AND_ONE, DEFSET_BOX_AND_ONE}, {4, 200.0f, 4, DEFSET_ZONE_32, DEFSET_MAN},
        {4, 100.0f, 4, DEFSET_ZONE_32, DEFSET_ZONE_32},  {4, 200.0f, 5, DEFSET_ZONE_32, DEFSET_ZONE_32},
        {2, 400.0f, 0, DEFSET_TRANSITION, DEFSET_TRANSITION},
    };
    for (const auto& c : cases) {
        Clock(c.period, c.clock);
        Score(60, 60 + c.margin);
        EXPECT_EQ(Defense_AdjustForScore(away, c.set), c.result) << "period " << c.period << " margin " << c.margin;
    }
}

// Through team play's possession start: the defence comes from the coach's choice.
TEST_F(PressDefence, APossessionStartPlaysTheCoachsChoice)
{
    Clock(2, 400.0f);
    // The home side's first on-court player has 12 of its 30 points; the away side leads by 10.
    int32_t k = 0;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a), ++k) {
        // Twelve of the team's 30 points is a share of 0.4, above the 0.3 that marks a dominant
        // scorer, and 30 clears the minimum of 20.
        statBlocks.SetPlayer(Actor_GetRosterPlayer(a), 29, k == 0 ? 12.0f : 2.0f);
    }
    // Leading by ten keeps the away side clear of both the trailing presses and the close-score
    // return to man-to-man, so the junk set survives.
    Score(30, 40);
    // Clearing first makes sure that the set read afterwards was put there by the possession start
    // and is not left from before.
    Defense_ClearSet(away);
    Defense_StartPossession(away);
    EXPECT_EQ(Defense_GetSet(away), DEFSET_BOX_AND_ONE);
    // Ten behind in period 2 lies between the nine that brings a half-court press and the twelve
    // that brings none. The star's 12 is now 0.24 of 50, no longer a dominant share.
    Score(50, 40);
    Defense_ClearSet(away);
    Defense_StartPossession(away);
    EXPECT_EQ(Defense_GetSet(away), DEFSET_HALF_PRESS) << "ten behind, a half-court press";
    // The street menus' one-on-one word: the possession starts on the coach's default set.
    GameSettings_GetWords()->oneOnOneWord = 1;
    // The score is still ten behind, so the one-on-one word is all that keeps the half-court press
    // away here.
    Defense_ClearSet(away);
    Defense_StartPossession(away);
    EXPECT_NE(Defense_GetSet(away), DEFSET_HALF_PRESS) << "one on one plays no press";
    GameSettings_GetWords()->oneOnOneWord = 0;
}
