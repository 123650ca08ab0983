/*
 * Plays sound macros, each a set of timed steps, through a fixed pool of event slots. Starting an
 * event only draws its random values; the sounds begin in AudioEvent_Update, which starts each
 * step when its time comes and frees the slot once no step is waiting or sounding. Steps marked
 * for recording also write a replay record, from which AudioEvent_Replay makes the sound again
 * without a slot. Macros live in loaded banks, which are checked, have their stored offsets turned
 * into pointers in place, and are then linked into the list that AudioMacro_Find searches.
 */
#include "common/code/audio/audioevent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/code/replay/actionreplay.h"
#include "common/code/audio/gamesound.h"
#include "common/code/replay/replayrecorder.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "core/hash.h"
#include "core/random.h"
#include "core/maths.h"

namespace {

// A slot is free exactly when its macro is null. The name buffer is shared scratch for VariantHash
// and is overwritten by each call.
struct AUDIO_EVENTS {
    AUDIO_EVENT slots[AUDIO_EVENT_SLOTS];
    AUDIO_MACRO_BANK* banks;
    const void* owner;
    REPLAY_STREAM channel;
    char16_t name[80];
    int32_t restarting;  // a game restart is under way
};

AUDIO_EVENTS g_events;
RANDOM_GENERATOR SeededRandom() {
    RANDOM_GENERATOR g;
    Rand_Seed(&g, 0x5EEDu);
    return g;
}
RANDOM_GENERATOR g_random = SeededRandom();  // until a game seeds it
AUDIOMACRORESOURCE_HANDLER g_handler;

// The base, a ramp over t and a uniform random part are added up. With base 0.5, a ramp from 0 to
// 0.4 and t = 0.5 the result is 0.7 before the random part. The generator advances only when the
// random part is on.
float ValueAt(const AUDIO_VALUE_SPEC& s, float t) {
    float v = s.base;
    if (s.ramp) v += s.rampFrom + (s.rampTo - s.rampFrom) * t;
    if (s.random) v += s.randomLow + Rand_NextFloat(&g_random) * (s.randomHigh - s.randomLow);
    return v;
}

// The bank check accepts larger counts but examines only the first AUDIO_MACRO_STEPS steps, so
// loops over a macro must use this clamped count and not stepCount.
int32_t StepCount(const AUDIO_MACRO* m) {
    return m->stepCount < 0 ? 0 : m->stepCount > AUDIO_MACRO_STEPS ? AUDIO_MACRO_STEPS : m->stepCount;
}

// The loaded sound of that name, or null.
const SOUND_RESOURCE* FindSound(NAME_HASH hash) {
    return static_cast<const SOUND_RESOURCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, hash, RESOURCE_TYPE_AUDO, nullptr, 0}));
}

// The base name STEP with counter 3 gives STEP_03, and the hash of that full name is what finds
// the sound.
NAME_HASH VariantHash(const AUDIO_MACRO_VARIANT* v) {
    const char16_t* base = v->name;
    const int32_t counter = v->counter;
    FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&base), Fmt_Arg(&counter)}};
    Fmt_Print(g_events.name, static_cast<int32_t>(sizeof g_events.name / sizeof g_events.name[0]), u"%s_%02d", args);
    return Hash_Wide(g_events.name);
}

// The variants NAME_00, NAME_01, ... in turn, the numbering wrapping after the last one found.
const SOUND_RESOURCE* NextVariant(AUDIO_MACRO_VARIANT* v, bool advance, NAME_HASH* hash) {
    // The counter lives in the bank, so the turn carries on from one event to the next. With 00 to
    // 02 loaded and the counter at 2, it becomes 3, finds nothing and goes back to 0; numbering
    // that begins at 01 is caught by the last try. The second half of a split step asks without
    // advancing.
    if (advance) ++v->counter;
    *hash = VariantHash(v);
    const SOUND_RESOURCE* sound = FindSound(*hash);
    if (sound != nullptr) return sound;
    v->counter = 0;
    *hash = VariantHash(v);
    sound = FindSound(*hash);
    if (sound != nullptr) return sound;
    v->counter = 1;
    *hash = VariantHash(v);
    return FindSound(*hash);
}

