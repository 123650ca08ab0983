/*
 * Turns logged game events into director events and speaks the requested commentary lines.
 * Commentary_OnGameEvent queues some director events at once and holds others as up to two pending
 * reactions, which Commentary_FlushReactions sends when the speech player runs dry.
 * Commentary_SayName sets a name on a list, and the next Commentary_PlayLine adds the line,
 * choosing between its two forms. Commentary_UpdatePresentation drives the player and all the
 * timers each frame. Everything shares one state block, which Commentary_InitPresentation must
 * fill before lines can play, and speech goes through Queue(), which can be null.
 */
#include "basketball/code/commentary/presentation.h"

#include <cstring>

#include "common/code/director/variables.h"

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/commentary/speechplayer.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/director/sequence.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/timedcall.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/commentary/commentaryreplay.h"
#include "basketball/code/director/subjects.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"

namespace {

constexpr NAME_HASH kCommentaryBank = 0x4F018C96u;
constexpr int32_t kTimedQueue = 1;
constexpr int32_t kSpeechGroup = 8;
// Set back to 0 when a line that follows a name has finished.
constexpr int32_t kNameTimer = 45;

COMMENTARY_PRESENTATION g_state;
SPEECH_CHANNEL g_channel;
GAME_PLAYER* g_namePlayer;  // the player of the latest name insertion
// Not part of the state block, so ResetBlock leaves it in force across a new initialisation;
// passing null to Commentary_UseSpeechQueue returns speech to the module's own channel.
SPEECH_PLAYER* g_queueOverride;
EVENT_LOG_LISTENER g_shotListener;
EVENT_LOG_LISTENER g_reactionListener;

// The override wins even when the module's own channel is inactive. With neither there is no
// queue, so callers have to test for null.
SPEECH_PLAYER* Queue()
{
    if (g_queueOverride != nullptr) return g_queueOverride;
    return g_channel.active ? &g_channel.player : nullptr;
}
bool Muted() { return Commentary_GetOffState() != COMMENTARY_ON; }
bool Quiet() { return !g_state.enabled || Muted() || Commentary_IsSuppressed(); }

uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// ---- Lines ----

// Whether the line (after the commentary's own choice of category and variation) is one the
// queue would play.
bool Playable(int32_t id, int32_t take, int32_t variant)
{
    if (g_state.lines == nullptr) return false;
    // Resolving may rewrite the id, category and variation, so it works on copies and the caller's
    // request stays as it was.
    int32_t category = take, variation = variant;
    return Commentary_ResolveLine(g_state.lines, &id, &category, &variation) != 0;
}

void NameFollowingDone(int32_t, void*) { GameTimer_Set(kNameTimer, 0); }

// True only when this call opened the batch. The caller closes it on that result alone, so a line
// played inside a longer batch does not end that batch early.
bool OpenBatch(SPEECH_PLAYER* q)
{
    if (SpeechPlayer_IsBatchOpen(q)) return false;
    SpeechPlayer_BeginBatch(q);
    return true;
}

// An update of zero seconds lets the player act on its queue now, without moving its clock,
// instead of waiting for the next frame.
void RequestPlayback(SPEECH_PLAYER* q) { SpeechPlayer_Update(q, 0.0f); }

void AddLine(SPEECH_PLAYER* q, int32_t id, int32_t channel, int32_t variant, int32_t take)
{
    if (channel == COMMENTARY_MAIN_LIST) {
        SpeechPlayer_QueueLine(q, g_state.lines, id, variant, take);
    } else {
        SpeechPlayer_QueueSecondaryLine(q, g_state.lines, id, variant, take);
    }
    if (Commentary_IsNameFollowingLine(id)) SpeechPlayer_SetListCallback(q, NameFollowingDone, nullptr, channel);
    g_state.nameFirst = 0;  // the mark belonged to this line
}

// Steps shared by both plays: recording, the batch and the name-following callback.
void Play(int32_t id, int32_t channel, int32_t variant, int32_t take, bool paired)
{
    SPEECH_PLAYER* q = Queue();
    if (Quiet() || q == nullptr) return;
    // Recording is switched on here and off at the end of the function. The early return stands
    // above it; a new return placed between the two would leave recording on.
    CommentaryReplay_UpdateRecording(1);
    const DIRECTOR_EVENT* e = GameDirector_CurrentEvent();
    // Remembered as the cause of the latest line. OnRebound reads it to avoid queuing event 134
    // after a line that came from event 3.
    g_state.lastDirectorEvent = e != nullptr ? static_cast<int32_t>(e->type) : 0;
    const bool opened = OpenBatch(q);
    if (paired) {
        const int32_t partner = Commentary_PartnerLine(id);
        if (partner != -1) {
            const bool own = Playable(id, take, variant);
            const bool other = Playable(partner, take, variant);
            // The partner form is chosen only for the first speaker; when both forms exist, at even odds.
            bool choosePartner = false;
            if (take <= 0) choosePartner = own && other ? (Rand_GlobalNext64() & 1u) != 0 : !own && other;
            // The line keeps its own form when that form alone exists, when neither exists, or
            // when both exist and the partner was not chosen. The partner is used when it alone
            // exists, even for a take above 0, or when it won the draw.
            if ((own && !other) || ((own || !other) && !choosePartner)) {
                // The own form is spoken without the inserted name, so the prefix is cleared on
                // the list this line goes to. The partner form keeps it, and so does a line that
                // has no partner number.
                if (channel == COMMENTARY_MAIN_LIST) q->mainPrefix.id = -1;
                else q->secondaryPrefix.id = -1;
            } else {
                id = partner;
            }
        }
    }
    AddLine(q, id, channel, variant, take);
    // Stored after the choice, so queries see the partner's number when the partner is what was
    // queued.
    g_state.currentLine = id;
    if (opened) SpeechPlayer_EndBatch(q);
    if (g_state.flushOnPlay) RequestPlayback(q);
    CommentaryReplay_UpdateRecording(0);
}

// ---- Reactions ----

bool MayReact() { return g_state.enabled && g_state.armed && !HighlightReel_IsActive(); }

// Replaces whatever was pending with this one reaction and restarts its age. Use AddReaction where
// an earlier reaction may deserve to stay.
void PostReaction(int32_t type, const GAME_EVENT* event)
{
    if (!MayReact()) return;
    g_state.reactionCount = 1;
    g_state.reactionAge = 0.0f;
    g_state.reactionEvent[0] = event;
    g_state.reactionType[0] = type;
}

// Appends only in one case: a lone, still fresh 116 followed by 120, 121 or 122, which gives a
// pair sent together. In other cases the list starts again at index 0, so a third reaction
// replaces a pair and the index never passes 1.
void AddReaction(int32_t type, const GAME_EVENT* event)
{
    if (!MayReact()) return;
    COMMENTARY_PRESENTATION& s = g_state;
    // A pending 119 outranks these types; they are dropped without touching its age.
    if (s.reactionCount == 1 && s.reactionType[0] == 119 && (type == 116 || type == 121 || type == 122)) return;
    const bool keep = s.reactionCount == 1 && s.reactionType[0] == 116 && (type == 120 || type == 121 || type == 122);
    if (!keep || s.reactionAge > COMMENTARY_REACTION_AGE) s.reactionCount = 0;
    s.reactionAge = 0.0f;
    s.reactionType[s.reactionCount] = type;
    s.reactionEvent[s.reactionCount] = event;
    ++s.reactionCount;
}

// Sends nothing itself. The mark waits until Commentary_FlushReactions next runs, which OnIdle
// does when the player has run out of speech; with flushOnPlay set the player is also updated at
// once.
void RequestFlush()
{
    if (g_state.enabled && !g_state.flushRequested) g_state.flushRequested = 1;
    if (g_state.flushOnPlay && Queue() != nullptr) RequestPlayback(Queue());
}

bool OnlyShotTypes()
{
    // An empty list answers false, so callers can take true to mean that something is pending.
    if (g_state.reactionCount == 0 || g_state.reactionCount > 2) return false;
    for (int32_t i = 0; i < g_state.reactionCount; ++i) {
        const int32_t t = g_state.reactionType[i];
        if (t != 115 && t != 116 && t != 119 && t != 121 && t != 122) return false;
    }
    return true;
}

void Queue134For(const GAME_EVENT* event)
{
    GameDirector_QueueGameEvent(134, event);
    // State 1 marks event 134 as settled: a later rebound or event of type 23 finds no state 2 and
    // does not queue it again.
    g_state.reactionState = 1;
}

void OnRebound(GAME_EVENT* event, int32_t directorEvent, int32_t reaction)
{
    // The owed 134 has to go ahead of the rebound's own event so that the director receives them
    // in the order they happened.
    if (g_state.reactionState == 2 && g_state.lastDirectorEvent != 3) Queue134For(event);
    GameDirector_QueueGameEvent(directorEvent, event);
    AddReaction(reaction, event);
    RequestFlush();
}

void OnWhistle(GAME_EVENT* event)
{
    // The details are read from the whistle found in the event's possession, which need not be the
    // event passed in; that one serves only when the search finds nothing.
    const GAME_EVENT* latest = EventLog_FindInPossession(EventLog_GetEventPossession(event), EVENT_WHISTLE);
    if (latest == nullptr) latest = event;
    // The low five bits hold the kind and the next four the sub-kind: a value of 0x85 gives kind 5
    // and sub-kind 4, the case that posts reaction 119.
    const int32_t kind = latest->value & 0x1F;
    const int32_t sub = (latest->value >> 5) & 0xF;
    switch (kind) {
        case 5:
            g_state.reactionState = 1;
            if (sub == 4) {
                GameDirector_QueueGameEvent(EVENT_WHISTLE, event);
                PostReaction(119, event);
            } else {
                AddReaction(120, event);
            }
            break;
        case 8: g_state.reactionState = 1; break;
        case 16:
        // In state 3 the next event of type 3 queues 134 at once instead of waiting for a rebound.
        case 19: g_state.reactionState = 3; break;
        default:
            // The reaction is held for 0.8 seconds, and Commentary_UpdatePresentation requests the
            // flush when they are over. State 4 keeps events 31, 32 and 72 from requesting it
            // sooner.
            g_state.reactionDelay = 0.8f;
            g_state.reactionState = 4;
            PostReaction(118, event);
            break;
    }
}

void DelayedEvent(int32_t type);
// The timed call passes no event type, so each type has a function of its own to come back
// through.
void Delayed131(int32_t) { DelayedEvent(131); }
void Delayed132(int32_t) { DelayedEvent(132); }

// Director events 131 and 132 wait while the speech, shot or whistle groups run.
void DelayedEvent(int32_t type)
{
    if (!GameQuery_IsLoaded() || Muted()) return;
    // While this is set, Commentary_FlushReactions sends nothing, so pending reactions cannot
    // overtake the waiting event.
    g_state.retry = 1;
    if (Director_IsGroupBusy(8) || Director_IsGroupBusy(5) || Director_IsGroupBusy(4)) {
        // Tries again after 0.5 seconds for 131 and 1 second for 132, as often as a group is still
        // busy.
        TimedCall_Schedule(kTimedQueue, type == 131 ? Delayed131 : Delayed132, type == 131 ? 0.5f : 1.0f, 0);
        return;
    }
    g_state.retry = 0;
    // Carries the latest logged event at the moment of sending, which after a wait may be newer
    // than the one that started it.
    GameDirector_QueueGameEvent(type, EventLog_FindLatest());
}

void IdleCheck(int32_t)
{
    // Everything is tested again because seconds have passed since the check was scheduled: speech
    // may have started, or the game may have been paused or left phase 9.
    if (!Muted() && !GameQuery_IsPaused() && g_state.enabled && Queue() != nullptr && !SpeechPlayer_IsPlaying(Queue()) &&
        Game_GetPhase() == 9)
        GameDirector_QueueEvent(138);
}

// The speech player ran out of speech.
void OnIdle()
{
    if (!GameQuery_IsLoaded() || GameQuery_IsPaused()) return;
    // Pending reactions come first. Only when none were sent does the idle time restart and a
    // check get scheduled, 1.0 to 4.0 seconds ahead: a remainder of 0 gives 10 tenths, 30 gives
    // 40.
    if (!Commentary_FlushReactions()) {
        g_state.idleTime = 0.0f;
        const uint32_t r = static_cast<uint32_t>(Rand_GlobalNext64());
        TimedCall_Schedule(kTimedQueue, IdleCheck, static_cast<float>(r % 31 + 10) * 0.1f, 0);
    }
    g_state.wait = 0;
    if (Queue() != nullptr) SpeechPlayer_ArmEndCallback(Queue());
}

void OnShotLogged(int32_t, GAME_EVENT* event)
{
    // The excluded event is passed over here and in Commentary_OnGameEvent alike.
    if (event == nullptr || event == g_state.excluded) return;
    if (event->type == 2 || event->type == 102) GameDirector_PostShotSequence(event);
}

void OnReactionLogged(int32_t possession, GAME_EVENT* event) { Commentary_OnGameEvent(possession, event); }

// ---- The replay sink: lines spoken again in replays go to the module's own queue ----

bool KnownLookup(uint32_t word)
{
    // Zero is refused first because a lookup that was never set would otherwise be a possible
    // match.
    if (word == 0) return false;
    for (SPEECH_LOOKUP* l : {g_state.lines, g_state.playerNames, g_state.teamNames, g_state.staffNames})
        if (l != nullptr && Word(l) == word) return true;
    return false;
}

int32_t KnownChannel(uint32_t word) { return Queue() != nullptr && Word(Queue()) == word ? 1 : 0; }

void ReplayLine(const COMMENTARY_LINE_RECORD* line)
{
    // A stored replay carries the references of the game that recorded it: only the present
    // queue and lookups are spoken through.
    if (!KnownChannel(line->words[0]) || !KnownLookup(line->words[1])) return;
    SPEECH_LOOKUP* lookup = reinterpret_cast<SPEECH_LOOKUP*>(static_cast<uintptr_t>(line->words[1]));
    const int32_t id = static_cast<int32_t>(line->words[2]);
    const int32_t variation = static_cast<int32_t>(line->words[3]);
    const int32_t category = static_cast<int32_t>(line->words[4]);
    if (line->flagged) SpeechPlayer_QueueLineFlagged(Queue(), lookup, id, variation, category);
    else SpeechPlayer_QueueLine(Queue(), lookup, id, variation, category);
}

void ReplayBegin(uint32_t) { SpeechPlayer_BeginBatch(Queue()); }
void ReplayEnd(uint32_t) { SpeechPlayer_EndBatch(Queue()); }
// Sends a recorded note back to the director, stamped with the present game clock and not the
// recorded one.
void ReplayNote(int32_t value) { GameDirector_SendEvent(COMMENTARY_NOTE_EVENT, value, GameClock_GetElapsedCapped(), nullptr, 0); }

const COMMENTARY_REPLAY_SINK kSink = {&ReplayLine, &KnownChannel, &ReplayBegin, &ReplayEnd, &ReplayNote};

void ResetBlock()
{
    g_state = COMMENTARY_PRESENTATION{};
    // Subject and line use -1 for none, so the zeroes of the fresh block are overwritten here.
    g_state.lastNameSubject = -1;
    g_state.currentLine = -1;
    g_namePlayer = nullptr;
}

}  // namespace

