/*
 * Edits the reel, a time-ordered array of events laid over clips whose tracks sit back to back in
 * one memory area. Event times count from the start of the reel, not of a clip, so adding or
 * removing a segment, or deleting or trimming a clip, also shifts later events, later clip starts
 * and the reel length. Camera events refer to an earlier camera event by array index, which is why
 * slots are opened and closed through two routines that patch those indexes. A new clip takes two
 * calls in order: the capture writes its track at the clip area's end, then the add claims those
 * bytes. Larger edits finish by seeking playback to a valid time.
 */
#include "common/code/menus/highlightcreate/reel.h"

#include <cstring>

#include "common/code/camera/cameragameplay.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replaycampresets.h"
#include "common/code/replay/replayrecorder.h"
#include "core/random.h"

namespace {

constexpr const char* kStickers[] = {
#include "common/code/menus/highlightcreate/reelstickers.inc"
};
// Keeps the table as long as the limit that the name lookup checks against, so an index that
// passes the check has an entry.
static_assert(sizeof kStickers / sizeof kStickers[0] == REEL_STICKERS);
constexpr const char* kWipes[REEL_WIPES] = {"replay_wipe_m4", "general_wipe"};
constexpr const char* kSounds[] = {
#include "common/code/menus/highlightcreate/reelsounds.inc"
};
static_assert(sizeof kSounds / sizeof kSounds[0] == REEL_SOUNDS);

// The streams a clip leaves out of the source range.
constexpr uint16_t kClipExcluded[5] = {ReplayStreamId('I', 'n'), ReplayStreamId('P', 'i'), ReplayStreamId('B', 'i'),
                                       ReplayStreamId('C', 'i'), ReplayStreamId('D', 'd')};


// The record and the state below are dereferenced without a check, so both must exist before any
// function here is called.
REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }
HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
REEL_EVENT* Events() { return Reel().events; }
int32_t Count() { return Reel().eventCount; }

bool IsCamera(const REEL_EVENT& e) { return e.kind == REEL_EVENT_CAMERA; }
bool IsMarker(const REEL_EVENT& e) { return e.kind == REEL_EVENT_SEGMENT_START || e.kind == REEL_EVENT_SEGMENT_END; }

// Removes one slot as the plain delete does: later events move down, camera links that point at
// or past it drop by one, the freed last slot is zeroed.
void RemoveSlot(int32_t index)
{
    REEL_EVENT* ev = Events();
    const int32_t n = Count();
    if (index < 0 || index >= n) return;
    std::memmove(&ev[index], &ev[index + 1], static_cast<size_t>(n - index - 1) * sizeof(REEL_EVENT));
    std::memset(&ev[n - 1], 0, sizeof(REEL_EVENT));
    Reel().eventCount = n - 1;
    // With cameras in slots 2 and 5, the second linking to 2, removing slot 1 leaves them in 1 and
    // 4 with the link at 1. A link to the removed slot itself would end up on its neighbour, so
    // callers that remove a camera mend the chain themselves.
    for (int32_t i = 0; i < n - 1; ++i)
        if (IsCamera(ev[i]) && ev[i].a.i >= index) ev[i].a.i -= 1;
}

REPLAY_BUFFER* CurrentTrack()
{
    const int32_t c = S().currentClip;
    return c >= 0 && c < static_cast<int32_t>(REEL_CLIP_SLOTS) ? Reel().clips[c].track : nullptr;
}

void MoveLaterClips(int32_t after, float by)
{
    for (int32_t i = after + 1; i < S().clipCount; ++i) Reel().clips[i].start += by;
}

// Moves the tracks of the clips after `clip` down by `bytes` (overlap-safe), each made
// relocatable first and fixed up where it lands.
void MoveTracksDown(int32_t clip, uint32_t bytes)
{
    if (bytes == 0) return;
    // Ascending order matters: each track lands in room that the deleted or shortened clip, or the
    // track before it, has already given up.
    for (int32_t i = clip + 1; i < S().clipCount; ++i) {
        REEL_CLIP& c = Reel().clips[i];
        if (c.track == nullptr) continue;
        ReplayBuffer_Pack(c.track);
        uint8_t* from = reinterpret_cast<uint8_t*>(c.track);
        std::memmove(from - bytes, from, c.size);
        c.track = reinterpret_cast<REPLAY_BUFFER*>(from - bytes);
        ReplayBuffer_Unpack(c.track);
    }
}

}  // namespace

