/*
 * Plays named effect scenes on top of the arena scene and runs a texture flip-book on two screen
 * materials. Effects are found once at init and get the arena's animation targets; after that a
 * play request only sets fields, and the per-frame update moves the times, copies them to the
 * shown fields and evaluates the scenes. Replay writes the shown fields alone, so the live play
 * state survives it. The effect set and the screen state are separate globals, and the screens
 * need the stadium's arena to be there when they are initialised.
 */
#include "common/code/arena/texanim.h"

#include <cstdio>
#include <cstring>

#include "common/code/arena/lensflare.h"
#include "common/code/arena/stadium.h"
#include "common/code/content/contentutil.h"
#include "common/code/shell/gameloop.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/animchannel.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/texture.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

const TEXANIM_START_CUE TEXANIM_START_CUE_TABLE[TEXANIM_START_CUES] = {
    {u"tfx_flameblastburst", u"Dunk: Fire-Explode"},
    {u"tfx_flameblastburstgiant", u"Dunk: Fire-Explode"},
    {u"tfx_flameblastsuperextreme", u"Dunk: Fire-Explode"},
};

namespace {

TEXANIM_SET g_set;
JUMBOTRON_STATE g_jumbo;

bool SameName(const char16_t* a, const char16_t* b)
{
    // A null name matches nothing, not even another null.
    if (a == nullptr || b == nullptr) return false;
    for (; *a != 0 && *a == *b; ++a, ++b) {}
    return *a == *b;
}

bool IsEffectName(const char16_t* name)
{
    // The tests run left to right and stop at the first mismatch, so a name shorter than the
    // prefix is not read past its terminator.
    return name != nullptr && name[0] == u't' && name[1] == u'f' && name[2] == u'x' && name[3] == u'_';
}

TEXANIM_EFFECT* Find(const char16_t* name)
{
    for (int32_t i = 0; i < g_set.count; ++i)
        if (SameName(g_set.effects[i].animation->name, name)) return &g_set.effects[i];
    return nullptr;
}

const char16_t* StartCue(const MODEL_INSTANCE* animation)
{
    for (const TEXANIM_START_CUE& c : TEXANIM_START_CUE_TABLE)
        if (SameName(animation->name, c.animation)) return c.cue;
    return nullptr;
}

// An effect channel without a target takes the target of the arena channel that animates the
// same thing the same way (a kind-1 value may drive what a kind-2 channel of the arena drives).
void BindChannels(MODEL_INSTANCE* effect, MODEL_INSTANCE* arena)
{
    for (uint32_t i = 0; i < effect->channelCount; ++i) {
        SCENE_ANIM_CHANNEL& c = effect->channels[i];
        // A channel that already has a target keeps it; one that finds no match in the arena stays
        // without.
        if (c.target != nullptr) continue;
        for (uint32_t j = 0; j < arena->channelCount; ++j) {
            const SCENE_ANIM_CHANNEL& a = arena->channels[j];
            if (a.nameHash != c.nameHash || a.subId != c.subId || a.target == nullptr) continue;
            const uint32_t ck = AnimChannel_Kind(&c), ak = AnimChannel_Kind(&a);
            // The pairing is one way: an effect channel of kind 2 does not take the target of an
            // arena channel of kind 1. The first arena channel that fits wins.
            if (ck == ak || (ck == 1 && ak == 2)) {
                c.target = a.target;
                break;
            }
        }
    }
}

// The "tfx_" scenes of the stadium archive, in its directory's order; each is given to `take`.
template <typename TAKE> int32_t ForEachEffect(TAKE take)
{
    ZQRESOURCE_GLOBAL* global = Resource_GetGlobal();
    ZQRESOURCECONTEXT* context = global != nullptr ? Resource_FindRootContext(global, STADIUM_PACKAGE) : nullptr;
    if (context == nullptr || context->directory == nullptr) return 0;
    RESOURCE_DIRECTORY* d = context->directory;
    int32_t n = 0;
    for (uint32_t i = 0; i < d->resourceCount; ++i) {
        const RESOURCE_RECORD* r = d->resources[i];
        if (r == nullptr || r->type != STADIUM_SCENE_TYPE) continue;
        auto* model = static_cast<MODEL_INSTANCE*>(Resource_Query(
            global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, STADIUM_PACKAGE, r->name, STADIUM_SCENE_TYPE, nullptr, 0}));
        // The arena scene itself is left out, so g_set.arena must be set before the walk. The
        // index passed on counts accepted scenes only, which keeps the effect array without gaps.
        if (model == nullptr || model == g_set.arena || !IsEffectName(model->name)) continue;
        take(n++, model);
    }
    return n;
}

