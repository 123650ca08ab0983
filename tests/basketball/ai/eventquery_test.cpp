/*
 * Posts known events into a running game and checks what the query functions answer about them:
 * possession, age, score, teams, players and counts. Many queries start from a given event and
 * walk back through the log, so the tests vary what lies before it, what comes after it and where
 * a possession begins. The later tests put the same kind of questions to other data, namely actor
 * positions, side statistics, player ratings and the defenders' idle-emotion checks. The fixture's
 * log, clock and score are shared by the steps of a test, so later expectations build on earlier
 * posts.
 */
#include "basketball/code/ai/eventquery.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/roster/rosterlist.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

using EventQueryGame = EventGame;

TEST_F(EventQueryGame, AnEventWhosePossessionLeftTheWindowHasNone)
{
    EventLog_PostCatch(Player(0, 0));
    const GAME_EVENT* old = EventLog_FindLatest();
    EXPECT_EQ(EventLog_GetEventPossession(old), 0);
    EXPECT_EQ(GameEvent_IsOutsideWindow(old), 0);
    // Possessions count from 0. After four starts the current one is 4 and possession 0 is the
    // oldest still in the window; the fifth start pushes it out.
    for (int32_t n = 0; n < 4; ++n) EventLog_StartPossession();
    EXPECT_EQ(EventLog_GetEventPossession(old), 0) << "possession 0 is current - 4";
    EventLog_StartPossession();
    // The clock stood, so the prune kept the event; its possession is no longer addressable.
    ASSERT_EQ(old->type, EVENT_CATCH);
    EXPECT_EQ(EventLog_GetEventPossession(old), -1);
    EXPECT_EQ(GameEvent_IsOutsideWindow(old), 1);
    // Nothing but the starts was posted since the catch, so this latest event comes from the start
    // of possession 5 itself.
    EXPECT_EQ(EventLog_GetEventPossession(EventLog_FindLatest()), 5);
}

// The officials' calls as the reactions ask about them: a whistle of a kind is recent while the
// event store's clock has run less than the limit since it, and the latest names its player.
TEST_F(EventQueryGame, TheOfficialsCallsAreRecentForTheirLimitAndTheLatestNamesItsPlayer)
{
    // Infinity rather than a sentinel such as -1 keeps an age comparison honest: with no call, no
    // finite limit is ever above the age.
    EXPECT_EQ(Evt_LastCallAge(), std::numeric_limits<float>::infinity()) << "no call yet";
    EXPECT_EQ(Evt_LastCallPlayer(), nullptr);
    EXPECT_EQ(Evt_IsRecentCall(5, 100.0f), 0);
    EventLog_PostWhistle(5, Player(0, 0), nullptr, 0, 0);
    Advance(0.5f);
    EventLog_PostWhistle(13, Player(1, 1), Player(0, 1), 0, 0);
    Advance(1.0f);
    struct CASE {
        int32_t kind;
        float limit;
        int32_t recent;
    };
    // By now the kind 5 whistle is 1.5 s old and the kind 13 whistle 1.0 s old. A limit equal to
    // the age already fails, as 1.5 does for kind 5, while 1.01 passes for kind 13. Kind 7 was not
    // called. A later whistle of another kind does not hide the earlier one.
    for (const CASE& c : {CASE{5, 2.0f, 1}, CASE{5, 1.5f, 0}, CASE{13, 2.0f, 1}, CASE{13, 1.0f, 0}, CASE{13, 1.01f, 1}, CASE{7, 10.0f, 0}})
        EXPECT_EQ(Evt_IsRecentCall(c.kind, c.limit), c.recent) << "kind " << c.kind << " within " << c.limit << " s";
    EXPECT_FLOAT_EQ(Evt_LastCallAge(), 1.0f);
    EXPECT_EQ(Evt_LastCallPlayer(), Player(1, 1)) << "the latest call's first player";
    // The newest call decides even when it names nobody; the query does not fall back to the
    // player of an earlier call.
    EventLog_PostWhistle(10, nullptr, nullptr, 0, 0);
    EXPECT_EQ(Evt_LastCallAge(), 0.0f);
    EXPECT_EQ(Evt_LastCallPlayer(), nullptr) << "a call on nobody (the shot clock)";
}