// ---- Life cycle ----

int32_t Commentary_IsSuppressed()
{
    // Type 4 is always suppressed; types 7 and 8 are unless their sub-type is 4. Type 7 with
    // sub-type 4 therefore has commentary, and type 7 with sub-type 0 has none.
    const int32_t type = GameSettings_GetGameType();
    if (type == 4) return 1;
    return (type == 7 || type == 8) && GameSettings_GetSubType() != 4 ? 1 : 0;
}

COMMENTARY_PRESENTATION* Commentary_GetPresentation() { return &g_state; }
void Commentary_UseSpeechQueue(SPEECH_PLAYER* player) { g_queueOverride = player; }

void Commentary_InitPresentation(SPEECH_LOOKUP* lines, SPEECH_LOOKUP* playerNames, SPEECH_LOOKUP* teamNames,
                                 SPEECH_LOOKUP* staffNames)
{
    // Registered ahead of the suppression test, so the post-shot sequence also runs in games
    // without commentary.
    g_shotListener.callback = &OnShotLogged;
    EventLog_AddListener(&g_shotListener);
    if (Commentary_IsSuppressed()) return;
    // The old channel is stopped before the state it worked with is cleared and refilled.
    SpeechChannel_Stop(&g_channel);
    ResetBlock();
    g_state.lines = lines;
    g_state.playerNames = playerNames;
    g_state.teamNames = teamNames;
    g_state.staffNames = staffNames;
    // A channel that fails to start does not stop the set-up. The block is still enabled and
    // reactions still reach the director, but Queue() is null unless an override is set, and no
    // lines play.
    if (SpeechChannel_Start(&g_channel, kCommentaryBank, Commentary_LineVariation, Commentary_LineCategory,
                            Commentary_NameReading, Commentary_ResolveLine, &OnIdle, MainCommentaryGroup())) {
        SpeechPlayer_SetDefaultWaitLimit(&g_channel.player, COMMENTARY_LINE_PAUSE);
        VoiceHandle_SetVolume(&g_channel.player.handle, 1.0f);
        SpeechPlayer_ArmEndCallback(&g_channel.player);
    }
    CommentaryReplay_SetOwner(&g_state);
    CommentaryReplay_SetSink(&kSink);
    CommentaryReplay_RegisterStreams();
    g_state.excitementTimer = COMMENTARY_EXCITEMENT_TIME;
    g_state.armed = 1;
    g_reactionListener.callback = &OnReactionLogged;
    EventLog_AddListener(&g_reactionListener);
    g_state.enabled = 1;
}

