/*
 * Drives a running game through the functions that write the event log and checks what they leave
 * behind. A test places actors or sets rules, score, clock or phase, posts one or more events,
 * then reads the newest event back, looks one up by possession, or compares the store's count
 * before and after. Many posts depend on events already in the log, such as a restart, a catch, a
 * release or a rebound, so the order of calls within a test is part of what it checks. Some tests
 * also look at what a post changes elsewhere: the director's queue, a game timer, the overlays.
 */
#include "common/code/overlay2/overlaymanager.h"
#include "basketball/code/ai/eventpost.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/director/gamedirector.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/director/gametimers.h"

#include "tests/basketball/ai/event_fixture.h"

namespace {

using EventPostGame = EventGame;

TEST_F(EventPostGame, FreeThrowsCountFromTheLatestRestart)
{
    // The pending count is compared exactly further down, so the director is initialised before
    // anything is posted.
    GameDirector_Init();
    EventLog_PostFreeThrow(1);
    EXPECT_EQ(EventLog_FindLatestOfType(EVENT_FREE_THROW_1), nullptr) << "no restart in the log: nothing";
    Game_GetRules()->restartKind = 1;
    Game_GetRules()->restartCount = 2;
    EventLog_PostRestart();
    EXPECT_EQ(EventLog_FindLatest()->type, EVENT_RESTART);
    // A restart's value is its kind times 4 plus its count, so kind 1 with count 2 gives 6.
    EXPECT_EQ(EventLog_FindLatest()->value, 1 * 4 + 2);
    const std::vector<int32_t> expected = {EVENT_FREE_THROW_1, EVENT_FREE_THROW_2, EVENT_FREE_THROW_3};
    for (int32_t i = 0; i < 3; ++i) {
        // The throws go made, missed, made. The type still advances after the miss, so the number
        // counts throws taken, and the value alone tells whether one went in.
        EventLog_PostFreeThrow(i != 1);
        ASSERT_EQ(EventLog_FindLatest()->type, expected[i]);
        EXPECT_EQ(EventLog_FindLatest()->value, i != 1 ? 1 : 0);
    }
    // A refused post leaves the third throw as the latest event, so the store's count is what
    // shows that nothing was added.
    const int32_t before = EventStore_GetCount();
    EventLog_PostFreeThrow(1);
    EXPECT_EQ(EventStore_GetCount(), before) << "a fourth free throw posts nothing";
    // Five throws have been posted by now, but the one before the restart and the fourth after it
    // were dropped, and a dropped throw queues nothing either.
    ASSERT_EQ(GameDirector_GetPendingCount(), 3) << "each free throw queues the director's free-throw event";
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(GameDirector_GetPending()[i].type, 217u);
        EXPECT_NE(GameDirector_GetPending()[i].subject, nullptr) << "about the free throw's event";
    }
    // The rules still hold kind 1 and count 2. The newer restart event alone sets the numbering
    // back to the first throw.
    EventLog_PostRestart();
    EventLog_PostFreeThrow(1);
    EXPECT_EQ(EventLog_FindLatest()->type, EVENT_FREE_THROW_1) << "a new restart counts again";
}

