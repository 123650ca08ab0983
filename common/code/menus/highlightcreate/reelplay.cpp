/*
 * Moves a highlight reel's play position and keeps what depends on it in step: the current clip's
 * replay track, camera, speed, wipe, flash, sticker, sound effects and music. ReelPlay_Step moves
 * by an increment and applies the events it passes, in either direction; ReelPlay_Seek rebuilds
 * the state at a given time by searching back from it. Both depend on the event list being in
 * ascending time. Position and effects live in the shared editor state, clips and events in the
 * reel record. The picture export drives the same step with a fixed increment and holds the reel
 * until a frame is done.
 */
#include "common/code/menus/highlightcreate/reelplay.h"

#include <cmath>
#include <cstring>

#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/replay/highlightexport.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/shell/jukebox.h"
#include "audio/voicepool.h"
#include "core/hash.h"
#include "gfx/device.h"
#include "zqresource/resource.h"
#include "core/maths.h"

namespace {

REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }
HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
REEL_EVENT* Events() { return Reel().events; }
int32_t Count() { return Reel().eventCount; }

// Null for a clip number out of range as well as for a clip without a track, so callers test just
// the pointer.
REPLAY_BUFFER* Track(int32_t clip)
{
    return clip >= 0 && clip < S().clipCount ? Reel().clips[clip].track : nullptr;
}

void SetSourceTime(float t)
{
    REPLAY_BUFFER* track = Track(S().currentClip);
    if (track != nullptr) ReelPlay_SetSource(track, t);
}

// Makes a camera event the one in force: b.i is the camera type, flag bit 0 turns following on or
// off, and bit 1 picks the side, 1 or -1.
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

// The end of the reel's fade: the music stops and its voice is at full volume for the next.
void OnMusicFaded(void*)
{
    HIGHLIGHTCREATE_STATE& s = S();
    // Clearing the flag first makes a second call do nothing, so the fade's own callback and
    // EndMusicFade cannot both stop the music.
    if (!s.musicFading) return;
    s.musicFading = 0;
    VOICE_HANDLE& player = Jukebox_GetState()->player;
    // Read before the stop, so the volume can be restored on this voice even if the handle no
    // longer holds it afterwards.
    SOUND_VOICE* voice = player.voice;
    Jukebox_Stop(0);
    VoiceHandle_SetVolume(&player, 1.0f);
    if (voice != nullptr) Voice_SetVolume(voice, 1.0f);
}

constexpr float kMusicFadeSeconds = 1.4f;

// The effects pause; the music plays on and fades out, then stops.
void FadeOutMusic()
{
    HIGHLIGHTCREATE_STATE& s = S();
    ReelSfx_PauseAll();
    // ReelSfx_PauseAll pauses the music along with the effects; this sets it going again so that
    // the fade can be heard.
    Jukebox_Resume();
    // From here musicFading alone tracks the music. ReelSfx_StopAll therefore has to end the fade
    // separately from music that is playing normally.
    s.musicPlaying = s.musicPaused = 0;
    SOUND_VOICE* voice = Jukebox_GetState()->player.voice;
    s.musicFading = 1;
    // Without a voice there is nothing to fade, so the ending runs at once.
    if (voice == nullptr) {
        OnMusicFaded(nullptr);
        return;
    }
    Voice_FadeTo(voice, OnMusicFaded, 0.0f, kMusicFadeSeconds, nullptr);
}

// A fade still running is cut short: the music stops now.
void EndMusicFade()
{
    if (!S().musicFading) return;
    SOUND_VOICE* voice = Jukebox_GetState()->player.voice;
    if (voice != nullptr) Voice_CancelFade(voice);
    // The ending is run by hand, and does nothing if the flag has been cleared in the meantime.
    OnMusicFaded(nullptr);
}

