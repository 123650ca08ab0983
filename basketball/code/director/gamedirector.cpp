/*
 * Carries game events to the director's rules, either at once or through a queue emptied once per
 * update. Every post goes through GameDirector_SendEvent, which checks milestones and resets
 * possession timers, and then GameDirector_Dispatch, which sends player credits ahead of the
 * event. Logged game events arrive through a listener and are always queued. The queue, the last
 * credit, the milestone counters and the tick request live in g_channel; the game start and the
 * update hold a lock while they work on it. GameDirector_GameStart prepares all this for a game
 * and has to run before its events count.
 */
#include "basketball/code/director/gamedirector.h"

#include "basketball/code/ai/stoppage.h"

#include <cstring>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/commentary/dirspeech.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechplayer.h"
#include "basketball/code/director/courtzones.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/dirvalue.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "common/code/director/dispatch.h"
#include "common/code/director/sequence.h"
#include "common/code/menus/eventstore.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/overlay2/overlaymanager.h"
#include "core/random.h"
#include "core/thread.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"

namespace {

// For each statistic, the highest milestone already announced for the player, a multiple of that
// statistic's step.
struct MILESTONE_RECORD {
    PLAYER_RECORD* player;
    uint16_t counters[GAME_DIRECTOR_MILESTONE_STATS];
};

struct GAME_DIRECTOR_STATE {
    DIRECTOR_EVENT pending[GAME_DIRECTOR_DEFERRED];
    int32_t pendingCount;
    int32_t tickRequest;
    int32_t creditCode;
    PLAYER_RECORD* creditPlayer;
    MILESTONE_RECORD milestones[GAME_DIRECTOR_MILESTONE_PLAYERS];
    // The event log is given this member's address, so Init and Shutdown carry its contents across
    // their clearing of the whole state.
    EVENT_LOG_LISTENER listener;
};
GAME_DIRECTOR_STATE g_channel;

constexpr float kCreditWindow = 7.0f;
constexpr float kSkipIntroSeconds = 5.0f;
constexpr float kSkipOverlaySeconds = 1.5f;
constexpr uint32_t kSkipOverlayLayout = 0xAC8258B4u;
constexpr int32_t kPracticeType = 4;
constexpr float kShotMoveWindow = 6.0f;
constexpr float kQueuedSpeechLimit = 3.0f;
constexpr int32_t kSpeechGroup = 4;

bool StreetGame()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    return type == 7 || type == 8;
}

// ---- Milestone statistics: {step, value} in milestone id order ----
int32_t Points(const PLAYER_RECORD* p) { return Player_GetPeriodPoints(p, 0); }
int32_t Assists(const PLAYER_RECORD* p) { return Player_GetPeriodAssists(p, 0); }
int32_t Rebounds(const PLAYER_RECORD* p) { return Player_GetPeriodRebounds(p, 0); }
int32_t Blocks(const PLAYER_RECORD* p) { return Player_GetPeriodBlocks(p, 0); }
int32_t DoubleFigures(const PLAYER_RECORD* p) { return Player_CountDoubleFigures(p, 0); }
int32_t Steals(const PLAYER_RECORD* p) { return Player_GetPeriodSteals(p, 0); }

struct MILESTONE_STAT {
    int32_t step;
    int32_t (*value)(const PLAYER_RECORD* player);
};
// The position in this table is the milestone id packed into the posted event, so reordering the
// rows changes what the events mean. Double figures use step 1 because each further category is a
// milestone of its own.
constexpr MILESTONE_STAT kMilestones[GAME_DIRECTOR_MILESTONE_STATS] = {
    {10, &Points}, {10, &Assists}, {10, &Rebounds}, {10, &Blocks}, {1, &DoubleFigures}, {10, &Steals},
};

int32_t LogPossession(const GAME_EVENT* event) { return EventLog_GetEventPossession(event); }

void Credit(int32_t code, PLAYER_RECORD* player, const GAME_EVENT* e)
{
    // Code and player are stored before the event goes out, because the event itself does not
    // carry them and a rule handling it can read them only through the getters. The next credit
    // overwrites them.
    g_channel.creditCode = code;
    g_channel.creditPlayer = player;
    GameDirector_SendEvent(GAME_DIRECTOR_EVENT_CREDIT, LogPossession(e), e->gameTime, e, 0);
}

