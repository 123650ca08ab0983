/*
 * Drives the game director's channel, where queued events gather in a pending list of at most
 * twenty while posted events and some follow-ups go out at once. The fixture makes sure a
 * possession is open and initialises the director and the channel before a test; the tests then
 * log game events, whose records and times the pending entries carry. The last two tests install a
 * probe inside the channel to show that another thread waits for a game start, while the same
 * thread may enter again. The probe works through g_run, which has to be set before the probe is
 * installed.
 */
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/dirspeech.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/commentary/speechplayer.h"
#include "basketball/code/director/gamedirector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "basketball/code/director/dirvalue.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestats.h"
#include "common/code/director/director.h"
#include "tests/basketball/ai/event_fixture.h"
#include "common/code/menus/layout.h"
#include "common/code/overlay2/overlaymanager.h"
#include "tests/support/director_probe.h"
#include "tests/support/script_block.h"
#include "tests/support/current_reel.h"
#include "tools/director/scriptwriter.h"
#include "common/code/director/sequence.h"
#include "basketball/code/ai/eventquery.h"
#include "core/thread.h"

namespace {

// What the channel's probe saw, in order, from whichever thread reached it; the events let the
// test hold a game start inside the lock while an update on another thread tries to enter.
struct LOCK_RUN {
    // Guards order, which the probe may append to from two threads.
    THREAD_LOCK guard{};
    THREAD_EVENT startPaused{};
    THREAD_EVENT resume{};
    THREAD_EVENT updateProbed{};
    // Written by the test's thread and read by the update's thread without the guard, hence
    // atomic.
    std::atomic<int32_t> resumed{0};
    // Used by ReEnter alone, whose nested calls all run on one thread, so it needs no lock.
    int32_t depth = 0;
    std::vector<std::string> order;

    void Note(const std::string& what)
    {
        Lock_Enter(&guard);
        order.push_back(what);
        Lock_Leave(&guard);
    }
};
// The probe is a bare function that receives only inStart, so it finds its run here. This points
// at a test's local variable and is cleared before that variable goes away.
LOCK_RUN* g_run = nullptr;

// Blocks the starting thread in the middle of GameDirector_GameStart until the test signals
// resume. The update's branch never blocks; it only notes whether the resume had been given by
// then.
void PauseTheStart(int32_t inStart)
{
    if (inStart) {
        g_run->Note("start paused");
        // Signalled after the note, so the entry is already in the list when the test wakes.
        Event_Signal(&g_run->startPaused, 0);
        Event_Wait(&g_run->resume, THREAD_WAIT_FOREVER);
        return;
    }
    g_run->Note(g_run->resumed.load() ? "update after the start" : "update inside the start");
    Event_Signal(&g_run->updateProbed, 0);
}

// A rule of the update re-entering the channel on the same thread: another update, then a start.
void ReEnter(int32_t inStart)
{
    g_run->Note(std::string(inStart ? "start" : "update") + " at depth " + std::to_string(g_run->depth));
    // Ends the recursion: only an update at depth 0 goes on to the nested calls. Without this test
    // each nested update would start another one.
    if (inStart || g_run->depth > 0) return;
    ++g_run->depth;
    GameDirector_Update(0.0f);
    GameDirector_GameStart();
    --g_run->depth;
}

class START_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t, uint32_t) override
    {
        GameDirector_GameStart();
        return 0;
    }
};

class UPDATE_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t, uint32_t) override
    {
        GameDirector_Update(0.0f);
        return 0;
    }
};