// A track position from the segment marker at `e` for the play position `reelTime`.
void SourceFromMarker(float base, const REEL_EVENT& e, float reelTime, bool reversed)
{
    // With base 10, a marker at 4 and reelTime 5, the track goes to 11, or to 9 when reversed.
    // Going back over a marker makes d negative, which gives a position before the base.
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

// A watched reel's end: it plays again from its intro, or the editor's bar opens.
void EndOfWatchedReel()
{
    HIGHLIGHTCREATE_STATE& s = S();
    const uint32_t choices[2] = {HC_TEXT_WATCH_AGAIN, HC_TEXT_LEAVE_REEL};
    switch (HighlightCreate_Choose(HC_TEXT_END_OF_REEL, choices, 2, nullptr)) {
    case 0:
        // The seek comes first because it sets reelTime to 0 itself; the start of the intro is
        // written over that afterwards.
        ReelPlay_Seek(0.0f);
        s.reelTime = -s.introLength;
        s.playing = 1;
        break;
    case 1: HighlightCreate_OpenBar(s.owner); break;
    default: break;
    }
}

// A sound's end (or its release) empties its slot, unless the slot already holds another.
void OnSoundEvent(SOUND sound, int32_t, void* user)
{
    const int32_t slot = static_cast<int32_t>(reinterpret_cast<intptr_t>(user));
    HIGHLIGHTCREATE_STATE& s = S();
    // The sound is compared as well as the slot number, so a late event from an earlier sound
    // cannot empty a slot that has been reused.
    if (slot < 0 || slot >= 3 || s.sounds[slot] != sound) return;
    s.sounds[slot] = nullptr;
    s.soundVoice[slot] = -1;
}

void ReleaseSlot(int32_t slot)
{
    HIGHLIGHTCREATE_STATE& s = S();
    SOUND sound = s.sounds[slot];
    // The slot is emptied before the release, so an end callback raised by the release finds no
    // match and returns.
    s.sounds[slot] = nullptr;
    s.soundVoice[slot] = -1;
    if (sound != nullptr) Snd_Release(sound);
}

// Plays a sound event in the first free slot. With all three busy it takes the one whose event
// lies earliest on the reel: starts of 3.0, 1.5 and 2.0 give up slot 1, and on a tie the lower
// slot goes.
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
        ReleaseSlot(slot);  // its sound is stopped first
    }
    // The start is the event's reel time, not a clock time, and is stored just when the sound
    // really started.
    if (ReelSfx_Play(Events()[index].b.i, slot)) s.soundStart[slot] = Events()[index].time;
}


constexpr float kAngleScale = 32768.0f / 3.14159265f;  // radians to ANGLE16
// At the usual factor of 0.35 this is 14000 units a second, about 77 degrees, as a full turn has
// 65536 units.
constexpr float kSteerTurn = 40000.0f;                 // ANGLE16 a second at full deflection and factor 1
// About 82 degrees. Staying short of 90 keeps the cosine of the elevation positive, so the eye
// cannot tip over the top of the target and flip sides.
constexpr int32_t kSteerElevationLimit = 15000;
constexpr float kSteerNearest = 100.0f, kSteerFarthest = 3000.0f, kSteerZoom = 600.0f;
// The second mask has two bits, so either of two buttons sets it off.
constexpr uint32_t kExportPrimary = 0x4, kExportSecondary = 0xA;

// The eye at the record's distance from its target along its heading and elevation.
void PlaceSteeredEye(HC_STEERING& r)
{
    // Heading 0 puts the eye on the +z side of the target, and a positive heading swings it
    // towards -x. At distance 600 and elevation 3277 (18 degrees) the eye stands about 185 above
    // the target and 571 along z. ReelPlay_StartFreeCamera inverts these formulas, so the two must
    // change together.
    const float h = static_cast<float>(r.heading) / kAngleScale, e = static_cast<float>(r.elevation) / kAngleScale;
    r.eye[0] = r.target[0] - r.distance * std::sin(h) * std::cos(e);
    r.eye[1] = r.target[1] + r.distance * std::sin(e);
    r.eye[2] = r.target[2] + r.distance * std::cos(h) * std::cos(e);
    r.eye[3] = 1.0f;
}

}  // namespace

