/*
 * Builds placeholder uniform art whose names and colours derive from the team number alone, so
 * output is repeatable.
 */
#include "tools/content/uniformartwriter.h"

#include <cstdio>

#include "common/code/arena/uniformart.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/resource.h"

namespace {

NAME_HASH Named(const char* pattern, uint16_t team)
{
    // Three digits are a minimum: team 7 gives "uniform007", and the longest result,
    // "unifportrait65535", still fits.
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<unsigned>(team));
    return Hash_Narrow(text);
}

uint32_t Colour(uint16_t team, uint32_t salt)
{
    // Adding 1 keeps team 0 from reducing to the bare salt; the product wraps at 32 bits. Team 0
    // with salt 0x1234 gives 0xFF376B85.
    const uint32_t h = (team + 1u) * 2654435761u ^ salt;
    return 0xFF000000u | (h & 0x00FFFFFFu);
}

}  // namespace

NAME_HASH UniformArtWriter_ArtName(uint16_t team) { return Named("uniform%03u", team); }
NAME_HASH UniformArtWriter_PortraitName(uint16_t team) { return Named("unifportrait%03u", team); }

void UniformArtWriter_Add(ARCHIVE_WRITER* w, NAME_HASH name, uint16_t team)
{
    const UNIFORM_ART_BLOCK block{team, Colour(team, 0x1234u), Colour(team, 0xABCDu), 0};
    w->SetData(w->AddResource(name, UNIFORM_ART_TYPE), 0, &block, sizeof block);
}

void UniformArtWriter_AddEmpty(ARCHIVE_WRITER* w, NAME_HASH name) { w->AddResource(name, UNIFORM_ART_TYPE); }

ARCHIVE_WRITER UniformArtWriter_PortraitArchive(const std::vector<uint16_t>& teams)
{
    ARCHIVE_WRITER w;
    // Must be added first, since UniformArtWriter_Add stores into block 0.
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    for (uint16_t team : teams) {
        // Same salt as the art's primary colour, so the two match.
        MenuWriter_AddTexture(&w, UniformArtWriter_PortraitName(team), 16, 16, Colour(team, 0x1234u));
        UniformArtWriter_Add(&w, UniformArtWriter_ArtName(team), team);
    }
    return w;
}