// The player credits that go out before an event about a game event is handed over.
void PostFollowUps(uint32_t type, const GAME_EVENT* e)
{
    if (e == nullptr) return;
    switch (type) {
        // Up to three credits go out for one event: code 3 or 2, then 1, then 0. Code 0 comes last
        // and is the one the getters return afterwards.
        case 115: {
            const GAME_EVENT* e58 = EventLog_FindPreviousOfType(58, e);
            const GAME_EVENT* e31 = EventLog_FindPreviousOfType(31, e);
            if (e58 != nullptr && e->gameTime - e58->gameTime <= kCreditWindow && e31 != nullptr) {
                // Bits 1 to 3 of the value decide the code: a value of 2 gives 1 and credit 3, a
                // value of 14 gives 7 and credit 2. Other results give no credit here.
                const int32_t bits = (e31->value >> 1) & 7;
                if (bits == 1) Credit(3, e->player1, e);
                else if (bits == 7) Credit(2, e->player1, e);
            }
            const GAME_EVENT* e4 = EventLog_FindPreviousOfType(4, e);
            // The credited player comes from a type 5 event that belongs to the same possession as
            // the latest type 4 event before e.
            const GAME_EVENT* e5 = e4 != nullptr ? EventLog_FindNextInPossession(LogPossession(e4), 5, e4) : nullptr;
            if (e5 != nullptr) Credit(1, e5->player1, e);
            Credit(0, e->player1, e);
            break;
        }
        case 118: Credit(5, e->player2, e); break;
        case 119:
        case 120: {
            const GAME_EVENT* e9 = EventLog_FindInPossession(LogPossession(e), 9);
            // Bits 5 to 8 of the type 9 event must hold 4, as in a value of 128.
            if (e9 != nullptr && ((e9->value >> 5) & 15) == 4) Credit(4, e->player1, e);
            break;
        }
        case 137: Credit(7, e->player1, e); break;
        default: break;
    }
}

// Fills in a director event from its parts. The subject is the game event's record, not the
// event's own address, and GameDirector_SubjectEvent leads back from it to the game event.
DIRECTOR_EVENT Build(int32_t type, int32_t possession, float time, const GAME_EVENT* subject)
{
    DIRECTOR_EVENT e{};
    e.type = static_cast<uint32_t>(type);
    e.value = possession;
    e.subject = subject != nullptr ? subject->record : nullptr;
    e.time = time;
    return e;
}

// The game start runs on the init-module thread while the loading frames may update the channel
// on the main thread: the two hold the channel's lock (re-entrant, so the rules may post inside
// an update). Posting takes no lock: it is the main thread's, or the start's inside its hold.
THREAD_LOCK* ChannelLock()
{
    static THREAD_LOCK lock;
    // A function-local static is initialised exactly once even when two threads arrive together,
    // so the lock is ready before the first caller enters it.
    static const int32_t initialised = Lock_Init(&lock);
    (void)initialised;
    return &lock;
}

GAME_DIRECTOR_PROBE g_probe = nullptr;

// Holds the channel's lock for the length of a scope, so each way out releases it. Copying is
// forbidden, because a copy would release the lock a second time.
struct CHANNEL_HOLD {
    CHANNEL_HOLD() { Lock_Enter(ChannelLock()); }
    ~CHANNEL_HOLD() { Lock_Leave(ChannelLock()); }
    CHANNEL_HOLD(const CHANNEL_HOLD&) = delete;
    CHANNEL_HOLD& operator=(const CHANNEL_HOLD&) = delete;
};

void SwitchOffForPractice()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // Practice runs without the director, except for practice kind 1.
    if (s->gameType == kPracticeType && s->practiceKind != 1) Director_Disable();
}

}  // namespace

// ---- Posting ----

void GameDirector_PostEvent(int32_t type)
{
    // With no game event to refer to, the event takes the possession and clock of the moment of
    // posting.
    GameDirector_SendEvent(type, EventLog_GetPossession(), GameClock_GetElapsedCapped(), nullptr, 0);
}

void GameDirector_QueueEvent(int32_t type)
{
    GameDirector_SendEvent(type, EventLog_GetPossession(), GameClock_GetElapsedCapped(), nullptr, 1);
}

void GameDirector_QueueGameEvent(int32_t type, const GAME_EVENT* event)
{
    if (event == nullptr) return;
    // Possession and time come from the game event, so they still describe that moment when the
    // queue is emptied later.
    GameDirector_SendEvent(type, LogPossession(event), event->gameTime, event, 1);
}

void GameDirector_PostGameEvent(int32_t type, const GAME_EVENT* event)
{
    if (event == nullptr) return;
    GameDirector_SendEvent(type, LogPossession(event), event->gameTime, event, 0);
}