void ReelPlay_SetSource(REPLAY_BUFFER* track, float sourceTime)
{
    if (track == nullptr) return;
    const float duration = ReplayBuffer_GetDuration(track);
    ReplayBuffer_SetTime(track, Math_ClampFloat(sourceTime, 0.0f, duration));
    ReplayBuffer_Play(track);
}

void ReelPlay_StopWipe()
{
    HIGHLIGHTCREATE_STATE& s = S();
    // A layoutId of 0 marks a reference with no wipe in it. The stop has to come before the clear,
    // which empties the reference.
    if (s.wipe.layoutId != 0) ResourceRef_Stop(&s.wipe);
    ResourceRef_Clear(&s.wipe);
    s.wipePlaying = 0;
}

constexpr float kWipeSeconds = 2.0f;

// Starts a wipe in the one shared reference without stopping an earlier one; ReelPlay_ApplyEvent
// calls ReelPlay_StopWipe first. An unknown wipe number plays nothing.
void PlayWipe(int32_t wipe)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const char* name = Reel_WipeName(wipe);
    if (name == nullptr) return;
    // Stopped, the overlay plays its out-animation rather than vanishing.
    ResourceRef_Init(&s.wipe, nullptr, Hash_Narrow(name), kWipeSeconds);
    ResourceRef_Play(&s.wipe);
    s.wipePlaying = 1;
}

// The camera where no camera event is in force. Eye and target keep their last values.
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
    // Just types 0 and 1 take over the steered eye; for other types, and for the target, the state
    // stays as it is.
    if (s.cameraType == 0 || s.cameraType == 1) std::memcpy(s.cameraEye, s.steering.eye, sizeof s.cameraEye);
}

void ReelPlay_ApplyCamera()
{
    // The camera the playback uses is the state's; the game's camera reads it while the editor runs.
}

// Applies one event for a move of d that began at t0; the sign of d gives the direction. Forwards
// the event's new value is used, backwards the one that held before it, so that running back over
// an event undoes it. Segment markers also read s.reelTime, which must already hold the position
// after the move.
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
            // Going back, a.i is the index of the camera event in force before this one, and a
            // negative index means the default camera.
            const int32_t p = e.a.i;
            if (p >= 0 && p < Count() && Events()[p].kind == REEL_EVENT_CAMERA) {
                TakeCamera(Events()[p]);
            } else if (p < 0) {
                ReelPlay_DefaultCamera();
                ReelPlay_ApplyCamera();
            } else {
                // The stored index no longer names a camera event, so the reel's first camera
                // event is used, or this one if none comes before it.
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
            // A marker on the next clip's start lies on the boundary, and the track time already
            // set when this clip was entered from its end stands.
            if (s.currentClip + 1 < s.clipCount && Reel().clips[s.currentClip + 1].start == e.time) break;
            SourceFromMarker(e.a.f, e, s.reelTime, false);
        }
        break;
    case REEL_EVENT_SEGMENT_END:
        if (forwards) {
            SetReversed(false);
            // The segment ended together with the previous clip. The current clip starts at the
            // same time with its own track position, which the marker must not overwrite.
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
            // Both values start at the event's duration; ReelPlay_Step counts the second one down,
            // and going back sets the length to 0, as a seek does.
            s.stickerLength = s.stickerLeft = e.b.f;
        } else {
            s.stickerLength = 0.0f;
        }
        break;
    case REEL_EVENT_WIPE:
        ReelPlay_StopWipe();
        if (forwards && e.b.i >= 0) PlayWipe(e.b.i);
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
        // Sounds start on forward moves alone, and not for an event the move began on.
        if (d > 0.0f && e.time != t0 && e.b.i >= 0 && e.b.i < REEL_SOUNDS) StartSound(index);
        break;
    case REEL_EVENT_MUSIC:
        // Moving the position while the reel is stopped starts no track.
        if (s.playing) ReelMusic_Play(e.a.i, e.b.i);
        break;
    default: break;
    }
}

