// Font archives as a user may replace fonts.iff: the whole file, seeded with fonts the font writer
// makes of the sample typeface (their glyph pages, glyph meshes and records), loaded through the
// model's font handler. A font that binds answers glyph, kerning and measuring queries for every
// character, each glyph it draws from a part inside its mesh on a power-of-two page; then the
// archive unloads and leaves nothing behind.
#include <string>
#include <vector>

#include "common/code/txt/gametext.h"
#include "gfx/font2.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_scene.h"
#include "tools/text/fontwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xF0A70000u;

// An archive of one font a face: a small page (a few characters at a small size) keeps the input
// short.
std::vector<uint8_t> Archive(const std::vector<std::u16string>& faces)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    NAME_HASH name = 0x100;
    for (const std::u16string& characters : faces) {
        FONT_WRITER_FACE face;
        face.typeface = FontWriter_TypefacePath(name % 2 != 0);
        face.pageLinePixels = 8.0f;
        face.levels = 2;
        std::vector<uint8_t> main, graphics;
        std::string error;
        if (!FontWriter_Write(face, std::vector<char16_t>(characters.begin(), characters.end()), &main, &graphics, &error))
            return {};
        const uint32_t r = w.AddResource(name += 0x101, RESOURCE_TYPE_FONT2);
        w.SetData(r, dram, main);
        if (!graphics.empty()) w.SetData(r, vram, graphics);
    }
    return w.WriteStatic();
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Archive({u"AVb "}));
    out->push_back(Archive({u"To.", u"\u00e9W"}));
}

void UseFont(const FONT2* font)
{
    const SKELETON* mesh = font->glyphMesh != nullptr ? font->glyphMesh->mesh : nullptr;
    for (const TEXTURE_RECORD* page : {font->smallPage, font->largePage}) {
        if (page == nullptr) continue;
        FUZZ_CHECK(page->width != 0 && (page->width & (page->width - 1)) == 0 && page->height != 0 &&
                       (page->height & (page->height - 1)) == 0,
                   "a bound font's page is not a power-of-two page");
    }
    const char16_t probe[] = {u'A', u'V', u'b', u' ', u'T', u'o', u'.', 0xE9, u'W', 0x4E2D, 0xFFFF, 1, 0};
    for (char16_t c : probe) {
        const FONT2_GLYPH* g = Font2_FindGlyph(font, static_cast<uint16_t>(c));
        if (g == nullptr) continue;
        if (mesh != nullptr && font->smallMaterialId != 0)
            FUZZ_CHECK(g->smallPart < static_cast<int32_t>(mesh->subsetCount), "a bound glyph's part past its mesh");
        for (char16_t next : probe) Font2_Kerning(font, g, static_cast<uint16_t>(c), next);
        Font2_MeasureChar(font, c, u'V');
    }
    Font2_MeasureString(font, probe, 12);
}

void Run(const uint8_t* data, uint32_t size)
{
    FUZZ_RESOURCE_ENV& env = *Fuzz_SceneEnv();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("fonts.iff"), data, size), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("fonts.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            RESOURCE_DIRECTORY* dir = context.directory;
            for (uint32_t i = 0; i < dir->resourceCount && i < 16; ++i) {
                const RESOURCE_RECORD* r = dir->resources[i];
                if (r->type != RESOURCE_TYPE_FONT2) continue;
                void* model = Resource_Query(&env.global, 0,
                                             RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, r->name, r->type, nullptr, 0});
                for (int32_t f = 0; model != nullptr && f < 4; ++f)
                    if (const FONT2* font = FontGlyph_Get(model, f)) UseFont(font);
            }
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    env.CheckClean(before, "a font archive");
}

const FUZZ_TARGET kTarget = {"fontarchive", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
