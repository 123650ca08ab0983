// Growth training: the level and target of a training row, the end of a training game once the
// drill score reaches the target, the ranking of the trained ratings and their gains, the game
// that ends a training never set up, and the option copy of the franchise practice.
#include "hpl/code/gamemodes/growthtrain.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/drill.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/practiceslots.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

// Settings, timers, practice slots, drill and training state are shared between tests, so they are
// reset on the way in and again on the way out. The trainee belongs to the fixture object, which
// the test framework builds anew for each test.
class GrowthTrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSettings_Init();
        GrowthTrain_Reset();
        PracticeSlots_Clear();
        GameTimers_Reset(GAME_TIMER_RESET_FULL);
        trainee.flags = 0x4u;
    }
    void TearDown() override
    {
        // A set-up starts a drill, and a test may end with it still running.
        Drill_End();
        GrowthTrain_Reset();
        PracticeSlots_Clear();
        GameSettings_Init();
    }
    void SetRatings(int32_t value)
    {
        // One value for all the ratings makes a row's level follow from a single number, whichever
        // ratings the row trains.
        for (int32_t id = 0; id < 34; ++id) RosterPlayer_SetRatingById(&trainee, id, value);
    }
    // A training game of the row played to its end: the drill score, then the unload's finish.
    void Play(int32_t row, const std::vector<int32_t>& progress, int32_t score, bool checked = true)
    {
        ASSERT_EQ(GrowthTrain_Setup(row, &trainee, 0), 1);
        // The set-up leaves the game type alone, and both the success check and the finish do
        // nothing in an ordinary game, so it has to be set before they run.
        GameSettings_GetRecord()->gameType = GROWTH_TRAINING_GAME_TYPE;
        // Progress is addressed by the place of a rating within the row, not by rating id: on row
        // 0 place 3 is rating 10.
        for (size_t i = 0; i < progress.size(); ++i) GrowthTrain_AddProgress(static_cast<int32_t>(i), progress[i]);
        GameTimer_Set(GROWTH_TRAINING_SCORE_TIMER, score);
        // The finish does not compare the score itself. Leaving out this check ends the training
        // as a failure even when the score is high enough.
        if (checked) GrowthTrain_CheckSuccess();
        GrowthTrain_Finish();
    }
    std::vector<int32_t> Ranked()
    {
        std::vector<int32_t> out;
        // The list has one entry for each possible rank, so a row with fewer ratings shows its
        // empty ranks too.
        for (int32_t r = 0; r < GROWTH_TRAINING_MAX_RATINGS; ++r) out.push_back(GrowthTrain_GetRankedRating(r));
        return out;
    }
    std::vector<int32_t> Gains()
    {
        std::vector<int32_t> out;
        // Gains are indexed by rank: entry 0 belongs to the rating that Ranked() puts first.
        for (int32_t r = 0; r < GROWTH_TRAINING_MAX_RATINGS; ++r) out.push_back(GrowthTrain_GetGain(r));
        return out;
    }
    PLAYER_RECORD trainee{};
};

TEST_F(GrowthTrainTest, TheTargetGrowsWithTheLevelOfTheTrainedRatingsLeavingOutTheUncountedOnes)
{
    // A rating's step is (rating - 50) / 5 in whole numbers, and a row's level is the sum of the
    // counted steps divided by the number of its ratings. Row 2 at 99 has one counted step of 9
    // over two ratings, giving 4; row 4 at 75 has 5 over two, giving 2. The target grows from a
    // base with the level: on row 0 each level adds 4, so level 9 gives 6 + 9 * 4 = 42.
    struct CASE {
        const char* name;
        int32_t row;
        int32_t rating;  // every rating of the player
        int32_t level;
        int32_t target;
    } cases[] = {
        {"all 99 on row 0: (99 - 50) / 5 = 9", 0, 99, 9, 42},
        {"all 50 on row 0: the base target", 0, 50, 0, 6},
        {"54 is below the first step", 0, 54, 0, 6},
        {"row 2 divides rating 11's step alone by its two ratings", 2, 99, 4, 23},
        {"row 4 divides rating 18's step by two", 4, 75, 2, 9},
        {"row 12's one rating", 12, 80, 6, 16},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        SetRatings(c.rating);
        EXPECT_EQ(GrowthTrain_GetLevel(&trainee, c.row), c.level);
        EXPECT_EQ(GrowthTrain_GetTargetFor(&trainee, c.row), c.target);
    }
    EXPECT_EQ(GrowthTrain_GetTargetFor(&trainee, GROWTH_TRAINING_ROWS), 0) << "no row past the table";
    EXPECT_EQ(GrowthTrain_GetRatingCount(-1), 0);
}

