#include "gfx/font2.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/debugout.h"
#include "core/lib.h"
#include "core/thread.h"

#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "gfx/view.h"

namespace {

using SPAN = MODEL_BLOCK_SPAN;

uint32_t StoredWord(const void* field)
{
    uint32_t v;
    std::memcpy(&v, field, 4);
    return v;
}

// The offset a stored reference at `field` (an offset in the block) names; false when it leaves
// the block. A null reference gives true with *target 0 and *null set.
bool Target(uint32_t field, uint32_t stored, uint32_t size, uint32_t* target)
{
    *target = 0;
    if (stored == 0) return true;
    uint64_t t = static_cast<uint64_t>(field) + stored - 1;
    if (t >= 0x100000000ull) t -= 0x100000000ull;
    if (t >= size) return false;
    *target = static_cast<uint32_t>(t);
    return true;
}

template <typename T>
void Relocate(T** field)
{
    uint32_t v = StoredWord(field);
    *field = v == 0 ? nullptr : reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(field) + v - 1);
}

template <typename T>
void Restore(T** field)
{
    uintptr_t v = *field == nullptr ? 0
                                    : reinterpret_cast<uintptr_t>(*field) - reinterpret_cast<uintptr_t>(field) + 1;
    *field = reinterpret_cast<T*>(v);
}

float KerningRaw(const FONT2_GLYPH* g, uint16_t a, uint16_t b)
{
    if (b == 0 || g == nullptr || g->kerning == nullptr) return 0.0f;
    for (const FONT2_KERNING* k = g->kerning; static_cast<uint16_t>(k->first) == a; ++k) {
        if (static_cast<uint16_t>(k->second) == b) return k->amount;
    }
    return 0.0f;
}

void MoveAlong(MATRIX4* m, float x, float y, float z)
{
    for (int c = 0; c < 4; ++c) m->m[3][c] += x * m->m[0][c] + y * m->m[1][c] + z * m->m[2][c];
}

// Every character's glyph as Font2_FindGlyph finds it, made when the font is bound, so that
// drawing and measuring look a glyph up without searching the ranges. It serves a font only while
// the font's ranges are the ones it was made from (a record rebound, or another at the same place,
// is searched until it is bound again).
struct GLYPH_INDEX {
    const FONT2_RANGE* ranges = nullptr;
    int32_t rangeCount = 0;
    uint16_t firstChar = 0, lastChar = 0;
    std::vector<FONT2_RANGE> madeFrom;
    std::vector<FONT2_GLYPH*> glyphs;  // characters firstChar..lastChar
    FONT2_GLYPH* outside = nullptr;    // any other character but 0: the fallback glyph

    bool Serves(const FONT2* f) const
    {
        return f->ranges == ranges && f->rangeCount == rangeCount && f->firstChar == firstChar &&
               f->lastChar == lastChar &&
               (rangeCount == 0 || std::memcmp(madeFrom.data(), ranges, sizeof(FONT2_RANGE) * rangeCount) == 0);
    }
    FONT2_GLYPH* Find(const FONT2* f, uint16_t c) const
    {
        if (c >= firstChar && c <= lastChar) return glyphs[c - firstChar];
        return c != 0 ? outside : Font2_FindGlyph(f, c);
    }
};

struct GLYPH_INDEXES {
    THREAD_LOCK lock;
    std::unordered_map<const FONT2*, GLYPH_INDEX> byFont;  // nodes stay put while others come and go
    GLYPH_INDEXES() { Lock_Init(&lock); }
};

GLYPH_INDEXES& Indexes()
{
    static GLYPH_INDEXES indexes;
    return indexes;
}