float DistanceSquared(const VECTOR4& a, const VECTOR4& listener) {
    const float dx = a.x - listener.x, dy = a.y - listener.y, dz = a.z - listener.z;
    return dx * dx + dy * dy + dz * dz;
}

bool NearListener(const VECTOR4& position) {
    VECTOR4 listener;
    GameSound_ListenerPosition(&listener);
    // 40000 is 200 squared, so near means closer than 200 units, and no square root is needed.
    return DistanceSquared(position, listener) < 40000.0f;
}

int16_t ToInt16(float x) {
    // The negated test also catches NaN, which becomes -32768. Limiting comes before the cast
    // because converting an out-of-range float to an integer is undefined. Fractions are dropped
    // towards zero: 12.9 gives 12.
    if (!(x > -32768.0f)) return -32768;
    if (x > 32767.0f) return 32767;
    return static_cast<int16_t>(static_cast<int32_t>(x));
}

void Set3D(SOUND s, float minDistance, float maxDistance, const VECTOR4& position, const VECTOR4& velocity) {
    Snd_SetOutputMode(s, 1);
    Snd_SetMinDistance(s, minDistance);
    Snd_SetMaxDistance(s, maxDistance);
    Snd_SetPosition(s, &position.x);
    Snd_SetVelocity(s, &velocity.x);
}

void SetLevels(SOUND s, float left, float right) {
    Snd_SetOutputMode(s, 2);
    // Outputs 2 to 5 are silenced so that only the first two carry the sound.
    for (int32_t c = 2; c < 6; ++c) Snd_SetLevels(s, c, 0.0f);
    Snd_SetLevels(s, 0, left);
    Snd_SetLevels(s, 1, right);
}

void FreeSlot(AUDIO_EVENT* e) {
    // The callback is copied out and the slot freed before the call, so the callback may start a
    // new event and even be given this same slot. For that reason nothing may touch the event
    // after done has run.
    AUDIO_EVENT_DONE done = e->done;
    void* user = e->doneUser;
    e->macro = nullptr;
    e->done = nullptr;
    if (done != nullptr) done(user);
}

