#include "common/code/menus/highlightcreate/reelplay.h"

#include <cstring>

#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/replay/replaybuffer.h"

namespace {

REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }
HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
REEL_EVENT* Events() { return Reel().events; }
int32_t Count() { return Reel().eventCount; }

REPLAY_BUFFER* Track(int32_t clip)
{
    return clip >= 0 && clip < S().clipCount ? Reel().clips[clip].track : nullptr;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

void SetSourceTime(float t)
{
    REPLAY_BUFFER* track = Track(S().currentClip);
    if (track != nullptr) ReelPlay_SetSource(track, t);
}

void TakeCamera(const REEL_EVENT& e)
{
    HIGHLIGHTCREATE_STATE& s = S();
    s.cameraType = e.b.i;
    std::memcpy(s.cameraEye, e.vectorA, sizeof s.cameraEye);
    std::memcpy(s.cameraTarget, e.vectorB, sizeof s.cameraTarget);
    s.cameraZoom = e.zoom;
    s.cameraSide = (e.flags & 2u) ? 1 : -1;
    if (e.flags & 1u)
        s.flags |= HC_FLAG_FOLLOW;
    else
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_FOLLOW);
    ReelPlay_ApplyCamera();
}

// A track position from the segment marker at `e` for the play position `reelTime`.
void SourceFromMarker(float base, const REEL_EVENT& e, float reelTime, bool reversed)
{
    const float d = reelTime - e.time;
    SetSourceTime(base + (reversed ? -d : d));
}

void SetReversed(bool on)
{
    if (on)
        S().flags |= HC_FLAG_REVERSED;
    else
        S().flags &= ~static_cast<uint32_t>(HC_FLAG_REVERSED);
}

void StartSound(int32_t index)
{
    HIGHLIGHTCREATE_STATE& s = S();
    int32_t slot = -1;
    for (int32_t i = 0; i < 3 && slot < 0; ++i)
        if (s.soundVoice[i] < 0) slot = i;
    if (slot < 0) {
        slot = 0;
        for (int32_t i = 1; i < 3; ++i)
            if (s.soundStart[i] < s.soundStart[slot]) slot = i;
        s.soundVoice[slot] = -1;  // its sound is stopped first
    }
    if (ReelSfx_Play(Events()[index].b.i, slot)) s.soundStart[slot] = Events()[index].time;
}

}  // namespace

void ReelPlay_SetSource(REPLAY_BUFFER* track, float sourceTime)
{
    if (track == nullptr) return;
    const float duration = ReplayBuffer_GetDuration(track);
    ReplayBuffer_SetTime(track, Clamp(sourceTime, 0.0f, duration));
    ReplayBuffer_Play(track);
}

void ReelPlay_StopWipe() { S().wipePlaying = 0; }

void ReelPlay_DefaultCamera()
{
    HIGHLIGHTCREATE_STATE& s = S();
    s.flags |= HC_FLAG_FOLLOW;
    s.cameraZoom = 600.0f;
    s.cameraType = REEL_DEFAULT_CAMERA;
    s.cameraSide = 1;
}

void ReelPlay_TakeCurrentCamera()
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.cameraType == 0 || s.cameraType == 1) std::memcpy(s.cameraEye, s.steering.eye, sizeof s.cameraEye);
}

void ReelPlay_ApplyCamera()
{
    // The camera the playback uses is the state's; the game's camera reads it while the editor runs.
}