void Index_Make(const FONT2* f)
{
    GLYPH_INDEX x;
    x.ranges = f->ranges;
    x.rangeCount = f->ranges != nullptr ? f->rangeCount : 0;
    x.firstChar = f->firstChar;
    x.lastChar = f->lastChar;
    if (x.rangeCount > 0) x.madeFrom.assign(f->ranges, f->ranges + x.rangeCount);
    const FONT2_GLYPH* fallback = Font2_FindGlyph(f, 0);
    if (f->firstChar <= f->lastChar) {
        x.glyphs.assign(static_cast<size_t>(f->lastChar - f->firstChar) + 1, nullptr);
        // The first range holding a character gives its glyph: later ones are laid down first.
        for (int32_t r = x.rangeCount - 1; r >= 0; --r) {
            const FONT2_RANGE& range = f->ranges[r];
            const uint32_t from = std::max<uint32_t>(range.first, f->firstChar);
            const uint32_t to = std::min<uint32_t>(range.last, f->lastChar);
            for (uint32_t c = from; c <= to && range.first <= range.last; ++c)
                x.glyphs[c - f->firstChar] = &range.glyphs[c - range.first];
        }
        for (FONT2_GLYPH*& g : x.glyphs) {
            if (g == nullptr) g = const_cast<FONT2_GLYPH*>(fallback);
        }
    }
    x.outside = const_cast<FONT2_GLYPH*>(fallback);
    GLYPH_INDEXES& all = Indexes();
    Lock_Enter(&all.lock);
    all.byFont[f] = std::move(x);
    Lock_Leave(&all.lock);
}

void Index_Drop(const FONT2* f)
{
    GLYPH_INDEXES& all = Indexes();
    Lock_Enter(&all.lock);
    all.byFont.erase(f);
    Lock_Leave(&all.lock);
}

// The font's index when it serves the font as it is; else null (the ranges are searched).
const GLYPH_INDEX* Index_Of(const FONT2* f)
{
    GLYPH_INDEXES& all = Indexes();
    Lock_Enter(&all.lock);
    auto it = all.byFont.find(f);
    const GLYPH_INDEX* x = it != all.byFont.end() && it->second.Serves(f) ? &it->second : nullptr;
    Lock_Leave(&all.lock);
    return x;
}

FONT2_GLYPH* GlyphOf(const GLYPH_INDEX* x, const FONT2* f, uint16_t c)
{
    return x != nullptr ? x->Find(f, c) : Font2_FindGlyph(f, c);
}

// The glyphs of one string waiting to be drawn with one material: they share its pass and, where
// the glyph mesh allows, one draw.
struct GLYPH_BATCH {
    explicit GLYPH_BATCH(FONT2* f) : font(f), parts(Parts()) { parts.clear(); }
    FONT2* font;
    MATERIAL* material = nullptr;
    std::vector<SKELETON_PLACED_PART>& parts;

    // One list a thread: strings are drawn one at a time on the thread that records.
    static std::vector<SKELETON_PLACED_PART>& Parts()
    {
        static thread_local std::vector<SKELETON_PLACED_PART> kept;
        return kept;
    }
    void Flush()
    {
        if (!parts.empty() && material != nullptr && font->glyphMesh != nullptr && font->glyphMesh->mesh != nullptr)
            Skeleton_DrawPlacedParts(font->glyphMesh->mesh, material, parts.data(), static_cast<uint32_t>(parts.size()));
        parts.clear();
    }
    void Add(MATERIAL* m, int32_t part, const MATRIX4& world)
    {
        if (m == nullptr || part < 0) return;
        if (m != material) {
            Flush();
            material = m;
        }
        parts.push_back({world, static_cast<uint32_t>(part)});
    }
};

}  // namespace

