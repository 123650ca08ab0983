// The tutorials' pages: the keyed string table "tutorial" (loaded under the "TUTORIAL" context),
// for each of the six tutorials' keys a title, a body and an extra entry per page, each a text id,
// and the sample wording of those ids with the page screen's counter and body formats.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/archive/archive.h"
#include "tools/text/textwriter.h"

constexpr uint32_t TUTORIAL_TEXT_TITLE_KEY = 0x2B36786Bu;
constexpr uint32_t TUTORIAL_TEXT_BODY_KEY = 0x6DC044C5u;
constexpr uint32_t TUTORIAL_TEXT_EXTRA_KEY = 0x4883B84Cu;
constexpr uint32_t TUTORIAL_TEXT_FIRST_ID = 0x7d801u;  // title, body, extra of a page, two apart (text ids are odd)

// The tutorial choice's heading and its six rows' names, two apart (static fields of the choice's
// rows scene).
constexpr uint32_t TUTORIAL_TEXT_CHOICE_HEADING = 0x7d901u;
constexpr uint32_t TUTORIAL_TEXT_ROW_FIRST = 0x7d903u;
// The six tutorials' string keys in table order.
const std::vector<uint32_t>& TutorialTexts_Keys();
// The pages of tutorial `index` (0 to 5) in the sample table.
int32_t TutorialTexts_PageCount(int32_t index);
std::vector<KEYED_STRING_ROW> TutorialTexts_PageRows();
void TutorialTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
// Adds the table as a keyed string resource into a block of an archive being written.
void TutorialTexts_AddPages(ARCHIVE_WRITER* writer, uint32_t block);
