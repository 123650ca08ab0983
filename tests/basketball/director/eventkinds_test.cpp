/*
 * Checks what the director's value kinds answer about the possession's events, the ball, the
 * drills and the mode's hooks. A test posts events through the KindGame fixture, wraps one of them
 * (or nothing) with Of, and reads columns with Value for numbers or Word for players. Two kinds of
 * missing answer are kept apart: kNone when the column gives no value, and word 0 when it succeeds
 * but names nobody. Columns look at the log and the live game when they are read, so the order of
 * posts, clock advances and score changes is part of each case.
 */
#include "basketball/code/director/eventkinds.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "tests/basketball/director/kind_fixture.h"
#include "basketball/code/ai/drillchal.h"

namespace {

class EventKinds : public KindGame {};

// The assister: the basket looks back for the assist logged before it, any other event of the
// possession forward to the next one.
TEST_F(EventKinds, TheAssisterIsFoundBeforeABasketAndAfterAnyOtherEvent)
{
    PLAYER_RECORD* shooter = Roster(0, 0);
    PLAYER_RECORD* passer = Roster(0, 1);
    EventLog_StartPossession();
    const GAME_EVENT* release = Post(1, 0, shooter);
    const GAME_EVENT* assist = Post(5, 1, passer);
    const GAME_EVENT* basket = Post(2, 2, shooter);
    EXPECT_EQ(Word(Of(167, basket), 5), WordOf(passer)) << "the assist logged before the basket";
    EXPECT_EQ(Word(Of(167, release), 5), WordOf(passer)) << "the next assist after the release";
    EXPECT_EQ(Word(Of(167, assist), 5), WordOf(passer)) << "the assist itself";
    // A new possession bounds the search: the passer's assist from the one before must not be
    // found for the lone basket.
    EventLog_StartPossession();
    const GAME_EVENT* lone = Post(2, 2, shooter);
    // Starts at 0, so finding 151 afterwards proves that the column did answer, with a player
    // value that is empty.
    uint32_t kind = 0;
    EXPECT_EQ(Word(Of(167, lone), 5, &kind), 0u) << "no assist: an empty player";
    EXPECT_EQ(kind, 151u);
}

TEST_F(EventKinds, EqualTimeReboundsGiveTheDefensiveRebounder)
{
    PLAYER_RECORD* attacker = Roster(0, 2);
    PLAYER_RECORD* defender = Roster(1, 2);
    struct CASE {
        // A negative gap puts the defensive rebound first: at -0.5 it is posted, half a second
        // passes, and the attacker's later rebound is the answer.
        float gap;  // the defensive rebound this long after the offensive one
        bool defensive;
    } cases[] = {{0.0f, true}, {0.5f, true}, {-0.5f, false}};
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        if (c.gap < 0.0f) {
            Post(8, 0, defender);
            Advance(-c.gap);
            Post(7, 0, attacker);
        } else {
            Post(7, 0, attacker);
            Advance(c.gap);
            Post(8, 0, defender);
        }
        // Posted after both rebounds and read instead of them, so column 24 has to look back and
        // choose between the two.
        const GAME_EVENT* later = Post(9, 0);
        EXPECT_EQ(Word(Of(167, later), 24), WordOf(c.defensive ? defender : attacker)) << c.gap;
    }
}

TEST_F(EventKinds, AReboundStaysFreshForThreeSeconds)
{
    // The limit is inclusive: a rebound exactly 3.0 seconds old is still fresh, one of 3.1 is not.
    struct CASE {
        float after;
        float fresh;
    } cases[] = {{3.0f, 1}, {3.1f, 0}, {0.0f, 1}};
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        // The code is a set of flags: bits 0, 5 and 8 are on, 1 + 32 + 256 = 289. The bits array
        // below expects ones at those same three places.
        const GAME_EVENT* rebound = Post(8, 1 | 1 << 5 | 1 << 8, Roster(1, 0));
        Advance(c.after);
        Post(30, 0, Roster(1, 0));
        const DIRECTOR_VALUE r = Of(63, rebound);
        EXPECT_EQ(Value(r, 4), c.fresh) << c.after;
        EXPECT_EQ(Value(r, 2), 0.0f) << "defensive";
        // Column 0 gives no number but a nested value of kind 62, whose columns 0 to 8 each read
        // one bit of the rebound's code.
        DIRECTOR_VALUE flags{};
        ASSERT_EQ(Read(r, 0, &flags), 1);
        EXPECT_EQ(flags.kind, 62u);
        const float bits[9] = {1, 0, 0, 0, 0, 1, 0, 0, 1};
        for (uint32_t b = 0; b < 9; ++b) EXPECT_EQ(Value(flags, b), bits[b]) << b;
    }
    for (uint32_t column = 1; column < 5; ++column) EXPECT_EQ(Value(Of(63, nullptr), column), kNone) << column;
}

