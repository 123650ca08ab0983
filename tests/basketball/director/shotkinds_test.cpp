/*
 * Checks what the director can learn about a shot from the event log: how the ball met the rim,
 * the shot clock, answers to the other side's basket, the matchup, the players and the points.
 * Each case opens a possession, posts a shot start (type 4), usually a release (type 1) and an
 * outcome (2 for a make, 3 for a miss), then reads columns of a kind built on one of those events.
 * The order and spacing of the posts matter, because the kinds find related events by searching
 * the log.
 */
#include "basketball/code/director/shotkinds.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/eventpost.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

class ShotKinds : public KindGame {
protected:
    // A shot start and its release from (x, z) with the value word's fields.
    static GAME_EVENT* Shoot(int32_t shotType = 0, int32_t release = 0, float x = 0.0f, float z = 700.0f)
    {
        // The start is returned rather than the release, because the shot kinds are built on the
        // start and find the release themselves.
        GAME_EVENT* s = Post(4, shotType, Roster(0, 0), nullptr, x, z);
        Post(1, release, Roster(0, 0), Roster(1, 0), x, z);
        return s;
    }
    static float RimStory(const GAME_EVENT* outcome) { return Value(Of(123, outcome), 2); }
};

// The release word holds the point value from bit 22 up. The shot clock test adds its fields below
// that: whole seconds from bit 15 and the running flag at bit 21.
constexpr int32_t kTwo = 2 << 22, kThree = 3 << 22;

// One contact of a crafted log: a rim (38) or board (39) hit at a place, this long after the one
// before (the release for the first).
struct CONTACT {
    int32_t type;
    float x, z;
    float after;
};

TEST_F(ShotKinds, TheRimStoryTellsHowTheBallMetTheRimAndBoard)
{
    constexpr float kRim = 1272.54f;
    struct CASE {
        const char* what;
        std::vector<CONTACT> contacts;
        // The gap alone can change the story: one falling contact reads 7 after 1.4 s but 12 after
        // 0.3 s, and the rising two-sided pair reads 9 after 0.3 s but 6 after 0.05 s.
        float toOutcome;  // seconds from the last contact (or the release) to the outcome
        int32_t made;
        // Direction matters as well: the two-sided pair 0.3 s before the outcome reads 9 with the
        // ball rising and 4 with it falling.
        float rising;     // the ball's vertical speed
        float story;
    } cases[] = {
        {"a made swish", {}, 1.0f, 1, -100.0f, 10},
        {"a missed swish", {}, 1.0f, 0, -100.0f, 0},
        {"a make 1.4 s after its only rim contact", {{38, 30.0f, kRim, 0.5f}}, 1.4f, 1, -100.0f, 7},
        {"three alternating contacts, left, short, right", {{38, -30.0f, kRim, 0.5f}, {38, 0.0f, kRim - 20.0f, 0.2f}, {38, 30.0f, kRim, 0.2f}},
         0.5f, 1, -100.0f, 8},
        {"three contacts, two on one side", {{38, -30.0f, kRim, 0.5f}, {38, -25.0f, kRim, 0.2f}, {38, 30.0f, kRim, 0.2f}}, 0.5f, 1, -100.0f, 13},
        {"off the board before the rim", {{39, 0.0f, kRim + 40.0f, 0.4f}, {38, 0.0f, kRim + 20.0f, 0.1f}}, 0.3f, 1, -100.0f, 11},
        {"off the board alone", {{39, 0.0f, kRim + 40.0f, 0.4f}}, 0.3f, 1, -100.0f, 13},
        {"one contact, falling", {{38, 30.0f, kRim, 0.5f}}, 0.3f, 1, -100.0f, 12},
        {"one contact, rising, shot from the front", {{38, 30.0f, kRim, 0.5f}}, 0.3f, 0, 100.0f, 4},
        {"two contacts on one side", {{38, 30.0f, kRim, 0.5f}, {38, 28.0f, kRim, 0.2f}}, 0.3f, 1, -100.0f, 13},
        {"two sides, rising, not near", {{38, 0.0f, kRim + 30.0f, 0.5f}, {38, 30.0f, kRim, 0.2f}}, 0.3f, 1, 100.0f, 9},
        {"two sides, falling, near", {{38, 0.0f, kRim + 30.0f, 0.5f}, {38, 30.0f, kRim, 0.2f}}, 0.05f, 1, -100.0f, 13},
        {"two sides, falling, not near", {{38, 0.0f, kRim + 30.0f, 0.5f}, {38, 30.0f, kRim, 0.2f}}, 0.3f, 1, -100.0f, 4},
        {"two sides, rising, near: the first contact's side", {{38, 0.0f, kRim + 30.0f, 0.5f}, {38, 30.0f, kRim, 0.2f}}, 0.05f, 1, 100.0f, 6},
    };
    for (const CASE& c : cases) {
        // A new possession cuts the shot off from the previous case's contacts; the check after
        // the loop shows that a release from before it is no longer found.
        EventLog_StartPossession();
        Shoot();
        for (const CONTACT& k : c.contacts) {
            // Time moves before the post, so each gap comes ahead of its own contact and the first
            // one is counted from the release.
            Advance(k.after);
            Post(k.type, 0, nullptr, nullptr, k.x, k.z);
        }
        Advance(c.toOutcome);
        const GAME_EVENT* outcome = Post(c.made ? 2 : 3, 2, Roster(0, 0));
        // The speed is not part of the event. It is read from the live ball when the column is
        // evaluated, so it must be set before RimStory is called.
        Ball_GetGameBall()->physics->velocity = VECTOR4{0.0f, c.rising, 0.0f, 0.0f};
        EXPECT_EQ(RimStory(outcome), c.story) << c.what;
        EXPECT_EQ(Value(Of(123, outcome), 0), static_cast<float>(c.made)) << c.what;
    }
    EventLog_StartPossession();
    EXPECT_EQ(RimStory(Post(2, 2)), kNone) << "no release before the outcome";
    EXPECT_EQ(RimStory(nullptr), kNone);
    EXPECT_EQ(RimStory(Post(9, 2)), kNone) << "not an outcome";
}

