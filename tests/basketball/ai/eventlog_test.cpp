/*
 * Exercises the event log in a headless game: possessions, stored events, lead snapshots,
 * listeners, substitution notices and the per-frame detectors. Starting a possession posts an end,
 * a marker and a start. The marker makes the possession addressable by number, and the start
 * carries the snapshot of score and lead. Records and event data live in separate limited stores,
 * so either can run out first, and the tests fill both. Tests act by posting, by moving the ball
 * or clock and calling the update, and then read back through the query functions.
 */
#include "basketball/code/ai/eventlog.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/eventpost.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

using EventLogGame = EventGame;

TEST_F(EventLogGame, TheGameplayInitOpensPossessionZeroWithItsMarkerAndStart)
{
    EXPECT_EQ(Current(), 0);
    // Three types are asked for and two come back, which proves that nothing older is in the
    // store.
    EXPECT_EQ(NewestTypes(3), (std::vector<int32_t>{EVENT_POSSESSION_START, EVENT_POSSESSION_MARKER}))
        << "the first possession posts no possession end";
    ASSERT_NE(EventLog_GetPossessionStart(0), nullptr);
    EXPECT_EQ(EventLog_FindFirstInPossession(0, EVENT_POSSESSION_START), EventLog_FindLatest());
}

TEST_F(EventLogGame, EveryLaterStartPostsEndMarkerAndStartAtTheBall)
{
    // The ball is placed before the first start because both the end and the start record its
    // position.
    Ball_GetGameBall()->physics->position = VECTOR4{120.0f, 50.0f, 300.0f, 1.0f};
    for (int32_t n = 1; n <= 3; ++n) {
        EventLog_StartPossession();
        EXPECT_EQ(Current(), n);
        // The list runs newest first, so the order of posting was end, marker, start.
        EXPECT_EQ(NewestTypes(3), (std::vector<int32_t>{EVENT_POSSESSION_START, EVENT_POSSESSION_MARKER, EVENT_POSSESSION_END}));
        for (int32_t type : {EVENT_POSSESSION_START, EVENT_POSSESSION_END}) {
            const GAME_EVENT* e = EventLog_FindLatestOfType(type);
            ASSERT_NE(e, nullptr);
            EXPECT_FLOAT_EQ(e->x, -120.0f) << "home attacks towards +z: x is negated";
            EXPECT_FLOAT_EQ(e->z, 300.0f);
            EXPECT_EQ(e->player1, nullptr);
            EXPECT_EQ(e->value, 0);
        }
    }
}

TEST_F(EventLogGame, AfterPossessionFiveStartsPossessionZeroLeavesTheWindow)
{
    // The window spans the current possession and the four before it: with 4 current, 0 is still
    // inside, and with 5 current it reaches back to 1.
    for (int32_t n = 1; n <= 4; ++n) EventLog_StartPossession();
    EXPECT_TRUE(EventLog_IsInWindow(0));
    EventLog_StartPossession();
    EXPECT_EQ(Current(), 5);
    EXPECT_FALSE(EventLog_IsInWindow(0));
    EXPECT_EQ(EventLog_GetPossessionStart(0), nullptr);
    EXPECT_TRUE(EventLog_IsInWindow(1));
    EXPECT_NE(EventLog_GetPossessionStart(1), nullptr);
    for (int32_t outside : {-1, 6, 100, -100}) {
        // A non-null junk pointer, never followed: finding null afterwards proves that the call
        // writes its output even when it fails.
        EVENT_NODE* r = reinterpret_cast<EVENT_NODE*>(1);
        EXPECT_EQ(EventLog_GetStartRecord(outside, &r), 0) << outside;
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(EventLog_FindFirstInPossession(outside, EVENT_POSSESSION_START), nullptr);
    }
}