void StartStep(AUDIO_EVENT* e, const AUDIO_MACRO_STEP& step, AUDIO_STEP_STATE& s, bool threeD) {
    // A split step comes here twice: the first call plays the left side and sets secondPending,
    // the next update plays the right side with that flag set. Such a sound thus reaches the right
    // side one update after the left.
    const bool pending = s.secondPending != 0;
    if (step.silent || step.variant == nullptr) {
        s.secondPending = 0;
        return;
    }
    NAME_HASH hash = 0;
    const SOUND_RESOURCE* resource = NextVariant(step.variant, !pending, &hash);
    const bool stepThreeD = step.positional && threeD;
    SOUND sound = nullptr;
    // A step with skipWhenPositional is heard only when the event plays flat, that is, when it has
    // no position or started near the listener.
    if (resource != nullptr && !(step.skipWhenPositional && threeD)) sound = Snd_Create(resource, 0, -1, 0);
    if (sound != nullptr) {
        Snd_SetPitch(sound, s.pitch);
        // s.volume stays without its group scaling, which is applied at the moment of playing, so
        // UpdateEvent can apply it afresh and a changed group volume reaches a sound already
        // running.
        Snd_SetVolume(sound, Math_Clamp01(VolumeGroup_Apply(VolumeGroup_ForCategory(step.category), s.volume)));
        if (s.effect != 0.0f) Snd_SetEq(sound, 0, s.effect, AUDIO_EFFECT_FLOOR);
        if (stepThreeD) {
            // Without its own distances a step gets a minimum of 500 and a practically unlimited
            // maximum; with them, the minimum is raised to at least 1.
            Set3D(sound, step.distance ? std::fmax(step.minDistance, 1.0f) : 500.0f,
                  step.distance ? step.maxDistance : 1000000000.0f, e->position, e->velocity);
        } else {
            const float left = Math_Clamp01(step.levels[0]), right = Math_Clamp01(step.levels[1]);
            if (!step.split) {
                // A sound with two voices keeps its own sides: all outputs are zeroed first, then
                // the first voice gets the left level and the second voice the right one.
                if (Snd_CountVoices(sound) == 2) {
                    SND_VOICE* second = Snd_NextVoice(sound);
                    Snd_SetOutputMode(sound, 2);
                    for (int32_t c = 0; c < 6; ++c) Snd_SetLevels(sound, c, 0.0f);
                    Snd_SetHeadLevels(sound, 0, left);
                    Snd_SetHeadLevels(second, 1, right);
                } else {
                    SetLevels(sound, left, right);
                }
            } else if (pending) {
                SetLevels(sound, 0.0f, right);
            } else {
                SetLevels(sound, left, 0.0f);
            }
        }
    }
    // The handle is stored before the callback is set, because AudioEvent_OnSoundEvent recognises
    // the sound by comparing it with first and second. A split step still waits for its second
    // half when the first sound could not be made.
    if (pending) {
        s.second = sound;
        s.secondPending = 0;
    } else {
        s.first = sound;
        if (step.split && !stepThreeD) s.secondPending = 1;
    }
    if (sound != nullptr) {
        Snd_SetCallback(sound, AudioEvent_OnSoundEvent, &s);
        Snd_Pause(sound);
        Snd_Play(sound);
    }
    // Only the first half of a split step writes a record, so one step leaves one record. It is
    // written even if no sound was made.
    if (step.record && !pending) {
        AUDIO_EVENT_REPLAY_RECORD r{};
        // The record keeps whether the event has a position, not whether it was near, since
        // AudioEvent_Replay measures the distance to the listener anew.
        r.positional = step.positional && e->positional ? 1 : 0;
        r.skipWhenPositional = step.skipWhenPositional;
        r.nameHash = hash;
        r.volume = s.volume;
        r.category = step.category;
        r.pitch = s.pitch;
        r.effect = s.effect;
        r.minDistance = step.minDistance;
        r.maxDistance = step.maxDistance;
        r.position[0] = ToInt16(e->position.x);
        r.position[1] = ToInt16(e->position.y);
        r.position[2] = ToInt16(e->position.z);
        r.velocity[0] = ToInt16(e->velocity.x);
        r.velocity[1] = ToInt16(e->velocity.y);
        r.velocity[2] = ToInt16(e->velocity.z);
        for (int32_t i = 0; i < 8; ++i) r.levels[i] = step.levels[i];
        Replay_WriteRecord(&g_events.channel, &r, static_cast<uint32_t>(sizeof r));
    }
}

void UpdateEvent(AUDIO_EVENT* e, float dt) {
    // The first update counts no time, so steps due at 0 start without the frame's dt being added.
    // With dt 0.033 and a start time of 0.05, the clock reads 0, 0.033 and 0.066, and the step
    // starts on the third update.
    const float step = e->firstFrame ? 0.0f : dt;
    const float old = e->elapsed;
    const float now = e->elapsed + step;
    bool done = true;
    // Nearness is decided when the event starts and is not measured again here, so an event does
    // not switch between flat and 3D sound halfway through.
    const bool threeD = e->positional && !e->near;
    const AUDIO_MACRO* m = e->macro;
    for (int32_t i = 0; i < StepCount(m); ++i) {
        const AUDIO_MACRO_STEP& def = m->steps[i];
        AUDIO_STEP_STATE& s = e->steps[i];
        if (s.startTime > now) {
            done = false;
            continue;
        }
        // A step starts when its time falls after the old clock and not after the new one, which
        // makes it start once. The first frame is a case of its own because there old and new are
        // equal.
        if (s.secondPending || e->firstFrame || s.startTime > old) {
            done = false;
            // The event counts as running even when no sound could be made, so it lasts at least
            // until the next update.
            StartStep(e, def, s, threeD);
        } else if (s.first != nullptr) {
            done = false;
            Snd_SetVolume(s.first, Math_Clamp01(VolumeGroup_Apply(VolumeGroup_ForCategory(def.category), s.volume)));
            if (def.positional && threeD) {
                Snd_SetPosition(s.first, &e->position.x);
                Snd_SetVelocity(s.first, &e->velocity.x);
            }
        } else if (s.second != nullptr) {
            done = false;
        }
        if (e->macro == nullptr) return;  // a replay record's callback stopped it
    }
    e->elapsed = now;
    e->firstFrame = 0;
    // This has to come last, since freeing runs the done callback and the slot may then hold
    // another event.
    if (done) FreeSlot(e);
}