class DirectorChannel : public EventGame {
protected:
    void SetUp() override
    {
        EventGame::SetUp();
        // A negative possession means none is open. The tests compare pending entries with the
        // current possession, so one is started here.
        if (EventLog_GetPossession() < 0) EventLog_StartPossession();
        Director_Init();
        GameDirector_Init();
    }
    void TearDown() override
    {
        // Initialising again empties the pending list, so events a test left there do not reach
        // the next one.
        GameDirector_Init();
        EventGame::TearDown();
    }
    static std::vector<uint32_t> PendingTypes()
    {
        std::vector<uint32_t> types;
        for (int32_t i = 0; i < GameDirector_GetPendingCount(); ++i) types.push_back(GameDirector_GetPending()[i].type);
        return types;
    }
    static GAME_EVENT* Log(int32_t type, PLAYER_RECORD* a, PLAYER_RECORD* b = nullptr, int32_t value = 0)
    {
        // Posts the event and hands back the log's latest, so the caller gets the logged event
        // with its record and game time. The type check catches a case where something else was
        // logged last.
        EventLog_Post(type, nullptr, a, b, value);
        GAME_EVENT* e = EventLog_FindLatest();
        EXPECT_NE(e, nullptr);
        EXPECT_EQ(e->type, type);
        return e;
    }
};

TEST_F(DirectorChannel, TheDeferredListKeepsTwentyAndDropsWhatDoesNotFitWhole)
{
    std::vector<uint32_t> expected;
    // Types 150 to 170 are queued, but only 150 to 169 are expected.
    for (int32_t i = 0; i < 21; ++i) {
        GameDirector_QueueEvent(150 + i);
        if (i < 20) expected.push_back(static_cast<uint32_t>(150 + i));
    }
    EXPECT_EQ(PendingTypes(), expected) << "the 21st is dropped, the 20 keep their order";
    EXPECT_EQ(GameDirector_GetPending()[0].value, EventLog_GetPossession());
    EXPECT_EQ(GameDirector_GetPending()[0].subject, nullptr);
    EXPECT_EQ(GameDirector_GetPending()[0].time, GameClock_GetElapsedCapped());
    GameDirector_FlushQueue();
    EXPECT_EQ(GameDirector_GetPendingCount(), 20) << "no game is loaded: the events stay pending";

    GameDirector_Init();
    for (int32_t i = 0; i < 18; ++i) GameDirector_QueueEvent(150);
    GAME_EVENT* e = Log(20, Roster(0, 0));
    // One logged event stands behind all three types, and the count passed decides how many are
    // taken. With 3, 18 + 3 = 21 exceeds the limit and nothing goes in; with 2, types 116 and 119
    // fill the list to exactly 20.
    const int32_t types[3] = {116, 119, 121};
    const GAME_EVENT* events[3] = {e, e, e};
    GameDirector_QueueGameEvents(types, events, 3);
    EXPECT_EQ(GameDirector_GetPendingCount(), 18) << "a batch of 3 beside 18 is dropped, not cut";
    GameDirector_QueueGameEvents(types, events, 2);
    ASSERT_EQ(GameDirector_GetPendingCount(), 20);
    EXPECT_EQ(GameDirector_GetPending()[18].subject, e->record);
    EXPECT_EQ(GameDirector_GetPending()[19].time, e->gameTime);
    GameDirector_RequestTick();
    // The update cannot make room first, because without a loaded game the pending events stay
    // where they are.
    GameDirector_Update(0.0f);
    EXPECT_EQ(GameDirector_GetPendingCount(), 20) << "a tick request that finds the list full is lost";
}

TEST_F(DirectorChannel, AQueuedType115PostsItsCreditsAtQueueTime)
{
    DIRECTOR_EVENT_RECORDER director({210, 115});
    ASSERT_TRUE(director.Registered());
    PLAYER_RECORD* shooter = Roster(0, 0);
    PLAYER_RECORD* passer = Roster(0, 1);
    Log(4, shooter);
    Log(5, passer);
    GAME_EVENT* score = Log(20, shooter);
    GameDirector_QueueGameEvent(115, score);
    const std::vector<DIRECTOR_EVENT> credits = director.Handled(210);
    ASSERT_EQ(credits.size(), 2u) << "the assist's and the scorer's credits, at once";
    EXPECT_EQ(credits[0].subject, score->record);
    EXPECT_EQ(credits[1].time, score->gameTime);
    // These two queries remember only the latest credit, so after two credits they show the
    // scorer's.
    EXPECT_EQ(GameDirector_LastEvent210Code(), 0);
    EXPECT_EQ(GameDirector_LastEvent210Player(), shooter);
    EXPECT_TRUE(director.Handled(115).empty()) << "the type-115 event itself waits for the next update";
    EXPECT_EQ(PendingTypes(), std::vector<uint32_t>{115});
}