TEST_F(EventLogGame, AQuestionOfAnOlderPossessionNeverReachesIntoTheNextOne)
{
    EventLog_StartPossession();
    // Trace: whistle 3 falls in possession 1 and whistle 4 in possession 2. With 3 current,
    // current - 2 finds the 3; with 4 current it finds the 4; with 5 current, possessions 4 and 3
    // hold none.
    EventLog_PostWhistle(3, Player(0, 0), nullptr, 0, 0);  // a whistle of current - 2
    EventLog_StartPossession();
    EventLog_PostWhistle(4, Player(0, 0), nullptr, 0, 0);  // and one of current - 1
    EventLog_StartPossession();
    const GAME_EVENT* w = EventLog_FindInPossession(Current() - 2, EVENT_WHISTLE);
    ASSERT_NE(w, nullptr);
    // The low five bits of value hold the whistle number that was posted, so the rest is masked
    // off.
    EXPECT_EQ(w->value & 31, 3);
    EventLog_StartPossession();
    EXPECT_EQ(EventLog_FindInPossession(Current() - 2, EVENT_WHISTLE)->value & 31, 4);
    EventLog_StartPossession();
    EXPECT_EQ(EventLog_FindInPossession(Current() - 1, EVENT_WHISTLE), nullptr) << "possession current - 1 holds none";
    EXPECT_EQ(EventLog_FindInPossession(Current() - 2, EVENT_WHISTLE), nullptr) << "nor does current - 2";
}

TEST_F(EventLogGame, PositionsAreStoredAsTheOffenceSeesThem)
{
    struct CASE {
        int32_t direction;
        VECTOR4 stored;
    };
    // One axis changes sign in each case: z when the offence attacks towards -1, x when it attacks
    // towards 1. Height and w are kept.
    const CASE cases[] = {{-1, {100.0f, 0.0f, -500.0f, 1.0f}}, {1, {-100.0f, 0.0f, 500.0f, 1.0f}}};
    for (const CASE& c : cases) {
        Attack(0, c.direction);
        const VECTOR4 at{100.0f, 0.0f, 500.0f, 1.0f};
        EventLog_Post(EVENT_SHOT_HANG, &at, nullptr, nullptr, 0);
        const GAME_EVENT* e = EventLog_FindLatest();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type, EVENT_SHOT_HANG);
        EXPECT_FLOAT_EQ(e->x, c.stored.x) << c.direction;
        EXPECT_FLOAT_EQ(e->y, c.stored.y) << c.direction;
        EXPECT_FLOAT_EQ(e->z, c.stored.z) << c.direction;
        EXPECT_FLOAT_EQ(e->w, c.stored.w) << c.direction;
        EXPECT_EQ(e->record, EventStore_GetNewest()) << "the event links back to its record";
    }
}

// The snapshot's lead bookkeeping over a few possession starts; T is the latest change of
// possession (type 31).
class LeadGame : public EventGame {
protected:
    // The order matters: the clock moves so that each change has a time of its own, the change is
    // posted so that the snapshot can take its time, and the score is set before the start that
    // reads it. Returns the time of the change, for comparison with the snapshot.
    float Start(int32_t home, int32_t away)
    {
        Advance(7.0f);
        EventLog_PostAtBall(EVENT_POSSESSION_CHANGE, nullptr, nullptr, 0);
        const float t = EventLog_FindLatestOfType(EVENT_POSSESSION_CHANGE)->gameTime;
        SetScore(home, away);
        EventLog_StartPossession();
        return t;
    }
    // Null when the possession has no stored snapshot, so tests assert on it before reading
    // fields.
    static const TEAM_SITUATION* Now() { return EventLog_GetPossessionStart(EventLog_GetPossession()); }
};