TEST_F(EventQueryGame, NullEventsAnswerNone)
{
    const GAME_EVENT* none = nullptr;
    EXPECT_EQ(EventLog_GetEventPossession(none), -1);
    // A null event counts as outside the window, in line with its possession of -1, so here the
    // answer for nothing is 1 and not 0.
    EXPECT_EQ(GameEvent_IsOutsideWindow(none), 1);
    EXPECT_EQ(GameEvent_IsNewer(none, none), 0);
    // Queries with the same signature are run from one list, so a new one of this shape can be
    // covered by adding its name.
    for (int32_t (*f)(const GAME_EVENT*) : {GameEvent_GetWhistleKind, GameEvent_GetWhistleDetail, GameEvent_GetShotPoints,
                                            GameEvent_GetRestartCount, GameEvent_GetSideOfRebound7, GameEvent_GetSideOfRebound8,
                                            GameEvent_GetSideOfTouchedMiss, GameEvent_GetSideOfBallWon, GameEvent_GetShotClass,
                                            GameEvent_GetEventShotClass, GameEvent_GetShotDistanceFeet, GameEvent_GetLastScorerSide}) {
        EXPECT_EQ(f(none), EVENT_NONE);
    }
    EXPECT_EQ(GameEvent_IsFastBreak(none), 0);
    EXPECT_EQ(GameEvent_GetSideOfType(none, EVENT_CATCH), EVENT_NONE);
    for (GAME_EVENT* (*f)(const GAME_EVENT*) : {EventLog_FindOlderEvent, EventLog_FindNewerEvent, GameEvent_FindLatestMove,
                                                GameEvent_FindPreviousMove, GameEvent_FindLastAnkleBreaker}) {
        EXPECT_EQ(f(none), nullptr);
    }
    for (TEAM_RECORD* (*f)(const GAME_EVENT*) : {GameEvent_GetOffenceTeam, EventLog_GetEventTeamData, GameEvent_GetDefenceTeam,
                                                 GameEvent_GetWhistledTeam, EventLog_GetEventThirdTeam, GameEvent_GetTurnoverTeam, GameEvent_GetSubstitutionTeam,
                                                 GameEvent_GetRestartTeam, GameEvent_GetScoringTeam, GameEvent_GetReboundTeam,
                                                 GameEvent_GetTimeoutTeam}) {
        EXPECT_EQ(f(none), nullptr);
    }
    // The loop runs from one below the participant range to one past its end, so bad indices are
    // tried along with a null event.
    for (int32_t w = -1; w <= PARTICIPANT_COUNT; ++w) EXPECT_EQ(GameEvent_GetParticipant(none, w), nullptr) << w;
    EXPECT_EQ(GameEvent_GetRebounder(none), nullptr);
    EXPECT_EQ(GameEvent_GetCatcherDefender(none), nullptr);
    EXPECT_EQ(GameEvent_GetOffenceFeaturedPlayer(none), nullptr);
    EXPECT_EQ(EventLog_GetSubstitutionBefore(none, 0), nullptr);
    EXPECT_EQ(GameEvent_GetSubstitutionPlayer(none, 9, 0), nullptr);
    EXPECT_EQ(GameEvent_FindSubstitutionByClass(none, 1), nullptr);
    EXPECT_EQ(EventLog_FindPreviousOfType(EVENT_CATCH, none), nullptr);
    EXPECT_EQ(EventLog_FindNextOfType(EVENT_CATCH, none), nullptr);
    EXPECT_EQ(EventLog_IsFreeThrowCounted(none, 1), 0);
    EXPECT_EQ(EventLog_GetOffenceMarginAt(none), 0);
    EXPECT_EQ(EventLog_GetDefenceMarginAt(none), 0);
    EXPECT_EQ(EventLog_GetRecordPlayer(nullptr, nullptr), 0);
    EXPECT_EQ(GameEvent_GetRecordActor(nullptr), nullptr);
    // A possession number that cannot exist still yields a usable direction, 1, instead of an
    // error value.
    EXPECT_EQ(EventLog_GetPossessionDirection(-7), 1);
    EXPECT_EQ(AI_FindFacedOpponent(nullptr), nullptr);
    EXPECT_EQ(GameEvent_FindBestRatedPlayer(nullptr), nullptr);
    // This event is not null but lies on the stack, so the queries must find out whether the store
    // holds it and not just test the pointer.
    GAME_EVENT loose = {};  // an event the store never held
    EXPECT_EQ(EventLog_GetEventPossession(&loose), -1);
    EXPECT_EQ(EventLog_FindOlderEvent(&loose), nullptr);
}