void ReelPlay_ApplyEvent(int32_t index, float t0, float d)
{
    if (index < 0 || index >= Count()) return;
    HIGHLIGHTCREATE_STATE& s = S();
    const REEL_EVENT& e = Events()[index];
    const bool forwards = d >= 0.0f;
    const bool reversed = (e.flags & 1u) != 0;
    switch (e.kind) {
    case REEL_EVENT_CAMERA:
        if (forwards) {
            TakeCamera(e);
        } else {
            const int32_t p = e.a.i;
            if (p >= 0 && p < Count() && Events()[p].kind == REEL_EVENT_CAMERA) {
                TakeCamera(Events()[p]);
            } else if (p < 0) {
                ReelPlay_DefaultCamera();
                ReelPlay_ApplyCamera();
            } else {
                int32_t first = index;
                for (int32_t i = 0; i < index; ++i)
                    if (Events()[i].kind == REEL_EVENT_CAMERA) {
                        first = i;
                        break;
                    }
                TakeCamera(Events()[first]);
            }
        }
        break;
    case REEL_EVENT_SEGMENT_START:
        if (forwards) {
            SetReversed(reversed);
            SourceFromMarker(e.b.f, e, s.reelTime, reversed);
        } else {
            SetReversed(false);
            if (s.currentClip + 1 < s.clipCount && Reel().clips[s.currentClip + 1].start == e.time) break;
            SourceFromMarker(e.a.f, e, s.reelTime, false);
        }
        break;
    case REEL_EVENT_SEGMENT_END:
        if (forwards) {
            SetReversed(false);
            if (s.currentClip >= 0 && s.currentClip < s.clipCount && Reel().clips[s.currentClip].start == e.time) break;
            SourceFromMarker(e.b.f, e, s.reelTime, false);
        } else {
            SetReversed(reversed);
            SourceFromMarker(e.a.f, e, s.reelTime, reversed);
        }
        break;
    case REEL_EVENT_SPEED: s.speed = forwards ? e.b.f : e.a.f; break;
    case REEL_EVENT_STICKER:
        if (forwards) {
            s.sticker = e.a.i;
            s.stickerX = e.vectorA[0];
            s.stickerY = e.vectorA[1];
            s.stickerScale = e.vectorA[2];
            s.stickerLength = s.stickerLeft = e.b.f;
        } else {
            s.stickerLength = 0.0f;
        }
        break;
    case REEL_EVENT_WIPE:
        ReelPlay_StopWipe();
        if (forwards && e.b.i >= 0) s.wipePlaying = 1;
        break;
    case REEL_EVENT_FLASH:
        if (forwards) {
            s.flashColour = static_cast<uint32_t>(e.a.i);
            s.flashLength = s.flashLeft = e.b.f;
        } else {
            s.flashLength = 0.0f;
        }
        break;
    case REEL_EVENT_PAUSE:
        if (!forwards)
            s.freezeLeft = 0.0f;
        else if (e.time != t0)
            s.freezeLeft = e.b.f;
        break;
    case REEL_EVENT_SOUND:
        if (d > 0.0f && e.time != t0 && e.b.i >= 0 && e.b.i < REEL_SOUNDS) StartSound(index);
        break;
    default: break;
    }
}

void ReelPlay_ApplyRange(float t0, float d)
{
    const float reel = S().reelLength;
    if (d >= 0.0f) {
        int32_t i = 0;
        while (i < Count() && Events()[i].time < t0) ++i;
        for (; i < Count(); ++i) {
            const float t = Events()[i].time;
            if (t > t0 + d || t >= reel) break;
            ReelPlay_ApplyEvent(i, t0, d);
        }
        return;
    }
    if (Count() == 0) return;
    for (int32_t i = Reel_FindEvent(t0); i >= 0; --i) {
        const float t = Events()[i].time;
        if (t0 < t) continue;
        if (t < t0 + d || t <= 0.0f) break;
        ReelPlay_ApplyEvent(i, t0, d);
    }
}

void ReelPlay_Seek(float t)
{
    HIGHLIGHTCREATE_STATE& s = S();
    ReelPlay_StopWipe();
    s.flashLength = 0.0f;
    s.stickerLength = 0.0f;
    ReelSfx_StopAll();
    const int32_t n = s.clipCount;
    int32_t clip = n - 1;
    for (int32_t i = 0; i < n; ++i) {
        const float end = Reel_ClipEnd(i);
        if (Reel().clips[i].start <= t && (end > t || end >= s.reelLength)) {
            clip = i;
            break;
        }
    }
    if ((s.flags & (HC_FLAG_MARKING | HC_FLAG_MARKS_AGAIN)) && clip != s.currentClip) return;
    s.reelTime = t;
    if (clip < 0) return;
    const REEL_CLIP& c = Reel().clips[clip];
    if (t <= Reel_ClipEnd(clip))
        s.clipTime = t - c.start > 0.0f ? t - c.start : 0.0f;
    else
        s.clipTime = c.length;
    SetReversed(false);
    s.currentClip = clip;
    // A slot without a track cannot be played; the seek stops on it instead of leaving the screen.
    if (c.track == nullptr) return;
    ReelPlay_SetSource(c.track, 0.0f);
    if (t != c.start) {
        float source = s.clipTime;
        for (int32_t i = Count() > 0 ? Reel_FindEvent(t) : -1; i >= 0; --i) {
            const REEL_EVENT& e = Events()[i];
            if (e.time > t) continue;
            if (e.time < c.start) break;
            if (e.kind == REEL_EVENT_SEGMENT_START || e.kind == REEL_EVENT_SEGMENT_END) {
                const bool reversed = e.kind == REEL_EVENT_SEGMENT_START && (e.flags & 1u) != 0;
                SetReversed(reversed);
                source = e.b.f + (reversed ? -(t - e.time) : (t - e.time));
                break;
            }
        }
        ReelPlay_SetSource(c.track, source > 0.0f ? source : 0.0f);
    }
    bool camera = false, speed = false;
    for (int32_t i = Count() > 0 ? Reel_FindEvent(t) : -1; i >= 0 && !(camera && speed); --i) {
        const REEL_EVENT& e = Events()[i];
        if (e.time > t) continue;
        if (!camera && e.kind == REEL_EVENT_CAMERA) {
            ReelPlay_ApplyEvent(i, t, 1.0f);
            camera = true;
        }
        if (!speed && e.kind == REEL_EVENT_SPEED) {
            ReelPlay_ApplyEvent(i, t, 1.0f);
            speed = true;
        }
    }
    if (!camera) ReelPlay_DefaultCamera();
    if (!speed) s.speed = 1.0f;
    ReelPlay_ApplyCamera();
}

