/*
 * Reads the dunk contest, its props and the records book through the director's column variables,
 * as a script would see them. A test builds a value of some object kind, evaluates a column on it
 * and gets either a number or a further object whose columns it reads in turn. The contest's
 * record is the shared state behind most of this: the helpers set the current turn and judge slots
 * in it, and later reads pick the changes up. A column that has no answer fails, which the number
 * helper turns into a marker value.
 */
#include "hpl/code/director/specialkinds.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/teamai.h"
#include "common/code/director/director.h"
#include "common/code/director/variables.h"
#include "common/code/gamemodes/recordsbook.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/shootout.h"
#include "tests/support/dunkprops_data.h"
#include "tests/support/headless_game.h"

namespace {

// Stands for a failed read. It has to differ from every real answer expected here, among them the
// -1 read when no prop is placed.
constexpr float kNone = -99.0f;

// The dunk contest of the headless game: four away contestants, the home side's first player the
// challenger; the tests write judged slots straight into the contest's record.
class SpecialKinds : public ::testing::Test {
protected:
    HEADLESS_GAME game;

    void SetUp() override
    {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = 7;
        o.subType = 4;
        // A fixed seed starts the game from the same random state on each run.
        o.seed = 11;
        ASSERT_TRUE(game.Start(o));
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Builds an object value by hand: the kind says which columns it has, the reference which
    // instance it means. Some kinds need no instance and keep the null.
    static DIRECTOR_VALUE Of(uint32_t kind, const void* reference = nullptr)
    {
        DIRECTOR_VALUE v{};
        DirValue_SetKindRef(&v, kind, reference);
        return v;
    }
    static int32_t Read(const DIRECTOR_VALUE& object, uint32_t column, DIRECTOR_VALUE* out)
    {
        const DIRECTOR_EVENT event{};
        return Director_EvalColumnVariable(&event, column, &object, 0, out);
    }
    // For columns that yield a number. One that yields an object must go through Read, which keeps
    // the whole value.
    static float Value(const DIRECTOR_VALUE& object, uint32_t column)
    {
        DIRECTOR_VALUE out{};
        return Read(object, column, &out) ? out.value.number : kNone;
    }
    // Results are indexed by the contestant's slot, then round, then dunk, both counted from 0.
    // The pointer leads into the live record.
    static DUNK_RESULT* Slot(COURT_ACTOR* a, int32_t round, int32_t dunk)
    {
        return &DunkContest_GetRecord()->results[DunkContest_GetSlot(a)][round][dunk];
    }
    static void Judge(COURT_ACTOR* a, int32_t round, int32_t dunk, bool made, int32_t score)
    {
        DUNK_RESULT* r = Slot(a, round, dunk);
        // Assigns the flags and so wipes bits set before; prop hits have to be added after this
        // call. The slot's code is left as it was.
        r->flags = DUNK_RESULT_JUDGED | (made ? DUNK_RESULT_MADE : 0u);
        r->totalScore = static_cast<int8_t>(score);
    }
    static void At(COURT_ACTOR* dunker, int32_t round, int32_t dunk)
    {
        DUNK_CONTEST_STATE* c = DunkContest_GetRecord();
        c->dunker = dunker;
        c->round = round;
        c->dunkNumber = dunk;
    }
};

TEST_F(SpecialKinds, TheStatusReadsTheContestsStateRoundAndDunkAndTheShootoutsStage)
{
    // Round and dunk count from 0 in the record and from 1 for a script, so 1 and 2 are read as 2
    // and 3.
    At(DunkContest_GetContestant(0), 1, 2);
    DunkContest_GetRecord()->state = DUNK_STATE_WINDOW;
    DIRECTOR_VALUE status{};
    ASSERT_TRUE(Read(Of(245), 1, &status));
    EXPECT_EQ(status.kind, 244u);
    EXPECT_EQ(Value(status, 0), static_cast<float>(DUNK_STATE_WINDOW));
    EXPECT_EQ(Value(status, 1), 2.0f) << "round + 1";
    EXPECT_EQ(Value(status, 2), 3.0f) << "dunk + 1";
    DIRECTOR_VALUE shootout{};
    ASSERT_TRUE(Read(Of(245), 0, &shootout));
    EXPECT_EQ(Value(shootout, 0), static_cast<float>(ThreePtShootout_GetStage()));
    EXPECT_EQ(Value(Of(268), 8), kNone) << "the replay's clip only in state 11";
}

TEST_F(SpecialKinds, ScoresFailWithoutTheirSlotAndTheRoundSweepsReadTheAttemptedSlots)
{
    COURT_ACTOR* a = DunkContest_GetContestant(0);
    At(a, 0, 0);
    const DIRECTOR_VALUE contestant = Of(259, a);
    DIRECTOR_VALUE scores{};
    // Read once and used again after the slots are judged: the object refers to the contest and
    // does not hold the scores as they were.
    ASSERT_TRUE(Read(contestant, 6, &scores));
    EXPECT_EQ(Value(scores, 1), kNone) << "round 0, dunk 0: no dunk before";
    EXPECT_EQ(Value(scores, 0), kNone) << "the current slot is not attempted";
    Judge(a, 0, 0, true, 40);
    Judge(a, 0, 1, true, 30);
    Judge(a, 0, 2, true, 35);
    // With round 1, dunk 0 current, the dunk before is round 0's third, which scored 35.
    At(a, 1, 0);
    // A missed dunk still counts as attempted, so its 10 is read as the current score.
    Judge(a, 1, 0, false, 10);
    EXPECT_EQ(Value(scores, 0), 10.0f);
    EXPECT_EQ(Value(scores, 1), 35.0f) << "at a round's first dunk: the previous round's last";
    EXPECT_EQ(Value(contestant, 3), kNone) << "column 3 always fails";
    EXPECT_EQ(Value(contestant, 1), static_cast<float>(DunkContest_GetSlot(a) + 1));

    DIRECTOR_VALUE round{}, upToNow{};
    ASSERT_TRUE(Read(contestant, 7, &round));
    ASSERT_TRUE(Read(contestant, 8, &upToNow));
    EXPECT_EQ(Value(round, 0), 1.0f) << "round 1: every attempted slot missed";
    EXPECT_EQ(Value(round, 1), 0.0f);
    // Up to now there are three made dunks and one miss, so neither column reports a sweep. Round
    // 1 alone holds just the miss, which is enough for column 0.
    EXPECT_EQ(Value(upToNow, 0), 0.0f) << "round 0 was made";
    EXPECT_EQ(Value(upToNow, 1), 0.0f);
    COURT_ACTOR* idle = DunkContest_GetContestant(1);
    EXPECT_EQ(SpecialKinds_RoundSweep(idle, 0, 1), 0) << "no first slot of round 0: no sweep";
}

TEST_F(SpecialKinds, ASlotReadsItsFieldsOnlyOnceJudged)
{
    COURT_ACTOR* a = DunkContest_GetContestant(0);
    At(a, 0, 0);
    DIRECTOR_VALUE slots{}, slot{};
    ASSERT_TRUE(Read(Of(268), 1, &slots));
    // The slot object can be had before the dunk is judged; it is its fields that fail until then.
    ASSERT_TRUE(Read(slots, 0, &slot));
    EXPECT_EQ(Value(slot, 0), kNone);
    Judge(a, 0, 0, true, 50);
    // The count of prop hits starts at bit 11 of the flags, so column 2 reads this as 2. It is
    // ORed in to keep the judged and made bits.
    Slot(a, 0, 0)->flags |= 2u << 11;  // two prop hits
    // Differs from the total of 50, which shows that column 1 reads the difficulty.
    Slot(a, 0, 0)->difficultyScore = 30;
    EXPECT_EQ(Value(slot, 0), 1.0f);
    EXPECT_EQ(Value(slot, 1), 30.0f);
    EXPECT_EQ(Value(slot, 2), 2.0f);
}

TEST_F(SpecialKinds, ThePropColumnsReadThePlacedPropAndTheSlotsThatClearedOne)
{
    COURT_ACTOR* first = DunkContest_GetContestant(0);
    COURT_ACTOR* second = DunkContest_GetContestant(1);
    // The second contestant on his second dunk has both slots the prop columns look at: his own
    // dunk 0 and the first contestant's dunk 1.
    At(second, 0, 1);
    DIRECTOR_VALUE moves{}, prop{};
    ASSERT_TRUE(Read(Of(268), 2, &moves));
    EXPECT_EQ(Read(moves, 2, &prop), 0) << "no prop placed";
    EXPECT_EQ(Value(Of(254), 0), -1.0f);

    DUNKPROPS_DATA props;
    ASSERT_TRUE(props.Load());
    // Spot, kind and confirmation together place the prop. The moves object read earlier then
    // finds it, with no need to fetch it again.
    DunkProps_SetSpot(2);
    DunkProps_LoadKind(0);
    DunkProps_Confirm();
    ASSERT_TRUE(Read(moves, 2, &prop));
    EXPECT_EQ(Value(prop, 0), 0.0f) << "its kind";
    EXPECT_EQ(Value(prop, 1), 2.0f) << "its spot";

    // The dunker's own earlier slot and the previous contestant's slot of this turn, with prop
    // kind 0 in the code: only a slot whose dunk cleared the prop counts.
    struct CASE {
        uint32_t code;
        // The code carries the prop kind from bit 26 up. The last case has the cleared bit but
        // kind 3, so it does not match the placed kind 0; the middle one has kind 0 but was not
        // cleared.
        float expected;
    } cases[] = {{DUNK_CODE_PROP_CLEARED, 1.0f}, {0u, 0.0f}, {DUNK_CODE_PROP_CLEARED | (3u << 26), 0.0f}};
    for (const CASE& c : cases) {
        Judge(second, 0, 0, true, 40);
        Judge(first, 0, 1, true, 40);
        Slot(second, 0, 0)->code = c.code;
        Slot(first, 0, 1)->code = c.code;
        EXPECT_EQ(Value(prop, 2), c.expected) << "used before, code " << std::hex << c.code;
        EXPECT_EQ(Value(prop, 3), c.expected) << "the previous turn, code " << std::hex << c.code;
    }
}

TEST_F(SpecialKinds, RecordsBookColumnsMapToTheirEntries)
{
    struct CASE {
        // Columns do not follow the entries' order: 8 and 9 map to 17 and 16, and 10 goes back to
        // 1. Outside 0 to 20 the answer is -1, which makes the column fail.
        int32_t column, entry;
    } cases[] = {{0, 0}, {1, 2}, {8, 17}, {9, 16}, {10, 1}, {20, 20}, {21, -1}, {-1, -1}};
    for (const CASE& c : cases) EXPECT_EQ(SpecialKinds_RecordsEntry(c.column), c.entry) << c.column;
    RecordsBook_Reset();
    DIRECTOR_VALUE season{};
    ASSERT_TRUE(Read(Of(273), 2, &season));
    EXPECT_EQ(Value(season, 8), Records_GetValue(RECORDS_KIND_SEASON, 17, RECORDS_LEAGUE_TABLE)) << "column 8: entry 17";
    EXPECT_EQ(Value(Of(269), 3), Records_GetValue(RECORDS_KIND_GAME, 3, RECORDS_LEAGUE_TABLE));
    EXPECT_EQ(Value(Of(271), 21), kNone) << "past the 21 columns";
}

}  // namespace
