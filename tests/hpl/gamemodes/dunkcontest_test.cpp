#include "hpl/code/gamemodes/dunkcontest.h"

#include <gtest/gtest.h>

#include "basketball/code/gamemodehooks.h"

#include "hpl/code/menus/playerselect.h"

#include <string>

#include <set>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/achievement.h"
#include "basketball/code/statmsg.h"
#include "common/code/shell/profile.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/headless_game.h"
#include "hpl/code/gamemodes/specialmode.h"
#include "hpl/code/gamemodes/streetannouncer.h"

namespace {

// The event display's lines of one message waiting in the store.
uint32_t EventLines(int32_t message)
{
    uint32_t n = 0;
    for (int32_t c = 0; c < STATMSG_COLUMNS; ++c)
        for (const STAT_MESSAGE& m : StatMsg_GetColumn(c)->slots)
            if (!m.free && !m.head && m.type == message) ++n;
    return n;
}

// A dunk contest over the headless game: four away players contest, the home side's first player
// is the challenger; the game's start filled the contest's records.
class DunkContest : public ::testing::Test {
protected:
    HEADLESS_GAME game;

    void SetUp() override
    {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = 7;
        o.subType = 4;
        o.seed = 11;
        ASSERT_TRUE(game.Start(o));
        GameSettings_GetRecord()->presentationSetting = 1;
        StatMsg_Init();  // the event score bug's start readies the event display
    }
    void TearDown() override
    {
        PlayerSelect_Reset();
        StatMsg_Clear();
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    static COURT_ACTOR* Away(int32_t n) { return DunkContest_GetTeamPlayer(n); }
    static COURT_ACTOR* Challenger() { return TeamAI_GetHomeRecord()->onCourt; }
    // Runs the flow for that many seconds in steps of a tenth.
    static void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.1f) DunkContest_Update(0.1f);
    }
    // Runs until the state changes (or the time is up).
    static void RunUntilLeft(int32_t state, float seconds = 70.0f, float step = 0.1f)
    {
        for (float t = 0.0f; t < seconds && DunkContest_GetState() == state; t += step) DunkContest_Update(step);
    }
    static DUNK_RESULT* Result(COURT_ACTOR* a, int32_t round, int32_t dunk)
    {
        return &DunkContest_GetRecord()->results[DunkContest_GetSlot(a)][round][dunk];
    }
    // The dunk window of the first contestant's first dunk.
    static void OpenWindow()
    {
        DunkContest_SetState(7);  // first dunker, then the set-up
        ASSERT_EQ(DunkContest_GetState(), DUNK_STATE_SETUP);
        DunkContest_SetState(DUNK_STATE_WINDOW);
    }
    static void MadeDunk(COURT_ACTOR* dunker)
    {
        DunkScore_SetGather(2, 5, 0.6f);
        DunkContest_OnDunkEvent(dunker, DUNK_EVENT_GATHER);
        DunkScore_SetFinish(2, 21, 0.5f, 150.0f);
        DunkScore_SetTiming(1, 0.0f);
        DunkContest_OnDunkEvent(dunker, DUNK_EVENT_MADE);
        DunkContest_OnDunkEvent(dunker, DUNK_EVENT_LANDED);
        DunkContest_OnDunkEvent(dunker, DUNK_EVENT_SEQUENCE_OVER);
    }
    static void MissedDunk(COURT_ACTOR* dunker)
    {
        DunkScore_SetGather(1, 3, 0.8f);
        DunkContest_OnDunkEvent(dunker, DUNK_EVENT_GATHER);
        DunkScore_SetFinish(1, 19, 0.9f, 150.0f);
        DunkScore_SetTiming(0, 0.5f);
        DunkContest_OnDunkEvent(dunker, DUNK_EVENT_MISSED);
        DunkContest_OnDunkEvent(dunker, DUNK_EVENT_SEQUENCE_OVER);
    }
};

