/*
 * Binds menu layouts to their resources, plays the scenes in them and builds small layouts at run
 * time. A layout is a linked list of elements: a scene element plays a model, while a reference or
 * an embedded element leads to another layout, so most calls here are recursive walks over a tree.
 * Binding comes first: it resolves names to pointers, marks the layout shown and sets the start
 * times. After that an update moves each scene's time and phase, and evaluating an element poses
 * its model at that time. Layouts that draw to a render target also go on a shared pending list
 * during the update. Dynamic layouts fill the same structures from fixed pools and go through the
 * same bind.
 */
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"

#include <cstring>

#include "common/code/display/display.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/shell/gameloop.h"
#include "core/heap.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"

namespace {

constexpr const char16_t* kSourcePath = u"common/code/menus/layout.cpp";
// Scene flag word bit 2: the scene's textures were prefetched by a layout.
constexpr uint32_t kScenePrepared = 0x4;
// Layouts reach each other by name, so references may come back to a layout above them: a walk
// passes over a layout it is already inside, and goes at most this deep.
constexpr int32_t kMaxDepth = 16;
// One sixtieth of a second, matching the factor of 60 in Layout_SecondsToFrames.
constexpr float kFrameSeconds = 0.016666668f;

// The layouts a walk is inside, innermost first.
struct LAYOUT_PATH {
    // Entries live on the stack of the recursive walk, so `outer` is valid only while the calling
    // level is still running.
    const LAYOUT_INSTANCE* layout;
    const LAYOUT_PATH* outer;
    int32_t depth;
};

// The path one level below `outer` into `layout`; false when the walk must not go there.
bool Enter(LAYOUT_PATH* path, const LAYOUT_INSTANCE* layout, const LAYOUT_PATH* outer)
{
    if (layout == nullptr) return false;
    // The root gets depth 0, so a path can hold 17 layouts, at depths 0 to 16.
    const int32_t depth = outer != nullptr ? outer->depth + 1 : 0;
    if (depth > kMaxDepth) return false;
    // Only the layouts on the current path are compared. A layout reached through two sibling
    // references is therefore entered once for each of them.
    for (const LAYOUT_PATH* p = outer; p != nullptr; p = p->outer)
        if (p->layout == layout) return false;
    *path = LAYOUT_PATH{layout, outer, depth};
    return true;
}

// The pending list is linked through the layouts' own pendingNext, so a layout can be on it once
// at most. There is one controller for the whole list, the one given with the layout queued last.
struct LAYOUT_MODULE {
    LAYOUT_INSTANCE* pending;
    MENU_CONTROLLER* pendingController;
};

LAYOUT_MODULE g_layouts;

// The cast works because the common element header is the first member of the scene element;
// DynamicLayout_AddElement links `&e->head` into the list and relies on the same layout.
LAYOUT_SCENE_ELEMENT* AsScene(LAYOUT_ELEMENT* e)
{
    return e != nullptr && e->kind == LAYOUT_KIND_SCENE ? reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e) : nullptr;
}

// The layout below a kind-2 or kind-4 element, or null.
LAYOUT_INSTANCE* Below(LAYOUT_ELEMENT* e)
{
    // The target is null until the layout is bound, and stays null when its resource was not
    // found. Callers must test the result.
    if (e->kind == LAYOUT_KIND_REFERENCE) return reinterpret_cast<LAYOUT_REFERENCE_ELEMENT*>(e)->target;
    if (e->kind == LAYOUT_KIND_EMBEDDED) return &reinterpret_cast<LAYOUT_EMBEDDED_ELEMENT*>(e)->layout;
    return nullptr;
}

void* Query(NAME_HASH name, NAME_HASH type)
{
    // A hash of 0 stands for "no name", which is also what NameOf gives for a null string, so an
    // unnamed reference ends as a null pointer without a search.
    if (name == 0) return nullptr;
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, type, nullptr, 0});
}

NAME_HASH NameOf(const char16_t* name) { return name != nullptr ? Hash_Wide(name) : 0; }

int32_t Mode(const LAYOUT_SCENE_ELEMENT* e) { return static_cast<int32_t>((e->flags & LAYOUT_MODE_MASK) >> LAYOUT_MODE_SHIFT); }

// The phase is masked to its field, so an out-of-range value cannot spill into the mode or
// visibility bits.
void SetPhaseBits(LAYOUT_SCENE_ELEMENT* e, int32_t phase)
{
    e->flags = (e->flags & ~LAYOUT_PHASE_MASK) | ((static_cast<uint32_t>(phase) << LAYOUT_PHASE_SHIFT) & LAYOUT_PHASE_MASK);
}

// The scene at the time, with the bone offsets moved back to what they were before and given
// their offsets again after.
void Evaluate(LAYOUT_SCENE_ELEMENT* e, float t)
{
    // Restoring the base first keeps offsets from piling up on a bone that the animation does not
    // write. With base x 10 and dx 5 the matrix holds 15; it goes back to 10, is recorded as 10
    // and becomes 15 again. Without this step 15 would be taken as the base and the next result
    // would be 20.
    for (int32_t i = 0; i < e->boneOffsetCount; ++i) {
        LAYOUT_BONE_OFFSET& b = e->boneOffsets[i];
        // The matrix is null when PrepareElement found no such node or bone; the record is then
        // passed over.
        if (b.matrix == nullptr) continue;
        b.matrix->m[3][0] = b.x;
        b.matrix->m[3][1] = b.y;
    }
    Model_SetTime(e->scene, t);
    for (int32_t i = 0; i < e->boneOffsetCount; ++i) {
        LAYOUT_BONE_OFFSET& b = e->boneOffsets[i];
        if (b.matrix == nullptr) continue;
        // The base is read again after the pose is set, so an animated bone keeps its motion and
        // the offset is added on top.
        b.x = b.matrix->m[3][0];
        b.y = b.matrix->m[3][1];
        b.matrix->m[3][0] += b.dx;
        b.matrix->m[3][1] += b.dy;
    }
}

}  // namespace