TEST_F(EventKinds, AnEmptyEventFailsOrNamesNobodyAsEachColumnSays)
{
    const DIRECTOR_VALUE empty = Of(167, nullptr);
    // These columns fail outright without an event, whereas those in the next loop succeed with an
    // empty player. A script can tell the two apart, so a column must not move from one group to
    // the other.
    for (uint32_t column : {5u, 10u, 11u, 12u, 22u, 23u, 24u, 25u, 26u, 27u, 29u, 32u, 33u}) {
        EXPECT_EQ(Value(empty, column), kNone) << column;
    }
    for (uint32_t column : {4u, 6u, 7u, 28u}) {
        uint32_t kind = 0;
        EXPECT_EQ(Word(empty, column, &kind), 0u) << column;
        EXPECT_EQ(kind, 151u) << column;
    }
    EXPECT_EQ(Value(empty, 21), kNone) << "never a value";
    EXPECT_EQ(Value(Of(64, nullptr), 0), -1.0f) << "an empty contact answers -1";
    EXPECT_EQ(Value(Of(64, nullptr), 1), kNone);
}

// The fouls, free throws, injuries, passes and moves of the possession name their players.
TEST_F(EventKinds, TheEventsOfThePossessionNameTheirPlayers)
{
    PLAYER_RECORD* a = Roster(0, 0);
    PLAYER_RECORD* b = Roster(1, 0);
    PLAYER_RECORD* c = Roster(0, 3);
    EventLog_StartPossession();
    // Read before anything else is posted, to show both missing answers in one possession: the
    // foul column gives no value, the free throw column an empty player.
    const GAME_EVENT* opening = Post(30, 0, c);
    EXPECT_EQ(Value(Of(167, opening), 10), kNone) << "no foul yet";
    EXPECT_EQ(Word(Of(167, opening), 12), 0u) << "no free throws yet: an empty player";
    Post(9, 3, b, a);
    Post(32, 2, a);
    // The shift leaves the three lowest bits of the code at 0 and puts a 3 above them: 3 << 3 =
    // 24.
    Post(75, 3 << 3, a, b);
    Post(10, 0, b);
    // Everything is read from this last event, so the foul, the free throws and the move must be
    // found by looking back. Its own single participant c answers columns 4, 6 and 32.
    const GAME_EVENT* latest = Post(40, 0, c);
    const DIRECTOR_VALUE e = Of(167, latest);
    EXPECT_EQ(Word(e, 10), WordOf(b));
    EXPECT_EQ(Word(e, 11), WordOf(a));
    EXPECT_EQ(Word(e, 12), WordOf(a));
    EXPECT_EQ(Word(e, 26), WordOf(a)) << "the mover";
    EXPECT_EQ(Word(e, 27), WordOf(b)) << "his defender";
    EXPECT_EQ(Word(e, 28), WordOf(b));
    EXPECT_EQ(Word(e, 6), WordOf(c));
    EXPECT_EQ(Word(e, 4), WordOf(c));
    EXPECT_EQ(Word(e, 32), WordOf(c));
    EXPECT_EQ(Word(e, 33), 0u) << "an empty second participant is handed on";
    EXPECT_EQ(Value(e, 29), kNone) << "no injury before it";
    EXPECT_EQ(Value(e, 22), kNone) << "no pass in the possession";
}

