/*
 * Turns a mode number into a technique and a run of render states through one constant table. The
 * light is linked before the mode is checked, so a mode outside the table still gets that much.
 */
#include "basketball/code/playermaterial.h"

#include "common/code/arena/arenalight.h"
#include "gfx/material.h"

namespace {

constexpr uint32_t kBasic = 0x51B85A57u;
constexpr uint32_t kBasicNoNormalMap = 0x0BD30708u;
constexpr uint32_t kBasicTechnique = 0;  // the row's technique is the basic one the flag picks

struct MODE {
    uint32_t technique;  // kBasicTechnique: the basic technique
    int32_t stateCount;
    // Only the first stateCount pairs are meant; the rest are zeros and must not be applied as
    // state 0.
    uint32_t states[6][2];  // id, value
};
constexpr MODE kModes[PLAYERMATERIAL_MODES] = {
    {kBasicTechnique, 3, {{67, 1}, {6, 2}, {7, 1}}},
    {kBasicTechnique, 6, {{67, 1}, {6, 5}, {7, 6}, {11, 7}, {10, 250}, {8, 1}}},
    {kBasicTechnique, 3, {{67, 1}, {6, 5}, {7, 6}}},
    {0x94218340u, 3, {{67, 1}, {6, 5}, {7, 6}}},
    {0x87AC9E4Au, 0, {}},
};
static_assert(sizeof(kModes) / sizeof(kModes[0]) == PLAYERMATERIAL_MODES);

}  // namespace

void PlayerMaterial_SetMode(MATERIAL* material, int32_t mode, int32_t normalMapped)
{
    if (material == nullptr) return;
    ArenaLight_LinkMaterial(material);
    if (mode < 0 || mode >= PLAYERMATERIAL_MODES) return;
    const MODE& m = kModes[mode];
    // Mode 3 ignores normalMapped, having its own technique; mode 0 without the flag takes
    // kBasicNoNormalMap.
    Material_SelectTechnique(material, m.technique != kBasicTechnique ? m.technique : normalMapped ? kBasic : kBasicNoNormalMap);
    for (int32_t i = 0; i < m.stateCount; ++i) Material_SetState(material, m.states[i][0], m.states[i][1]);
}
