// Writer of VIP avatar archives: one small texture resource per avatar number, named by the
// number's three digits ("000" to "070"), and the fallback texture.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"

constexpr NAME_HASH AVATAR_WRITER_FALLBACK = 0x36657114u;

// An archive writer holding a main and a graphics block with the textures of `numbers` (each
// an 8 x 8 A8R8G8B8 texture filled with its number), and the fallback when asked.
ARCHIVE_WRITER AvatarWriter_Build(const std::vector<int32_t>& numbers, bool fallback);
// Adds one 8 x 8 texture resource of that name whose texels hold `fill`.
void AvatarWriter_AddTexture(ARCHIVE_WRITER* writer, NAME_HASH name, uint32_t fill);