void Model_ResolveMissingTextures(MODEL_INSTANCE* scene)
{
    // The count only decides whether to search at all; a scene with no flagged texture returns
    // before touching the resource list.
    uint32_t missing = 0;
    for (uint32_t i = 0; i < Model_GetTextureCount(scene); ++i)
        if (Model_GetTextureAt(scene, i)->flags & TEXFLAG_SHARED_DATA) ++missing;
    if (missing == 0) return;
    RESOURCE_ITERATOR it;
    int32_t found = 0;
    for (RESOURCE_RECORD* r = ResourceIter_BeginInSet(&it, Resource_GetGlobal(), 0, LAYOUT_SHARED_TEXTURE_SCENE,
                                                      LAYOUT_SCENE_TYPE);
         r != nullptr && found < LAYOUT_MAX_SHARED_TEXTURE_SCENES; r = ResourceIter_Next(&it)) {
        MODEL_INSTANCE* source = static_cast<MODEL_INSTANCE*>(ContextIter_Lookup(&it, RESOURCE_CLASS_DRAM, 0, nullptr, 0));
        // A null record or the scene itself is skipped without using up one of the allowed source
        // scenes, since `found` grows only after an override was applied.
        if (source == nullptr || source == scene) continue;
        Model_ApplyTextureOverrides(scene, source);
        ++found;
    }
}

