// Builder of the animation name table and the clip catalogue from text, and the writer of the
// C++ source that holds the program's bank, name table and catalogue.
//
// Name table: one row a line, "ROW NAME", rows 0.. in order, every row once.
// Catalogue: one row a line, "ROW clip NAME" or "ROW set NAME" (a two-participant clip set)
// or "ROW none", rows 0.. in order, every row once. '#' starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/anim/scriptasm.h"

struct ANIM_NAME_ROW {
    std::string name;
    uint32_t hash;
};

struct ANIM_CATALOGUE_SOURCE_ROW {
    std::string clip;  // empty: none
    uint32_t hash;     // 0 for none
    bool hasVariants;
};

bool AnimCatalogue_ParseNames(const std::string& text, uint32_t rows, std::vector<ANIM_NAME_ROW>* out,
                              std::string* error);
bool AnimCatalogue_ParseCatalogue(const std::string& text, uint32_t rows, std::vector<ANIM_CATALOGUE_SOURCE_ROW>* out,
                                  std::string* error);
// Refuses a name the bank does not hold.
bool AnimCatalogue_CheckNamesResolve(const std::vector<ANIM_NAME_ROW>& names, const SCRIPT_ASM_RESULT& bank,
                                     std::string* error);
std::string AnimCatalogue_WriteSource(const SCRIPT_ASM_RESULT& bank, const std::vector<ANIM_NAME_ROW>& names,
                                      const std::vector<ANIM_CATALOGUE_SOURCE_ROW>& catalogue);
