// Mesh fonts: each glyph is a part (subset) of a glyph mesh in the font's model, drawn with one
// of two material sets (small and large glyph pages) along a pen line under a caller's transform.
// A font model (FONT2) keeps its font records where a scene keeps material controllers: 100-byte
// records, flagged MODEL_HAS_CONTROLLERS, bound by the font handler instead.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MATERIAL;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct TEXTURE_RECORD;

struct FONT2_KERNING {
    float amount;
    int16_t first;
    int16_t second;
};
static_assert(sizeof(FONT2_KERNING) == 8);

struct FONT2_GLYPH {
    int32_t smallPart;
    int32_t largePart;
    FONT2_KERNING* kerning;  // stored: self-relative plus 1 (0: none); run ended by another first character
    float advance;
};
static_assert(sizeof(FONT2_GLYPH) == 16);

struct FONT2_RANGE {
    FONT2_GLYPH* glyphs;  // stored: self-relative plus 1
    uint16_t first;
    uint16_t last;
};
static_assert(sizeof(FONT2_RANGE) == 8);

struct FONT2 {
    int32_t word0;
    int32_t rangeCount;
    FONT2_RANGE* ranges;  // stored: self-relative plus 1
    int32_t word3;
    void* second;  // stored: self-relative plus 1; relocated, not used
    float scale;
    NAME_HASH smallPageName;
    NAME_HASH largePageName;
    int32_t smallMaterialId;
    int32_t largeMaterialId;
    NAME_HASH glyphMeshName;
    TEXTURE_RECORD* smallPage;  // filled at bind
    TEXTURE_RECORD* largePage;
    MATERIAL* smallMaterial;
    MATERIAL* largeMaterial;
    SCENE_NODE* glyphMesh;
    int32_t pixelSnap;
    int32_t flat;
    uint16_t firstChar;
    uint16_t lastChar;
    float metrics[6];
};
static_assert(sizeof(FONT2) == 100);
static_assert(offsetof(FONT2, scale) == 20);
static_assert(offsetof(FONT2, smallPage) == 44);
static_assert(offsetof(FONT2, pixelSnap) == 64);
static_assert(offsetof(FONT2, firstChar) == 72);
static_assert(offsetof(FONT2, metrics) == 76);

enum : uint32_t {
    FONT2_SLOT_PAGE = 0xD8D2D273u,        // the glyph page's texture slot
    FONT2_PARAM_PAGE_SIZE = 0x2891D1EAu,  // (width, height, 1/width, 1/height) of the large page
    FONT2_PARAM_PAGE = 0x611CEFEDu,
    FONT2_PAGE_MAX = 4096,                // the largest glyph page side a font model may hold
};

// The font handler's load and unload of a font model: its font records are checked (nothing is
// changed when one is refused), the model is bound as a scene without them, then each record is
// bound and its materials found. 1 when bound.
int32_t Font2_BindModel(MODEL_INSTANCE* model, uint32_t size, void* graphics, uint32_t graphicsSize);
void Font2_UnbindModel(MODEL_INSTANCE* model, void* graphics);

// Checks a stored font record lying at `font` inside a block of `size` bytes from `base`: ranges,
// glyph arrays and kerning runs inside the block. 1 when sound; else 0 with the reason.
int32_t Font2_Check(const FONT2* font, const uint8_t* base, uint32_t size, const char** error);
// Checks a bound record against what it found in its model: its glyph pages are power-of-two
// sides of at most FONT2_PAGE_MAX texels, and every glyph's parts of a set with a material lie
// inside its glyph mesh. 1 when sound; else 0 with the reason.
int32_t Font2_CheckBound(const FONT2* font, const char** error);
// Relocates a checked record and resolves its page textures and glyph mesh in the model;
// Font2_Unbind gives back the stored form.
void Font2_Bind(FONT2* font, MODEL_INSTANCE* model);
void Font2_Unbind(FONT2* font);
void Font2_BindMaterials(FONT2* font, MODEL_INSTANCE* model);
void Font2_SetSmallMaterial(FONT2* font, MATERIAL* material);
void Font2_SetLargeMaterial(FONT2* font, MATERIAL* material);
void Font2_SetPageParameters(FONT2* font, const float* values);

FONT2_GLYPH* Font2_FindGlyph(const FONT2* font, uint16_t c);
float Font2_Kerning(const FONT2* font, const FONT2_GLYPH* glyph, uint16_t a, uint16_t b);
float Font2_MeasureChar(const FONT2* font, uint16_t a, uint16_t b);
float Font2_MeasureString(const FONT2* font, const char16_t* text, int32_t count);
float Font2_GetMetric(const FONT2* font, int32_t index);
float Font2_GetMetric0(const FONT2* font);
float Font2_GetMetric1(const FONT2* font);
float Font2_GetMetric2(const FONT2* font);
float Font2_GetMetric3(const FONT2* font);
float Font2_GetMetric4(const FONT2* font);
float Font2_GetMetric5(const FONT2* font);
void Font2_SetScale(FONT2* font, float scale);
void Font2_SetScaleForSize0(FONT2* font, float size);
void Font2_SetScaleForSize1(FONT2* font, float size);
void Font2_SetFlat(FONT2* font, int32_t flat);
// On-screen size of a transform under the current view (1000 when a point lies behind it).
float Font2_ScreenSize(const MATRIX4* transform);
// Draws count characters (stopping at 0) into the mesh draw context; the pen advance x scale.
// Mode 0 small set, 1 the set by the transform's size on screen, 2 and above by each glyph's.
float Font2_Draw(FONT2* font, const char16_t* text, int32_t count, const float* position, const MATRIX4* transform,
                 float letterSpacing, float wordSpacing, int32_t mode);