// The three lookups return null for an index outside their table.
const char* Reel_StickerName(int32_t sticker) { return sticker >= 0 && sticker < REEL_STICKERS ? kStickers[sticker] : nullptr; }
const char* Reel_WipeName(int32_t wipe) { return wipe >= 0 && wipe < REEL_WIPES ? kWipes[wipe] : nullptr; }
const char* Reel_SoundName(int32_t sound) { return sound >= 0 && sound < REEL_SOUNDS ? kSounds[sound] : nullptr; }

// ---- Events ----

int32_t Reel_FindEvent(float time)
{
    // Gives the last event at or before the time. With events at 1, 2, 2 and 5, time 2 gives index
    // 2. Index 0 also comes back when the list is empty or its first event is later, so callers
    // must compare the time again.
    const REEL_EVENT* ev = Events();
    const int32_t n = Count();
    int32_t i = 0;
    while (i < n && ev[i].time <= time) ++i;
    return i == 0 ? 0 : i - 1;
}

int32_t Reel_InsertEvent(float time, int32_t kind)
{
    REEL_EVENT* ev = Events();
    // The move further down writes one slot past the current count, so a full array has to be
    // refused here.
    if (ev[REEL_MAX_EVENTS - 1].kind != REEL_EVENT_NONE || Count() >= static_cast<int32_t>(REEL_MAX_EVENTS)) {
        HighlightCreate_Message(HC_TEXT_EVENTS_FULL);
        return -1;
    }
    const int32_t n = Count();
    if (n == 0) {
        Reel().eventCount = 1;
        return 0;
    }
    int32_t p = n;
    if (kind == REEL_EVENT_SEGMENT_START) {
        // A start marker goes behind the events that share its time, unless the last of them is a
        // start marker too, when it goes in front of that one. With events at 1, 4, 4 and 6, a
        // start at 4 first finds index 2 and then steps to 3. Reel_AddSegment delays whatever
        // follows the marker, so events already at that time stay ahead of the segment.
        for (int32_t i = 0; i < n; ++i) {
            const bool nextLater = i + 1 >= n || ev[i + 1].time > time;
            if (ev[i].time > time || (ev[i].time == time && nextLater)) {
                p = i;
                break;
            }
        }
        if (p < n && ev[p].time == time && ev[p].kind != REEL_EVENT_NONE && ev[p].kind != REEL_EVENT_SEGMENT_START) ++p;
    } else if (kind == REEL_EVENT_SEGMENT_END) {
        // An end marker goes in front of whatever shares its time, so events that resume at that
        // moment stay outside the segment.
        for (int32_t i = 0; i < n; ++i)
            if (ev[i].time >= time) {
                p = i;
                break;
            }
    } else {
        // One event of a kind is allowed at a given time. The walk back covers the run of events
        // with exactly this time and stops at the first earlier one.
        for (int32_t i = Reel_FindEvent(time); i >= 0 && ev[i].time == time; --i)
            if (ev[i].kind == kind) {
                HighlightCreate_Message(HC_TEXT_EVENT_THERE);
                return -1;
            }
        for (int32_t i = 0; i < n; ++i)
            if (ev[i].time >= time) {
                p = i;
                break;
            }
        // At the very time a segment ends, the event goes behind the end marker and so does not
        // become part of the segment.
        if (p < n && ev[p].time == time && ev[p].kind == REEL_EVENT_SEGMENT_END) ++p;
    }
    std::memmove(&ev[p + 1], &ev[p], static_cast<size_t>(n - p) * sizeof(REEL_EVENT));
    if (p == n) std::memset(&ev[p], 0, sizeof(REEL_EVENT));
    // The count is not raised yet, so the loop runs to n inclusive to reach the last moved event.
    // Links at or past the new slot follow their target up by one, and a link of -1 stays as it
    // is.
    for (int32_t i = 0; i <= n; ++i)
        if (IsCamera(ev[i]) && ev[i].a.i >= p) ev[i].a.i += 1;
    Reel().eventCount = n + 1;
    return p;
}