TEST_F(LeadGame, ATieAfterAHomeLeadMarksTheLostLeadAndCountsATie)
{
    Start(5, 2);
    ASSERT_NE(Now(), nullptr);
    EXPECT_EQ(Now()->lastLeader, 1);
    const float t = Start(5, 5);
    EXPECT_FLOAT_EQ(Now()->home.lostLeadAt, t);
    EXPECT_EQ(Now()->ties, 1);
    EXPECT_EQ(Now()->lastLeader, 1) << "a tie keeps the last leader";
    // -1 means that the side is not trailing.
    EXPECT_FLOAT_EQ(Now()->home.trailingSince, -1.0f);
    EXPECT_FLOAT_EQ(Now()->away.trailingSince, -1.0f);
    const float later = Start(5, 7);
    // The count is still 1 here, so neither the first lead of the game nor the tie was counted as
    // a change.
    EXPECT_EQ(Now()->leadChanges, 1) << "the away lead after a home lead is a lead change";
    EXPECT_EQ(Now()->lastLeader, 2);
    EXPECT_FLOAT_EQ(Now()->home.trailingSince, later);
}

TEST_F(LeadGame, ABigHomeLeadThatShrinksEndsAndKeepsItsTime)
{
    Start(2, 0);
    const float bigFrom = Start(14, 2);
    EXPECT_FLOAT_EQ(Now()->home.bigLeadSince, bigFrom) << "the lead reaches 10";
    EXPECT_FLOAT_EQ(Now()->home.lastBigLead, bigFrom);
    EXPECT_EQ(Now()->home.largestLead, 12);
    // The lead drops from 12 to 8, below the 10 that makes it big. The running start time is
    // cleared to -1, while lastBigLead moves on to this change.
    const float t = Start(14, 6);
    EXPECT_FLOAT_EQ(Now()->home.bigLeadSince, -1.0f);
    EXPECT_FLOAT_EQ(Now()->home.lastBigLead, t);
    EXPECT_EQ(Now()->home.largestLead, 12) << "never below the value it had";
    EXPECT_EQ(Now()->home.points, 14);
    EXPECT_EQ(Now()->away.points, 6);
}

TEST_F(LeadGame, WithoutAChangeOfPossessionTheTimesStayZero)
{
    SetScore(9, 0);
    // No change of possession has been posted, so the lead fields keep their zeros even at 9-0,
    // and lastLeader names nobody. Points, offence, direction and period are filled in all the
    // same.
    EventLog_StartPossession();
    ASSERT_NE(Now(), nullptr);
    EXPECT_EQ(Now()->home.points, 9);
    EXPECT_EQ(Now()->offence, Side(0));
    EXPECT_FLOAT_EQ(Now()->home.trailingSince, 0.0f);
    EXPECT_EQ(Now()->lastLeader, 0);
    EXPECT_EQ(Now()->direction, 1);
    EXPECT_EQ(Now()->period, 1);
}

TEST_F(EventLogGame, PostsOutsideAGameStoreNothingAndTellNobody)
{
    // Static, because a lambda without captures can still reach it. It is set to 0 by hand since
    // it would keep its value if the test ran again in the same process.
    static int32_t heard;
    heard = 0;
    static EVENT_LOG_LISTENER node = {[](int32_t, GAME_EVENT*) { ++heard; }, nullptr};
    EventLog_AddListener(&node);
    EventLog_PostAtBall(EVENT_SHOT_HANG, nullptr, nullptr, 0);
    EXPECT_EQ(heard, 1);
    // TearDown stops the game once more after this, so Stop has to bear a second call.
    game.Stop();
    EXPECT_EQ(EventLog_GetPossession(), -1);
    EXPECT_EQ(EventStore_GetCount(), 0);
    const VECTOR4 at{};
    EventLog_Post(EVENT_SHOT_HANG, &at, nullptr, nullptr, 0);
    EventLog_PostForPlayers(EVENT_CATCH, nullptr, nullptr, 1);
    EventLog_PostAtBall(EVENT_SHOT_HANG, nullptr, nullptr, 0);
    // The prepared record has a real payload, so it is the closed log that turns it away and not a
    // missing event.
    uint8_t payload[88] = {};
    const EVENT_RECORD r = {EVENT_PASS, {nullptr, payload}};
    EventLog_PostPrepared(&r);
    EXPECT_EQ(EventStore_GetCount(), 0);
    EXPECT_EQ(heard, 1) << "the shut-down log keeps no listener";
}

