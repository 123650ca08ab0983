// Stand-ins: the league screens' coach clipboard and the street settings' controller rules.
#pragma once

#include <cstdint>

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