int32_t Reel_AddEvent(float time, int32_t kind, REEL_WORD a, REEL_WORD b, uint32_t flagBits)
{
    const int32_t i = Reel_InsertEvent(time, kind);
    if (i < 0) return -1;
    // The new slot still holds the event it was copied from: none of that may stay, or a
    // sound would carry a camera's player reference into the saved reel.
    REEL_EVENT& e = Events()[i];
    std::memset(&e, 0, sizeof e);
    e.time = time;
    e.kind = kind;
    e.a = a;
    e.b = b;
    e.flags = flagBits & 3u;
    return i;
}

int32_t Reel_AddFullEvent(float time, int32_t kind, REEL_WORD a, REEL_WORD b, intptr_t c, int32_t follow, int32_t side,
                          float zoom, const float* vectorA, const float* vectorB)
{
    // Bit 0 holds follow and bit 1 a positive side, so sides 0 and -1 are stored alike.
    const int32_t i = Reel_AddEvent(time, kind, a, b, (follow ? 1u : 0u) | (side > 0 ? 2u : 0u));
    if (i < 0) return -1;
    REEL_EVENT& e = Events()[i];
    e.c = c;
    e.zoom = zoom;
    // A null vector leaves the zeros that Reel_AddEvent put there.
    if (vectorA != nullptr) std::memcpy(e.vectorA, vectorA, sizeof e.vectorA);
    if (vectorB != nullptr) std::memcpy(e.vectorB, vectorB, sizeof e.vectorB);
    return i;
}

void Reel_RelinkCameraEvents()
{
    // Rebuilds the chain from array order: cameras in slots 1, 4 and 6 get the links -1, 1 and 4.
    // Needed after removals that may have taken several cameras out at once.
    int32_t previous = -1;
    for (int32_t i = 0; i < Count(); ++i)
        if (IsCamera(Events()[i])) {
            Events()[i].a.i = previous;
            previous = i;
        }
}

void Reel_DeleteEvent(int32_t index)
{
    REEL_EVENT* ev = Events();
    if (index < 0 || index >= Count()) return;
    const int32_t kind = ev[index].kind;
    if (kind == REEL_EVENT_NONE) return;
    // Deleting either marker deletes the whole segment with the events inside it. Segments do not
    // nest, so the nearest opposite marker is the partner, and without one nothing is changed.
    if (kind == REEL_EVENT_SEGMENT_START || kind == REEL_EVENT_SEGMENT_END) {
        int32_t s = index, e = index;
        if (kind == REEL_EVENT_SEGMENT_START) {
            for (e = index + 1; e < Count() && ev[e].kind != REEL_EVENT_SEGMENT_END; ++e) {}
            if (e >= Count()) return;
        } else {
            for (s = index - 1; s >= 0 && ev[s].kind != REEL_EVENT_SEGMENT_START; --s) {}
            if (s < 0) return;
        }
        const float startTime = ev[s].time;
        const float length = ev[e].time - startTime;
        // Written as a negated comparison so that a NaN length is refused along with zero and
        // negative ones.
        if (!(length > 0.0f)) return;
        RemoveSlot(e);
        int32_t first = 0;
        while (first < Count() && ev[first].time < startTime) ++first;
        // Runs downwards so that the indexes still to be removed stay valid. The range begins at
        // the first event with the start marker's time, so events sharing that time go too.
        for (int32_t i = e - 1; i >= first; --i) RemoveSlot(i);
        // What now sits at the first index came after the segment. For a segment from 10 to 14, an
        // event at 16 moves to 12, the clip and the reel get 4 shorter, and later clips start 4
        // sooner.
        for (int32_t i = first; i < Count(); ++i) ev[i].time -= length;
        const int32_t clip = S().currentClip;
        if (clip >= 0 && clip < S().clipCount) Reel().clips[clip].length -= length;
        S().reelLength -= length;
        MoveLaterClips(clip, -length);
        Reel_RelinkCameraEvents();
        ReelPlay_Seek(startTime);
        return;
    }
    // Has to run before the slot is removed, because the event is passed by its index.
    if (kind == REEL_EVENT_CAMERA || kind == REEL_EVENT_SPEED) ReelPlay_ApplyEvent(index, S().reelTime, -0.01f);
    if (kind == REEL_EVENT_CAMERA) {
        // The next camera inherits the deleted one's link, so the chain skips it. With cameras in
        // 2, 5 and 8, deleting 5 links the last one to 2, and the removal then moves it to slot 7.
        // The inherited link lies below the removed index, so RemoveSlot leaves it alone.
        for (int32_t i = index + 1; i < Count(); ++i)
            if (IsCamera(ev[i])) {
                ev[i].a.i = ev[index].a.i;
                break;
            }
    }
    RemoveSlot(index);
    // The running wipe, flash and sticker are ended whatever kind of event was deleted.
    ReelPlay_StopWipe();
    S().flashLength = 0.0f;
    S().stickerLength = 0.0f;
}

