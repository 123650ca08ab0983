// The franchise package's pictures: a picture for each drill challenge ("drillpic_%02d"), each
// reward camp ("camppic_%02d") and each off-season task ("taskpic_%02d"), painted from a few
// shapes so every screen that binds one finds it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"

struct ARCHIVE_WRITER;

enum : int32_t {
    FRANCHISE_PICTURE_SIZE = 32,
};

struct FRANCHISE_PICTURE {
    NAME_HASH name;
    std::vector<uint32_t> texels;  // FRANCHISE_PICTURE_SIZE squared, A8R8G8B8
};

// Every picture, in the order drills, camps, tasks.
std::vector<FRANCHISE_PICTURE> FranchisePictures_Sample();
// Adds them as textures: their records in the main block, their texels in the graphics block.
void FranchisePictures_Add(ARCHIVE_WRITER* writer, uint32_t mainBlock, uint32_t graphicsBlock);
