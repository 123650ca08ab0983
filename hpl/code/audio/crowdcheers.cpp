// Crowd reactions, the cheers they start over the crowd layers, the roar, and the director
// commands that ask for them.
#include <cmath>
#include <cstring>

#include "basketball/code/ai/intensity.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/audio/volumegroups.h"
#include "basketball/code/crowd_local.h"
#include "basketball/code/crowdlayers.h"
#include "hpl/code/audio/gameaudio.h"
#include "core/maths.h"

namespace {

// Fixed pool. A record's index is its identity: sounds carry 2 * index for the primary and 2 *
// index + 1 for the partner, which CrowdCheer_OnSoundEvent decodes. Records in use are linked
// through next from cheerHead to cheerTail, oldest first.
CROWD_CHEER g_cheers[CROWD_CHEERS];

constexpr float kYoung = 0.5f;            // a cheer younger than this is "just started"
constexpr float kDrowned = 0.8f;          // of a young cheer's level, below which a new one is dropped
constexpr float kFadeYoung = 2.0f;        // push-out fades of a young and of an older cheer
constexpr float kFadeOld = 1.0f;

// Primary slot of each kind 1 to 8; its partner is 6 above.
constexpr int32_t kPrimary[9] = {0, 62, 63, 64, 64, 60, 61, 61, 65};

// Kinds of one class compete in CrowdCheer_Start: 1 to 4 are one class, 6 and 7 another, and 5 and
// 8 stand alone.
int32_t ClassOf(int32_t kind)
{
    if (kind >= 1 && kind <= 4) return 1;
    if (kind == 6 || kind == 7) return 6;
    return kind;
}

// Maps 60..65 to 66..71. The 0 for other slots means "no partner": it ends the walk in
// CrowdSound_IsSlotAvailable and makes CrowdCheer_PlaySound refuse.
int32_t PartnerOf(int32_t slot) { return slot >= 60 && slot <= 65 ? slot + 6 : 0; }

int32_t IndexOf(const CROWD_CHEER* c) { return static_cast<int32_t>(c - g_cheers); }

// Unlinks the record and clears every field.
void Free(CROWD_CHEER* c)
{
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    CROWD_CHEER* previous = nullptr;
    // The walk carries the predecessor because the list is singly linked. Unlinking must come
    // before the memset, which wipes next. A record that is not in the list is just cleared.
    for (CROWD_CHEER* it = s->cheerHead; it != nullptr; previous = it, it = it->next) {
        if (it != c) continue;
        if (previous != nullptr)
            previous->next = c->next;
        else
            s->cheerHead = c->next;
        if (s->cheerTail == c) s->cheerTail = previous;
        break;
    }
    std::memset(static_cast<void*>(c), 0, sizeof *c);
}

bool Linked(const CROWD_CHEER* c)
{
    for (const CROWD_CHEER* it = CrowdSound_GetState()->cheerHead; it != nullptr; it = it->next)
        if (it == c) return true;
    return false;
}

// Releases both sounds; their reports free the record, else it is freed here.
void Release(CROWD_CHEER* c)
{
    if (c->firstLive) SoundHandle_Stop(&c->first);
    if (c->secondLive) SoundHandle_Stop(&c->second);
    // A report that arrives during a stop has already freed the record through
    // CrowdCheer_OnSoundEvent, so the list is asked again instead of trusting the flags read
    // above.
    if (Linked(c)) Free(c);
}

void OnCheerEnd(int32_t user) { CrowdCheer_OnSoundEvent(user); }

// A director strength: half the compressed crowd excitement plus the percent, in [0, 1].
float Strength(uint32_t word)
{
    // The low 16 bits are read as signed, so a script can lower the strength: 0xFFEC is -20, and
    // with a shaped excitement of 0.6 the result is 0.3 - 0.2 = 0.1.
    const int32_t percent = static_cast<int16_t>(static_cast<uint16_t>(word));
    return Math_ClampFloat(0.5f * GameFlow_GetChannelShaped(0) + 0.01f * static_cast<float>(percent), 0.0f, 1.0f);
}

// A gain from a script: not a number reads as no duck.
float ScriptGain(float x) { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : (x < 0.0f ? 0.0f : 1.0f); }

}  // namespace