TEST_F(DunkContest, TheGameStartFillsTheContestantsAndTheTurnOrder)
{
    const DUNK_CONTEST_STATE* r = DunkContest_GetRecord();
    for (int32_t s = 0; s < DUNK_CONTEST_SLOTS; ++s) {
        EXPECT_EQ(r->contestants[s].status, -1) << s;
        EXPECT_EQ(r->contestants[s].userSlot, -1) << "computer contestants";
        EXPECT_NE(r->contestants[s].player, nullptr) << s;
    }
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(DunkContest_GetContestant(n), Away(n)) << n;
        EXPECT_EQ(DunkContest_GetSlot(Away(n)), n);
    }
    EXPECT_EQ(DunkContest_GetContestant(4), nullptr);
    EXPECT_EQ(DunkContest_GetSlot(Challenger()), DUNK_CONTEST_CHALLENGER);
    EXPECT_EQ(DunkContest_GetHostTeamFirstPlayer(), r->contestants[DUNK_CONTEST_CHALLENGER].player);
    EXPECT_EQ(DunkContest_GetDunkerController(nullptr), -1);
    EXPECT_EQ(DunkContest_GetCurrentResult(), nullptr) << "no dunker, no current result";
    EXPECT_EQ(DunkContest_GetCurrentTotal(), 0);
}

// The introductions: a skip in state 3 goes straight to the end of the introductions with the next
// contestant up; without skips each contestant is introduced in turn.
// The dunker's stick record starts every game clear, whatever the last game's stick left in it.
TEST_F(DunkContest, EveryGameStartsWithTheDunkersStickRecordClear)
{
    for (int32_t type : {7, 0}) {
        SCOPED_TRACE(type);
        *DunkContest_GetStickRecord() = DUNK_STICK_RECORD{1, 3, 17, 12, 2};
        game.Stop();
        HEADLESS_GAME_OPTIONS o;
        o.gameType = type;
        o.subType = 4;
        o.seed = 11;
        ASSERT_TRUE(game.Start(o));
        const DUNK_STICK_RECORD* r = DunkContest_GetStickRecord();
        EXPECT_EQ(r->done, 0);
        EXPECT_EQ(r->startQuadrant, 0);
        EXPECT_EQ(r->spin, 0);
        EXPECT_EQ(r->previousSpin, 0);
        EXPECT_EQ(r->heldQuadrant, 0);
    }
}

TEST_F(DunkContest, SkippingAnIntroductionGoesStraightToTheirEnd)
{
    DunkContest_SetState(3);
    EXPECT_EQ(StreetAnnouncer_GetAction(), 23) << "the introduction sends the announcer to the dunker";
    DunkContest_SetState(DUNK_STATE_OPENING);
    ASSERT_EQ(DunkContest_GetDunker(), Away(0));
    DunkContest_SetState(3);
    Run(0.3f);
    DunkContest_TrySkipState();
    EXPECT_EQ(DunkContest_GetState(), 3) << "not before half a second";
    Run(0.3f);
    DunkContest_TrySkipState();
    EXPECT_EQ(DunkContest_GetState(), 5);
    EXPECT_EQ(DunkContest_GetDunker(), Away(1));

    // Unskipped, state 3 times out into 4, which introduces the next contestant at once.
    DunkContest_SetState(DUNK_STATE_OPENING);
    DunkContest_SetState(3);
    Run(29.8f);
    EXPECT_EQ(DunkContest_GetDunker(), Away(0));
    DunkContest_Update(0.3f);
    EXPECT_EQ(DunkContest_GetState(), 3);
    EXPECT_EQ(DunkContest_GetDunker(), Away(1));
}

// States by the presentation option, the window's limit in the challenge, the dunks a round.
TEST_F(DunkContest, TheReplayFollowsThePresentationOptionAndTheChallengeIsShorter)
{
    struct CASE {
        int32_t option;
        int32_t next;
    };
    for (CASE c : {CASE{0, DUNK_STATE_SCORE}, CASE{1, DUNK_STATE_REPLAY}, CASE{2, DUNK_STATE_REPLAY}}) {
        GameSettings_GetRecord()->presentationSetting = c.option;
        OpenWindow();
        DunkContest_SetState(DUNK_STATE_JUDGED);
        RunUntilLeft(DUNK_STATE_JUDGED);
        EXPECT_EQ(DunkContest_GetState(), c.next) << c.option;
    }
    EXPECT_FLOAT_EQ(DunkContest_GetStateTimeLimit(DUNK_STATE_WINDOW), 30.0f);
    EXPECT_EQ(DunkContest_GetDunksInRound(2), 3);
    EXPECT_EQ(DunkContest_GetDunksInRound(3), 2);
}