void GameDirector_QueueGameEvents(const int32_t* types, const GAME_EVENT* const* events, int32_t count)
{
    if (types == nullptr || events == nullptr || count <= 0) return;
    // Events beyond the batch size are cut off, and a null among those that remain drops the whole
    // batch before anything is sent.
    if (count > GAME_DIRECTOR_BATCH) count = GAME_DIRECTOR_BATCH;
    DIRECTOR_EVENT batch[GAME_DIRECTOR_BATCH];
    for (int32_t i = 0; i < count; ++i) {
        if (events[i] == nullptr) return;
        batch[i] = Build(types[i], LogPossession(events[i]), events[i]->gameTime, events[i]);
    }
    GameDirector_Dispatch(batch, count, 1);
}

void GameDirector_SendEvent(int32_t type, int32_t possession, float time, const GAME_EVENT* subject, int32_t deferred)
{
    const DIRECTOR_EVENT e = Build(type, possession, time, subject);
    // Milestones are checked before the event is dispatched, so one that has just been reached is
    // logged ahead of the event that prompted the check.
    if (type == 2 || (type >= 6 && type <= 10)) GameDirector_CheckMilestones();
    // The timers restart before the possession event is handed over, so rules handling it at once
    // already see the new values.
    if (type == GAME_DIRECTOR_EVENT_POSSESSION) GameTimers_Reset(GAME_TIMER_RESET_POSSESSION);
    GameDirector_Dispatch(&e, 1, deferred);
}

// Hands a batch to the rules now or puts it in the queue. Credits for events with a subject go out
// first and immediately, even when the batch itself is deferred or finds no room.
void GameDirector_Dispatch(const DIRECTOR_EVENT* events, int32_t count, int32_t deferred)
{
    if (events == nullptr || count <= 0) return;
    for (int32_t i = 0; i < count; ++i) {
        if (events[i].subject != nullptr) PostFollowUps(events[i].type, GameDirector_SubjectEvent(&events[i]));
    }
    if (deferred) {
        // A batch goes in whole or not at all: three events with two places left are all dropped,
        // so a batch never reaches the rules in part.
        if (count > GAME_DIRECTOR_DEFERRED - g_channel.pendingCount) return;
        std::memcpy(&g_channel.pending[g_channel.pendingCount], events, sizeof(DIRECTOR_EVENT) * static_cast<uint32_t>(count));
        g_channel.pendingCount += count;
        return;
    }
    Director_HandleEvents(events, static_cast<uint32_t>(count));
}

void GameDirector_FlushQueue()
{
    // Until the game is loaded the events stay in the queue and go on taking up places.
    if (g_channel.pendingCount <= 0 || !GameQuery_IsLoaded()) return;
    // Handled from a copy: the rules may queue again while these run.
    DIRECTOR_EVENT batch[GAME_DIRECTOR_DEFERRED];
    const int32_t n = g_channel.pendingCount;
    std::memcpy(batch, g_channel.pending, sizeof(DIRECTOR_EVENT) * static_cast<uint32_t>(n));
    // Emptied before the rules run: whatever they queue starts again at the first place and waits
    // for the next flush. Clearing the count afterwards would lose those events.
    g_channel.pendingCount = 0;
    Director_HandleEvents(batch, static_cast<uint32_t>(n));
}

// Asks for one tick event. Requests made before the end of an update merge into one, and the tick
// is handled by a later flush.
void GameDirector_RequestTick() { g_channel.tickRequest = 1; }

void GameDirector_OnGameEventLogged(int32_t possession, GAME_EVENT* event)
{
    if (event == nullptr) return;
    // Queued, because events can be logged at any point of the frame, while the rules work through
    // them in the next flush.
    GameDirector_SendEvent(event->type, possession, event->gameTime, event, 1);
}

// ---- Milestones ----

void GameDirector_ResetMilestones()
{
    GameDirector_ClearMilestones();
    int32_t n = 0;
    for (GAME_PLAYER* p = GameData_GetPlayers(); p != nullptr && n < GAME_DIRECTOR_MILESTONE_PLAYERS;
         p = GameData_GetNextPlayer(p)) {
        // The record points at the game's own copy of the player, and the statistics are read
        // through that pointer. Places without a player stay null and are skipped by the check.
        g_channel.milestones[n++].player = &p->copy;
    }
}

void GameDirector_ClearMilestones() { std::memset(g_channel.milestones, 0, sizeof g_channel.milestones); }