// Applies the events from t0 to t0 + d, both ends included, in the order they are passed. An event
// on the border of two steps therefore comes up in both, which is why freezes and sounds compare
// their time with t0.
void ReelPlay_ApplyRange(float t0, float d)
{
    const float reel = S().reelLength;
    if (d >= 0.0f) {
        int32_t i = 0;
        while (i < Count() && Events()[i].time < t0) ++i;
        for (; i < Count(); ++i) {
            const float t = Events()[i].time;
            // Events at or beyond the reel's end are not applied.
            if (t > t0 + d || t >= reel) break;
            ReelPlay_ApplyEvent(i, t0, d);
        }
        return;
    }
    if (Count() == 0) return;
    // Runs backwards so that the earliest event passed is undone last and its old value remains.
    // With t0 5 and d -2, events at 5, 4 and 3 are undone in that order, and one at 2.9 ends the
    // loop. Events at time 0 are not undone.
    for (int32_t i = Reel_FindEvent(t0); i >= 0; --i) {
        const float t = Events()[i].time;
        if (t0 < t) continue;
        if (t < t0 + d || t <= 0.0f) break;
        ReelPlay_ApplyEvent(i, t0, d);
    }
}

// Rebuilds the playback state for time t from nothing: effects off, clip chosen, track placed,
// then camera and speed taken from the latest events at or before t. Sounds, flashes, stickers,
// wipes and freezes are not started by it.
void ReelPlay_Seek(float t)
{
    HIGHLIGHTCREATE_STATE& s = S();
    ReelPlay_StopWipe();
    s.flashLength = 0.0f;
    s.stickerLength = 0.0f;
    ReelSfx_StopAll();
    const int32_t n = s.clipCount;
    // The last clip is the fallback, or -1 for a reel without clips.
    int32_t clip = n - 1;
    for (int32_t i = 0; i < n; ++i) {
        const float end = Reel_ClipEnd(i);
        // A clip covers its start but not its end, so a time on a border belongs to the later
        // clip. The clip that reaches the reel's end also takes its end time, which would
        // otherwise belong to none.
        if (Reel().clips[i].start <= t && (end > t || end >= s.reelLength)) {
            clip = i;
            break;
        }
    }
    // While marks are being set, a seek into another clip is refused and the position stays,
    // although the effects have already been stopped.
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
        // Without a segment marker the track time equals the time within the clip; otherwise the
        // nearest marker at or before t decides. In a clip starting at 10, a reversed segment from
        // 12 with b.f 5 gives 4 for t 13.
        float source = s.clipTime;
        for (int32_t i = Count() > 0 ? Reel_FindEvent(t) : -1; i >= 0; --i) {
            const REEL_EVENT& e = Events()[i];
            if (e.time > t) continue;
            // A marker before the clip's start refers to another clip's track.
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
    // One walk back finds the latest camera and the latest speed, and ends as soon as it has both.
    // The positive step makes ReelPlay_ApplyEvent take their forward values.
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

// Moves the play position by d, forwards or backwards. The step is first shortened by a running
// freeze, the reel's ends and the next pause; what is left moves the track and applies the events.
// At most one clip border is crossed in a call.
void ReelPlay_Step(float d)
{
    HIGHLIGHTCREATE_STATE& s = S();
    REPLAY_BUFFER* track = Track(s.currentClip);
    // The freeze uses up the step first. With 0.5 left, a step of 0.2 leaves 0.3 and the position
    // unmoved; with 0.1 left, the other 0.1 goes on to the reel. The track is advanced by zero to
    // stay on its frame.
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
            // The step that reaches the end still moves and applies its events; playing stops on
            // the following step, which finds nothing left.
            if (d == 0.0f) {
                s.playing = 0;
                // The music ends with the reel, fading out.
                if (s.musicPlaying) FadeOutMusic();
            }
            if (HighlightCreate_IsViewOnly() && s.owner != nullptr) {
                EndOfWatchedReel();
                return;
            }
            if (d == 0.0f) return;
        }
    } else if (s.reelTime + d < -s.introLength) {
        // The position may go below 0, but no further than the start of the intro.
        d = -s.introLength - s.reelTime;
    }
    if (s.playing && d > 0.0f) {
        for (int32_t i = 0; i < Count(); ++i) {
            const REEL_EVENT& e = Events()[i];
            // Shortens the step to end on the first pause ahead. A pause at the current position
            // is left out, so the reel can move off it again.
            if (e.kind == REEL_EVENT_PAUSE && e.time > s.reelTime && e.time <= s.reelTime + d) {
                d = e.time - s.reelTime;
                break;
            }
        }
    }
    const float before = s.reelTime;
    s.reelTime += d;
    // During the intro no clip plays and no events apply.
    if (s.reelTime < 0.0f) return;
    if (before < 0.0f) {
        // Coming out of the intro, the seek sets up the first clip and the range then adds the
        // events since 0. The order matters, as the seek would stop the sounds and clear the flash
        // and sticker.
        ReelPlay_Seek(s.reelTime);
        ReelPlay_ApplyRange(0.0f, s.reelTime);
        return;
    }
    if (s.currentClip < 0 || s.currentClip >= s.clipCount) return;
    const REEL_CLIP& c = Reel().clips[s.currentClip];
    // How far the step runs past the clip's edge. With length 5, clipTime 4.9 and d 0.3 give 0.2;
    // going back, clipTime 0.1 and d -0.3 also give 0.2.
    const float overrun = d >= 0.0f ? (s.clipTime + d) - c.length : -(s.clipTime + d);
    s.flashLeft -= d >= 0.0f ? d : -d;
    s.stickerLeft -= d >= 0.0f ? d : -d;
    if (overrun <= 0.0f) {
        s.clipTime += d;
        // In a reversed segment the track runs against the reel. The advance comes before the
        // events because a segment marker sets the track time outright for the new position;
        // advancing afterwards would count the step twice.
        if (track != nullptr) ReplayBuffer_Advance(track, (s.flags & HC_FLAG_REVERSED) ? -d : d);
        if (track != nullptr) ReplayBuffer_Play(track);
        ReelPlay_ApplyRange(before, d);
        return;
    }
    if (d >= 0.0f) {
        const int32_t next = s.currentClip + 1;
        REPLAY_BUFFER* t = Track(next);
        if (t == nullptr) return;
        // The clip number changes before the events are applied, since segment markers on a border
        // compare their time with the current clip's start.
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
        // Entered from its end: a clip of length 5 with an overrun of 0.2 starts at 4.8, and the
        // range runs back from the clip's end by the same amount.
        ReelPlay_SetSource(t, length - overrun);
        s.clipTime = length - overrun;
        ReelPlay_ApplyRange(Reel_ClipEnd(previous), -overrun);
    }
}