// An event record played; backwards (value 1) it is skipped.
void ReplayChannel(REPLAY_BUFFER*, const void* record, const void*, float backwards)
{
    AudioEvent_Replay(record, backwards != 0.0f ? 1 : 0);
}

// A stored offset less one is a signed distance from its field: a 32-bit address plus the
// unsigned value wraps, so a large one reaches back.
int32_t Distance(uint32_t stored) { return static_cast<int32_t>(stored - 1u); }

// The address a self-relative stored offset stands for, or null for 0 (checked to lie in the block).
uint8_t* Resolve(const void* field, uint32_t stored) {
    // Because 0 means null, stored values are one higher than the distance. A value of 9 in a
    // field at offset 4 means 8 bytes on, offset 12; 0xFFFFFFFD means 4 bytes back.
    if (stored == 0) return nullptr;
    return const_cast<uint8_t*>(static_cast<const uint8_t*>(field)) + Distance(stored);
}

// The address the stored offset of `field` stands for when `size` bytes there lie in the block,
// else null; worked out on offsets, so a wild one never makes a pointer.
const uint8_t* ResolveWithin(const uint8_t* base, uint32_t bytes, const uint8_t* field, uint32_t stored, uint64_t size) {
    if (stored == 0) return nullptr;
    const int64_t at = static_cast<int64_t>(field - base) + Distance(stored);
    // The sums are 64-bit and cannot wrap. In a block of 100 bytes, 12 bytes at offset 90 would
    // end at 102 and are refused.
    if (at < 0 || static_cast<uint64_t>(at) + size > bytes) return nullptr;
    return base + at;
}

// The table, the step arrays and the variant records are read as records of 32-bit fields.
bool Aligned(const uint8_t* at) { return reinterpret_cast<uintptr_t>(at) % 4u == 0; }

bool Within(const uint8_t* base, uint32_t bytes, const uint8_t* at, uint64_t size) {
    return at >= base && static_cast<uint64_t>(at - base) + size <= bytes;
}

uint32_t Stored(const void* field) {
    uint32_t v;
    // Copying the bytes lets the field be read at any alignment.
    std::memcpy(&v, field, 4);
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

RANDOM_GENERATOR* AudioEvent_GetRandom() { return &g_random; }

void AudioEvent_Init() {
    // A stream still linked from an earlier call must leave the list before its links are
    // overwritten below.
    if (g_events.channel.next != nullptr) ReplayStream_Unregister(&g_events.channel);
    // The slots are wiped without releasing sounds or calling done; AudioEvent_StopAll is what
    // ends events properly. The restart flag is left as it was.
    for (AUDIO_EVENT& e : g_events.slots) e = AUDIO_EVENT{};
    g_events.banks = nullptr;
    g_events.owner = nullptr;
    g_events.channel = REPLAY_STREAM{};
    g_events.channel.id = AUDIO_EVENT_REPLAY_ID;
    g_events.channel.play = ReplayChannel;
    ReplayStream_Register(&g_events.channel, 0);
}

void Audio_SetRestartFlag(int32_t flag) { g_events.restarting = flag != 0 ? 1 : 0; }
int32_t Audio_GetRestartFlag() { return g_events.restarting; }

const AUDIO_MACRO* AudioMacro_Find(uint32_t hash) {
    // Banks are searched newest first, so a macro in a later bank hides one with the same hash in
    // an earlier bank. The binary search relies on the rising hash order that AudioMacro_Check
    // enforces.
    for (const AUDIO_MACRO_BANK* b = g_events.banks; b != nullptr; b = b->next) {
        int32_t low = 0, high = b->count - 1;
        while (low <= high) {
            const int32_t mid = low + (high - low) / 2;
            const uint32_t h = b->macros[mid].hash;
            if (h == hash) return &b->macros[mid];
            if (h < hash)
                low = mid + 1;
            else
                high = mid - 1;
        }
    }
    return nullptr;
}

// Answers whether variant 01 of the cue's first step is loaded; it loads nothing and leaves the
// variant's counter alone.
int32_t Cue_PreloadVariant(const char16_t* cueName) {
    const AUDIO_MACRO* m = cueName != nullptr ? AudioMacro_Find(Hash_WideNoCase(cueName)) : nullptr;
    if (m == nullptr || StepCount(m) == 0 || m->steps[0].variant == nullptr) return 0;
    const char16_t* base = m->steps[0].variant->name;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&base)}};
    char16_t name[80];
    Fmt_Print(name, static_cast<int32_t>(sizeof name / sizeof name[0]), u"%s_01", args);
    const NAME_HASH hash = Hash_Wide(name);
    return FindSound(hash) != nullptr ? 1 : 0;
}