TEST_F(EventQueryGame, TimeSinceCountsFromTheLatestEvent)
{
    EventLog_PostCatch(Player(0, 0));
    Advance(2.0f);
    // The hang is posted 2 s after the catch and becomes the latest event. Ages are counted back
    // from it, which gives 2.0.
    EventLog_PostShotHang(Player(0, 0));
    EXPECT_FLOAT_EQ(EventLog_TimeSinceInPossession(EVENT_CATCH), 2.0f);
    EXPECT_FLOAT_EQ(EventLog_TimeSinceOfType(EVENT_CATCH), 2.0f);
    EXPECT_FLOAT_EQ(EventLog_TimeSinceOfType(EVENT_WHISTLE), EVENT_NO_TIME) << "no earlier event of the type";
    // No time passes here. The possession query now stops at the new possession's start, while the
    // query by type walks past it and still finds the catch at 2 s.
    EventLog_StartPossession();
    EXPECT_FLOAT_EQ(EventLog_TimeSinceInPossession(EVENT_CATCH), EVENT_NO_TIME) << "the possession stops the walk";
    EXPECT_FLOAT_EQ(EventLog_TimeSinceOfType(EVENT_CATCH), 2.0f);
    // Stopping the game leaves no latest event, so there is no point to measure from.
    game.Stop();
    EXPECT_FLOAT_EQ(EventLog_TimeSinceInPossession(EVENT_CATCH), EVENT_NO_TIME) << "no latest event: nothing to count from";
}

TEST_F(EventQueryGame, AFreeThrowOlderThanTheWhistleDoesNotCount)
{
    // The score is set before the possession starts because the scores at an event are worked out
    // from the possession's starting score.
    SetScore(20, 18);
    EventLog_StartPossession();
    // The throws are posted directly, not through EventLog_PostFreeThrow, so that no restart is
    // needed and the whistle can be put between the first and the second.
    EventLog_PostAtBall(EVENT_FREE_THROW_1, nullptr, nullptr, 1);
    EventLog_PostWhistle(6, Player(1, 0), Player(0, 0), 0, 0);
    EventLog_PostAtBall(EVENT_FREE_THROW_2, nullptr, nullptr, 1);
    EventLog_PostAtBall(EVENT_FREE_THROW_3, nullptr, nullptr, 0);
    const GAME_EVENT* e = EventLog_FindLatest();
    EXPECT_EQ(EventLog_IsFreeThrowCounted(e, 1), 0) << "older than the whistle";
    EXPECT_EQ(EventLog_IsFreeThrowCounted(e, 2), 1);
    EXPECT_EQ(EventLog_IsFreeThrowCounted(e, 3), 0) << "missed";
    // Of the three throws only the second counts: the first is older than the whistle and the
    // third missed. Home therefore stands at 20 + 1 = 21 against 18, a margin of 3 for the home
    // offence and -3 for the defence.
    EXPECT_EQ(EventLog_GetHomeScoreAt(e), 21);
    EXPECT_EQ(EventLog_GetAwayScoreAt(e), 18);
    EXPECT_EQ(EventLog_GetHomeMarginAt(e), 3);
    EXPECT_EQ(EventLog_GetOffenceMarginAt(e), 3);
    EXPECT_EQ(EventLog_GetDefenceMarginAt(e), -3);
    EXPECT_EQ(GameEvent_GetLeadingTeam(e), Game_GetHomeTeam());
    EXPECT_EQ(GameEvent_GetWhistledTeam(e), Game_GetAwayTeam());
    EXPECT_EQ(GameEvent_GetTurnoverTeam(EventLog_FindLatestOfType(EVENT_WHISTLE)), Game_GetAwayTeam()) << "kind 6";
    EXPECT_EQ(GameEvent_GetLastScorerSide(e), 0) << "the home offence's free throw";
    // With no event the live score is given. The test did not raise it for the free throw, so it
    // is still 20.
    EXPECT_EQ(EventLog_GetHomeScoreAt(nullptr), 20) << "without an event: the points now";
}

