// Layouts: data resources that arrange animated scenes (with models, cameras, text fields and
// markers) into one screen. A layout names its scenes and gives each a play mode and timing, nests
// other layouts and carries bindings from scene objects to named callbacks. The loaded resource is
// itself the run-time instance: its load fix-up turns every stored self-relative reference into a
// pointer once it has checked that the reference, and the record it leads to, lie inside the
// resource. Binding finds the scenes, prepares bone offsets and bindings and starts the element
// clocks; the update advances them; screens play clips and phases on single elements.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/menus/menucallback.h"
#include "core/hash.h"
#include "core/maths.h"
#include "zqresource/resource.h"

struct MENU_CONTROLLER;
struct MODEL_CAMERA;
struct MODEL_INSTANCE;

constexpr NAME_HASH LAYOUT_RESOURCE_TYPE = 0x86A1AC9Eu;
constexpr NAME_HASH LAYOUT_RESOURCE_TYPE_2 = 0x92A0F0D1u;
constexpr NAME_HASH LAYOUT_SCENE_TYPE = 0xE26C9B5Du;
constexpr NAME_HASH LAYOUT_SHARED_TEXTURE_SCENE = 0x476D56DDu;

enum : uint32_t {
    LAYOUT_STATE_UNBOUND = 0x99F822C1u,
    LAYOUT_STATE_SHOWN = 0x9BB3A52Eu,
    LAYOUT_STATE_HIDDEN = 0x84FE6EE3u,
};

enum : int32_t {
    LAYOUT_KIND_SCENE = 0,
    LAYOUT_KIND_LIST_ANCHOR = 1,
    LAYOUT_KIND_REFERENCE = 2,
    LAYOUT_KIND_CLIP = 3,
    LAYOUT_KIND_EMBEDDED = 4,
    LAYOUT_KIND_CALLBACK = 5,
    LAYOUT_KIND_COUNT = 6,
    LAYOUT_MODE_STILL = 0,
    LAYOUT_MODE_ONCE = 1,
    LAYOUT_MODE_LOOP = 2,
    LAYOUT_MODE_IN_LOOP_OUT = 3,
    LAYOUT_MODE_FROZEN = 4,
    LAYOUT_PHASE_INTRO = 0,
    LAYOUT_PHASE_LOOP = 1,
    LAYOUT_PHASE_OUTRO = 2,
    LAYOUT_PHASE_DONE = 3,
    LAYOUT_MAX_SHARED_TEXTURE_SCENES = 16,
    LAYOUT_DYNAMIC_ELEMENT_BYTES = 128,
};

enum : uint32_t {
    LAYOUT_FLAG_VISIBLE = 0x1,
    LAYOUT_MODE_SHIFT = 1,
    LAYOUT_MODE_MASK = 0x7u << 1,
    LAYOUT_PHASE_SHIFT = 4,
    LAYOUT_PHASE_MASK = 0x3u << 4,
};

struct LAYOUT_ELEMENT;

typedef void (*LAYOUT_ANCHOR_HOOK)(LAYOUT_ELEMENT* anchor);

