/*
 * Runs the overlay scenes in a fixed set of slots, from request to release. Show or Queue copies a
 * request into a slot; OverlayScene_UpdateAll then takes it through its start states, one slot at
 * a time under the shared busy flag, and afterwards advances its time, lifetime and panel.
 * OverlayScene_DrawAll draws the running active slots, panel first and scene over it. Hide starts
 * the fade-out and a second Hide frees the slot. OverlayScene_InitAll must come first, since it
 * registers the descriptors and builds the views.
 */
#include "common/code/overlay2/overlayscene.h"

#include <cstring>

#include "audio/streambank.h"
#include "common/code/audio/voice.h"
#include "common/code/display/display.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/markscene.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/capture.h"
#include "core/lib.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

// The least remaining lifetime, in seconds, with which OverlayScene_CountLasting still counts a
// scene.
constexpr float kLasting = 0.05f;
// The clock measures the time since a scene last reset it, so this large start value reads as if
// no scene had been up for a long time.
constexpr float kStartClock = 10000.0f;
constexpr float kScreenHalfWidth = 320.0f, kScreenHalfHeight = 224.0f;
constexpr float kEye = 8000.0f;

struct SCENE_MODULE {
    OVERLAY_SCENE slots[OVERLAY_SCENE_SLOTS];
    const OVERLAY_SCENE_DESC* table;
    int32_t count;
    const AUDIO_STREAM_BANK* bank;
    // Set while one slot is in states 1 to 4. Whoever takes a slot out of those states must clear
    // it, or no other slot can start.
    int32_t busy;
    // A count, so nested holds work. It stops drawing but not updating.
    int32_t hold;
    float clock;
    const OVERLAY_SCENE_HOOKS* hooks;
    // Limits the missing-resource warning to one per slot until the next OverlayScene_InitAll.
    int32_t warnedMissing[OVERLAY_SCENE_SLOTS];
};

SCENE_MODULE g_scenes;
// Views: the default, a second screen view, the panel view (y down), the near and the deep view,
// and the camera view a scene's own camera is copied into.
alignas(16) CAMERA_VIEW g_defaultView, g_secondView, g_panelView, g_nearView, g_deepView, g_cameraView;

// The voices are made on the first sound and kept for the program (a voice's teardown needs the
// game heap, which static destruction may have taken away already).
SOUND_VOICE* Voice(int32_t slot)
{
    static SOUND_VOICE* voices = nullptr;
    if (voices == nullptr) voices = new SOUND_VOICE[OVERLAY_SCENE_SLOTS];
    return &voices[slot];
}

const OVERLAY_SCENE_HOOKS& Hooks()
{
    // An all-null table stands in when no hooks are set, so callers test the function pointer they
    // want and not the table.
    static const OVERLAY_SCENE_HOOKS none{};
    return g_scenes.hooks != nullptr ? *g_scenes.hooks : none;
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < OVERLAY_SCENE_SLOTS; }
bool Started(const OVERLAY_SCENE& s) { return s.state >= 1 && s.state <= 4; }
// Meaningful for records inside g_scenes.slots; the result selects the slot's voice and its
// warning flag.
int32_t IndexOf(const OVERLAY_SCENE* s) { return static_cast<int32_t>(s - g_scenes.slots); }

void ReleaseTexts(OVERLAY_SCENE* r)
{
    TextHandle_Release(&r->title);
    TextHandle_Release(&r->subtitle);
    TextHandle_Release(&r->third);
    OverlayPanel_Clear(&r->panel);
}

// Puts the slot back to state 0. Scene pointers are dropped, not freed, because they belong to the
// resource system. Sound is not stopped here, so ReleaseInstance calls StopSound first, while
// soundPlaying is still set.
void ClearInstance(OVERLAY_SCENE* r)
{
    r->resolved = r->soundReady = r->tablesDone = r->state = 0;
    r->animated = nullptr;
    r->scene = r->extra = nullptr;
    r->soundPlaying = 0;
}

// Every field, the texts by a reference of the copy's own.
void CopyRecord(OVERLAY_SCENE* to, const OVERLAY_SCENE* from)
{
    // Copying a record onto itself would release the very texts that are to be copied.
    if (to == from) return;
    ReleaseTexts(to);
    OVERLAY_PANEL panel;
    // The copy goes into a zeroed local panel, which holds no references that OverlayPanel_Copy
    // could mistake for its own.
    std::memset(static_cast<void*>(&panel), 0, sizeof panel);
    OverlayPanel_Copy(&panel, &from->panel);
    std::memcpy(static_cast<void*>(to), from, sizeof *to);
    // After the memcpy these handles are bare duplicates of the source's. They are zeroed so that
    // the assignments below take new references and do not release the ones the source still owns.
    to->title = to->subtitle = to->third = 0;
    TextHandle_Assign(&to->title, &from->title, 0);
    TextHandle_Assign(&to->subtitle, &from->subtitle, 0);
    TextHandle_Assign(&to->third, &from->third, 0);
    // Overwrites the duplicated panel with the local one, whose references now belong to the
    // record.
    std::memcpy(static_cast<void*>(&to->panel), &panel, sizeof panel);
}

void StopSound(OVERLAY_SCENE* s)
{
    if (!ValidSlot(IndexOf(s)) || !s->soundPlaying) return;
    Voice_Stop(Voice(IndexOf(s)));
    // Cleared so that a repeated stop leaves the voice alone.
    s->soundPlaying = 0;
}