namespace {

// Font2_Check, giving the spans binding rewrites and the kerning runs a lookup reads.
int32_t CheckFont(const FONT2* font, const uint8_t* base, uint32_t size, const char** error,
                  std::vector<SPAN>* writtenOut, std::vector<SPAN>* readOut)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    const uint8_t* at = reinterpret_cast<const uint8_t*>(font);
    if (at < base || at + sizeof(FONT2) > base + size) {
        *error = "font: the record lies outside its block";
        return 0;
    }
    const uint32_t origin = static_cast<uint32_t>(at - base);
    // The binding rewrites the record, the range array and the glyph arrays in place: none of them
    // may lie on another, and no kerning run on any of them, or a rewrite would change what a later
    // step reads.
    std::vector<SPAN> written;
    std::vector<SPAN> kerningRuns;
    written.push_back({origin, origin + static_cast<uint32_t>(sizeof(FONT2))});
    uint32_t ranges, second;
    if (font->rangeCount < 0) {
        *error = "font: negative range count";
        return 0;
    }
    if (!Target(origin + 8, StoredWord(&font->ranges), size, &ranges) ||
        ranges + 8ull * static_cast<uint32_t>(font->rangeCount) > size || ranges % 4 != 0) {
        *error = "font: the ranges lie outside the block";
        return 0;
    }
    if (!Target(origin + 16, StoredWord(&font->second), size, &second)) {
        *error = "font: a reference lies outside the block";
        return 0;
    }
    if (StoredWord(&font->ranges) == 0 && font->rangeCount != 0) {
        *error = "font: ranges counted but none given";
        return 0;
    }
    if (font->rangeCount > 0) written.push_back({ranges, ranges + 8u * static_cast<uint32_t>(font->rangeCount)});
    uint32_t previousLast = 0;
    for (int32_t r = 0; r < font->rangeCount; ++r) {
        const uint32_t rangeAt = ranges + 8u * static_cast<uint32_t>(r);
        uint16_t first, last;
        std::memcpy(&first, base + rangeAt + 4, 2);
        std::memcpy(&last, base + rangeAt + 6, 2);
        uint32_t glyphs;
        if (first > last) {
            *error = "font: a range ends before it starts";
            return 0;
        }
        // The character table runs upwards: a range that starts at or before the end of the one
        // before it is a damaged table (its characters would find another glyph than written).
        if (r > 0 && first <= previousLast) {
            *error = "font: the character ranges are out of order";
            return 0;
        }
        previousLast = last;
        const uint32_t count = static_cast<uint32_t>(last - first) + 1;
        if (StoredWord(base + rangeAt) == 0 || !Target(rangeAt, StoredWord(base + rangeAt), size, &glyphs) ||
            glyphs % 4 != 0 || glyphs + 16ull * count > size) {
            *error = "font: a range's glyphs lie outside the block";
            return 0;
        }
        written.push_back({glyphs, glyphs + 16u * count});
        for (uint32_t g = 0; g < count; ++g) {
            const uint32_t glyphAt = glyphs + 16u * g;
            uint32_t kerning;
            if (!Target(glyphAt + 8, StoredWord(base + glyphAt + 8), size, &kerning) || kerning % 4 != 0) {
                *error = "font: a glyph's kerning lies outside the block";
                return 0;
            }
            if (StoredWord(base + glyphAt + 8) == 0) continue;
            // The run of the array's first character must end inside the block: a lookup for any
            // character (the fallback glyph serves characters that are not its own) reads no further.
            uint16_t c;
            if (kerning + 8ull > size) {
                *error = "font: a kerning run is not ended inside the block";
                return 0;
            }
            std::memcpy(&c, base + kerning + 4, 2);
            uint32_t k = kerning;
            for (;;) {
                if (k + 8ull > size) {
                    *error = "font: a kerning run is not ended inside the block";
                    return 0;
                }
                uint16_t kFirst;
                std::memcpy(&kFirst, base + k + 4, 2);
                if (kFirst != c) break;
                k += 8;
            }
            kerningRuns.push_back({kerning, k + 8});
        }
    }
    std::sort(written.begin(), written.end(), [](const SPAN& a, const SPAN& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < written.size(); ++i) {
        if (written[i].begin < written[i - 1].end) {
            *error = "font: the record, its ranges and its glyphs overlap";
            return 0;
        }
    }
    for (const SPAN& k : kerningRuns) {
        // The first written span that ends after the run begins must begin at or after the run's end.
        auto it = std::upper_bound(written.begin(), written.end(), k.begin,
                                   [](uint32_t v, const SPAN& w) { return v < w.end; });
        if (it != written.end() && it->begin < k.end) {
            *error = "font: a kerning run lies on the record, its ranges or its glyphs";
            return 0;
        }
    }
    if (writtenOut != nullptr) writtenOut->insert(writtenOut->end(), written.begin(), written.end());
    if (readOut != nullptr) readOut->insert(readOut->end(), kerningRuns.begin(), kerningRuns.end());
    return 1;
}

}  // namespace