// ---- Sound effects ----

int32_t ReelSfx_Play(int32_t effect, int32_t slot)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const char* name = Reel_SoundName(effect);
    if (slot < 0 || slot >= 3 || name == nullptr) return 0;
    // A bad slot or effect number returns before this and leaves the slot's sound alone; from here
    // on the old sound is gone even if the new one cannot start.
    ReleaseSlot(slot);
    const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Narrow(name), RESOURCE_TYPE_AUDO, nullptr, 0};
    const SOUND_RESOURCE* resource = static_cast<const SOUND_RESOURCE*>(Resource_Query(Resource_GetGlobal(), 0, key));
    if (resource == nullptr) return 0;  // not in the package: the event is skipped
    SOUND sound = Snd_Create(resource, 0, -1, 0);
    if (sound == nullptr) return 0;
    Snd_Pause(sound);
    // The slot is filled before the callback is set and the sound played, because OnSoundEvent
    // recognises the sound by what the slot holds. The effect number, 0 or more, also marks the
    // slot as busy.
    s.sounds[slot] = sound;
    s.soundVoice[slot] = effect;
    Snd_SetCallback(sound, OnSoundEvent, reinterpret_cast<void*>(static_cast<intptr_t>(slot)));
    Snd_SetVolume(sound, 1.0f);
    Snd_Play(sound);
    return 1;
}

void ReelSfx_StopAll()
{
    for (int32_t slot = 0; slot < 3; ++slot) ReleaseSlot(slot);
    EndMusicFade();
    if (S().musicPlaying) {
        Jukebox_Stop(0);
        S().musicPlaying = 0;
        S().musicPaused = 0;
    }
}