void StartSound(OVERLAY_SCENE* s)
{
    const OVERLAY_SCENE_DESC* d = OverlayScene_DescOf(s);
    // A scene without a sound, or a missing bank, is no error: soundPlaying stays 0 and
    // AdvanceStart does not wait for sound.
    if (d == nullptr || d->soundId < 0 || g_scenes.bank == nullptr || !ValidSlot(IndexOf(s))) return;
    const BANK_SEGMENT segment = AudioStreamBank_GetSegment(g_scenes.bank, d->soundId);
    if (segment.bank == nullptr || segment.end <= segment.start) {
        ZQ_WARNING("overlay scene sound missing from the bank");
        return;
    }
    SOUND_VOICE* voice = Voice(IndexOf(s));
    SOUND_QUEUE queue;
    SoundQueue_Init(&queue);
    SoundQueue_AddBankSegment(&queue, &segment, 0, segment.duration);
    if (Voice_IsBusy(voice)) Voice_Stop(voice);
    s->soundPlaying = Voice_QueueSegments(voice, &queue) ? 1 : 0;
    SoundQueue_Destroy(&queue);
}

void ReleaseInstance(OVERLAY_SCENE* s)
{
    // A slot stopped in the middle of its start still owns the busy flag and may have a barrier
    // pending. Both are given up here so that other slots can go on.
    if (Started(*s)) {
        InputSync_SignalBarrier(OVERLAY_SCENE_BARRIER);
        g_scenes.busy = 0;
    }
    const OVERLAY_SCENE_DESC* d = OverlayScene_DescOf(s);
    // Runs before ClearInstance so that it can still see the scene pointers. It can also run for a
    // slot that never resolved, or was freed before, in which case those pointers are null.
    if (d != nullptr && d->releaseHook != nullptr) d->releaseHook(s);
    StopSound(s);
    ClearInstance(s);
}

void Free(OVERLAY_SCENE* s, bool callOnHide)
{
    ReleaseInstance(s);
    s->active = 0;
    s->queued = 0;
    s->ending = 0;
    // Taken out and cleared before the call, so it runs once. It is called last, when the slot is
    // already empty, so it may itself show another scene.
    const OVERLAY_ON_HIDE onHide = s->onHide;
    s->onHide = nullptr;
    ReleaseTexts(s);
    if (callOnHide && onHide != nullptr) onHide();
}

// Completes the caller's request in place, before it is copied into a slot, so whatever the hooks
// write into it reaches the slot as well.
void Prepare(OVERLAY_SCENE* r)
{
    if (r->descriptor == 0 && Hooks().chooseDefault != nullptr) Hooks().chooseDefault(r);
    // Looked up after chooseDefault, which may have changed the descriptor.
    const OVERLAY_SCENE_DESC* d = OverlayScene_DescOf(r);
    if (d == nullptr) return;
    for (const OVERLAY_SCENE_HOOK_ENTRY* h = d->hooks; h != nullptr && h->name != nullptr; ++h)
        if (h->start != nullptr) h->start(r, h->argument);
    // A negative fadeInStart means no fade-in and leaves the time as the request had it.
    if (d->fadeInStart >= 0.0f) r->time = d->fadeInStart;
    if (r->lifetime == -1.0f) r->lifetime = d->duration;
}

int32_t PickSlot(const OVERLAY_SCENE* r)
{
    // A request that names a slot gets that slot or, when it is out of range, none. Slot -1 takes
    // the lowest one that is not active.
    if (r->slot != -1) return ValidSlot(r->slot) ? r->slot : -1;
    for (int32_t i = 0; i < OVERLAY_SCENE_SLOTS; ++i)
        if (!g_scenes.slots[i].active) return i;
    // Every slot active: a queued one gives way (it waits for its show); otherwise none.
    for (int32_t i = 0; i < OVERLAY_SCENE_SLOTS; ++i)
        if (g_scenes.slots[i].queued) return i;
    return -1;
}

void* Query(const char16_t* package, const char16_t* name, NAME_HASH type)
{
    if (name == nullptr) return nullptr;
    const NAME_HASH p = package != nullptr ? Hash_Wide(package) : 0;
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, p, Hash_Wide(name), type, nullptr, 0});
}

MODEL_INSTANCE* MainModel(const OVERLAY_SCENE* s)
{
    // An animated scene takes precedence; a plain scene is its own model. Null until the slot has
    // resolved.
    if (s->animated != nullptr) return MarkScene_GetScene(s->animated);
    return s->scene;
}

// Whether a resolved slot's resources are still where it found them. A context that evicts (the
// asynchronous overlay cache holds one resource at a time) may have let them go for another
// slot's; the slot then lets go of them too and waits for them again rather than draw freed data.
bool StillBound(const OVERLAY_SCENE* s, const OVERLAY_SCENE_DESC* d)
{
    // Asks for the resource again and compares pointers; a null or different answer means the
    // slot's pointer must no longer be used.
    const bool main = d->animatedName != nullptr
                          ? Query(d->packageName, d->animatedName, OVERLAY_SCENE_ANIMATED_TYPE) == s->animated
                          : Query(d->packageName, d->sceneName, OVERLAY_SCENE_SCENE_TYPE) == s->scene;
    return main && (d->extraName == nullptr || Query(d->packageName, d->extraName, OVERLAY_SCENE_SCENE_TYPE) == s->extra);
}