int32_t Font2_Check(const FONT2* font, const uint8_t* base, uint32_t size, const char** error)
{
    return CheckFont(font, base, size, error, nullptr, nullptr);
}

int32_t Font2_CheckBound(const FONT2* font, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    for (const TEXTURE_RECORD* page : {font->smallPage, font->largePage}) {
        if (page == nullptr) continue;
        const uint32_t w = page->width, h = page->height;
        if (w == 0 || h == 0 || w > FONT2_PAGE_MAX || h > FONT2_PAGE_MAX || (w & (w - 1)) != 0 || (h & (h - 1)) != 0) {
            *error = "font: a glyph page is not a power-of-two page of at most 4096 texels a side";
            return 0;
        }
    }
    const SKELETON* mesh = font->glyphMesh != nullptr ? font->glyphMesh->mesh : nullptr;
    const uint32_t parts = mesh != nullptr ? mesh->subsetCount : 0;
    for (int32_t r = 0; font->ranges != nullptr && r < font->rangeCount; ++r) {
        const FONT2_RANGE& range = font->ranges[r];
        for (uint32_t g = 0; g <= static_cast<uint32_t>(range.last - range.first); ++g) {
            const FONT2_GLYPH& glyph = range.glyphs[g];
            // A font with no glyph mesh only measures; one with a mesh draws every glyph from it.
            if (mesh == nullptr) continue;
            // Only a set with a material is ever drawn.
            if ((font->smallMaterialId != 0 && glyph.smallPart >= static_cast<int32_t>(parts)) ||
                (font->largeMaterialId != 0 && glyph.largePart >= static_cast<int32_t>(parts))) {
                *error = "font: a glyph's part lies past its glyph mesh";
                return 0;
            }
            // A part drawn is a cell of its page: its corners lie on the page.
            for (const int32_t part : {font->smallMaterialId != 0 ? glyph.smallPart : -1,
                                       font->largeMaterialId != 0 ? glyph.largePart : -1}) {
                if (part >= 0 && !Skeleton_SubsetTexcoordsInside(mesh, static_cast<uint32_t>(part))) {
                    *error = "font: a glyph's cell lies past its glyph page";
                    return 0;
                }
            }
        }
    }
    return 1;
}

void Font2_Bind(FONT2* font, MODEL_INSTANCE* model)
{
    Relocate(&font->ranges);
    Relocate(&font->second);
    for (int32_t r = 0; font->ranges != nullptr && r < font->rangeCount; ++r) {
        FONT2_RANGE* range = &font->ranges[r];
        Relocate(&range->glyphs);
        for (uint32_t g = 0; g <= static_cast<uint32_t>(range->last - range->first); ++g) {
            Relocate(&range->glyphs[g].kerning);
        }
    }
    font->smallPage = font->smallPageName ? Model_FindTextureByHash(model, font->smallPageName) : nullptr;
    font->largePage = font->largePageName ? Model_FindTextureByHash(model, font->largePageName) : nullptr;
    font->glyphMesh = font->glyphMeshName ? Scene_FindNodeByHash(model, font->glyphMeshName) : nullptr;
    font->smallMaterial = nullptr;
    font->largeMaterial = nullptr;
    Index_Make(font);
}

void Font2_Unbind(FONT2* font)
{
    Index_Drop(font);
    for (int32_t r = 0; font->ranges != nullptr && r < font->rangeCount; ++r) {
        FONT2_RANGE* range = &font->ranges[r];
        for (uint32_t g = 0; g <= static_cast<uint32_t>(range->last - range->first); ++g) {
            Restore(&range->glyphs[g].kerning);
        }
        Restore(&range->glyphs);
    }
    Restore(&font->ranges);
    Restore(&font->second);
    font->smallPage = nullptr;
    font->largePage = nullptr;
    font->smallMaterial = nullptr;
    font->largeMaterial = nullptr;
    font->glyphMesh = nullptr;
}

void Font2_BindMaterials(FONT2* font, MODEL_INSTANCE* model)
{
    if (font->smallMaterialId != 0) {
        Font2_SetSmallMaterial(font, Scene_FindEntryById(model, static_cast<NAME_HASH>(font->smallMaterialId)));
    }
    if (font->largeMaterialId != 0) {
        Font2_SetLargeMaterial(font, Scene_FindEntryById(model, static_cast<NAME_HASH>(font->largeMaterialId)));
    }
}