// Each fresh award opens its sequence once with a restart that names the shooter and carries the
// call's kind and count; the inbound restart after it carries its spot's kind and no count.
TEST_F(EventPostGame, AFreshAwardOpensItsSequenceOnceWithTheCallsKindAndCount)
{
    GameDirector_Init();
    COURT_ACTOR* shooter = Player(0, 1);
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*award)(COURT_ACTOR*);
        int32_t value;
    };
    // The low two bits of the expected value are the number of throws, 2 for the shooting foul and
    // 1 for the technical. The bits above them are the call's kind.
    const Case cases[] = {
        {"shooting foul", [](COURT_ACTOR* p) { Game_SetFoulCall(p, 1, nullptr, 1); }, CALL_SHOOTING_FOUL * 4 + 2},
        {"technical", [](COURT_ACTOR* p) { Game_SetBestShooterCall(p, p->team, 1); }, CALL_BEST_SHOOTER * 4 + 1},
    };
    // The cases share one log with no reset between them, so the technical must open its own
    // sequence although the shooting foul's is already there.
    for (const Case& c : cases) {
        c.award(shooter);
        Game_OpenFreeThrows();
        const GAME_EVENT* opening = EventLog_FindLatest();
        ASSERT_EQ(opening->type, EVENT_RESTART) << c.what;
        EXPECT_EQ(opening->value, c.value) << c.what;
        EXPECT_EQ(opening->player1, Actor_GetRosterPlayer(shooter)) << c.what;
        Game_OpenFreeThrows();
        // Comparing pointers rather than types matters here: a second restart would have the same
        // type and value but would be another event.
        EXPECT_EQ(EventLog_FindLatest(), opening) << c.what << ": placing the shooters again opens nothing";
        // In the second case the log already holds a first free throw from the first case.
        // Numbering from the newest restart makes this one a first throw again.
        EventLog_PostFreeThrow(1);
        EXPECT_EQ(EventLog_FindLatest()->type, EVENT_FREE_THROW_1) << c.what << ": counted from its own restart";
    }
    Game_SetRestartForKind(shooter->team->opponent, RESTART_BASELINE, 1);
    EventLog_PostRestart();
    EXPECT_EQ(EventLog_FindLatest()->value, RESTART_BASELINE * 4) << "an inbound restart";
    EXPECT_EQ(EventLog_FindLatest()->player1, nullptr);
    // The awards left their call in the game state, so it is cleared before the test ends.
    Game_GetState()->call = GAME_CALL{};
}

// A pass, its catch, the shot start and the release d seconds after the catch; then the basket.
class AssistGame : public EventGame {
protected:
    // Returns the event types from the newest back to the release, which is left out. The basket
    // comes first and an assist after it, because the assist is posted before the basket.
    std::vector<int32_t> BasketAfter(float d)
    {
        // Each run gets its own possession, so a test can call this twice and look at the events
        // of one run alone.
        EventLog_StartPossession();
        COURT_ACTOR* passer = Player(0, 0);
        COURT_ACTOR* scorer = Player(0, 1);
        EventLog_PostCatch(passer);
        Advance(1.0f);
        const VECTOR4 to{0.0f, 0.0f, 600.0f, 1.0f};
        EventLog_PostPass(passer, scorer, 0, &to, 0, 0);
        Advance(0.5f);
        EventLog_PostCatch(scorer);
        EventLog_PostShotStart(scorer);
        // The catch and the shot start share one moment, so d is the time from catch to release.
        // With d = 2.5 the basket falls 3.0 s after the catch and still earns an assist: the limit
        // runs to the release, not to the basket.
        Advance(d);
        EventLog_PostShotRelease(scorer, 0, 0.1f, 0.1f, 0.1f, nullptr, 0);
        Advance(0.5f);
        EventLog_PostBasket(scorer, 2);
        std::vector<int32_t> types;
        for (const GAME_EVENT* e = EventLog_FindLatest(); e != nullptr && e->type != EVENT_SHOT_RELEASE; e = EventLog_FindOlderEvent(e)) {
            types.push_back(e->type);
        }
        return types;
    }
};

TEST_F(AssistGame, AReleaseWithinThreeSecondsOfTheCatchMakesAnAssist)
{
    // The parentheses around the vector keep the preprocessor from splitting its braces at the
    // comma into another macro argument.
    EXPECT_EQ(BasketAfter(2.5f), (std::vector<int32_t>{EVENT_BASKET, EVENT_ASSIST}));
    const GAME_EVENT* assist = EventLog_FindLatestOfType(EVENT_ASSIST);
    EXPECT_EQ(assist->value, 0) << "not within 1 s";
    EXPECT_EQ(assist->player1, Roster(0, 0));
    PLAYER_RECORD* first = nullptr;
    ASSERT_TRUE(EventLog_GetRecordPlayer(assist->record, &first));
    EXPECT_EQ(first, Roster(0, 0)) << "the assist keeps its passer in the first area";
    EVENT_NODE_REF c;
    // The lookup fills c only as far as its result says, so it is asserted before the payload is
    // read through c.
    ASSERT_TRUE(KeyTable_FindOwner(&c, EVENT_SHOT_CHART));
    const SHOT_CHART_RECORD* chart = static_cast<const SHOT_CHART_RECORD*>(EventNode_GetPayload(&c, 0));
    EXPECT_EQ(chart->made, 1);
    EXPECT_EQ(chart->points, 2);
    EXPECT_EQ(chart->shooter, Roster(0, 1));
    EXPECT_EQ(EventLog_FindLatestOfType(EVENT_BASKET)->value, 2);
}