namespace {

// The first node of the kind whose text-name property hashes (Hash_Wide) to the name.
SCENE_NODE* FindNodeByTextName(MODEL_INSTANCE* scene, uint32_t kind, NAME_HASH name)
{
    for (SCENE_NODE* n = Scene_FirstNodeOfKind(scene, kind); n != nullptr; n = Scene_FindNodeOfKind(scene, kind, n)) {
        if (Hash_Wide(Node_GetText(n, SCENE_PROP_TEXT_NAME)) == name) return n;
    }
    return nullptr;
}

// Bone offsets on every bind; bindings once per element.
void PrepareElement(LAYOUT_SCENE_ELEMENT* e)
{
    MODEL_INSTANCE* scene = e->scene;
    // The bone positions read below depend on the pose, so the scene is put at the initial time
    // before they are taken.
    Model_SetTime(scene, e->initialTime);
    for (int32_t i = 0; i < e->boneOffsetCount; ++i) {
        LAYOUT_BONE_OFFSET& b = e->boneOffsets[i];
        // Cleared first, so that any failed lookup below leaves null, and a pointer into a
        // previously bound scene is not kept.
        b.matrix = nullptr;
        SCENE_NODE* node = Scene_FindNodeByHash(scene, b.model);
        if (node == nullptr || node->mesh == nullptr || node->boneMatrices == nullptr) continue;
        const int32_t bone = Skeleton_GetBoneIndexByHash(node->mesh, b.bone);
        if (bone < 0) continue;
        b.matrix = &node->boneMatrices[bone];
        b.x = b.matrix->m[3][0];
        b.y = b.matrix->m[3][1];
        // Authored offsets are absolute positions.
        if (!e->prepared) {
            // Turns the authored position into a distance from the bone: authored 120 with the
            // bone at 100 gives dx 20. It must happen once, since a second pass would give 20 -
            // 100 = -80; `prepared` guards that.
            b.dx -= b.x;
            b.dy -= b.y;
        }
    }
    // A later bind refreshes the matrix pointers above but leaves binding targets and functions as
    // the first bind resolved them.
    if (e->prepared) return;
    if (LAYOUT_BINDING* b = e->elementBinding) {
        b->target = e;
        LayoutBinding_ResolveFunction(b);
    }
    for (LAYOUT_BINDING* b = e->objectBindings; b != nullptr; b = b->next) {
        b->target = Scene_FindEntryById(scene, b->targetName);
        LayoutBinding_ResolveFunction(b);
    }
    for (LAYOUT_BINDING* b = e->textBindings; b != nullptr; b = b->next) {
        // A text or marker name that matches no node leaves a null target in the binding.
        b->target = FindNodeByTextName(scene, SCENE_NODE_KIND_TEXT, b->targetName);
        LayoutBinding_ResolveFunction(b);
    }
    for (LAYOUT_BINDING* b = e->markerBindings; b != nullptr; b = b->next) {
        b->target = FindNodeByTextName(scene, SCENE_NODE_KIND_MARKER, b->targetName);
        LayoutBinding_ResolveFunction(b);
    }
    e->prepared = 1;
}

// Looks the scene up by name again on every bind. `restart` decides whether playback goes back to
// its authored beginning or keeps its present time, range and phase.
void BindScene(LAYOUT_SCENE_ELEMENT* e, bool restart)
{
    MODEL_INSTANCE* scene = static_cast<MODEL_INSTANCE*>(Query(NameOf(e->sceneName), LAYOUT_SCENE_TYPE));
    e->scene = scene;
    if (scene == nullptr) {
        // An element without a scene cannot be visible; LayoutElem_SetVisible keeps the same rule.
        e->flags &= ~LAYOUT_FLAG_VISIBLE;
        return;
    }
    // The flag sits on the scene, not on the element, so several elements that use one scene
    // resolve its textures once.
    if (!(scene->flags & kScenePrepared)) {
        Model_ResolveMissingTextures(scene);
        scene->flags |= kScenePrepared;
    }
    PrepareElement(e);
    e->flags |= LAYOUT_FLAG_VISIBLE;
    if (restart) {
        e->start = e->authoredStart;
        e->end = e->authoredEnd;
        // One negative bound is enough to replace both with the scene's own range. Elements from
        // DynamicLayout_AddElement have an authoredEnd of -1 and so play the whole scene.
        if (e->start < 0.0f || e->end < 0.0f) {
            e->start = Model_GetStartTime(scene);
            e->end = Model_GetEndTime(scene);
        }
        // Needs start and end to be set already, because LayoutElem_SetTime derives the phase from
        // them as well as posing the model.
        LayoutElem_SetTime(e, e->initialTime);
        // Only the stored time moves to loopIn here; the model keeps the pose of the initial time
        // until the element is evaluated again.
        if (Mode(e) == LAYOUT_MODE_LOOP) e->time = e->loopIn;
    }
    for (uint32_t i = 0; scene->materials != nullptr && i < scene->materialCount; ++i)
        static_cast<MATERIAL*>(Model_GetMaterialAt(scene, i))->flags &= ~MATFLAG_IN_PLACE;
}

// Keeps the pending list free of duplicates. Pushing a layout that is already the head would make
// its pendingNext point to itself, and a walk over the list would not end.
bool InPending(const LAYOUT_INSTANCE* layout)
{
    for (const LAYOUT_INSTANCE* l = g_layouts.pending; l != nullptr; l = l->pendingNext)
        if (l == layout) return true;
    return false;
}

// True when the layout, its active variant or a layout below has a render target. It stops at the
// first one found.
bool DrawsToTarget(LAYOUT_INSTANCE* layout, const LAYOUT_PATH* outer)
{
    LAYOUT_PATH path;
    if (!Enter(&path, layout, outer)) return false;
    if (layout->renderTarget != 0) return true;
    LAYOUT_INSTANCE* active = Layout_Active(layout);
    // The variant is tested separately because the path and the test above use the base layout.
    if (active != layout && active->renderTarget != 0) return true;
    for (LAYOUT_ELEMENT* e = active->first; e != nullptr; e = e->next)
        if (LAYOUT_INSTANCE* below = Below(e); below != nullptr && DrawsToTarget(below, &path)) return true;
    return false;
}

// Every scene element of the layout and the layouts below it.
template <typename FN>
void ForEachScene(LAYOUT_INSTANCE* layout, FN fn, const LAYOUT_PATH* outer = nullptr)
{
    // The path holds the layout itself, while Layout_FirstElement takes the elements from its
    // active variant.
    LAYOUT_PATH path;
    if (!Enter(&path, layout, outer)) return;
    for (LAYOUT_ELEMENT* e = Layout_FirstElement(layout); e != nullptr; e = e->next) {
        if (LAYOUT_SCENE_ELEMENT* s = AsScene(e)) {
            fn(s);
        } else if (LAYOUT_INSTANCE* below = Below(e)) {
            // `fn` is passed by value at each level, so a callback that gathers a result must
            // capture it by reference, as Layout_HasFinishedElement does.
            ForEachScene(below, fn, &path);
        }
    }
}

// Searches in two passes: all of the layout's own elements first, then the layouts below in list
// order. An element of this layout therefore wins over a nested one with the same name. A negative
// `kind` accepts any kind.
LAYOUT_ELEMENT* FindOfKind(LAYOUT_INSTANCE* layout, int32_t kind, NAME_HASH name, const LAYOUT_PATH* outer)
{
    LAYOUT_PATH path;
    if (!Enter(&path, layout, outer)) return nullptr;
    for (LAYOUT_ELEMENT* e = Layout_FirstElement(layout); e != nullptr; e = e->next)
        if (e->name == name && (kind < 0 || e->kind == kind)) return e;
    for (LAYOUT_ELEMENT* e = Layout_FirstElement(layout); e != nullptr; e = e->next) {
        if (LAYOUT_INSTANCE* below = Below(e)) {
            if (LAYOUT_ELEMENT* found = FindOfKind(below, kind, name, &path)) return found;
        }
    }
    return nullptr;
}

bool SameName(const char16_t* a, const char16_t* b)
{
    // A null name matches nothing, not even another null.
    if (a == nullptr || b == nullptr) return false;
    uint32_t i = 0;
    while (a[i] != 0 && a[i] == b[i]) ++i;
    // The loop stops at the first difference or at the end of `a`, so equality here means both
    // strings ended together. For "ab" and "abc" it compares the terminator with 'c' and gives
    // false.
    return a[i] == b[i];
}

// Compares the stored layout names exactly, case included. Each reference is tested and then
// searched below before the next sibling; embedded layouts are not entered.
LAYOUT_REFERENCE_ELEMENT* FindReference(LAYOUT_INSTANCE* layout, const char16_t* name, const LAYOUT_PATH* outer)
{
    LAYOUT_PATH path;
    if (!Enter(&path, layout, outer)) return nullptr;
    for (LAYOUT_ELEMENT* e = Layout_FirstElement(layout); e != nullptr; e = e->next) {
        if (e->kind != LAYOUT_KIND_REFERENCE) continue;
        LAYOUT_REFERENCE_ELEMENT* r = reinterpret_cast<LAYOUT_REFERENCE_ELEMENT*>(e);
        if (SameName(r->layoutName, name)) return r;
        if (LAYOUT_REFERENCE_ELEMENT* found = FindReference(r->target, name, &path)) return found;
    }
    return nullptr;
}

void BindLayout(LAYOUT_INSTANCE* layout, const LAYOUT_CALLBACK_TABLE* table, int32_t reset, int32_t depth)
{
    if (layout == nullptr || depth > kMaxDepth) return;
    // The old state is kept because it is overwritten just below, yet it decides both the restart
    // and the variant lookup at the end.
    const uint32_t entry = layout->state;
    // A hidden or unbound layout starts over. One that is already shown goes on playing unless a
    // reset is asked for.
    const bool restart = entry != LAYOUT_STATE_SHOWN || reset != 0;
    // Shown from the start: a reference that comes back to this layout finds it bound.
    layout->state = LAYOUT_STATE_SHOWN;
    if (table != nullptr) {
        layout->textEntries = table->text;
        layout->markerEntries = table->markers;
        layout->objectEntries = table->objects;
        layout->beforeEntries = table->before;
        layout->afterEntries = table->after;
        layout->preDraw = table->preDraw;
        layout->callbackElementEntries = table->callbackElements;
    } else {
        // Binding without a table drops the callbacks of an earlier bind instead of keeping them.
        layout->textEntries = nullptr;
        layout->markerEntries = nullptr;
        layout->objectEntries = nullptr;
        layout->beforeEntries = nullptr;
        layout->afterEntries = nullptr;
        layout->preDraw = nullptr;
        layout->callbackElementEntries = nullptr;
    }
    for (LAYOUT_ELEMENT* e = layout->first; e != nullptr; e = e->next) {
        switch (e->kind) {
        case LAYOUT_KIND_SCENE: BindScene(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e), restart); break;
        case LAYOUT_KIND_REFERENCE: {
            LAYOUT_REFERENCE_ELEMENT* r = reinterpret_cast<LAYOUT_REFERENCE_ELEMENT*>(e);
            const NAME_HASH name = NameOf(r->layoutName);
            LAYOUT_INSTANCE* target = static_cast<LAYOUT_INSTANCE*>(Query(name, LAYOUT_RESOURCE_TYPE));
            r->cleared = 0;
            r->target = target;
            if (target == nullptr) break;
            // A target without a name takes the hash it was found by.
            if (target->name == 0) target->name = name;
            // A target that is already shown or hidden is left alone, even with `reset`, so it
            // keeps its own callbacks, times and hidden state. As the state is set before the
            // elements are visited, this also ends a circle of references.
            if (target->state != LAYOUT_STATE_SHOWN && target->state != LAYOUT_STATE_HIDDEN)
                BindLayout(target, table, reset, depth + 1);
            break;
        }
        case LAYOUT_KIND_EMBEDDED:
            // An embedded layout is rebound every time, whatever its state, and is given the same
            // table.
            BindLayout(&reinterpret_cast<LAYOUT_EMBEDDED_ELEMENT*>(e)->layout, table, reset, depth + 1);
            break;
        default: break;
        }
    }
    // The variant is looked up and bound on the first bind alone; later binds leave it as it is.
    // The name is read out before the pointer is stored. A variant that names its own layout is
    // not bound again.
    if (entry == LAYOUT_STATE_UNBOUND) {
        const NAME_HASH variantName = layout->variantName;
        layout->variant = static_cast<LAYOUT_INSTANCE*>(Query(variantName, LAYOUT_RESOURCE_TYPE));
        if (layout->variant != nullptr && layout->variant != layout) BindLayout(layout->variant, table, reset, depth + 1);
    }
    layout->state = LAYOUT_STATE_SHOWN;
}

}  // namespace

