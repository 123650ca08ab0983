// The program's bank, name table and catalogue, generated at build time from the text sources
// under tools/anim/bank by the script assembler and the catalogue builder.
#pragma once

#include <cstdint>

#include "basketball/code/ai/anmcatalogue.h"

struct ANIM_NAME_SOURCE {
    const char16_t* name;
    NAME_HASH hash;
};

struct ANIM_CATALOGUE_SOURCE {
    NAME_HASH clip;  // clip, or clip set of a variant row; 0 none
    uint32_t hasVariants;
};

extern const uint32_t kAnmBankWords[];
extern const uint32_t kAnmBankWordCount;
extern const ANIM_NAME_SOURCE kAnmNameRows[ANIM_NAME_ROWS];
extern const ANIM_CATALOGUE_SOURCE kAnmCatalogueRows[ANIM_CATALOGUE_ROWS];