// A window left to run out plays the buzzer and scores 1 to 5; a made dunk is judged at once and
// the sequence's end moves on to the judging.
TEST_F(DunkContest, AWindowThatRunsOutScoresOneToFiveAndAMadeDunkIsJudged)
{
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 25; ++i) {
        OpenWindow();
        Run(29.8f);
        ASSERT_EQ(DunkContest_GetState(), DUNK_STATE_WINDOW);
        RunUntilLeft(DUNK_STATE_WINDOW);
        ASSERT_EQ(DunkContest_GetState(), DUNK_STATE_JUDGED);
        const int32_t score = DunkContest_GetResultTotal(Away(0), 0, 0);
        EXPECT_GE(score, 1);
        EXPECT_LE(score, 5);
        EXPECT_EQ(DunkContest_GetResultJudged(Away(0), 0, 0), 1);
        seen.insert(score);
        *Result(Away(0), 0, 0) = DUNK_RESULT{};
    }
    EXPECT_GT(seen.size(), 2u) << "the score is drawn";

    OpenWindow();
    MadeDunk(Away(0));
    EXPECT_EQ(DunkContest_GetState(), DUNK_STATE_JUDGED);
    EXPECT_EQ(DunkContest_GetResultMade(Away(0), 0, 0), 1);
    const DUNK_RESULT* r = DunkContest_GetResult(Away(0), 0, 0);
    EXPECT_FLOAT_EQ(r->multiplier, 1.0f);
    EXPECT_GE(r->totalScore, 20);
    EXPECT_FLOAT_EQ(SpecialEvent_GetScore(), static_cast<float>(r->totalScore)) << "the court reads the dunker's score";
    EXPECT_EQ(DunkContest_HistoryHasEntry(0), 1);
    EXPECT_EQ(DunkContest_HistoryGetRound(0), 1);
    EXPECT_EQ(DunkContest_HistoryGetDunk(0), 1);
    EXPECT_EQ(DunkContest_HistoryHasEntry(DUNK_CONTEST_HISTORY), 0);
}

// The summary's lines: a made dunk's name is its book row's, a missed one's the fixed text; the
// score shows as a number only once the entry has been shown.
TEST_F(DunkContest, TheHistoryNamesAMadeDunkFromTheBookAndShowsItsScoreOnceShown)
{
    OpenWindow();
    MadeDunk(Away(0));
    ASSERT_EQ(DunkContest_HistoryHasEntry(0), 1);
    const int32_t row = DunkBook_FindEntry(2, 2);
    ASSERT_GT(row, 0);
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetName(0)), std::u16string(DunkBook_GetName(row)));
    EXPECT_EQ(std::u16string(DunkBook_GetName(row)), u"One-Hand Slam");
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetScore(0)), u"--") << "not shown yet";
    DunkContest_GetRecord()->history[0].shown = 1;
    const std::string total = std::to_string(DunkContest_GetResultTotal(Away(0), 0, 0));
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetScore(0)), std::u16string(total.begin(), total.end()));

    Result(Away(0), 0, 0)->flags &= ~DUNK_RESULT_MADE;
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetName(0)), u"Missed Dunk");
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetName(1)), u"") << "no entry";
    EXPECT_EQ(std::u16string(DunkContest_HistoryGetScore(-1)), u"");
    EXPECT_EQ(DunkBook_GetName(0), nullptr);
    EXPECT_EQ(DunkBook_GetName(DUNK_BOOK_ROWS), nullptr);
    EXPECT_EQ(std::u16string(DunkBook_GetName(DUNK_BOOK_ROWS - 1)), u"Off-Glass Flush");
}