// ---- Layout level ----

void Layout_Bind(LAYOUT_INSTANCE* layout, const LAYOUT_CALLBACK_TABLE* table, int32_t reset)
{
    if (layout == nullptr) return;
    // The deferred target pass runs at the renderer's end of frame (a function already there
    // is refused, so this registers it once).
    Gfx_AddEndFrameCallback(Layout_TargetPassHook, 1);
    BindLayout(layout, table, reset, 0);
}

void Layout_Update(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller)
{
    // The main menu system only supplies the frame time here; a null controller is passed on as
    // null.
    MENU_CONTROLLER* c = controller != nullptr ? controller : Main_GetMenuSystem();
    Layout_UpdateBy(layout, controller, Menu_GetFrameTime(c));
}

void Layout_UpdateBy(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller, float seconds)
{
    if (layout == nullptr) return;
    // Queued even when pictures are not drawn (a headless run): without the target pass, seeded
    // headless runs of one script reached the tip-off at different frames.
    if (!InPending(layout) && DrawsToTarget(layout, nullptr)) {
        // Reached only when a layout is newly queued. New layouts go to the front, so the list
        // runs from the last queued to the first.
        g_layouts.pendingController = controller;
        layout->pendingNext = g_layouts.pending;
        g_layouts.pending = layout;
    }
    // This moves times and phases only; the models keep their old pose until they are evaluated.
    ForEachScene(layout, [seconds](LAYOUT_SCENE_ELEMENT* e) { LayoutElem_Advance(e, seconds); });
}

int32_t Layout_SetShown(LAYOUT_INSTANCE* layout, int32_t shown)
{
    // Returns 1 for a refusal and 0 for success. A layout that was not bound cannot be marked
    // shown, because Layout_Active takes those states as proof that the variant is a pointer.
    if (layout == nullptr || (layout->state != LAYOUT_STATE_SHOWN && layout->state != LAYOUT_STATE_HIDDEN)) return 1;
    layout->state = shown ? LAYOUT_STATE_SHOWN : LAYOUT_STATE_HIDDEN;
    return 0;
}

int32_t Layout_IsShown(const LAYOUT_INSTANCE* layout)
{
    return layout != nullptr && layout->state == LAYOUT_STATE_SHOWN ? 1 : 0;
}

LAYOUT_INSTANCE* Layout_Active(LAYOUT_INSTANCE* layout)
{
    if (layout == nullptr) return nullptr;
    // The word holds a pointer only once the layout was bound.
    const bool bound = layout->state == LAYOUT_STATE_SHOWN || layout->state == LAYOUT_STATE_HIDDEN;
    // Only one step is taken: a variant's own variant is not followed.
    if (bound && layout->variant != nullptr && Display_IsWidescreen()) return layout->variant;
    return layout;
}

LAYOUT_ELEMENT* Layout_FirstElement(LAYOUT_INSTANCE* layout)
{
    LAYOUT_INSTANCE* active = Layout_Active(layout);
    return active != nullptr ? active->first : nullptr;
}

LAYOUT_ELEMENT* Layout_NextElement(LAYOUT_INSTANCE*, LAYOUT_ELEMENT* element)
{
    return element != nullptr ? element->next : nullptr;
}

LAYOUT_ELEMENT* Layout_FindElementOfKind(LAYOUT_INSTANCE* layout, int32_t kind, NAME_HASH name, int32_t* foundKind)
{
    LAYOUT_ELEMENT* e = FindOfKind(layout, kind, name, nullptr);
    // The kind is written on failure too, as -1, so the caller need not set it beforehand.
    if (foundKind != nullptr) *foundKind = e != nullptr ? e->kind : -1;
    return e;
}

LAYOUT_SCENE_ELEMENT* Layout_FindElement(LAYOUT_INSTANCE* layout, NAME_HASH name)
{
    // The first element with the name decides, whatever its kind. If it is not a scene the result
    // is null, and no further match is looked for.
    return AsScene(FindOfKind(layout, -1, name, nullptr));
}

