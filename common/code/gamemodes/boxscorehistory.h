// The box-score history of the last 256 games of the season, oldest first, inside the league-mode
// state: adding games, finding a game or a player's lines, the packed line fields, and the save
// form (the four season bytes, 256 game records whose lines name their players by roster index,
// and the count in use).
#pragma once

#include <cstdint>

#include "common/code/gamemodes/leaguemode.h"

struct SCHEDULE_GAME;

enum : uint32_t { BOX_SCORE_SAVE_SIZE = 149512 };

// Field widths of a line's packed statistics; wider values are kept at the field's largest value.
enum : uint32_t {
    BOX_SCORE_BITS_SHOT = 7,
    BOX_SCORE_BITS_FOULS = 4,
    BOX_SCORE_BITS_MINUTES = 7,
    BOX_SCORE_BITS_BLOCKS = 6,
    BOX_SCORE_BITS_OFFENSIVE_REBOUNDS = 5,
};

void BoxScoreHistory_Save(const LEAGUE_MODE_STATE* state, void* block);
void BoxScoreHistory_Load(const void* block, LEAGUE_MODE_STATE* state);
void BoxScoreHistory_Pack(const BOX_SCORE_HISTORY* history, void* block);
void BoxScoreHistory_Unpack(const void* block, BOX_SCORE_HISTORY* history);
// Whether a saved history may be unpacked: its count at most 256 and every line's player index
// inside the roster or empty. On refusal the reason goes to *error.
int32_t BoxScoreHistory_Check(const void* block, const char** error);

// Line fields (values saturate at their field widths).
struct BOX_SCORE_LINE_VALUES {
    int32_t fieldGoalsAttempted, fieldGoalsMade, threesAttempted, threesMade, fouls;
    int32_t freeThrowsAttempted, freeThrowsMade, defensiveRebounds, assists, injured;
    int32_t minutes, steals, turnovers, blocks, offensiveRebounds, plusMinus;
};
void BoxScoreLine_Set(BOX_SCORE_LINE* line, const BOX_SCORE_LINE_VALUES& values);
BOX_SCORE_LINE_VALUES BoxScoreLine_Get(const BOX_SCORE_LINE* line);

// ---- The history: the last 256 games, oldest first ----
void BoxScoreHistory_Clear();
// The record for a new game of that key, to fill; a full history drops its oldest game first.
BOX_SCORE_GAME* BoxScoreHistory_AddGame(PACKED_DATE key);
// The stored game of that key (the search stops at the first later key); null when absent.
BOX_SCORE_GAME* BoxScoreHistory_FindGame(PACKED_DATE key);
// The player's run of games played, newest first: a line with no minutes ends it.
int32_t BoxScoreHistory_CountPlayerGames(const PLAYER_RECORD* player);
// The n-th (from 0) most recent line of that run; null past it.
BOX_SCORE_LINE* BoxScoreHistory_GetPlayerLine(const PLAYER_RECORD* player, int32_t n);
// The n-th most recent line of the player, one a game, whatever its minutes.
BOX_SCORE_LINE* BoxScoreHistory_GetPlayerGameLine(const PLAYER_RECORD* player, int32_t n);
int32_t BoxScoreHistory_CountPlayerAppearances(const PLAYER_RECORD* player);
// The scheduled game and side (0 home, 1 away) of a stored line; null (side -1) outside the store.
SCHEDULE_GAME* BoxScoreHistory_LocateLine(const BOX_SCORE_LINE* line, int32_t* side);

BOX_SCORE_LINE* BoxScoreGame_FindPlayerLine(BOX_SCORE_GAME* game, const PLAYER_RECORD* player);
int32_t BoxScoreGame_LineIndex(const BOX_SCORE_GAME* game, const BOX_SCORE_LINE* line);  // 0-11, 0 outside
// The side's top scorer (ties to the later line) and his points; null for an empty side.
PLAYER_RECORD* BoxScoreGame_TopScorer(BOX_SCORE_GAME* game, int32_t side, int32_t* points);