TEST_F(DirectorChannel, FollowUpCreditsByType)
{
    PLAYER_RECORD* a = Roster(0, 0);
    PLAYER_RECORD* b = Roster(1, 0);
    // Each call logs a fresh type-20 event, and the credit names a player of that event. For type
    // 118 it is the second player, b.
    GameDirector_PostGameEvent(118, Log(20, a, b));
    EXPECT_EQ(GameDirector_LastEvent210Code(), 5);
    EXPECT_EQ(GameDirector_LastEvent210Player(), b);
    GameDirector_PostGameEvent(137, Log(20, b, a));
    EXPECT_EQ(GameDirector_LastEvent210Code(), 7);
    // The value holds 4 above its low five bits, 128 in all. This event is logged before the
    // type-20 one, and the credit that follows type 119 then has code 4.
    Log(9, a, nullptr, 4 << 5);
    GameDirector_PostGameEvent(119, Log(20, a));
    EXPECT_EQ(GameDirector_LastEvent210Code(), 4);
    EXPECT_EQ(GameDirector_LastEvent210Player(), a);
}

TEST_F(DirectorChannel, StatisticMilestonesPostGameEvent62InSteps)
{
    GameDirector_GameStart();
    PLAYER_RECORD* scorer = Roster(0, 0);
    GAME_STAT_RECORD* stats = Stats_GetPlayerRecord(scorer);
    ASSERT_NE(stats, nullptr);
    // The values of the milestone events of one milestone id, oldest first.
    auto milestones = [&](int32_t id = 0) {
        std::vector<int32_t> values;
        // The walk runs from newest to oldest, and inserting at the front turns the order round. A
        // value keeps the milestone id in its high 16 bits and the figure below: 4 * 65536 + 1 is
        // id 4 with figure 1, while a plain 10 is id 0.
        for (GAME_EVENT* e = EventLog_FindLatestOfType(62); e != nullptr; e = EventLog_FindPreviousOfType(62, e))
            if (e->value >> 16 == id) values.insert(values.begin(), e->value);
        return values;
    };
    stats->rows[0][0] = 9;
    GameDirector_CheckMilestones();
    EXPECT_TRUE(milestones().empty());
    stats->rows[0][0] = 10;
    GameDirector_CheckMilestones();
    EXPECT_EQ(milestones(), std::vector<int32_t>{10});
    stats->rows[0][0] = 19;
    GameDirector_CheckMilestones();
    // From 19 to 31 two steps are passed at once, and each gets its own event rather than only the
    // last. The 10 is not posted again, so steps already reached are remembered between checks.
    stats->rows[0][0] = 31;
    GameDirector_SendEvent(2, EventLog_GetPossession(), 0.0f, nullptr, 1);
    EXPECT_EQ(milestones(), (std::vector<int32_t>{10, 20, 30})) << "a type-2 event checks them: 20 and 30";
    EXPECT_EQ(milestones(4), std::vector<int32_t>{4 * 65536 + 1}) << "ten points: one statistic in double figures";
    EXPECT_EQ(EventLog_FindLatestOfType(62)->player1, scorer);
    // Milestone events are game events: the listener queued them for the director.
    int32_t queued = 0;
    // Four in all: 10, 20 and 30 for the points, and one for double figures.
    for (uint32_t t : PendingTypes()) queued += t == 62u;
    EXPECT_EQ(queued, 4);
    GameDirector_GameEnd();
}

