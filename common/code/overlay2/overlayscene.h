// Overlay scenes: the larger presentation packages shown over a game (an animated scene with its
// text fields, or a plain scene with its own camera), each with texts filled by the game's tables,
// an optional sound from the overlay sound bank and an optional flat panel. Three slots show at
// most three at once; callers compose a request, pick a descriptor of the table the game
// registers at game start and show it, and the slot copies the request. A slot loads and starts
// in step on every console (input barrier 1, one slot at a time), fades in, loops its hold part
// until hidden or timed out, then fades out and frees itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/overlay2/overlaypanel.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "core/maths.h"

struct CAMERA_VIEW;
struct MARKSCENE;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct OVERLAY_SCENE;
struct OVERLAY_SCENE_DESC;

constexpr float OVERLAY_SCENE_UNLIMITED = 3.4028235e38f;
constexpr NAME_HASH OVERLAY_SCENE_ANIMATED_TYPE = 0xC6ED33A2u;
constexpr NAME_HASH OVERLAY_SCENE_SCENE_TYPE = 0xE26C9B5Du;
constexpr NAME_HASH OVERLAY_SCENE_SOUND_BANK = 0x86E8E6E5u;
constexpr NAME_HASH OVERLAY_SCENE_SOUND_BANK_TYPE = 0x61DF2234u;
constexpr uint32_t OVERLAY_SCENE_DEFAULT_TEXT = 0xA70A4641u;  // every text field's text before its table entry

enum : int32_t {
    OVERLAY_SCENE_SLOTS = 3,
    OVERLAY_SCENE_SUBJECTS = 6,
    OVERLAY_SCENE_BARRIER = 1,
    OVERLAY_SCENE_STATE_RUNNING = 5,
    OVERLAY_SUBJECT_PLAYER = 1,       // a roster player record
    OVERLAY_SUBJECT_TEAM = 2,         // a team record of the game
    OVERLAY_SUBJECT_ROSTER_TEAM = 3,  // a team given by its roster record
};

// Table functions answer non-zero once they are done; 0 asks again on the next frame.
typedef int32_t (*OVERLAY_NODE_FN)(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);
typedef int32_t (*OVERLAY_ELEMENT_FN)(OVERLAY_SCENE* scene, uint32_t argument, void* material);
typedef int32_t (*OVERLAY_TEXT_FN)(OVERLAY_SCENE* scene, uint32_t argument, TEXT_HANDLE* text);
typedef void (*OVERLAY_HOOK_START)(OVERLAY_SCENE* scene, uint32_t argument);
typedef void (*OVERLAY_HOOK_UPDATE)(OVERLAY_SCENE* scene, uint32_t argument, float dt, const VECTOR4* position);
typedef void (*OVERLAY_HOOK_DRAW)(OVERLAY_SCENE* scene, uint32_t argument);
typedef float (*OVERLAY_TIME_MAP)(const OVERLAY_SCENE_DESC* desc, float time);
typedef void (*OVERLAY_SCENE_FN)(OVERLAY_SCENE* scene);
typedef void (*OVERLAY_ON_HIDE)();

// Ended by a null name.
struct OVERLAY_SCENE_NODE_ENTRY {
    const char16_t* name;  // compared with a node's name after its first character
    OVERLAY_NODE_FN function;
    uint32_t argument;
};
struct OVERLAY_SCENE_ELEMENT_ENTRY {
    const char16_t* name;  // the element's id is its name hash
    OVERLAY_ELEMENT_FN function;
    uint32_t argument;
};
// Ended by a null function.
struct OVERLAY_SCENE_TEXT_ENTRY {
    NAME_HASH id;
    OVERLAY_TEXT_FN function;
    uint32_t argument;
};
// Ended by a null name.
struct OVERLAY_SCENE_HOOK_ENTRY {
    const char16_t* name;
    OVERLAY_HOOK_START start;
    OVERLAY_HOOK_UPDATE update;
    OVERLAY_HOOK_DRAW draw;
    uint32_t argument;
};

// A descriptor: 31 words of a constant table the game registers.
struct OVERLAY_SCENE_DESC {
    const char16_t* animatedName;  // 0: an animated scene (type 0xC6ED33A2); null: the plain scene of word 1
    const char16_t* sceneName;     // 1
    const char16_t* extraName;     // 2: optional second scene animated with the first
    const char16_t* packageName;   // 3
    int32_t soundId;               // 4: index in the overlay sound bank; -1 none
    int32_t panelStyle;            // 5: table 1, 2, 4, 5, 6; text box 1, 3
    int32_t headerFlag;            // 6
    int32_t transposed;            // 7
    int32_t hidesScoreDisplay;     // 8
    int32_t unused9;               // 9
    int32_t alternateFont;         // 10
    int32_t projection;            // 11: 0, 1 or 2
    int32_t anchorMode;            // 12: 0 to 5 nudge the scene's nodes
    const OVERLAY_SCENE_NODE_ENTRY* nodeTable;        // 13
    const OVERLAY_SCENE_ELEMENT_ENTRY* elementTable;  // 14
    const OVERLAY_SCENE_TEXT_ENTRY* textTable;        // 15
    const OVERLAY_SCENE_HOOK_ENTRY* hooks;            // 16
    float duration;                // 17: OVERLAY_SCENE_UNLIMITED until hidden
    int32_t keepClock;             // 18: 0 resets the scene clock every update
    float fadeInStart, fadeInLength;    // 19, 20: a negative start is no fade-in
    float fadeOutStart, fadeOutLength;  // 21, 22: a negative start is no fade-out (and no hold loop)
    OVERLAY_TIME_MAP timeMap;      // 23
    OVERLAY_SCENE_FN drawHook;     // 24: called on every draw before the texts are filled
    OVERLAY_SCENE_FN releaseHook;  // 25
    float depth;                   // 26
    int32_t minimumWidths[3];      // 27 to 29: table style 2
    int32_t growColumns;           // 30: table style 2
};
static_assert(sizeof(void*) == 4, "descriptors are 4-byte words");
static_assert(sizeof(OVERLAY_SCENE_DESC) == 124);
static_assert(offsetof(OVERLAY_SCENE_DESC, duration) == 17 * 4);
static_assert(offsetof(OVERLAY_SCENE_DESC, depth) == 26 * 4);