void Font2_SetSmallMaterial(FONT2* font, MATERIAL* m)
{
    font->smallMaterial = m;
    if (m == nullptr) return;
    if (font->smallPage != nullptr) Material_BindTexture(m, font->smallPage, FONT2_SLOT_PAGE);
    // Not drawn from its own data in place: each draw carries the colour it was recorded with.
    m->flags &= ~1u;
}

void Font2_SetLargeMaterial(FONT2* font, MATERIAL* m)
{
    font->largeMaterial = m;
    if (m == nullptr) return;
    if (font->largePage != nullptr) {
        Material_BindTexture(m, font->largePage, FONT2_SLOT_PAGE);
        const float w = font->largePage->width, h = font->largePage->height;
        const float size[4] = {w, h, w > 0 ? 1.0f / w : 0.0f, h > 0 ? 1.0f / h : 0.0f};
        Material_SetVector(m, FONT2_PARAM_PAGE_SIZE, size);
    }
    m->flags &= ~1u;
}

void Font2_SetPageParameters(FONT2* font, const float* values)
{
    if (font->smallMaterial != nullptr) Material_SetVectorArray(font->smallMaterial, values, FONT2_PARAM_PAGE, 0, 1);
    if (font->largeMaterial != nullptr) Material_SetVectorArray(font->largeMaterial, values, FONT2_PARAM_PAGE, 0, 1);
}

FONT2_GLYPH* Font2_FindGlyph(const FONT2* font, uint16_t c)
{
    if (font == nullptr) return nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        if (c >= font->firstChar && c <= font->lastChar) {
            for (int32_t r = 0; font->ranges != nullptr && r < font->rangeCount; ++r) {
                const FONT2_RANGE* range = &font->ranges[r];
                if (c >= range->first && c <= range->last) return &range->glyphs[c - range->first];
            }
        }
        if (c == 0) break;
        c = 0;  // the font's fallback glyph
    }
    return nullptr;
}

float Font2_Kerning(const FONT2* font, const FONT2_GLYPH* glyph, uint16_t a, uint16_t b)
{
    return KerningRaw(glyph, a, b) * font->scale;
}

float Font2_MeasureChar(const FONT2* font, uint16_t a, uint16_t b)
{
    const FONT2_GLYPH* g = Font2_FindGlyph(font, a);
    return g != nullptr ? Font2_Kerning(font, g, a, b) : 0.0f;
}

float Font2_MeasureString(const FONT2* font, const char16_t* text, int32_t count)
{
    if (font == nullptr || text == nullptr) return 0.0f;
    const GLYPH_INDEX* index = Index_Of(font);
    float sum = 0.0f;
    for (int32_t i = 0; i < count && text[i] != 0; ++i) {
        const FONT2_GLYPH* g = GlyphOf(index, font, text[i]);
        if (g == nullptr) continue;
        const uint16_t next = i + 1 < count ? text[i + 1] : 0;
        sum += g->advance + KerningRaw(g, text[i], next);
    }
    return sum * font->scale;
}

float Font2_GetMetric(const FONT2* font, int32_t index)
{
    return (font != nullptr && index >= 0 && index < 6) ? font->metrics[index] * font->scale : 0.0f;
}

float Font2_GetMetric0(const FONT2* font) { return Font2_GetMetric(font, 0); }
float Font2_GetMetric1(const FONT2* font) { return Font2_GetMetric(font, 1); }
float Font2_GetMetric2(const FONT2* font) { return Font2_GetMetric(font, 2); }
float Font2_GetMetric3(const FONT2* font) { return Font2_GetMetric(font, 3); }
float Font2_GetMetric4(const FONT2* font) { return Font2_GetMetric(font, 4); }
float Font2_GetMetric5(const FONT2* font) { return Font2_GetMetric(font, 5); }

void Font2_SetScale(FONT2* font, float scale)
{
    font->scale = scale;
}