TEST_F(DirectorChannel, APossessionEventResetsTimers77And78BeforeTheHandOver)
{
    // Both timers start above zero so that the reset shows. No update runs before they are read,
    // so the reset happens while the event is being queued.
    GameTimer_Set(77, 4);
    GameTimer_Set(78, 5);
    GameDirector_QueueEvent(GAME_DIRECTOR_EVENT_POSSESSION);
    EXPECT_EQ(GameTimer_Get(77), 0.0f);
    EXPECT_EQ(GameTimer_Get(78), 0.0f);
}

TEST_F(DirectorChannel, TheQueriesFallBackToTheLogOutsideHandling)
{
    GAME_EVENT* e = Log(20, Roster(0, 0));
    // Nothing is being handled, so there is no current director event, while the current game
    // event falls back to the latest in the log.
    EXPECT_EQ(GameDirector_CurrentEvent(), nullptr);
    EXPECT_EQ(GameDirector_CurrentGameEvent(), e);
    EXPECT_EQ(GameDirector_CurrentPossession(), EventLog_GetPossession());
    DIRECTOR_EVENT d{};
    d.value = 77;
    EXPECT_EQ(GameDirector_EventPossession(&d), 77);
    // The subject is the event's record, not the event, and the lookup goes from the record back
    // to the event. Asked for a related type 20 it gives that same event; for type 33, which was
    // not logged, it gives null.
    d.subject = e->record;
    EXPECT_EQ(GameDirector_SubjectEvent(&d), e);
    EXPECT_EQ(GameDirector_RelatedEvent(&d, 20), e);
    EXPECT_EQ(GameDirector_RelatedEvent(&d, 33), nullptr);
}

