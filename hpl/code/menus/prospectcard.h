// The prospect card: three pages about the draft prospect chosen on a scouting or draft screen,
// whose grade rows show what the active team's scouts make of him, in green where the latest
// report raised a grade and in red where it lowered one.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PROSPECT_ENTRY;
struct LAYOUT_CALLBACK_TABLE;

enum : int32_t {
    PROSPECT_CARD_PAGES = 3,
    PROSPECT_CARD_ROWS = 10,
    PROSPECT_CARD_HEADERS = 3,
    PROSPECT_CARD_PAGE_ROWS = 3,
    PROSPECT_CARD_DRAFT_PHASE = 6,
};

enum : uint32_t {
    PROSPECT_CARD_COLOUR_RAISED = 0xFF208020u,
    PROSPECT_CARD_COLOUR_LOWERED = 0xFFC04040u,
    PROSPECT_CARD_TEXT_LABEL_FIRST = 0xE5461219u,
    PROSPECT_CARD_TEXT_PAGE_TITLE_0 = 0x21907581u,
    PROSPECT_CARD_TEXT_PAGE_TITLE_1 = 0x2DF98FF6u,
    PROSPECT_CARD_TEXT_PAGE_TITLE_2 = 0xB426D09Au,
    PROSPECT_CARD_TEXT_HEADER_1 = 0x191A41E1u,
    PROSPECT_CARD_TEXT_HEADER_2 = 0x91CC750Fu,
    PROSPECT_CARD_TEXT_CLASS = 0x8BBAE4D1u,       // the class text
    PROSPECT_CARD_TEXT_COMPARISON = 0x1E3B99E9u,  // the comparison text
    PROSPECT_CARD_TEXT_LEVEL = 0x7978CEAAu,       // the scouting level, an integer
};

// The label text of grade row n (0..9): the first is fixed, the other nine follow in our range.
constexpr uint32_t ProspectCard_LabelText(int32_t n)
{
    return n == 0 ? PROSPECT_CARD_TEXT_LABEL_FIRST : 0x5B2D07FFu + 2u * static_cast<uint32_t>(n);
}

struct PROSPECT_CARD_STATE {
    PROSPECT_ENTRY* prospect;
    int32_t page;  // 0, 1 or 2
};
PROSPECT_CARD_STATE* ProspectCard_GetState();

// The card of the prospect the calling screen put in portrait slot 0 (its selected row): the draft
// form while the draft runs. Nothing when the slot holds no listed prospect.
void ProspectCard_Open(MENU_CONTROLLER* controller);
void ProspectCard_NextPage();
void ProspectCard_PreviousPage();

// The team's scouting level for the prospect: its reports count, 0 for a team without a slot.
int32_t ProspectCard_ScoutingLevel(const PROSPECT_ENTRY* entry);
// The colour of grade row r, or 0 to keep the default: only for a scouted prospect, comparing the
// grade one level lower with the current one; row 1 from level 2 on.
uint32_t ProspectCard_GradeColour(int32_t row);
// The texts of the layout's fields (out is released first).
void ProspectCard_GradeText(TEXT_HANDLE* out, int32_t row);
void ProspectCard_HeaderText(TEXT_HANDLE* out, int32_t header);
void ProspectCard_PageRowText(TEXT_HANDLE* out, int32_t row);

extern const LAYOUT_CALLBACK_TABLE ProspectCard_LayoutCallbacks;
extern const MENU_DEFINITION ProspectCardMenu;
extern const MENU_DEFINITION ProspectCardMenu_Draft;