// The dunk events that have a gameplay event post it in the event log for the dunker, each its
// own type; the others post none.
TEST_F(DunkContest, TheDunkEventsWithAGameplayEventPostItForTheDunker)
{
    OpenWindow();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    ASSERT_NE(dunker, nullptr);
    struct CASE {
        int32_t dunkEvent;
        int32_t posted;  // the event type, 0 for none
    };
    const CASE cases[] = {
        {DUNK_EVENT_GATHER, EVENT_DUNK_STEP_0},      {DUNK_EVENT_FINISH_AFTER_CATCH, EVENT_DUNK_STEP_1},
        {DUNK_EVENT_TOSS, EVENT_DUNK_STEP_2},        {DUNK_EVENT_LOB, EVENT_DUNK_STEP_3},
        {DUNK_EVENT_TOSS_CAUGHT, EVENT_DUNK_STEP_4}, {DUNK_EVENT_BAIL_OUT, 0},
        {DUNK_EVENT_BACKBOARD, 0},                   {DUNK_EVENT_PROP_HIT, EVENT_DUNK_STEP_7},
        {DUNK_EVENT_PROP_CLEARED, EVENT_DUNK_STEP_8}, {DUNK_EVENT_MADE, EVENT_DUNK_STEP_9},
        {DUNK_EVENT_MISSED, EVENT_DUNK_STEP_10},     {DUNK_EVENT_TOO_FAR, 0},
        {DUNK_EVENT_LANDED, EVENT_DUNK_STEP_15},
    };
    for (const CASE& c : cases) {
        EventLog_StartPossession();  // a possession of its own: the first event of a type is this case's
        const int32_t possession = EventLog_GetPossession();
        DunkContest_OnDunkEvent(dunker, c.dunkEvent);
        ASSERT_EQ(EventLog_GetPossession(), possession) << c.dunkEvent;
        for (int32_t type = EVENT_DUNK_STEP_0; type <= EVENT_DUNK_STEP_15; ++type) {
            const GAME_EVENT* e = EventLog_FindFirstInPossession(possession, type);
            if (type != c.posted) {
                EXPECT_EQ(e, nullptr) << "dunk event " << c.dunkEvent << " posts no event " << type;
                continue;
            }
            ASSERT_NE(e, nullptr) << "dunk event " << c.dunkEvent << " posts event " << type;
            EXPECT_EQ(e->player1, Actor_GetRosterPlayer(dunker)) << "for the dunker";
        }
    }
}

// A miss gets one retry with the retry penalty; a second miss ends the turn. A bail-out leaves the
// window open and judges nothing.
TEST_F(DunkContest, AMissGetsOneRetryAndABailOutLeavesTheWindowOpen)
{
    OpenWindow();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_TOSS);
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_BAIL_OUT);
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_SEQUENCE_OVER);
    EXPECT_EQ(DunkContest_GetState(), DUNK_STATE_WINDOW);
    EXPECT_EQ(DunkContest_GetResultJudged(dunker, 0, 0), 0);

    MissedDunk(dunker);
    EXPECT_EQ(DunkContest_GetState(), DUNK_STATE_WINDOW) << "the retry";
    EXPECT_EQ(DunkContest_IsRetryUsed(), 1);
    EXPECT_NE(DunkScore_Get()->flags & DUNK_RESULT_RETRY_PENALTY, 0u);
    EXPECT_EQ(EventLines(87), 1u) << "the retry's line shows once";
    EXPECT_EQ(DunkScore_GetCount(DunkScore_Get(), DUNK_COUNT_TOSS_FAULT), 2)
        << "the bail-out, and the toss left unfinished when the next attempt began";
    MissedDunk(dunker);
    EXPECT_EQ(DunkContest_GetState(), DUNK_STATE_JUDGED) << "the second miss ends the turn";
    const DUNK_RESULT* r = DunkContest_GetResult(dunker, 0, 0);
    EXPECT_EQ(r->flags & DUNK_RESULT_MADE, 0u);
    EXPECT_NEAR(r->multiplier, 0.3f, 1e-5f) << "half a meter off the centre";
    EXPECT_GT(DunkScore_GetCount(r, DUNK_COUNT_REPEATED_GATHER), 0) << "the same gather as the first miss";
}

// The last dunk of a round is nudged until no two remaining contestants are level, within 0 and
// what one dunk and the round can hold; the others' totals sit where the last dunk's random score
// (1 to 5) often lands.
TEST_F(DunkContest, NoTwoContestantsEndARoundLevel)
{
    struct CASE {
        int32_t first, second;  // every contestant's first two dunks
        int32_t thirds[3];      // the first three contestants' last dunks
    };
    const CASE cases[] = {{30, 30, {2, 3, 4}}, {100, 100, {2, 3, 4}}, {0, 0, {1, 2, 3}}, {0, 0, {0, 1, 2}}};
    int32_t clashes = 0;
    for (const CASE& c : cases) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            Rand_GlobalSeed(seed);
            DunkContest_ModeInit();
            for (int32_t s = 0; s < 4; ++s)
                for (int32_t d = 0; d < 3; ++d) {
                    if (s == 3 && d == 2) continue;
                    DUNK_RESULT* r = Result(Away(s), 0, d);
                    r->flags = DUNK_RESULT_JUDGED;
                    r->totalScore = static_cast<int8_t>(d == 0 ? c.first : d == 1 ? c.second : c.thirds[s]);
                }
            DunkContest_GetRecord()->dunker = Away(3);
            DunkContest_GetRecord()->dunkNumber = 2;
            DunkContest_JudgeDunk(0);
            const int32_t drawn = DunkContest_GetResultTotal(Away(3), 0, 2);
            std::set<int32_t> totals;
            for (int32_t s = 0; s < 4; ++s) totals.insert(DunkContest_GetRoundTotal(Away(s), 0));
            EXPECT_EQ(totals.size(), 4u) << c.first << " seed " << seed;
            EXPECT_GE(drawn, 0);
            EXPECT_LE(drawn, 100);
            for (int32_t t : c.thirds) clashes += drawn != t && drawn - t <= 1 && t - drawn <= 1 ? 1 : 0;
        }
    }
    EXPECT_GT(clashes, 0) << "some draws were nudged next to a rival";
}