void ReelSfx_PauseAll()
{
    for (SND_VOICE* sound : S().sounds)
        if (sound != nullptr) Snd_Pause(sound);
    // musicPaused records that the pause was made, so ReelSfx_ResumeAll resumes the music once.
    // Music that is fading out has musicPlaying at 0 and is not paused here.
    if (S().musicPlaying && !S().musicPaused) {
        Jukebox_Pause();
        S().musicPaused = 1;
    }
}

void ReelSfx_ResumeAll()
{
    for (SND_VOICE* sound : S().sounds)
        if (sound != nullptr) Snd_Resume(sound);
    if (S().musicPlaying && S().musicPaused) {
        Jukebox_Resume();
        S().musicPaused = 0;
    }
}

// ---- Music ----

void ReelMusic_Play(int32_t track, int32_t section)
{
    if (Jukebox_GetState() == nullptr) return;  // no music voice
    JUKEBOX_ENTRY entry;
    // The entry is made before anything is stopped, so a track that cannot be found leaves the
    // current music running.
    if (!Jukebox_MakeEntry(track, section, &entry)) return;
    // A fade left running would reach its end during the new track and stop it.
    EndMusicFade();
    Jukebox_Stop(0);
    // Static, so the pointer given to the jukebox stays valid after the return. It is overwritten
    // only after the old music has been stopped.
    static JUKEBOX_ENTRY playing;
    playing = entry;
    Jukebox_PlayEntry(&playing);
    S().musicPlaying = 1;
    S().musicPaused = 0;
}

int32_t ReelMusic_IsPlaying() { return S().musicPlaying && !S().musicPaused ? 1 : 0; }

void ReelMusic_Preview(int32_t direction)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.editMode != HC_MODE_LIST || s.sliderKind != HC_CELL_SOUND) return;
    const int32_t rows = static_cast<int32_t>(HighlightCreate_ListRowCount());
    if (rows <= 0) return;
    MENU_LIST* l = s.owner != nullptr ? Menu_GetList(s.owner, 0) : nullptr;
    const int32_t cursor = l != nullptr ? MenuList_GetCursor(l) : 0;
    // The row is held within the list: with 5 rows and the cursor on 4, moving down previews row 4
    // again.
    const int32_t row = direction < 0 ? (cursor - 1 > 0 ? cursor - 1 : 0) : (cursor + 1 < rows ? cursor + 1 : rows - 1);
    if (s.musicList) {
        int32_t section = 0;
        const int32_t track = HighlightCreate_MusicRow(row, &section);
        if (track >= 0) ReelMusic_Play(track, section);
        return;
    }
    ReelSfx_Play(row, 0);  // the slot's sound stopped first
}

// ---- Cameras ----

int32_t ReelPlay_FocusRequest(float* lookAt, float* second)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if ((s.flags & HC_FLAG_ENTERED) == 0 || lookAt == nullptr) return 0;
    // Cleared on each successful request, so the second point always comes back as zero. Both
    // arrays need room for four floats.
    if (second != nullptr) std::memset(second, 0, 4 * sizeof(float));
    if (s.editMode == HC_MODE_SAVING) {
        std::memset(lookAt, 0, 4 * sizeof(float));
    } else if (s.editMode == HC_MODE_TRIM || s.editMode == HC_MODE_CAMERA || (s.flags & HC_FLAG_STEERING)) {
        std::memcpy(lookAt, s.steering.target, 4 * sizeof(float));
    } else {
        std::memcpy(lookAt, s.cameraTarget, 4 * sizeof(float));
    }
    return 1;
}

// The target and heading are kept from before, and the eye is placed around that target, so the
// target must be set by the time this is called. 3277 is 18 degrees.
void ReelPlay_StartSteeringController()
{
    HC_STEERING& r = S().steering;
    r.distance = 600.0f;
    r.elevation = 3277;
    r.factor = 0.35f;
    PlaceSteeredEye(r);
}

