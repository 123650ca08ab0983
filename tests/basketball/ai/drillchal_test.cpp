// The drill-challenge session, flow and scoring, as the front ends, the overlay and the
// challenge run-time drive them.
#include "basketball/code/ai/drillchal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "common/code/txt/stringres.h"
#include "core/random.h"
#include "core/strbuf.h"
#include "tests/common/txt/text_fixture.h"
#include "tools/text/drilltexts.h"
#include "zqresource/resource.h"

namespace {

// Drives the drill challenges at two levels. The session is one global state machine that moves by
// Advance while go is set, and keeps the mode, participants, rounds, records and rankings. Below
// it, a progress record turns score events into points and writes messages to a shared score log.
// A test resets the session, sets the mode and then the party count, and starts a type before it
// walks the states or records results. The last fixture loads the description texts from a
// resource file written for the test.
class ChallengeSession : public ::testing::Test {
protected:
    void SetUp() override { DrillChal_Reset(); }
    void TearDown() override { DrillChal_Reset(); }
    // Advances with go set before each step, as the overlay and the run-time do, until state 11
    // or the step budget runs out; the states visited.
    std::vector<int32_t> Walk(int32_t steps, bool finishEachTurn = true)
    {
        // The starting state goes in first, so a walk of n successful steps returns n + 1 states.
        std::vector<int32_t> seen = {DrillChal_GetState()};
        for (int32_t i = 0; i < steps && DrillChal_GetState() != 11; ++i) {
            // State 3 is the turn itself, so the record in play is finished there before the flow
            // moves on. Advance does not insist on it: AdvanceWithoutGoChangesNothing passes
            // through state 3 without finishing anything.
            if (finishEachTurn && DrillChal_GetState() == 3) Progress_Finish(DrillChal_GetCurrentProgress(), 0);
            DrillChal_SetGo(1);
            // Only real moves are listed; a step that answers 0 uses up budget but leaves no
            // entry.
            if (DrillChal_Advance()) seen.push_back(DrillChal_GetState());
        }
        return seen;
    }
};

TEST_F(ChallengeSession, AdvanceWithoutGoChangesNothing)
{
    // The session is not reset between these, so they must stand in the order the flow reaches
    // them: 3 is reached from 0, and 9 from 3.
    for (int32_t state : {0, 3, 9}) {
        DrillChal_SetGo(1);
        while (DrillChal_GetState() != state) {
            DrillChal_SetGo(1);
            // The assertion also ends the loop: if the flow stuck, the while would never see its
            // state.
            ASSERT_EQ(DrillChal_Advance(), 1);
        }
        // Takes back the go left over from the walk, so the refusal below is due to the flag
        // alone.
        DrillChal_SetGo(0);
        EXPECT_EQ(DrillChal_Advance(), 0) << state;
        EXPECT_EQ(DrillChal_GetState(), state);
    }
}

TEST_F(ChallengeSession, TheFlowRunsByMode)
{
    struct CASE {
        const char* what;
        int32_t mode, party;
        std::vector<int32_t> states;
    };
    // States 0 to 3 repeat for each participant, and 6 to 9 come once, after the last turn. A duel
    // goes straight from 3 to 6 after its second turn, while a party passes 4 after each turn and
    // closes through 5. A single run skips 6 to 9.
    const CASE cases[] = {
        {"personal record", 0, 0, {0, 1, 2, 3, 6, 7, 8, 9, 4, 11}},
        {"duel: demonstration then user", 1, 0, {0, 1, 2, 3, 4, 0, 1, 2, 3, 6, 7, 8, 9, 4, 11}},
        {"party of three", 2, 3, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 6, 7, 8, 9, 5, 11}},
        {"single run", 4, 0, {0, 1, 2, 3, 4, 11}},
    };
    for (const CASE& c : cases) {
        DrillChal_Reset();
        DrillChal_SetMode(c.mode);
        // Zero means the case keeps the participant count its mode gives.
        if (c.party) DrillChal_SetPartyCount(c.party);
        DrillChal_StartAll(CHALLENGE_FREE_THROW);
        // The longest list takes 20 moves, so a budget of 64 only matters if the flow loops.
        EXPECT_EQ(Walk(64), c.states) << c.what;
    }
}