// ---- What the news finds in one stored game ----
// Headline subjects of the finds. A record's subject names its category and whether the player's
// side won; the others have a second form for a game that went to overtime (flag word 1 or more).
enum : uint32_t {
    BOX_SCORE_SUBJECT_RECORD_POINTS = 0x7C3A5300u,  // + 2 x category index (points, rebounds,
                                                    // assists, steals, blocks) + 1 on the losing side
    BOX_SCORE_SUBJECT_MILESTONE_POINTS = 0x7C3A5320u,  // + 2 x (points, rebounds, assists) + overtime
    BOX_SCORE_SUBJECT_TRIPLE_DOUBLE = 0x7C3A5340u,     // + overtime
    BOX_SCORE_SUBJECT_QUADRUPLE_DOUBLE = 0x7C3A5342u,  // + overtime
    BOX_SCORE_SUBJECT_TOP_SCORER = 0x7C3A5344u,        // + overtime
    BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS = 0x7C3A5346u,  // + 2 x (points, rebounds, assists) + overtime
    BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS = 0x7C3A534Cu,  // + 2 x (points, rebounds, assists) + overtime
    BOX_SCORE_RECORD_TEAM = 0,    // the find equals only the team's own record
    BOX_SCORE_RECORD_LEAGUE = 1,  // it equals the league-wide record
};
// The first line (home side first) whose points, rebounds, assists, steals or blocks above their
// minimums equal a single-game record of the records book (`playoff` picks the playoff book):
// the league-wide record first, then the team's own. 1 when found, with the player, the value,
// the subject and the record's kind.
int32_t BoxScoreGame_FindRecordPerformance(BOX_SCORE_GAME* game, int32_t playoff, int32_t winningSide,
                                           PLAYER_RECORD** player, int32_t* value, uint32_t* subject, int32_t* kind);
// The first line whose player's career points, rebounds or assists passed a milestone in this
// game (the career totals already hold it). 1 when found.
int32_t BoxScoreGame_FindMilestone(BOX_SCORE_GAME* game, int32_t winningSide, int32_t* value, uint32_t* subject,
                                   PLAYER_RECORD** player);
// The side's best multi-category game (most categories of 10 or more, three at least; ties by more
// points); else, with flag A, the first of its top scorer, top rebounder (above 10) and top assist
// maker (above 9) in at least his second season who reached his career high, and with flag B too
// his season high; else its top scorer. The player, or null for an empty side.
PLAYER_RECORD* BoxScoreGame_FindBestPerformance(BOX_SCORE_GAME* game, int32_t side, int32_t* value, uint32_t* subject,
                                                int32_t flagA, int32_t flagB);

// ---- Lines: each packed statistic's get, set (kept at the field's largest value) and add
// (modulo the field's width, nothing carried into its neighbours) ----
#define BOX_SCORE_LINE_FIELD(Name)                                     \
    int32_t BoxScoreLine_Get##Name(const BOX_SCORE_LINE* line);       \
    void BoxScoreLine_Set##Name(BOX_SCORE_LINE* line, int32_t value); \
    void BoxScoreLine_Add##Name(BOX_SCORE_LINE* line, int32_t value);
BOX_SCORE_LINE_FIELD(FieldGoalsAttempted)
BOX_SCORE_LINE_FIELD(FieldGoalsMade)
BOX_SCORE_LINE_FIELD(ThreesAttempted)
BOX_SCORE_LINE_FIELD(ThreesMade)
BOX_SCORE_LINE_FIELD(Fouls)
BOX_SCORE_LINE_FIELD(FreeThrowsAttempted)
BOX_SCORE_LINE_FIELD(FreeThrowsMade)
BOX_SCORE_LINE_FIELD(DefensiveRebounds)
BOX_SCORE_LINE_FIELD(Assists)
BOX_SCORE_LINE_FIELD(Minutes)
BOX_SCORE_LINE_FIELD(Steals)
BOX_SCORE_LINE_FIELD(Turnovers)
BOX_SCORE_LINE_FIELD(Blocks)
BOX_SCORE_LINE_FIELD(OffensiveRebounds)
BOX_SCORE_LINE_FIELD(PlusMinus)
#undef BOX_SCORE_LINE_FIELD
int32_t BoxScoreLine_GetInjured(const BOX_SCORE_LINE* line);
void BoxScoreLine_SetInjured(BOX_SCORE_LINE* line, int32_t injured);
// The line's player; an empty reference is found again by its roster index and kept.
PLAYER_RECORD* BoxScoreLine_GetPlayer(BOX_SCORE_LINE* line);
void BoxScoreLine_SetPlayer(BOX_SCORE_LINE* line, PLAYER_RECORD* player);
int32_t BoxScoreLine_GetPoints(const BOX_SCORE_LINE* line);
int32_t BoxScoreLine_GetRebounds(const BOX_SCORE_LINE* line);