void Commentary_ShutdownPresentation()
{
    // Cleared before the channel is torn down, so new plays and reactions are refused from here
    // on.
    g_state.enabled = 0;
    if (Commentary_IsSuppressed()) return;
    SpeechChannel_Stop(&g_channel);
    CommentaryReplay_UnregisterStreams();
    CommentaryReplay_SetSink(nullptr);
    CommentaryReplay_SetOwner(nullptr);
}

void Commentary_UpdatePresentation(float dt)
{
    COMMENTARY_PRESENTATION& s = g_state;
    if (!s.enabled || Commentary_IsSuppressed()) return;
    SPEECH_PLAYER* q = Queue();
    s.reactionAge += dt;
    // Name memories run down to exactly 0 and stop, the value at which Commentary_GetNamedPlayerId
    // treats a slot as expired.
    for (auto& team : s.names)
        for (COMMENTARY_NAME_SLOT& slot : team) slot.timer = slot.timer - dt > 0.0f ? slot.timer - dt : 0.0f;
    if (s.reactionDelay > 0.0f) {
        s.reactionDelay -= dt;
        // Tested only in the frame in which the delay runs out, so one delay makes at most one
        // request.
        if (s.reactionDelay <= 0.0f && !s.flushRequested) {
            s.flushRequested = 1;
            if (s.flushOnPlay && q != nullptr) RequestPlayback(q);
        }
    }
    // An open batch is kept only while the speech group runs. Once the group is idle, the batch is
    // dropped so that it does not stay open and hold later lines back.
    if (q != nullptr && !Director_IsGroupBusy(kSpeechGroup) && SpeechPlayer_IsBatchOpen(q)) Commentary_DropBatch();
    if (s.deferredActive) {
        s.deferredLeft -= dt;
        if (s.deferredLeft <= 0.0f) {
            // Submitted before the player's update below, so the deferred list is taken into
            // account in this same frame.
            if (q != nullptr) SpeechPlayer_SubmitSecondary(q);
            s.deferredActive = 0;
        }
    }
    if (q != nullptr) SpeechPlayer_Update(q, dt);
    // A level below the raised one falls to 0 as soon as the timer runs out. A raised level fails
    // this test and lingers until the timer is more than 6 seconds below zero, when the raised
    // mark is cleared with it.
    if (s.excitementTimer <= dt && s.excitement < COMMENTARY_RAISED_LEVEL) {
        s.excitement = 0;
        s.excitementTimer = COMMENTARY_EXCITEMENT_TIME;
    } else {
        s.excitementTimer -= dt;
        if (s.excitementTimer < -6.0f) {
            if (s.excitement >= COMMENTARY_RAISED_LEVEL) s.raised = 0;
            s.excitement = 0;
            s.excitementTimer = COMMENTARY_EXCITEMENT_TIME;
        }
    }
    if (q == nullptr || !SpeechPlayer_IsPlaying(q)) {
        s.wait = 0;
        s.lastNameSubject = -1;
        // A line still being gathered into an open batch or waiting to start is not over yet.
        if (q == nullptr || (!SpeechPlayer_IsBatchOpen(q) && !q->pendingFlag)) s.currentLine = -1;
    }
    // Grows only while a player exists and is silent; OnIdle sets it back to 0.
    if (q != nullptr && !SpeechPlayer_IsPlaying(q)) s.idleTime += dt;
}