LAYOUT_CLIP_ELEMENT* Layout_FindClip(LAYOUT_INSTANCE* layout, NAME_HASH name)
{
    LAYOUT_ELEMENT* e = FindOfKind(layout, -1, name, nullptr);
    return e != nullptr && e->kind == LAYOUT_KIND_CLIP ? reinterpret_cast<LAYOUT_CLIP_ELEMENT*>(e) : nullptr;
}

LAYOUT_REFERENCE_ELEMENT* Layout_FindReference(LAYOUT_INSTANCE* layout, const char16_t* name)
{
    return FindReference(layout, name, nullptr);
}

// Stays within the active layout's own list; scenes in referenced or embedded layouts are not
// returned.
LAYOUT_SCENE_ELEMENT* Layout_GetFirstSceneElement(LAYOUT_INSTANCE* layout)
{
    for (LAYOUT_ELEMENT* e = Layout_FirstElement(layout); e != nullptr; e = e->next)
        if (LAYOUT_SCENE_ELEMENT* s = AsScene(e)) return s;
    return nullptr;
}

LAYOUT_SCENE_ELEMENT* Layout_GetNextSceneElement(LAYOUT_INSTANCE*, LAYOUT_SCENE_ELEMENT* element)
{
    for (LAYOUT_ELEMENT* e = element != nullptr ? element->head.next : nullptr; e != nullptr; e = e->next)
        if (LAYOUT_SCENE_ELEMENT* s = AsScene(e)) return s;
    return nullptr;
}

MODEL_INSTANCE* Layout_GetElementNode(LAYOUT_INSTANCE* layout, NAME_HASH name)
{
    // A missing name passes through as null, so no test is needed between the two calls.
    return LayoutElem_GetNode(Layout_FindElement(layout, name));
}

void Layout_SetElementVisible(LAYOUT_INSTANCE* layout, int32_t visible, NAME_HASH name)
{
    if (LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, name)) LayoutElem_SetVisible(e, visible);
}

void Layout_SetElementOffset(LAYOUT_INSTANCE* layout, const VECTOR4* offset, NAME_HASH name)
{
    // Works on any kind of element, so a whole referenced or embedded layout can be given an
    // offset, not only a scene.
    LAYOUT_ELEMENT* e = FindOfKind(layout, -1, name, nullptr);
    if (e != nullptr && offset != nullptr) e->offset = *offset;
}

VECTOR4* Layout_GetElementOffset(LAYOUT_INSTANCE* layout, NAME_HASH name)
{
    LAYOUT_ELEMENT* e = FindOfKind(layout, -1, name, nullptr);
    // Points into the element itself, so writing through it changes the offset directly.
    return e != nullptr ? &e->offset : nullptr;
}

void Layout_SetElementTime(LAYOUT_INSTANCE* layout, NAME_HASH name, float seconds)
{
    if (LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, name)) LayoutElem_SetTime(e, seconds);
}

float Layout_GetElementTime(LAYOUT_INSTANCE* layout, NAME_HASH name)
{
    const LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, name);
    return e != nullptr ? LayoutElem_GetTime(e) : 0.0f;
}

void Layout_PlayElementAnim(LAYOUT_INSTANCE* layout, NAME_HASH element, NAME_HASH clip)
{
    // Both names are searched in the same layout; if either is missing, nothing changes.
    LayoutElem_PlayClip(Layout_FindElement(layout, element), Layout_FindClip(layout, clip));
}

void Layout_StopElement(LAYOUT_INSTANCE* layout, NAME_HASH name)
{
    if (LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, name)) LayoutElem_Stop(e);
}

void Layout_SetElementPhase(LAYOUT_INSTANCE* layout, int32_t phase, NAME_HASH name)
{
    if (LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, name)) LayoutElem_SetPhase(e, phase);
}

int32_t Layout_GetElementPhase(LAYOUT_INSTANCE* layout, NAME_HASH name)
{
    const LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, name);
    // A missing element counts as done, so code waiting for that phase is not held up by it.
    return e != nullptr ? LayoutElem_GetPhase(e) : LAYOUT_PHASE_DONE;
}

void Layout_SetAllPhases(LAYOUT_INSTANCE* layout, int32_t phase)
{
    ForEachScene(layout, [phase](LAYOUT_SCENE_ELEMENT* e) { LayoutElem_SetPhase(e, phase); });
}

void Layout_AdvanceAllPhases(LAYOUT_INSTANCE* layout)
{
    ForEachScene(layout, [](LAYOUT_SCENE_ELEMENT* e) { LayoutElem_NextPhase(e); });
}

void Layout_PlayOutAll(LAYOUT_INSTANCE* layout)
{
    ForEachScene(layout, [](LAYOUT_SCENE_ELEMENT* e) { LayoutElem_PlayOut(e); });
}

// One finished scene anywhere in the tree is enough; it does not tell whether all have finished.
int32_t Layout_HasFinishedElement(LAYOUT_INSTANCE* layout)
{
    int32_t finished = 0;
    ForEachScene(layout, [&finished](LAYOUT_SCENE_ELEMENT* e) {
        if (LayoutElem_GetPhase(e) == LAYOUT_PHASE_DONE) finished = 1;
    });
    return finished;
}

void Layout_Unqueue(LAYOUT_INSTANCE* layout)
{
    // Walks the links rather than the layouts, so removing the head needs no special case. A
    // layout that is not queued changes nothing.
    for (LAYOUT_INSTANCE** at = &g_layouts.pending; *at != nullptr; at = &(*at)->pendingNext) {
        if (*at != layout) continue;
        *at = layout->pendingNext;
        layout->pendingNext = nullptr;
        return;
    }
}

LAYOUT_INSTANCE* Layout_GetPending() { return g_layouts.pending; }

// Takes each layout off through Layout_Unqueue, so every pendingNext is cleared and not just the
// head of the list.
void Layout_ClearPending()
{
    while (g_layouts.pending != nullptr) Layout_Unqueue(g_layouts.pending);
    g_layouts.pendingController = nullptr;
}
MENU_CONTROLLER* Layout_GetPendingController() { return g_layouts.pendingController; }

