/*
 * Posts shots and rebounds to the event log, oldest first, and reads the streak columns of kind
 * 152, which a player's kind 151 hands on through column 12. The columns walk the log from its
 * newest record and differ in which records they count, pass over or stop at. Several give no
 * value, and not 0, while the log lacks a record to stop at or holds too few to fill their window,
 * so the order and number of posts decide every result.
 */
#include "basketball/code/director/streakkinds.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/director/playlog.h"
#include "common/code/menus/eventstore.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

class StreakKinds : public KindGame {
protected:
    // Shot nodes as the log appends them at a shot's end, oldest first.
    static void Shot(PLAYER_RECORD* shooter, bool made, uint8_t category = 0, uint8_t contest = 1, int8_t points = 2, float x = 0.0f,
                     float z = 900.0f)
    {
        SHOT_CHART_RECORD r{};
        r.shooter = shooter;
        r.position[0] = x;
        r.position[2] = z;
        r.position[3] = 1.0f;
        r.made = made ? 1 : 0;
        // Category, contest and points are set on misses too, since the filtered streaks need to
        // know which kind of miss ends them.
        r.shotClass = category;
        r.contest = contest;
        r.points = static_cast<uint8_t>(points);
        const EVENT_RECORD request = {EVENT_SHOT_CHART, {&r, nullptr}};
        EventLog_PostPrepared(&request);
    }
    static void Rebound(PLAYER_RECORD* player)
    {
        const REBOUND_RECORD r{player, 0};
        const EVENT_RECORD request = {EVENT_REBOUND_RECORD, {&r, nullptr}};
        EventLog_PostPrepared(&request);
    }
    static float Column(PLAYER_RECORD* p, uint32_t column)
    {
        DIRECTOR_VALUE streaks{};
        EXPECT_EQ(Read(Of(151, p), 12, &streaks), 1);
        EXPECT_EQ(streaks.kind, 152u);
        return Value(streaks, column);
    }
};

TEST_F(StreakKinds, MakeAndMissStreaksStopAtTheOtherResult)
{
    PLAYER_RECORD* p = Roster(0, 0);
    PLAYER_RECORD* mate = Roster(0, 1);
    PLAYER_RECORD* them = Roster(1, 0);
    EXPECT_EQ(Column(p, 0), kNone) << "no shot yet";
    Shot(p, false);
    Shot(mate, true);
    Shot(p, true);
    // A teammate's shot neither adds to his streak nor ends it.
    Shot(p, true);  // newest first: made, made, (a mate's make), missed
    EXPECT_EQ(Column(p, 0), 2.0f);
    EXPECT_EQ(Column(p, 1), 0.0f) << "the newest shot is a make";
    EXPECT_EQ(Column(p, 9), 1.0f) << "his team's latest shot was his";
    EXPECT_EQ(Column(mate, 9), 0.0f);
    EXPECT_EQ(Column(p, 6), kNone) << "the opponents have not scored";
    Shot(them, true);
    Shot(p, true);
    EXPECT_EQ(Column(p, 6), 1.0f) << "one make since the opponents' last";
    EXPECT_EQ(Column(p, 2), kNone) << "fewer than six shots of his";
    // With a miss, a make and a miss he has seven shots. The first miss drops out of the last six,
    // which hold three makes, a miss, a make and a miss: 4 makes.
    for (int32_t i = 0; i < 3; ++i) Shot(p, i == 1);
    EXPECT_EQ(Column(p, 2), 4.0f) << "his makes among his last six shots";
    EXPECT_EQ(Value(Of(152, nullptr), 0), kNone);
}

// A long game's streak: the count is a full word, where a signed byte wrapped after 129 matches.
TEST_F(StreakKinds, ALongStreakIsCountedWhole)
{
    PLAYER_RECORD* p = Roster(0, 2);
    // The miss gives the streak a shot to stop at.
    Shot(p, false);
    for (int32_t i = 0; i < 200; ++i) Shot(p, true);
    EXPECT_EQ(Column(p, 0), 200.0f);
}

TEST_F(StreakKinds, CategoriesZonesAndContestsFilterTheShots)
{
    PLAYER_RECORD* p = Roster(1, 1);
    Shot(p, false, 5, 4, 3);             // a three-point category-5 miss, open
    Shot(p, true, 5, 4, 3);              // a make
    Shot(p, true, 5, 3, 2);              // a two-point category-5 make under pressure
    Shot(p, true, 5, 4, 3);
    // Makes two and four count; the two-point make between them is passed over and does not break
    // the streak.
    EXPECT_EQ(Column(p, 29), 2.0f) << "three-point category-5 makes since the last such miss";
    EXPECT_EQ(Column(p, 24), kNone) << "no two-point category-5 miss";
    // These bring him to six shots, with contests 4, 4, 3, 4, 1 and 1. Three of them are open at
    // 4, and a lower number is a heavier contest, so the heaviest is 1.
    for (int32_t i = 0; i < 2; ++i) Shot(p, false, 0, 1);
    EXPECT_EQ(Column(p, 35), 3.0f) << "open shots among his last six";
    EXPECT_EQ(Column(p, 34), 1.0f) << "the heaviest contest among his last six";
}

TEST_F(StreakKinds, ReboundStreaksPassOverTheOpponentsAndStopAtATeammate)
{
    PLAYER_RECORD* p = Roster(0, 3);
    PLAYER_RECORD* mate = Roster(0, 4);
    PLAYER_RECORD* them = Roster(1, 3);
    Rebound(mate);
    Rebound(p);
    Rebound(them);
    Rebound(p);  // newest first: his, opponent's, his, teammate's
    EXPECT_EQ(Column(p, 41), 2.0f);
    EXPECT_EQ(Column(p, 42), kNone) << "four rebounds in all";
    Rebound(them);
    EXPECT_EQ(Column(p, 42), kNone) << "five rebounds in all";
    // This is the sixth rebound of both sides together, which fills the window. Three of the six
    // are his.
    Rebound(p);
    EXPECT_EQ(Column(p, 42), 3.0f) << "three of the last six";
    // He has rebounded twice, but without a teammate's rebound to stop at there is no streak.
    EXPECT_EQ(Column(them, 41), kNone) << "no teammate of his has rebounded";
}

}  // namespace