void Apply()
{
    // The order matters because effect channels share targets with arena channels: the arena is
    // evaluated first, the effects after it, and the skins last, once the nodes have their values.
    // An effect that is not shown still has its channels evaluated, with 0.0.
    MODEL_INSTANCE* arena = g_set.arena;
    Model_ResetNodeMatrices(arena);
    Model_SetAnimTime(arena, arena->time);
    for (int32_t i = 0; i < g_set.count; ++i) {
        TEXANIM_EFFECT& e = g_set.effects[i];
        if (e.shown) {
            Model_SetAnimTime(e.animation, e.shownTime);
        } else {
            for (uint32_t c = 0; c < e.animation->channelCount; ++c) AnimChannel_Evaluate(&e.animation->channels[c], 0.0f);
        }
    }
    Model_UpdateSkins(arena);
}

// An unknown name is ignored. Starting an effect that is already playing takes it back to its
// start time with the new delay, speed and pass count.
void Start(const char16_t* name, int32_t loops, int32_t looping, float delay, float speed)
{
    TEXANIM_EFFECT* e = Find(name);
    if (e == nullptr) return;
    e->playing = 1;
    e->looping = looping;
    // Only the low byte counts: 3 gives three passes, while 0 and 256 both become 0, which the
    // update plays as a single pass.
    e->loopsLeft = loops & 0xFF;
    e->time = Model_GetStartTime(e->animation);
    e->delay = delay;
    e->speed = speed;
}

}  // namespace

const TEXANIM_SET* TexAnim_GetSet() { return &g_set; }

void TexAnim_Init(MODEL_INSTANCE* arena)
{
    // Frees the effects of an earlier arena, so init can be called again without a shutdown in
    // between.
    TexAnim_Shutdown();
    g_set.arena = arena;
    if (arena == nullptr) return;
    // The first walk only counts, to size the block; the second fills it. Both go through the same
    // directory with the same tests, so they accept the same scenes.
    const int32_t count = ForEachEffect([](int32_t, MODEL_INSTANCE*) {});
    if (count == 0) return;
    void* block = Main_GetGameHeap()->Alloc(static_cast<uint32_t>(count) * sizeof(TEXANIM_EFFECT), 4, HEAP_MODE_DEFAULT,
                                            u"texanim", __LINE__);
    // The count is still 0 here, so without memory the arena goes on animating with no effects.
    if (block == nullptr) return;
    g_set.effects = static_cast<TEXANIM_EFFECT*>(block);
    g_set.count = ForEachEffect([](int32_t i, MODEL_INSTANCE* model) {
        TEXANIM_EFFECT& e = g_set.effects[i];
        // The heap block is raw memory, so each entry is reset before its fields are set.
        e = TEXANIM_EFFECT{};
        e.animation = model;
        e.speed = 1.0f;
        BindChannels(model, g_set.arena);
    });
}

void TexAnim_Shutdown()
{
    if (g_set.effects != nullptr) Main_GetGameHeap()->Free(g_set.effects, u"texanim", __LINE__);
    g_set = TEXANIM_SET{};
}