void GameDirector_CheckMilestones()
{
    for (MILESTONE_RECORD& r : g_channel.milestones) {
        if (r.player == nullptr) continue;
        for (int32_t id = 0; id < GAME_DIRECTOR_MILESTONE_STATS; ++id) {
            const int32_t step = kMilestones[id].step;
            const int32_t v = static_cast<uint16_t>(kMilestones[id].value(r.player));
            // Rounds down to the last full step: 23 points give 20. From a counter of 0 the loop
            // then posts 10 and 20, so a jump over several steps announces each of them.
            const int32_t target = v - v % step;
            int32_t c = r.counters[id];
            while (c < target) {
                c += step;
                // Stored before posting, so a check that is reached again through the log does not
                // announce the same milestone twice. The counter never goes down, so a statistic
                // that drops and recovers stays silent.
                r.counters[id] = static_cast<uint16_t>(c);
                // The value packs the id above the low 16 bits: 10 assists, id 1, give 65546.
                EventLog_Post(GAME_DIRECTOR_EVENT_MILESTONE, nullptr, r.player, nullptr, id * 65536 + c);
            }
        }
    }
}

// ---- Per frame and lifetime ----

void GameDirector_Update(float dt)
{
    const CHANNEL_HOLD hold;
    // The timers move first, so the rules run by the flush and by the director's own advance see
    // this frame's times.
    GameTimers_Advance(dt);
    Stopwatches_Advance(dt);
    if (g_probe != nullptr) g_probe(0);
    GameDirector_FlushQueue();
    Director_Advance(dt);
    if (g_channel.tickRequest) {
        // The tick is added after the flush and so belongs to a later frame. With a full queue it
        // is left out, and the request is cleared all the same.
        if (g_channel.pendingCount < GAME_DIRECTOR_DEFERRED) {
            g_channel.pending[g_channel.pendingCount++] =
                Build(GAME_DIRECTOR_EVENT_TICK, EventLog_GetPossession(), GameClock_GetElapsedCapped(), nullptr);
        }
        g_channel.tickRequest = 0;
    }
}

void GameDirector_Init()
{
    GameTimers_Reset(GAME_TIMER_RESET_FULL);
    SwitchOffForPractice();
    const EVENT_LOG_LISTENER listener = g_channel.listener;
    std::memset(&g_channel, 0, sizeof g_channel);
    g_channel.listener = listener;
    DirCmd_ResetState();
}

namespace {

struct FORMATION_CHOICE {
    int32_t team, official;
};
FORMATION_CHOICE g_formation;

}  // namespace

void Director_SetTeamFormationIndex(int32_t index)
{
    // An index outside the tables is ignored and the earlier choice stays. The official index
    // follows the same rule, and both return to 0 at the game's start.
    if (index >= 0 && index < FORMATION_TEAM_TABLES) g_formation.team = index;
}
void Director_SetOfficialFormationIndex(int32_t index)
{
    if (index >= 0 && index < FORMATION_OFFICIAL_TABLES) g_formation.official = index;
}
int32_t Director_GetTeamFormationIndex() { return g_formation.team; }
int32_t Director_GetOfficialFormationIndex() { return g_formation.official; }

void GameDirector_GameStart()
{
    g_formation = FORMATION_CHOICE{};
    const CHANNEL_HOLD hold;
    SwitchOffForPractice();
    g_channel.listener.callback = &GameDirector_OnGameEventLogged;
    EventLog_AddListener(&g_channel.listener);
    GameTimers_Reset(GAME_TIMER_RESET_FULL);
    Stopwatches_Reset();
    if (g_probe != nullptr) g_probe(1);
    // Drops events queued before this point, so that none from earlier reach the rules of the new
    // game.
    g_channel.pendingCount = 0;
    DirCmd_ResetState();
    GameDirector_ResetMilestones();
    CourtZones_ResetAll();
    // Random starting values from 0 to 18 here and 0 to 3 for timer 23. The unsigned conversion
    // keeps the remainder from being negative. They are set after the full timer reset above.
    GameTimer_Set(22, static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % 19u));
    GameTimer_Set(23, static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) & 3u));
}

void GameDirector_SetProbe(GAME_DIRECTOR_PROBE probe) { g_probe = probe; }

void GameDirector_GameEnd()
{
    // The milestone records point into the game's player data, so they are emptied when the game
    // ends.
    GameDirector_ClearMilestones();
    Director_SetEnabled(1);
}

void GameDirector_Shutdown()
{
    Director_SetEnabled(0);
    const EVENT_LOG_LISTENER listener = g_channel.listener;
    std::memset(&g_channel, 0, sizeof g_channel);
    g_channel.listener = listener;
}