struct LAYOUT_INSTANCE {
    uint32_t state;
    NAME_HASH name;          // filled from the referencing name when 0
    int32_t projection;      // 1: perspective through a scene camera, else flat
    NAME_HASH cameraElement;  // 0: none
    int32_t cameraIndex;
    NAME_HASH renderTarget;  // 0: the current view
    int32_t targetWidth;
    int32_t targetHeight;
    int32_t targetExtraMips;
    int32_t targetFinish;
    int32_t targetFormat;
    int32_t targetAspect;
    int32_t redrawMode;  // 0 every frame, 1 only when new, 2 odd frames, 3 even frames
    float nearValue;
    float farValue;
    MODEL_CAMERA* camera;  // the selected camera (run time)
    LAYOUT_ELEMENT* first;
    LAYOUT_ANCHOR_HOOK anchorHook;  // called for each list anchor
    const LAYOUT_TEXT_ENTRY* textEntries;
    const LAYOUT_MARKER_ENTRY* markerEntries;
    const LAYOUT_OBJECT_ENTRY* objectEntries;
    const LAYOUT_ELEMENT_ENTRY* beforeEntries;
    const LAYOUT_ELEMENT_ENTRY* afterEntries;
    const void* unused;
    LAYOUT_PREDRAW preDraw;
    const LAYOUT_ELEMENT_ENTRY* callbackElementEntries;
    union {
        NAME_HASH variantName;     // stored, and while unbound
        LAYOUT_INSTANCE* variant;  // the 16:9 variant once bound (null when missing)
    };
    LAYOUT_INSTANCE* pendingNext;  // link in the pending target-pass list
    LAYOUT_INSTANCE* drawRoot;     // root layout of the current draw
};
static_assert(sizeof(void*) == 4, "stored layouts hold 4-byte references");
static_assert(sizeof(LAYOUT_INSTANCE) == 116);
static_assert(offsetof(LAYOUT_INSTANCE, camera) == 0x3C);
static_assert(offsetof(LAYOUT_INSTANCE, first) == 0x40);
static_assert(offsetof(LAYOUT_INSTANCE, textEntries) == 0x48);
static_assert(offsetof(LAYOUT_INSTANCE, preDraw) == 0x60);
static_assert(offsetof(LAYOUT_INSTANCE, variant) == 0x68);
static_assert(offsetof(LAYOUT_INSTANCE, drawRoot) == 0x70);

// The part every element begins with.
struct LAYOUT_ELEMENT {
    LAYOUT_ELEMENT* next;
    int32_t kind;
    NAME_HASH name;
    uint32_t reserved;
    VECTOR4 offset;  // added to the parent's offset while drawing
};
static_assert(sizeof(LAYOUT_ELEMENT) == 0x20);

struct LAYOUT_BINDING {
    LAYOUT_BINDING* next;
    NAME_HASH targetName;
    void* target;  // run time
    NAME_HASH callbackName;
    MENU_CALLBACK function;  // run time, or set directly by a dynamic layout
    uint32_t user[3];
};
static_assert(sizeof(LAYOUT_BINDING) == 32);
static_assert(offsetof(LAYOUT_BINDING, function) == 0x10);
static_assert(offsetof(LAYOUT_BINDING, user) == 0x14);

struct LAYOUT_BONE_OFFSET {
    NAME_HASH model;  // a node of the element's scene
    NAME_HASH bone;
    MATRIX4* matrix;  // run time; null when the bone is not found
    float x, y;       // the matrix's translation as last evaluated
    float dx, dy;     // added after every evaluation
};
static_assert(sizeof(LAYOUT_BONE_OFFSET) == 28);

// Kind 0: one scene resource, animated. Times in seconds.
struct LAYOUT_SCENE_ELEMENT {
    LAYOUT_ELEMENT head;
    const char16_t* sceneName;
    float loopIn;  // also the start time of loop mode at bind
    float loopOut;
    float initialTime;
    float rate;
    float authoredStart;  // negative: the scene's own start
    float authoredEnd;    // negative: the scene's own end
    uint32_t flags;       // LAYOUT_FLAG_VISIBLE, play mode, phase
    int32_t noCameraView;
    int32_t prepared;
    LAYOUT_BINDING* elementBinding;
    LAYOUT_BINDING* objectBindings;
    LAYOUT_BINDING* textBindings;
    LAYOUT_BINDING* markerBindings;
    LAYOUT_BONE_OFFSET* boneOffsets;
    int32_t boneOffsetCount;
    MODEL_INSTANCE* scene;  // run time
    float start;            // run time
    float end;
    float time;
    int32_t userWord;
};
static_assert(sizeof(LAYOUT_SCENE_ELEMENT) == 0x74);
static_assert(offsetof(LAYOUT_SCENE_ELEMENT, flags) == 0x3C);
static_assert(offsetof(LAYOUT_SCENE_ELEMENT, elementBinding) == 0x48);
static_assert(offsetof(LAYOUT_SCENE_ELEMENT, boneOffsets) == 0x58);
static_assert(offsetof(LAYOUT_SCENE_ELEMENT, scene) == 0x60);
static_assert(offsetof(LAYOUT_SCENE_ELEMENT, userWord) == 0x70);
static_assert(sizeof(LAYOUT_SCENE_ELEMENT) <= LAYOUT_DYNAMIC_ELEMENT_BYTES);