TEST_F(EventLogGame, OnlyEventTypesAreStored)
{
    const int32_t before = EventStore_GetCount();
    const VECTOR4 at{};
    // These values lie outside the accepted types on both sides and in the gap from 106 to 108;
    // 112 is the first one past the upper group.
    for (int32_t type : {0, -5, 106, 107, 108, 112, 1000, 0x7FFFFFFF}) EventLog_Post(type, &at, nullptr, nullptr, 0);
    EventLog_Post(EVENT_SHOT_HANG, nullptr, nullptr, nullptr, 0);  // no position: the origin
    EventLog_PostForPlayers(EVENT_CATCH, nullptr, nullptr, 0);      // no actor: at the ball
    EventLog_PostForActorsAt(EVENT_COLLISION, &at, nullptr, nullptr, 0);
    // A prepared marker with no payload adds no record, and neither does a null pointer.
    const EVENT_RECORD bad = {EVENT_POSSESSION_MARKER, {nullptr, nullptr}};
    EventLog_PostPrepared(&bad);
    EventLog_PostPrepared(nullptr);
    // The three are the hang, the catch and the collision: a missing position or actor does not
    // stop a post.
    EXPECT_EQ(EventStore_GetCount(), before + 3);
    for (int32_t type : {EVENT_FREE_THROW_SET_UP, EVENT_OUTLET, EVENT_BALL_LEFT_NET}) EventLog_Post(type, &at, nullptr, nullptr, 0);
    EXPECT_EQ(EventStore_GetCount(), before + 6);
    // The upper group is stored, as the count shows, but the search for the latest event passes
    // over it and finds the older collision.
    EXPECT_EQ(EventLog_FindLatest()->type, EVENT_COLLISION) << "109 to 111 lie outside the ordinary range";
}

TEST_F(EventLogGame, ListenersHearNewestFirstAndAPostingListenerStaysBounded)
{
    static std::vector<int32_t> order;
    order.clear();
    static EVENT_LOG_LISTENER first = {[](int32_t, GAME_EVENT*) { order.push_back(1); }, nullptr};
    static EVENT_LOG_LISTENER second = {[](int32_t possession, GAME_EVENT* e) {
                                            order.push_back(2);
                                            EXPECT_EQ(possession, EventLog_GetPossession());
                                            // The record and its event must point at each other
                                            // before any listener is called.
                                            EXPECT_EQ(GameEvent_OfRecord(e->record), e) << "the post is complete";
                                        },
                                        nullptr};
    EventLog_AddListener(&first);
    EventLog_AddListener(&second);
    EventLog_AddListener(&second);  // linked once
    EventLog_PostAtBall(EVENT_SHOT_HANG, nullptr, nullptr, 0);
    // The listener added last is called first, and adding it twice gives one call and not two.
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1}));

    static int32_t echoes;
    echoes = 0;
    static EVENT_LOG_LISTENER echo = {[](int32_t, GAME_EVENT*) {
                                          ++echoes;
                                          // Posting from inside a listener calls the listeners
                                          // again, so without a limit on the depth this would
                                          // never end.
                                          EventLog_PostAtBall(EVENT_RIM_RATTLE, nullptr, nullptr, 0);
                                      },
                                      nullptr};
    EventLog_AddListener(&echo);
    const int32_t before = EventStore_GetCount();
    EventLog_PostAtBall(EVENT_SHOT_HANG, nullptr, nullptr, 0);
    EXPECT_EQ(echoes, EVENT_LOG_LISTENER_DEPTH);
    // The original post and each echo but the last are told to the listeners. The last echo is
    // posted at the depth limit, so it is stored without a further call.
    EXPECT_EQ(EventStore_GetCount(), before + 1 + EVENT_LOG_LISTENER_DEPTH) << "the deepest echo is stored untold";
}