// ---- Lines ----

int32_t Commentary_PartnerLine(int32_t id)
{
    if (id == 19980 || id == 19990) return -1;
    // The partner lies a fixed distance away: 18005 pairs with 48005, and 51010 with 54010. The
    // partners fill 48000 to 56999, and the upper part of that range has no partner of its own, so
    // the mapping goes one way and ends there.
    if (id >= 18000 && id <= 20999) return id + 30000;
    if (id >= 51000 && id <= 53999) return id + 3000;
    return -1;
}

int32_t Commentary_IsNameFollowingLine(int32_t id)
{
    if (id >= 8207 && id <= 8209) return 1;
    // These lines count only when the latest name was given with team 1, so the answer depends on
    // Commentary_SayName having run before the line is added.
    if (id >= 5501 && id <= 5632 && g_state.lastNameTeam == 1) return 1;
    return (id >= 15000 && id <= 29999) || (id >= 48000 && id <= 56999) ? 1 : 0;
}

void Commentary_PlayLine(int32_t id, int32_t channel, int32_t variant, int32_t take) { Play(id, channel, variant, take, true); }
// Skips the choice of partner and leaves an inserted name in place; variant and take are passed as
// -1.
void Commentary_PlayLineRaw(int32_t id, int32_t channel) { Play(id, channel, -1, -1, false); }