AUDIO_EVENT* AudioEvent_Start(const AUDIO_MACRO* macro, const VECTOR4* position, const VECTOR4* velocity,
                              float intensity, AUDIO_EVENT_DONE done, void* user) {
    // Without a macro, done is not called, unlike the case of a full pool further down.
    if (macro == nullptr) return nullptr;
    AUDIO_EVENT* slot = nullptr;
    for (AUDIO_EVENT& e : g_events.slots) {
        if (e.macro == nullptr) {
            slot = &e;
            break;
        }
    }
    // The values are drawn even without a slot, so the shared generator runs the same.
    AUDIO_EVENT scratch{};
    AUDIO_EVENT* e = slot != nullptr ? slot : &scratch;
    *e = AUDIO_EVENT{};
    e->macro = macro;
    e->intensity = intensity;
    e->position = position != nullptr ? *position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    e->velocity = velocity != nullptr ? *velocity : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    // An event needs both a position and a velocity to play in 3D; with only one of them it plays
    // flat.
    e->positional = position != nullptr && velocity != nullptr ? 1 : 0;
    e->done = done;
    e->doneUser = user;
    e->firstFrame = 1;
    if (position != nullptr) e->near = NearListener(*position) ? 1 : 0;
    for (int32_t i = 0; i < StepCount(macro); ++i) {
        const AUDIO_MACRO_STEP& step = macro->steps[i];
        AUDIO_STEP_STATE& s = e->steps[i];
        float t = 0.0f;
        // Equal bounds leave t at 0 and avoid a division by zero. With bounds 10 and 30 an
        // intensity of 15 gives 0.25 and one of 40 is held at 1; with bounds 30 and 10 the ramp
        // runs the other way and 15 gives 0.75.
        if (step.intensityHigh != step.intensityLow) {
            t = (intensity - step.intensityLow) / (step.intensityHigh - step.intensityLow);
            t = Math_Clamp01(t);
        }
        s.startTime = step.startLow + Rand_NextFloat(&g_random) * (step.startHigh - step.startLow);
        s.volume = ValueAt(step.volume, t);
        s.pitch = ValueAt(step.pitch, t);
        s.effect = ValueAt(step.effect, t);
    }
    if (slot == nullptr) {
        // With no free slot the event counts as finished at once, so a caller waiting for done
        // still hears from it, before this function returns null.
        if (done != nullptr) done(user);
        return nullptr;
    }
    // The handle is the slot itself and later events reuse it, so a caller must forget it once
    // done has been called.
    return slot;
}

void AudioEvent_SetPosition(AUDIO_EVENT* e, const VECTOR4* position) {
    if (e != nullptr && position != nullptr) e->position = *position;
}

void AudioEvent_SetVelocity(AUDIO_EVENT* e, const VECTOR4* velocity) {
    if (e != nullptr && velocity != nullptr) e->velocity = *velocity;
}

// Cuts off both sounds of each step and then frees the slot, which calls done just as a natural
// end does. Stopping a free slot does nothing.
void AudioEvent_Stop(AUDIO_EVENT* e) {
    if (e == nullptr || e->macro == nullptr) return;
    for (AUDIO_STEP_STATE& s : e->steps) {
        if (s.first != nullptr) Snd_Release(s.first);
        if (s.second != nullptr) Snd_Release(s.second);
        s.first = s.second = nullptr;
        s.secondPending = 0;
    }
    FreeSlot(e);
}