void TexAnim_Update(float dt)
{
    if (g_set.arena == nullptr) return;
    g_set.accumulated += dt;
    for (int32_t i = 0; i < g_set.count; ++i) {
        TEXANIM_EFFECT& e = g_set.effects[i];
        // The delay stops at exactly 0, which the next test relies on. The update that uses up the
        // delay also moves the effect by its full step.
        e.delay = e.delay - dt > 0.0f ? e.delay - dt : 0.0f;
        if (!e.playing || e.delay != 0.0f || e.held) continue;
        const float start = Model_GetStartTime(e.animation), end = Model_GetEndTime(e.animation);
        // The time equals the start only where Start has put it and no step has followed, so the
        // cue belongs to the start of a play and not to each pass.
        if (e.time == start)
            if (const char16_t* cue = StartCue(e.animation)) Cue_PlayByName(cue);
        e.time += dt * e.speed;
        if (e.time > end) {
            // Keeps the overshoot so passes join smoothly: from 0 to 2 seconds, a time of 2.01
            // becomes 0.01.
            e.time -= end - start;
            // With three passes the counter goes 3, 2, 1 and the play stops at the end of the
            // third; a looping effect leaves the counter alone.
            if (!e.looping && e.loopsLeft-- <= 1) e.playing = 0;
        }
    }
    for (int32_t i = 0; i < g_set.count; ++i) {
        g_set.effects[i].shown = g_set.effects[i].playing;
        g_set.effects[i].shownTime = g_set.effects[i].time;
    }
    // The arena's evaluated nodes and skins are only drawn: a run that draws no pictures keeps
    // the effects' times and records alone.
    if (Gfx_ArePicturesDrawn()) Apply();
}

void TexAnim_Play(const char16_t* name, int32_t loops, float delay, float speed) { Start(name, loops, 0, delay, speed); }
void TexAnim_PlayLooping(const char16_t* name, float delay, float speed) { Start(name, 0, 1, delay, speed); }

void TexAnim_Stop(const char16_t* name)
{
    if (TEXANIM_EFFECT* e = Find(name)) e->playing = 0;
}

int32_t TexAnim_IsPlaying(const char16_t* name)
{
    const TEXANIM_EFFECT* e = Find(name);
    if (e == nullptr || !e->playing || e->looping) return 0;
    if (e->loopsLeft > 1) return 1;
    // On the last pass this looks one frame ahead: at time 1.98 of 2.0, speed 1 and a frame of
    // 0.033, the sum 2.013 is past the end, so the answer is already 0.
    return Model_GetEndTime(e->animation) < Main_GetLastFrameTime() * e->speed + e->time ? 0 : 1;
}

uint32_t TexAnim_GetRecordSize() { return 4u + static_cast<uint32_t>(sizeof(TEXANIM_RECORD_ENTRY)) * static_cast<uint32_t>(g_set.count); }

// The buffer must hold TexAnim_GetRecordSize bytes: with 3 effects, 4 + 3 * 12 = 40. Writing also
// restarts the accumulated time, so each record carries the seconds since the one before.
void TexAnim_WriteRecord(void* out)
{
    if (out == nullptr) return;
    auto* bytes = static_cast<uint8_t*>(out);
    std::memcpy(bytes, &g_set.accumulated, 4);
    g_set.accumulated = 0.0f;
    for (int32_t i = 0; i < g_set.count; ++i) {
        const TEXANIM_EFFECT& e = g_set.effects[i];
        const TEXANIM_RECORD_ENTRY entry{e.playing, e.time, e.speed};
        std::memcpy(bytes + 4 + sizeof entry * static_cast<uint32_t>(i), &entry, sizeof entry);
    }
}