// ---- Replay segments ----

int32_t Reel_FindSegmentStart(float time)
{
    if (Count() == 0) return -1;
    // Walks back to the nearest marker: a start means the time lies in its segment, an end means
    // it lies behind one. At exactly the end marker's time the end is met first, so the result is
    // -1 unless another segment starts there.
    for (int32_t i = Reel_FindEvent(time); i >= 0; --i) {
        // Needed for the index 0 that Reel_FindEvent returns when even the first event is later.
        if (Events()[i].time > time) continue;
        if (Events()[i].kind == REEL_EVENT_SEGMENT_START) return i;
        if (Events()[i].kind == REEL_EVENT_SEGMENT_END) return -1;
    }
    return -1;
}

int32_t Reel_FindSegmentEnd(float time)
{
    const REEL_EVENT* ev = Events();
    const int32_t s = Reel_FindSegmentStart(time);
    if (s >= 0) {
        for (int32_t i = s + 1; i < Count(); ++i)
            if (ev[i].kind == REEL_EVENT_SEGMENT_END && ev[i].time >= time) return i;
        return -1;
    }
    // Outside a segment, an end marker still counts when it lies exactly at this time.
    for (int32_t i = 0; i < Count(); ++i)
        if (ev[i].time == time && ev[i].kind == REEL_EVENT_SEGMENT_END) return i;
    return -1;
}

int32_t Reel_IsInSegment(float time, int32_t markersCount)
{
    const REEL_EVENT* ev = Events();
    // With markersCount set, a time that falls on a marker counts as outside, which lets a new
    // segment begin where another starts or ends. Without it, a segment from 10 to 14 contains its
    // start time 10.
    if (markersCount)
        for (int32_t i = 0; i < Count(); ++i)
            if (ev[i].time == time && IsMarker(ev[i])) return 0;
    const int32_t s = Reel_FindSegmentStart(time);
    const int32_t e = Reel_FindSegmentEnd(time);
    if (s < 0 || e < 0) return 0;
    return ev[s].time <= time && time <= ev[e].time ? 1 : 0;
}