// Kind 1: lets a page list take the layout's projection.
struct LAYOUT_ANCHOR_ELEMENT {
    LAYOUT_ELEMENT head;
    uint32_t reserved[3];
    int32_t noCameraView;
};
static_assert(sizeof(LAYOUT_ANCHOR_ELEMENT) == 0x30);

// Kind 2: another LAYOUT resource by name.
struct LAYOUT_REFERENCE_ELEMENT {
    LAYOUT_ELEMENT head;
    const char16_t* layoutName;
    int32_t cleared;
    LAYOUT_INSTANCE* target;  // run time
};
static_assert(sizeof(LAYOUT_REFERENCE_ELEMENT) == 0x2C);

// Kind 3: named timing for scene elements, in frames at 60 a second.
struct LAYOUT_CLIP_ELEMENT {
    LAYOUT_ELEMENT head;
    int32_t startFrame;
    int32_t endFrame;
    int32_t loopInFrame;
    int32_t loopOutFrame;
    float rate;
    int32_t mode;  // low 3 bits
};
static_assert(sizeof(LAYOUT_CLIP_ELEMENT) == 0x38);

// Kind 4: a whole layout header inside the element.
struct LAYOUT_EMBEDDED_ELEMENT {
    LAYOUT_ELEMENT head;
    LAYOUT_INSTANCE layout;
};
static_assert(sizeof(LAYOUT_EMBEDDED_ELEMENT) == 0x94);

// Kind 5: 1 calls the table's callback-element entries, 2 is the camera view, others clear the target.
struct LAYOUT_CALLBACK_ELEMENT {
    LAYOUT_ELEMENT head;
    int32_t subKind;
};
static_assert(sizeof(LAYOUT_CALLBACK_ELEMENT) == 0x24);

// The bytes each kind's record takes (0 for an unknown kind).
uint32_t Layout_ElementBytes(int32_t kind);

// ---- The resource handler (both layout types) ----

class LAYOUT_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    explicit LAYOUT_RESOURCE_HANDLER(NAME_HASH type) : ZQRESOURCEHANDLER(type) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Checks a stored layout of `size` bytes (nothing is changed): every reference and the record,
// array or zero-terminated name it leads to lie inside the block and 4-aligned (names 2-aligned),
// element kinds are known, bone-offset counts fit, no record is reached twice or overlaps another
// (so lists end and the fix-up writes each field once), and nesting is bounded. 1 when sound,
// else 0 with the reason in error.
int32_t Layout_Check(const uint8_t* block, uint32_t size, const char** error);
// Turns every reference of a checked layout into a pointer and clears the run-time words; the
// state word becomes unbound.
void Layout_FixUp(uint8_t* block);
// Layout_Check, then Layout_FixUp; a refused layout is reported as a warning and left as stored.
int32_t Layout_Load(uint8_t* block, uint32_t size);

// Shared texture scenes of every loaded archive become texture sources of a scene that names
// textures it does not hold.
void Model_ResolveMissingTextures(MODEL_INSTANCE* scene);

void LayoutHandlers_Register();
// Also empties the pending target-pass list and takes the layouts' hook off the renderer.
void LayoutHandlers_Unregister();

// ---- Layout level (a kind-2 target or a kind-4 header is a layout as well) ----

