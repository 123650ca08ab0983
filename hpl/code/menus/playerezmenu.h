// The menu player models: the set of up to five rostered players front-end screens show dressed in
// their side's uniform, the uniform contexts the set loads, and the free camera of the model preview.
#pragma once

#include <cstdint>

#include "basketball/code/gamedata.h"

struct ANM_CLIP;
struct ANM_POSE_ENTRY;
struct MATRIX4;
struct MENU_CONTROLLER;
struct MODEL_INSTANCE;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    PLAYEREZMENU_SLOTS = 5,
    PLAYEREZMENU_UNIFORM_CONTEXTS = 7,
    PLAYEREZMENU_NAME_CHARACTERS = 32,
    PLAYEREZMENU_HANDLES = 3,  // per slot: jersey, shorts and accessory cloth
    PLAYEREZMENU_JOINTS = 23,
    PLAYEREZMENU_UNIFORM_PIECES = 5,
    PLAYEREZMENU_PIECE_TEXTURES = 6,
    MODELPREVIEW_PRESETS = 13,
    MODELPREVIEW_CUSTOM = 12,
};

constexpr float MODELPREVIEW_ZOOM_LEAST = 0.5f, MODELPREVIEW_ZOOM_MOST = 6.0f;
constexpr float MODELPREVIEW_HEIGHT_LEAST = -1000.0f, MODELPREVIEW_HEIGHT_MOST = 100.0f;

struct PLAYEREZMENU_SLOT {
    PLAYER_RECORD* player;
    int32_t away;  // dressed in the away uniform
};

// The shown players as the player models walk them: each slot's player data (his record copied in,
// his side and team), first to last.
class PLAYEREZMENU_ITERATOR : public PLAYERGAMEDATA_ITERATOR {
public:
    GAME_PLAYER* First() override;
    GAME_PLAYER* Next() override;

private:
    GAME_PLAYER* current_ = nullptr;
    int32_t index_ = 0;
};

// The contexts the set loads, by name, with their files.
struct PLAYEREZMENU_CONTEXT {
    char16_t name[PLAYEREZMENU_NAME_CHARACTERS];
    char16_t file[PLAYEREZMENU_NAME_CHARACTERS];
};

struct PLAYEREZMENU_SET {
    PLAYEREZMENU_SLOT slots[PLAYEREZMENU_SLOTS];
    int32_t count;
    int32_t active;
    int32_t dirty;
    int32_t cursor;
    void* block;  // every slot's render resources, one allocation
    void* handles[PLAYEREZMENU_SLOTS][PLAYEREZMENU_HANDLES];
    uint32_t rebuild;      // slots whose materials are set up again at their next draw
    int32_t ownsModels;    // the set put the render list up itself (no game's models were up)
    PLAYEREZMENU_CONTEXT contexts[PLAYEREZMENU_UNIFORM_CONTEXTS];
};

// One preset of the preview camera: zoom, rotation in degrees, two further values and the target.
struct MODELPREVIEW_PRESET {
    float zoom;
    float rotation;
    float extra[2];
    float target[4];
};
static_assert(sizeof(MODELPREVIEW_PRESET) == 32);

struct MODELPREVIEW_STATE {
    int32_t preset;
    MODELPREVIEW_PRESET* table;  // the caller's, or the built-in one
    MODELPREVIEW_PRESET custom;
    int32_t manual;
    float zoom;
    float rotation;
    float target[4];
    int32_t changed;
};

// Null for a null list or more than five players. A player whose record word at byte 32 has bit 3
// or 4 set wears the away uniform; the others the home uniform. Unless no-wait is set it waits for
// the loads, starts the texture queue and waits for it, bounded: a queue that does not empty is
// stopped.
PLAYEREZMENU_SLOT* PlayerEzMenu_LoadPlayers(PLAYER_RECORD* const* players, int32_t count, const TEAM_RECORD* home,
                                            const TEAM_RECORD* away, int32_t noWait);
