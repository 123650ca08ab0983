// The pictures of the franchise screens: textures of the franchise package ("FRANCHISE1", the
// coach's desk archive) found by name, bound to a material's "BaseSampler" and shown only when the
// package has them.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MATERIAL;
struct TEXTURE_RECORD;

// The name hash of "{stem}_{n:02d}" ("drillpic_03", "camppic_12"); 0 for a number outside 0..99.
NAME_HASH FranchisePicture_Numbered(const char16_t* stem, int32_t n);
// The package's texture of that name, or null (not loaded, or left unusable by its loader).
TEXTURE_RECORD* FranchisePicture_Find(NAME_HASH name);
// Binds the picture to the material's sampler (when it has one) and shows the material; hides it
// when the package has no such picture. 1 when the picture was found.
int32_t FranchisePicture_Bind(MATERIAL* material, NAME_HASH name);
// The same as a layout object callback's work: the context's material.
int32_t FranchisePicture_BindNode(void* nodeContext, NAME_HASH name);