int32_t Commentary_LineExists(int32_t id, int32_t variant)
{
    const int32_t type = GameSettings_GetGameType();
    // Types 7 and 8 answer 0 whatever their sub-type, which is stricter than
    // Commentary_IsSuppressed.
    if (type == 4 || type == 7 || type == 8 || Muted()) return 0;
    // Either speaker's take is enough for the line to count as existing.
    return Playable(id, 0, variant) || Playable(id, 1, variant) ? 1 : 0;
}

void Commentary_DropBatch()
{
    SPEECH_PLAYER* q = Queue();
    if (Commentary_IsSuppressed() || q == nullptr) return;
    SpeechPlayer_BeginBatch(q);
    q->batchOpen = 0;  // closed without handing the empty list over
}

void Commentary_SetFlushOnPlay(int32_t flag) { g_state.flushOnPlay = flag; }

void Commentary_SetVolumeGroup(const VOLUME_GROUP* group)
{
    if (Queue() != nullptr) VoiceHandle_SetVolumeGroup(&Queue()->handle, group);
}

void Commentary_SetVolumeGroup() { Commentary_SetVolumeGroup(MainCommentaryGroup()); }

// ---- Names ----

void Commentary_SetNameInsert(int32_t subject, int32_t channel)
{
    SPEECH_PLAYER* q = Queue();
    uint32_t line = 0, exact = 0, player = 0, lookup = 0;
    // A subject of class 3 names nobody new: it takes over the note still pending from an earlier
    // name. The other classes clear that note first, so a failed lookup cannot leave the old name
    // behind.
    if (Commentary_SubjectClass(subject) == 3) {
        CommentaryReplay_GetPendingNote(&line, &exact, &player, &lookup);
    } else {
        CommentaryReplay_ClearPendingNote();
        const int32_t id = Commentary_SubjectSpeechId(subject);
        switch (Commentary_SubjectClass(subject)) {
            case 0: {
                GAME_PLAYER* p = Director_GetPlayerById(subject);
                if (p == nullptr) return;
                g_namePlayer = p;
                // Exact only when the speech id is the player's own head id; any other id marks
                // the name as a substitute.
                exact = p->copy.headId == id ? 1 : 0;
                player = Word(p);
                lookup = Word(g_state.playerNames);
                break;
            }
            case 1:
                exact = 1;
                lookup = Word(g_state.teamNames);
                break;
            case 2:
                exact = 1;
                lookup = Word(g_state.staffNames);
                break;
            default: return;
        }
        if (id == -1) return;
        line = static_cast<uint32_t>(id);
        // Stored before the queue is tested, so the note can be recorded even when there is no
        // queue to speak the name.
        CommentaryReplay_SetPendingNote(line, exact, player, lookup);
    }
    if (q == nullptr || lookup == 0) return;
    SPEECH_LOOKUP* names = reinterpret_cast<SPEECH_LOOKUP*>(static_cast<uintptr_t>(lookup));
    // A lookup taken from a note is used only if it is one of the four lookups now in the state
    // block.
    if (!KnownLookup(lookup)) return;
    const GAME_PLAYER* named = reinterpret_cast<const GAME_PLAYER*>(static_cast<uintptr_t>(player));
    // Teams and staff pass 0 here, since the prefix carries a subject only for players.
    const int32_t playerSubject = named != nullptr ? subject : 0;
    if (channel == COMMENTARY_MAIN_LIST) SpeechPlayer_SetPrefix(q, names, static_cast<int32_t>(line), static_cast<int32_t>(exact), playerSubject);
    else SpeechPlayer_SetSecondaryPrefix(q, names, static_cast<int32_t>(line), static_cast<int32_t>(exact), playerSubject);
}

