// The box-score history's save form: the four season bytes, 256 game records whose lines name
// their players by roster index, and the count in use. Also the lookups by date and player.
#pragma once

#include <cstdint>

#include "common/code/gamemodes/leaguemode.h"

enum : uint32_t { BOXSCORE_SAVE_SIZE = 149512 };

// Field widths of a line's packed statistics; wider values are kept at the field's largest value.
enum : uint32_t {
    BOXSCORE_BITS_SHOT = 7,
    BOXSCORE_BITS_ENTRY110 = 4,
    BOXSCORE_BITS_MINUTES = 7,
    BOXSCORE_BITS_ENTRY109 = 6,
    BOXSCORE_BITS_ENTRY96 = 5,
};

void BoxScoreHistory_Save(const LEAGUE_MODE_STATE* state, void* block);
void BoxScoreHistory_Load(const void* block, LEAGUE_MODE_STATE* state);
void BoxScoreHistory_Pack(const BOXSCORE_HISTORY* history, void* block);
void BoxScoreHistory_Unpack(const void* block, BOXSCORE_HISTORY* history);
// Whether a saved history may be unpacked: its count at most 256 and every line's player index
// inside the roster or empty. On refusal the reason goes to *error.
int32_t BoxScoreHistory_Check(const void* block, const char** error);

BOXSCORE_RECORD* BoxScore_FindGame(PACKED_DATE date);
BOXSCORE_LINE* BoxScore_FindPlayerLine(BOXSCORE_RECORD* game, const PLAYER_RECORD* player);

// Line fields (values saturate at their field widths).
struct BOXSCORE_LINE_VALUES {
    int32_t fieldGoalsAttempted, fieldGoalsMade, threesAttempted, threesMade, entry110;
    int32_t freeThrowsAttempted, freeThrowsMade, entry97, entry111, injured;
    int32_t minutes, entry108, entry112, entry109, entry96, entry116;
};
void BoxScoreLine_Set(BOXSCORE_LINE* line, const BOXSCORE_LINE_VALUES& values);
BOXSCORE_LINE_VALUES BoxScoreLine_Get(const BOXSCORE_LINE* line);
int32_t BoxScoreLine_GetPoints(const BOXSCORE_LINE* line);