void AudioEvent_StopAll() {
    for (AUDIO_EVENT& e : g_events.slots) AudioEvent_Stop(&e);
}

// A call with an owner steps the events and notes the owner; the next call without one only clears
// the note. Two calls without an owner in a row therefore step the events on the second, which
// keeps them moving when no game module is running.
void AudioEvent_Update(const void* owner, float dt) {
    if (owner != nullptr) {
        g_events.owner = owner;
    } else if (g_events.owner != nullptr) {
        // The game module steps the events this frame; the main loop's call only forgets it.
        g_events.owner = nullptr;
        return;
    }
    for (AUDIO_EVENT& e : g_events.slots)
        if (e.macro != nullptr) UpdateEvent(&e, dt);
}

void AudioEvent_OnSoundEvent(SOUND sound, int32_t code, void* user) {
    if (code == 0) return;
    AUDIO_STEP_STATE* s = static_cast<AUDIO_STEP_STATE*>(user);
    Snd_Resume(sound);
    if (s == nullptr) return;
    // Forgetting the handle stops UpdateEvent from using it and lets the step count as finished.
    // The user pointer leads into the event's slot.
    if (s->first == sound)
        s->first = nullptr;
    else if (s->second == sound)
        s->second = nullptr;
}

namespace {

// Replayed sounds belong to no slot, so there is no handle to clear.
void OnReplaySoundEvent(SOUND sound, int32_t code, void*) {
    if (code != 0) Snd_Resume(sound);
}

}  // namespace

void AudioEvent_Replay(const void* record, int32_t skip) {
    if (skip || record == nullptr || Replay_IsPlaybackActive()) return;
    AUDIO_EVENT_REPLAY_RECORD r;
    std::memcpy(&r, record, sizeof r);
    const SOUND_RESOURCE* resource = FindSound(r.nameHash);
    if (resource == nullptr) return;
    bool threeD = r.positional != 0;
    VECTOR4 position{static_cast<float>(r.position[0]), static_cast<float>(r.position[1]),
                     static_cast<float>(r.position[2]), 1.0f};
    VECTOR4 velocity{static_cast<float>(r.velocity[0]), static_cast<float>(r.velocity[1]),
                     static_cast<float>(r.velocity[2]), 0.0f};
    // Close to the listener the sound is played flat, and then skipWhenPositional does not drop
    // it; that flag only silences sounds that would be in 3D.
    if (threeD && NearListener(position))
        threeD = false;
    else if (threeD && r.skipWhenPositional)
        return;
    SOUND s = Snd_Create(resource, 0, -1, 0);
    if (s == nullptr) return;
    Snd_SetVolume(s, Math_Clamp01(VolumeGroup_Apply(VolumeGroup_ForCategory(r.category), r.volume)));
    Snd_SetPitch(s, r.pitch);
    if (r.effect != 0.0f) Snd_SetEq(s, 0, r.effect, AUDIO_EFFECT_FLOOR);
    if (threeD)
        Set3D(s, r.minDistance, r.maxDistance, position, velocity);
    else
        SetLevels(s, Math_Clamp01(r.levels[0]), Math_Clamp01(r.levels[1]));
    Snd_SetCallback(s, OnReplaySoundEvent, nullptr);
    Snd_Pause(s);
    Snd_Play(s);
}

AUDIO_EVENT* AudioEvent_GetSlot(int32_t index) {
    return index >= 0 && index < AUDIO_EVENT_SLOTS ? &g_events.slots[index] : nullptr;
}

