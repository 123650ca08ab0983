/*
 * Keeps the moments worth replaying, from the director's mark to a saved clip that reels can look
 * up. Highlight_Begin fills a pending slot, Highlight_AddParticipant adds to it in the same frame,
 * and Highlight_Update runs the slot's timers until Capture copies it into the next entry and asks
 * the clip store for a save. CaptureDone then commits the entry and frees the slot. Just one save
 * runs at a time, guarded by the capturing flag. Markers are recorded independently and copied
 * into a moment when it is captured, and the ReelEntry lookups all resolve their index through
 * Entry.
 */
#include "common/code/content/highlight.h"

#include "common/code/replay/highlightreel.h"
#include "common/code/director/director.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include <cstring>

#include "common/code/replay/clipstore.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/menus/eventstore.h"
#include "common/code/online/onlinegame.h"
#include "common/code/shell/gamequeries.h"

namespace {

HIGHLIGHT_STATE g_state;
HIGHLIGHT_COURT_SLOTS g_court = {};

// The lowest finite float, so an index without an entry ranks below real scores.
constexpr float kLowestScore = -3.4028235e38f;
constexpr float kShortestReplay = 4.0f;      // seconds of replay a moment needs
constexpr float kCaptureMargin = 2.5f;       // captured at the latest this long before it leaves
constexpr float kKeepMargin = 2.0f;
constexpr float kMarkerSettle = 1.5f;        // a marker younger than this is not yet a situation
// A clip save that has not answered by then never will (the replay side did not take it).
constexpr float kLongestCaptureWait = 30.0f;

// A game player begins with his copy of the roster record, which is what the actor queries take.
const PLAYER_RECORD* GamePlayerRecord(const GAME_PLAYER* player) { return reinterpret_cast<const PLAYER_RECORD*>(player); }

TEAM_RECORD* TeamOfPlayer(const GAME_PLAYER* player)
{
    return (GamePlayerRecord(player)->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? GameQuery_GetAwayTeam() : GameQuery_GetHomeTeam();
}

// The entry of an index: committed entries, then the pending slots in use in slot order.
REEL_ENTRY* Entry(int32_t index)
{
    // With 3 committed entries and slots 2 and 5 in use, index 3 is slot 2 and index 4 is slot 5.
    // A pending moment's index therefore shifts when a slot before it empties or an entry is
    // committed. Once all 512 entries are committed, the range check leaves no index for pending
    // slots.
    if (index < 0 || index >= static_cast<int32_t>(HIGHLIGHT_MAX_ENTRIES)) return nullptr;
    const int32_t committed = static_cast<int32_t>(g_state.wrapped ? HIGHLIGHT_MAX_ENTRIES : g_state.count);
    REEL_ENTRY* e = nullptr;
    if (index < committed) {
        e = &g_state.entries[index];
    } else {
        int32_t n = index - committed;
        for (HIGHLIGHT_PENDING& p : g_state.pending) {
            if (!p.inUse) continue;
            if (n-- == 0) {
                e = &p.body;
                break;
            }
        }
    }
    // A clip of 0 marks an entry whose save failed or is still running, so it reads as missing.
    return e != nullptr && e->clip != 0 ? e : nullptr;
}

void ClearSlot(uint32_t k) { std::memset(&g_state.pending[k], 0, sizeof g_state.pending[k]); }

// The clip store's answer: the entry holds 1 when its clip was saved (its clip number is its index).
void CaptureDone(int32_t saved)
{
    // A clip that comes after the capture was given up (or the module was reset) belongs to
    // nothing here.
    if (!g_state.capturing) return;
    // The moment was readable through its slot while the save ran; from here its committed entry
    // takes over.
    ClearSlot(g_state.captureSlot);
    g_state.entries[g_state.count].clip = saved ? 1u : 0u;
    // A new play may give a package rule a better subject.
    if (saved) HighlightReel_ClearPackageRules();
    // The count moves on after a failed save too, so that entry keeps its index but reads as
    // missing. After index 511 the next capture goes to index 0.
    if (++g_state.count == HIGHLIGHT_MAX_ENTRIES) {
        g_state.count = 0;
        g_state.wrapped = 1;
    }
    g_state.capturing = 0;
}

void Capture(uint32_t k)
{
    const float now = GameClock_GetElapsed();
    const float length = Highlight_GetReplayLength();
    REEL_ENTRY* body = &g_state.pending[k].body;
    // Markers that began more than a second before the start of the replay are freed, open or not.
    // With 10 seconds of replay at time 100, that is a start at 89 or earlier.
    for (HIGHLIGHT_MARKER_SLOT& m : g_state.markers)
        if (m.inUse && m.marker.start <= now - length - 1.0f) m.inUse = 0;
    for (const HIGHLIGHT_MARKER_SLOT& m : g_state.markers) {
        if (!m.inUse || !(m.marker.start <= now - kMarkerSettle)) continue;
        if (body->markerCount >= static_cast<int32_t>(HIGHLIGHT_MAX_MARKERS)) break;
        REEL_MARKER copy = m.marker;
        // Only the copy is closed at the present time; the live marker stays open for Marker_End
        // and for later moments.
        if (copy.end < 0.0f) copy.end = now;
        body->markers[body->markerCount++] = copy;
    }
    // The entry is written at the count but not counted yet, and its clip stays 0 until
    // CaptureDone. After the wrap this already overwrites the oldest entry.
    g_state.entries[g_state.count] = *body;
    g_state.entries[g_state.count].clip = 0;
    // Set before the save is requested, because CaptureDone ignores an answer while this flag is 0
    // and needs the slot number.
    g_state.capturing = 1;
    g_state.captureSlot = k;
    g_state.captureWaited = 0.0f;
    // A save the store cannot take (no temporary device, no replay, every clip number used) drops
    // the moment: its entry would have no clip behind it.
    if (!ClipStore_RequestSave(CaptureDone)) {
        g_state.capturing = 0;
        ClearSlot(k);
    }
}

bool CanCapture()
{
    // With no replay there is nothing to save: nothing is captured then.
    return !Highlight_IsBlocked() && !g_state.capturing && Highlight_GetReplayLength() > 0.0f;
}

void CaptureDueSlots()
{
    // The first save accepted makes CanCapture fail for the remaining slots, which stay due. A
    // refused save drops its slot and the loop tries the next one.
    for (uint32_t k = 0; k < HIGHLIGHT_PENDING_SLOTS; ++k) {
        const HIGHLIGHT_PENDING& p = g_state.pending[k];
        if (p.inUse && p.captureTimer <= 0.0f && CanCapture()) Capture(k);
    }
}

bool BeingCaptured(uint32_t k) { return g_state.capturing && g_state.captureSlot == k; }

}  // namespace

HIGHLIGHT_COURT_SLOTS* Highlight_GetCourtSlots() { return &g_court; }

const HIGHLIGHT_STATE* Highlight_GetState() { return &g_state; }

int32_t Highlight_IsBlocked()
{
    return HighlightReel_IsBusy() || OnlineGame_IsActive() || GameQuery_IsDrillActive() ? 1 : 0;
}

float Highlight_GetReplayLength()
{
    // Highlight_Update clears the cached value, so the buffer is asked at most once between
    // updates and callers in one frame see the same length.
    if (!g_state.cachedValid) {
        g_state.cachedReplayLength = ReplayBuffer_GetDuration(Replay_GetBuffer(0));
        g_state.cachedValid = 1;
    }
    return g_state.cachedReplayLength;
}

void Highlight_Begin(int32_t type, int32_t subject, float score, float delay)
{
    // One moment may begin between two updates; further ones are ignored.
    if (Highlight_IsBlocked() || g_state.startedThisFrame) return;
    GAME_PLAYER* player = DirectorSubject_GetPlayer(subject);
    TEAM_RECORD* team = DirectorSubject_GetTeam(subject);
    const float length = Highlight_GetReplayLength();
    HIGHLIGHT_PENDING* p = &g_state.pending[g_state.currentPending];
    // A slot still in use is never overwritten: the new moment is refused instead.
    // startedThisFrame then stays 0, so participants sent for the refused moment are ignored as
    // well.
    if ((length < kShortestReplay && !GameType_Is7Sub4Or5()) || p->inUse || (player == nullptr && team == nullptr)) {
        g_state.abortCurrent = 1;
        return;
    }
    std::memset(p, 0, sizeof *p);
    p->inUse = 1;
    // The capture must come before the moment leaves the replay. With 10 seconds of replay a delay
    // of 3 stays 3, while a delay of 9 becomes 7.5; the keep timer is 8. A replay shorter than the
    // margin gives a negative timer, which is due at the next update.
    p->captureTimer = delay < length - kCaptureMargin ? delay : length - kCaptureMargin;
    p->keepTimer = length - kKeepMargin;
    p->replayLengthSeen = length;
    REEL_ENTRY* b = &p->body;
    // Not a saved clip yet: nonzero only so that Entry accepts the pending moment.
    b->clip = 1;
    b->gameplayTime = GameQuery_GetGameplayTime();
    b->clockCapped = GameClock_GetElapsedCapped();
    b->clock = GameClock_GetElapsed();
    b->baseScore = score;
    b->type = type & 0xFF;
    b->player = player;
    // A subject without a team of its own gets the team of its player's side.
    b->team = team != nullptr ? team : (player != nullptr ? TeamOfPlayer(player) : nullptr);
    COURT_ACTOR* actor = player != nullptr && g_court.actorOf != nullptr ? g_court.actorOf(GamePlayerRecord(player)) : nullptr;
    // The actor is kept as a plain number. The size checks on the records require 4-byte pointers,
    // so the cast loses nothing.
    b->actorValue = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(actor));
    if (g_court.fillDetails != nullptr) g_court.fillDetails(b);
    g_state.startedThisFrame = 1;
}