TEST_F(DirectorChannel, TheSkipQuestionOfTheDeadBallFlow)
{
    // A guard object, because a failing ASSERT returns from the test at once and the commentary
    // must be destroyed on that way out too.
    struct COMMENTARY_ON {
        COMMENTARY_ON() { Commentary_Create(); }
        ~COMMENTARY_ON() { Commentary_Destroy(); }
    } commentary;
    DIRECTOR_EVENT_RECORDER director({61});
    ASSERT_TRUE(director.Registered());
    Game_GetState()->period = 2;
    EXPECT_EQ(GameDirector_MaySkipPresentation(), 1) << "past the first period";
    {
        // The period is still 2, which gave 1 a moment ago, so a running reel outweighs the
        // period. The inner block ends the reel before the later checks.
        CURRENT_REEL reel;
        EXPECT_EQ(GameDirector_MaySkipPresentation(), 0) << "never during a highlight reel";
    }

    Game_GetState()->period = 1;
    SOUND_VOICE voice;
    SPEECH_PLAYER announcer;
    SpeechPlayer_Init(&announcer, &voice, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    announcer.mainPrefix.id = 7;  // a name waits for the announcer's next line
    Commentary_UseSpeechQueue(&announcer);
    Overlay_Init(nullptr);
    OVERLAY_ELEMENT* caption = Overlay_Add(1, 0x1234u);
    ASSERT_NE(caption, nullptr);
    // With timer 1 at 4 the call takes the early branch and stops the presentation; at 6, further
    // down, it goes on to look at the score overlay.
    GameTimer_Set(1, 4);
    EXPECT_EQ(GameDirector_MaySkipPresentation(), 0) << "early in the game it cuts the presentation itself";
    EXPECT_EQ(GameTimer_Get(19), 5.0f);
    EXPECT_EQ(director.Handled(61).size(), 1u) << "event 61 handed over at once, after the stop";
    EXPECT_EQ(announcer.mainPrefix.id, -1) << "the announcer's line is stopped";
    // The announcer is a local variable, so the commentary lets go of it before the test ends.
    Commentary_UseSpeechQueue(nullptr);
    EXPECT_EQ(OverlayElem_IsEnding(caption), 1) << "every overlay is asked to stop";

    GameTimer_Set(1, 6);
    EXPECT_EQ(GameDirector_MaySkipPresentation(), 0) << "no score overlay shown";
    // The score overlay's layout as it runs: one scene element at its time.
    LAYOUT_INSTANCE layout{};
    LAYOUT_SCENE_ELEMENT scene{};
    layout.first = &scene.head;
    // This pointer is not null but leads to no model, so it serves only while the layout's time is
    // read without following it.
    scene.scene = reinterpret_cast<MODEL_INSTANCE*>(&scene);
    scene.time = 1.0f;
    // This id is the one the skip question looks for; the caption added earlier under another id
    // did not count.
    OVERLAY_ELEMENT* overlay = Overlay_Add(1, 0xAC8258B4u);
    ASSERT_NE(overlay, nullptr);
    overlay->layout = &layout;
    EXPECT_EQ(GameDirector_MaySkipPresentation(), 0) << "shown under 1.5 s";
    // The limit is inclusive: 1.0 is too short, and exactly 1.5 is enough.
    scene.time = 1.5f;
    EXPECT_EQ(GameDirector_MaySkipPresentation(), 1);
    Overlay_Reset();
}

// The shot's sequence in one batch: the shot event (127 for a type-102 event) and every recent
// move event of the player the log names; its rule in group 4 makes the answer 1. The commentary
// cue waits for the speech queued on the director's channel.
TEST_F(DirectorChannel, TheShotSequenceAndTheCommentaryCueGoOutAtOnce)
{
    DIRSCRIPT s;
    DIRSCRIPT_RULE busy;
    busy.priority = 1;
    busy.groups = 1u << 4;
    // The long wait keeps the sequence in its slot, so that count can still find it after the
    // call.
    busy.instructions.push_back(DirScript_Wait(1000.0f));
    DirScript_AddRule(&s, 126, busy);
    DirScript_AddRule(&s, 128, busy);
    // This rule sets no group, so the moves' sequences do not occupy group 4, which decides the
    // answer.
    DIRSCRIPT_RULE keeps;
    keeps.priority = 1;
    keeps.instructions.push_back(DirScript_Wait(1000.0f));
    DirScript_AddRule(&s, 129, keeps);
    SCRIPT_BLOCK block(DirScript_Write(s));
    ASSERT_TRUE(block.Register());
    auto count = [&](uint32_t type) {
        int32_t n = 0;
        for (const DIRECTOR_SEQUENCE_SLOT& slot : Director_GetSequenceState()->slots)
            n += slot.sequence != nullptr && slot.script == block.Script() && slot.event.type == type;
        return n;
    };
    PLAYER_RECORD* shooter = Roster(0, 0);
    // The 9 is a marker: it survives when the sequence is refused and becomes 0 when the shot goes
    // out.
    GameTimer_Set(20, 9);
    GameSettings_GetRecord()->shotPresentation = 0;
    GAME_EVENT* shot = Log(4, shooter);
    EXPECT_EQ(GameDirector_PostShotSequence(shot), 0) << "the settings' switch is off";
    EXPECT_EQ(GameTimer_Get(20), 9.0f);
    GameSettings_GetRecord()->shotPresentation = 1;
    // Three moves are logged, but the middle one belongs to another player, so two type-129 events
    // are expected.
    Log(60, shooter);
    Log(60, Roster(0, 1));
    Log(60, shooter);
    shot = Log(4, shooter);
    ASSERT_EQ(EventLog_PickRecentPlayer(), shooter) << "the log names the shooter";
    EXPECT_EQ(GameDirector_PostShotSequence(shot), 1) << "group 4 took the shot up";
    EXPECT_EQ(GameTimer_Get(20), 0.0f);
    EXPECT_EQ(count(126), 1);
    EXPECT_EQ(count(129), 2) << "the shooter's two recent moves";

    // Clears the long-waiting sequences, so the busy rule's group is free again for the cue.
    Director_StopAllSequences();
    // No announcer here, so no chatter channel: nothing holds the cue back.
    ASSERT_EQ(DirChannel_GetSpeechPlayer(), nullptr);
    EXPECT_EQ(GameDirector_PostCommentaryCue(nullptr), 0) << "no event, no cue";
    EXPECT_EQ(GameDirector_PostCommentaryCue(shot), 1);
    EXPECT_EQ(count(128), 1);
    // The script lives in the local block, so it is unregistered before the block is destroyed.
    Director_UnregisterScript(block.Script());
}

}  // namespace

