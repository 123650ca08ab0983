/*
 * Checks how the director describes a player's move: its code and number, the fields of its
 * family, the move before it and the outcome of the duel with the defender. A test posts a start
 * event and usually a matching result event, each with its measurements packed into one integer,
 * then reads columns of an object that refers to the start event. The result is looked up in the
 * log within the same possession, so the order of posts, the clock between them and the start of a
 * new possession all decide what is found.
 */
#include "basketball/code/director/movekinds.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/eventpost.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

class MoveKinds : public KindGame {};

// Packed values of the families' start and result events.
int32_t Ankle(int32_t angle, int32_t side, int32_t goal, int32_t feet, int32_t number = 3)
{
    // Bits 0 to 2 hold the class, 3 to 7 the number, 8 to 15 the angle, 19 and 20 the side, 21 the
    // goal flag, and the feet start at bit 22. Nothing is masked, so an argument too large for its
    // field would spill into the next one.
    return 2 | number << 3 | angle << 8 | 2 << 16 | side << 19 | goal << 21 | feet << 22;
}
int32_t Post25(int32_t toBasket, int32_t feet) { return 1 | toBasket << 3 | feet << 8; }
int32_t Family47(int32_t angle, int32_t goal, int32_t feet) { return 4 | angle << 3 | goal << 11 | feet << 12; }
int32_t Drive(int32_t angle, int32_t facing, int32_t goal, int32_t feet) { return 3 | angle << 3 | facing << 11 | goal << 19 | feet << 20; }
int32_t Fake(int32_t mark, int32_t feet, int32_t toBasket = 0) { return 2 | mark << 3 | feet << 6 | toBasket << 11; }

TEST_F(MoveKinds, AnAnkleBreakerOfNumberFiveHasClassThreeAndCodeTwo)
{
    EventLog_StartPossession();
    EventLog_PostAnkleBreaker(Player(0, 0), 5, 0);
    const GAME_EVENT* m = EventLog_FindLatestOfType(75);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->value & 7, 3) << "the poster's class";
    const DIRECTOR_VALUE move = Of(163, m);
    EXPECT_EQ(Value(move, 6), 2.0f) << "class 3 is code 2";
    EXPECT_EQ(Value(move, 7), 5.0f) << "its number";
    struct CASE {
        // For type 75 the class in the low bits picks the code, and classes 2 and 3 map crosswise
        // to 3 and 2. The other types have one fixed code each, and -1 is a real answer meaning
        // that no code fits.
        int32_t type, value;
        float code, number;
    } cases[] = {{75, 0, 0, -1}, {75, 1, 1, -1}, {75, 2, 3, -1}, {75, 4, 4, -1}, {75, 5, -1, -1}, {11, 0, 10, -1}, {25, 0, 5, -1},
                 {47, 0, 6, -1}, {65, 0, 7, -1},   {78, 0, 8, -1},   {79, 0, 9, -1},   {9, 0, -1, -1}};
    for (const CASE& c : cases) {
        const GAME_EVENT* e = Post(c.type, c.value);
        EXPECT_EQ(Value(Of(163, e), 6), c.code) << c.type << " " << c.value;
        if (c.type != 75) {
            EXPECT_EQ(Value(Of(163, e), 7), c.number) << c.type;
        }
    }
    EXPECT_EQ(Value(Of(163, nullptr), 6), -1.0f) << "an empty move still has a code";
    EXPECT_EQ(Value(Of(163, nullptr), 7), kNone);
}

