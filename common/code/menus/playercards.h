// Player and team card widgets: the clamped rating accessors the cards, lists and statistics
// screens read.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

enum : int32_t {
    PLAYER_RATING_MIN = 50,
    PLAYER_RATING_MAX = 99,
};

// The rating byte at that offset of the record (436 to 441 or 468) held to 50..99; 50 without a
// record or for an offset outside the ratings.
int32_t PlayerRating_Clamped(const PLAYER_RECORD* player, int32_t offset);
int32_t PlayerRating_ClampedA(const PLAYER_RECORD* player);  // byte +438
int32_t PlayerRating_ClampedB(const PLAYER_RECORD* player);  // byte +441
// The bytes at +471 to +474 as stored (index 0 to 3); 0 without a record.
int32_t PlayerRating_Raw(const PLAYER_RECORD* player, int32_t index);

// The player-attribute cell of the list widget (a custom cell kind): its row item is a player and
// its column id names an attribute graded by the roster. The text is the attribute's mark text,
// the sort is by grade and then by mark.
struct MENU_LIST;
struct LIST_CELL;
float PlayerAttributeCell_Height(MENU_LIST* list, LIST_CELL* cell);
void PlayerAttributeCell_Draw(MENU_LIST* list, LIST_CELL* cell, float x, float y, float height, float width);
float PlayerAttributeCell_Compare(MENU_LIST* list, LIST_CELL* a, LIST_CELL* b, int32_t rowA, int32_t rowB);