void ReelPlay_Step(float d)
{
    HIGHLIGHTCREATE_STATE& s = S();
    REPLAY_BUFFER* track = Track(s.currentClip);
    if (s.playing && s.freezeLeft > 0.0f) {
        if (d <= s.freezeLeft) {
            s.freezeLeft -= d;
            if (track != nullptr) ReplayBuffer_Advance(track, 0.0f);
            return;
        }
        d -= s.freezeLeft;
        s.freezeLeft = 0.0f;
    }
    if (d >= 0.0f) {
        const float left = s.reelLength - s.reelTime;
        if (d >= left) {
            d = left > 0.0f ? left : 0.0f;
            if (d == 0.0f) {
                s.playing = 0;
                return;
            }
        }
    } else if (s.reelTime + d < -s.introLength) {
        d = -s.introLength - s.reelTime;
    }
    if (s.playing && d > 0.0f) {
        for (int32_t i = 0; i < Count(); ++i) {
            const REEL_EVENT& e = Events()[i];
            if (e.kind == REEL_EVENT_PAUSE && e.time > s.reelTime && e.time <= s.reelTime + d) {
                d = e.time - s.reelTime;
                break;
            }
        }
    }
    const float before = s.reelTime;
    s.reelTime += d;
    if (s.reelTime < 0.0f) return;
    if (before < 0.0f) {
        ReelPlay_Seek(s.reelTime);
        ReelPlay_ApplyRange(0.0f, s.reelTime);
        return;
    }
    if (s.currentClip < 0 || s.currentClip >= s.clipCount) return;
    const REEL_CLIP& c = Reel().clips[s.currentClip];
    const float overrun = d >= 0.0f ? (s.clipTime + d) - c.length : -(s.clipTime + d);
    s.flashLeft -= d >= 0.0f ? d : -d;
    s.stickerLeft -= d >= 0.0f ? d : -d;
    if (overrun <= 0.0f) {
        s.clipTime += d;
        if (track != nullptr) ReplayBuffer_Advance(track, (s.flags & HC_FLAG_REVERSED) ? -d : d);
        if (track != nullptr) ReplayBuffer_Play(track);
        ReelPlay_ApplyRange(before, d);
        return;
    }
    if (d >= 0.0f) {
        const int32_t next = s.currentClip + 1;
        REPLAY_BUFFER* t = Track(next);
        if (t == nullptr) return;
        s.currentClip = next;
        SetReversed(false);
        ReelPlay_SetSource(t, overrun);
        s.clipTime = overrun;
        ReelPlay_ApplyRange(Reel().clips[next].start, overrun);
    } else {
        const int32_t previous = s.currentClip - 1;
        REPLAY_BUFFER* t = Track(previous);
        if (t == nullptr) return;
        s.currentClip = previous;
        SetReversed(false);
        const float length = Reel().clips[previous].length;
        ReelPlay_SetSource(t, length - overrun);
        s.clipTime = length - overrun;
        ReelPlay_ApplyRange(Reel_ClipEnd(previous), -overrun);
    }
}

// ---- Sound effects ----

int32_t ReelSfx_Play(int32_t effect, int32_t slot)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (slot < 0 || slot >= 3 || Reel_SoundName(effect) == nullptr) return 0;
    s.soundVoice[slot] = effect;
    return 1;
}

void ReelSfx_StopAll()
{
    for (int32_t& v : S().soundVoice) v = -1;
}

void ReelSfx_PauseAll() {}
void ReelSfx_ResumeAll() {}