int32_t AudioEvent_CountRunning() {
    int32_t n = 0;
    for (const AUDIO_EVENT& e : g_events.slots)
        if (e.macro != nullptr) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Banks

int32_t AudioMacro_Check(const void* block, uint32_t bytes, const char** reason) {
    // The header has the macro count at 0 and the table's offset at 4. Each 12-byte macro holds
    // its hash, step count and step array offset; each 188-byte step has its variant's offset at 0
    // and its category at 168; a variant's name starts at byte 4. Every offset counts from its own
    // field.
    const uint8_t* base = static_cast<const uint8_t*>(block);
    auto fail = [&](const char* why) {
        if (reason != nullptr) *reason = why;
        return 0;
    };
    if (base == nullptr || bytes < 12) return fail("audio macro bank: block shorter than its header");
    int32_t count;
    std::memcpy(&count, base, 4);
    if (count < 0 || static_cast<uint64_t>(count) * 12u > bytes) return fail("audio macro bank: macro count past the block");
    const uint8_t* table = ResolveWithin(base, bytes, base + 4, Stored(base + 4), static_cast<uint64_t>(count) * 12u);
    if (count > 0 && table == nullptr) return fail("audio macro bank: macro table outside the block");
    if (count > 0 && !Aligned(table)) return fail("audio macro bank: macro table not aligned");
    // The load rewrites the header, the table and the step arrays in place: each must be read
    // once, so none may share bytes with another, nor with a variant record (whose name must
    // stay as it was checked). Variant records may be shared whole.
    struct SPAN {
        uint32_t start, end;
        int32_t variant;
    };
    std::vector<SPAN> spans;
    spans.push_back(SPAN{0, 12, 0});
    if (count > 0) spans.push_back(SPAN{static_cast<uint32_t>(table - base), static_cast<uint32_t>(table - base) + 12u * static_cast<uint32_t>(count), 0});
    uint32_t previous = 0;
    for (int32_t m = 0; m < count; ++m) {
        const uint8_t* macro = table + 12 * m;
        const uint32_t hash = Stored(macro);
        // Equal hashes are refused as well as falling ones. The first macro is exempt, so a hash
        // of 0 is allowed there.
        if (m > 0 && hash <= previous) return fail("audio macro bank: macro table not sorted by name");
        previous = hash;
        int32_t steps;
        std::memcpy(&steps, macro + 4, 4);
        if (steps < 0 || steps > 0x10000) return fail("audio macro bank: bad step count");
        // The same cut is made in AudioMacro_Relocate and StepCount; all three must agree, or
        // steps not examined here would be used.
        const int32_t used = steps > AUDIO_MACRO_STEPS ? AUDIO_MACRO_STEPS : steps;
        if (used == 0) continue;
        const uint8_t* array = ResolveWithin(base, bytes, macro + 8, Stored(macro + 8), static_cast<uint64_t>(used) * 188u);
        if (array == nullptr) return fail("audio macro bank: step array outside the block");
        if (!Aligned(array)) return fail("audio macro bank: step array not aligned");
        spans.push_back(SPAN{static_cast<uint32_t>(array - base), static_cast<uint32_t>(array - base) + 188u * static_cast<uint32_t>(used), 0});
        for (int32_t s = 0; s < used; ++s) {
            const uint8_t* step = array + 188 * s;
            int32_t category;
            std::memcpy(&category, step + 168, 4);
            if (category < 0 || category > 12) return fail("audio macro bank: audio category out of range");
            if (Stored(step) == 0) continue;
            // Six bytes are the least a variant can take: the four before the name and one 16-bit
            // unit for its terminator.
            const uint8_t* variant = ResolveWithin(base, bytes, step, Stored(step), 6);
            if (variant == nullptr) return fail("audio macro bank: variant record outside the block");
            if (!Aligned(variant)) return fail("audio macro bank: variant record not aligned");
            // The name ends inside the block.
            const uint8_t* c = variant + 4;
            bool ended = false;
            // The terminator must be among the first 64 units, so a name has at most 63
            // characters. With the underscore, a number of up to 11 characters and the terminator
            // that makes 76, which fits the 80 of the name buffers.
            for (int32_t n = 0; n < 64 && Within(base, bytes, c, 2); ++n, c += 2) {
                if (c[0] == 0 && c[1] == 0) {
                    ended = true;
                    break;
                }
            }
            if (!ended) return fail("audio macro bank: variant name not terminated");
            spans.push_back(SPAN{static_cast<uint32_t>(variant - base), static_cast<uint32_t>(c + 2 - base), 1});
        }
    }
    std::sort(spans.begin(), spans.end(), [](const SPAN& a, const SPAN& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    // After sorting by start, comparing neighbours is enough to find an overlap. Spans 0 to 12 and
    // 12 to 36 only touch and pass; 12 to 36 and 30 to 40 fail because 30 is below 36.
    for (size_t i = 1; i < spans.size(); ++i) {
        const SPAN& a = spans[i - 1];
        const SPAN& b = spans[i];
        const bool sameRecord = a.variant && b.variant && a.start == b.start && a.end == b.end;
        if (b.start < a.end && !sameRecord) return fail("audio macro bank: parts of the bank overlap");
    }
    if (reason != nullptr) *reason = nullptr;
    return 1;
}

// Call this once on a block that has passed AudioMacro_Check. Pointers replace the offsets in the
// same fields, so a second call would read pointers as offsets, and each offset must be read
// before its field is written.
void AudioMacro_Relocate(AUDIO_MACRO_BANK* bank) {
    uint8_t* base = reinterpret_cast<uint8_t*>(bank);
    // Only what the check found in the block is resolved: an empty table and the array of a
    // macro without steps were never looked at.
    uint8_t* table = bank->count > 0 ? Resolve(base + 4, Stored(base + 4)) : nullptr;
    bank->macros = reinterpret_cast<AUDIO_MACRO*>(table);
    for (int32_t m = 0; m < bank->count; ++m) {
        uint8_t* macro = table + 12 * m;
        const int32_t used = bank->macros[m].stepCount > AUDIO_MACRO_STEPS ? AUDIO_MACRO_STEPS : bank->macros[m].stepCount;
        uint8_t* array = used > 0 ? Resolve(macro + 8, Stored(macro + 8)) : nullptr;
        bank->macros[m].steps = reinterpret_cast<AUDIO_MACRO_STEP*>(array);
        for (int32_t s = 0; s < used && array != nullptr; ++s) {
            uint8_t* step = array + 188 * s;
            bank->macros[m].steps[s].variant = reinterpret_cast<AUDIO_MACRO_VARIANT*>(Resolve(step, Stored(step)));
        }
    }
    bank->next = g_events.banks;
    g_events.banks = bank;
}

void AudioMacro_Unload(AUDIO_MACRO_BANK* bank) {
    if (bank == nullptr) return;
    // Events point straight at macros inside the bank's block, so those using this bank are
    // stopped before it leaves the list. Their done callbacks run here.
    for (AUDIO_EVENT& e : g_events.slots)
        if (e.macro != nullptr && e.macro >= bank->macros && e.macro < bank->macros + bank->count) AudioEvent_Stop(&e);
    // Walking by the address of the link lets the first bank be removed in the same way as the
    // others.
    for (AUDIO_MACRO_BANK** p = &g_events.banks; *p != nullptr; p = &(*p)->next) {
        if (*p == bank) {
            *p = bank->next;
            bank->next = nullptr;
            return;
        }
    }
}

const AUDIO_MACRO_BANK* AudioMacro_FirstBank() { return g_events.banks; }

int32_t AUDIOMACRORESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) {
    uint8_t* at = nullptr;
    const uint32_t bytes = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &at);
    if (at == nullptr) return 0;
    const char* reason = nullptr;
    // A refused block is neither changed nor linked, so its macros cannot be found.
    if (!AudioMacro_Check(at, bytes, &reason)) {
        ZQ_WARNING(reason);
        return 0;
    }
    AudioMacro_Relocate(reinterpret_cast<AUDIO_MACRO_BANK*>(at));
    return 1;
}

int32_t AUDIOMACRORESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) {
    void* at = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (at == nullptr) return 0;
    AudioMacro_Unload(static_cast<AUDIO_MACRO_BANK*>(at));
    return 1;
}

int32_t AudioMacro_RegisterHandler() {
    // Unlinking first keeps the one handler object from being in the list twice when registration
    // is repeated.
    ResourceHandler_Unlink(&g_handler);
    Resource_RegisterHandler(Resource_GetGlobal(), &g_handler);
    return 1;
}

int32_t AudioMacro_UnregisterHandler() {
    ResourceHandler_Unlink(&g_handler);
    return 1;
}

AUDIOMACRORESOURCE_HANDLER* AudioMacro_GetHandler() { return &g_handler; }
