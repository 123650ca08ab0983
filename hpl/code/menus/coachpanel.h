// A coach panel: one page of one side's coaching panel, an overlay element whose layout has a
// cursor element (named by the page type) and a side element. The panel keeps its cursor, scroll
// and row selection, plays the cursor's move and idle animations and runs the page's left, right,
// alternate and confirm actions; its idle timer closes an on-the-fly page after 6 s without input.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct OVERLAY_ELEMENT;
struct COURT_ACTOR;

struct COACH_PANEL {
    float sliderCache[6];  // page 1: the strategy values when the page was last loaded
    float idleTimer;
    int32_t cursor;     // visible row
    int32_t column;     // page 3: 0 the double-team level, 1 the pressure level
    int32_t setCursor;  // page 8: 0..7
    int32_t scroll;     // first list row shown
    int32_t pageType;
    OVERLAY_ELEMENT* overlay;
    NAME_HASH pendingAnimation;  // played on the cursor element once its animation ends; 0 none
    int32_t side;
    int32_t selection[12];
};

// Animation names of the panel layouts.
extern const NAME_HASH COACH_CURSOR_ELEMENTS[9];
constexpr NAME_HASH COACH_AWAY_SIDE_ELEMENT = 0xA4E6AE49u;
constexpr NAME_HASH COACH_HOME_SIDE_ELEMENT = 0xEDEA9D64u;
constexpr NAME_HASH COACH_SHOW_ANIMATION = 0xE125C6D6u;
constexpr NAME_HASH COACH_FIRST_SHOW_ANIMATION = 0x32BACC3Du;
extern const NAME_HASH COACH_MOVE_DOWN_ANIMATIONS[6];
extern const NAME_HASH COACH_MOVE_UP_ANIMATIONS[6];
extern const NAME_HASH COACH_IDLE_DOWN_ANIMATIONS[6];
extern const NAME_HASH COACH_IDLE_UP_ANIMATIONS[6];
// Rows shown by page type.
extern const int32_t COACH_ROWS_SHOWN[9];

void CoachPanel_Init(COACH_PANEL* panel, int32_t pageType, int32_t side, int32_t withOverlay);
void CoachPanel_Show(COACH_PANEL* panel);
void CoachPanel_ShowFirst(COACH_PANEL* panel);
void CoachPanel_Hide(COACH_PANEL* panel);
void CoachPanel_Update(COACH_PANEL* panel, float dt);
void CoachPanel_PlayPending(COACH_PANEL* panel);
void CoachPanel_LoadSliders(COACH_PANEL* panel);
void CoachPanel_MoveCursor(COACH_PANEL* panel, int32_t up);
void CoachPanel_CycleSet(COACH_PANEL* panel, int32_t backwards);
void CoachPanel_Left(COACH_PANEL* panel);
void CoachPanel_Right(COACH_PANEL* panel);
void CoachPanel_Alternate(COACH_PANEL* panel);
void CoachPanel_Confirm(COACH_PANEL* panel, COURT_ACTOR* player);
int32_t CoachPanel_RowCount(const COACH_PANEL* panel);
// The side's current panel (null for a side outside 0..1).
COACH_PANEL* CoachPanel_Current(int32_t side);
COACH_PANEL* CoachPanel_Get(int32_t side, int32_t pageType);
