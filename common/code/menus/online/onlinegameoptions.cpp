/*
 * Answers row visibility from the setting words passed in and keeps no state of its own. The frame
 * rule feeds the row rule: clearing the switches makes r11 and r12 zero, which hides rows 13 to
 * 30, although those rows do not test the third word themselves.
 */
#include "common/code/menus/online/onlinegameoptions.h"

#include "common/code/online/onlinematch.h"
#include "common/code/online/onlinesettings.h"

int32_t OnlineGameOptions_IsRowHidden(int32_t row, const ONLINE_GAME_SETTINGS* s)
{
    if (s == nullptr || row < 0 || row >= ONLINE_SETTINGS_ROWS) return 1;
    // The first three setting words, and the values of rows 11, 12, 31 and 32 (fields 10, 11, 30, 31).
    const int32_t w0 = s->lists[0], w1 = s->lists[1], w2 = s->lists[2];
    const int32_t r11 = s->switches[1], r12 = s->switches[2], r31 = s->lists30[0], r32 = s->lists30[1];
    switch (row) {
    case 0:
    case 3: return 1;
    case 1:
    case 5: return w2 != 0;
    case 2: return w1 != 1;
    case 4: return w2 == 2;
    case 6:
    case 7:
    case 10:
    case 11:
    case 12: return w0 == 2 || w2 != 0;
    case 8:
    case 9: return w0 == 2 || w1 == 1;
    case 31:
    case 34:
    case 35: return w2 != 1;
    case 32:
    case 33: return w2 != 1 || r31 == 0;
    // Shown only while w2 is 1 and at least one of rows 31 and 32 is 0: r31 = 1 with r32 = 0 shows
    // them, 1 and 1 hides them.
    case 36:
    case 37: return w2 != 1 || (r31 != 0 && r32 != 0);
    default: break;
    }
    if (row >= 13 && row <= 16) return w0 == 2 || r11 == 0;
    return w0 == 2 || r12 == 0;  // rows 17 to 30
}

void OnlineGameOptions_ApplyFrameRule(ONLINE_GAME_SETTINGS* s)
{
    if (s == nullptr || s->lists[2] == 0) return;
    for (int32_t& value : s->switches) value = 0;
}

int32_t OnlineMatchSearch_IsRowHidden(int32_t row, const ONLINE_MATCH_SEARCH* m)
{
    if (m == nullptr || row < 0 || row >= ONLINE_MATCH_SEARCH_FIELDS) return 1;
    const int32_t* w = m->fields;
    switch (row) {
    case 0: return 1;
    case 1:
    case 4: return w[2] != 0;
    case 2: return w[1] != 1;
    case 3: return 0;
    case 5: return w[0] == 2 || w[1] != 2;
    default: return w[2] != 0 || w[0] == 2;  // rows 6 to 8
    }
}