void Highlight_AddParticipant(int32_t kind, int32_t subject, float score)
{
    // Participants belong to the moment begun in this frame; with none begun they would land in
    // an empty slot (and leak into its next moment) or in an older moment still pending there.
    if (Highlight_IsBlocked() || !g_state.startedThisFrame) return;
    GAME_PLAYER* player = DirectorSubject_GetPlayer(subject);
    TEAM_RECORD* team = DirectorSubject_GetTeam(subject);
    if (player == nullptr && team == nullptr) return;
    REEL_ENTRY* b = &g_state.pending[g_state.currentPending].body;
    // Participants beyond the sixteenth are dropped silently.
    if (b->participantCount >= static_cast<int32_t>(HIGHLIGHT_MAX_PARTICIPANTS)) return;
    REEL_PARTICIPANT* n = &b->participants[b->participantCount++];
    // Only the low byte is kept, here and for the moment's type, so a search for a kind above 255
    // finds nothing.
    n->kind = kind & 0xFF;
    n->player = player;
    n->team = team != nullptr ? team : TeamOfPlayer(player);
    n->score = score;
}

void Highlight_Update(float seconds)
{
    // Cleared first, so the timers below work with this frame's replay length.
    g_state.cachedValid = 0;
    if (g_state.abortCurrent) {
        HIGHLIGHT_PENDING* p = &g_state.pending[g_state.currentPending];
        if (!p->inUse) p->body.participantCount = 0;
        g_state.abortCurrent = 0;
    }
    if (g_state.startedThisFrame) {
        // The slots are used in turn, 7 being followed by 0. Moving on only here keeps the slot
        // fixed while this frame's participants are added.
        g_state.currentPending = (g_state.currentPending + 1) % HIGHLIGHT_PENDING_SLOTS;
        g_state.startedThisFrame = 0;
    }
    if (g_state.capturing) {
        g_state.captureWaited += seconds;
        if (g_state.captureWaited >= kLongestCaptureWait) {
            // Given up: the moment is dropped and later ones can be captured again.
            ClearSlot(g_state.captureSlot);
            g_state.capturing = 0;
        }
    }
    const int32_t recording = Replay_IsRecordingEnabled();
    for (uint32_t k = 0; k < HIGHLIGHT_PENDING_SLOTS; ++k) {
        HIGHLIGHT_PENDING* p = &g_state.pending[k];
        // The slot being saved is left alone, since CaptureDone or the time limit above will clear
        // it.
        if (!p->inUse || BeingCaptured(k)) continue;
        p->captureTimer -= seconds;
        // The keep timer stands still while recording is off, as nothing new pushes the moment out
        // of the buffer. The capture timer runs on regardless.
        if (recording) p->keepTimer -= seconds;
        // A due slot that cannot be captured yet keeps its timer at or below zero and is tried
        // again each update until its keep timer runs out.
        if (p->captureTimer <= 0.0f && CanCapture()) {
            Capture(k);
            continue;
        }
        if (p->keepTimer <= 0.0f) {
            const float length = Highlight_GetReplayLength();
            // A replay that has grown since the moment was marked holds it for longer: 10 seconds
            // seen and 14 now give 4 more. Without growth the moment is lost and its slot freed.
            if (p->replayLengthSeen < length) {
                p->keepTimer = length - p->replayLengthSeen;
                p->replayLengthSeen = length;
            } else {
                ClearSlot(k);
            }
        }
    }
}