TEST_F(EventKinds, ThePossessionFactsComeFromItsStartMarker)
{
    EventLog_StartPossession();
    const GAME_EVENT* e = Post(30, 0);
    // Built once and read after every score change below; columns 3 and 4 follow the live score,
    // not the score at the time of the event.
    const DIRECTOR_VALUE latest = Of(60, e);
    EXPECT_EQ(Value(latest, 2), 0.0f) << "neither side has lost the lead";
    EXPECT_EQ(Value(latest, 0), 0.0f);
    SetScore(10, 10);
    EXPECT_EQ(Value(latest, 3), 1.0f) << "tied";
    SetScore(12, 10);
    EXPECT_EQ(Value(latest, 3), 0.0f);
    // The margin band walks the widths of the time left, six possessions in the first period.
    const struct {
        // The band depends on the size of the lead, whichever side has it: 10-17 is a lead of 7
        // and gives 1. A lead of 24 is still in band 3, while 25 goes straight to 6.
        int32_t home, away, band;
    } margins[] = {{10, 10, 0}, {13, 10, 0}, {10, 17, 1}, {23, 10, 2}, {30, 10, 3}, {34, 10, 3}, {35, 10, 6}};
    for (const auto& m : margins) {
        SetScore(m.home, m.away);
        EXPECT_EQ(Value(latest, 4), static_cast<float>(m.band)) << m.home << "-" << m.away;
    }
    SetScore(12, 10);
    // An event whose possession has left the five-possession window reads no marker.
    for (int32_t i = 0; i < EVENT_LOG_WINDOW + 1; ++i) EventLog_StartPossession();
    EXPECT_EQ(Value(latest, 0), kNone);
    EXPECT_EQ(Value(latest, 1), kNone);
    EXPECT_EQ(Value(latest, 2), kNone);
    // Within the window, an event without an assist gives an empty player here; once its
    // possession has left, the column gives no value at all.
    EXPECT_EQ(Value(Of(167, e), 5), kNone) << "nothing is searched from it";
    EXPECT_EQ(Value(Of(167, e), 6), kNone);
}

// The challenge's participants are roster references: the actor whose game copy came from one
// gives his player; the copy itself matches nobody.
TEST_F(EventKinds, ChallengeParticipantsAreFoundByTheirRosterRecord)
{
    COURT_ACTOR* actor = Player(1, 2);
    const PLAYER_RECORD* copy = Actor_GetRosterPlayer(actor);
    // Must hold before the cast below: only a record in the game's own player table is the start
    // of a GAME_PLAYER with a roster reference to read.
    ASSERT_GE(GameData_GetPlayerIndex(copy), 0);
    PLAYER_RECORD* roster = reinterpret_cast<const GAME_PLAYER*>(copy)->rosterPlayer;
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(Player_FindActorByRoster(roster), actor);
    EXPECT_EQ(Player_FindActorByRoster(copy), nullptr);
    EXPECT_EQ(Player_FindActorByRoster(nullptr), nullptr);

    const GAME_EVENT* e = Post(30, 0);
    EXPECT_EQ(Value(Of(167, e), 8), kNone) << "outside the challenge mode";
    DrillChal_Reset();
    DrillChal_SetActive(1);
    EXPECT_EQ(Word(Of(167, e), 8), 0u) << "a participant without a player: an empty player";
    // The participant is given by the roster record's id, yet column 8 answers with the game copy,
    // the record the actor on court carries.
    DrillChal_SetParticipant(1);
    DrillChal_SetParticipantPlayerId(1, static_cast<int32_t>(roster->playerId));
    EXPECT_EQ(Word(Of(167, e), 8), WordOf(copy));
    EXPECT_EQ(Word(Of(167, e), 9), 0u) << "no other participant outside a duel";
    // Leaves the challenge mode, which would otherwise stay active for the tests that follow.
    DrillChal_Reset();
}