int32_t Reel_AddSegment(float reelTime, int32_t* endIndex)
{
    // Set first so that the early returns leave -1 with the caller.
    if (endIndex != nullptr) *endIndex = -1;
    HIGHLIGHTCREATE_STATE& s = S();
    // The marks are times in the source track. Marks at 20 and 23 inserted at reel time 10 give a
    // start at 10 and an end at 13, and the reel grows by 3.
    const float length = s.markBSource - s.markASource;
    if (!(length > 0.0f)) return 0;
    if (Reel_IsInSegment(reelTime, 1)) {
        HighlightCreate_Message(HC_TEXT_NO_NESTING);
        return 0;
    }
    // Both markers go in or neither: a start without its end would swallow the reel's rest.
    if (Count() + 2 > static_cast<int32_t>(REEL_MAX_EVENTS)) {
        HighlightCreate_Message(HC_TEXT_EVENTS_FULL);
        return 0;
    }
    REPLAY_BUFFER* track = CurrentTrack();
    const float source = track != nullptr ? ReplayBuffer_GetTime(track) : s.clipTime;
    // The start marker keeps the track time being left and the mark to play from. The end marker
    // keeps the mark to stop at and the same track time to return to.
    const int32_t start = Reel_AddEvent(reelTime, REEL_EVENT_SEGMENT_START, ReelWord_Float(source), ReelWord_Float(s.markASource), 0);
    if (start < 0) return 0;
    // Later events must move before the end marker goes in, or it would be placed among events
    // still at their old times and break the time order.
    for (int32_t i = start + 1; i < Count(); ++i) Events()[i].time += length;
    MoveLaterClips(s.currentClip, length);
    const int32_t end = Reel_AddEvent(reelTime + length, REEL_EVENT_SEGMENT_END, ReelWord_Float(s.markBSource), ReelWord_Float(source), 0);
    if (endIndex != nullptr) *endIndex = end;
    if (s.currentClip >= 0 && s.currentClip < s.clipCount) Reel().clips[s.currentClip].length += length;
    s.reelLength += length;
    return 1;
}

int32_t Reel_ReverseSegment(float time)
{
    if (!Reel_IsInSegment(time, 0)) {
        HighlightCreate_Message(HC_TEXT_NO_SEGMENT);
        return 0;
    }
    const int32_t s = Reel_FindSegmentStart(time);
    const int32_t e = Reel_FindSegmentEnd(time);
    if (s < 0 || e < 0 || e >= Count()) return 0;
    REEL_EVENT* ev = Events();
    // Swaps the two source marks and flips bit 0 on both markers, so a segment from 20 to 23
    // becomes one from 23 to 20. Its reel times and length stay the same, and a second call
    // restores it.
    const REEL_WORD b = ev[s].b;
    ev[s].b = ev[e].a;
    ev[e].a = b;
    ev[s].flags ^= 1u;
    ev[e].flags ^= 1u;
    return 1;
}

// ---- Clips ----

float Reel_ClipStart(int32_t clip) { return clip < 0 || clip >= static_cast<int32_t>(REEL_CLIP_SLOTS) ? 0.0f : Reel().clips[clip].start; }

// Uses the next clip's stored start where there is one, so that the two clips share one exact
// boundary value. Reel_DeleteClip compares event times with it for equality.
float Reel_ClipEnd(int32_t clip)
{
    const int32_t n = S().clipCount;
    if (clip < 0 || clip >= n) return 0.0f;
    if (clip + 1 < n) return Reel().clips[clip + 1].start;
    return Reel().clips[clip].start + Reel().clips[clip].length;
}

REPLAY_BUFFER* Reel_GetSourceTrack()
{
    uint8_t* source = HighlightCreate_GetSourceReplay();
    if (source == nullptr) return nullptr;
    return reinterpret_cast<REPLAY_BLOCK*>(source)->buffer;
}

int32_t Reel_CaptureClip(uint8_t* destination, uint32_t* size)
{
    HIGHLIGHTCREATE_STATE& s = S();
    REPLAY_BUFFER* source = Reel_GetSourceTrack();
    if (source == nullptr || destination == nullptr || s.clipStart == nullptr) return 0;
    // Measures the range without the excluded streams. The same list must go to the copy below, or
    // the size check would not match what is written.
    const uint32_t range = ReplayBuffer_GetClipSize(source, s.inPoint, s.outPoint, kClipExcluded, 5);
    if (range == 0) return 0;
    // Header, the static area and its end, the end record: what the copy adds to the records.
    const uint32_t need = range + REPLAY_HEADER_SIZE + static_cast<uint32_t>(source->ringStart - source->dataStart) + 16u;
    uint8_t* areaEnd = s.clipStart + REEL_CLIP_AREA_SIZE;
    const uint32_t free = destination < areaEnd ? static_cast<uint32_t>(areaEnd - destination) : 0u;
    // Checked before the track is initialised, so a range that is too big leaves the destination
    // untouched.
    if (need > free) {
        // Only a new clip is reported with the bytes missing; a trim's copy always fits.
        if (s.flags & HC_FLAG_TRIM_NEW) HighlightCreate_Message(HC_TEXT_CLIP_TOO_BIG);
        return 0;
    }
    // The track first gets the free room up to the area's end, and is then cut to the bytes it
    // used. That figure becomes the clip's size, by which the next track is placed.
    REPLAY_BUFFER* track = ReplayBuffer_Init(destination, free);
    if (track == nullptr || !ReplayBuffer_CopyClip(track, source, s.inPoint, s.outPoint, 5, kClipExcluded)) return 0;
    const uint32_t used = ReplayBuffer_Trim(track);
    if (used == 0) return 0;
    if (size != nullptr) *size = used;
    return 1;
}