// A whole contest of four computer contestants whose windows run out: three rounds put out one
// contestant each, the ranks are 4, 3 and 2 and the flow ends in its last state; the same seed
// gives the same champion and totals.
TEST_F(DunkContest, AContestOfTimedOutWindowsRunsToItsEndTheSameFromOneSeed)
{
    struct OUTCOME {
        PLAYER_RECORD* champion;
        std::vector<int32_t> totals;
        std::vector<int32_t> ranks;
    };
    auto play = [&](uint32_t seed) {
        Rand_GlobalSeed(seed);
        DunkContest_ModeInit();
        GameSettings_GetRecord()->presentationSetting = 0;
        DunkContest_SetState(DUNK_STATE_OPENING);
        for (int32_t step = 0; step < 2000 && DunkContest_GetState() != DUNK_STATE_OVER; ++step) {
            const int32_t s = DunkContest_GetState();
            RunUntilLeft(s, 61.0f, 0.5f);
            if (DunkContest_GetState() == DUNK_STATE_JUDGED) {
                for (int32_t n = 0; DunkContest_GetContestant(n) != nullptr; ++n) {
                    EXPECT_GE(DunkContest_GetCurrentTotal(), 0);
                    EXPECT_LE(DunkContest_GetCurrentTotal(), 100);
                }
            }
        }
        OUTCOME o;
        o.champion = Actor_GetRosterPlayer(DunkContest_GetContestantByRank(1));
        for (int32_t s = 0; s < 4; ++s) {
            o.totals.push_back(DunkContest_GetContestTotal(DunkContest_GetRecord()->contestants[s].player));
            o.ranks.push_back(DunkContest_GetRank(Away(s)));
        }
        return o;
    };
    const OUTCOME a = play(5);
    EXPECT_EQ(DunkContest_GetState(), DUNK_STATE_OVER);
    EXPECT_EQ(DunkContest_IsChallenge(), 0) << "no human champion, no challenge";
    std::multiset<int32_t> ranks(a.ranks.begin(), a.ranks.end());
    EXPECT_EQ(ranks, (std::multiset<int32_t>{1, 2, 3, 4}));
    ASSERT_NE(a.champion, nullptr);
    EXPECT_EQ(DunkContest_HistoryHasEntry(4 * 3 + 3 * 3 + 2 * 3 - 1), 1) << "every dunk judged and kept";
    const OUTCOME b = play(5);
    EXPECT_EQ(a.champion, b.champion);
    EXPECT_EQ(a.totals, b.totals);
}

