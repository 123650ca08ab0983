// Stand-ins: in-game overlays: the dunk-contest overlays and the running list the break skip
// resets.
#pragma once

#include <cstdint>

// The dunk overlays' steps the contest takes: an attempt's start, the meter display during a reel and
// the timers.
void DunkOverlay_OnAttempt();
void DunkOverlay_ShowMeter(float time);
void DunkOverlay_HideMeter();
void DunkOverlay_ClearTimers();
void GameOverlays_ResetRunning();