void Reel_AddClip(uint32_t size)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // Stops one short of the slot count, so the last slot stays unused. Nothing is changed or
    // reported in that case.
    if (s.clipCount + 1 >= static_cast<int32_t>(REEL_CLIP_SLOTS)) return;
    const int32_t i = s.clipCount;
    REEL_CLIP& c = Reel().clips[i];
    // The capture must have written its track at this very address, since the area's end moves
    // past it below.
    c.track = reinterpret_cast<REPLAY_BUFFER*>(s.clipEnd);
    c.size = size;
    c.length = ReplayBuffer_GetDuration(c.track);
    c.start = i == 0 ? 0.0f : Reel().clips[i - 1].start + Reel().clips[i - 1].length;
    s.reelLength += c.length;
    s.clipEnd += size;
    s.clipCount = i + 1;
    s.currentClip = i;
    ReelPlay_SetSource(c.track, 0.0f);
    s.clipTime = 0.0f;
    s.reelTime = c.start;
    // The first clip gets no automatic camera or wipe.
    if (s.clipCount < 2) return;
    int32_t camera = REEL_DEFAULT_CAMERA, wipe = 0;
    bool cameraFound = false, wipeFound = false;
    // Looks back from the new clip's start for the latest camera and wipe. One lying exactly on
    // the start sets its value to -1, which means that nothing is to be added, and if none is
    // found the defaults stay.
    for (int32_t k = Reel_FindEvent(c.start); k >= 0 && k < Count() && !(cameraFound && wipeFound); --k) {
        const REEL_EVENT& e = Events()[k];
        if (e.time > c.start) continue;
        if (!cameraFound && IsCamera(e)) {
            camera = e.time < c.start ? e.b.i : -1;
            cameraFound = true;
        }
        if (!wipeFound && e.kind == REEL_EVENT_WIPE) {
            wipe = e.time < c.start ? e.b.i : -1;
            wipeFound = true;
        }
    }
    if (camera >= 0) {
        // Starting from the camera in force makes the loop draw at least once. The draw gives
        // types 2 to 54, so types 0 and 1, which need a steering record, do not come up.
        int32_t r = camera;
        // Some type other than the one in force is always offered (0 and 1 are); the draw ends.
        for (int32_t tries = 0; tries < 10000 && (r == camera || !Reel_IsCameraOffered(r)); ++tries)
            r = static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % 53u) + 2;
        // Tested again because the loop can also end by running out of tries, and then no camera
        // is inserted.
        if (r != camera && Reel_IsCameraOffered(r)) {
            // The side has its own generator, seeded once with a constant, so its sequence repeats
            // from run to run and does not depend on other uses of the global one.
            static RANDOM_GENERATOR side;
            static bool seeded = false;
            if (!seeded) {
                Rand_Seed(&side, 0x5EED5u);
                seeded = true;
            }
            // Set before the call because HighlightCreate_InsertCamera reads follow and distance
            // from the state.
            s.flags |= HC_FLAG_FOLLOW;
            s.steering.distance = 600.0f;
            HighlightCreate_InsertCamera(r, (Rand_Next64(&side) & 1u) ? 1 : -1);
        }
    }
    if (wipe >= 0)
        Reel_AddEvent(c.start, REEL_EVENT_WIPE, ReelWord_Int(0), ReelWord_Int(static_cast<int32_t>(Rand_GlobalNext64() & 1u)), 0);
}