void Highlight_CaptureAll()
{
    // One clip is saved at a time: the first due slot now, each of the others as soon as the
    // save before it has answered.
    for (HIGHLIGHT_PENDING& p : g_state.pending)
        if (p.inUse) p.captureTimer = 0.0f;
    CaptureDueSlots();
}

// Makes the moments due without capturing here; the next Highlight_Update starts the first save.
// Capping the keep timer at 2 seconds also limits how long those that cannot be saved linger.
void Highlight_ShortenTimers()
{
    for (HIGHLIGHT_PENDING& p : g_state.pending) {
        if (!p.inUse) continue;
        if (p.captureTimer > 0.0f) p.captureTimer = 0.0f;
        if (p.keepTimer > kKeepMargin) p.keepTimer = kKeepMargin;
    }
}

// The slot being saved survives, because its answer is still to come and will commit the entry.
void Highlight_ClearPending()
{
    for (uint32_t k = 0; k < HIGHLIGHT_PENDING_SLOTS; ++k)
        if (!BeingCaptured(k)) ClearSlot(k);
}

// Drops entries, pending moments and markers alike. It also clears the capturing flag, so an
// answer still on its way is ignored. The court's functions live outside this state and stay set.
void Highlight_Reset() { std::memset(&g_state, 0, sizeof g_state); }