// Sends a shot and the moves that led to it to the rules as one immediate batch, and returns
// whether the speech group is busy afterwards. Does nothing when shot presentation is switched
// off.
int32_t GameDirector_PostShotSequence(const GAME_EVENT* event)
{
    if (GameSettings_GetRecord()->shotPresentation == 0) return 0;
    // Set to 0 even when the street game or a missing event ends the call on the next line.
    GameTimer_Set(20, 0);
    if (StreetGame() || event == nullptr) return 0;
    DIRECTOR_EVENT batch[GAME_DIRECTOR_SHOT_BATCH];
    const int32_t possession = LogPossession(event);
    int32_t n = 0;
    batch[n++] = Build(event->type == 102 ? 127 : 126, possession, event->gameTime, event);
    const PLAYER_RECORD* recent = EventLog_PickRecentPlayer();
    for (GAME_EVENT* e = possession != -1 ? EventLog_FindInPossession(possession, 60) : nullptr;
         e != nullptr && n < GAME_DIRECTOR_SHOT_BATCH; e = EventLog_FindPreviousInPossession(possession, 60, e)) {
        // Only type 60 events of the recent player, less than 6 seconds before the shot, join the
        // batch. For a shot at 100.0 one at 94.5 counts and one at 94.0 does not. The loop also
        // ends when the batch is full.
        if (e->player1 == recent && e->gameTime + kShotMoveWindow > event->gameTime) {
            batch[n++] = Build(129, possession, e->gameTime, e);
        }
    }
    GameDirector_Dispatch(batch, n, 0);
    return Director_IsGroupBusy(kSpeechGroup);
}

int32_t GameDirector_PostCommentaryCue(const GAME_EVENT* event)
{
    if (StreetGame() || event == nullptr) return 0;
    SPEECH_PLAYER* speech = DirChannel_GetSpeechPlayer();
    // With more than 3 seconds on the speech player the cue is not posted at all, so it cannot
    // come too late.
    if (SpeechPlayer_GetPosition(speech) > kQueuedSpeechLimit) return 0;
    GameDirector_PostGameEvent(128, event);
    // Whether the rules took up the cue shows only in the speech group being busy right after the
    // post.
    if (!Director_IsGroupBusy(kSpeechGroup)) return 0;
    SpeechPlayer_BeginBatch(speech);
    SpeechPlayer_EndBatch(speech);
    return 1;
}

// Answers whether the presentation may be skipped, but is more than a query: early in the first
// period the call itself cuts the introduction short. A running highlight reel always refuses, and
// any period but the first allows it.
int32_t GameDirector_MaySkipPresentation()
{
    if (HighlightReel_IsActive()) return 0;
    if (Game_GetPeriod() != 1) return 1;
    // While timer 1 is under 5 seconds, sequences, speech and overlays are stopped and event 61 is
    // posted. The answer is still 0, because the change has been made here and the caller has
    // nothing left to skip.
    if (GameTimer_Get(1) < kSkipIntroSeconds) {
        Director_StopAllSequences();
        Commentary_StopSpeech();
        Overlay_StopAll();
        GameTimer_Set(19, 5);
        GameDirector_PostEvent(61);
        return 0;
    }
    // Later in the first period the skip waits for this overlay to have been up for 1.5 seconds;
    // without the overlay the answer is 0.
    OVERLAY_ELEMENT* overlay = Overlay_Find(0, kSkipOverlayLayout);
    return overlay != nullptr && OverlayElem_GetTime(overlay) >= kSkipOverlaySeconds ? 1 : 0;
}

// ---- Queries ----

const DIRECTOR_EVENT* GameDirector_CurrentEvent() { return Director_GetCurrentEvent(); }

GAME_EVENT* GameDirector_CurrentGameEvent()
{
    GAME_EVENT* e = GameDirector_SubjectEvent(GameDirector_CurrentEvent());
    // When the current event has no game event behind it, the latest logged one stands in, so the
    // result need not belong to the event being handled.
    return e != nullptr ? e : EventLog_FindLatest();
}

int32_t GameDirector_CurrentPossession() { return GameDirector_EventPossession(GameDirector_CurrentEvent()); }

int32_t GameDirector_EventPossession(const DIRECTOR_EVENT* event)
{
    // An event's value field carries the possession it was built with, which may be older than the
    // log's current one.
    return event != nullptr ? event->value : EventLog_GetPossession();
}

// The last credit stays readable after its event has been handled, until another one replaces it
// or the state is cleared.
int32_t GameDirector_LastEvent210Code() { return g_channel.creditCode; }
PLAYER_RECORD* GameDirector_LastEvent210Player() { return g_channel.creditPlayer; }
int32_t GameDirector_GetPendingCount() { return g_channel.pendingCount; }
const DIRECTOR_EVENT* GameDirector_GetPending() { return g_channel.pending; }