// Called on each update, so a slot whose resources are absent or were evicted picks them up once
// they are loaded.
void Resolve(OVERLAY_SCENE* s, const OVERLAY_SCENE_DESC* d)
{
    if (s->resolved) {
        if (StillBound(s, d)) return;
        s->resolved = 0;
        s->animated = nullptr;
        s->scene = s->extra = nullptr;
    }
    bool found;
    if (d->animatedName != nullptr) {
        s->animated = static_cast<MARKSCENE*>(Query(d->packageName, d->animatedName, OVERLAY_SCENE_ANIMATED_TYPE));
        found = s->animated != nullptr;
    } else {
        s->scene = static_cast<MODEL_INSTANCE*>(Query(d->packageName, d->sceneName, OVERLAY_SCENE_SCENE_TYPE));
        found = s->scene != nullptr;
    }
    if (d->extraName != nullptr) {
        s->extra = static_cast<MODEL_INSTANCE*>(Query(d->packageName, d->extraName, OVERLAY_SCENE_SCENE_TYPE));
        // The main scene and the extra one count together; having one without the other is not
        // enough.
        found = found && s->extra != nullptr;
    }
    if (found) {
        s->resolved = 1;
        return;
    }
    // Drops a half-found pair, so an unresolved slot never keeps a pointer that nobody checks for
    // eviction.
    s->animated = nullptr;
    s->scene = s->extra = nullptr;
    const int32_t i = IndexOf(s);
    if (ValidSlot(i) && !g_scenes.warnedMissing[i]) {
        ZQ_WARNING("overlay scene resources missing");
        g_scenes.warnedMissing[i] = 1;
    }
}

// Compares from the second character of the node's name: a node "_logo" matches the entry "logo",
// while a node "logo" does not.
bool NodeNameMatches(const SCENE_NODE* node, const char16_t* name)
{
    if (node->name == nullptr || node->name[0] == 0) return false;
    const char16_t* a = node->name + 1;
    while (*a != 0 && *a == *name) ++a, ++name;
    return *a == 0 && *name == 0;
}

// The node and element tables: 1 once every entry has answered non-zero.
int32_t ApplyTables(OVERLAY_SCENE* s, const OVERLAY_SCENE_DESC* d)
{
    // One zero answer makes the result 0, yet the remaining entries still run. On the next call
    // all matching entries run again, so their functions must bear repetition. An entry that
    // matches nothing in the model does not hold the scene back.
    int32_t done = 1;
    MODEL_INSTANCE* model = MainModel(s);
    if (model == nullptr) return 1;
    // The node table fills the scene's nodes whether the scene is animated or plain: the tip-off
    // fly-by is a plain scene whose only table is its node table.
    if (d->nodeTable != nullptr) {
        for (uint32_t i = 0; i < model->nodeCount; ++i) {
            SCENE_NODE* node = Model_GetNodeAt(model, i);
            if (node == nullptr) continue;
            for (const OVERLAY_SCENE_NODE_ENTRY* e = d->nodeTable; e->name != nullptr; ++e)
                if (e->function != nullptr && NodeNameMatches(node, e->name) && !e->function(s, e->argument, node)) done = 0;
        }
    }
    for (const OVERLAY_SCENE_ELEMENT_ENTRY* e = d->elementTable; e != nullptr && e->name != nullptr; ++e) {
        void* material = Scene_FindEntryById(model, Hash_Wide(e->name));
        if (material != nullptr && e->function != nullptr && !e->function(s, e->argument, material)) done = 0;
    }
    return done;
}

void SetSceneTimes(OVERLAY_SCENE* s, float time)
{
    if (s->extra != nullptr) Model_SetTime(s->extra, time);
    if (MODEL_INSTANCE* m = MainModel(s)) Model_SetTime(m, time);
}

void RunUpdateHooks(OVERLAY_SCENE* s, const OVERLAY_SCENE_DESC* d, float dt)
{
    for (const OVERLAY_SCENE_HOOK_ENTRY* h = d->hooks; h != nullptr && h->name != nullptr; ++h) {
        if (h->update == nullptr) continue;
        // A hook's name is also a node name. The hook gets the local translation of the first node
        // that matches, or the origin when none does.
        VECTOR4 position = {0.0f, 0.0f, 0.0f, 1.0f};
        if (MODEL_INSTANCE* m = MainModel(s)) {
            for (uint32_t i = 0; i < m->nodeCount; ++i) {
                const SCENE_NODE* node = Model_GetNodeAt(m, i);
                if (node != nullptr && NodeNameMatches(node, h->name)) {
                    position = VECTOR4{node->local.m[3][0], node->local.m[3][1], node->local.m[3][2], 1.0f};
                    break;
                }
            }
        }
        h->update(s, h->argument, dt, &position);
    }
}

// State 0 waits for the busy flag and resources, 1 for the sound, 2 for the first barrier, 3 for
// the tables and 4 for the second barrier. One call can pass through several states, since the
// loop goes on until a condition is not met. Queued slots run through this too, so a queued scene
// can be ready before it is shown.
void AdvanceStart(OVERLAY_SCENE* s)
{
    const OVERLAY_SCENE_DESC* d = OverlayScene_DescOf(s);
    if (d == nullptr) return;
    Resolve(s, d);
    if (!s->soundReady) {
        // Without a playing sound there is nothing to wait for. That includes a queued slot, whose
        // sound starts in OverlayScene_ShowQueued.
        const bool none = d->soundId < 0 || g_scenes.bank == nullptr || !s->soundPlaying;
        s->soundReady = none || Voice_IsStreamPrimed(Voice(IndexOf(s))) ? 1 : 0;
    }
    // Retries the tables for a slot that was already waiting in state 3. A slot that enters state
    // 3 below applies them there, so they run at most once in a call.
    if (s->state == 3) s->tablesDone = ApplyTables(s, d);
    for (;;) {
        switch (s->state) {
        case 0:
            // A slot whose resources are missing does not take the busy flag: it would block every
            // other slot until hidden.
            if (g_scenes.busy || !s->resolved) return;
            g_scenes.busy = 1;
            s->state = 1;
            break;
        case 1:
            if (!s->resolved || !s->soundReady) return;
            InputSync_RequestBarrier(OVERLAY_SCENE_BARRIER);
            s->state = 2;
            break;
        case 2:
            if (!InputSync_IsBarrierReached(OVERLAY_SCENE_BARRIER)) return;
            s->state = 3;
            s->tablesDone = ApplyTables(s, d);
            break;
        case 3:
            if (!s->tablesDone) return;
            // The same barrier is used a second time, so that running starts together after the
            // tables are filled, however long that took.
            InputSync_RequestBarrier(OVERLAY_SCENE_BARRIER);
            s->state = 4;
            break;
        case 4:
            if (!InputSync_IsBarrierReached(OVERLAY_SCENE_BARRIER)) return;
            s->state = OVERLAY_SCENE_STATE_RUNNING;
            // The start is over, so the next waiting slot may begin.
            g_scenes.busy = 0;
            if (s->animated != nullptr) Model_SetTime(MarkScene_GetScene(s->animated), Model_GetStartTime(MarkScene_GetScene(s->animated)));
            if (s->scene != nullptr) Model_SetTime(s->scene, Model_GetStartTime(s->scene));
            // With a time step of 0 the hooks get their node positions before the first draw.
            RunUpdateHooks(s, d, 0.0f);
            // A queued scene is not visible yet; OverlayScene_ShowQueued calls onStart for it
            // later.
            if (!s->queued && Hooks().onStart != nullptr) Hooks().onStart(s);
            return;
        default:
            return;
        }
    }
}

