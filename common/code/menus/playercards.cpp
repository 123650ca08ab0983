/*
 * Reads ratings out of a player record by byte offset, and draws and sorts the list cells that
 * show a player's graded attributes. The rating readers turn a record offset into an index of the
 * ratings array and give a fixed value when they are handed no record. Drawing and comparing both
 * go through CellPlayer, which turns a cell into its row's player and its column's attribute.
 */
#include "common/code/menus/playercards.h"

#include <cstddef>

#include "common/code/menus/menulist_local.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/grades.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

namespace {

constexpr int32_t kRatingsStart = static_cast<int32_t>(offsetof(PLAYER_RECORD, ratings));
// Exclusive end: an offset is valid from kRatingsStart up to kRatingsEnd - 1.
constexpr int32_t kRatingsEnd = kRatingsStart + static_cast<int32_t>(sizeof(PLAYER_RECORD::ratings));
constexpr int32_t kRawStart = 471;
constexpr uint32_t kAttributeFormat = 0xFDFBD2B5u;

// The cell's player and attribute: the item of its row and the id of its column.
const PLAYER_RECORD* CellPlayer(MENU_LIST* list, LIST_CELL* cell, int32_t* attribute)
{
    int32_t row = -1, column = -1;
    MenuList_CellToRowColumn(list, cell, &row, &column);
    *attribute = list->columnIds != nullptr && column >= 0 && column < list->columns
                     ? static_cast<int32_t>(list->columnIds[column]) : -1;
    if (row < 0 || row >= list->rows) return nullptr;
    // The row id is the record's address itself, so a list using this cell must have player
    // pointers as its row ids.
    return reinterpret_cast<const PLAYER_RECORD*>(static_cast<uintptr_t>(MenuList_GetRowId(list, row)));
}

}  // namespace

int32_t PlayerRating_Clamped(const PLAYER_RECORD* player, int32_t offset)
{
    if (player == nullptr || offset < kRatingsStart || offset >= kRatingsEnd) return PLAYER_RATING_MIN;
    const int32_t v = player->ratings[offset - kRatingsStart];
    // A stored 30 reads as 50, 72 stays 72 and 120 reads as 99.
    return v < PLAYER_RATING_MIN ? PLAYER_RATING_MIN : (v > PLAYER_RATING_MAX ? PLAYER_RATING_MAX : v);
}

int32_t PlayerRating_ClampedA(const PLAYER_RECORD* player) { return PlayerRating_Clamped(player, 438); }
int32_t PlayerRating_ClampedB(const PLAYER_RECORD* player) { return PlayerRating_Clamped(player, 441); }

int32_t PlayerRating_Raw(const PLAYER_RECORD* player, int32_t index)
{
    if (player == nullptr || index < 0 || index > 3) return 0;
    // Index 2 reads record byte 473. There is no clamp here, so values outside 50 to 99 come
    // through.
    return player->ratings[kRawStart + index - kRatingsStart];
}

float PlayerAttributeCell_Height(MENU_LIST* list, LIST_CELL*) { return MenuList_StyleOf(list)->rowHeight; }

void PlayerAttributeCell_Draw(MENU_LIST* list, LIST_CELL* cell, float x, float y, float height, float width)
{
    if (list == nullptr || cell == nullptr) return;
    int32_t attribute = -1;
    const PLAYER_RECORD* player = CellPlayer(list, cell, &attribute);
    TEXT_HANDLE value, empty, text;
    // Without a player the value stays empty, and the format below still gets its two arguments.
    if (player != nullptr) PlayerGrade_GetMarkText(&value, player, attribute);
    const TEXT_HANDLE format(kAttributeFormat);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&value), TextArg(&empty)}};
    TextHandle_MakeFormatted(&text, &format, args);
    // Raised by a quarter of the cell and kept two units inside its right edge.
    TEXT_BOX box;
    MenuList_SetupCellTextBox(&box, list, cell, x, y - height * 0.25f, height, width - 2.0f, 0, text);
    MenuList_DrawCellText(list, &box, cell->font, text, static_cast<int32_t>(width - 2.0f));
    TextHandle_Release(&text);
    TextHandle_Release(&value);
}

float PlayerAttributeCell_Compare(MENU_LIST* list, LIST_CELL* a, LIST_CELL* b, int32_t, int32_t)
{
    int32_t attributeA = -1, attributeB = -1;
    const PLAYER_RECORD* pa = CellPlayer(list, a, &attributeA);
    const PLAYER_RECORD* pb = CellPlayer(list, b, &attributeB);
    const int32_t va = pa != nullptr ? PlayerGrade_GetMark(pa, attributeA) : 0;
    const int32_t vb = pb != nullptr ? PlayerGrade_GetMark(pb, attributeB) : 0;
    const int32_t ga = pa != nullptr ? PlayerGrade_GetLevel(pa, attributeA) : 0;
    const int32_t gb = pb != nullptr ? PlayerGrade_GetLevel(pb, attributeB) : 0;
    // The mark only breaks ties: levels 3 and 2 give 1 whatever the marks, while equal levels with
    // marks 70 and 75 give -5. A cell without a player counts as level 0, mark 0.
    return static_cast<float>(ga == gb ? va - vb : ga - gb);
}