TEST_F(AssistGame, AQuickReleaseIsMarkedAndALateOneIsNoAssist)
{
    BasketAfter(0.5f);
    // The assist's value is 1 for a release within one second of the catch; here it came after 0.5
    // s. The basket opens no new possession, so the assist is still in the current one.
    EXPECT_EQ(EventLog_FindInPossession(Current(), EVENT_ASSIST)->value, 1);
    // The limit is strict: exactly 3.0 s already falls outside it.
    EXPECT_EQ(BasketAfter(3.0f), (std::vector<int32_t>{EVENT_BASKET})) << "3 s or later: no assist";
}

TEST_F(EventPostGame, ABasketWithoutAReleaseStillCounts)
{
    // A pass and a catch, then a put-back with no release in the possession.
    COURT_ACTOR* passer = Player(0, 0);
    COURT_ACTOR* scorer = Player(0, 1);
    const VECTOR4 to{0.0f, 0.0f, 600.0f, 1.0f};
    EventLog_PostPass(passer, scorer, 0, &to, 0, 0);
    EventLog_PostCatch(scorer);
    SetScore(10, 4);
    EventLog_PostBasket(scorer, 2);
    const GAME_EVENT* basket = EventLog_FindLatest();
    ASSERT_EQ(basket->type, EVENT_BASKET);
    EXPECT_EQ(EventLog_FindInPossession(Current(), EVENT_ASSIST), nullptr);
    EVENT_NODE_REF c;
    EXPECT_FALSE(KeyTable_FindOwner(&c, EVENT_SHOT_CHART)) << "no release: no chart record";
    SetScore(0, 0);
    EventLog_StartPossession();
    // The possession began at 0-0 and the score is raised to 10-4 only afterwards. The expected 2
    // is the score at the possession's start plus this basket, so the live 10 plays no part.
    SetScore(10, 4);
    EventLog_PostBasket(scorer, 2);
    EXPECT_EQ(EventLog_GetHomeScoreAt(EventLog_FindLatest()), 2) << "the basket's own points count for the offence";
}

TEST_F(EventPostGame, PracticeWithoutStatisticsPostsNoBasketButInjuriesStill)
{
    GameSettings_GetRecord()->gameType = GAME_TYPE_PRACTICE;
    GameSettings_GetRecord()->practiceKind = 2;
    const int32_t before = EventStore_GetCount();
    EventLog_PostShotStart(Player(0, 0));
    EventLog_PostBasket(Player(0, 0), 2);
    EventLog_PostCatch(Player(0, 0));
    EXPECT_EQ(EventStore_GetCount(), before);
    EventLog_PostInjuryStoppage(Player(0, 0));
    EventLog_PostInjuryReturn(Roster(0, 0));
    EXPECT_EQ(EventStore_GetCount(), before + 2);
    // The settings record is reached through a global getter, so the game type is put back for
    // whatever runs next.
    GameSettings_GetRecord()->gameType = 0;
}

TEST_F(EventPostGame, AReboundCarriesItsRecordAndSide)
{
    // Side 0 has the ball at the start, so side 1's rebound is defensive and the same call for
    // side 0 further down is offensive.
    EventLog_PostRebound(Player(1, 0));
    const GAME_EVENT* r = EventLog_FindLatest();
    ASSERT_EQ(r->type, EVENT_DEFENSIVE_REBOUND);
    EXPECT_EQ(r->player1, Roster(1, 0));
    // The store's newest node is the rebound's record, not its event: the record is added last,
    // and EventLog_FindLatest passes over it.
    const EVENT_NODE* record = EventStore_GetNewest();
    ASSERT_EQ(record->type, EVENT_REBOUND_RECORD);
    const REBOUND_RECORD* rr = static_cast<const REBOUND_RECORD*>(record->payload[0]);
    EXPECT_EQ(rr->player, Roster(1, 0));
    EXPECT_EQ(rr->notDefending, 0);
    EventLog_PostRebound(Player(0, 0));
    EXPECT_EQ(EventLog_FindLatest()->type, EVENT_OFFENSIVE_REBOUND);
    EXPECT_EQ(static_cast<const REBOUND_RECORD*>(EventStore_GetNewest()->payload[0])->notDefending, 1);
}