TEST_F(GrowthTrainTest, TheSetUpStoresTheTrainingAndStartsItsDrillWithTheTraineeInTheUsersSlot)
{
    // Ratings of 99 give row 0 the target 42, well away from its base of 6, so the stored target
    // must come from this player.
    SetRatings(99);
    ASSERT_EQ(GrowthTrain_Setup(0, &trainee, 3), 1);
    const GROWTH_TRAINING_STATE* s = GrowthTrain_GetState();
    EXPECT_EQ(s->row, 0);
    EXPECT_EQ(s->trainee, &trainee);
    EXPECT_EQ(s->target, 42);
    EXPECT_EQ(Drill_IsActive(), 1);
    EXPECT_EQ(Drill_GetIndex(), GrowthTrain_GetRow(0)->drill);
    EXPECT_EQ(GameSettings_GetRecord()->playersPerSide, 5);
    EXPECT_EQ(GameSettings_GetRecord()->growthTraining, 3) << "the caller's value reaches the options word";
    EXPECT_EQ(PracticeSlots_GetMode(), 1);
    // The slot is not fixed: the drill's own description names the place its featured player
    // takes.
    EXPECT_EQ(PracticeSlots_GetFirst(Drill_GetDesc(GrowthTrain_GetRow(0)->drill)->featuredSlot), &trainee);
    EXPECT_EQ(GrowthTrain_Setup(13, &trainee, 0), 0) << "a row outside the table is refused";
    EXPECT_EQ(GrowthTrain_Setup(0, nullptr, 0), 0) << "so is a training without a player";
    // The row can have changed only through the refused 13, as the call without a player also
    // passes row 0.
    EXPECT_EQ(GrowthTrain_GetState()->row, 0) << "a refused set-up changes nothing";
}

TEST_F(GrowthTrainTest, ASuccessRanksTheTrainedRatingsByProgressTheLaterFirstOnATie)
{
    // The trainee's ratings are still zero, so the target is the base of 6 and a score of exactly
    // 6 already reaches it. The tie is between places 1 and 2, both with 9.
    Play(0, {5, 9, 9, 0}, 6);
    EXPECT_EQ(GrowthTrain_GetState()->success, 1);
    // Row 0 trains 0, 1, 2 and 10: rating 2 first, then 1, then 0, then 10.
    EXPECT_EQ(Ranked(), (std::vector<int32_t>{2, 1, 0, 10}));
    // The gain depends on the rank alone: the fourth rating gets 1 although it made no progress.
    EXPECT_EQ(Gains(), (std::vector<int32_t>{3, 2, 1, 1}));
    EXPECT_EQ(GrowthTrain_GetGain(4), 0) << "no gain past the ranks";
}

TEST_F(GrowthTrainTest, AFailureListsTheRatingsInTableOrderWithoutGains)
{
    struct CASE {
        const char* name;
        int32_t score;
        bool checked;
    } cases[] = {{"the score fell short", 5, true}, {"the game ended before the check", 6, false}};
    // Both cases use the progress of the success test, so the different order and the missing
    // gains come from the failure. The second one has a sufficient score and lacks just the check.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        Play(0, {5, 9, 9, 0}, c.score, c.checked);
        EXPECT_EQ(GrowthTrain_GetState()->success, 0);
        EXPECT_EQ(Ranked(), (std::vector<int32_t>{0, 1, 2, 10}));
        EXPECT_EQ(Gains(), (std::vector<int32_t>{0, 0, 0, 0}));
    }
}

TEST_F(GrowthTrainTest, ATwoRatingRowLeavesTheLastTwoRanksEmptyEitherWay)
{
    for (int32_t score : {100, 0}) {
        SCOPED_TRACE(score);
        // Row 2 trains ratings 11 and 27 in that order. On a success 27 leads with progress 4
        // against 1; on a failure the table order puts 11 first.
        Play(2, {1, 4}, score);
        EXPECT_EQ(GrowthTrain_GetState()->success, score > 0 ? 1 : 0);
        const std::vector<int32_t> ranked = Ranked();
        EXPECT_EQ(ranked[2], GROWTH_TRAINING_EMPTY_ID);
        EXPECT_EQ(ranked[3], GROWTH_TRAINING_EMPTY_ID);
        EXPECT_EQ(ranked[0], score > 0 ? 27 : 11);
    }
}