void Font2_SetScaleForSize0(FONT2* font, float size)
{
    if (font->metrics[0] != 0.0f) font->scale = size / font->metrics[0];
}

void Font2_SetScaleForSize1(FONT2* font, float size)
{
    if (font->metrics[1] != 0.0f) font->scale = size / font->metrics[1];
}

void Font2_SetFlat(FONT2* font, int32_t flat)
{
    font->flat = flat;
}

float Font2_ScreenSize(const MATRIX4* t)
{
    CAMERA_VIEW* view = View_Current();
    if (view == nullptr) return 1000.0f;
    const MATRIX4* vp = View_GetViewProjection(view);
    const float halfW = view->viewportRect[2] * 0.5f, halfH = view->viewportRect[3] * 0.5f;
    float sx[3], sy[3];
    for (int p = 0; p < 3; ++p) {
        VECTOR4 point{t->m[3][0], t->m[3][1], t->m[3][2], 1.0f};
        if (p > 0) {
            point.x += t->m[p - 1][0];
            point.y += t->m[p - 1][1];
            point.z += t->m[p - 1][2];
        }
        VECTOR4 out;
        Math_Vec4MulMatrix(vp, &point, &out);
        if (out.w <= 1e-8f) return 1000.0f;
        sx[p] = out.x / out.w * halfW;
        sy[p] = out.y / out.w * halfH;
    }
    float a = Math_Sqrt((sx[1] - sx[0]) * (sx[1] - sx[0]) + (sy[1] - sy[0]) * (sy[1] - sy[0]));
    float b = Math_Sqrt((sx[2] - sx[0]) * (sx[2] - sx[0]) + (sy[2] - sy[0]) * (sy[2] - sy[0]));
    float lo = a < b ? a : b, hi = a < b ? b : a;
    return (3.0f * lo + hi) / 4.0f;
}

float Font2_Draw(FONT2* font, const char16_t* text, int32_t count, const float* position, const MATRIX4* transform,
                 float letterSpacing, float wordSpacing, int32_t mode)
{
    if (font == nullptr || text == nullptr) return 0.0f;
    MATRIX4 m = *transform;
    MoveAlong(&m, position[0], position[1], position[2]);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) m.m[r][c] *= font->scale;
    }
    if (!font->flat) MoveAlong(&m, 0.0f, font->metrics[4], 0.0f);
    bool large = false;
    if (font->largeMaterial != nullptr && mode == 1) large = Font2_ScreenSize(&m) * font->scale > 1.0f;
    float pen[2] = {0.0f, 0.0f};
    GLYPH_BATCH batch(font);
    const GLYPH_INDEX* index = Index_Of(font);
    for (int32_t i = 0; i < count && text[i] != 0; ++i) {
        const uint16_t c = text[i];
        if (font->pixelSnap) {
            pen[0] = static_cast<float>(static_cast<int32_t>(pen[0]));
            pen[1] = static_cast<float>(static_cast<int32_t>(pen[1]));
        }
        const FONT2_GLYPH* g = GlyphOf(index, font, c);
        if (g != nullptr) {
            if (c != 32) {
                MATRIX4 world = m;
                MoveAlong(&world, pen[0], pen[1], 0.0f);
                if (font->largeMaterial != nullptr && mode >= 2) large = Font2_ScreenSize(&world) > 1.0f;
                const bool useLarge = large && font->largeMaterial != nullptr;
                batch.Add(useLarge ? font->largeMaterial : font->smallMaterial, useLarge ? g->largePart : g->smallPart,
                          world);
            }
            const uint16_t next = i + 1 < count ? text[i + 1] : 0;
            pen[0] += KerningRaw(g, c, next) + g->advance + letterSpacing;
        }
        if (c == 32) pen[0] += wordSpacing;
    }
    batch.Flush();
    return pen[0] * font->scale;
}

// =============================================================================================
// Font models