// The foul of play that the latest whistle of its kind called, across possessions: other calls
// (a violation, a time-out) are passed over, and the newest foul decides.
TEST_F(EventQueryGame, TheThirdTeamIsTheTeamOfTheLatestFoulOfPlayAtOrBeforeTheEvent)
{
    struct CASE {
        int32_t kind;
        bool foul;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, false},
                 {9, false}, {10, true}, {11, false}, {12, false}, {13, true}, {14, false}, {31, false}};
    for (const CASE& c : cases) {
        EventLog_StartPossession();
        EventLog_PostWhistle(0, Player(0, 1), nullptr, 0, 0);  // a home foul, possessions back
        // The call under test goes into a later possession than the home foul. If its kind is no
        // foul of play, the search has to cross that boundary to reach the home team: kind 6 gives
        // away, kind 8 gives home.
        EventLog_StartPossession();
        EventLog_PostWhistle(c.kind, Player(1, 0), nullptr, 0, 0);
        GAME_EVENT* call = EventLog_FindLatestOfType(EVENT_WHISTLE);
        ASSERT_NE(call, nullptr);
        TEAM_RECORD* expected = c.foul ? Game_GetAwayTeam() : Game_GetHomeTeam();
        EXPECT_EQ(EventLog_GetEventThirdTeam(call), expected) << "kind " << c.kind << ": the whistle itself";
        // An event after the whistle must give the same team, so the search is asked from both the
        // whistle and this catch.
        EventLog_PostCatch(Player(0, 0));
        EXPECT_EQ(EventLog_GetEventThirdTeam(EventLog_FindLatestOfType(EVENT_CATCH)), expected)
            << "kind " << c.kind << ": from a later event";
    }
    EventLog_StartPossession();
    EventLog_PostWhistle(6, Player(1, 2), nullptr, 0, 0);
    GAME_EVENT* away = EventLog_FindLatestOfType(EVENT_WHISTLE);
    // Both fouls lie in one possession. Asked from the away whistle, the search must not see this
    // newer home one.
    EventLog_PostWhistle(4, Player(0, 2), nullptr, 0, 0);
    EXPECT_EQ(EventLog_GetEventThirdTeam(away), Game_GetAwayTeam()) << "a later whistle is not at or before the event";
    EXPECT_EQ(EventLog_GetEventThirdTeam(EventLog_FindLatestOfType(EVENT_WHISTLE)), Game_GetHomeTeam());
}

TEST_F(EventQueryGame, TheFacedOpponentIsTheOneMostInFrontAndALaterOneWinsATie)
{
    COURT_ACTOR* me = Player(0, 0);
    Place(me, 0.0f, 0.0f);
    me->motion->current.facing = 0;  // along +z
    int32_t n = 0;
    // Every opponent is first moved about 7 m away, well out of reach, so that just the two placed
    // below can be chosen.
    for (COURT_ACTOR* o = Side(1)->onCourt; o != nullptr; o = Actor_NextSameSide(o), ++n) Place(o, 5000.0f, 5000.0f + n);
    COURT_ACTOR* left = Player(1, 1);
    COURT_ACTOR* right = Player(1, 3);
    // Both stand about 117 cm away and about 31 degrees off the facing, one on each side, so
    // neither angle nor distance separates them and list order decides.
    Place(left, -60.0f, 100.0f);
    Place(right, 60.0f, 100.0f);
    EXPECT_EQ(AI_FindFacedOpponent(me), right) << "the same difference: the later in the list";
    // Now left is about 6 degrees off the facing against 31 for right, so he wins although he
    // comes earlier in the list.
    Place(left, -10.0f, 100.0f);
    EXPECT_EQ(AI_FindFacedOpponent(me), left);
    // Left is even closer to straight ahead here, about 3 degrees, but at about 200 cm he is out
    // of range, and right wins despite the larger angle.
    Place(left, -10.0f, 200.0f);
    EXPECT_EQ(AI_FindFacedOpponent(me), right) << "beyond 182.88 cm no one counts";
}

