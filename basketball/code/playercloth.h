// The players' cloth handles: one shorts and one jersey handle per shown player, each a small
// record followed in the caller's memory by the garment's cloth instance. The gameplay owns them
// (three render resources a player, the third the player's own cloth instance, which the draw
// pass carries but never simulates); the draw pass drives the two garments every frame from the
// body's bone matrices: how far the root turned (a large turn restarts the cloth), where the
// shorts hang, and two jersey joints slid with the body's vertical motion.
#pragma once

#include <cstdint>

#include "common/code/animation/cloth.h"
#include "core/maths.h"

struct GAME_PLAYER;
struct PLAYER_RECORD;

struct alignas(16) SHORTS_CLOTH_HANDLE {
    CLOTH_INSTANCE* instance;
    uint32_t frameStamp;  // of the last frame that submitted a job for the instance
    uint32_t spare[2];
    VECTOR4 rootAxis;   // the root joint's normalised z axis last frame
    VECTOR4 direction;  // the shorts' gravity
};

struct alignas(16) JERSEY_CLOTH_HANDLE {
    CLOTH_INSTANCE* instance;
    float rootHeight;  // the root joint's y last frame
    float slideT;      // left jersey joint slide
    float slideU;      // right jersey joint slide
    VECTOR4 rootAxis;
    uint32_t frameStamp;
};

// ---- Sizing ----
// The alignment is the cloth instance's (128); the size the largest instance of the fifteen
// table entries plus that alignment: the handle record first, the instance at the alignment.
uint32_t PlayerCloth_Alignment();
uint32_t JerseyCloth_Alignment();
uint32_t PlayerCloth_MaxSize();
uint32_t JerseyCloth_MaxSize();

// ---- Creation and release ----
// The instance of the table entry [cut][body type] behind the handle (null without an entry);
// the handle starts cleared, so its first update reports a large turn and the cloth restarts.
void PlayerCloth_Create(const GAME_PLAYER* player, SHORTS_CLOTH_HANDLE* handle);
void PlayerCloth_CreateForCut(const GAME_PLAYER* player, int32_t cut, SHORTS_CLOTH_HANDLE* handle);
void JerseyCloth_Create(const GAME_PLAYER* player, JERSEY_CLOTH_HANDLE* handle);
void JerseyCloth_CreateForCut(const GAME_PLAYER* player, int32_t cut, JERSEY_CLOTH_HANDLE* handle);
// Waits for the jobs of the handle's last frame (Cloth_WaitForJobs) and releases the instance;
// the result is the wait's. A handle without an instance returns 0 at once.
int32_t PlayerModel_ReleaseHandle(SHORTS_CLOTH_HANDLE* handle);
int32_t PlayerModel_ReleaseHandleMember(JERSEY_CLOTH_HANDLE* handle);
void PlayerCloth_SetStamp(SHORTS_CLOTH_HANDLE* handle, uint32_t stamp);
void JerseyCloth_SetStamp(JERSEY_CLOTH_HANDLE* handle, uint32_t stamp);

// ---- Per-frame drive ----
// J is the body clone's bone matrices (rows the x, y, z axes, row 3 the translation). The updates
// return 1 for a large turn of the root (the axes' dot product below 0.7).
VECTOR4 ShortsCloth_Direction(const MATRIX4* J);
void ShortsCloth_Reset(SHORTS_CLOTH_HANDLE* handle, const MATRIX4* J);
int32_t ShortsCloth_Update(SHORTS_CLOTH_HANDLE* handle, const MATRIX4* J);
void JerseyCloth_Reset(JERSEY_CLOTH_HANDLE* handle, const MATRIX4* J);
// With a time step, slides the two jersey joints along their y axes and moves them in J.
int32_t JerseyCloth_Update(JERSEY_CLOTH_HANDLE* handle, MATRIX4* J, float timeStep, float scale);
const VECTOR4* ClothHandle_GetDirection(const SHORTS_CLOTH_HANDLE* handle);
const VECTOR4* Cloth_DownVector();

// ---- The gameplay's three render resources of a player ----
// 0 the jersey handle, 1 the shorts handle, 2 the player's own cloth instance record (the
// player loader's: the record alone while no player cloth resource is loaded).
uint32_t PlayerModel_GetHandleSize(int32_t index);
uint32_t PlayerModel_GetHandleAlignment(int32_t index);
// Builds the handles in the places (each aligned and sized as above), the cut and body type from
// the player's game data when he has one, else from his record with the default cut.
void PlayerModel_CreateHandles(const PLAYER_RECORD* player, void* const* places, void** handles);
// Releases the jersey and shorts handles (each after its jobs); null handles are skipped.
void PlayerModel_ReleaseHandles(void* const* handles);
// Where one player's three resources sit in a set of them: each at its own alignment, the set
// rounded to the largest so that sets laid end to end keep every alignment. With `distinct`
// an empty resource still takes a byte, so every place differs.
struct PLAYER_HANDLE_LAYOUT {
    uint32_t offsets[3];
    uint32_t setSize;
    uint32_t alignment;
};
PLAYER_HANDLE_LAYOUT PlayerModel_GetHandleLayout(int32_t distinct);