void Commentary_SayName(int32_t subject, int32_t kind, int32_t team, int32_t channel)
{
    if (!g_state.enabled || Commentary_IsSuppressed()) return;
    g_state.lastNameTeam = team;
    g_state.lastNameSubject = subject;
    // Cleared before the insertion so that, further down, a non-null value means this very call
    // found a player.
    g_namePlayer = nullptr;
    Commentary_SetNameInsert(subject, channel);
    // Maps the caller's kind to the code the note and the queries use; a kind outside 0 to 6
    // becomes 0. Kinds 4 and 3 give codes 1 and 2, the two that set nameFirst.
    static const int32_t kCodes[7] = {0, 4, 5, 2, 1, 3, 7};
    const int32_t code = kind >= 0 && kind < 7 ? kCodes[kind] : 0;
    g_state.nameFirst = code == 1 || code == 2 ? 1 : 0;
    if (g_state.nameFirst && Queue() != nullptr) SpeechPlayer_SetPrefixAfter(Queue());
    g_state.lastNameKind = code;
    CommentaryReplay_CommitNote(static_cast<uint16_t>(code));
    if (team != 0 && team != 1) return;
    // Each name is remembered twice, under its kind and in the last slot, which holds the latest
    // name of any kind. A kind outside the table goes to that last slot alone.
    const int32_t k = kind >= 0 && kind < COMMENTARY_NAME_KINDS - 1 ? kind : COMMENTARY_NAME_KINDS - 1;
    g_state.names[team][k].timer = COMMENTARY_NAME_MEMORY;
    g_state.names[team][COMMENTARY_NAME_KINDS - 1].timer = COMMENTARY_NAME_MEMORY;
    // A subject that named no player leaves no earlier player behind in its slots.
    const int32_t id = g_namePlayer != nullptr ? g_namePlayer->copy.headId : -1;
    g_state.names[team][k].playerId = id;
    g_state.names[team][COMMENTARY_NAME_KINDS - 1].playerId = id;
}