TEST_F(EventQueryGame, ShotQuestionsReadTheStartAndTheRelease)
{
    COURT_ACTOR* shooter = Player(0, 2);
    // The shooter stands 20.5 feet short of z = 1272.54, a foot being 30.48 cm. The distance is
    // answered in whole feet and not rounded up, so 20 is expected.
    Place(shooter, 0.0f, 1272.54f - 20.5f * 30.48f);
    EventLog_PostShotStart(shooter);
    const GAME_EVENT* start = EventLog_FindLatest();
    EXPECT_EQ(GameEvent_GetShotDistanceFeet(start), 20);
    EXPECT_EQ(GameEvent_GetShotClass(start), start->value & 7);
    EventLog_PostShotHang(shooter);
    // The answer about the same start event changes once a hang follows it. Before that, the class
    // is the low three bits of the start's own value.
    EXPECT_EQ(GameEvent_GetShotClass(start), 4) << "a hang after the start";
    EventLog_PostShotRelease(shooter, 0, 0.9f, 0.9f, 0.9f, nullptr, 0);
    EXPECT_EQ(GameEvent_GetShotPoints(start), 2);
    // The second release differs only in this ball flag. The question is still put to the start,
    // and the answer goes from 2 to 3, so the newer release decides.
    Ball_GetGameBall()->flags |= BALL_FLAG_BEYOND_ARC;
    EventLog_PostShotRelease(shooter, 0, 0.9f, 0.9f, 0.9f, nullptr, 0);
    EXPECT_EQ(GameEvent_GetShotPoints(start), 3);
    // The flag sits on the game's ball, not on an event, so it is cleared again after use.
    Ball_GetGameBall()->flags &= ~BALL_FLAG_BEYOND_ARC;
    EXPECT_EQ(EventLog_PickRecentPlayer(), Roster(0, 2));
}

TEST_F(EventQueryGame, CountsFilterByBothPlayers)
{
    // The three pairs overlap on purpose: the first two share a first player and the last two a
    // second player. A null filter matches anyone, so the counts are 3, 2, 2, and 1 when both are
    // named.
    EventLog_PostBoxOut(Player(0, 0), Player(1, 0));
    EventLog_PostBoxOut(Player(0, 0), Player(1, 1));
    EventLog_PostBoxOut(Player(0, 1), Player(1, 1));
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_BOX_OUT, nullptr, nullptr), 3);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_BOX_OUT, Roster(0, 0), nullptr), 2);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_BOX_OUT, nullptr, Roster(1, 1)), 2);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_BOX_OUT, Roster(0, 0), Roster(1, 1)), 1);
    EventLog_StartPossession();
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_BOX_OUT, nullptr, nullptr), 0);
    // The current possession is empty by now, but the earlier one can still be counted by its
    // number.
    EXPECT_EQ(EventLog_CountInPossession(Current() - 1, EVENT_BOX_OUT, Roster(0, 1), nullptr), 1);
}