TEST_F(MoveKinds, TheDuelOutcomeComparesTheStartWithTheResult)
{
    // Outcome 0 means the start did not qualify: an angle above 90, a defender too far off or one
    // already marked. Otherwise 1 is the move failing, and higher values are larger gains. A turn
    // of 30 still gives 2 and 31 gives 3, as in family 47 from 40 to 71. A post move from 10 to 5
    // feet gains 5 and gives 3; from 9 to 2 it gains 7 and gives 4.
    struct CASE {
        const char* what;
        int32_t start, result;
        int32_t startValue, resultValue;
        float outcome;
    } cases[] = {
        {"ankle breaker 60 to 80, same side, 6 to 3 feet", 75, 87, Ankle(60, 1, 1, 6), Ankle(80, 1, 1, 3), 2},
        {"the sides differ: 30", 75, 87, Ankle(60, 1, 1, 6), Ankle(80, 2, 1, 3), 2},
        {"differing sides with 81: 31", 75, 87, Ankle(60, 1, 1, 6), Ankle(81, 2, 1, 3), 3},
        {"start angle above 90", 75, 87, Ankle(91, 1, 1, 6), Ankle(80, 1, 1, 3), 0},
        {"the defender lost the goal side", 75, 87, Ankle(60, 1, 1, 6), Ankle(80, 1, 0, 3), 4},
        {"the angle closed", 75, 87, Ankle(60, 1, 1, 6), Ankle(50, 1, 1, 3), 1},
        {"post move 9 to 2 feet, defender 5", 25, 88, Post25(9, 5), Post25(2, 5), 4},
        {"post move with the defender 6 away", 25, 88, Post25(9, 6), Post25(2, 6), 0},
        {"post move pushed back", 25, 88, Post25(6, 3), Post25(7, 3), 1},
        {"post move 10 to 5", 25, 88, Post25(10, 3), Post25(5, 3), 3},
        {"family 47 within reach, angle up 10, 2 to 4 feet", 47, 48, Family47(40, 1, 2), Family47(50, 1, 4), 2},
        {"family 47 too far", 47, 48, Family47(40, 1, 4), Family47(50, 1, 4), 0},
        {"family 47 angle up 31", 47, 48, Family47(40, 1, 2), Family47(71, 1, 2), 3},
        {"family 47 closed in", 47, 48, Family47(40, 1, 2), Family47(50, 1, 1), 1},
        {"drive-by, angle and distance down", 78, 90, Drive(40, 10, 1, 5), Drive(30, 20, 1, 4), 1},
        {"drive-by, distance up 2", 79, 90, Drive(40, 10, 1, 5), Drive(45, 20, 1, 7), 2},
        {"drive-by, facing turned 31", 78, 90, Drive(40, 10, 1, 5), Drive(45, 41, 1, 6), 3},
        {"drive-by, goal side lost", 79, 90, Drive(40, 10, 1, 5), Drive(45, 20, 0, 6), 4},
        {"shot fake, defender bit", 11, 89, Fake(0, 3), Fake(1, 3), 3},
        {"shot fake, closer", 11, 89, Fake(0, 3), Fake(0, 2), 1},
        {"shot fake, not closer", 11, 89, Fake(0, 3), Fake(0, 3), 2},
        {"shot fake on a marked defender", 11, 89, Fake(1, 3), Fake(1, 3), 0},
    };
    for (const CASE& c : cases) {
        // A fresh possession for each case keeps a result posted by an earlier case from being
        // paired with this start.
        EventLog_StartPossession();
        const GAME_EVENT* m = Post(c.start, c.startValue, Roster(0, 0), Roster(1, 0));
        Post(c.result, c.resultValue, Roster(0, 0), Roster(1, 0));
        EXPECT_EQ(Value(Of(163, m), 11), c.outcome) << c.what;
    }
    EventLog_StartPossession();
    const GAME_EVENT* cut = Post(75, Ankle(60, 1, 1, 6));
    EXPECT_EQ(Value(Of(163, cut), 11), kNone) << "no result in the possession";
    EventLog_StartPossession();
    Post(87, Ankle(80, 1, 1, 3));
    // The start event belongs to the possession before, so the matching type 87 posted after the
    // change must not be taken as its result.
    EXPECT_EQ(Value(Of(163, cut), 11), kNone) << "a result of the next possession is not its own";
    EXPECT_EQ(Value(Of(163, Post(65, 0)), 11), -1.0f) << "a pass fake has no duel";
    EXPECT_EQ(Value(Of(163, nullptr), 11), kNone);
}