float Layout_FramesToSeconds(int32_t frames)
{
    return frames < 1 ? 0.0f : static_cast<float>(frames) * kFrameSeconds;
}

int32_t Layout_SecondsToFrames(float seconds)
{
    // Rounds down: 0.025 seconds gives 1.5 and so 1 frame. Zero and negative times give 0.
    return seconds > 0.0f ? static_cast<int32_t>(seconds * 60.0f) : 0;
}

// ---- Element level ----

void LayoutElem_SetVisible(LAYOUT_SCENE_ELEMENT* e, int32_t visible)
{
    if (e == nullptr) return;
    if (!visible) {
        e->flags &= ~LAYOUT_FLAG_VISIBLE;
    } else if (e->scene != nullptr) {
        e->flags |= LAYOUT_FLAG_VISIBLE;
    }
}

MODEL_INSTANCE* LayoutElem_GetNode(LAYOUT_SCENE_ELEMENT* e) { return e != nullptr ? e->scene : nullptr; }

float LayoutElem_GetTime(const LAYOUT_SCENE_ELEMENT* e) { return e != nullptr && e->scene != nullptr ? e->time : 0.0f; }

// Sets the time, poses the model at once and works out the phase from the time, in contrast to
// LayoutElem_SetPhase, which sets the time from the phase and does not pose.
void LayoutElem_SetTime(LAYOUT_SCENE_ELEMENT* e, float t)
{
    if (e == nullptr || e->scene == nullptr) return;
    e->time = t;
    Evaluate(e, t);
    int32_t phase;
    if (Mode(e) == LAYOUT_MODE_IN_LOOP_OUT) {
        // With loopIn 1, loopOut 3 and end 4, a time of 0.5 gives phase 0, 3 gives 1, 3.5 gives 2
        // and 4 gives 3. The loop's end still belongs to the loop.
        phase = t < e->loopIn ? 0 : t <= e->loopOut ? 1 : t < e->end ? 2 : 3;
    } else if (e->end < e->start) {
        // Played backwards: it ends where the time falls to the end.
        phase = t <= e->end ? LAYOUT_PHASE_DONE : LAYOUT_PHASE_INTRO;
    } else {
        phase = t >= e->end ? LAYOUT_PHASE_DONE : LAYOUT_PHASE_INTRO;
    }
    SetPhaseBits(e, phase);
}

void LayoutElem_SetPhase(LAYOUT_SCENE_ELEMENT* e, int32_t phase)
{
    if (e == nullptr || e->scene == nullptr) return;
    if (Mode(e) == LAYOUT_MODE_IN_LOOP_OUT) {
        // Keeps the index inside the four-entry table: a phase of 5 becomes 1.
        const int32_t p = phase & 3;
        const float times[4] = {e->start, e->loopIn, e->loopOut, e->end};
        e->time = times[p];
        SetPhaseBits(e, p);
    } else if (phase == 0) {
        // The other modes know just two places: phase 0 is the start, and any other value is the
        // end with the phase set to done.
        e->time = e->start;
        SetPhaseBits(e, LAYOUT_PHASE_INTRO);
    } else {
        e->time = e->end;
        SetPhaseBits(e, LAYOUT_PHASE_DONE);
    }
}

int32_t LayoutElem_GetPhase(const LAYOUT_SCENE_ELEMENT* e)
{
    return e != nullptr ? static_cast<int32_t>((e->flags & LAYOUT_PHASE_MASK) >> LAYOUT_PHASE_SHIFT) : LAYOUT_PHASE_DONE;
}

int32_t LayoutElem_GetMode(const LAYOUT_SCENE_ELEMENT* e) { return e != nullptr ? Mode(e) : LAYOUT_MODE_STILL; }

void LayoutElem_SetMode(LAYOUT_SCENE_ELEMENT* e, int32_t mode)
{
    if (e == nullptr) return;
    // Time and phase bits stay as they were, so a caller that wants a fresh start must set the
    // phase as well.
    e->flags = (e->flags & ~LAYOUT_MODE_MASK) | ((static_cast<uint32_t>(mode) << LAYOUT_MODE_SHIFT) & LAYOUT_MODE_MASK);
}

void LayoutElem_NextPhase(LAYOUT_SCENE_ELEMENT* e)
{
    if (e == nullptr) return;
    // Phase 3 wraps to 0, which sends the element back to its start. In a mode without a loop
    // section, a step from phase 0 goes straight to the end.
    LayoutElem_SetPhase(e, (LayoutElem_GetPhase(e) + 1) % 4);
}

void LayoutElem_PlayOut(LAYOUT_SCENE_ELEMENT* e)
{
    if (e == nullptr) return;
    // With a loop section the time jumps to loopOut and the closing part still plays; the other
    // modes jump to the end.
    LayoutElem_SetPhase(e, Mode(e) == LAYOUT_MODE_IN_LOOP_OUT ? LAYOUT_PHASE_OUTRO : LAYOUT_PHASE_DONE);
}

void LayoutElem_PlayClip(LAYOUT_SCENE_ELEMENT* e, const LAYOUT_CLIP_ELEMENT* clip)
{
    if (e == nullptr || clip == nullptr) return;
    // The mode and all times must be in place before the phase is set at the end, because
    // LayoutElem_SetPhase reads them to choose the time.
    LayoutElem_SetMode(e, clip->mode & 7);
    // Frames 30 and 90 become 0.5 and 1.5 seconds. A start frame above the end frame makes the
    // clip play backwards.
    e->start = Layout_FramesToSeconds(clip->startFrame);
    e->end = Layout_FramesToSeconds(clip->endFrame);
    e->loopIn = Layout_FramesToSeconds(clip->loopInFrame);
    e->loopOut = Layout_FramesToSeconds(clip->loopOutFrame);
    e->rate = clip->rate;
    LayoutElem_SetPhase(e, LAYOUT_PHASE_INTRO);
}