void UpdateSlot(OVERLAY_SCENE* s, float dt)
{
    AdvanceStart(s);
    // A queued slot gets no further than its start: its time and lifetime stand still until it is
    // shown.
    if (s->state != OVERLAY_SCENE_STATE_RUNNING || s->queued) return;
    // The game's hold test freezes running scenes, whereas OverlayScene_PushHold does not stop
    // them from updating.
    if (Hooks().holdTest != nullptr && Hooks().holdTest()) return;
    const OVERLAY_SCENE_DESC* d = OverlayScene_DescOf(s);
    if (d == nullptr) return;
    Resolve(s, d);
    s->time += dt;
    if (!s->ending) {
        // Until it is hidden, a scene loops over its fully visible part. With a fade-in from 0
        // lasting 0.5 and fadeOutStart 5, reaching 5 sets the time back to 0.5.
        if (d->fadeOutStart >= 0.0f && s->time >= d->fadeOutStart) s->time = d->fadeInStart + d->fadeInLength;
        if (s->lifetime != OVERLAY_SCENE_UNLIMITED) {
            s->lifetime -= dt;
            if (s->lifetime < 0.0f) {
                // Set before hiding so that the lifetime cannot expire a second time during the
                // fade-out.
                s->lifetime = OVERLAY_SCENE_UNLIMITED;
                OverlayScene_Hide(IndexOf(s));
                // Without a fade-out the slot has just been freed, and nothing below may touch it.
                if (!s->active) return;
            }
        }
        OverlayPanel_Update(s, dt);
        // The panel's update can end the scene too, so the slot is checked again.
        if (!s->active) return;
        RunUpdateHooks(s, d, dt);
        // OverlayScene_UpdateAll adds dt after the slots, so the clock stands at one step after an
        // update that reset it, and grows once no such scene runs.
        if (d->keepClock == 0) g_scenes.clock = 0.0f;
    } else if (s->time >= d->fadeOutStart + d->fadeOutLength) {
        // The slot is already ending, so this second Hide frees it.
        OverlayScene_Hide(IndexOf(s));
    }
}

void BuildView(CAMERA_VIEW* view, float halfWidth, float nearZ, float farZ, bool yDown)
{
    View_InitScreen(view, nullptr);
    Viewport_Apply(view);
    const float volume[8] = {-halfWidth, kScreenHalfHeight, nearZ, 0.0f, halfWidth, -kScreenHalfHeight, farZ, 0.0f};
    View_SetVolume(view, volume);
    // For a view with y down the eye moves behind the scene and both forward and up are reversed.
    // Turning both keeps right at +x, so the picture is rotated and not mirrored.
    const VECTOR4 eye = {0.0f, 0.0f, yDown ? -kEye : kEye, 1.0f};
    const VECTOR4 forward = {0.0f, 0.0f, yDown ? 1.0f : -1.0f, 0.0f};
    const VECTOR4 up = {0.0f, yDown ? -1.0f : 1.0f, 0.0f, 0.0f};
    const VECTOR4 right = {1.0f, 0.0f, 0.0f, 0.0f};
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
}

void NudgedView(CAMERA_VIEW* view, int32_t mode)
{
    // Moving every node of the scene is moving the camera the other way.
    const float dx = mode == 0 || mode == 3 ? 25.0f : mode == 1 || mode == 4 ? -25.0f : 0.0f;
    // Modes 0 to 2 move the scene down by 15 and 3 to 5 up by 15; 0 and 3 also move it right by
    // 25, 1 and 4 left by 25. For mode 0 the eye therefore goes to (-25, 15). Other modes leave
    // the view as it is.
    const float dy = mode >= 0 && mode <= 2 ? -15.0f : mode >= 3 && mode <= 5 ? 15.0f : 0.0f;
    if (dx == 0.0f && dy == 0.0f) return;
    const VECTOR4 eye = {-dx, -dy, kEye, 1.0f};
    const VECTOR4 forward = {0.0f, 0.0f, -1.0f, 0.0f};
    const VECTOR4 up = {0.0f, 1.0f, 0.0f, 0.0f};
    const VECTOR4 right = {1.0f, 0.0f, 0.0f, 0.0f};
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
}

