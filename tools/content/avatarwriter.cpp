/*
 * Builds an archive of small solid-colour textures, splitting each between two blocks: the texture
 * record in block 0 and the texels in block 1. AvatarWriter_Build adds the blocks in that order
 * before it calls AvatarWriter_AddTexture, which relies on it.
 */
#include "tools/content/avatarwriter.h"

#include <cstdio>
#include <cstring>

#include "gfx/texformat.h"
#include "gfx/texture.h"

void AvatarWriter_AddTexture(ARCHIVE_WRITER* w, NAME_HASH name, uint32_t fill) {
    alignas(16) uint8_t raw[sizeof(TEXTURE_RECORD)] = {};
    TEXTURE_RECORD& t = *reinterpret_cast<TEXTURE_RECORD*>(raw);
    t.nameHash = name;
    t.format = TEXFMT_A8R8G8B8;
    t.element.code = TEXFMT_A8R8G8B8;
    t.width = 8;
    t.height = 8;
    t.depth = 1;
    t.flags = TEXTURE_KIND_2D | 1u << TEXFLAG_LEVELS_SHIFT | TEXFLAG_UNBOUND;
    // The size is worked out from the record, so the format and dimensions must be set before
    // this.
    const uint32_t size = Texture_GetDataSize(&t);
    std::vector<uint8_t> data(size);
    for (uint32_t i = 0; i + 4 <= size; i += 4) std::memcpy(data.data() + i, &fill, 4);
    const uint32_t one = 1;  // the texels are the graphics block's data, at its start
    std::memcpy(&t.pixels, &one, 4);
    const uint32_t r = w->AddResource(name, RESOURCE_TYPE_TXTR);
    w->SetData(r, 0, raw, sizeof raw);
    w->SetData(r, 1, data);
}

ARCHIVE_WRITER AvatarWriter_Build(const std::vector<int32_t>& numbers, bool fallback) {
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    for (int32_t n : numbers) {
        // Takes the last three decimal digits with leading zeros: 47 becomes "047", and its texels
        // hold 0xFF00002F.
        char16_t name[4] = {static_cast<char16_t>(u'0' + n / 100 % 10), static_cast<char16_t>(u'0' + n / 10 % 10),
                            static_cast<char16_t>(u'0' + n % 10), 0};
        AvatarWriter_AddTexture(&w, Hash_Wide(name), 0xFF000000u | static_cast<uint32_t>(n));
    }
    if (fallback) AvatarWriter_AddTexture(&w, AVATAR_WRITER_FALLBACK, 0xFFFF00FFu);
    return w;
}