// Turns a reaction type and strength into a cheer kind, starts that cheer, and shapes the crowd
// layers only if the cheer did start. The timer and the strength are stored first, so they change
// even when the crowd is silenced or inactive.
void CrowdSound_React(int32_t type, float x)
{
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    if (type >= 0 && type < CROWD_REACTION_TYPES) s->reactionTimers[type] = 0.0f;
    s->strength = x;
    if (crowd_local::Silenced() || !CrowdSound_IsActive()) return;
    s->longReaction = 0;
    // Thresholds fall as the period number rises. At 4, d is 1.0 and type 1 splits at 0.45 and
    // 0.8; at 1, d is 1.3 and the upper split is 1.04, so a strength clamped to 1 gets kind 2 at
    // most.
    const float d = 1.4f - 0.1f * static_cast<float>(Game_GetPeriod());
    int32_t kind = 0;
    switch (type) {
    case 1: kind = x < 0.45f * d ? 1 : (x < 0.8f * d ? 2 : 3); break;
    case 2:
        kind = 4;
        s->longReaction = 1;
        break;
    case 3: kind = 5; break;
    case 4:
    case 5:
        kind = type == 4 ? 6 : 7;
        // Both kinds play slot 61 and its partner. Leaving here keeps lastCheerTime and
        // lastCheerKind as they were.
        if (!CrowdSound_IsSlotAvailable(61)) return;
        break;
    default: break;
    }
    CROWD_CURVE a{}, b{}, c{}, dd{}, g{};
    if (kind >= 1 && kind <= 4) {
        CrowdSound_BuildEnvelope(&a, CrowdSound_GetTable(CROWD_T1), CROWD_NO_LAYER);
        CrowdSound_BuildEnvelope(&b, CrowdSound_GetTable(CROWD_T2), CROWD_NO_LAYER);
        CrowdSound_BuildEnvelope(&c, CrowdSound_GetTable(CROWD_T3), CROWD_NO_LAYER);
        CrowdSound_BuildEnvelope(&dd, CrowdSound_GetTable(CROWD_T4), CROWD_NO_LAYER);
    } else if (kind == 5) {
        CrowdSound_BuildEnvelope(&a, CrowdSound_GetTable(CROWD_T7), CROWD_NO_LAYER);
        CrowdSound_BuildEnvelope(&b, CrowdSound_GetTable(CROWD_T8), CROWD_NO_LAYER);
        CrowdSound_BuildEnvelope(&c, CrowdSound_GetTable(CROWD_T9), CROWD_NO_LAYER);
        CrowdSound_BuildEnvelope(&dd, CrowdSound_GetTable(CROWD_T10), CROWD_NO_LAYER);
    } else if (kind == 6 || kind == 7) {
        CrowdSound_BuildEnvelope(&a, CrowdSound_GetTable(CROWD_T11), CROWD_NO_LAYER);
        CrowdSound_BuildEnvelope(&g, CrowdSound_GetTable(CROWD_T13), CROWD_NO_LAYER);
    }
    // Types outside 1 to 5 end here, having touched just the stored strength, longReaction and, if
    // in range, the timer.
    if (kind == 0) return;
    // Even strength 0 gives a level of 0.4; 0.5 gives 0.7 and 1 gives 1.0.
    const int32_t started = CrowdCheer_Start(kind, 0.4f + 0.6f * x);
    // Recorded before the result is tested, so the CrowdSound_Recent... queries also count a
    // reaction whose cheer was refused.
    s->lastCheerTime = Gameplay_GetTime();
    s->lastCheerKind = kind;
    if (!started) return;
    if (kind <= 5) {
        CrowdSound_StartEnvelope(0, 0, &a);
        CrowdSound_StartEnvelope(0, 1, &b);
        CrowdSound_StartEnvelope(2, 0, &c);
        CrowdSound_StartEnvelope(2, 1, &dd);
    } else {
        CrowdSound_StartEnvelope(0, 0, &a);
        CrowdSound_StartEnvelope(2, 0, &a);
        CrowdSound_StartEnvelope(5, 0, &g);
    }
}