TEST_F(ChallengeSession, ARoundLeftGoesToTheNextRoundAndSaysItMoved)
{
    DrillChal_SetMode(2);
    DrillChal_StartAll(CHALLENGE_FREE_THROW);
    // No party count is set, so the mode's own two participants play, which is why the list below
    // holds two turns before state 6.
    DrillChal_GetRoundsRecord()->roundCount = 2;
    // Fifteen steps stop the walk just as the second round opens, giving the 16 states below.
    const std::vector<int32_t> seen = Walk(15);
    const std::vector<int32_t> expected = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 0};
    EXPECT_EQ(seen, expected) << "state 9 moves to the next round, then a new introduction";
    // Rounds count from 0, so 1 is the second.
    EXPECT_EQ(DrillChal_GetRoundsRecord()->currentRound, 1);
}

TEST_F(ChallengeSession, BadModesCountsAndIndexesAreRefused)
{
    DrillChal_SetMode(7);
    EXPECT_EQ(DrillChal_GetMode(), 0);
    DrillChal_SetMode(2);
    DrillChal_SetPartyCount(5);
    // Five is refused outright, not cut to four: the two participants that mode 2 gives remain.
    EXPECT_EQ(DrillChal_GetParticipantCount(), 2);
    DrillChal_SetParticipant(4);
    EXPECT_EQ(DrillChal_GetParticipant(), 0);
    EXPECT_EQ(DrillChal_GetProgress(4), nullptr);
    EXPECT_EQ(DrillChal_GetPartyTotal(DrillChal_GetSession(), -1), 0.0f);
    // First a bad type with a good participant, then a good type with a bad participant; neither
    // may reach the totals.
    DrillChal_RecordResult(DrillChal_GetSession(), 15, 10.0f, 0);
    DrillChal_RecordResult(DrillChal_GetSession(), CHALLENGE_STEAL, 10.0f, 9);
    EXPECT_EQ(DrillChal_GetPartyTotal(DrillChal_GetSession(), 0), 0.0f);
    // Twice as long as the most participants there can be, and filled with -1, so a write past the
    // fourth place shows although the caller allows eight.
    int32_t order[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    DrillChal_RankByTotal(DrillChal_GetSession(), order, 8, CHALLENGE_RANK_HIGH);
    EXPECT_EQ(order[4], -1) << "never more than four places written";
    // A name longer than the buffer is cut, terminated.
    std::u16string longName(300, u'x');
    // The capacity of 301 counts the terminator after the 300 characters.
    ZQSTRINGBUFFER name(longName.data(), 301, 300);
    DrillChal_SetParticipantName(1, &name);
    // Building the string reads up to the terminator, so a length of 127 proves both the cut and
    // the ending.
    EXPECT_EQ(std::u16string(DrillChal_GetSession()->names[1]).size(), 127u);
}

TEST_F(ChallengeSession, RecordsDuelsAndOutcomes)
{
    CHALLENGE_SESSION* s = DrillChal_GetSession();
    // Course times: best is lowest; a new record pushes the others down and drops the third.
    s->records[CHALLENGE_LINE_COURSE][0] = 61.0f;
    s->records[CHALLENGE_LINE_COURSE][1] = 63.0f;
    s->records[CHALLENGE_LINE_COURSE][2] = 65.0f;
    // Sits just behind the three line-course places, so a shift that ran one place too far would
    // overwrite it.
    s->records[CHALLENGE_DRIBBLE_COURSE][0] = 40.0f;
    DrillChal_RecordResult(s, CHALLENGE_LINE_COURSE, 60.0f, 0);
    EXPECT_EQ(s->records[CHALLENGE_LINE_COURSE][0], 60.0f);
    EXPECT_EQ(s->records[CHALLENGE_LINE_COURSE][1], 61.0f);
    EXPECT_EQ(s->records[CHALLENGE_LINE_COURSE][2], 63.0f);
    EXPECT_EQ(s->records[CHALLENGE_DRIBBLE_COURSE][0], 40.0f) << "the next type's records stay";
    EXPECT_EQ(DrillChal_GetLastResult(), 60.0f);
    // 70 is slower than 60, 61 and 63, so it finds no place.
    DrillChal_RecordResult(s, CHALLENGE_LINE_COURSE, 70.0f, 0);
    EXPECT_EQ(s->records[CHALLENGE_LINE_COURSE][2], 63.0f) << "a worse time keeps the three";
    // No course time yet reads as the largest.
    DrillChal_ClearResults();
    // An empty place must lose to any real result: FLT_MAX where the lowest time wins, 0 where the
    // highest score wins.
    EXPECT_EQ(s->records[CHALLENGE_DRIBBLE_COURSE][1], FLT_MAX);
    EXPECT_EQ(s->records[CHALLENGE_STEAL][1], 0.0f);

    // A duel tie ranks the user first and sets the duel record.
    DrillChal_SetMode(1);
    DrillChal_StartAll(CHALLENGE_STEAL);
    DrillChal_RecordResult(s, CHALLENGE_STEAL, 150.0f, 0);
    DrillChal_RecordResult(s, CHALLENGE_STEAL, 150.0f, 1);
    int32_t order[2] = {};
    int32_t tied = 0;
    // Participant 1 is the user and 0 the demonstration. Both have 150, so the first place comes
    // from the tie rule and not from the score, and the tie is reported through the last argument.
    DrillChal_RankByRound(s, order, 2, CHALLENGE_RANK_HIGH, &tied);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(tied, 1);
    EXPECT_EQ(s->duelRecordSet[CHALLENGE_STEAL], 1);
    EXPECT_EQ(s->duelRecords[CHALLENGE_STEAL], 150.0f);
    // Both records are finished before the outcome is asked for.
    for (int32_t i = 0; i < 2; ++i) Progress_Finish(DrillChal_GetProgress(i), 0);
    // The participant is chosen before the advance, because leaving state 0 is what makes that
    // participant's record the current one.
    DrillChal_SetParticipant(1);
    DrillChal_SetGo(1);
    DrillChal_Advance();  // out of state 0: the participant's own record is current
    EXPECT_EQ(DrillChal_GetOutcome(), 2);
    EXPECT_EQ(DrillChal_GetWinner(), 1);
    EXPECT_EQ(DrillChal_GetLoser(), 0);
}

TEST_F(ChallengeSession, LevelsThresholdsAndSkips)
{
    // The scale runs both ways: a course time earns a higher level the lower it is (64 gives 2, 90
    // gives 0), a steal score the higher it is (100 gives 1, 225 gives 3).
    EXPECT_EQ(DrillChal_GetLevel(CHALLENGE_LINE_COURSE, 64.0f), 2);
    EXPECT_EQ(DrillChal_GetLevel(CHALLENGE_LINE_COURSE, 90.0f), 0);
    EXPECT_EQ(DrillChal_GetLevel(CHALLENGE_STEAL, 225.0f), 3);
    EXPECT_EQ(DrillChal_GetLevel(CHALLENGE_STEAL, 100.0f), 1);
    EXPECT_EQ(DrillChal_GetDrill(CHALLENGE_POST_DEFENSE), 21);
    EXPECT_EQ(DrillChal_GetAttemptLimit(CHALLENGE_SHORT_RANGE), 90.0f);
    EXPECT_EQ(DrillChal_GetPossessionLimit(CHALLENGE_STEAL), 30.0f);
    EXPECT_EQ(DrillChal_GetAttemptLimit(15), -1.0f);
    // The skip result is drawn at random. The fixed seed makes the 200 draws the same on every
    // run, so a failure can be repeated.
    Rand_GlobalSeed(3);
    for (int32_t i = 0; i < 200; ++i) {
        const float r = DrillChal_GetSkipResult(CHALLENGE_THREE_POINTER);
        ASSERT_GE(r, 2500.0f);
        ASSERT_LE(r, 3000.0f);
        // The cast loses nothing that matters here: a result is expected to be a whole multiple of
        // 10 between the two bounds.
        ASSERT_EQ(static_cast<int32_t>(r) % 10, 0) << r;
    }
}

TEST_F(ChallengeSession, TheControllerMaskHasEveryParticipantsController)
{
    DrillChal_SetMode(2);
    DrillChal_SetPartyCount(3);
    DrillChal_SetParticipantController(0, 2);
    // A participant without a controller adds no bit, and -1 must never be used as a shift count.
    DrillChal_SetParticipantController(1, -1);
    DrillChal_SetParticipantController(2, 13);
    DrillChal_SetParticipantController(3, 5);  // not in the party
    // Bits 2 and 13 give 4 + 8192 = 8196; bit 5 stays out because the party has three members.
    EXPECT_EQ(DrillChal_GetControllerMask(), (1u << 2) | (1u << 13));
}

// Scores a record that belongs to the fixture and not to the session, since the Progress calls
// work on whichever record they are given. GoogleTest builds a new fixture for each test, so p
// starts zeroed, but the score log is shared and has to be emptied by a start or a clear.
class ChallengeScoring : public ::testing::Test {
protected:
    void SetUp() override { DrillChal_Reset(); }
    CHALLENGE_PROGRESS p{};
};

TEST_F(ChallengeScoring, ThreePointGroupsEarnTheirPercentageBonus)
{
    struct CASE {
        int32_t attempts;
        int32_t bonus;
    };
    // Five makes in 10 attempts are 50 per cent and earn 300; five in 12 are about 42 per cent and
    // earn 100.
    for (const CASE c : {CASE{10, 300}, CASE{12, 100}}) {
        // A start wipes the points of the case before, as the zero expected after the misses
        // confirms.
        Progress_Start(&p, CHALLENGE_THREE_POINTER);
        // Misses first, then five makes in a row finish the first group.
        for (int32_t i = 0; i < c.attempts - 5; ++i) Progress_ScoreEvent(&p, 2, 0);
        EXPECT_EQ(p.points, 0) << "misses score nothing here";
        for (int32_t i = 0; i < 5; ++i) Progress_ScoreEvent(&p, 1, 0);
        // The streak pays from the second make on, so five makes add four bonuses: 250 + 140 + 300
        // = 690 for 10 attempts, and 490 for 12.
        const int32_t makes = 5 * 50, streak = 20 + 30 + 40 + 50;
        EXPECT_EQ(p.points, makes + streak + c.bonus) << c.attempts << " attempts";
        EXPECT_EQ(Progress_GetCurrentGroup(&p), 1);
    }
}

TEST_F(ChallengeScoring, EndBonusesAndFloors)
{
    Progress_Start(&p, CHALLENGE_STEAL);
    Progress_Finish(&p, 1);
    EXPECT_EQ(p.points, 500) << "no completed pass";
    Progress_Start(&p, CHALLENGE_STEAL);
    for (int32_t i = 0; i < 4; ++i) Progress_ScoreEvent(&p, 17, 0);
    // Taken before the finish, so the check covers the end bonus alone, whatever the passes
    // themselves scored.
    const int32_t before = p.points;
    Progress_Finish(&p, 1);
    EXPECT_EQ(p.points, before) << "four passes earn nothing";
    Progress_ScoreEvent(&p, 7, 0);
    EXPECT_EQ(p.points, before) << "a finished record scores nothing";

    Progress_Start(&p, CHALLENGE_PASSING);
    Progress_ScoreEvent(&p, 3, 0);
    EXPECT_EQ(p.points, 125);
    // Together the three events cost at least the 125 held, so the total stops at the floor.
    // Reaching 0 does not complete the record; only the finish below does.
    for (int32_t i = 0; i < 3; ++i) Progress_ScoreEvent(&p, 8, 0);
    EXPECT_EQ(p.points, 0) << "never below 0";
    EXPECT_EQ(Progress_IsComplete(&p), 0);
    Progress_Finish(&p, 0);
    EXPECT_EQ(Progress_IsComplete(&p), 1) << "a finished PASSING record is complete";

    Progress_Start(&p, CHALLENGE_GRAB_REBOUND);
    // This type completes by itself: after the twentieth event no group is left, shown by -1, and
    // no finish call is needed.
    for (int32_t i = 0; i < 20; ++i) Progress_ScoreEvent(&p, 9, 0);
    EXPECT_EQ(Progress_GetCurrentGroup(&p), -1);
    EXPECT_EQ(Progress_IsComplete(&p), 1);

    Progress_Start(&p, CHALLENGE_SHORT_RANGE);
    Progress_ScoreTime(&p, 45.0f);
    EXPECT_EQ(p.points, 200);
    // Time scores add to the total, so an unchanged 200 means that 61 seconds earned nothing.
    Progress_ScoreTime(&p, 61.0f);
    EXPECT_EQ(p.points, 200) << "above the first row earns nothing";
}

TEST_F(ChallengeScoring, TheLogKeepsTheLastEightInOrder)
{
    SCORE_LOG* log = DrillChal_GetScoreLog();
    // The log is shared, so messages left by an earlier test would upset the count.
    ScoreLog_Clear(log);
    for (int32_t i = 0; i < 9; ++i) {
        const SCORE_MESSAGE m = {1, 0, {i, 0, 0, 0}};
        // The loop number goes in as value and style, and its lowest bit as the positive mark, so
        // each entry can be told apart. Nine adds drop number 0, leaving 1 at index 0 and 8 at
        // index 7.
        ScoreLog_Add(log, &m, i % 2, i);
    }
    EXPECT_EQ(ScoreLog_GetCount(log), 8);
    EXPECT_EQ(ScoreLog_Get(log, 0)->p[0], 1) << "the oldest went";
    EXPECT_EQ(ScoreLog_Get(log, 7)->p[0], 8);
    EXPECT_EQ(ScoreLog_GetStyle(log, 7), 8);
    EXPECT_EQ(ScoreLog_Get(log, 8), nullptr);
    // Outside the log the positive test answers 1, unlike the style, which answers 0, and the
    // message, which is null.
    EXPECT_EQ(ScoreLog_IsPositive(log, 8), 1);
    EXPECT_EQ(ScoreLog_GetStyle(log, -1), 0);
    // A streak of free throws leaves its messages: event then streak.
    Progress_Start(&p, CHALLENGE_FREE_THROW);
    EXPECT_EQ(ScoreLog_GetCount(log), 0) << "the start empties the log";
    // The last argument marks a clean make. It logs kinds 3 and 2 for 50 + 10; the plain make
    // after it logs its event and the streak for 50 + 30, so there are four messages and 140
    // points.
    Progress_ScoreEvent(&p, 1, 1);
    Progress_ScoreEvent(&p, 1, 0);
    ASSERT_EQ(ScoreLog_GetCount(log), 4);
    EXPECT_EQ(ScoreLog_Get(log, 0)->kind, 3);
    EXPECT_EQ(ScoreLog_Get(log, 1)->kind, 2) << "the clean make";
    EXPECT_EQ(ScoreLog_Get(log, 3)->kind, 4) << "the streak";
    EXPECT_EQ(p.points, 50 + 10 + 50 + 30);
}

TEST_F(ChallengeScoring, TypeTestsAndTheDenySpot)
{
    Progress_Start(&p, CHALLENGE_LINE_COURSE);
    EXPECT_EQ(Progress_GetLineToReach(&p), 1);
    EXPECT_EQ(Progress_GetDribbleLaps(&p), 0) << "another type's accessor";
    // The refused start leaves the record as it was, still a line course.
    Progress_Start(&p, 15);
    EXPECT_EQ(p.type, CHALLENGE_LINE_COURSE) << "a bad type is refused";
    Progress_Start(&p, CHALLENGE_DENY_POSITION);
    VECTOR4 spot{};
    Progress_GetDenySpot(&p, &spot);
    // The lower x bound belongs to the range and the upper does not; y has one fixed value.
    EXPECT_GE(spot.x, -579.12f);
    EXPECT_LT(spot.x, 579.12f);
    EXPECT_GE(spot.z, 853.44f);
    EXPECT_EQ(spot.y, 2.54f);
    Progress_ScoreDenyTime(&p, 2.7f);
    EXPECT_EQ(p.points, 40);
    Progress_Start(&p, CHALLENGE_ATTACK_BASKET);
    // Spot 7 is refused and the record keeps spot 0.
    Progress_SetSpot(&p, 7);
    EXPECT_EQ(Progress_GetSpot(&p), 0);
    Progress_ScoreGrade(&p, 6, 0);
    EXPECT_EQ(Progress_GetFinishSide(&p), 1);
    EXPECT_EQ(p.points, 30);
}

}  // namespace