// With a table its words 0-4, 6 and 7 are attached (word 5 never), without one they are cleared.
void Layout_Bind(LAYOUT_INSTANCE* layout, const LAYOUT_CALLBACK_TABLE* table, int32_t reset);
// Queues the layout for the target pass when it or a layout below it draws into a render target,
// then advances the element clocks by the controller's frame time (null: the main controller's).
void Layout_Update(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller);
void Layout_UpdateBy(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller, float seconds);
// 0 when done; 1 (an error, nothing changed) while the layout is unbound.
int32_t Layout_SetShown(LAYOUT_INSTANCE* layout, int32_t shown);
int32_t Layout_IsShown(const LAYOUT_INSTANCE* layout);
// The element list to walk: the 16:9 variant's on a 16:9 display when the layout has one.
LAYOUT_INSTANCE* Layout_Active(LAYOUT_INSTANCE* layout);
LAYOUT_ELEMENT* Layout_FirstElement(LAYOUT_INSTANCE* layout);
LAYOUT_ELEMENT* Layout_NextElement(LAYOUT_INSTANCE* layout, LAYOUT_ELEMENT* element);
// Own list first, then every kind-2 target and kind-4 header, in list order; kind -1 is any.
LAYOUT_ELEMENT* Layout_FindElementOfKind(LAYOUT_INSTANCE* layout, int32_t kind, NAME_HASH name, int32_t* foundKind);
LAYOUT_SCENE_ELEMENT* Layout_FindElement(LAYOUT_INSTANCE* layout, NAME_HASH name);
LAYOUT_CLIP_ELEMENT* Layout_FindClip(LAYOUT_INSTANCE* layout, NAME_HASH name);
// The kind-2 element whose stored name equals `name`, searching the targets depth-first.
LAYOUT_REFERENCE_ELEMENT* Layout_FindReference(LAYOUT_INSTANCE* layout, const char16_t* name);
LAYOUT_SCENE_ELEMENT* Layout_GetFirstSceneElement(LAYOUT_INSTANCE* layout);
LAYOUT_SCENE_ELEMENT* Layout_GetNextSceneElement(LAYOUT_INSTANCE* layout, LAYOUT_SCENE_ELEMENT* element);
MODEL_INSTANCE* Layout_GetElementNode(LAYOUT_INSTANCE* layout, NAME_HASH name);
void Layout_SetElementVisible(LAYOUT_INSTANCE* layout, int32_t visible, NAME_HASH name);
void Layout_SetElementOffset(LAYOUT_INSTANCE* layout, const VECTOR4* offset, NAME_HASH name);
VECTOR4* Layout_GetElementOffset(LAYOUT_INSTANCE* layout, NAME_HASH name);
void Layout_SetElementTime(LAYOUT_INSTANCE* layout, NAME_HASH name, float seconds);
float Layout_GetElementTime(LAYOUT_INSTANCE* layout, NAME_HASH name);
void Layout_PlayElementAnim(LAYOUT_INSTANCE* layout, NAME_HASH element, NAME_HASH clip);
void Layout_StopElement(LAYOUT_INSTANCE* layout, NAME_HASH name);
void Layout_SetElementPhase(LAYOUT_INSTANCE* layout, int32_t phase, NAME_HASH name);
int32_t Layout_GetElementPhase(LAYOUT_INSTANCE* layout, NAME_HASH name);  // 3 when absent
void Layout_SetAllPhases(LAYOUT_INSTANCE* layout, int32_t phase);
void Layout_AdvanceAllPhases(LAYOUT_INSTANCE* layout);
void Layout_PlayOutAll(LAYOUT_INSTANCE* layout);
int32_t Layout_HasFinishedElement(LAYOUT_INSTANCE* layout);
// Takes the layout out of the pending target-pass list.
void Layout_Unqueue(LAYOUT_INSTANCE* layout);
// The head of the pending target-pass list and the controller the last update remembered for it.
LAYOUT_INSTANCE* Layout_GetPending();
void Layout_ClearPending();
MENU_CONTROLLER* Layout_GetPendingController();
float Layout_FramesToSeconds(int32_t frames);
int32_t Layout_SecondsToFrames(float seconds);

// ---- Element level ----