// Takes over the camera in force by turning its eye and target into distance, elevation and
// heading, so that steering starts from the same view.
void ReelPlay_StartFreeCamera()
{
    HIGHLIGHTCREATE_STATE& s = S();
    HC_STEERING& r = s.steering;
    std::memcpy(r.eye, s.cameraEye, sizeof r.eye);
    std::memcpy(r.target, s.cameraTarget, sizeof r.target);
    const float dx = r.target[0] - r.eye[0], dy = r.eye[1] - r.target[1], dz = r.target[2] - r.eye[2];
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // An eye almost on its target gives no usable direction, so the distance falls back to 600 and
    // the elevation to 0.
    r.distance = distance > 1.0f ? distance : 600.0f;
    const float rise = distance > 1.0f ? std::fmax(-1.0f, std::fmin(1.0f, dy / distance)) : 0.0f;
    r.elevation = static_cast<int32_t>(std::asin(rise) * kAngleScale);
    const float flat = std::sqrt(dx * dx + dz * dz);
    const float along = flat > 0.0f ? -dz / flat : 1.0f;  // against -z
    // The clamp keeps rounding from pushing the cosine outside -1 to 1, where acos has no result.
    // acos cannot tell left from right, so the sign of dx does: an eye at x -300 from the target
    // has dx 300 and heading +16384, a quarter turn.
    r.heading = static_cast<int32_t>(std::acos(std::fmax(-1.0f, std::fmin(1.0f, along))) * kAngleScale);
    if (dx < 0.0f) r.heading = -r.heading;
    if (r.factor == 0.0f) r.factor = 0.35f;
    s.flags |= HC_FLAG_STEERING;
}

void ReelPlay_SteerFreeCamera()
{
    HIGHLIGHTCREATE_STATE& s = S();
    MENU_CONTROLLER* c = s.owner;
    // Without a controller no time passes, so nothing turns or zooms.
    const float dt = c != nullptr ? c->frameTime : 0.0f;
    HC_STEERING& r = s.steering;
    const float x = Menu_GetAnalogButton(c, s.ownerPad, 0, 0);
    const float y = Menu_GetAnalogButton(c, s.ownerPad, 0, 1);
    const float in = Menu_GetAnalogButton(c, s.ownerPad, 0, 5) - Menu_GetAnalogButton(c, s.ownerPad, 0, 4);
    const float turn = kSteerTurn * (r.factor > 0.0f ? r.factor : 0.35f) * dt;
    // The cast drops fractions: full deflection at factor 0.35 over 1/60 second turns by 233
    // units, while a deflection worth less than one unit does not turn at all. The heading is not
    // wrapped, which sine and cosine do not mind.
    r.heading += static_cast<int32_t>(x * turn);
    r.elevation += static_cast<int32_t>(y * turn);
    if (r.elevation > kSteerElevationLimit) r.elevation = kSteerElevationLimit;
    if (r.elevation < -kSteerElevationLimit) r.elevation = -kSteerElevationLimit;
    r.distance = std::fmax(kSteerNearest, std::fmin(kSteerFarthest, r.distance - in * kSteerZoom * dt));
    PlaceSteeredEye(r);
}

// ---- Picture export ----

void ReelExport_Tick()
{
    HIGHLIGHT_EXPORT* job = HighlightExport_Get();
    if (job != nullptr && job->active) HighlightExport_Update(job, S().owner != nullptr ? S().owner->frameTime : 0.0f);
}

void ReelExport_Start()
{
    HIGHLIGHTCREATE_STATE& s = S();
    s.flags &= ~static_cast<uint32_t>(HC_FLAG_FRAME_WAITING);
    // From an output length of 18 on, the step doubles, which halves the number of frames to
    // export.
    s.exportFrameStep = Reel_GetOutputLength() < 18.0f ? 1.0f / 30.0f : 1.0f / 15.0f;
    HIGHLIGHT_EXPORT* job = HighlightExport_Get();
    if (job != nullptr) {
        job->frameInterval = s.exportFrameStep;
        HighlightExport_Start(job, s.ownerPad);
    }
    // Tested after the start, so a job that failed to start also returns the editor to the
    // timeline.
    if (job == nullptr || !job->active) {
        s.editMode = HC_MODE_TIMELINE;
        s.helpText = 15;
        return;
    }
    s.helpText = 34;
    if (job->mode == HIGHLIGHT_EXPORT_MODE_ONE_FRAME) s.playing = 0;
}