// Picks the view by scene type and projection. The result points to shared storage that the next
// call may overwrite, so it has to be applied at once.
CAMERA_VIEW* SceneView(OVERLAY_SCENE* s, const OVERLAY_SCENE_DESC* d)
{
    alignas(16) static CAMERA_VIEW nudged;
    MODEL_INSTANCE* model = MainModel(s);
    if (d->projection == 0 && s->animated == nullptr) {
        // A plain scene with a camera of its own is seen through it, otherwise through the default
        // view.
        if (model != nullptr && Model_ApplyCamera(model, nullptr, &g_cameraView)) return &g_cameraView;
        return &g_defaultView;
    }
    if (d->projection == 1 && s->animated == nullptr) {
        if (model != nullptr) Model_ApplyCamera(model, u"cameraShape1", &g_cameraView);
        return &g_cameraView;
    }
    if (s->animated == nullptr) {
        // Works on a copy, because a nudge applied to the default view itself would stay for all
        // later scenes.
        nudged = g_defaultView;
        NudgedView(&nudged, d->anchorMode);
        return &nudged;
    }
    nudged = d->projection == 2 ? g_deepView : g_nearView;
    NudgedView(&nudged, d->anchorMode);
    // Applied last, so a camera in the animated scene replaces the nudged view.
    if (model != nullptr) Model_ApplyCamera(model, u"cameraShape1", &nudged);
    return &nudged;
}

void DrawTexts(OVERLAY_SCENE* s, const OVERLAY_SCENE_DESC* d)
{
    if (s->animated == nullptr) return;
    const int32_t n = MarkScene_GetTextFieldCount(s->animated);
    for (int32_t i = 0; i < n; ++i) {
        MARKSCENE_TEXT_FIELD* f = MarkScene_GetTextField(s->animated, i);
        // A field that no table entry matches shows this default text. The first entry with the
        // field's id decides, and a null function ends the table.
        TEXT_HANDLE text(OVERLAY_SCENE_DEFAULT_TEXT);
        for (const OVERLAY_SCENE_TEXT_ENTRY* e = d->textTable; e != nullptr && e->function != nullptr; ++e) {
            if (e->id == f->field.textName) {
                e->function(s, e->argument, &text);
                break;
            }
        }
        Menu_SetItemText(&f->field, text);
        TextHandle_Release(&text);
    }
    // The shared text would otherwise keep the last chain past the game (and its text pool).
    TextHandle_Release(Menu_GetSharedText());
}

bool IsSheetName(const char16_t* name)
{
    static const char16_t kPrefix[] = u"spreadsheet_";
    if (name == nullptr) return false;
    for (int32_t i = 0; kPrefix[i] != 0; ++i) {
        char16_t c = name[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        // A name shorter than the prefix fails here at its terminating zero, so nothing is read
        // beyond its end.
        if (c != kPrefix[i]) return false;
    }
    return true;
}

// The corner a frame node's name stands for; (0, 0) for any other name.
void CornerOf(const char16_t* name, float* cx, float* cy)
{
    // cx is 1 on the right side and cy is 1 on the lower side, so "spreadsheet_lower_right" gives
    // (1, 1) and "spreadsheet_upper_left" gives (0, 0).
    const NAME_HASH h = name != nullptr ? Hash_WideNoCase(name) : 0;
    *cx = h == Hash_WideNoCase(u"spreadsheet_upper_right") || h == Hash_WideNoCase(u"spreadsheet_lower_right") ? 1.0f : 0.0f;
    *cy = h == Hash_WideNoCase(u"spreadsheet_lower_left") || h == Hash_WideNoCase(u"spreadsheet_lower_right") ? 1.0f : 0.0f;
}

// The first child of a bone that is a frame node, or -1.
int32_t SheetChild(const SKELETON* k, uint32_t bone)
{
    // The search starts after the bone itself, so it relies on children being stored behind their
    // parent.
    for (uint32_t j = bone + 1; j < k->boneCount; ++j)
        if (k->bones[j].parent == static_cast<int16_t>(bone) && IsSheetName(k->bones[j].name)) return static_cast<int32_t>(j);
    return -1;
}

void DrawSlot(OVERLAY_SCENE* s)
{
    if (s->suspended) return;
    const OVERLAY_SCENE_DESC* d = OverlayScene_DescOf(s);
    if (d == nullptr) return;
    // Resources let go since the update are not drawn; the next update asks for them again.
    if (s->resolved && !StillBound(s, d)) {
        s->resolved = 0;
        s->animated = nullptr;
        s->scene = s->extra = nullptr;
    }
    // The scene stays unseen until its tables have been complete once. After that it is drawn even
    // when an entry answers 0 again, which avoids a flicker.
    if (!ApplyTables(s, d) && !s->drawn) return;
    s->drawn = 1;
    // The fade follows the slot's own time, not the mapped time that the models get below.
    const float fade = OverlayScene_FadeAt(d, s->time);
    // The animated scene's frame stretches around the panel, which hangs from its anchor group;
    // without one the panel stands at the centre. A scene without a panel style still stretches
    // its frame, by the size a scene without a panel has.
    const OVERLAY_PANEL_SIZE size = OverlayPanel_GetSize(s);
    // Centred by default: a 400 by 100 panel starts at (-200, -50).
    float x = -size.width * 0.5f, y = -size.height * 0.5f;
    MODEL_INSTANCE* frame = s->animated != nullptr ? MarkScene_GetScene(s->animated) : nullptr;
    for (SKELETON* k = frame != nullptr ? Model_GetSkeleton(frame) : nullptr; k != nullptr;
         k = Model_GetNextSkeleton(frame, k)) {
        float ax, ay;
        if (OverlayScene_StretchFrame(k, size.width, size.height, &ax, &ay)) {
            // If several skeletons have an anchor, the last one decides.
            x = ax;
            // With an anchor y of -80 and a height of 100 the bottom lies at 80 in the panel view
            // and the top at -20.
            y = -ay - size.height;  // the anchor's y negated is the panel's bottom in the panel view
        }
    }
    // The panel comes first so that the scene is drawn over it. It uses its own view with y down,
    // which is why the scene's view is applied afterwards.
    if (d->panelStyle != 0 && s->panel.kind != OVERLAY_PANEL_NONE) {
        View_Apply(&g_panelView);
        OverlayPanel_Draw(s, x, y, size.width, size.height, fade);
    }
    float time = s->time;
    if (d->timeMap != nullptr) time = d->timeMap(d, time);
    // Set before SceneView, which may take its camera from the same model.
    SetSceneTimes(s, time);
    View_Apply(SceneView(s, d));
    if (s->drawHooks)
        for (const OVERLAY_SCENE_HOOK_ENTRY* h = d->hooks; h != nullptr && h->name != nullptr; ++h)
            if (h->draw != nullptr) h->draw(s, h->argument);
    if (s->extra != nullptr) Model_Draw(s->extra);
    if (MODEL_INSTANCE* m = MainModel(s)) Model_Draw(m);
    if (d->drawHook != nullptr) d->drawHook(s);
    DrawTexts(s, d);
}

}  // namespace

