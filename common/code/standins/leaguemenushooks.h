// Stand-ins: the league screens' coach clipboard.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The in-game menus and the timeout: a menu holds the timeout clock, a menu refuses the timeout;
// the overlays' intro skip test.
int32_t Menu_TimeoutHeld();
int32_t Menu_RefusesTimeout();
int32_t Overlay_IntroSkipTest();

struct PLAYER_RECORD;

// ---- The coach clipboard's panels as its callbacks read them (teams 0 home, 1 away; each the
// answer a test sets, 0 or null unless set) ----
int32_t CoachClipboard_IsOpenForActivePad(int32_t team);
int32_t CoachClipboard_HasActivePad(int32_t team);
int32_t CoachClipboard_HasNoCoach();
int32_t CoachClipboard_IsTimeoutChoiceOpen();
int32_t CoachClipboard_GetTimeoutChoice();
int32_t CoachClipboard_IsAutoSubs(int32_t team);
int32_t CoachClipboard_GetPanelLock(int32_t team);
PLAYER_RECORD* CoachClipboard_GetLinePlayer(int32_t team, int32_t line);
PLAYER_RECORD* CoachClipboard_GetOpposingPlayer(int32_t team, int32_t line);
PLAYER_RECORD* CoachClipboard_GetDefAssignment(int32_t team, int32_t line);
PLAYER_RECORD* CoachClipboard_GetGuardAssignment(int32_t team, int32_t line);
PLAYER_RECORD* CoachClipboard_GetSubEntry(int32_t team, int32_t line);
int32_t CoachClipboard_GetSubLineIndex(int32_t team, int32_t line);
int32_t CoachClipboard_GetSelectedColumn(int32_t team);
int32_t CoachClipboard_IsCellSelected(int32_t team, int32_t line, int32_t column);
int32_t CoachClipboard_GetRecSubsSelection(int32_t team);
int32_t CoachClipboard_GetLineupSetting(int32_t team, int32_t row);
int32_t CoachClipboard_IsLineupDefault(int32_t team);
int32_t CoachClipboard_GetLineupMode(int32_t team);
// Coach slider values as floats (their bits as the answer), and the maximum (1.0 unless set).
float CoachClipboard_GetSetting(int32_t team, int32_t setting);
float CoachClipboard_GetSettingMax();
int32_t CoachClipboard_ShowsLowEnergyBar();

// The player of the game and the count of his replay clips; the top three plays' outro wipe.
PLAYER_RECORD* PlayerOfTheGame_Get();
int32_t PlayerOfTheGame_GetClipCount();
int32_t TopThreePlays_IsOutroWipe();

// The coach settings' team-notice setting of a side (0 home, 1 away): 0 all notices, 1 only the
// important ones, anything else none (0 unless set).
int32_t CoachSettings_GetNoticeSetting(int32_t side);

// The player card and the bracket screen of the league screens: the team the card pages through,
// the card's opening (with a player or a box-score line), the bracket's selected series and the
// playoff screen's page restored on a series box score's back (recorded; the selection is the
// answer, -1 unless set).
struct MENU_CONTROLLER;
struct TEAM_RECORD;
void PlayerCard_SetTeam(TEAM_RECORD* team);
void PlayerCard_Open(MENU_CONTROLLER* controller, void* playerOrLine);
int32_t Bracket_GetSelection();
void Bracket_SetSelection(int32_t selection);
void PlayoffsMenu_RestorePage(MENU_CONTROLLER* controller);