TEST_F(DirectorChannel, AnUpdateWaitsForAGameStartOnAnotherThread)
{
    LOCK_RUN run;
    ASSERT_EQ(Lock_Init(&run.guard), 1);
    ASSERT_EQ(Event_Create(&run.startPaused, 0), 1);
    ASSERT_EQ(Event_Create(&run.resume, 0), 1);
    ASSERT_EQ(Event_Create(&run.updateProbed, 0), 1);
    g_run = &run;
    GameDirector_SetProbe(&PauseTheStart);

    START_THREAD start;
    ASSERT_EQ(Thread_Create(&start, "Init", 0, 0, OS_PRIORITY_NORMAL, 0, 0), 1);
    ASSERT_EQ(Event_Wait(&run.startPaused, 5000000), 1) << "the start reached its pause";
    UPDATE_THREAD update;
    ASSERT_EQ(Thread_Create(&update, "Main", 0, 0, OS_PRIORITY_NORMAL, 0, 0), 1);
    // A result of 0 means the wait ran out, which is the wanted outcome, so this wait is kept
    // short. A late thread could also cause it; the order checked at the end adds proof, since an
    // update that got in early would have left "update inside the start".
    EXPECT_EQ(Event_Wait(&run.updateProbed, 50000), 0) << "the update must not run while the start holds the channel";
    // Set before the signal. The other way round, the start could finish and the update's probe
    // still read 0 and note the wrong text.
    run.resumed = 1;
    Event_Signal(&run.resume, 0);
    EXPECT_EQ(Event_Wait(&run.updateProbed, 5000000), 1) << "the update runs once the start is done";
    // Both threads use g_run and the events, so they are joined before either is taken away.
    EXPECT_EQ(Thread_Join(&start, nullptr), 1);
    EXPECT_EQ(Thread_Join(&update, nullptr), 1);

    GameDirector_SetProbe(nullptr);
    g_run = nullptr;
    EXPECT_EQ(run.order, (std::vector<std::string>{"start paused", "update after the start"}));
    GameDirector_GameEnd();
    Event_Close(&run.startPaused);
    Event_Close(&run.resume);
    Event_Close(&run.updateProbed);
    Lock_Destroy(&run.guard);
}

TEST_F(DirectorChannel, ARuleThatReEntersTheChannelInsideAnUpdateRunsAtOnce)
{
    LOCK_RUN run;
    ASSERT_EQ(Lock_Init(&run.guard), 1);
    g_run = &run;
    GameDirector_SetProbe(&ReEnter);
    // The outer update notes depth 0 and raises it to 1; the nested update and start then each
    // note depth 1 and return. If the channel's lock did not admit its own thread again, this call
    // would never come back.
    GameDirector_Update(0.0f);
    GameDirector_SetProbe(nullptr);
    g_run = nullptr;
    EXPECT_EQ(run.order, (std::vector<std::string>{"update at depth 0", "update at depth 1", "start at depth 1"}))
        << "the nested update and start ran inside the outer update, on its thread";
    GameDirector_GameEnd();
    Lock_Destroy(&run.guard);
}