// Unlike CrowdSound_React, this starts the envelopes before the cheer, ignores the cheer's result
// and leaves lastCheerKind alone, so a roar does not show in the recent-cheer queries.
void CrowdSound_Roar()
{
    const float e = crowd_local::Excitement();
    if (!CrowdSound_IsActive() || crowd_local::Silenced() || !CrowdSound_IsSlotAvailable(65)) return;
    CROWD_CURVE a, h;
    CrowdSound_BuildEnvelope(&a, CrowdSound_GetTable(CROWD_T20), CROWD_NO_LAYER);
    CrowdSound_BuildEnvelope(&h, CrowdSound_GetTable(CROWD_T21), CROWD_NO_LAYER);
    CrowdSound_StartEnvelope(0, 0, &a);
    CrowdSound_StartEnvelope(1, 0, &a);
    CrowdSound_StartEnvelope(5, 0, &h);
    CrowdSound_StartEnvelope(6, 0, &h);
    CrowdCheer_Start(8, 0.7f * e);
}

// Returns 1 if at least one of the two sounds plays. Refusals come first, then the running cheers
// are pushed out, then a record is claimed, linked and played.
int32_t CrowdCheer_Start(int32_t kind, float x)
{
    if (!CrowdSound_IsFullCrowdGame() || kind < 1 || kind > 8) return 0;
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    // A young cheer at level 0.9 drops a new one of its class below 0.72. Another class, or a
    // cheer aged 0.5 or more, does not block.
    for (const CROWD_CHEER* c = s->cheerHead; c != nullptr; c = c->next)
        if (c->age < kYoung && ClassOf(c->kind) == ClassOf(kind) && x < kDrowned * c->level) return 0;
    for (CROWD_CHEER* c = s->cheerHead; c != nullptr; c = c->next) {
        // A cheer already fading keeps its progress and duration, so a burst of new cheers cannot
        // restart its fade.
        if (!c->started || c->fading) continue;
        c->fadeProgress = 0.0f;
        c->fading = 1;
        c->fadeDuration = c->age < kYoung ? kFadeYoung : kFadeOld;
    }
    x = Math_ClampFloat(x, 0.0f, 1.0f);
    CROWD_CHEER* c = nullptr;
    // Takes the first record that has no live sound and is not in the list.
    for (CROWD_CHEER& r : g_cheers)
        if (c == nullptr && !r.firstLive && !r.secondLive && !Linked(&r)) c = &r;
    if (c == nullptr) return 0;
    std::memset(static_cast<void*>(c), 0, sizeof *c);
    c->level = x;
    c->kind = kind;
    if (s->cheerTail != nullptr)
        s->cheerTail->next = c;
    else
        s->cheerHead = c;
    s->cheerTail = c;
    const int32_t primary = kPrimary[kind];
    c->firstLive = CrowdCheer_PlaySound(&c->first, primary, x, 2 * IndexOf(c));
    c->secondLive = CrowdCheer_PlaySound(&c->second, PartnerOf(primary), x, 2 * IndexOf(c) + 1);
    // One sound is enough to keep the record; the other side's flag stays 0 and is skipped by the
    // fade and the release.
    if (c->firstLive || c->secondLive) {
        c->started = 1;
        return 1;
    }
    Free(c);
    return 0;
}

