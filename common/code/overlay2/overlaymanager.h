// The overlay manager: animated layouts run over the game picture (the score bug, captions,
// information panels). One global manager holds a fixed pool of 50 elements in four priority
// lists; an element names its layout by id (the name hash of the layout resource), carries up to
// eight keyed parameters for the layout's named callbacks, starts on the update after it is added,
// plays its out-animation when asked to stop and goes back to the pool when its layout finishes.
// Layouts that are members of the game's overlay resource set are loaded on demand, one member at
// a time, into the manager's own context, and start in step on every console of an online game.
#pragma once

#include <cstdint>

#include "core/hash.h"

class ZQCONTEXTSET;
struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;
struct GAME_PLAYER;
struct TEAM_RECORD;

constexpr float OVERLAY_UNLIMITED = 3.4028235e38f;  // a lifetime that never runs out; as a time step: the controller's
constexpr NAME_HASH OVERLAY_SET_NAME = 0x59FEB866u;   // the game's overlay resource set

enum : int32_t {
    OVERLAY_POOL_SIZE = 50,
    OVERLAY_LIST_COUNT = 4,
    OVERLAY_PARAM_SLOTS = 8,
};

enum : uint32_t {
    OVERLAY_FLAG_ACTIVE = 0x01,
    OVERLAY_FLAG_VISIBLE = 0x02,
    OVERLAY_FLAG_LOAD_REQUESTED = 0x04,
    OVERLAY_FLAG_ENDING = 0x08,
    OVERLAY_FLAG_FREE_WHEN_FINISHED = 0x10,
    OVERLAY_FLAG_ANIMATE_OUT = 0x20,
    OVERLAY_FLAGS_OWN = 0x3F,
};

enum : uint32_t {
    OVERLAY_PARAM_EMPTY = 0,
    OVERLAY_PARAM_PLAYER = 1,
    OVERLAY_PARAM_TEAM = 2,
    OVERLAY_PARAM_POINTER = 3,
    OVERLAY_PARAM_TEXT = 4,
    OVERLAY_PARAM_INT = 5,
    OVERLAY_PARAM_FLOAT = 6,
};

struct OVERLAY_PARAM {
    NAME_HASH key;
    uint32_t type;
    union {
        GAME_PLAYER* player;
        TEAM_RECORD* team;
        void* pointer;
        uint32_t text;
        int32_t integer;
        float number;
        uint32_t word;
    };
};
static_assert(sizeof(OVERLAY_PARAM) == 12);

// The used slots are the first `count`; no key is stored twice.
struct OVERLAY_PARAMS {
    OVERLAY_PARAM slots[OVERLAY_PARAM_SLOTS];
    int32_t count;
};

typedef void (*OVERLAY_ON_START)(LAYOUT_INSTANCE* layout);

struct OVERLAY_ELEMENT {
    union {
        NAME_HASH id;
        OVERLAY_ELEMENT* nextFree;  // while free
    };
    uint32_t flags;
    float lifetime;  // seconds left before a stop request; OVERLAY_UNLIMITED never
    float scale;
    int32_t promptController;  // -1: the current one
    LAYOUT_INSTANCE* layout;   // null until started
    const LAYOUT_CALLBACK_TABLE* bindTable;
    OVERLAY_ON_START onStart;
    OVERLAY_PARAMS params;
    OVERLAY_ELEMENT* prev;
    OVERLAY_ELEMENT* next;
};

// ---- The manager's life ----

// Game start (the init-module thread): every list emptied, the pool made free, the set kept.
void Overlay_Init(ZQCONTEXTSET* set);
// Game end: every element released, nothing updated or drawn until the next Overlay_Init.
void Overlay_Reset();
int32_t Overlay_IsInitialised();

// ---- Starting, finding and ending (ids are layout name hashes) ----

// A new element at the tail of list 0..3 (a list outside that range is refused); null when the
// pool is empty or the list is refused, and then nothing else changes. A running element of the
// same id is asked to stop.
OVERLAY_ELEMENT* Overlay_Add(int32_t list, NAME_HASH id);
// The first element of the id in list order; with activeOnly, skipping inactive and ending ones.
OVERLAY_ELEMENT* Overlay_Find(int32_t activeOnly, NAME_HASH id);
// Clears the open frame's depth and stencil, keeping the picture, so what draws next lies on top.
void Overlay_ClearDepthStencil();
void Overlay_Remove(NAME_HASH id);  // frees the first of the id at once
void Overlay_StopById(NAME_HASH id);
void Overlay_StopAll();
// Hides every element on screen at once (no out-animation); elements added later show as usual.
void Overlay_HideAll();
void Overlay_SkipAllToEnd();
void Overlay_Free(OVERLAY_ELEMENT* element);