int32_t Reel_DeleteClip()
{
    HIGHLIGHTCREATE_STATE& s = S();
    const int32_t clip = s.currentClip;
    // The last remaining clip cannot be deleted.
    if (s.clipCount < 2 || clip < 0 || clip >= s.clipCount) return 0;
    REEL_CLIP& c = Reel().clips[clip];
    // Copied out now because the reference names a slot, which receives the next clip's data
    // further down.
    const float start = c.start, end = Reel_ClipEnd(clip), length = c.length;
    const uint32_t size = c.size;
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const REEL_EVENT& e = Events()[i];
        if (e.time < start || e.time > end) continue;
        // A segment start exactly on the boundary belongs to the next clip, so it is kept here and
        // moved by the loop below. With clips at 0, 10 and 25, deleting the second takes a start
        // marker from 25 to 10 and an event from 30 to 15.
        if (e.time == end && e.kind == REEL_EVENT_SEGMENT_START) continue;
        RemoveSlot(i);
    }
    for (int32_t i = 0; i < Count(); ++i)
        if (Events()[i].time > end || (Events()[i].time == end && Events()[i].kind == REEL_EVENT_SEGMENT_START))
            Events()[i].time -= length;
    // Must come before the slots shift, because it finds the later tracks by their present slots
    // and updates their pointers there.
    MoveTracksDown(clip, size);
    for (int32_t i = clip + 1; i < s.clipCount; ++i) {
        Reel().clips[i].start -= length;
        Reel().clips[i - 1] = Reel().clips[i];
    }
    Reel().clips[s.clipCount - 1] = REEL_CLIP{};
    s.clipCount -= 1;
    s.reelLength -= length;
    s.clipEnd = s.clipEnd - size < s.clipStart ? s.clipStart : s.clipEnd - size;
    s.currentClip = clip - 1 < 0 ? 0 : clip - 1;
    // RemoveSlot only shifts links, so the chain is rebuilt in case cameras were among the removed
    // events.
    Reel_RelinkCameraEvents();
    ReelPlay_Seek(Reel().clips[s.currentClip].start);
    return 1;
}

int32_t Reel_TrimClip()
{
    HIGHLIGHTCREATE_STATE& s = S();
    const int32_t clip = s.currentClip;
    if (clip < 0 || clip >= s.clipCount) return 0;
    REEL_CLIP& c = Reel().clips[clip];
    // The old start, length and points are kept because the event shifts below are worked out from
    // the clip as it was before the trim.
    const float start = c.start, oldLength = c.length, in = s.inPoint, out = s.outPoint;
    const uint32_t oldSize = c.size;
    uint32_t size = 0;
    if (!Reel_CaptureClip(reinterpret_cast<uint8_t*>(c.track), &size) || size > oldSize) return 0;
    const uint32_t saved = oldSize - size;
    MoveTracksDown(clip, saved);
    s.clipEnd -= saved;
    c.size = size;
    // The length is measured on the new track, not taken as out minus in, so the timeline matches
    // what was really copied.
    const float duration = ReplayBuffer_GetDuration(c.track);
    if (in > 0.0f)
        for (int32_t i = Count() - 1; i >= 0; --i)
            if (Events()[i].time >= start && Events()[i].time < start + in) Reel_DeleteEvent(i);
    if (out < oldLength)
        for (int32_t i = Count() - 1; i >= 0; --i)
            if (Events()[i].time > start + out && Events()[i].time <= start + oldLength) Reel_DeleteEvent(i);
    // For a clip at 10 of length 20 trimmed to 4 and 15, a copy lasting 11 gives a cut of 9. An
    // event at 18 moves by the in point to 14, and one at 32 in a later clip moves by the cut to
    // 23.
    const float cut = oldLength - duration;
    for (int32_t i = 0; i < Count(); ++i) {
        REEL_EVENT& e = Events()[i];
        if (e.time >= start + oldLength)
            e.time -= cut;
        else if (e.time >= start + in)
            e.time -= in;
    }
    c.length = duration;
    // Starts are summed afresh from the lengths, so the clips stay end to end and the reel length
    // equals their sum.
    float sum = 0.0f;
    for (int32_t i = 0; i < s.clipCount; ++i) {
        Reel().clips[i].start = sum;
        sum += Reel().clips[i].length;
    }
    s.reelLength = sum;
    ReelPlay_Seek(c.start);
    s.editMode = HC_MODE_TIMELINE;
    ReelPlay_ApplyCamera();
    return 1;
}