// Both records must have been written with the present set of effects, as entries are matched by
// index and no size is checked.
void TexAnim_ApplyRecords(const void* previous, const void* next, float blend)
{
    if (g_set.arena == nullptr || previous == nullptr || next == nullptr) return;
    const auto* pa = static_cast<const uint8_t*>(previous);
    const auto* na = static_cast<const uint8_t*>(next);
    float a;
    std::memcpy(&a, na, 4);
    for (int32_t i = 0; i < g_set.count; ++i) {
        TEXANIM_RECORD_ENTRY p, n;
        std::memcpy(&p, pa + 4 + sizeof p * static_cast<uint32_t>(i), sizeof p);
        std::memcpy(&n, na + 4 + sizeof n * static_cast<uint32_t>(i), sizeof n);
        TEXANIM_EFFECT& e = g_set.effects[i];
        if (!p.playing && !n.playing) {
            e.shown = 0;
            continue;
        }
        const float S = Model_GetStartTime(e.animation), E = Model_GetEndTime(e.animation);
        // A side that was not playing gets a time worked out from the other. An effect that starts
        // between the records, at 0.1 in the later one with 0.25 seconds between them and speed 1,
        // runs from -0.15: at blend 0.5 it is at -0.025 and hidden, at 0.8 it is at 0.05 and
        // shown.
        const float from = p.playing ? p.time : n.time - a * n.speed;
        float to = n.playing ? n.time : p.time + a * n.speed;
        if (from > to) to += E;
        float at = from + (to - from) * blend;
        if (p.playing && n.playing) {
            e.shown = 1;
            if (at > E) at -= E - S;
        } else if (p.playing) {
            e.shown = at <= E ? 1 : 0;
        } else {
            e.shown = at >= S ? 1 : 0;
        }
        e.shownTime = at;
    }
    Apply();
}

// ---- The jumbotron ----

namespace {

// Shows the current movie frame, or the default texture when the movie is off. A screen whose
// material was not found is skipped.
void BindScreens()
{
    TEXTURE_RECORD* t = g_jumbo.on && g_jumbo.frameCount > 0 ? g_jumbo.frames[g_jumbo.frame] : g_jumbo.defaultTexture;
    g_jumbo.bound = t;
    for (MATERIAL* m : g_jumbo.screens)
        if (m != nullptr) Material_BindTexture(m, t, JUMBOTRON_SCREEN_SLOT);
}

int32_t FindFrames()
{
    return Texture_FindNumberedSet("jumbotron_movie", g_jumbo.frames, JUMBOTRON_MAX_FRAMES);
}

}  // namespace

const JUMBOTRON_STATE* Jumbotron_GetState() { return &g_jumbo; }

void Jumbotron_Init()
{
    g_jumbo = JUMBOTRON_STATE{};
    MODEL_INSTANCE* arena = Stadium_GetState()->arena;
    if (arena == nullptr) return;
    g_jumbo.defaultTexture = Texture_FindByHash(JUMBOTRON_DEFAULT_TEXTURE, JUMBOTRON_DEFAULT_PACKAGE);
    for (int32_t i = 0; i < JUMBOTRON_SCREENS; ++i) g_jumbo.screens[i] = Scene_FindEntryById(arena, JUMBOTRON_SCREEN_MATERIALS[i]);
    // Forced, because the cleared state already reads as off and an unforced call would return
    // before binding the default texture.
    Jumbotron_SetMovie(0, 1);
}

void Jumbotron_Shutdown()
{
    // Nothing keeps the screens' materials or the frames once the stadium has gone: a later
    // switch of the movie binds nothing.
    g_jumbo = JUMBOTRON_STATE{};
}

void Jumbotron_SetMovie(int32_t on, int32_t force)
{
    on = on != 0 ? 1 : 0;
    if (!force && on == g_jumbo.on) return;
    g_jumbo.on = on;
    if (on) {
        g_jumbo.frameCount = FindFrames();
        // With no frames the movie goes back to off, so being on means there is a frame count for
        // the update to divide by.
        if (g_jumbo.frameCount == 0) g_jumbo.on = 0;
        g_jumbo.frame = 0;
        g_jumbo.accumulator = 0.0f;
    }
    BindScreens();
}

void Jumbotron_Update(float dt)
{
    if (!g_jumbo.on) return;
    g_jumbo.accumulator += dt;
    // One call moves on by at most one frame; time beyond that stays in the accumulator for later
    // calls.
    if (g_jumbo.accumulator >= JUMBOTRON_FRAME_SECONDS) {
        g_jumbo.accumulator -= JUMBOTRON_FRAME_SECONDS;
        g_jumbo.frame = (g_jumbo.frame + 1) % g_jumbo.frameCount;
    }
    BindScreens();
}