void LayoutElem_Stop(LAYOUT_SCENE_ELEMENT* e)
{
    if (e == nullptr) return;
    // Once frozen, LayoutElem_Advance leaves the time alone.
    LayoutElem_SetMode(e, LAYOUT_MODE_FROZEN);
    // The model is posed at the later of the end and loopOut, while the time recorded afterwards
    // is the end.
    LayoutElem_SetTime(e, Math_MaxFloat(e->end, e->loopOut));
    if (e->scene == nullptr) return;
    e->time = e->end;
    SetPhaseBits(e, LAYOUT_PHASE_DONE);
}

void LayoutElem_Evaluate(LAYOUT_SCENE_ELEMENT* e)
{
    if (e != nullptr && e->scene != nullptr) Evaluate(e, e->time);
}

void LayoutElem_Advance(LAYOUT_SCENE_ELEMENT* e, float dt)
{
    if (e == nullptr || e->scene == nullptr) return;
    const int32_t mode = Mode(e);
    if (mode == LAYOUT_MODE_STILL) {
        // A still element is held at time 0, whereas a frozen one keeps the time it has.
        e->time = 0.0f;
        return;
    }
    if (mode == LAYOUT_MODE_FROZEN) return;
    const bool backwards = e->end < e->start;
    // The sign follows the order of start and end, so a positive rate moves towards the end in
    // both directions.
    e->time += backwards ? -(dt * e->rate) : dt * e->rate;
    if (mode == LAYOUT_MODE_IN_LOOP_OUT) {
        // The phase is read again for the second test, so one long step can enter the loop and
        // wrap in the same call. With loopIn 1 and loopOut 3, a time of 3.1 becomes 1.1. In the
        // outro phase neither test applies, and the time runs on to the end.
        if (LayoutElem_GetPhase(e) == LAYOUT_PHASE_INTRO && e->loopIn <= e->time) SetPhaseBits(e, LAYOUT_PHASE_LOOP);
        if (LayoutElem_GetPhase(e) == LAYOUT_PHASE_LOOP && e->time >= e->loopOut)
            e->time = e->time - e->loopOut + e->loopIn;
    }
    const bool ended = backwards ? e->time <= e->end : e->time >= e->end;
    if (!ended) return;
    if (mode == LAYOUT_MODE_LOOP) {
        // The overshoot is carried over, so looping loses no time: for 0 to 2, a time of 2.1
        // becomes 0.1. Backwards from 2 to 0, -0.1 becomes 1.9.
        e->time = e->start + (e->time - e->end);
    } else {
        e->time = e->end;
        SetPhaseBits(e, LAYOUT_PHASE_DONE);
    }
}

int32_t LayoutElem_GetUserWord(const LAYOUT_SCENE_ELEMENT* e) { return e != nullptr ? e->userWord : 0; }

void LayoutElem_SetUserWord(LAYOUT_SCENE_ELEMENT* e, int32_t word)
{
    if (e != nullptr) e->userWord = word;
}

// ---- Dynamic layouts ----

void DynamicLayout_Init(DYNAMIC_LAYOUT* d) { std::memset(static_cast<void*>(d), 0, sizeof *d); }

// Frees whatever pool pointers it finds, so the record must have gone through DynamicLayout_Init
// before its first reset.
void DynamicLayout_Reset(DYNAMIC_LAYOUT* d)
{
    // Has to come before the record is cleared: the pending list may hold this header, and zeroing
    // its pendingNext would cut off the layouts behind it.
    Layout_Unqueue(&d->header);
    if (d->elements != nullptr) Mem_Free(d->elements);
    if (d->bindings != nullptr) Mem_Free(d->bindings);
    if (d->boneOffsets != nullptr) Mem_Free(d->boneOffsets);
    DynamicLayout_Init(d);
}

// Drops everything built before, so pointers from earlier Add calls are no longer valid. The pools
// do not grow afterwards, which keeps new pointers valid until the next reserve or reset.
void DynamicLayout_Reserve(DYNAMIC_LAYOUT* d, int32_t elements, int32_t bindings, int32_t boneOffsets)
{
    DynamicLayout_Reset(d);
    d->header.state = LAYOUT_STATE_UNBOUND;
    if (elements > 0) {
        d->elements = static_cast<uint8_t*>(
            Mem_Alloc(static_cast<uint32_t>(elements) * LAYOUT_DYNAMIC_ELEMENT_BYTES, 16, kSourcePath, __LINE__));
        // The capacity is set only if the allocation succeeded; otherwise it stays 0 and each add
        // is refused with a warning.
        if (d->elements != nullptr) d->elementCapacity = elements;
    }
    if (bindings > 0) {
        d->bindings = static_cast<LAYOUT_BINDING*>(
            Mem_Alloc(static_cast<uint32_t>(bindings) * sizeof(LAYOUT_BINDING), 16, kSourcePath, __LINE__));
        if (d->bindings != nullptr) d->bindingCapacity = bindings;
    }
    if (boneOffsets > 0) {
        d->boneOffsets = static_cast<LAYOUT_BONE_OFFSET*>(
            Mem_Alloc(static_cast<uint32_t>(boneOffsets) * sizeof(LAYOUT_BONE_OFFSET), 16, kSourcePath, __LINE__));
        if (d->boneOffsets != nullptr) d->boneOffsetCapacity = boneOffsets;
    }
}

LAYOUT_SCENE_ELEMENT* DynamicLayout_AddElement(DYNAMIC_LAYOUT* d, const char16_t* sceneName, const VECTOR4* offset)
{
    if (d->elementsUsed >= d->elementCapacity) {
        ZQ_WARNING("dynamic layout: no element left in the pool (reserve more)");
        return nullptr;
    }
    // Records are a fixed number of bytes apart, so that size must be large enough for a
    // LAYOUT_SCENE_ELEMENT.
    uint8_t* record = d->elements + static_cast<uint32_t>(d->elementsUsed++) * LAYOUT_DYNAMIC_ELEMENT_BYTES;
    std::memset(record, 0, LAYOUT_DYNAMIC_ELEMENT_BYTES);
    LAYOUT_SCENE_ELEMENT* e = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(record);
    // New elements go to the front, so a walk meets the last one added first.
    e->head.next = d->built;
    d->built = &e->head;
    e->head.kind = LAYOUT_KIND_SCENE;
    if (offset != nullptr) e->head.offset = *offset;
    // Only the pointer is kept, and BindScene hashes the string on every bind, so the text must
    // outlive the layout's use.
    e->sceneName = sceneName;
    e->rate = 1.0f;
    e->authoredEnd = -1.0f;
    return e;
}

