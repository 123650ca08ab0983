/*
 * Keeps one style index and its two colours for each of the two sides, copied from a fixed table
 * of presets. Setting a side clamps the style and copies the preset, so a reader gets index and
 * colours from one record without a table lookup. Both sides start at style 0, and a reset puts
 * them back there.
 */
#include "common/code/overlay2/overlaystyle.h"

#include <algorithm>

namespace {

// primary, secondary
constexpr OVERLAY_STYLE_COLOURS kPresets[] = {
    {0xFFCC1E1Eu, 0xFFB9F7F7u},  // 0
    {0xFF1ECC41u, 0xFFF7B9EAu},  // 1
    {0xFF631ECCu, 0xFFDEF7B9u},  // 2
    {0xFFCC861Eu, 0xFFB9D2F7u},  // 3
    {0xFF1ECCA9u, 0xFFF7B9C5u},  // 4
    {0xFFCC1ECCu, 0xFFB9F7B9u},  // 5
    {0xFFA9CC1Eu, 0xFFC5B9F7u},  // 6
    {0xFF1E86CCu, 0xFFF7D2B9u},  // 7
    {0xFFCC1E63u, 0xFFB9F7DEu},  // 8
    {0xFF41CC1Eu, 0xFFEAB9F7u},  // 9
    {0xFF1E1ECCu, 0xFFF7F7B9u},  // 10
    {0xFFCC411Eu, 0xFFB9EAF7u},  // 11
    {0xFF1ECC63u, 0xFFF7B9DEu},  // 12
    {0xFF861ECCu, 0xFFD2F7B9u},  // 13
    {0xFFCCA91Eu, 0xFFB9C5F7u},  // 14
    {0xFF1ECCCCu, 0xFFF7B9B9u},  // 15
    {0xFFCC1EA9u, 0xFFB9F7C5u},  // 16
    {0xFF86CC1Eu, 0xFFD2B9F7u},  // 17
    {0xFF1E63CCu, 0xFFF7DEB9u},  // 18
    {0xFFCC1E41u, 0xFFB9F7EAu},  // 19
    {0xFF1ECC1Eu, 0xFFF7B9F7u},  // 20
    {0xFF411ECCu, 0xFFEAF7B9u},  // 21
    {0xFFCC631Eu, 0xFFB9DEF7u},  // 22
    {0xFF1ECC86u, 0xFFF7B9D2u},  // 23
    {0xFFA91ECCu, 0xFFC5F7B9u},  // 24
    {0xFFCCCC1Eu, 0xFFB9B9F7u},  // 25
    {0xFF1EA9CCu, 0xFFF7C5B9u},  // 26
    {0xFFCC1E86u, 0xFFB9F7D2u},  // 27
    {0xFF63CC1Eu, 0xFFDEB9F7u},  // 28
    {0xFF1E41CCu, 0xFFF7EAB9u},  // 29
    {0xFF202020u, 0xFFF0C830u},  // 30
    {0xFFE8E8E8u, 0xFF303030u},  // 31
};
// The clamps below use OVERLAY_STYLES - 1 as the last index, so a table shorter than that would be
// read past its end.
static_assert(sizeof(kPresets) / sizeof(kPresets[0]) == OVERLAY_STYLES);

// The index is not checked here: callers clamp it first or pass 0.
OVERLAY_SIDE_STYLE MakeSide(int32_t style) { return OVERLAY_SIDE_STYLE{style, kPresets[style]}; }

OVERLAY_SIDE_STYLE g_sides[2] = {MakeSide(0), MakeSide(0)};

}  // namespace

const OVERLAY_STYLE_COLOURS* Overlay_GetStylePreset(int32_t style)
{
    return &kPresets[std::clamp<int32_t>(style, 0, OVERLAY_STYLES - 1)];
}

void Overlay_SetSideStyle(int32_t side, int32_t style)
{
    if (side != 0 && side != 1) return;
    // Style 40 is stored as 31 and style -3 as 0, so the stored index matches its colours.
    g_sides[side] = MakeSide(std::clamp<int32_t>(style, 0, OVERLAY_STYLES - 1));
}

// The pointer is to the live record, so a later Overlay_SetSideStyle changes what its holder
// reads.
const OVERLAY_SIDE_STYLE* Overlay_GetSideStyle(int32_t side) { return &g_sides[side == 1 ? 1 : 0]; }

void Overlay_ResetSideStyles() { g_sides[0] = g_sides[1] = MakeSide(0); }
