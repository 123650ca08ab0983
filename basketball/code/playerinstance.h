// Small operations the player render models use on their clones: marking a scene's nodes and
// materials, measuring and making clones through the shared-parameter callback, releasing a clone
// after the render thread let it go, the visibility test and the set's size walk.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MATERIAL;
struct MODEL_INSTANCE;
class PLAYERMODEL;

void PlayerInstance_MarkNodes(MODEL_INSTANCE* instance);
// A vertex's four-float element of the open batch set to (x, y, 0, 1): 1 when written.
struct PRIM_BATCH;
int32_t Prim_SetVertexXY(PRIM_BATCH* batch, int32_t vertex, uint32_t usageIndexHash, float x, float y);
// The second word of a holder record (nothing for none).
void Record_SetSecond(void* record, uint32_t value);
void PlayerInstance_MarkMaterials(MODEL_INSTANCE* instance);
// Size and alignment of a clone (0 and 4 when the scene cannot be cloned).
void PlayerInstance_MeasureClone(MODEL_INSTANCE* instance, uint32_t copyFlags, int32_t mode, int32_t share,
                                 int32_t variant, uint32_t* size, uint32_t* alignment);
MODEL_INSTANCE* PlayerInstance_CloneInto(MODEL_INSTANCE* instance, uint32_t copyFlags, void* memory, int32_t mode,
                                         int32_t share, int32_t variant);
void PlayerInstance_Release(MODEL_INSTANCE* instance);
void PlayerInstance_SetKinds(PLAYERMODEL* model, int32_t first, int32_t second);
// 1 when the holder has no model or its first node is out of the current view with the given
// world matrix; never in visibility mode 0.
int32_t PlayerInstance_IsCulled(PLAYERMODEL* holder, const MATRIX4* world);
// Rounds the cursor up to the object's alignment and adds its size; raises the largest alignment.
void PlayerInstance_AddSize(PLAYERMODEL* object, uint32_t* cursor, uint32_t* largest);

// The clone callback's families of shared material blocks, and the answer for one material name
// (null: the clone keeps its own copy).
enum : int32_t {
  PLAYER_SHARE_SKIN,
  PLAYER_SHARE_HAIR,
  PLAYER_SHARE_FACE_DETAILS,
  PLAYER_SHARE_EYES,
  PLAYER_SHARE_ACCESSORIES,
  PLAYER_SHARE_JERSEY,
  PLAYER_SHARE_SHORTS,
  PLAYER_SHARE_JERSEY_PARTS,
  PLAYER_SHARE_SHORTS_PARTS,
  PLAYER_SHARE_FAMILIES,
};
// The program's blocks, built from the loaded player scenes when the players are first set up and
// released at their last teardown (a family whose scene is missing shares nothing).
void PlayerInstance_BuildSharedBlocks();
void PlayerInstance_ReleaseSharedBlocks();
// A family's blocks: a is used by share word 1 with mode 0, b otherwise; either may be null.
void PlayerInstance_SetSharedBlocks(int32_t family, MATERIAL* a, MATERIAL* b);
MATERIAL* PlayerInstance_SharedBlock(int32_t mode, int32_t share, int32_t variant, uint32_t kind, NAME_HASH value);
