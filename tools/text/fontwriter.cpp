#include "tools/text/fontwriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/elemformat.h"
#include "gfx/font2.h"
#include "gfx/texformat.h"
#include "tools/scene/scene.h"

namespace {

// One rasterised glyph: its coverage bitmap and where it sits against the pen (page texels).
struct RASTER_GLYPH {
    uint16_t character = 0;
    uint32_t index = 0;  // the typeface's glyph index
    int32_t left = 0, top = 0;  // bitmap corner: right of the pen, above the baseline
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> coverage;
    float advance = 0.0f;  // texels
    uint32_t cellX = 0, cellY = 0;  // where the bitmap lies on the page
};

struct FT_SESSION {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FT_SESSION()
    {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

// Minified text reads a level finer than its size asks for (three quarters of a level): strokes
// stay sharp where the level of the size would smear them over two pixels. Held against the
// typeface, 8- and 12-pixel lines read best there (a whole level finer starts to drop strokes).
constexpr uint32_t kLodBias = 0xBF400000u;  // -0.75f

uint32_t AlignUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

// Shelf packing, tallest first; each cell starts on a multiple of `align` and keeps `align` texels
// of clear border after it, so a glyph never bleeds into its neighbour at any of the page's levels.
bool Pack(std::vector<RASTER_GLYPH*> glyphs, uint32_t width, uint32_t align, uint32_t* height)
{
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const RASTER_GLYPH* a, const RASTER_GLYPH* b) {
        return a->height != b->height ? a->height > b->height : a->character < b->character;
    });
    uint32_t x = align, y = align, shelf = 0;
    for (RASTER_GLYPH* g : glyphs) {
        const uint32_t w = AlignUp(std::max<uint32_t>(g->width, 1), align) + align;
        const uint32_t h = AlignUp(std::max<uint32_t>(g->height, 1), align) + align;
        if (w + align > width) return false;
        if (x + w > width) {
            x = align;
            y += shelf;
            shelf = 0;
        }
        g->cellX = x;
        g->cellY = y;
        x += w;
        shelf = std::max(shelf, h);
    }
    *height = y + shelf;
    return true;
}

void PutFloat(std::vector<uint8_t>* out, float v)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
    out->insert(out->end(), p, p + 4);
}

}  // namespace