TEST_F(EventLogGame, AnEvictedMarkerTakesItsPossessionOutOfTheWindow)
{
    EventLog_StartPossession();
    const int32_t old = Current() - 1;
    ASSERT_NE(EventLog_GetPossessionStart(old), nullptr);
    // As many posts as the store has records, so every earlier record is pushed out, the markers
    // and starts of both possessions included.
    for (int32_t i = 0; i < EVENT_STORE_NODES; ++i) EventLog_PostAtBall(EVENT_SHOT_HANG, nullptr, nullptr, i);
    EXPECT_EQ(EventLog_GetPossessionStart(old), nullptr);
    EXPECT_EQ(EventLog_GetPossessionStart(Current()), nullptr) << "the current marker went too";
    EXPECT_NE(EventLog_FindInPossession(Current(), EVENT_SHOT_HANG), nullptr) << "the newest events still answer";
    // With no marker left, the event cannot be assigned to a possession and the answer is -1.
    EXPECT_EQ(EventLog_GetEventPossession(EventLog_FindLatest()), -1);
    EventLog_StartPossession();
    // A fresh start posts a new marker, which makes the current possession addressable again.
    EXPECT_NE(EventLog_GetPossessionStart(Current()), nullptr);
}

TEST_F(EventLogGame, AnEventWithoutRoomInItsRingIsKeptUntold)
{
    static int32_t heard;
    heard = 0;
    static EVENT_LOG_LISTENER node = {[](int32_t, GAME_EVENT*) { ++heard; }, nullptr};
    EventLog_AddListener(&node);
    // 88-byte passes fill the 32 KiB ring of events well before the pool of records.
    const VECTOR4 at{};
    // 32768 / 88 gives 372 passes at most, and 377 are posted. The bounds accept 363 to 376 calls,
    // since events already in the ring take up some of the space.
    const int32_t fit = EVENT_STORE_RING1_BYTES / 88;
    for (int32_t i = 0; i < fit + 5; ++i) EventLog_Post(EVENT_PASS, &at, nullptr, nullptr, i);
    EXPECT_LT(heard, fit + 5);
    EXPECT_GT(heard, fit - 10);
    const EVENT_NODE* newest = EventStore_GetNewest();
    ASSERT_EQ(newest->type, EVENT_PASS);
    // The record exists but has no event data, so going from record to event yields null and
    // callers must test for it.
    EXPECT_EQ(newest->payload[1], nullptr);
    EXPECT_EQ(GameEvent_OfRecord(const_cast<EVENT_NODE*>(newest)), nullptr);
    EventLog_StartPossession();
    // The marker needs only a record, so the possession can be found. The snapshot needs room in
    // the full ring and is missing. Passing null for the output record is allowed.
    EXPECT_EQ(EventLog_GetStartRecord(Current(), nullptr), 1) << "yet the new possession is addressable";
    EXPECT_EQ(EventLog_GetPossessionStart(Current()), nullptr) << "without its snapshot";
    EXPECT_EQ(EventLog_GetOffenceMarginAt(EventLog_FindLatestOfType(EVENT_PASS)), 0);
}

TEST_F(EventLogGame, SubstitutionNoticesBySide)
{
    PLAYER_RECORD* five[EVENT_LOG_NOTICE_WORDS] = {Roster(0, 0), Roster(0, 1), Roster(0, 2), Roster(0, 3), Roster(0, 4)};
    EXPECT_EQ(EventLog_HasNoSubstitutions(Game_GetHomeTeam()), 1);
    EventLog_SetSubstitutions(Game_GetHomeTeam(), five);
    EXPECT_EQ(EventLog_HasNoSubstitutions(Game_GetHomeTeam()), 0);
    EXPECT_EQ(EventLog_HasNoSubstitutions(Game_GetAwayTeam()), 1);
    // A team that is not the home side, null included, is treated as the away side, both here and
    // when a notice is set below.
    EXPECT_EQ(EventLog_HasNoSubstitutions(nullptr), 1) << "neither side reads the away notice";
    PLAYER_RECORD* out[EVENT_LOG_NOTICE_WORDS] = {};
    EventLog_GetSubstitutions(Game_GetHomeTeam(), out);
    EXPECT_EQ(out[4], five[4]);
    EventLog_SetSubstitutions(nullptr, five);
    EXPECT_EQ(EventLog_HasNoSubstitutions(Game_GetAwayTeam()), 0);
    // A null list is accepted. The clear that follows settles the state, so the check after it
    // does not depend on what the null list stored.
    EventLog_SetSubstitutions(Game_GetHomeTeam(), nullptr);
    EventLog_ClearSubstitutions(Game_GetHomeTeam());
    EXPECT_EQ(EventLog_HasNoSubstitutions(Game_GetHomeTeam()), 1);
    EXPECT_EQ(EventLog_GetTeamFirstPlayer(Game_GetHomeTeam()), Game_GetHomeFirstPlayer());
    EXPECT_EQ(EventLog_GetTeamFirstPlayer(nullptr), Game_GetAwayFirstPlayer());
}