// Plays one side of a cheer as a one-shot and returns whether it started. CrowdCheer_Start stores
// that result as the live flag.
int32_t CrowdCheer_PlaySound(SOUND_HANDLE* handle, int32_t slot, float x, int32_t user)
{
    GAME_SOUND_DEF* def = slot != 0 ? GameSound_GetDef(slot) : nullptr;
    if (def == nullptr || !def->enabled) return 0;
    const SOUND_RESOURCE* sound = def->sound;
    // A definition without a sound falls back to the variant at the current counter, then to the
    // previous one. The second fallback also moves the counter back.
    if (sound == nullptr) sound = GameAudio_CurrentVariant(def->name, slot);
    if (sound == nullptr) sound = GameAudio_RestoreVariant(def->name, slot);
    if (sound == nullptr) return 0;
    float f = 1.0f;
    // The position passed on is 0.5 * (f + 1): 1 for the front slots, 0 for 66..71 in surround and
    // 0.5 for other slots there. Without surround it is 1 throughout.
    if ((slot < 60 || slot > 65) && Audio_IsSurround()) f = slot >= 66 && slot <= 71 ? -1.0f : 0.0f;
    if (handle->sound != nullptr) SoundHandle_Stop(handle);
    // A copy is changed so that the shared definition keeps its own sound and loop setting.
    GAME_SOUND_DEF played = *def;
    played.sound = sound;
    played.loop = 0;
    return GameSound_PlayDef(&played, x, 0.5f, 0.5f * (f + 1.0f), 0.0f, handle, OnCheerEnd, user, 0);
}

// Ages the linked cheers and moves the fading ones linearly to silence: level 0.8 at half progress
// plays at 0.4. A cheer that is not fading stays until its sounds report their end.
void CrowdCheer_Update(float dt)
{
    if (!CrowdSound_IsFullCrowdGame()) return;
    CROWD_CHEER* c = CrowdSound_GetState()->cheerHead;
    while (c != nullptr) {
        // Read before Release, which can clear the record and its next.
        CROWD_CHEER* next = c->next;
        c->age += dt;
        if (c->fading) {
            // A duration of 0 finishes the fade in this step and avoids the division.
            c->fadeProgress += c->fadeDuration > 0.0f ? dt / c->fadeDuration : 1.0f;
            if (c->fadeProgress >= 1.0f) {
                Release(c);
            } else {
                const float v = std::fmax(0.0f, c->level * (1.0f - c->fadeProgress));
                if (c->firstLive) SoundHandle_SetVolume(&c->first, v);
                if (c->secondLive) SoundHandle_SetVolume(&c->second, v);
            }
        }
        c = next;
    }
}

// Undoes the tag: user 7 is record 3, partner side. The record is freed when its second side has
// ended too.
void CrowdCheer_OnSoundEvent(int32_t user)
{
    const int32_t index = user >> 1;
    if (index < 0 || index >= CROWD_CHEERS) return;
    CROWD_CHEER* c = &g_cheers[index];
    if ((user & 1) == 0) {
        // A side that is not live is ignored, so a repeated report changes nothing.
        if (!c->firstLive) return;
        c->firstLive = 0;
        c->first.sound = nullptr;
    } else {
        if (!c->secondLive) return;
        c->secondLive = 0;
        c->second.sound = nullptr;
    }
    if (!c->firstLive && !c->secondLive && Linked(c)) Free(c);
}

// Checks the slot and then its partner, so 61 needs 67 as well. A slot passes if it is enabled and
// has either a sound or a variant at its current counter.
int32_t CrowdSound_IsSlotAvailable(int32_t slot)
{
    for (int32_t guard = 0; guard < 2; ++guard) {
        const GAME_SOUND_DEF* def = GameSound_GetDef(slot);
        if (def == nullptr || !def->enabled) return 0;
        if (def->sound == nullptr && !GameAudio_HasVariant(GameAudio_VariantCounter(slot), def->name)) return 0;
        slot = PartnerOf(slot);
        if (slot == 0) return 1;
    }
    return 1;
}

