// Scouting reports: what a team believes of a draft prospect. Each projected rating deviates from
// the truth by a growth factor fixed per prospect and an accuracy pattern that the team's
// scouting points and the league's board rounds walk along; from the projections come ten
// category grades, strength and weakness lines and a comparison with a current league player.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct PROSPECT_ENTRY;

enum : int32_t {
    SCOUT_CATEGORIES = 10,
    SCOUT_CATEGORY_OVERALL = 0,
    SCOUT_CATEGORY_POTENTIAL = 1,
    // Knowledge a projection uses: the team's current knowledge, as of its previous report, or
    // the league's common knowledge (any other value).
    SCOUT_MODE_COMMON = 0,
    SCOUT_MODE_PREVIOUS = 1,
    SCOUT_MODE_NOW = 2,
    SCOUT_GRADE_MAX = 14,
    SCOUT_ACCURACY_ROWS = 7,
    SCOUT_ACCURACY_STEPS = 12,
    SCOUT_COMPOSITE_GRADES = 4,
};

enum : uint32_t {
    SCOUT_TEXT_EMPTY = 0x6BFC2F1Bu,
    SCOUT_TEXT_NO_STRENGTH = 0x4D21452Bu,
    SCOUT_TEXT_NO_MORE_STRENGTHS = 0x78C3B1FBu,
    SCOUT_TEXT_NO_MORE_WEAKNESSES = 0x35686C65u,
    SCOUT_TEXT_NO_WEAKNESS = 0xED864BF9u,
    SCOUT_TEXT_COMPARISON = 0xAF5BEF1Bu,  // {0} last name, {1} first name
    SCOUT_TEXT_NO_COMPARISON = 0x7D00FF51u,
};

struct SCOUT_CATEGORY {
    const char* name;
    int32_t low, high;
    int32_t count;
    int32_t attributes[4];  // -1: the projected overall
    int32_t weights[4];
};
const SCOUT_CATEGORY* Scout_GetCategory(int32_t category);

// 1 when the player is taller than his position's bound (the comparison table's size class).
int32_t Scout_SizeClass(const PLAYER_RECORD* player);
// The prospect's own number (his weight truncated plus the codes of the first two letters of
// his first name and the first letter of his last name) and his accuracy row 0..6.
int32_t Scout_ProspectNumber(const PLAYER_RECORD* player);
int32_t Scout_AccuracyRow(const PLAYER_RECORD* player);

// The projection of one rating (attribute 0..49) as the team knows it, 50..99; the true value
// clamped to 50..99 for a rating no scout projects.
int32_t Scout_ProjectAttribute(const PROSPECT_ENTRY* entry, int32_t attribute, int32_t mode, const TEAM_RECORD* team);
// The overall of the projections at the prospect's position, 50..99.
int32_t Scout_ProjectedOverall(const PROSPECT_ENTRY* entry, int32_t mode, const TEAM_RECORD* team);
// x times the projected potential plus (1 - x) times the projected overall (x clamped to 0..1).
float Scout_ProspectValue(const PROSPECT_ENTRY* entry, const TEAM_RECORD* team, float x, int32_t mode);

// Grade 0..14 of a category: the coarse 1, 4, 7, 10, 13 until the team's second report.
int32_t Scout_GetGrade(const PROSPECT_ENTRY* entry, int32_t category, const TEAM_RECORD* team, int32_t mode);
// The prospect's own order of the ten categories.
void Scout_GetCategoryOrder(const PROSPECT_ENTRY* entry, int32_t out[SCOUT_CATEGORIES]);

// Strengths and weaknesses as the active team knows them now.
int32_t Scout_IsStrong(const PROSPECT_ENTRY* entry, int32_t category);
int32_t Scout_IsWeak(const PROSPECT_ENTRY* entry, int32_t category);
int32_t Scout_CountStrong(const PROSPECT_ENTRY* entry);
int32_t Scout_CountWeak(const PROSPECT_ENTRY* entry);
// The n-th strong / weak category in the prospect's order, or -1.
int32_t Scout_GetNthStrong(const PROSPECT_ENTRY* entry, int32_t n);
int32_t Scout_GetNthWeak(const PROSPECT_ENTRY* entry, int32_t n);
// The category's phrase for the prospect's grade; the empty text for a middle grade.
void Scout_GetCategoryText(const PROSPECT_ENTRY* entry, int32_t category, TEXT_HANDLE* out);
// Line n of the strengths / weaknesses page: as many lines as the team's scouting points allow.
void Scout_GetStrengthLine(TEXT_HANDLE* out, const PROSPECT_ENTRY* entry, int32_t n);
void Scout_GetWeaknessLine(TEXT_HANDLE* out, const PROSPECT_ENTRY* entry, int32_t n);
// One of four combined grades: 0 scoring, 1 defence, 2 rebounding, 3 overall.
int32_t Scout_GetCompositeGrade(const PROSPECT_ENTRY* entry, int32_t which);
// "Reminds the scouts of" a league player of his position, size and projected level, or the
// text that there is none; the caller releases it.
TEXT_HANDLE Scout_GetComparisonText(const PLAYER_RECORD* player);