TEST_F(EventQueryGame, TheRankedValueWalksBothListsWithinTheirBounds)
{
    // TeamStats_SetSide keeps the pointer: the key changed further down takes effect without a
    // second call. The records must therefore outlive their registration, which the last two calls
    // undo.
    static SIDE_GAME_STATS home = {};
    static SIDE_GAME_STATS away = {};
    for (int32_t i = 0; i < SIDE_STATS_LIST; ++i) {
        home.words[SIDE_STATS_KEYS + i] = 50 - 10 * i;  // 50 40 30 20 10
        away.words[SIDE_STATS_KEYS + i] = 45 - 10 * i;  // 45 35 25 15 5
        home.words[SIDE_STATS_RANKED + i] = 100 + i;
        away.words[SIDE_STATS_RANKED + i] = 200 + i;
    }
    home.words[SIDE_STATS_VALUES + 3] = 77;
    EXPECT_EQ(TeamStats_GetRankedValue(nullptr, 0), 0) << "no side records";
    TeamStats_SetSide(0, &home);
    TeamStats_SetSide(1, &away);
    // The two lists are merged by descending key, 50, 45, 40, 35 and so on. The keys alternate
    // between home and away, and so do the ranked values.
    const int32_t merged[10] = {100, 200, 101, 201, 102, 202, 103, 203, 104, 204};
    for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(TeamStats_GetRankedValue(nullptr, k), merged[k]) << k;
    // Two lists of five give ranks 0 to 9. Anything outside, up to the largest int, must answer 0
    // without reading past a list.
    for (int32_t k : {-1, 10, 11, 1000000, 0x7FFFFFFF}) EXPECT_EQ(TeamStats_GetRankedValue(nullptr, k), 0) << "bounded: " << k;
    home.words[SIDE_STATS_KEYS] = 45;
    EXPECT_EQ(TeamStats_GetRankedValue(nullptr, 0), 100) << "a tie goes to home";
    // With a side given there is no merging: rank 2 is that side's own third entry, 100 + 2.
    EXPECT_EQ(TeamStats_GetRankedValue(&home, 2), 102);
    EXPECT_EQ(TeamStats_GetRankedValue(&home, 10), 0);
    EXPECT_EQ(TeamStats_GetValue(&home, 3), 77);
    EXPECT_EQ(TeamStats_GetValue(&home, SIDE_STATS_WORDS), 0);
    EXPECT_EQ(TeamStats_GetValue(&home, -1), 0);
    EXPECT_EQ(TeamStats_GetValue(nullptr, 3), 0);
    TeamStats_SetSide(0, nullptr);
    TeamStats_SetSide(1, nullptr);
}

TEST_F(EventQueryGame, TheBestRatedPlayerSumsEightClampedRatings)
{
    TEAM_RECORD* team = Game_GetHomeTeam();
    PLAYER_RECORD* best = GameEvent_FindBestRatedPlayer(team);
    ASSERT_NE(best, nullptr);
    int32_t sum = 0;
    // Rating 6 is left out of the sum. Each of the others is held between 50 and 99 first, so a
    // rating of 40 adds 50 and the total lies between 400 and 792.
    for (int32_t r : {0, 1, 2, 3, 4, 5, 7, 8}) sum += best->ratings[r] < 50 ? 50 : best->ratings[r] > 99 ? 99 : best->ratings[r];
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        int32_t s = 0;
        for (int32_t r : {0, 1, 2, 3, 4, 5, 7, 8}) s += p->ratings[r] < 50 ? 50 : p->ratings[r] > 99 ? 99 : p->ratings[r];
        // The sums are compared, not the players, so the test holds whichever of several equally
        // rated players is returned.
        EXPECT_LE(s, sum);
    }
}

// The defenders' idle-emotion tests: B holds for the player the last call named while it is less
// than 2 s old and he stands in the half away from the offence's basket; A asks for the key play
// of a period's end, which no call makes.
TEST_F(EventQueryGame, TheIdleEmotionTestsFindTheWhistledPlayerInTheFarHalf)
{
    Game_SetPhase(PHASE_WHISTLE);
    COURT_ACTOR* named = Player(1, 0);
    // The offence may attack towards either end, so positions are multiplied by its direction:
    // -500 * d is always the half away from its basket.
    const float d = static_cast<float>(Game_GetOffenseDirection());
    Place(named, 0.0f, -500.0f * d);
    // He stands in the same half as the named player, so the call's name is the only difference
    // between them.
    Place(Player(1, 1), 100.0f, -500.0f * d);
    EventLog_PostWhistle(5, named, nullptr, 0, 0);
    Advance(0.5f);
    EXPECT_EQ(Emotion_MayIdleB(named), 1);
    EXPECT_EQ(Emotion_MayIdleB(Player(1, 1)), 0) << "the call did not name him";
    EXPECT_EQ(Emotion_MayIdleA(named), 0) << "no key play";
    Place(named, 0.0f, 500.0f * d);
    EXPECT_EQ(Emotion_MayIdleB(named), 0) << "in the half the offence attacks";
    // He goes back to the half where the test held before, so the call's age, 0.5 + 2.0 = 2.5 s,
    // is the only thing left to turn it down.
    Place(named, 0.0f, -500.0f * d);
    Advance(2.0f);
    EXPECT_EQ(Emotion_MayIdleB(named), 0) << "the call is 2.5 s old";
    EXPECT_EQ(Emotion_MayIdleB(nullptr), 0);
}

}  // namespace
