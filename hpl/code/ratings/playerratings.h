// Player ratings by id: raw, clamped and adjusted reads, the setters and the dirty flag of the
// league tables, the injury factor, the third position formula, age and birth dates, height,
// heads, dunk package, role factor, performance scores and small flags.
#pragma once

#include <cstdint>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

enum : int32_t {
    RATING_ID_COUNT = 52,
    RATING_STORED_COUNT = 50,
    RATING_CLAMPED_COUNT = 34,  // ids 0..33 read held to 50..99
    RATING_ID_OVERALL = 50,
    RATING_ID_THIRD = 51,
    RATING_MIN = 50,
    RATING_MAX = 99,
    POSITION_COUNT = 5,
    INJURY_TYPE_COUNT = 38,
};

// Static texts of the rating menus.
enum : uint32_t {
    RATING_TEXT_HIDDEN = 0x2B6D1E03u,        // "--"
    RATING_TEXT_NUMBER = 0x2B6D1E05u,        // "%d"
    RATING_TEXT_OVERALL_NUMBER = 0x2B6D1E07u,
    RATING_TEXT_NO_PLAYER = 0x2B6D1E09u,
};

// The name texts of the ratings: id n is RATING_TEXT_NAME_FIRST + 2n.
enum : uint32_t { RATING_TEXT_NAME_FIRST = 0x52544E00u };
// The rating's name; the empty text for an id outside 0..51.
TEXT_HANDLE Rating_GetNameText(int32_t id);

// Ids 0..33 held to 50..99, 34..49 the stored byte, 50 the overall, 51 the third formula in
// percent. A null player or an id outside 0..51 reads 0.
int32_t RosterPlayer_GetRatingById(const PLAYER_RECORD* player, int32_t id);
// Negative values store 0. Ids 0..33 store the low 8 bits and mark the league tables (id 9 is
// held to 50..99); 34..49 store the low 8 bits; other ids write nothing.
void RosterPlayer_SetRatingById(PLAYER_RECORD* player, int32_t id, int32_t value);
void RosterPlayer_SetClampedRatingById(PLAYER_RECORD* player, int32_t id, int32_t value);
int32_t RosterPlayer_GetClampedRating(const PLAYER_RECORD* player, int32_t id);

// The league rating tables' dirty flag.
void League_SetRatingTablesDirty(int32_t value);
int32_t League_GetRatingTablesDirty();

// Raw: ids 0..49 the stored byte, 50 and 51 as RosterPlayer_GetRatingById.
int32_t RosterPlayer_GetRawRating(const PLAYER_RECORD* player, int32_t id);
// The player's per-kind tendency 0..15 (the stored bytes after the ratings); 0 outside.
int32_t RosterPlayer_GetTendency(const PLAYER_RECORD* player, int32_t kind);
// Ids 0..49: the stored byte (held to 0..255) as it is, marking the league tables for ids 0..33.
void RosterPlayer_SetRawRating(PLAYER_RECORD* player, int32_t id, int32_t value);
// The adjusted rating of id 0..33: byte plus the franchise terms (left out while a game is
// loaded), times the injury factor, truncated, held to 50..99.
int32_t RosterPlayer_GetAdjustedRatingOfId(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team,
                                           int32_t lookUp);
#define ROSTER_ADJUSTED_RATING(NN) \
    int32_t RosterPlayer_GetAdjustedRating##NN(const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t lookUp);
#define ROSTER_RATING_TEXT(NN) TEXT_HANDLE* RosterPlayer_GetRatingText##NN(TEXT_HANDLE* out, const PLAYER_RECORD* player);
#define ROSTER_RATING_IDS(X)                                                                                          \
    X(00) X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) \
    X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33)
ROSTER_RATING_IDS(ROSTER_ADJUSTED_RATING)
ROSTER_RATING_IDS(ROSTER_RATING_TEXT)
// The rating text of id 0..33: the hidden-rating text in franchise mode for a player the active
// user team has not scouted, else the adjusted rating as a number.
TEXT_HANDLE* RosterPlayer_GetRatingTextOfId(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t id);
int32_t RosterPlayer_GetAdjustedRatingById(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team);
int32_t RosterPlayer_GetRating(const PLAYER_RECORD* player, int32_t id);
// Writes the franchise roster term into the stored bytes (add 1) or restores them (add 0).
void RosterPlayer_ApplyTeamDelta(PLAYER_RECORD* player, int32_t add);

float RosterPlayer_GetInjuryRatingFactor(const PLAYER_RECORD* player, int32_t id);
float RosterPlayer_GetThirdRating(const PLAYER_RECORD* player, int32_t adjusted, const TEAM_RECORD* team, int32_t lookUp);
float RosterPlayer_GetThirdRatingAdjusted(const PLAYER_RECORD* player);
float RosterPlayer_GetThirdRatingRaw(const PLAYER_RECORD* player);
int32_t RosterPlayer_GetOverallRating(const PLAYER_RECORD* player);

// Records with a 32-bit key at offset 4.
int32_t Rating_CompareAscending(const void* a, const void* b);
// Fills empty starter slots by the slot's position preferences from unpicked candidates.
void RosterPlayer_FillMissingStarters(PLAYER_RECORD* starters[5], int32_t* pickedCount, PLAYER_RECORD* const* candidates,
                                      int32_t candidateCount, PLAYER_RECORD** picked);
// Takes up to `wanted` unpicked candidates by row's preferences into the `wanted` outputs that
// end just before outputEnd; returns how many it took.
int32_t RosterPlayer_FillMissingPositionPick(int32_t* pickedCount, int32_t row, PLAYER_RECORD** outputEnd,
                                             PLAYER_RECORD* const* candidates, int32_t candidateCount, int32_t wanted,
                                             PLAYER_RECORD** picked);

int32_t RosterPlayer_GetAge(const PLAYER_RECORD* player);
void RosterPlayer_SetRandomBirthDate(PLAYER_RECORD* player, int32_t age);
int32_t Height_ToRating(float centimetres);
void RosterPlayer_StepHeightUp(PLAYER_RECORD* player);
void RosterPlayer_StepHeightDown(PLAYER_RECORD* player);
int32_t RosterPlayer_GetHeadGroupId(const PLAYER_RECORD* player);
int32_t RosterPlayer_GetHeadIdNormalised(const PLAYER_RECORD* player);
float RosterPlayer_ScaleByRoleFactor(const PLAYER_RECORD* player, float value);
void RosterPlayer_Reset(PLAYER_RECORD* player);

float Performance_Score(float a, float b, float c, float d, float e, float f);
int32_t RosterPlayer_GetPerformanceScore(const PLAYER_RECORD* player, int32_t split);
int32_t RosterPlayer_GetScoreB(const PLAYER_RECORD* player);
// The player's box-score performance averaged (truncated) over the team's scheduled games dated
// after `from` up to `to`, ending at the first playoff game; 0 when no game has a line of his.
int32_t RosterPlayer_GetAveragePerformance(const PLAYER_RECORD* player, const TEAM_RECORD* team, PACKED_DATE from,
                                           PACKED_DATE to);

// The name of the season statistics record in the player's slot 15 (its second string, else its
// first); null when the slot is outside the table.
const char16_t* RosterPlayer_GetSeasonStatName(const PLAYER_RECORD* player);
int32_t RosterPlayer_GetFlag3(const PLAYER_RECORD* player);
int32_t PlayerInjury_TypeHasFollowUp(const PLAYER_RECORD* player);

// Fills the roster's rating slots with the league's ratings.
void PlayerRatings_InstallSlots();