const PLAYEREZMENU_SET* PlayerEzMenu_Get();
int32_t PlayerEzMenu_IsActive();
PLAYEREZMENU_SLOT* PlayerEzMenu_First();
PLAYEREZMENU_SLOT* PlayerEzMenu_Next();
// The player data of a slot (null past the set's count).
GAME_PLAYER* PlayerEzMenu_GetPlayerData(int32_t slot);
// The loaded slots' render resources in one block from the game heap, and (when no game has its
// player models up) their render models; active and every slot to be rebuilt. Without the block
// the slots have no resources and draw nothing.
void PlayerEzMenu_CreateRenderData();
// The slot's pose for its next draw: `count` joints and the root matrix every joint hangs from.
void PlayerEzMenu_PoseSlot(int32_t slot, const ANM_POSE_ENTRY* joints, int32_t count, const MATRIX4* root);
// Draws a slot: `drawRecord` is a PLAYER_RENDER_STATE the caller posed, or null for the slot's
// own pose; the slot's resources and the time step go into it. Force (or a pending rebuild) sets
// the slot's materials up again first.
void PlayerEzMenu_DrawSlot(void* drawRecord, int32_t force, float time, int32_t slot);
// A new player in a slot. His look is set up again when there was no previous player or the two
// differ in the body bits (5-6 of the word at byte 112); RefreshSlot always does. The texture
// queue is stopped around the change and started again.
void PlayerEzMenu_SetSlotPlayer(const PLAYER_RECORD* previous, PLAYER_RECORD* player, int32_t slot);
void PlayerEzMenu_RefreshSlot(PLAYER_RECORD* player, int32_t slot);
// Frees the render resources and models; not active. Unload releases them too, and the uniform
// contexts the load started.
void PlayerEzMenu_Release();
void PlayerEzMenu_Unload();
// The player-edit model loader's view of the set: finished while its render data is held, its
// models released (the set stays loaded), and its build ended (the set unloaded).
int32_t EditModels_IsFinished();
void EditModels_ReleaseModels();
void EditModels_EndBuild();
// A uniform context the load started (0 "HOME" .. 6 "AWAY_NECK_AO"): 1 while loaded or loading.
int32_t PlayerEzMenu_IsContextInUse(int32_t context);
// Shows one piece of a uniform (0 .. 4) on a model whose five piece nodes are named by piece:
// the others are hidden, the piece's material takes the six textures of the home or away uniform
// archive, and the model takes the light map's tint. The count of textures bound.
int32_t PlayerEzMenu_ShowUniformPiece(int32_t piece, MODEL_INSTANCE* model, int32_t away);
// The piece nodes' names (their materials are "<piece>_mat") and the samplers the textures go to.
inline constexpr const char16_t* PLAYEREZMENU_PIECE_NAMES[PLAYEREZMENU_UNIFORM_PIECES] = {
    u"piece_jersey", u"piece_shorts", u"piece_jersey_back", u"piece_shorts_back", u"piece_warmup"};
inline constexpr const char16_t* PLAYEREZMENU_PIECE_SAMPLERS[PLAYEREZMENU_PIECE_TEXTURES] = {
    u"MaterialColorSampler", u"MaterialNormalSampler", u"MaterialTypeSampler",
    u"SweatPatternSampler",  u"NameColorSampler",      u"NumberColorSampler"};

void ModelPreview_Reset(MODELPREVIEW_PRESET* table);
void ModelPreview_SelectPreset(int32_t index);
void ModelPreview_SetManual(int32_t manual);
int32_t ModelPreview_IsManual();
float ModelPreview_GetZoom();
float ModelPreview_GetRotation();
const float* ModelPreview_GetTarget();
void ModelPreview_SetTargetX(float x);
void ModelPreview_SetTargetZ(float z);
int32_t ModelPreview_IsChanged();
void ModelPreview_SetChanged(int32_t changed);
void ModelPreview_Update(MENU_CONTROLLER* controller);
// Poses a slot of the set on the clip at the time, facing the preview's rotation: the root lifted
// by the clip's root height times the scale (and, outside manual mode, his height factor), then
// draws it.
void ModelPreview_DrawPose(int32_t slot, const ANM_CLIP* clip, float time, float scale);
const MODELPREVIEW_STATE* ModelPreview_GetState();