float Reel_GetOutputLength()
{
    const float reel = S().reelLength;
    // Walking backwards, n is the time of the next speed event, where the current one stops
    // acting. In a reel of 60 with speed 0.5 at 20 and 1 at 30, the ten units between them take
    // twenty, so the result is 70, and a pause of 2 makes it 72.
    float length = reel, n = reel;
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const REEL_EVENT& e = Events()[i];
        // An event at or past the reel's end makes the whole result 0.
        if (e.time >= reel) return 0.0f;
        if (e.kind == REEL_EVENT_PAUSE) length += e.b.f;
        if (e.kind == REEL_EVENT_SPEED) {
            // Speeds under 0.1 add nothing, which keeps the division away from zero, yet they
            // still bound the speed event before them.
            if (e.b.f >= 0.1f && e.time < n) length += (n - e.time) * (1.0f / e.b.f - 1.0f);
            n = e.time;
        }
    }
    return length;
}

// ---- Cameras ----

int32_t Reel_IsCameraOffered(int32_t type)
{
    if (type == 0 || type == 1) return 1;
    if (type < 2 || type >= REEL_CAMERA_TYPES) return 0;
    switch (type) {
    case 6: case 7: case 18: case 19: case 28: case 30: case 36: case 38: case 40: return 0;
    default: break;
    }
    // Types 2 to 20 map to gameplay cameras 0 to 18, and types from 21 up map to replay presets
    // counted from 0, so type 21 asks for preset 0.
    if (type <= 20) return CameraType_IsAvailable(type - 2);
    return ReplayCamPresets_Get(type - 21) != nullptr ? 1 : 0;
}

uint32_t Reel_CameraName(int32_t type)
{
    // Gameplay cameras bring their own names. The others step by two from the first text, so type
    // 1 gives 0x6C3E0403, and a type out of range falls back to the first text.
    if (type >= 2 && type <= 20) return CameraType_GetName(type - 2);
    // Free and replay cameras have names of their own, clear of the editor's other texts.
    return type >= 0 && type < REEL_CAMERA_TYPES ? HighlightCreate_TextOf(HC_TEXT_CAMERA_FIRST, static_cast<uint32_t>(type)) : HC_TEXT_CAMERA_FIRST;
}

void HighlightCreate_InsertCamera(int32_t type, int32_t side)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const int32_t follow = (s.flags & HC_FLAG_FOLLOW) != 0 ? 1 : 0;
    int32_t i;
    // Types 0 and 1 also store the steered eye, target and player, with player 0 saved as -1. For
    // the other types the vectors stay zero and the player is -1.
    if (type == 0 || type == 1)
        i = Reel_AddFullEvent(s.reelTime, REEL_EVENT_CAMERA, ReelWord_Int(-1), ReelWord_Int(type),
                              s.steering.player != 0 ? s.steering.player : -1, follow, side, s.steering.distance,
                              s.steering.eye, s.steering.target);
    else
        i = Reel_AddFullEvent(s.reelTime, REEL_EVENT_CAMERA, ReelWord_Int(-1), ReelWord_Int(type), -1, follow, side,
                              s.steering.distance, nullptr, nullptr);
    // Steering ends even when the event was refused, but only an event that got a slot is applied.
    s.flags &= ~static_cast<uint32_t>(HC_FLAG_STEERING);
    if (i >= 0) ReelPlay_ApplyEvent(i, s.reelTime, 0.0f);
}