TEST_F(EventLogGame, TheFrontcourtDetectorPostsWhenTheBallCrossesHalfway)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    ball->physics->position = VECTOR4{0.0f, 100.0f, -200.0f, 1.0f};
    // Home attacks towards +z, so z = -200 is the backcourt. This update lets the detector see the
    // ball there before it crosses.
    EventLog_Update(0.02f);
    EXPECT_EQ(EventLog_FindInPossession(Current(), EVENT_FRONTCOURT), nullptr);
    ball->physics->position.z = 200.0f;
    EventLog_Update(0.02f);
    EXPECT_NE(EventLog_FindInPossession(Current(), EVENT_FRONTCOURT), nullptr);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_FRONTCOURT, nullptr, nullptr), 1);
    // The ball stays at z = 200, so another update finds no new crossing and the count remains 1.
    EventLog_Update(0.02f);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_FRONTCOURT, nullptr, nullptr), 1) << "only at the crossing";
}

TEST_F(EventLogGame, ALooseBallIsPostedAfterHalfASecondAndOncePerTwentySeconds)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    ball->holder = nullptr;
    ball->state = BALL_STATE_LOOSE;
    ball->physics->position = VECTOR4{0.0f, 20.0f, 300.0f, 1.0f};
    // Ten steps of 0.045 s make 0.45 s, short of the half second, and the next 0.05 s reaches it.
    for (int32_t i = 0; i < 10; ++i) EventLog_Update(0.045f);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_LOOSE_BALL, nullptr, nullptr), 0) << "0.45 s";
    EventLog_Update(0.05f);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_LOOSE_BALL, nullptr, nullptr), 1);
    for (int32_t i = 0; i < 100; ++i) EventLog_Update(0.05f);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_LOOSE_BALL, nullptr, nullptr), 1) << "5 s later";
    // Another 16 s on top of the 5 s makes 21 s since the first post, so the ball, still loose, is
    // posted a second time.
    for (int32_t i = 0; i < 320; ++i) EventLog_Update(0.05f);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_LOOSE_BALL, nullptr, nullptr), 2) << "past 20 s";
    ball->state = BALL_STATE_HELD;
    EventLog_Update(0.05f);
}

TEST_F(EventLogGame, TheClockStandsWhileTheGameClockIsStoppedAndStopsAtThePeriodEnd)
{
    const float before = EventLog_GetGameTime();
    Timer_Stop(&Game_GetState()->gameClock);
    EventLog_Update(0.05f);
    EXPECT_FLOAT_EQ(EventLog_GetGameTime(), before);
    Timer_Start(&Game_GetState()->gameClock);
    EventLog_Update(0.05f);
    EXPECT_FLOAT_EQ(EventLog_GetGameTime(), before + 0.05f);
    // This asks for 1000 s in total, more than the 720 s period holds, so the clock must stop at
    // the period's end.
    for (int32_t i = 0; i < 20000; ++i) EventLog_AdvanceClock(0.05f);
    EXPECT_FLOAT_EQ(EventLog_GetGameTime(), 720.0f) << "never beyond the end of period 1";
}

}  // namespace