namespace {

uint32_t FontCount(const MODEL_INSTANCE* m)
{
    return (m->flags & MODEL_HAS_CONTROLLERS) && static_cast<int32_t>(m->controllerCount) > 0 ? m->controllerCount : 0;
}

// The stored font records of a model, checked; null when it has none, with *error set when
// refused. What binding them rewrites and what their lookups read go into `written` and `read`.
FONT2* StoredFonts(MODEL_INSTANCE* m, uint32_t size, const char** error, std::vector<SPAN>* written,
                   std::vector<SPAN>* read)
{
    *error = nullptr;
    const uint32_t count = FontCount(m);
    if (count == 0) return nullptr;
    uint32_t at;
    const uint32_t field = static_cast<uint32_t>(offsetof(MODEL_INSTANCE, controllers));
    if (StoredWord(&m->controllers) == 0 || !Target(field, StoredWord(&m->controllers), size, &at) || at % 4 != 0 ||
        at + 100ull * count > size) {
        *error = "font: the font records lie outside the model";
        return nullptr;
    }
    FONT2* fonts = reinterpret_cast<FONT2*>(reinterpret_cast<uint8_t*>(m) + at);
    for (uint32_t i = 0; i < count; ++i) {
        if (!CheckFont(&fonts[i], reinterpret_cast<const uint8_t*>(m), size, error, written, read)) return nullptr;
    }
    return fonts;
}

// A refused font is named in the program's output as well: its text shows in the debug font,
// and whoever replaced the font archive learns why.
void Refuse(const char* error)
{
    ZQ_WARNING(error);
    char line[160];
    std::snprintf(line, sizeof line, "%s; its text shows in the debug font\n", error);
    DebugOutput_Print(line, 0);
}

}  // namespace

int32_t Font2_BindModel(MODEL_INSTANCE* m, uint32_t size, void* graphics, uint32_t graphicsSize)
{
    // A block too short or misaligned for a scene header is refused by the scene's check before
    // any font word of the header is read.
    if (size < sizeof(MODEL_INSTANCE) || reinterpret_cast<uintptr_t>(m) % alignof(MODEL_INSTANCE) != 0)
        return Model_BindChecked(m, size, graphics, graphicsSize);
    const char* error = nullptr;
    const uint32_t count = FontCount(m);
    std::vector<SPAN> written, read;
    FONT2* fonts = StoredFonts(m, size, &error, &written, &read);
    if (error != nullptr) {
        Refuse(error);
        return 0;
    }
    // The model's own binding must not take the font records for material controllers, and
    // none of its records may lie on them: binding the fonts would rewrite that record.
    const uint32_t flags = m->flags;
    m->flags &= ~MODEL_HAS_CONTROLLERS;
    const MODEL_CALLER_RECORDS own = {written.data(), static_cast<uint32_t>(written.size()), read.data(),
                                      static_cast<uint32_t>(read.size())};
    const int32_t bound = Model_BindChecked(m, size, graphics, graphicsSize, &own);
    m->flags = flags;
    if (!bound) return 0;
    if (count == 0) return 1;
    m->controllers = reinterpret_cast<uint8_t*>(fonts);
    for (uint32_t i = 0; i < count; ++i) {
        Font2_Bind(&fonts[i], m);
        if (!Font2_CheckBound(&fonts[i], &error)) {
            // Refused: the records bound so far and the model go back to their stored form.
            Refuse(error);
            for (uint32_t k = 0; k <= i; ++k) Font2_Unbind(&fonts[k]);
            Restore(&m->controllers);
            m->flags &= ~MODEL_HAS_CONTROLLERS;
            Model_Unbind(m, graphics);
            m->flags = flags;
            return 0;
        }
    }
    for (uint32_t i = 0; i < count; ++i) Font2_BindMaterials(&fonts[i], m);
    return 1;
}

void Font2_UnbindModel(MODEL_INSTANCE* m, void* graphics)
{
    const uint32_t count = FontCount(m);
    if (count != 0 && m->controllers != nullptr) {
        FONT2* fonts = reinterpret_cast<FONT2*>(m->controllers);
        for (uint32_t i = 0; i < count; ++i) Font2_Unbind(&fonts[i]);
        Restore(&m->controllers);
    }
    const uint32_t flags = m->flags;
    m->flags &= ~MODEL_HAS_CONTROLLERS;
    Model_Unbind(m, graphics);
    m->flags = flags;
}