int32_t Commentary_GetNamedPlayerId(int32_t team, int32_t kind)
{
    if (team < 0 || team >= 2 || kind < 0 || kind >= COMMENTARY_NAME_KINDS) return -1;
    const COMMENTARY_NAME_SLOT& slot = g_state.names[team][kind];
    // The id stays in the slot after the timer ends, so the timer has to be checked before the id
    // is believed.
    return slot.timer > 0.0f ? slot.playerId : -1;
}

int32_t Commentary_GetNamedPlayerIdAny(int32_t team) { return Commentary_GetNamedPlayerId(team, COMMENTARY_NAME_KINDS - 1); }
int32_t Commentary_GetLastNameKind() { return g_state.lastNameKind; }
// Answers only between the name and the next line, because adding a line clears the mark;
// Commentary_GetLastNameKind keeps its value beyond that.
int32_t Commentary_GetPendingNameKind() { return g_state.nameFirst ? g_state.lastNameKind : 0; }
int32_t Commentary_GetLastNameTeam() { return g_state.lastNameTeam; }
int32_t Commentary_GetLastNameSubject() { return g_state.lastNameSubject; }

// ---- Reactions ----

int32_t Commentary_FlushReactions()
{
    COMMENTARY_PRESENTATION& s = g_state;
    // While busy the request stays marked for a later call. Past this point it is used up, even if
    // nothing is sent.
    if (!s.flushRequested || s.busy) return 0;
    s.flushRequested = 0;
    if (s.retry || s.reactionCount == 0 || s.reactionAge > COMMENTARY_REACTION_AGE) return 0;
    // One missing or outdated event stops the whole flush, so a pair is sent complete or not at
    // all.
    for (int32_t i = 0; i < s.reactionCount; ++i)
        if (s.reactionEvent[i] == nullptr || GameEvent_IsOutsideWindow(s.reactionEvent[i])) return 0;
    const GAME_EVENT* events[COMMENTARY_REACTIONS] = {s.reactionEvent[0], s.reactionEvent[1]};
    GameDirector_QueueGameEvents(s.reactionType, events, s.reactionCount);
    s.reactionCount = 0;
    return 1;
}

int32_t Commentary_HoldsOnlyShotReactions() { return OnlyShotTypes() ? 1 : 0; }