// ---- Per frame ----

// dt OVERLAY_UNLIMITED stands for the controller's frame time.
void Overlay_UpdateAll(MENU_CONTROLLER* controller, float dt);
void Overlay_DrawAll(MENU_CONTROLLER* controller);
void Overlay_EnableDraw();
void Overlay_DisableDraw();

// ---- Queries ----

int32_t Overlay_AnyElements();
int32_t Overlay_IsAnyStoppableActive();
int32_t Overlay_CountVisible();
int32_t Overlay_IsVisibleById(NAME_HASH id);
// The elements of a list from head to tail (null after the last), for screens and tests.
OVERLAY_ELEMENT* Overlay_FirstInList(int32_t list);
OVERLAY_ELEMENT* Overlay_NextInList(int32_t list, OVERLAY_ELEMENT* element);

// ---- The overlay resource set ----

int32_t Overlay_SetHasLayout(NAME_HASH id);
int32_t Overlay_RequestLoad(NAME_HASH id);
int32_t Overlay_RequestLoadLocked(NAME_HASH id);
// The set member of that name (its name hash), when the set has it: 1 when it was requested. A
// null name, or one the set lacks, requests nothing.
int32_t Overlay_RequestSet(const char* name);
void Overlay_ReleaseLoad(NAME_HASH id);
NAME_HASH Overlay_GetLoadedId();
int32_t Overlay_IsLoadedId(NAME_HASH id);
int32_t Overlay_IsLoadDone(NAME_HASH id);
// Input barrier 1 around a set member's start: 1 once this id may start.
int32_t Overlay_SyncStart(NAME_HASH id);

// ---- Elements ----

void OverlayElem_Init(OVERLAY_ELEMENT* e, NAME_HASH id);
void OverlayElem_Reset(OVERLAY_ELEMENT* e);
int32_t OverlayElem_Start(OVERLAY_ELEMENT* e);
void OverlayElem_Update(OVERLAY_ELEMENT* e, MENU_CONTROLLER* controller, float dt);
void OverlayElem_Draw(OVERLAY_ELEMENT* e, MENU_CONTROLLER* controller);
void OverlayElem_Stop(OVERLAY_ELEMENT* e);
void OverlayElem_SkipToEnd(OVERLAY_ELEMENT* e);
void OverlayElem_Release(OVERLAY_ELEMENT* e);
int32_t OverlayElem_IsActive(const OVERLAY_ELEMENT* e);
int32_t OverlayElem_IsVisible(const OVERLAY_ELEMENT* e);
int32_t OverlayElem_IsEnding(const OVERLAY_ELEMENT* e);
int32_t OverlayElem_GetAnimateOut(const OVERLAY_ELEMENT* e);
int32_t OverlayElem_IsLayoutFinished(const OVERLAY_ELEMENT* e);
NAME_HASH OverlayElem_GetId(const OVERLAY_ELEMENT* e);
LAYOUT_INSTANCE* OverlayElem_GetLayout(const OVERLAY_ELEMENT* e);
OVERLAY_PARAMS* OverlayElem_GetParams(OVERLAY_ELEMENT* e);
float OverlayElem_GetTime(const OVERLAY_ELEMENT* e);
void OverlayElem_SetVisible(OVERLAY_ELEMENT* e, int32_t on);
void OverlayElem_SetFreeWhenFinished(OVERLAY_ELEMENT* e, int32_t on);
void OverlayElem_SetAnimateOut(OVERLAY_ELEMENT* e, int32_t on);
void OverlayElem_SetLifetime(OVERLAY_ELEMENT* e, float seconds);
void OverlayElem_SetScale(OVERLAY_ELEMENT* e, float value);
void OverlayElem_SetPromptController(OVERLAY_ELEMENT* e, int32_t controller);
void OverlayElem_SetBindTable(OVERLAY_ELEMENT* e, const LAYOUT_CALLBACK_TABLE* table);
void OverlayElem_SetOnStart(OVERLAY_ELEMENT* e, OVERLAY_ON_START fn);
// The element's display mode (the free-throw meter's result mode, for one), kept as an integer
// parameter that its layout's bindings read; nothing for a null element.
constexpr NAME_HASH OVERLAY_MODE_PARAM = Hash_NarrowConst("mode");
void OverlayElem_SetMode(OVERLAY_ELEMENT* e, int32_t mode);
int32_t OverlayElem_GetMode(const OVERLAY_ELEMENT* e);  // 0 when none was set