TEST_F(MoveKinds, ThePreviousMoveIsTheLatestEarlierOneTheListOrderBreakingTies)
{
    // Types 25 and 75 appear in both orders and 75 wins each time, so at equal times the type
    // decides and not the order of posting.
    struct CASE {
        int32_t first, second;  // logged at the same time, first before second
        int32_t expected;
    } cases[] = {{25, 75, 75}, {75, 25, 75}, {11, 79, 79}, {65, 47, 47}, {78, 11, 78}};
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        const GAME_EVENT* a = Post(c.first, 0);
        const GAME_EVENT* b = Post(c.second, 0);
        // Moves the clock on so that both candidates are strictly earlier than the move being
        // asked about.
        Advance(1.0f);
        const GAME_EVENT* m = Post(11, 0);
        EXPECT_EQ(Word(Of(163, m), 0), WordOf(c.expected == c.first ? a : b)) << c.first << " " << c.second;
    }
    EventLog_StartPossession();
    const GAME_EVENT* older = Post(25, 0);
    Advance(0.5f);
    const GAME_EVENT* newer = Post(47, 0);
    Advance(0.5f);
    // Here the times differ, so the later event, type 47, is chosen without any tie to break.
    EXPECT_EQ(Word(Of(163, Post(75, 0)), 0), WordOf(newer));
    (void)older;
}

TEST_F(MoveKinds, EachFamilyReadsItsFieldsAtTheStartAndAtTheResult)
{
    EventLog_StartPossession();
    const GAME_EVENT* ankle = Post(75, Ankle(60, 1, 1, 6));
    EXPECT_EQ(Value(Of(162, ankle), 1), kNone) << "no result yet";
    Post(87, Ankle(80, 2, 0, 3));
    // Start and result values sit side by side: angle 60 then 80, side 1 then 2, goal flag 1 then
    // 0, and feet 6 then 3 in the last two columns. The two events differ in each of these, so
    // reading the wrong one would show.
    const float ankleFields[9] = {60, 80, 1, 2, 1, 0, 2, 6, 3};
    for (uint32_t column = 0; column < 9; ++column) EXPECT_EQ(Value(Of(162, ankle), column), ankleFields[column]) << column;
    EventLog_StartPossession();
    const GAME_EVENT* drive = Post(78, Drive(40, 10, 1, 5));
    Post(90, Drive(30, 20, 0, 4));
    const float driveFields[9] = {3, 1, 0, 40, 30, 10, 20, 5, 4};
    for (uint32_t column = 0; column < 9; ++column) EXPECT_EQ(Value(Of(161, drive), column), driveFields[column]) << column;
    EventLog_StartPossession();
    // The distance of 100 is packed only into the start event, so column 5 has to come from there;
    // the result carries 0.
    const GAME_EVENT* fake = Post(11, Fake(1, 3, 100));
    Post(89, Fake(1, 2));
    const float fakeFields[6] = {2, 1, 1, 3, 2, 100};
    for (uint32_t column = 0; column < 6; ++column) EXPECT_EQ(Value(Of(160, fake), column), fakeFields[column]) << column;
    EventLog_StartPossession();
    const GAME_EVENT* post = Post(25, Post25(9, 5));
    Post(88, Post25(2, 4));
    const float postFields[5] = {1, 9, 2, 5, 4};
    for (uint32_t column = 0; column < 5; ++column) EXPECT_EQ(Value(Of(158, post), column), postFields[column]) << column;
    DIRECTOR_VALUE view{};
    ASSERT_EQ(Read(Of(163, post), 1, &view), 1);
    EXPECT_EQ(view.kind, 158u);
    // Each family has its own column on kind 163, and only the one that matches the event's type
    // answers.
    EXPECT_EQ(Read(Of(163, post), 2, &view), 0) << "not of family 47";
    EXPECT_EQ(Value(Of(163, post), 9), 0.0f) << "the result is the latest event";
    EXPECT_EQ(Value(Of(163, post), 10), kNone) << "no shot after it";
    // Start and result were posted at the same clock time, so the type 4 event comes 1.5 s after
    // both. Until it is posted, column 10 has no value.
    Advance(1.5f);
    Post(4, 0);
    EXPECT_FLOAT_EQ(Value(Of(163, post), 10), 1.5f);
}

}  // namespace