namespace {

// The sample writer's "drill_descriptions" table loaded under GLOBAL, as the program's global.iff
// holds it: every type's key has a title and two lines, ATTACK_BASKET without the dunk variant
// reads its "_ALT" key, and a line number wraps.
class ChallengeDescriptions : public TextTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the file below is written to its temporary folder. The
        // string handler is registered before the load so that it is in place when the table
        // arrives.
        TextTest::SetUp();
        StringRes_RegisterHandler();
        ARCHIVE_WRITER w;
        DrillTexts_AddDescriptions(&w, w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM));
        ASSERT_TRUE(Archive_SaveFile(tmp / "descriptions.iff", w.WriteStatic()));
        const std::u16string path = TextTest_Widen(tmp / "descriptions.iff");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no line count is taken
        // without the table.
        ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &context, Hash_Wide(u"GLOBAL"), path.c_str(), 0, nullptr,
                                         nullptr, nullptr, 0, u"t", 1))
            << context.errorText;
        DrillChal_Reset();
    }
    void TearDown() override
    {
        // Undoes the set-up in reverse: the table is unloaded while its handler is still
        // registered, and the base fixture goes last.
        context.Unload();
        StringRes_UnregisterHandler();
        DrillChal_Reset();
        TextTest::TearDown();
    }
    // A member and not a local of SetUp, because the loaded table has to last through the test
    // body.
    ZQSTATICCONTEXT context;
};

TEST_F(ChallengeDescriptions, EveryTypeHasATitleAndTwoLines)
{
    DrillChal_StartAll(CHALLENGE_STEAL);
    for (int32_t type = 0; type < CHALLENGE_TYPE_COUNT; ++type) {
        if (type == CHALLENGE_PASSING) continue;  // its lines come from the pad
        // The title is not counted: 2 means the two lines alone. The key is printed on failure to
        // show which type lacks its text.
        EXPECT_EQ(DrillChal_GetDescriptionLineCount(type), 2) << DrillChal_GetDescriptionKey(type);
    }
    // Asks the table for the alternate key directly, so its lines are checked whichever key the
    // session picks for ATTACK_BASKET.
    EXPECT_EQ(StringRes_CountKeys(u"GLOBAL", u"drill_descriptions", Hash_Narrow("ATTACK_BASKET_ALT"), DRILL_TEXT_LINE_KIND), 2);
    EXPECT_EQ(DrillChal_GetDescriptionLineCount(99), 0);
}

}  // namespace
