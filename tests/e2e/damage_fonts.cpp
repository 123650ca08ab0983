// Writes a fonts.iff that a user's replacement might have damaged: the sample fonts' names, each
// font written from the typeface and then given a glyph page of an impossible size (three
// quarters of its width, so its texels still lie inside the block). The program must refuse each
// font and show its text in the debug font.
//
//   e2e_damage_fonts OUT.iff
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/model.h"
#include "gfx/texture.h"
#include "tools/archive/archive.h"
#include "tools/text/fontwriter.h"
#include "zqresource/resource.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_damage_fonts OUT.iff\n");
        return 2;
    }
    std::vector<char16_t> characters;
    for (char16_t c = 0x20; c < 0x7F; ++c) characters.push_back(c);
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    for (const char* name : {"font_0", "font_1", "font_2", "font_3", "font_4", "font_5", "font_6", "font_7", "font_small"}) {
        FONT_WRITER_FACE face;
        face.typeface = FontWriter_TypefacePath(false);
        std::vector<uint8_t> main, graphics;
        std::string error;
        if (!FontWriter_Write(face, characters, &main, &graphics, &error)) {
            std::fprintf(stderr, "e2e_damage_fonts: %s\n", error.c_str());
            return 1;
        }
        // The model's texture table (a self-relative reference at 0x24): its first record is the page.
        uint32_t textures;
        std::memcpy(&textures, &main[0x24], 4);
        textures += 0x24 - 1;
        uint16_t width;
        std::memcpy(&width, &main[textures + offsetof(TEXTURE_RECORD, width)], 2);
        const uint16_t odd = static_cast<uint16_t>(width / 4 * 3);
        std::memcpy(&main[textures + offsetof(TEXTURE_RECORD, width)], &odd, 2);
        const uint32_t r = w.AddResource(Hash_Narrow(name), RESOURCE_TYPE_FONT2);
        w.SetData(r, dram, main);
        w.SetData(r, vram, graphics);
    }
    return Archive_SaveFile(argv[1], w.WriteStatic()) ? 0 : 1;
}