struct OVERLAY_SUBJECT {
    int32_t kind;  // OVERLAY_SUBJECT_*
    void* value;
};

// A request, and a slot once shown.
struct OVERLAY_SCENE {
    int32_t slot;    // 0 to 2; -1 any free slot
    int32_t active;  // showing (slots only)
    int32_t queued;  // waits for OverlayScene_ShowQueued
    float lifetime;  // -1 in a request: the descriptor's duration
    int32_t ending;
    OVERLAY_SUBJECT subjects[OVERLAY_SCENE_SUBJECTS];
    int32_t subjectCount;
    int32_t rowCount;
    int32_t descriptor;  // 0 asks the game's choose-default hook
    TEXT_HANDLE title, subtitle, third;
    // The instance part (cleared with state 0).
    int32_t resolved;
    int32_t soundReady;
    int32_t tablesDone;
    int32_t state;  // start states 0 to 5
    MARKSCENE* animated;
    MODEL_INSTANCE* scene;
    MODEL_INSTANCE* extra;
    int32_t soundPlaying;
    OVERLAY_PANEL panel;
    float time;
    int32_t reserved;
    int32_t suspended;
    int32_t drawHooks;
    int32_t hideOnHideAll;
    OVERLAY_ON_HIDE onHide;
    int32_t tag;
    int32_t drawn;
};

// The game's hooks (any may be null).
struct OVERLAY_SCENE_HOOKS {
    void (*registerDescs)();
    void (*chooseDefault)(OVERLAY_SCENE* scene);
    void (*onStart)(OVERLAY_SCENE* scene);
    void (*onStop)(OVERLAY_SCENE* scene);
    int32_t (*holdTest)();
    void (*afterHideAll)();
};

void OverlayScene_SetHooks(const OVERLAY_SCENE_HOOKS* hooks);

// ---- Life ----
// Game start (the init-module thread): slots emptied, the game's table registered, the panels'
// metrics and fonts set, the views built, the hold count 0, the scene clock 10000.
void OverlayScene_InitAll();
void OverlayScene_RegisterDescs(const OVERLAY_SCENE_DESC* table, int32_t count);
const OVERLAY_SCENE_DESC* OverlayScene_GetDesc(int32_t index);  // null past the table
// A reset forgets the record's texts without releasing them (a fresh record has none); a record
// that holds texts is released first.
void OverlayScene_ResetRecord(OVERLAY_SCENE* record);
void OverlayScene_ReleaseRecord(OVERLAY_SCENE* record);
// Game end: every slot released without on-hide.
void OverlayScene_StopAll();

// ---- Showing and hiding ----
// The slot shown, or -1 when none is free (nothing is shown then).
int32_t OverlayScene_Show(OVERLAY_SCENE* request);
void OverlayScene_Queue(OVERLAY_SCENE* request, int32_t slot);
void OverlayScene_ShowQueued(int32_t slot);
void OverlayScene_Hide(int32_t slot);
void OverlayScene_HideNow(int32_t slot);
void OverlayScene_HideAll();
void OverlayScene_HideAllUnlocked();
void OverlayScene_HideAllNow();

// ---- Per frame ----
void OverlayScene_UpdateAll(float dt);
void OverlayScene_DrawAll();

// ---- The hold (pause screens) ----
void OverlayScene_PushHold();
void OverlayScene_PopHold();
int32_t OverlayScene_IsHeld();
int32_t OverlayScene_GetHoldCount();

// ---- Queries ----
int32_t OverlayScene_CountActive();
int32_t OverlayScene_CountLasting();
OVERLAY_SCENE* OverlayScene_GetSlot(int32_t slot);  // active or queued, else null
void OverlayScene_Suspend(OVERLAY_SCENE* slot);
void OverlayScene_Resume(OVERLAY_SCENE* slot);
void OverlayScene_SetOnHide(OVERLAY_SCENE* slot, OVERLAY_ON_HIDE function);
void OverlayScene_SetTag(OVERLAY_SCENE* slot, int32_t value);
int32_t OverlayScene_AnyHidesScoreDisplay();
CAMERA_VIEW* OverlayScene_GetDefaultView();
int32_t OverlayScene_IsRunning(const OVERLAY_SCENE* slot);
int32_t OverlayScene_IsBusy();
float OverlayScene_GetClock();
// The fade factor of a descriptor at a scene time.
float OverlayScene_FadeAt(const OVERLAY_SCENE_DESC* desc, float time);
// The panel frame of a skeleton: every top-level "spreadsheet_" group but the anchor (the last one
// without frame children) moves by (its corner - its child's corner) x (width, -height); the
// anchor gives the panel's top left (y up). 0 when the skeleton has no anchor group.
struct SKELETON;
int32_t OverlayScene_StretchFrame(SKELETON* skeleton, float width, float height, float* anchorX, float* anchorY);
// A slot's descriptor (null for an index past the table).
const OVERLAY_SCENE_DESC* OverlayScene_DescOf(const OVERLAY_SCENE* scene);
// The primary colour of a subject's team for table rows and text boxes (grey for anything else).
uint32_t OverlayScene_SubjectColour(const OVERLAY_SUBJECT* subject);
