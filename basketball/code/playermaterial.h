// The player materials' technique and blend-state modes, shared by the players and the arena people:
// the material's arena light parameters are linked, then one technique is selected and the mode's
// render states set on every pass.
#pragma once

#include <cstdint>

struct MATERIAL;

enum : int32_t { PLAYERMATERIAL_MODES = 5 };

// Mode 0 to 4; the flag picks the basic technique with its normal map over the one without. A
// mode outside the table only links the light parameters.
void PlayerMaterial_SetMode(MATERIAL* material, int32_t mode, int32_t normalMapped);