TEST_F(ShotKinds, TheRimSideAndTheReleaseSideAreFoundFromTheirPlaces)
{
    constexpr float kRim = 1272.54f;
    // One contact, rising: the release-relative side of the contact.
    struct CASE {
        float releaseX, releaseZ;  // 1 and 2 beside the basket, 3 beyond it, 4 in front
        // From in front, a contact short of the rim's centre reads 5, beyond it 6, left 3 and
        // right 4. From beside the basket only near and far count: released at x = -500, a contact
        // at -30 is on the shooter's side and reads 1, one at 30 reads 2. From x = 500 the two
        // swap.
        float x, z;
        float side;
    } cases[] = {
        {0.0f, 700.0f, 0.0f, kRim - 20.0f, 5},  {0.0f, 700.0f, 0.0f, kRim + 20.0f, 6}, {0.0f, 700.0f, -30.0f, kRim, 3},
        {0.0f, 700.0f, 30.0f, kRim, 4},         {-500.0f, kRim, 30.0f, kRim, 2},       {-500.0f, kRim, -30.0f, kRim, 1},
        {500.0f, kRim, 30.0f, kRim, 1},         {500.0f, kRim, -30.0f, kRim, 2},       {0.0f, 1400.0f, 30.0f, kRim, 4},
    };
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        Shoot(0, 0, c.releaseX, c.releaseZ);
        Advance(0.5f);
        Post(38, 0, nullptr, nullptr, c.x, c.z);
        Advance(0.2f);
        const GAME_EVENT* outcome = Post(3, 2, Roster(0, 0));
        // The ball has to be rising for the side to show; the table above gives a single contact
        // with a falling ball the story 12.
        Ball_GetGameBall()->physics->velocity = VECTOR4{0.0f, 50.0f, 0.0f, 0.0f};
        EXPECT_EQ(RimStory(outcome), c.side) << c.releaseX << " " << c.x << " " << c.z;
    }
}