namespace {

// Puts the binding at the front of the list. Targets are resolved on an element's first prepare
// only, so bindings must be added before that.
LAYOUT_BINDING* PushBinding(DYNAMIC_LAYOUT* d, LAYOUT_BINDING** list, NAME_HASH target, MENU_CALLBACK function,
                            uint32_t u0, uint32_t u1, uint32_t u2)
{
    if (d->bindingsUsed >= d->bindingCapacity) {
        ZQ_WARNING("dynamic layout: no binding left in the pool (reserve more)");
        return nullptr;
    }
    LAYOUT_BINDING* b = &d->bindings[d->bindingsUsed++];
    *b = LAYOUT_BINDING{};
    b->next = *list;
    *list = b;
    b->targetName = target;
    b->function = function;
    b->user[0] = u0;
    b->user[1] = u1;
    b->user[2] = u2;
    return b;
}

}  // namespace

LAYOUT_BINDING* DynamicLayout_AddElementBinding(DYNAMIC_LAYOUT* d, LAYOUT_SCENE_ELEMENT* e, MENU_CALLBACK function,
                                                uint32_t u0, uint32_t u1, uint32_t u2)
{
    // Needs no target name: PrepareElement makes the element itself the target.
    return e != nullptr ? PushBinding(d, &e->elementBinding, 0, function, u0, u1, u2) : nullptr;
}

LAYOUT_BINDING* DynamicLayout_AddObjectBinding(DYNAMIC_LAYOUT* d, LAYOUT_SCENE_ELEMENT* e, NAME_HASH target,
                                               MENU_CALLBACK function, uint32_t u0, uint32_t u1, uint32_t u2)
{
    return e != nullptr ? PushBinding(d, &e->objectBindings, target, function, u0, u1, u2) : nullptr;
}

LAYOUT_BINDING* DynamicLayout_AddTextBinding(DYNAMIC_LAYOUT* d, LAYOUT_SCENE_ELEMENT* e, NAME_HASH target,
                                             MENU_CALLBACK function, uint32_t u0, uint32_t u1, uint32_t u2)
{
    return e != nullptr ? PushBinding(d, &e->textBindings, target, function, u0, u1, u2) : nullptr;
}

// `dx` and `dy` are given as absolute positions; the first bind turns them into distances from the
// bone.
LAYOUT_BONE_OFFSET* DynamicLayout_AddBoneOffset(DYNAMIC_LAYOUT* d, LAYOUT_SCENE_ELEMENT* e, NAME_HASH model,
                                                NAME_HASH bone, float dx, float dy)
{
    if (e == nullptr) return nullptr;
    if (d->boneOffsetsUsed >= d->boneOffsetCapacity) {
        ZQ_WARNING("dynamic layout: no bone offset left in the pool (reserve more)");
        return nullptr;
    }
    // An element finds its records by a first pointer and a count, so all offsets of one element
    // must be added before those of the next. Adding for A, B and then A would give A a count of 2
    // covering records 0 and 1, the second of which is B's.
    LAYOUT_BONE_OFFSET* b = &d->boneOffsets[d->boneOffsetsUsed++];
    *b = LAYOUT_BONE_OFFSET{model, bone, nullptr, 0.0f, 0.0f, dx, dy};
    // An element's records lie one after another: the first is remembered, the count grows.
    if (e->boneOffsetCount == 0) e->boneOffsets = b;
    ++e->boneOffsetCount;
    return b;
}

void DynamicLayout_Prepare(DYNAMIC_LAYOUT* d)
{
    d->header.first = d->built;
    // The reset makes every prepare restart the elements from their authored range and initial
    // time.
    Layout_Bind(&d->header, nullptr, 1);
}

void DynamicLayout_Draw(DYNAMIC_LAYOUT* d, MENU_CONTROLLER* controller)
{
    // Prepares on each draw, so elements added since the last one are included and playback starts
    // over each time.
    DynamicLayout_Prepare(d);
    const VECTOR4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    Layout_DrawNested(&d->header, controller, &zero);
}

// Hangs the built elements into a layout below the page, whose walks then reach them. The list
// points into this record's pool, so the pool must stay allocated as long as that layout is
// walked.
void DynamicLayout_AppendToLayout(DYNAMIC_LAYOUT* d, LAYOUT_INSTANCE* page, const char16_t* target)
{
    DynamicLayout_Prepare(d);
    if (page == nullptr || target == nullptr || d->built == nullptr) return;
    const NAME_HASH name = Hash_WideNoCase(target);
    // A reference with the name is preferred; an embedded layout is tried only when there is none.
    LAYOUT_ELEMENT* e = Layout_FindElementOfKind(page, LAYOUT_KIND_REFERENCE, name, nullptr);
    if (e == nullptr) e = Layout_FindElementOfKind(page, LAYOUT_KIND_EMBEDDED, name, nullptr);
    LAYOUT_INSTANCE* into = e != nullptr ? Below(e) : nullptr;
    if (into == nullptr) return;
    // An empty list takes the built list as its own; otherwise it goes at the end, once.
    LAYOUT_ELEMENT** at = &into->first;
    // The guard bounds the walk if the list should run in a circle; in that case nothing is
    // attached.
    for (int32_t guard = 0; *at != nullptr && guard < 100000; ++guard) {
        // Makes repeated calls harmless, since a list already attached is recognised by its head.
        // Adding an element changes that head, so all elements belong in before the first append.
        if (*at == d->built) return;
        at = &(*at)->next;
    }
    if (*at == nullptr) *at = d->built;
}

void DynamicLayout_AppendTo(DYNAMIC_LAYOUT* d, MENU_CONTROLLER* controller, const char16_t* target)
{
    DynamicLayout_AppendToLayout(d, Menu_GetLayout(controller), target);
}