void LayoutElem_SetVisible(LAYOUT_SCENE_ELEMENT* element, int32_t visible);
MODEL_INSTANCE* LayoutElem_GetNode(LAYOUT_SCENE_ELEMENT* element);
float LayoutElem_GetTime(const LAYOUT_SCENE_ELEMENT* element);
void LayoutElem_SetTime(LAYOUT_SCENE_ELEMENT* element, float seconds);
void LayoutElem_SetPhase(LAYOUT_SCENE_ELEMENT* element, int32_t phase);
int32_t LayoutElem_GetPhase(const LAYOUT_SCENE_ELEMENT* element);
int32_t LayoutElem_GetMode(const LAYOUT_SCENE_ELEMENT* element);
void LayoutElem_SetMode(LAYOUT_SCENE_ELEMENT* element, int32_t mode);
void LayoutElem_NextPhase(LAYOUT_SCENE_ELEMENT* element);
void LayoutElem_PlayOut(LAYOUT_SCENE_ELEMENT* element);
void LayoutElem_PlayClip(LAYOUT_SCENE_ELEMENT* element, const LAYOUT_CLIP_ELEMENT* clip);
void LayoutElem_Stop(LAYOUT_SCENE_ELEMENT* element);
// The scene at the element's time, its bone offsets given again (nothing without a scene).
void LayoutElem_Evaluate(LAYOUT_SCENE_ELEMENT* element);
// One time step of the element's clock (nothing without a scene).
void LayoutElem_Advance(LAYOUT_SCENE_ELEMENT* element, float dt);
int32_t LayoutElem_GetUserWord(const LAYOUT_SCENE_ELEMENT* element);
void LayoutElem_SetUserWord(LAYOUT_SCENE_ELEMENT* element, int32_t word);

// ---- Dynamic layouts: a header and three pools that a screen fills with its own rows ----

struct DYNAMIC_LAYOUT {
    LAYOUT_INSTANCE header;
    int32_t elementCapacity;
    int32_t elementsUsed;
    uint8_t* elements;  // 128-byte records, 16-aligned
    int32_t bindingCapacity;
    int32_t bindingsUsed;
    LAYOUT_BINDING* bindings;
    int32_t boneOffsetCapacity;
    int32_t boneOffsetsUsed;
    LAYOUT_BONE_OFFSET* boneOffsets;
    LAYOUT_ELEMENT* built;
};

void DynamicLayout_Init(DYNAMIC_LAYOUT* layout);
void DynamicLayout_Reset(DYNAMIC_LAYOUT* layout);
void DynamicLayout_Reserve(DYNAMIC_LAYOUT* layout, int32_t elements, int32_t bindings, int32_t boneOffsets);
// Each takes the next pooled record; null (nothing added, a warning) when its pool is used up.
LAYOUT_SCENE_ELEMENT* DynamicLayout_AddElement(DYNAMIC_LAYOUT* layout, const char16_t* sceneName,
                                               const VECTOR4* offset);
LAYOUT_BINDING* DynamicLayout_AddElementBinding(DYNAMIC_LAYOUT* layout, LAYOUT_SCENE_ELEMENT* element,
                                                MENU_CALLBACK function, uint32_t user0, uint32_t user1,
                                                uint32_t user2);
LAYOUT_BINDING* DynamicLayout_AddObjectBinding(DYNAMIC_LAYOUT* layout, LAYOUT_SCENE_ELEMENT* element,
                                               NAME_HASH target, MENU_CALLBACK function, uint32_t user0,
                                               uint32_t user1, uint32_t user2);
LAYOUT_BINDING* DynamicLayout_AddTextBinding(DYNAMIC_LAYOUT* layout, LAYOUT_SCENE_ELEMENT* element,
                                             NAME_HASH target, MENU_CALLBACK function, uint32_t user0,
                                             uint32_t user1, uint32_t user2);
LAYOUT_BONE_OFFSET* DynamicLayout_AddBoneOffset(DYNAMIC_LAYOUT* layout, LAYOUT_SCENE_ELEMENT* element,
                                                NAME_HASH model, NAME_HASH bone, float dx, float dy);
// The built list becomes the header's, bound without table and with reset.
void DynamicLayout_Prepare(DYNAMIC_LAYOUT* layout);
// Prepared, then drawn nested in the controller's page with a zero offset.
void DynamicLayout_Draw(DYNAMIC_LAYOUT* layout, MENU_CONTROLLER* controller);
// Prepared, then linked at the end of the element list of the layout that `target` (the kind-2,
// else kind-4, element of that name) stands for in the controller's page layout.
void DynamicLayout_AppendTo(DYNAMIC_LAYOUT* layout, MENU_CONTROLLER* controller, const char16_t* target);
// The same into a given layout.
void DynamicLayout_AppendToLayout(DYNAMIC_LAYOUT* layout, LAYOUT_INSTANCE* page, const char16_t* target);
