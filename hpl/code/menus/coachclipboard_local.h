// The clipboard record, shared by the clipboard and its panels.
#pragma once

#include <cstdint>

#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/menus/coachpanel.h"

struct PLAYER_RECORD;
struct TEAM_AI_RECORD;

struct COACH_SIDE_BLOCK {
    PLAYER_RECORD* sets[COACH_SETS][COACH_LIST_ROWS];  // set 0 the current order
    PLAYER_RECORD* court[COACH_COURT_SLOTS];             // the court players when the lists were built
    PLAYER_RECORD* custom[COACH_LIST_ROWS];
    int32_t playerCount;
    int32_t eligibleCount;
    int32_t currentSet;
    int32_t currentPage;
    int32_t cyclePositions[COACH_COURT_SLOTS];
    PLAYER_RECORD* matchups[COACH_COURT_SLOTS];  // per own court slot, the opponent it guards
    float inputDelay;
    int32_t changed;
    int32_t panelOpen;
    int32_t done;
    int32_t notice;
    int32_t customMode;
};

struct COACH_CLIPBOARD {
    COACH_SIDE_BLOCK sides[COACH_SIDES];
    COACH_PANEL panels[COACH_SIDES][COACH_PAGE_TYPES];
    PLAYER_RECORD* teamLists[COACH_SIDES][COACH_LIST_ROWS];
    int32_t slots[COACH_SIDES];
    float blinkTimer;
    int32_t blink;
    TEAM_AI_RECORD* requestTeam;
    int32_t requestKind;
    int32_t requestController;
    int32_t choice;
    int32_t choiceToggle;
    float choiceTimer;
    int32_t open;
    int32_t setUpDone;
    int32_t shortenWhenNoUser;
    int32_t leaving;
    int32_t enabled;
    int32_t shown;  // both panels were shown once in this timeout
};

COACH_CLIPBOARD* CoachClipboard_Record();
COACH_SIDE_BLOCK* CoachClipboard_Side(int32_t side);  // null outside 0..1
// The list the side's panel works on: the custom list in custom mode, else the current set.
PLAYER_RECORD** CoachClipboard_List(int32_t side);
// The game's side record of a clipboard side.
TEAM_AI_RECORD* CoachClipboard_Team(int32_t side);
PLAYER_RECORD* CoachClipboard_CourtPlayer(int32_t side, int32_t slot);  // slot 1..players per side