TEST_F(GrowthTrainTest, ATrainingGameWithoutATrainingSetUpIsNeverASuccess)
{
    GameSettings_GetRecord()->gameType = GROWTH_TRAINING_GAME_TYPE;
    // Score and target are both 0 here, so comparing the two would pass. The check must also ask
    // whether a training was set up.
    GameTimer_Set(GROWTH_TRAINING_SCORE_TIMER, 0);
    EXPECT_EQ(GrowthTrain_GetTarget(), 0);
    EXPECT_EQ(GrowthTrain_CheckSuccess(), 0) << "a target of 0 with nothing trained is no success";
    GrowthTrain_Finish();
    EXPECT_EQ(GrowthTrain_GetState()->success, 0);
    EXPECT_EQ(Gains(), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(GrowthTrainTest, TheSuccessCheckAndTheFinishWorkOnlyInTrainingGames)
{
    ASSERT_EQ(GrowthTrain_Setup(1, &trainee, 0), 1);
    // A score far above the target, so the game type is the one thing that can hold the success
    // back.
    GameTimer_Set(GROWTH_TRAINING_SCORE_TIMER, 1000);
    // Serves as the witness for the finish: it shows whether the pads' sides were cleared.
    GameSettings_SetControllerSide(3, 1);
    EXPECT_EQ(GrowthTrain_CheckSuccess(), 0) << "an ordinary game";
    GrowthTrain_Finish();
    EXPECT_EQ(GameSettings_GetControllerSide(3), 1) << "an ordinary game's end keeps the pads' sides";
    GameSettings_GetRecord()->gameType = GROWTH_TRAINING_GAME_TYPE;
    EXPECT_EQ(GrowthTrain_CheckSuccess(), 1);
    GrowthTrain_Finish();
    EXPECT_EQ(GameSettings_GetControllerSide(3), 0) << "a training game's end clears them";
}

TEST_F(GrowthTrainTest, ProgressOutsideTheTrainedRatingsIsIgnored)
{
    ASSERT_EQ(GrowthTrain_Setup(2, &trainee, 0), 1);
    // Row 2 has two ratings, so places 0 and 1 are valid. -1 lies below them, 2 is inside the
    // stored array but not trained, and 4 is past the array's end.
    for (int32_t position : {-1, 2, 4}) GrowthTrain_AddProgress(position, 7);
    GrowthTrain_AddProgress(1, 3);
    const GROWTH_TRAINING_STATE* s = GrowthTrain_GetState();
    EXPECT_EQ(s->progress[0], 0);
    EXPECT_EQ(s->progress[1], 3);
    EXPECT_EQ(s->progress[2], 0);
    EXPECT_EQ(s->progress[3], 0);
}

// The refresh callback takes no arguments, so it leaves what it saw in globals. The -1 differs
// from both option values used and would show that the callback never ran.
int32_t g_shotClockAtRefresh = -1;
int32_t g_outOfBoundsAtRefresh = -1;
void NoteRefresh()
{
    g_shotClockAtRefresh = GameSettings_GetRecord()->shotClock;
    g_outOfBoundsAtRefresh = GameSettings_GetRecord()->outOfBounds;
}

TEST_F(GrowthTrainTest, ThePracticeOptionCopyPutsTheShotClockBackFirstAndThenTheRest)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->shotClock = 1;
    s->outOfBounds = 1;
    s->foulOut = 6;
    s->charging = 0.5f;
    GrowthTrain_SaveOptions();
    // Every saved field gets a value different from its saved one, otherwise a restore that
    // skipped it would go unnoticed.
    s->shotClock = 0;
    s->outOfBounds = 0;
    s->foulOut = 0;
    s->charging = 0.0f;
    s->quarterLength = 7;  // not a game-play option of the copy
    GameSettings_SetShotClockRefresh(NoteRefresh);
    GrowthTrain_RestoreOptions();
    // Removed before the checks, so no later test calls into this one's callback.
    GameSettings_SetShotClockRefresh(nullptr);
    EXPECT_EQ(g_shotClockAtRefresh, 1) << "the shot clock word is back when the clock is refreshed";
    EXPECT_EQ(g_outOfBoundsAtRefresh, 0) << "the rest follow the refresh";
    EXPECT_EQ(s->outOfBounds, 1);
    EXPECT_EQ(s->foulOut, 6);
    EXPECT_EQ(s->charging, 0.5f);
    EXPECT_EQ(s->quarterLength, 7);
}

TEST_F(GrowthTrainTest, TrainingPointsPayForTrainingsAndAreKeptAcrossSetUps)
{
    // The points outlive a reset, as they outlive a run's trainings: count from what is there.
    const int32_t before = GrowthTrain_GetPoints();
    GrowthTrain_AddPoints(5);
    EXPECT_EQ(GrowthTrain_GetPoints(), before + 5);
    ASSERT_EQ(GrowthTrain_Setup(3, &trainee, 0), 1);
    EXPECT_EQ(GrowthTrain_GetPoints(), before + 5) << "a set-up alone pays nothing";
    // Row 3 costs 4 points, yet the set-up above left all 5 added points in place: the cost is
    // reported here and not taken by the set-up.
    EXPECT_EQ(GrowthTrain_GetCost(3), 4);
    EXPECT_EQ(GrowthTrain_GetCost(20), 0);
}

}  // namespace