TEST_F(EventPostGame, APossessionChangeNamesItsReasonAndOpensThePossession)
{
    // The rebound has to come first, since the change of possession takes its reason from it.
    EventLog_PostRebound(Player(1, 0));
    // The number is taken before the post because the change event is filed in the possession that
    // ends, n, while the current one moves on to n + 1.
    const int32_t n = Current();
    GameTimer_Set(75, 0);
    EventLog_PostPossessionChange(Side(1));
    EXPECT_EQ(Current(), n + 1);
    const GAME_EVENT* change = EventLog_FindInPossession(n, EVENT_POSSESSION_CHANGE);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->value & 1, 1) << "away gains";
    // Bit 0 holds the gaining side and bits 1 to 3 the reason, so away gaining after a defensive
    // rebound gives 2 * 2 + 1 = 5 in the low four bits.
    EXPECT_EQ((change->value >> 1) & 7, 2) << "after a defensive rebound";
    EXPECT_EQ(GameTimer_Get(75), 1.0f) << "the director marks the change of possession";
}

TEST_F(EventPostGame, PassesKeepBothEndsInTheirLargerPayload)
{
    COURT_ACTOR* passer = Player(0, 0);
    Place(passer, 100.0f, 200.0f);
    const VECTOR4 to{-50.0f, 0.0f, 700.0f, 1.0f};
    EventLog_PostPass(passer, Player(0, 1), 2, &to, 1, 0);
    const GAME_EVENT* pass = EventLog_FindLatest();
    ASSERT_EQ(pass->type, EVENT_PASS);
    EXPECT_EQ(pass->value & 7, 4) << "kind 2";
    EXPECT_NE(pass->value & (1 << 3), 0);
    // The two positions lie directly behind the event, four floats each, with x at words 0 and 4
    // and z at words 2 and 6. The x is stored with its sign turned, 100 as -100 and -50 as 50,
    // while z is kept.
    const float* words = reinterpret_cast<const float*>(pass + 1);
    EXPECT_FLOAT_EQ(words[0], -100.0f);
    EXPECT_FLOAT_EQ(words[2], 200.0f);
    EXPECT_FLOAT_EQ(words[4], 50.0f);
    EXPECT_FLOAT_EQ(words[6], 700.0f);
    // The call that follows is the same as the one that posted above, so the phase is the one
    // thing that can stop it.
    Game_GetState()->phase = PHASE_TIMEOUT;
    const int32_t before = EventStore_GetCount();
    EventLog_PostPass(passer, Player(0, 1), 2, &to, 1, 0);
    EXPECT_EQ(EventStore_GetCount(), before) << "no pass outside live play and restart inbounds";
}

TEST_F(EventPostGame, RimAndBackboardHitsPostOncePerClockSecond)
{
    const VECTOR4 at{0.0f, 305.0f, 1272.0f, 1.0f};
    Game_SetGameClock(300.0f);
    EventLog_PostRimHit(&at);
    EventLog_PostRimHit(&at);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_RIM_HIT, nullptr, nullptr), 1);
    // The clock has run 1.5 s since the last rim hit, enough for another. The backboard hit posts
    // at the same clock reading, so a rim hit does not hold it back.
    Game_SetGameClock(298.5f);
    EventLog_PostRimHit(&at);
    EventLog_PostBackboardHit(&at);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_RIM_HIT, nullptr, nullptr), 2);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_BACKBOARD_HIT, nullptr, nullptr), 1);
    EventLog_PostRimRattle();
    EventLog_PostRimRattle();
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_RIM_RATTLE, nullptr, nullptr), 1) << "not after a rattle";
}

