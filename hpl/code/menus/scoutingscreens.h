// The franchise's scouting screens: scouting players of other teams and free agents with the
// slot's scouting points, and sending the team's three scouts to draft prospects.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct PROSPECT_ENTRY;
struct FRANCHISE_SCOUT_TRIP;

enum : int32_t {
    SCOUTING_LIST_POOL = 30,
    SCOUTING_LIST_SCOUTED = 31,
    SCOUTING_LISTS = 32,
    // The points fields of the scouting page: the number, and its label.
    SCOUTING_POINTS_NUMBER = 0,
    SCOUTING_POINTS_LABEL = 1,
    // A scout's card: three labels and four lines.
    SCOUT_CARD_LABELS = 3,
    SCOUT_CARD_FIELDS = 4,
    SCOUT_LINE_SKILL = 0,
    SCOUT_LINE_STATUS = 1,
    SCOUT_LINE_PROSPECT = 2,  // on assignment only
    SCOUT_LINE_DAYS = 3,      // days until he is back, on assignment only
};

// The cues the scouting pages play as they are entered: the scouting page and the prospect
// lists one, the scouts' screen another.
constexpr const char16_t* SCOUTING_CUE_PROSPECTS = u"Ambient: Player Scouting Prospect";
constexpr const char16_t* SCOUTING_CUE_SCOUT_STATUS = u"Ambient: Scout Status";

// The players a list shows: a league team's (0..29), the free agents (30), or every player of the
// other teams and of the pool that the active slot has scouted (31).
int32_t PlayerScouting_GetList();
void PlayerScouting_SetList(int32_t list);
int32_t PlayerScouting_CountRows();
PLAYER_RECORD* PlayerScouting_GetRow(int32_t row);
int32_t PlayerScouting_IsScouted(const PLAYER_RECORD* player);
void PlayerScouting_Scout(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
// Layout text of the page's points fields (user word SCOUTING_POINTS_*).
void PlayerScouting_PointsText(void* arguments);

// A scout for the prospect, in season and playoffs only, unless one of the team's scouts already
// works on him or he is fully scouted.
void Scouting_SendScout(MENU_CONTROLLER* menu, PROSPECT_ENTRY* prospect);
// Keeps the prospect and the calling list's state and opens the scouts' screen.
void ScoutAvailability_OpenFor(PROSPECT_ENTRY* prospect, MENU_CONTROLLER* menu);
// Opening selects the first available scout; back (and an assignment) leaves for the calling list.
void ScoutAvailability_OnOpen(MENU_CONTROLLER* menu);
void ScoutAvailability_OnBack(MENU_CONTROLLER* menu);
int32_t ScoutAvailability_GetSelected();
// The cursor shows only while a prospect waits for a scout and one is available.
int32_t ScoutAvailability_IsCursorShown();
void ScoutAvailability_Assign(MENU_CONTROLLER* menu);
// The active slot's trip record of a scout place, null outside 0..2 or without a slot.
const FRANCHISE_SCOUT_TRIP* ScoutAvailability_GetTrip(int32_t scout);
// A line of a scout's card (SCOUT_LINE_*); empty for a place without a scout, and for the
// prospect and days lines while he is available.
TEXT_HANDLE ScoutAvailability_LineText(int32_t scout, int32_t line);
// Layout text of a card line: user word = scout x SCOUT_CARD_FIELDS + line.
void ScoutAvailability_Line(void* arguments);

extern const MENU_DEFINITION FranchiseMenu_PlayerScouting;
extern const MENU_DEFINITION FranchiseMenu_ScoutAvailability;
