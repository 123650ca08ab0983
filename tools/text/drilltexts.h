// The drill descriptions' keyed string table "drill_descriptions" (package "GLOBAL"): for each
// challenge type's key (its name, and "ATTACK_BASKET_ALT") a title entry and two line entries,
// each a text id, with the placeholder English texts those ids name.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/archive/archive.h"
#include "tools/text/textwriter.h"

constexpr uint32_t DRILL_TEXT_LINE_KIND = 0x3a06ac3du;
constexpr uint32_t DRILL_TEXT_TITLE_KIND = 0x6de44026u;
constexpr uint32_t DRILL_TEXT_FIRST_ID = 0x7d400u;  // three ids a key: title, line 1, line 2

std::vector<KEYED_STRING_ROW> DrillTexts_DescriptionRows();
std::vector<TEXT_TABLE_ROW> DrillTexts_EnglishRows();
// Adds the table as a keyed string resource into a block of an archive being written.
void DrillTexts_AddDescriptions(ARCHIVE_WRITER* writer, uint32_t block);