TEST_F(EventPostGame, NullActorsGiveDefinedPosts)
{
    const int32_t before = EventStore_GetCount();
    EventLog_PostShotStart(nullptr);
    EventLog_PostShotRelease(nullptr, 1, 0, 0, 0, nullptr, 0);
    EventLog_PostRebound(nullptr);
    EventLog_PostBallWon(nullptr);
    EventLog_PostCatch(nullptr);
    EventLog_PostPass(nullptr, nullptr, 0, nullptr, 0, 0);
    EventLog_PostShotFake(nullptr);
    EventLog_PostShotFakeEnd(nullptr);
    EventLog_PostPostUp(nullptr, nullptr);
    EventLog_PostPostUpEnd(nullptr);
    EventLog_PostAnkleBreaker(nullptr, 3, 0);
    EventLog_PostAnkleBreakerEnd(nullptr);
    EventLog_PostDriveBy(nullptr);
    EventLog_PostSubstitution(nullptr, nullptr);
    EventLog_PostInjury(nullptr, 3);
    EXPECT_EQ(EventStore_GetCount(), before) << "entries that need a player post nothing without one";
    EXPECT_EQ(EventLog_GetOutOfBoundsCause(nullptr), 1);
    // Unlike the entries above, a whistle is posted without players. Its out-of-bounds cause sits
    // in bits 5 to 8 of the value.
    EventLog_PostWhistle(5, nullptr, nullptr, 0, 0);
    const GAME_EVENT* w = EventLog_FindLatest();
    ASSERT_EQ(w->type, EVENT_WHISTLE);
    EXPECT_EQ((w->value >> 5) & 15, 1) << "a null player's out-of-bounds cause";
}

TEST_F(EventPostGame, ASubstitutionsReasonStartsFromThePlayersStint)
{
    COURT_ACTOR* starter = Player(0, 0);
    COURT_ACTOR* bench = Side(0)->bench;
    ASSERT_NE(bench, nullptr);
    Overlay_Init(nullptr);
    // A live caption is needed so that the end of the substitutions has an overlay to stop.
    OVERLAY_ELEMENT* caption = Overlay_Add(1, 0x1234u);
    ASSERT_NE(caption, nullptr);
    EventLog_PostSubstitution(bench, starter);
    const GAME_EVENT* first = EventLog_FindLatest();
    ASSERT_EQ(first->type, EVENT_SUBSTITUTION);
    EXPECT_EQ(first->player1, Actor_GetRosterPlayer(bench)) << "the player going in";
    EXPECT_EQ(first->player2, Roster(0, 0));
    // No earlier entry of the player going out: 0x8058, then the regular game's 0x200.
    EXPECT_EQ(first->value, 0x8258);
    // Swapping back makes the bench player the one going out, with his stint counted from the
    // first substitution. The same 0x200 is added: 0x90C8 + 0x200 = 0x92C8.
    Advance(100.0f);
    EventLog_PostSubstitution(starter, bench);
    // The bench player came in 100 s ago: the short stint, 0x90C8.
    EXPECT_EQ(EventLog_FindLatest()->value, 0x92C8);
    PLAYER_RECORD* in = nullptr;
    ASSERT_TRUE(EventLog_GetRecordPlayer(EventLog_FindLatest()->record, &in));
    EXPECT_EQ(in, Roster(0, 0));
    EventLog_PostSubstitutionsDone(2);
    // Posting this event opens a new possession after it, so it is found one before the current.
    // Its low three bits carry the argument, 2.
    const GAME_EVENT* done = EventLog_FindInPossession(Current() - 1, EVENT_SUBSTITUTIONS_DONE);
    ASSERT_NE(done, nullptr) << "a new possession starts right after";
    EXPECT_EQ(done->value & 7, 2);
    EXPECT_NE(done->value & (1 << 13), 0);
    EXPECT_EQ(OverlayElem_IsEnding(caption), 1) << "the overlays are asked to stop";
    Overlay_Reset();
}

TEST_F(EventPostGame, TheOutOfBoundsCauseFollowsTheNewestBallEvent)
{
    COURT_ACTOR* p = Player(0, 0);
    EventLog_PostCatch(p);
    EXPECT_EQ(EventLog_GetOutOfBoundsCause(p), 1) << "after a catch, empty-handed";
    // The steal attempt is older than the release, so it must not decide the cause.
    EventLog_PostStealAttempt(Player(1, 0));
    EventLog_PostShotStart(p);
    EventLog_PostShotRelease(p, 0, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(EventLog_GetOutOfBoundsCause(p), 0) << "after a release";
    EventLog_StartPossession();
    EXPECT_EQ(EventLog_GetOutOfBoundsCause(p), 3) << "nothing in the possession: as after a steal";
}

}  // namespace