int32_t Highlight_AnyPending()
{
    for (const HIGHLIGHT_PENDING& p : g_state.pending)
        if (p.inUse) return 1;
    return 0;
}

int32_t Highlight_IsCapturing() { return g_state.capturing ? 1 : 0; }

void Marker_Begin(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    if (!Replay_IsRecordingEnabled()) return;
    // The same a, b, c and e count as the same situation; d is not compared. Closed markers still
    // in their slot count too.
    for (const HIGHLIGHT_MARKER_SLOT& m : g_state.markers)
        if (m.inUse && m.marker.a == a && m.marker.b == b && m.marker.c == c && m.marker.e == e) return;
    // With all 16 slots taken the new marker is dropped.
    for (HIGHLIGHT_MARKER_SLOT& m : g_state.markers) {
        if (m.inUse) continue;
        m.inUse = 1;
        m.marker = REEL_MARKER{a, b, c, GameClock_GetElapsed(), -1.0f, d, e};
        return;
    }
}

void Marker_End(int32_t a, int32_t b, int32_t c)
{
    const float now = GameClock_GetElapsed();
    // Closes every marker with these three words, whatever its d and e. One begun at 10 and ended
    // at 11 is under 1.5 seconds and is freed; ended at 12 it is kept with that end time.
    for (HIGHLIGHT_MARKER_SLOT& m : g_state.markers) {
        if (!m.inUse || m.marker.a != a || m.marker.b != b || m.marker.c != c) continue;
        if (now - m.marker.start < kMarkerSettle)
            m.inUse = 0;
        else
            m.marker.end = now;
    }
}

// The upper limit for walking the indexes, not the number of usable moments: entries with a failed
// save are included, so each index still needs a validity check. ReelEntry_CountValid leaves those
// out.
int32_t ReelEntry_GetCount()
{
    int32_t n = static_cast<int32_t>(g_state.wrapped ? HIGHLIGHT_MAX_ENTRIES : g_state.count);
    for (const HIGHLIGHT_PENDING& p : g_state.pending) n += p.inUse ? 1 : 0;
    return n;
}

int32_t ReelEntry_CountValid()
{
    const uint32_t committed = g_state.wrapped ? HIGHLIGHT_MAX_ENTRIES : g_state.count;
    int32_t n = 0;
    for (uint32_t i = 0; i < committed; ++i) n += g_state.entries[i].clip != 0 ? 1 : 0;
    for (const HIGHLIGHT_PENDING& p : g_state.pending) n += p.inUse ? 1 : 0;
    return n;
}

int32_t ReelEntry_CountOfPlayer(const GAME_PLAYER* player)
{
    int32_t n = 0;
    const int32_t count = ReelEntry_GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const REEL_ENTRY* e = Entry(i);
        // A null player matches the moments that belong to a team only.
        n += e != nullptr && e->player == player ? 1 : 0;
    }
    return n;
}

int32_t ReelEntry_IsValid(int32_t index) { return Entry(index) != nullptr ? 1 : 0; }
// Points into the live state, so the record can change or be cleared by a later update, capture or
// reset; do not keep it across frames.
const REEL_ENTRY* ReelEntry_GetRecord(int32_t index) { return Entry(index); }