// The pointer is kept, so the table must stay alive. Set it before OverlayScene_InitAll, which
// calls registerDescs through it; null removes the hooks.
void OverlayScene_SetHooks(const OVERLAY_SCENE_HOOKS* hooks) { g_scenes.hooks = hooks; }

const OVERLAY_SCENE_DESC* OverlayScene_GetDesc(int32_t index)
{
    // Null for an index outside the table, and for any index before a table is registered; the
    // callers here test for it.
    return index >= 0 && index < g_scenes.count && g_scenes.table != nullptr ? &g_scenes.table[index] : nullptr;
}

const OVERLAY_SCENE_DESC* OverlayScene_DescOf(const OVERLAY_SCENE* s)
{
    return s != nullptr ? OverlayScene_GetDesc(s->descriptor) : nullptr;
}

void OverlayScene_ReleaseRecord(OVERLAY_SCENE* r)
{
    if (r != nullptr) ReleaseTexts(r);
}

void OverlayScene_ResetRecord(OVERLAY_SCENE* r)
{
    if (r == nullptr) return;
    // Overwrites text handles without releasing them, so a record in use must go through
    // OverlayScene_ReleaseRecord first.
    std::memset(static_cast<void*>(r), 0, sizeof *r);
    // Stands for "not set"; Prepare puts the descriptor's duration in its place.
    r->lifetime = -1.0f;
    r->drawHooks = 1;
    r->hideOnHideAll = 1;
}

void OverlayScene_RegisterDescs(const OVERLAY_SCENE_DESC* table, int32_t count)
{
    // The table is kept by pointer and must outlive the scenes.
    g_scenes.table = table;
    g_scenes.count = table != nullptr && count > 0 ? count : 0;
    g_scenes.busy = 0;
    // The bank is looked up once, here. If it is not loaded by now, scenes run without sound until
    // the next registration.
    g_scenes.bank = static_cast<const AUDIO_STREAM_BANK*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, OVERLAY_SCENE_SOUND_BANK, OVERLAY_SCENE_SOUND_BANK_TYPE, nullptr, 0}));
}

void OverlayScene_InitAll()
{
    for (OVERLAY_SCENE& s : g_scenes.slots) {
        // Old texts are released before the reset wipes their handles.
        ReleaseTexts(&s);
        OverlayScene_ResetRecord(&s);
    }
    std::memset(g_scenes.warnedMissing, 0, sizeof g_scenes.warnedMissing);
    if (Hooks().registerDescs != nullptr) Hooks().registerDescs();
    OverlayPanel_InitMetrics();
    OverlayPanel_InitChoiceFont();
    OverlayPanel_InitBoxFont();
    for (OVERLAY_SCENE& s : g_scenes.slots) s.active = s.queued = 0;
    // In widescreen the half width is 224 * 16 / 9, about 398, instead of 320. The near and deep
    // views keep 320 either way.
    const float wide = Display_IsWidescreen() ? kScreenHalfHeight * 16.0f / 9.0f : kScreenHalfWidth;
    BuildView(&g_defaultView, wide, -500.0f, -15500.0f, false);
    BuildView(&g_secondView, wide, -500.0f, -15500.0f, false);
    BuildView(&g_panelView, wide, -500.0f, -15500.0f, true);
    BuildView(&g_nearView, kScreenHalfWidth, -45.0f, -3000.0f, false);
    BuildView(&g_deepView, kScreenHalfWidth, -500.0f, -15500.0f, false);
    g_scenes.hold = 0;
    // Gives the camera view a usable state before a scene's camera is first copied into it.
    g_cameraView = g_defaultView;
    g_scenes.clock = kStartClock;
}

// Ends everything without fades. On-hide functions are dropped rather than called, and neither
// onStop nor afterHideAll runs.
void OverlayScene_StopAll()
{
    for (OVERLAY_SCENE& s : g_scenes.slots) {
        if (!s.active && !s.queued) continue;
        ReleaseInstance(&s);
        s.active = s.queued = 0;
        s.onHide = nullptr;
        ReleaseTexts(&s);
    }
    g_scenes.busy = 0;
}

// Returns the slot used, or -1 when there is none. The request and its texts stay with the caller,
// as the slot holds references of its own. A scene already in the slot is replaced without its
// on-hide function being called.
int32_t OverlayScene_Show(OVERLAY_SCENE* request)
{
    if (request == nullptr) return -1;
    Prepare(request);
    const int32_t slot = PickSlot(request);
    if (slot < 0) return -1;
    OVERLAY_SCENE* s = &g_scenes.slots[slot];
    // When a slot's own record is passed in, it is neither released nor copied, and it keeps the
    // start state it has.
    if (s != request) {
        ReleaseInstance(s);
        CopyRecord(s, request);
        // The copy also brought the request's instance fields along; clearing them makes the slot
        // start from state 0.
        ClearInstance(s);
    }
    s->slot = slot;
    s->active = 1;
    s->queued = 0;
    StartSound(s);
    return slot;
}