// The ball's attach time is kept on the gameplay clock and read on it.
TEST_F(EventKinds, TheHoldingTimeIsReadOnTheBallsOwnClock)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, Player(0, 0));
    // Set after the attach, so it replaces whatever time the attach left. Subtracting and adding
    // 2.5 may round, hence the float comparison below.
    ball->attachTime = Gameplay_GetTime() - 2.5f;
    // Needs no event: columns 2 and 3 ask about the ball and its holder as they are at the time of
    // the read.
    const DIRECTOR_VALUE any = Of(167, nullptr);
    EXPECT_FLOAT_EQ(Value(any, 3), 2.5f);
    EXPECT_EQ(Value(any, 2), 0.0f) << "the holder is not isolating";
    Ball_Release(ball, BALL_STATE_LOOSE);
    EXPECT_EQ(Value(any, 3), 0.0f) << "no holder";
}

TEST_F(EventKinds, DrillTargetsReadTheLatestShotsCodes)
{
    EventLog_StartPossession();
    const DIRECTOR_VALUE d = Of(215, nullptr);
    EXPECT_EQ(Value(d, 3), 3.0f) << "no shot";
    // The code packs small fields: 2 in the lowest three bits, then 1 from bit 3, 2 from bit 5 and
    // 0 from bit 7, together 2 + 8 + 64 = 74. Columns 3, 4 and 5 read the last three. 0 is a real
    // code, so a missing shot or target answers 3 instead.
    Post(4, 2 | 1 << 3 | 2 << 5 | 0 << 7);
    EXPECT_EQ(Value(d, 3), 1.0f);
    EXPECT_EQ(Value(d, 4), 2.0f);
    EXPECT_EQ(Value(d, 5), 0.0f);
    EXPECT_EQ(Value(d, 6), 3.0f) << "no drill target";
    EXPECT_EQ(Value(d, 2), kNone) << "no drill runs";
    EXPECT_EQ(Value(d, 1), kNone) << "not game type 8";
}

// The mode's pick hooks name their player only in the warm-up, whether a hook hands the game
// player or the roster record he was copied from; an empty slot-number hook gives no number.
PLAYER_RECORD* g_pick = nullptr;
// At file scope because the hooks take no arguments and can only reach the test's choice this way.
// -1 is the empty slot number.
int32_t g_pickSlot = -1;
PLAYER_RECORD* Pick() { return g_pick; }
int32_t PickSlot() { return g_pickSlot; }

TEST_F(EventKinds, TheModesPickHooksNameTheirPlayerOnlyInTheWarmup)
{
    GAME_MODE_HOOKS* hooks = GameMode_GetCallbacks();
    // The hook table and the phase are both saved, since the test changes both and puts them back
    // at the end.
    const GAME_MODE_HOOKS saved = *hooks;
    hooks->awayPick = Pick;
    hooks->awayPickSlot = PickSlot;
    PLAYER_RECORD* copy = Roster(1, 3);
    ASSERT_GE(GameData_GetPlayerIndex(copy), 0);
    PLAYER_RECORD* roster = reinterpret_cast<GAME_PLAYER*>(copy)->rosterPlayer;
    const int32_t phase = Game_GetPhase();
    const GAME_EVENT* e = Post(30, 0);
    // Both hooks have an answer ready before the first reads, so only the phase can be what keeps
    // the columns empty.
    g_pick = copy;
    g_pickSlot = 4;
    EXPECT_EQ(Value(Of(167, e), 18), kNone) << "outside the warm-up";
    EXPECT_EQ(Value(Of(167, e), 20), kNone);
    Game_SetPhase(PHASE_WARMUP);
    const struct {
        PLAYER_RECORD* pick;
        // Always the game copy's word, even when the hook hands over the roster record. No pick
        // gives no value here, not an empty player.
        uint32_t named;  // 0xFFFFFFFF: no value
    } cases[] = {{copy, WordOf(copy)}, {roster, WordOf(copy)}, {nullptr, 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        g_pick = c.pick;
        EXPECT_EQ(Word(Of(167, e), 18), c.named);
    }
    // The last case left the pick null, so this also shows that the slot column does not depend on
    // the pick.
    EXPECT_EQ(Value(Of(167, e), 20), 4.0f);
    g_pickSlot = -1;
    EXPECT_EQ(Value(Of(167, e), 20), kNone) << "no slot";
    Game_SetPhase(phase);
    *hooks = saved;
}

}  // namespace