// Stops no sound; CrowdCheer_ReleaseAll does that first. The list ends are reset together with the
// pool because they point into it.
void CrowdCheer_ClearAll()
{
    std::memset(static_cast<void*>(g_cheers), 0, sizeof g_cheers);
    CrowdSound_GetState()->cheerHead = CrowdSound_GetState()->cheerTail = nullptr;
}

void CrowdCheer_ReleaseAll()
{
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    // Release takes the head off the list, so the loop always rereads it. The guard caps the
    // passes at the pool size.
    for (int32_t guard = 0; s->cheerHead != nullptr && guard < CROWD_CHEERS; ++guard) Release(s->cheerHead);
    CrowdCheer_ClearAll();
}

const CROWD_CHEER* CrowdCheer_GetRecord(int32_t index)
{
    return index >= 0 && index < CROWD_CHEERS ? &g_cheers[index] : nullptr;
}

int32_t CrowdSound_CountCheers()
{
    int32_t n = 0;
    for (const CROWD_CHEER* c = CrowdSound_GetState()->cheerHead; c != nullptr; c = c->next) ++n;
    return n;
}

namespace {
float SinceLastCheer() { return Gameplay_GetTime() - CrowdSound_GetState()->lastCheerTime; }
}  // namespace

// Kinds 1 and 2 count for 3 seconds, 3 and 4 for 6: at age 4.5, kind 3 still answers 1 and kind 2
// answers 0.
int32_t CrowdSound_RecentBigCheer()
{
    const int32_t k = CrowdSound_GetState()->lastCheerKind;
    const float age = SinceLastCheer();
    return ((k == 1 || k == 2) && age < 3.0f) || ((k == 3 || k == 4) && age < 6.0f) ? 1 : 0;
}

int32_t CrowdSound_RecentFlatCheer()
{
    const int32_t k = CrowdSound_GetState()->lastCheerKind;
    return (k == 6 || k == 7) && SinceLastCheer() < 4.0f ? 1 : 0;
}

int32_t CrowdSound_RecentTypeThreeCheer()
{
    return CrowdSound_GetState()->lastCheerKind == 5 && SinceLastCheer() < 3.0f ? 1 : 0;
}

// An unknown type reads 0, the same value as a reaction that has just happened.
float CrowdSound_GetReactionTimer(int32_t type)
{
    return type >= 0 && type < CROWD_REACTION_TYPES ? CrowdSound_GetState()->reactionTimers[type] : 0.0f;
}

void CrowdCmd_ReactCheer(uint32_t percent) { CrowdSound_React(1, Strength(percent)); }
void CrowdCmd_ReactAah(uint32_t percent) { CrowdSound_React(3, Strength(percent)); }
void CrowdCmd_ReactBoo(uint32_t percent) { CrowdSound_React(4, Strength(percent)); }
void CrowdCmd_ReactBooLong(uint32_t percent) { CrowdSound_React(5, Strength(percent)); }
void CrowdCmd_ReactBigCheer(uint32_t percent) { CrowdSound_React(2, Strength(percent)); }

void CrowdCmd_Duck(float from, float to, float seconds)
{
    // The duck ramps over its duration: a script's zero, negative or unordered time would leave
    // the crowd at the start gain for good, so the duck then lands on its target at once.
    to = ScriptGain(to);
    from = ScriptGain(from);
    // The positive test is written negated so that not a number fails it too; isfinite then
    // catches infinity. CrowdCmd_Duck(1, 0.3, 0) passes on 0.3, 0.3, 0.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        seconds = 0.0f;
        from = to;
    }
    VolumeGroups_SetCrowdDuck(from, to, seconds);
}

void CrowdCmd_Nothing(uint32_t, uint32_t) {}