// Like OverlayScene_Show, but the slot must be given, no sound is started and the scene stays
// unseen. The slot still goes through its start states in the updates that follow.
void OverlayScene_Queue(OVERLAY_SCENE* request, int32_t slot)
{
    if (request == nullptr || !ValidSlot(slot)) return;
    Prepare(request);
    OVERLAY_SCENE* s = &g_scenes.slots[slot];
    ReleaseInstance(s);
    CopyRecord(s, request);
    ClearInstance(s);
    s->slot = slot;
    s->active = 0;
    s->queued = 1;
}

void OverlayScene_ShowQueued(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    OVERLAY_SCENE* s = &g_scenes.slots[slot];
    if (!s->queued) return;
    s->queued = 0;
    s->active = 1;
    // A scene that became ready while queued was not announced then, so onStart is called here.
    // One that is still starting gets the call from AdvanceStart.
    const int32_t running = s->state == OVERLAY_SCENE_STATE_RUNNING;
    StartSound(s);
    if (running && Hooks().onStart != nullptr) Hooks().onStart(s);
}

void OverlayScene_Hide(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    OVERLAY_SCENE* s = &g_scenes.slots[slot];
    if (s->active) {
        StopSound(s);
        const OVERLAY_SCENE_DESC* d = OverlayScene_DescOf(s);
        // The first call starts the fade-out of a running scene. A second call, a scene that is
        // still starting, or a descriptor with a negative fadeOutStart frees the slot at once.
        if (!s->ending) {
            s->ending = 1;
            if (Hooks().onStop != nullptr) Hooks().onStop(s);
            if (s->state == OVERLAY_SCENE_STATE_RUNNING && d != nullptr && d->fadeOutStart >= 0.0f) {
                // Keeps OverlayScene_HideAll away from the fading scene; another Hide would cut
                // the fade short.
                s->hideOnHideAll = 0;
                // Jumps straight to the fade-out, wherever the scene was in its timeline.
                s->time = d->fadeOutStart;
                return;
            }
        }
        Free(s, true);
    } else if (s->queued) {
        // A queued scene was never visible, so neither onStop nor its on-hide function is called.
        ReleaseInstance(s);
        s->queued = 0;
        ReleaseTexts(s);
    }
}

void OverlayScene_HideNow(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    OVERLAY_SCENE* s = &g_scenes.slots[slot];
    if (s->active) {
        // Skips the fade and the onStop hook; the on-hide function is still called.
        Free(s, true);
    } else if (s->queued) {
        ReleaseInstance(s);
        s->queued = 0;
        ReleaseTexts(s);
    }
}

void OverlayScene_HideAll()
{
    for (int32_t i = 0; i < OVERLAY_SCENE_SLOTS; ++i)
        if (g_scenes.slots[i].active && g_scenes.slots[i].hideOnHideAll) OverlayScene_Hide(i);
    // Called even when no slot was hidden.
    if (Hooks().afterHideAll != nullptr) Hooks().afterHideAll();
}

void OverlayScene_HideAllUnlocked()
{
    for (int32_t i = 0; i < OVERLAY_SCENE_SLOTS; ++i) {
        const OVERLAY_SCENE& s = g_scenes.slots[i];
        // A choice panel that waits for a side's answer is left standing.
        const bool locked = s.panel.kind == OVERLAY_PANEL_CHOICES && s.panel.side != 0;
        if (s.active && s.hideOnHideAll && !locked) OverlayScene_Hide(i);
    }
    if (Hooks().afterHideAll != nullptr) Hooks().afterHideAll();
}

void OverlayScene_HideAllNow()
{
    // Ignores hideOnHideAll and also clears queued slots, unlike the two functions above.
    for (int32_t i = 0; i < OVERLAY_SCENE_SLOTS; ++i) OverlayScene_HideNow(i);
    if (Hooks().afterHideAll != nullptr) Hooks().afterHideAll();
}

void OverlayScene_UpdateAll(float dt)
{
    for (OVERLAY_SCENE& s : g_scenes.slots)
        if (s.active || s.queued) UpdateSlot(&s, dt);
    g_scenes.clock += dt;
}

void OverlayScene_DrawAll()
{
    if (g_scenes.hold > 0) return;
    if (Hooks().holdTest != nullptr && Hooks().holdTest()) return;
    bool any = false;
    for (const OVERLAY_SCENE& s : g_scenes.slots) any = any || (s.active && s.state == OVERLAY_SCENE_STATE_RUNNING);
    // Leaves before the capture and the view changes when there is nothing to draw.
    if (!any) return;
    Capture_Draw(&g_defaultView);
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    for (OVERLAY_SCENE& s : g_scenes.slots)
        if (s.active && s.state == OVERLAY_SCENE_STATE_RUNNING) DrawSlot(&s);
    // Slots apply views of their own, so the caller's view is put back at the end.
    View_Apply(&saved);
}

void OverlayScene_PushHold() { ++g_scenes.hold; }

void OverlayScene_PopHold()
{
    // Stops at 0, so an extra pop cannot cancel a later push.
    if (g_scenes.hold > 0) --g_scenes.hold;
}

int32_t OverlayScene_IsHeld() { return g_scenes.hold > 0 ? 1 : 0; }
int32_t OverlayScene_GetHoldCount() { return g_scenes.hold; }

int32_t OverlayScene_CountActive()
{
    int32_t n = 0;
    for (const OVERLAY_SCENE& s : g_scenes.slots) n += s.active ? 1 : 0;
    return n;
}

int32_t OverlayScene_CountLasting()
{
    int32_t n = 0;
    for (const OVERLAY_SCENE& s : g_scenes.slots) n += s.active && s.lifetime >= kLasting ? 1 : 0;
    return n;
}