TEST_F(ShotKinds, TheShotClockIsReadAsTheReleaseStoredIt)
{
    struct CASE {
        int32_t seconds;
        int32_t running;
        float band, stored;
    } cases[] = {{4, 1, 1, 4}, {3, 1, 0, 3}, {12, 1, 1, 12}, {13, 1, 2, 13}, {20, 0, kNone, kNone}};
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        // Shifts bind tighter than the bitwise or, so no brackets are needed. Seconds must stay
        // below 64, or they would run into the flag at bit 21.
        const GAME_EVENT* s = Shoot(0, kTwo | c.seconds << 15 | c.running << 21);
        DIRECTOR_VALUE timing{};
        ASSERT_EQ(Read(Of(122, s), 3, &timing), 1);
        EXPECT_EQ(timing.kind, 118u);
        EXPECT_EQ(Value(timing, 0), c.band) << c.seconds;
        EXPECT_EQ(Value(timing, 1), c.stored) << c.seconds;
    }
    // The release's own packing: 3.2 s on the shot clock counts as a full 4.
    GAME_STATE* g = Game_GetState();
    // The clock has to be switched on in the settings, given a time and started, because a release
    // made while it is stopped would have no reading to store.
    GameSettings_GetRecord()->shotClock = 1;
    g->fullShotClock = 24.0f;
    g->shotClock.time = 3.2f;
    Timer_Start(&g->shotClock);
    EventLog_StartPossession();
    EventLog_PostShotStart(Player(0, 0));
    GAME_EVENT* s = EventLog_FindLatestOfType(4);
    EventLog_PostShotRelease(Player(0, 0), 0, 0.0f, 0.0f, 0.0f, nullptr, 0);
    // Rounding up decides the band here: 3.2 s cut down to 3 would read as band 0.
    EXPECT_EQ(Value(Of(118, s), 1), 4.0f) << "stored as 4";
    EXPECT_EQ(Value(Of(118, s), 0), 1.0f) << "banded 1";
}

TEST_F(ShotKinds, AnAnswerShotMatchesTheMadeShotAtTheOtherEnd)
{
    // The first row is a full match and each later one breaks a single condition: another shot
    // type, a three answered by a two, and a shot that did not go in.
    struct CASE {
        int32_t theirType, ourType;
        int32_t theirPoints, ourPoints;
        bool theyScored;
        float answer;
    } cases[] = {
        {0, 0, kTwo, kTwo, true, 1}, {0, 6, kTwo, kTwo, true, 0}, {0, 0, kThree, kTwo, true, 0}, {0, 0, kTwo, kTwo, false, 0},
    };
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        Attack(1, -1);
        Post(4, c.theirType, Roster(1, 0));
        Post(1, c.theirPoints, Roster(1, 0));
        if (c.theyScored) Post(2, 2, Roster(1, 0));
        Attack(0, 1);
        // Their basket now lies in an earlier possession, so the comparison must look back across
        // this boundary, while being the first shot is judged within the new one.
        EventLog_StartPossession();
        GAME_EVENT* s = Post(4, c.ourType, Roster(0, 0));
        Post(1, c.ourPoints, Roster(0, 0), Roster(1, 1));
        EXPECT_EQ(Value(Of(114, s), 0), c.answer) << c.ourType << " " << c.ourPoints << " " << c.theyScored;
        // This shot has the same type and points as the first, so only its place in the possession
        // can turn the answer to 0.
        GAME_EVENT* second = Post(4, c.ourType, Roster(0, 0));
        Post(1, c.ourPoints, Roster(0, 0));
        EXPECT_EQ(Value(Of(114, second), 0), 0.0f) << "not the possession's first shot";
    }
    EXPECT_EQ(Value(Of(114, nullptr), 0), kNone);
}

TEST_F(ShotKinds, TheMatchupComparesShooterAndNamedDefender)
{
    PLAYER_RECORD* shooter = Roster(0, 0);
    PLAYER_RECORD* defender = Roster(1, 0);
    const float height = shooter->height, weight = shooter->weight;
    // The differences are shooter minus defender, so a positive dh means a taller shooter. Height
    // reads 0 when he is taller by 15.24 cm (6 inches), 1 when shorter by that much and 6 in
    // between. A weight lead of 30 reads 2, while 29.5 still reads 3.
    struct CASE {
        float dh, dw;
        float height, weight, edge;
    } cases[] = {{10.0f, 0.0f, 6, 3, 1}, {15.24f, 30.0f, 0, 2, 0}, {-15.24f, 30.0f, 1, 2, 1}, {-5.0f, 29.5f, 6, 3, 1}};
    for (const CASE& c : cases) {
        defender->height = height - c.dh;
        defender->weight = weight - c.dw;
        EventLog_StartPossession();
        const GAME_EVENT* s = Post(4, 0, shooter);
        // The defender is named only by the release, so without this post the matchup would have
        // nobody to compare with.
        Post(1, 0, shooter, defender);
        const DIRECTOR_VALUE m = Of(113, s);
        EXPECT_EQ(Value(m, 0), c.height) << c.dh;
        EXPECT_EQ(Value(m, 1), c.weight) << c.dw;
        EXPECT_EQ(Value(m, 2), c.edge) << c.dh << " " << c.dw;
    }
    EventLog_StartPossession();
    const GAME_EVENT* open = Post(4, 0, shooter);
    Post(1, 0, shooter, nullptr);
    EXPECT_EQ(Value(Of(113, open), 0), kNone) << "no defender named";
}