float ReelEntry_GetGameplayTime(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    return e != nullptr ? e->gameplayTime : 0.0f;
}

float ReelEntry_GetClockCapped(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    return e != nullptr ? e->clockCapped : 0.0f;
}

float ReelEntry_GetClock(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    return e != nullptr ? e->clock : 0.0f;
}

float ReelEntry_GetScore(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    if (e == nullptr) return kLowestScore;
    // The participants' scores add to the moment's own: 5 with participants of 2 and -1 gives 6.
    float s = e->baseScore;
    const int32_t n = e->participantCount < 16 ? e->participantCount : 16;
    for (int32_t i = 0; i < n; ++i) s += e->participants[i].score;
    return s;
}

int32_t ReelEntry_GetValue(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    // A missing entry gives 0, which a real type may also be; ReelEntry_IsValid tells them apart.
    return e != nullptr ? e->type : 0;
}

GAME_PLAYER* ReelEntry_GetPlayer(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    return e != nullptr ? e->player : nullptr;
}

TEAM_RECORD* ReelEntry_GetTeam(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    return e != nullptr ? e->team : nullptr;
}

uint32_t ReelEntry_GetActorValue(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    return e != nullptr ? e->actorValue : 0;
}

int32_t ReelEntry_GetParticipantCount(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    return e != nullptr ? e->participantCount : 0;
}

namespace {

const REEL_PARTICIPANT* Participant(int32_t index, int32_t n)
{
    const REEL_ENTRY* e = Entry(index);
    // The limit is the array's size, not the participants in use. An unused place within it reads
    // as zeros, not as missing, so callers should stay below ReelEntry_GetParticipantCount.
    return e != nullptr && n >= 0 && n < static_cast<int32_t>(HIGHLIGHT_MAX_PARTICIPANTS) ? &e->participants[n] : nullptr;
}

// Gives the first marker the test accepts, in the order they were copied, or -1 when the entry or
// a match is missing.
template <typename MATCH>
int32_t FindMarker(int32_t index, MATCH&& match)
{
    const REEL_ENTRY* e = Entry(index);
    if (e == nullptr) return -1;
    for (int32_t i = 0; i < e->markerCount && i < static_cast<int32_t>(HIGHLIGHT_MAX_MARKERS); ++i)
        if (match(e->markers[i])) return i;
    return -1;
}

}  // namespace

int32_t ReelEntry_GetParticipantKind(int32_t index, int32_t n)
{
    const REEL_PARTICIPANT* p = Participant(index, n);
    return p != nullptr ? p->kind : -1;
}

GAME_PLAYER* ReelEntry_GetParticipantPlayer(int32_t index, int32_t n)
{
    const REEL_PARTICIPANT* p = Participant(index, n);
    return p != nullptr ? p->player : nullptr;
}

TEAM_RECORD* ReelEntry_GetParticipantTeam(int32_t index, int32_t n)
{
    const REEL_PARTICIPANT* p = Participant(index, n);
    return p != nullptr ? p->team : nullptr;
}

int32_t ReelEntry_FindParticipant(int32_t index, int32_t kind)
{
    const REEL_ENTRY* e = Entry(index);
    if (e == nullptr) return -1;
    for (int32_t i = 0; i < e->participantCount && i < static_cast<int32_t>(HIGHLIGHT_MAX_PARTICIPANTS); ++i)
        if (e->participants[i].kind == kind) return i;
    return -1;
}

int32_t ReelEntry_HasParticipant(int32_t index, int32_t kind) { return ReelEntry_FindParticipant(index, kind) >= 0; }

int32_t ReelEntry_GetMarkerCount(int32_t index)
{
    const REEL_ENTRY* e = Entry(index);
    // Capture copies the markers in, so a moment still waiting for its capture reports none.
    return e != nullptr ? e->markerCount : 0;
}

const REEL_MARKER* ReelEntry_GetMarker(int32_t index, int32_t n)
{
    const REEL_ENTRY* e = Entry(index);
    return e != nullptr && n >= 0 && n < e->markerCount ? &e->markers[n] : nullptr;
}

int32_t ReelEntry_FindMarker(int32_t index, int32_t a, int32_t b)
{
    return FindMarker(index, [a, b](const REEL_MARKER& m) { return m.a == a && m.b == b; });
}

int32_t ReelEntry_FindMarkerByC(int32_t index, int32_t a, int32_t c)
{
    return FindMarker(index, [a, c](const REEL_MARKER& m) { return m.a == a && m.c == c; });
}