OVERLAY_SCENE* OverlayScene_GetSlot(int32_t slot)
{
    if (!ValidSlot(slot)) return nullptr;
    OVERLAY_SCENE* s = &g_scenes.slots[slot];
    // Null for an empty slot, so a non-null result is a scene that is active or queued.
    return s->active || s->queued ? s : nullptr;
}

void OverlayScene_Suspend(OVERLAY_SCENE* slot)
{
    // Affects drawing alone: time and lifetime go on while the slot is suspended.
    if (slot != nullptr) slot->suspended = 1;
}

void OverlayScene_Resume(OVERLAY_SCENE* slot)
{
    if (slot != nullptr) slot->suspended = 0;
}

void OverlayScene_SetOnHide(OVERLAY_SCENE* slot, OVERLAY_ON_HIDE function)
{
    // Set this after OverlayScene_Show, because copying a request into the slot overwrites it.
    if (slot != nullptr) slot->onHide = function;
}

void OverlayScene_SetTag(OVERLAY_SCENE* slot, int32_t value)
{
    if (slot != nullptr) slot->tag = value;
}

int32_t OverlayScene_AnyHidesScoreDisplay()
{
    for (const OVERLAY_SCENE& s : g_scenes.slots) {
        const OVERLAY_SCENE_DESC* d = OverlayScene_DescOf(&s);
        // Counts from the moment a scene becomes active, before it has finished starting; queued
        // scenes do not count.
        if (s.active && d != nullptr && d->hidesScoreDisplay) return 1;
    }
    return 0;
}

CAMERA_VIEW* OverlayScene_GetDefaultView() { return &g_defaultView; }

int32_t OverlayScene_IsRunning(const OVERLAY_SCENE* slot)
{
    return slot != nullptr && slot->state == OVERLAY_SCENE_STATE_RUNNING ? 1 : 0;
}

int32_t OverlayScene_IsBusy() { return g_scenes.busy; }
float OverlayScene_GetClock() { return g_scenes.clock; }

// Opacity from 0 to 1 at time t. With a fade-in from 0 lasting 0.5 and a fade-out from 5 lasting
// 1, t = 0.25 gives 0.5, t = 3 gives 1, t = 5.25 gives 0.75 and t = 6.5 gives 0. A negative start
// switches that fade off, and the length tests avoid a division by zero.
float OverlayScene_FadeAt(const OVERLAY_SCENE_DESC* d, float t)
{
    if (d == nullptr) return 1.0f;
    if (d->fadeInStart >= 0.0f) {
        if (t < d->fadeInStart) return 0.0f;
        if (d->fadeInLength > 0.0f && t < d->fadeInStart + d->fadeInLength) return (t - d->fadeInStart) / d->fadeInLength;
    }
    if (d->fadeOutStart < 0.0f) return 1.0f;
    if (t > d->fadeOutStart + d->fadeOutLength) return 0.0f;
    if (t > d->fadeOutStart && d->fadeOutLength > 0.0f) return 1.0f - (t - d->fadeOutStart) / d->fadeOutLength;
    return 1.0f;
}

uint32_t OverlayScene_SubjectColour(const OVERLAY_SUBJECT* subject)
{
    const TEAM_RECORD* team = nullptr;
    if (subject != nullptr && subject->value != nullptr) {
        if (subject->kind == OVERLAY_SUBJECT_PLAYER) {
            team = static_cast<const PLAYER_RECORD*>(subject->value)->team;
        } else if (subject->kind == OVERLAY_SUBJECT_TEAM || subject->kind == OVERLAY_SUBJECT_ROSTER_TEAM) {
            team = static_cast<const TEAM_RECORD*>(subject->value);
        }
    }
    // The top byte is masked off: 0xFF112233 becomes 0x112233. A missing subject, or a player
    // without a team, gets the grey.
    return team != nullptr ? TeamColour_Primary(team) & 0x00FFFFFFu : OVERLAY_PANEL_GREY;
}

int32_t OverlayScene_StretchFrame(SKELETON* k, float width, float height, float* anchorX, float* anchorY)
{
    if (k == nullptr || k->bones == nullptr) return 0;
    int32_t anchor = -1;
    for (uint32_t i = 0; i < k->boneCount; ++i) {
        const BONE& b = k->bones[i];
        // The anchor is a root frame node without a frame child; if there are several, the last
        // one is taken.
        if (b.parent == -1 && IsSheetName(b.name) && SheetChild(k, i) < 0) anchor = static_cast<int32_t>(i);
    }
    for (uint32_t i = 0; i < k->boneCount; ++i) {
        BONE& b = k->bones[i];
        if (b.parent != -1 || !IsSheetName(b.name) || static_cast<int32_t>(i) == anchor) continue;
        const int32_t child = SheetChild(k, i);
        float cx, cy, childX = 0.0f, childY = 0.0f;
        CornerOf(b.name, &cx, &cy);
        if (child >= 0) CornerOf(k->bones[child].name, &childX, &childY);
        // Moves a group by the difference between its corner and its child's. At 400 by 100 a
        // lower right group with an upper left child goes to (400, -100); equal corners give (0,
        // 0). The offset is set, not added to, so calling this on each draw does not accumulate.
        b.offset[0] = (cx - childX) * width;
        b.offset[1] = (cy - childY) * -height;
    }
    // The groups have been stretched even so; 0 tells the caller that it has to place the panel
    // itself.
    if (anchor < 0) return 0;
    const BONE& a = k->bones[anchor];
    float cx, cy;
    CornerOf(a.name, &cx, &cy);
    // Gives the panel's bottom left corner with y up. At 400 by 100 an upper left anchor at (10,
    // 50) gives (10, -50), and a lower right one at the same point gives (-390, 50).
    if (anchorX != nullptr) *anchorX = a.bindPosition.x - cx * width;
    if (anchorY != nullptr) *anchorY = a.bindPosition.y - (1.0f - cy) * height;
    return 1;
}