int32_t ReelExport_MayDraw()
{
    HIGHLIGHT_EXPORT* job = HighlightExport_Get();
    if (S().editMode != HC_MODE_EXPORT || job == nullptr || !job->active) return 1;
    // Asking has an effect: the change from 1 to 2 uses up the permission, and further calls get 0
    // until ReelExport_Frame sets the state back to 1.
    if (job->editorFrameState != 1) return 0;
    job->editorFrameState = 2;
    return 1;
}

void ReelExport_FrameDrawn()
{
    if (S().editMode != HC_MODE_EXPORT) return;
    S().flags |= HC_FLAG_FRAME_WAITING;
    // The still shows the frame the export writes.
    HighlightStill_Capture();
}

void ReelExport_CaptureDone()
{
    HIGHLIGHT_EXPORT* job = HighlightExport_Get();
    // The device is waited for before the capture, so that the picture is not taken while drawing
    // commands are still being worked off.
    Gfx_WaitForPusher();
    if (job != nullptr && job->editorFrameState == 2) HighlightExport_CaptureFrame(job);
    S().flags &= ~static_cast<uint32_t>(HC_FLAG_FRAME_WAITING);
}

// One turn of the running export: hand over a drawn frame, read the buttons, and once the frame is
// done either finish or move the reel on and allow the next drawing.
void ReelExport_Frame()
{
    HIGHLIGHTCREATE_STATE& s = S();
    HIGHLIGHT_EXPORT* job = HighlightExport_Get();
    MENU_CONTROLLER* c = s.owner;
    if (job == nullptr || !job->active) {
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_EXPORT_PAUSED);
        s.iconTime = 0.0f;
        s.playing = 0;
        s.icon = 3;
        s.editMode = HC_MODE_TIMELINE;
        s.helpText = 15;
        ReelSfx_PauseAll();
        return;
    }
    if (s.flags & HC_FLAG_FRAME_WAITING) ReelExport_CaptureDone();
    const uint32_t pressed = Menu_GetPadButtons(c, s.ownerPad, 0);
    if ((s.flags & HC_FLAG_EXPORT_PAUSED) == 0) {
        if (pressed & kExportSecondary) {
            s.flags |= HC_FLAG_EXPORT_PAUSED;
            s.helpText = 35;
        }
    } else {
        // Cancelling works just while paused, so it takes two presses: one to pause and one to
        // cancel.
        if (pressed & kExportPrimary) {
            HighlightExport_Cancel(job);
            return;
        }
        if (pressed & kExportSecondary) {
            s.flags &= ~static_cast<uint32_t>(HC_FLAG_EXPORT_PAUSED);
            s.helpText = 34;
        }
    }
    // The reel must not move until the frame is done, or the next drawing would start too early.
    if (!HighlightExport_IsFrameDone(job)) return;
    if (job->mode == HIGHLIGHT_EXPORT_MODE_ONE_FRAME) {
        HighlightExport_Finish(job);
        s.editMode = HC_MODE_TIMELINE;
        s.helpText = 15;
        if (c != nullptr) Menu_Push(c, &MemoryCard_MenuSaveHighlightScreenshot);
        job->editorFrameState = 1;
        return;
    }
    // A video: the reel moves on by one frame step between frames until it has played out.
    if (s.flags & HC_FLAG_EXPORT_PAUSED) return;
    if (s.reelTime >= s.reelLength) {
        HighlightExport_Finish(job);
        s.editMode = HC_MODE_TIMELINE;
        s.helpText = 15;
        return;
    }
    // The step comes before the state goes back to 1, so the next frame drawn shows the new
    // position.
    ReelPlay_Step(s.exportFrameStep);
    job->editorFrameState = 1;
}