std::string FontWriter_TypefacePath(bool bold)
{
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool FontWriter_Write(const FONT_WRITER_FACE& face, const std::vector<char16_t>& characters,
                      std::vector<uint8_t>* main, std::vector<uint8_t>* graphics, std::string* error,
                      FONT_WRITER_INFO* info)
{
    if (info != nullptr) *info = FONT_WRITER_INFO{};
    FT_SESSION ft;
    if (FT_Init_FreeType(&ft.library) != 0) {
        *error = "font writer: the rasteriser cannot start";
        return false;
    }
    if (FT_New_Face(ft.library, face.typeface.c_str(), 0, &ft.face) != 0) {
        *error = "font writer: cannot read the typeface " + face.typeface;
        return false;
    }
    FT_Face f = ft.face;
    const float upem = static_cast<float>(f->units_per_EM);
    const float ascender = static_cast<float>(f->ascender), descender = static_cast<float>(-f->descender);
    if (upem <= 0.0f || ascender + descender <= 0.0f) {
        *error = "font writer: the typeface has no line metrics";
        return false;
    }
    // The em in texels of the page's first level (26.6 fixed point, as the rasteriser takes it).
    const FT_F26Dot6 emFixed =
        static_cast<FT_F26Dot6>(std::lround(face.pageLinePixels * upem / (ascender + descender) * 64.0f));
    if (FT_Set_Char_Size(f, 0, emFixed, 72, 72) != 0) {
        *error = "font writer: the typeface cannot be drawn at that size";
        return false;
    }
    const float emTexels = static_cast<float>(emFixed) / 64.0f;
    const float emUnits = face.lineUnits * upem / (ascender + descender);
    const float unitsPerTexel = emUnits / emTexels;
    FT_Matrix condense{static_cast<FT_Fixed>(std::lround(face.condense * 65536.0f)), 0, 0, 0x10000};
    FT_Set_Transform(f, &condense, nullptr);

    // The characters wanted, once each, in order; 0 is the fallback glyph.
    std::vector<char16_t> wanted = characters;
    wanted.push_back(0);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    std::vector<RASTER_GLYPH> glyphs;
    for (char16_t c : wanted) {
        const uint32_t index = c == 0 ? 0 : FT_Get_Char_Index(f, c);
        if (c != 0 && index == 0) continue;  // drawn as the fallback glyph
        // Unhinted outlines: the bitmaps do not depend on the library's hinting configuration.
        if (FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            *error = "font writer: a glyph cannot be drawn";
            return false;
        }
        const FT_Bitmap& bm = f->glyph->bitmap;
        RASTER_GLYPH g;
        g.character = c;
        g.index = index;
        g.left = f->glyph->bitmap_left;
        g.top = f->glyph->bitmap_top;
        g.width = bm.width;
        g.height = bm.rows;
        g.coverage.resize(static_cast<size_t>(g.width) * g.height);
        for (uint32_t y = 0; y < g.height; ++y) {
            const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            std::memcpy(&g.coverage[static_cast<size_t>(y) * g.width], row, g.width);
        }
        // The linear advance (16.16 texels) is the outline's own, before the horizontal scale.
        g.advance = static_cast<float>(f->glyph->linearHoriAdvance) / 65536.0f * face.condense;
        glyphs.push_back(std::move(g));
    }

    // Pack into the smallest power-of-two page that holds every cell.
    const uint32_t align = 1u << (face.levels > 1 ? face.levels - 1 : 0);
    std::vector<RASTER_GLYPH*> order;
    for (RASTER_GLYPH& g : glyphs) order.push_back(&g);
    uint32_t width = 64, height = 0, used = 0;
    for (;; width *= 2) {
        if (width > 2048) {
            *error = "font writer: the glyphs do not fit one page";
            return false;
        }
        if (!Pack(order, width, std::max<uint32_t>(align, 1), &used)) continue;
        height = 1;
        while (height < used) height *= 2;
        if (height <= width) break;
    }

    // The page: white, alpha the coverage (32-bit texels, which the software device samples
    // fastest); then each level a box filter of the one above.
    SCENE_TEXTURE page;
    page.nameHash = Hash_Narrow(FONT_WRITER_PAGE);
    page.format = TEXFMT_A8R8G8B8;
    page.width = static_cast<uint16_t>(width);
    page.height = static_cast<uint16_t>(height);
    uint32_t levels = 1;
    while (levels < face.levels && (width >> levels) > 0 && (height >> levels) > 0) ++levels;
    page.levels = levels;
    // Clamped, filtered between texels and between levels.
    page.sampler = {15, 3, 3, 3, 0, 2, 2, levels > 1 ? 2u : 0u, kLodBias, 0, 1, 0, 0, 256, 0};
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * height, 0);
    for (const RASTER_GLYPH& g : glyphs) {
        for (uint32_t y = 0; y < g.height; ++y)
            std::memcpy(&alpha[static_cast<size_t>(g.cellY + y) * width + g.cellX], &g.coverage[static_cast<size_t>(y) * g.width],
                        g.width);
    }
    uint32_t lw = width, lh = height;
    for (uint32_t level = 0; level < levels; ++level) {
        for (uint8_t a : alpha) {
            page.pixels.push_back(0xFF);
            page.pixels.push_back(0xFF);
            page.pixels.push_back(0xFF);
            page.pixels.push_back(a);
        }
        if (level + 1 == levels) break;
        const uint32_t nw = lw / 2, nh = lh / 2;
        std::vector<uint8_t> next(static_cast<size_t>(nw) * nh);
        for (uint32_t y = 0; y < nh; ++y) {
            for (uint32_t x = 0; x < nw; ++x) {
                const uint32_t s = alpha[(2 * y) * lw + 2 * x] + alpha[(2 * y) * lw + 2 * x + 1] +
                                   alpha[(2 * y + 1) * lw + 2 * x] + alpha[(2 * y + 1) * lw + 2 * x + 1];
                next[static_cast<size_t>(y) * nw + x] = static_cast<uint8_t>((s + 2) / 4);
            }
        }
        alpha.swap(next);
        lw = nw;
        lh = nh;
    }

    SCENE_DESC d;
    d.name = u"font";
    d.textures.push_back(page);
    // The glyph material: the page's coverage times the text's colour ("Diffuse", set before each
    // run), blended over what is behind, no depth written so overlapping glyphs keep their edges.
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Narrow("glyph_fx"));
    EB_PARAM diffuse{"Diffuse"};
    diffuse.initial = {1.0f, 1.0f, 1.0f, 1.0f};  // white for a draw that sets no colour
    fx.params = {diffuse};
    fx.slots = {EB_SLOT{"GlyphPage", 0, true, 0, -1, FONT2_SLOT_PAGE}};
    EB_PASS& pass = fx.techniques[0].passes[0];
    pass.pixelShader = "ps.text";
    pass.constants = {EB_CONSTANT_USE{0, 0}};
    pass.samplers = {{0, 0}};
    // Engine render states: 3 depth write, 6 and 7 the blend factors, 8 culling, 13 blending.
    pass.fixedStates = {{8, 1}, {3, 0}, {13, 1}, {6, 5}, {7, 6}};
    d.effects.push_back(fx);
    SCENE_MATERIAL material;
    material.nameHash = Hash_Narrow(FONT_WRITER_MATERIAL);
    material.effect = 0;
    material.flags = 0x2;
    d.materials.push_back(material);

    // The glyph mesh: one quad a glyph, one subset a quad, in font units with y down from the
    // baseline (the font is not flat: the draw moves to the baseline first).
    SCENE_MESH mesh;
    mesh.name = u"glyph_quads";
    SCENE_BONE bone;
    bone.name = u"glyph_quads_root";
    mesh.bones.push_back(bone);
    mesh.elements = {{USAGE_POSITION, 0, 2, 0, 0},
                     {Hash_Narrow("BLENDWEIGHT"), 0, 0, 0, 12},
                     {Hash_Narrow("BLENDINDICES"), 0, 5, 0, 16},
                     {USAGE_COLOR, 0, 4, 0, 20},
                     {USAGE_TEXCOORD, 0, 1, 0, 24}};
    SCENE_STREAM stream;
    stream.stride = 32;
    float lo[2] = {0, 0}, hi[2] = {0, 0};
    SCENE_FONT font;
    font.scale = 1.0f;
    font.smallPage = page.nameHash;
    font.smallMaterial = static_cast<int32_t>(material.nameHash);
    font.glyphMesh = Hash_Wide(FONT_WRITER_MESH);
    font.flat = 0;
    const float ascentUnits = face.lineUnits * ascender / (ascender + descender);
    const float descentUnits = face.lineUnits - ascentUnits;
    // Sizes: line height, em; ascent and descent (negative); the baseline below the line's top;
    // the height of the capitals.
    const uint32_t capIndex = FT_Get_Char_Index(f, u'H');
    float capUnits = ascentUnits;
    if (capIndex != 0 && FT_Load_Glyph(f, capIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
        capUnits = static_cast<float>(f->glyph->metrics.horiBearingY) / 64.0f * unitsPerTexel;
    font.metrics[0] = face.lineUnits;
    font.metrics[1] = emUnits;
    font.metrics[2] = ascentUnits;
    font.metrics[3] = -descentUnits;
    font.metrics[4] = ascentUnits;
    font.metrics[5] = capUnits;
    uint32_t pairs = 0;
    const float kernScale = emUnits / upem * face.condense;
    for (uint32_t i = 0; i < glyphs.size(); ++i) {
        const RASTER_GLYPH& g = glyphs[i];
        const float x0 = static_cast<float>(g.left) * unitsPerTexel, x1 = x0 + static_cast<float>(g.width) * unitsPerTexel;
        const float y0 = -static_cast<float>(g.top) * unitsPerTexel, y1 = y0 + static_cast<float>(g.height) * unitsPerTexel;
        const float u0 = static_cast<float>(g.cellX) / width, u1 = static_cast<float>(g.cellX + g.width) / width;
        const float v0 = static_cast<float>(g.cellY) / height, v1 = static_cast<float>(g.cellY + g.height) / height;
        const float corners[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}};
        for (const float* c : corners) {
            PutFloat(&stream.data, c[0]);
            PutFloat(&stream.data, c[1]);
            PutFloat(&stream.data, 0.0f);
            PutFloat(&stream.data, 1.0f);  // the one bone's weight
            const uint8_t bones[4] = {0, 0, 0, 0};
            stream.data.insert(stream.data.end(), bones, bones + 4);
            const uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
            stream.data.insert(stream.data.end(), white, white + 4);
            PutFloat(&stream.data, c[2]);
            PutFloat(&stream.data, c[3]);
        }
        lo[0] = std::min(lo[0], x0);
        lo[1] = std::min(lo[1], y0);
        hi[0] = std::max(hi[0], x1);
        hi[1] = std::max(hi[1], y1);
        const uint32_t v = 4 * i;
        mesh.indices.insert(mesh.indices.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
        SCENE_SUBSET sub;
        sub.startIndex = 6 * i;
        sub.primitiveCount = 2;
        sub.minIndex = v;
        sub.vertexCount = 4;
        sub.material = 0;
        mesh.subsets.push_back(sub);

        SCENE_FONT_GLYPH record;
        record.character = g.character;
        record.smallPart = static_cast<int32_t>(i);
        record.largePart = static_cast<int32_t>(i);
        record.advance = g.advance * unitsPerTexel;
        if (g.character != 0 && FT_HAS_KERNING(f)) {
            for (const RASTER_GLYPH& next : glyphs) {
                if (next.character == 0) continue;
                FT_Vector k;
                if (FT_Get_Kerning(f, g.index, next.index, FT_KERNING_UNSCALED, &k) != 0 || k.x == 0) continue;
                record.kerning.push_back({next.character, static_cast<float>(k.x) * kernScale});
                ++pairs;
            }
        }
        font.glyphs.push_back(record);
        if (info != nullptr) info->glyphs.push_back({g.character, record.advance, {x0, y0, x1, y1}, {u0, v0, u1, v1}});
    }
    mesh.streams.push_back(stream);
    mesh.indexBits = 4 * glyphs.size() > 0xFFFF ? 32 : 16;
    mesh.centre = VECTOR4{(lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, 0.0f, 1.0f};
    mesh.radius = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]));
    d.meshes.push_back(mesh);
    SCENE_NODE_DESC node;
    node.name = FONT_WRITER_MESH;
    node.meshName = mesh.name;
    node.flags = 0x14;  // never culled, never drawn as a node
    d.nodes.push_back(node);
    d.fonts.push_back(font);
    main->clear();
    graphics->clear();
    if (info != nullptr) {
        info->pageLevels = page.levels;
        info->pagePixels = page.pixels;
    }
    Scene_Write(d, main, graphics);
    if (info != nullptr) {
        info->emUnits = emUnits;
        info->ascentUnits = ascentUnits;
        info->descentUnits = descentUnits;
        info->pageWidth = width;
        info->pageHeight = height;
        info->glyphCount = static_cast<uint32_t>(glyphs.size());
        info->kerningPairs = pairs;
    }
    return true;
}