// ---- Parameters ----

void OverlayParams_Clear(OVERLAY_PARAMS* p);
// Every slot emptied, last first (what destroying a block does).
void OverlayParams_Destroy(OVERLAY_PARAMS* p);
// The whole block, slot by slot, with the count. The keys go with their values, so the copy
// reads as the source does.
void OverlayParams_Copy(OVERLAY_PARAMS* dst, const OVERLAY_PARAMS* src);
OVERLAY_PARAM* OverlayParams_Find(OVERLAY_PARAMS* p, NAME_HASH key);
const OVERLAY_PARAM* OverlayParams_Find(const OVERLAY_PARAMS* p, NAME_HASH key);
OVERLAY_PARAM* OverlayParams_FindOrAdd(OVERLAY_PARAMS* p, NAME_HASH key);
void OverlayParams_SetPlayer(OVERLAY_PARAMS* p, GAME_PLAYER* value, NAME_HASH key);
void OverlayParams_SetTeam(OVERLAY_PARAMS* p, TEAM_RECORD* value, NAME_HASH key);
void OverlayParams_SetPointer(OVERLAY_PARAMS* p, void* value, NAME_HASH key);
void OverlayParams_SetText(OVERLAY_PARAMS* p, uint32_t value, NAME_HASH key);
void OverlayParams_SetInt(OVERLAY_PARAMS* p, int32_t value, NAME_HASH key);
void OverlayParams_SetFloat(OVERLAY_PARAMS* p, float value, NAME_HASH key);
GAME_PLAYER* OverlayParams_GetPlayer(const OVERLAY_PARAMS* p, NAME_HASH key);
TEAM_RECORD* OverlayParams_GetTeam(const OVERLAY_PARAMS* p, NAME_HASH key);
void* OverlayParams_GetPointer(const OVERLAY_PARAMS* p, NAME_HASH key);
uint32_t OverlayParams_GetText(const OVERLAY_PARAMS* p, NAME_HASH key);
int32_t OverlayParams_GetInt(const OVERLAY_PARAMS* p, NAME_HASH key, int32_t* out);
int32_t OverlayParams_GetFloat(const OVERLAY_PARAMS* p, NAME_HASH key, float* out);
void OverlayParams_Merge(OVERLAY_PARAMS* dst, const OVERLAY_PARAMS* src);
void OverlayParams_AddCopy(OVERLAY_PARAMS* p, const OVERLAY_PARAM* s);

void OverlayParam_Init(OVERLAY_PARAM* s);
void OverlayParam_Clear(OVERLAY_PARAM* s);
int32_t OverlayParam_IsEmpty(const OVERLAY_PARAM* s);
void OverlayParam_Assign(OVERLAY_PARAM* dst, const OVERLAY_PARAM* src);
GAME_PLAYER* OverlayParam_GetPlayer(const OVERLAY_PARAM* s);
TEAM_RECORD* OverlayParam_GetTeam(const OVERLAY_PARAM* s);
void* OverlayParam_GetPointer(const OVERLAY_PARAM* s);
uint32_t OverlayParam_GetText(const OVERLAY_PARAM* s);
int32_t OverlayParam_GetInt(const OVERLAY_PARAM* s, int32_t* out);
int32_t OverlayParam_GetFloat(const OVERLAY_PARAM* s, float* out);
void OverlayParam_SetPlayer(OVERLAY_PARAM* s, GAME_PLAYER* value);
void OverlayParam_SetTeam(OVERLAY_PARAM* s, TEAM_RECORD* value);
void OverlayParam_SetPointer(OVERLAY_PARAM* s, void* value);
void OverlayParam_SetText(OVERLAY_PARAM* s, uint32_t value);
void OverlayParam_SetInt(OVERLAY_PARAM* s, int32_t value);
void OverlayParam_SetFloat(OVERLAY_PARAM* s, float value);