void Commentary_OnGameEvent(int32_t, GAME_EVENT* event)
{
    COMMENTARY_PRESENTATION& s = g_state;
    if (event == nullptr || event == s.excluded) return;
    switch (event->type) {
        case 2:
            GameDirector_QueueGameEvent(133, event);
            PostReaction(115, event);
            RequestFlush();
            break;
        case 3:
            // With state 3 or no time left on the clock, 134 goes out at once. Otherwise state 2
            // records that it is owed, to be queued by a rebound or an event of type 23, unless
            // state 1 says it is already settled.
            if (s.reactionState == 3 || Game_GetGameClock() <= 0.0f) {
                Queue134For(event);
            } else if (s.reactionState != 1) {
                s.reactionState = 2;
            }
            // A lone pending 119 is kept; anything else gives way to the new reaction.
            if (!(s.reactionCount == 1 && s.reactionType[0] == 119)) PostReaction(116, event);
            break;
        case 4:
            s.reactionState = 0;
            // Reactions about the shot alone are dropped here, while a list holding any other type
            // survives.
            if (OnlyShotTypes()) s.reactionCount = 0;
            break;
        case 6:
            s.reactionState = 1;
            PostReaction(119, event);
            RequestFlush();
            break;
        case 7: OnRebound(event, 136, 121); break;
        case 8: OnRebound(event, 135, 122); break;
        case 9: OnWhistle(event); break;
        case 10:
            PostReaction(117, event);
            RequestFlush();
            break;
        case 13: DelayedEvent(131); break;
        case 14: DelayedEvent(132); break;
        case 15:
            // The low three bits must be 1, or the next three must be 2 or 4. A value of 17 passes
            // on its low bits and 32 passes as 4 in the upper field, while 10 gives 2 and 1 and is
            // ignored.
            if ((event->value & 7) == 1 || ((event->value >> 3) & 7) == 2 || ((event->value >> 3) & 7) == 4) {
                PostReaction(223, event);
                RequestFlush();
            }
            break;
        case 20:
        case 21:
        case 22: s.reactionState = 1; break;
        case 23:
            if (s.reactionState == 2) {
                // The owed 134 should carry the type 3 event it is about, so that is looked up in
                // the possession; the present event stands in when none is found.
                const GAME_EVENT* miss = EventLog_FindInPossession(EventLog_GetEventPossession(event), 3);
                GameDirector_QueueGameEvent(134, miss != nullptr ? miss : event);
            }
            s.reactionState = 1;
            break;
        case 31:
        case 72:
            if (s.reactionState != 4) RequestFlush();
            break;
        case 32:
            if (s.reactionState != 4) {
                GameDirector_QueueGameEvent(137, event);
                RequestFlush();
            }
            break;
        case 44:
            PostReaction(123, event);
            RequestFlush();
            break;
        case 51: s.armed = 1; break;
        default: break;
    }
}

// ---- Queries ----

float Commentary_GetIdleTime() { return g_state.idleTime; }

// ---- The director's view of the channel ----

float DirChannel_GetSilence() { return g_state.idleTime; }
int32_t DirChannel_GetPriority() { return g_state.excitement; }
float DirChannel_GetTimeLeft() { return SpeechPlayer_GetPosition(Queue()); }
int32_t DirChannel_GetStartEventType() { return g_state.lastDirectorEvent; }
int32_t DirChannel_GetCurrentLineId() { return g_state.enabled ? g_state.currentLine : -1; }
int32_t DirChannel_IsLinePending()
{
    const SPEECH_PLAYER* q = Queue();
    // A line counts as pending while it waits to start or while its batch is still open, so a
    // caller does not take the gap before speech for silence.
    return q != nullptr && (q->pendingFlag || SpeechPlayer_IsBatchOpen(q)) ? 1 : 0;
}
int32_t DirChannel_GetRecentTopicPlayer(int32_t side, int32_t topic) { return Commentary_GetNamedPlayerId(side, topic); }
int32_t DirChannel_GetRecentPlayer(int32_t side) { return Commentary_GetNamedPlayerIdAny(side); }
// Without a queue the answer is the director's no-value constant, which a caller can tell apart
// from a queue with nothing ahead.
float DirChannel_GetQueuedAhead() { return Queue() != nullptr ? Commentary_GetTimeToCutMarker() : DIRECTOR_NO_FLOAT; }
SPEECH_PLAYER* Commentary_GetSpeechQueue() { return Queue(); }

void Commentary_SetExcitement(int32_t level)
{
    // Narrowed before the comparisons so that they judge the same number that is stored.
    const int16_t n = static_cast<int16_t>(level);
    // The raised mark changes only when the level crosses the threshold. Moving between two raised
    // levels leaves it alone, but every call restarts the timer.
    if (g_state.excitement >= COMMENTARY_RAISED_LEVEL && n < COMMENTARY_RAISED_LEVEL) g_state.raised = 0;
    if (g_state.excitement < COMMENTARY_RAISED_LEVEL && n >= COMMENTARY_RAISED_LEVEL) g_state.raised = 1;
    g_state.excitement = n;
    g_state.excitementTimer = COMMENTARY_EXCITEMENT_TIME;
}

int32_t Commentary_GetExcitement() { return g_state.excitement; }

void Commentary_ScheduleDeferredStart(float seconds)
{
    // A second call replaces the time left instead of adding to it. The countdown runs in
    // Commentary_UpdatePresentation, which submits the secondary list when it ends; cancelling
    // leaves that list unsubmitted.
    g_state.deferredActive = 1;
    g_state.deferredLeft = seconds;
}

void Commentary_CancelDeferredStart() { g_state.deferredActive = 0; }
float Commentary_GetLastLineLength() { return g_state.lastLineLength; }
int32_t Commentary_GetLastDirectorEvent() { return g_state.lastDirectorEvent; }
