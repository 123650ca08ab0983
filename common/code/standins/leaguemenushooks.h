// Stand-ins: the league screens' coach clipboard and the street settings' controller rules.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The in-game menus and the timeout: a menu holds the timeout clock, a menu refuses the timeout;
// the overlays' intro skip test.
int32_t Menu_TimeoutHeld();
int32_t Menu_RefusesTimeout();
int32_t Overlay_IntroSkipTest();

struct PLAYER_RECORD;

// The coach clipboard and the street settings' controller rules.
int32_t CoachClipboard_IsOpen();
void CoachClipboard_Request(int32_t away);
void CoachClipboard_CloseAll();
void* CoachClipboard_GetTeamState(int32_t side);
int32_t Street_UsesPlayerControllers(int32_t setting);
int32_t Street_GetPlayerController(PLAYER_RECORD* player);

// The gameplay's draw hand-over and indicators.
int32_t CoachClipboard_GetController(int32_t side);

// The coaching clipboard as the gestures drive it: a team's page (0 while closed, unless
// "CoachClipboard_GetPage" is set), and its operations (recorded).
int32_t CoachClipboard_GetPage(int32_t team);
void CoachClipboard_Open(int32_t team, int32_t controller, int32_t page);
void CoachClipboard_MoveCursor(int32_t team, int32_t axis, int32_t direction);
void CoachClipboard_ChooseItem(int32_t team, int32_t item);
void CoachClipboard_Confirm(int32_t team, COURT_ACTOR* player);
void CoachClipboard_Close(int32_t team);