// The shot's views, its outcome, point value and players, and a value that is not a shot start.
TEST_F(ShotKinds, AShotHandsOnItsOutcomeReleaseAndPlayers)
{
    EventLog_StartPossession();
    Post(30, 0, Roster(0, 0));
    // This event before the shot and the type 5 event after it both name Roster(0, 1), whom the
    // players view gives as the assister.
    Post(19, 0, Roster(0, 1), Roster(0, 0));
    // The extra bit 26 lies above the point value, so the points must be masked out of the word
    // and still read 3.
    GAME_EVENT* s = Shoot(0, kThree | 1 << 26, 100.0f, 500.0f);
    Post(5, 1, Roster(0, 1));
    const GAME_EVENT* made = Post(2, 3, Roster(0, 0));
    const DIRECTOR_VALUE shot = Of(122, s);
    uint32_t kind = 0;
    // Comparing words checks that the column hands on this very event, and the kind written to the
    // last argument tells how it is to be read.
    EXPECT_EQ(Word(shot, 9, &kind), WordOf(made));
    EXPECT_EQ(kind, 123u);
    EXPECT_EQ(Value(shot, 6), 3.0f) << "the release's point value";
    EXPECT_EQ(Value(shot, 14), -500.0f) << "attacking toward negative z";
    const DIRECTOR_VALUE players = Of(119, s);
    EXPECT_EQ(Word(players, 0), WordOf(Roster(0, 1))) << "the assister";
    EXPECT_EQ(Word(players, 1), WordOf(Roster(0, 0)));
    EXPECT_EQ(Word(players, 2), WordOf(Roster(1, 0)));
    EXPECT_EQ(Value(Of(114, s), 4), 1.0f) << "a quick assist";
    EXPECT_EQ(Value(Of(114, s), 7), 1.0f);
    EXPECT_EQ(Word(shot, 12), 0u) << "no shot before it";
    // Posted after the make, this start has no release or outcome of its own. It must not borrow
    // those of the earlier shot, which it may reach only as the shot before.
    const GAME_EVENT* dunk = Post(4, 4, Roster(0, 0));
    EXPECT_EQ(Value(Of(122, dunk), 6), 2.0f) << "a dunk without a release counts the two-point value";
    EXPECT_EQ(Word(Of(122, dunk), 12), WordOf(s)) << "the shot before";
    EXPECT_EQ(Word(Of(122, dunk), 9), 0u) << "no outcome yet: empty";
    EXPECT_EQ(Value(Of(122, made), 6), kNone) << "not a shot start";
    EXPECT_EQ(Value(Of(122, made), 13), kNone) << "no miss before it";
}

// A jump shot begun from a run logs its start with the running clip's class, which reads as a
// close shot: the release's three points still stand, and only a close shot without a release
// falls back on the two-point value.
TEST_F(ShotKinds, AThreeStartedFromARunIsCalledByItsRelease)
{
    EventLog_StartPossession();
    const struct {
        int32_t shotType, release;
        bool released;
        float points;
    } cases[] = {{3, kThree, true, 3.0f}, {4, kTwo, true, 2.0f}, {3, 0, false, 2.0f}, {5, 0, false, kNone}};
    for (const auto& c : cases) {
        GAME_EVENT* s = c.released ? Shoot(c.shotType, c.release) : Post(4, c.shotType, Roster(0, 0));
        EXPECT_EQ(Value(Of(122, s), 6), c.points) << "class " << c.shotType << (c.released ? " released" : " no release");
        // Each case gets its own possession, so a start without a release is never logged beside
        // the release of the case before.
        EventLog_StartPossession();
    }
}

}  // namespace