// A human champion may be challenged; the challenge gives the challenger and the champion two dunks
// each in windows of 20 s, and the champion's profile is credited whoever he is.
TEST_F(DunkContest, AHumanChampionCanBeChallengedAndIsCredited)
{
    PlayerSelect_Reset();
    PlayerSelect_SetController(1, 0, 0);  // away participant 0
    static PROFILE_SLOT human;
    GameSettings_SetControllerProfile(0, &human);
    for (uint32_t seed = 1; seed < 40; ++seed) {
        StandIn_ClearLog();
        Profile_Reset(&human);
        Rand_GlobalSeed(seed);
        DunkContest_ModeInit();
        ASSERT_EQ(DunkContest_GetRecord()->contestants[0].userSlot, 0);
        GameSettings_GetRecord()->presentationSetting = 0;
        DunkContest_SetState(DUNK_STATE_OPENING);
        // The human makes every dunk; the others let their windows run out.
        for (int32_t step = 0; step < 3000 && DunkContest_GetState() != DUNK_STATE_OVER; ++step) {
            const int32_t s = DunkContest_GetState();
            if (s == DUNK_STATE_WINDOW && DunkContest_GetDunker() == Away(0)) {
                MadeDunk(Away(0));
                continue;
            }
            if (s == DUNK_STATE_WINDOW && DunkContest_IsChallenge()) {
                EXPECT_FLOAT_EQ(DunkContest_GetStateTimeLimit(s), 20.0f);
            }
            RunUntilLeft(s, 61.0f, 0.5f);
        }
        ASSERT_EQ(DunkContest_GetState(), DUNK_STATE_OVER);
        EXPECT_EQ(PlayerSelect_GetWinner(0), 0)
            << "the champion's controller joins the winners";
        EXPECT_EQ(DunkContest_GetRecord()->contestants[0].status, -1) << "the human was never put out";
        if (!DunkContest_IsChallenge()) continue;
        EXPECT_EQ(DunkContest_GetResultJudged(Challenger(), 3, 1), 1) << "two dunks each";
        EXPECT_EQ(DunkContest_GetResultJudged(Away(0), 3, 1), 1);
        EXPECT_EQ(DunkContest_GetResultJudged(Challenger(), 3, 2), 0);
        EXPECT_EQ(Profile_GetAchievement(&human, ACHIEVEMENT_DIRECT_FIRST + 0), 1) << "the champion is credited";
        GameSettings_SetControllerProfile(0, nullptr);
        return;
    }
    GameSettings_SetControllerProfile(0, nullptr);
    ADD_FAILURE() << "no seed drew the challenge";
}

// Outside the dunk states every controller is taken; during them only the dunker's, and anyone's
// when the dunker is the computer's.
TEST_F(DunkContest, OnlyTheDunkersControllerActsDuringADunk)
{
    PlayerSelect_Reset();
    PlayerSelect_SetController(1, 1, 2);  // away participant 1
    DunkContest_ModeInit();
    struct CASE {
        int32_t state;
        int32_t dunker;  // turn position
        int32_t controller;
        int32_t allowed;
    };
    const CASE cases[] = {
        {5, 1, 0, 1}, {DUNK_STATE_SETUP, 1, 0, 0}, {DUNK_STATE_SETUP, 1, 2, 1}, {DUNK_STATE_WINDOW, 1, 3, 0},
        {13, 1, 0, 0},  {14, 1, 0, 1},  {DUNK_STATE_WINDOW, 0, 0, 1}, {DUNK_STATE_SCORE, 2, 5, 1},
    };
    for (const CASE& c : cases) {
        DunkContest_GetRecord()->dunker = Away(c.dunker);
        DunkContest_GetRecord()->state = c.state;
        EXPECT_EQ(SpecialMode_AllowsController(c.controller), c.allowed) << c.state << " " << c.dunker << " " << c.controller;
    }
    GameSettings_GetRecord()->subType = 3;
    DunkContest_GetRecord()->dunker = Away(1);
    DunkContest_GetRecord()->state = DUNK_STATE_WINDOW;
    EXPECT_EQ(SpecialMode_AllowsController(0), 1) << "another special event";
}

}  // namespace

// The score bug's prompt reads the attempt and the cancel test: no attempt before the dunker's
// first gather or toss, the first counts 0 and the retry 1; a bail-out cancels until the next
// attempt begins, and a new window starts over.
TEST_F(DunkContest, TheAttemptCountsFromTheFirstGatherAndABailOutCancelsIt)
{
    OpenWindow();
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    EXPECT_EQ(DunkContest_GetAttempt(), -1) << "no attempt before the first gather";
    EXPECT_EQ(DunkContest_IsCancelled(), 0);
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_TOSS);
    EXPECT_EQ(DunkContest_GetAttempt(), 0);
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_BAIL_OUT);
    EXPECT_EQ(DunkContest_IsCancelled(), 1) << "the bail-out cancels the attempt";
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_GATHER);
    EXPECT_EQ(DunkContest_IsCancelled(), 0) << "the next attempt clears it";
    EXPECT_EQ(DunkContest_GetAttempt(), 1);
    DunkContest_OnDunkEvent(dunker, DUNK_EVENT_GATHER);
    EXPECT_EQ(DunkContest_GetAttempt(), 1) << "the retry is the last attempt";
    DunkContest_SetState(DUNK_STATE_WINDOW);
    EXPECT_EQ(DunkContest_GetAttempt(), -1) << "a new window starts over";
}
