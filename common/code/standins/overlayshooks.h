// Stand-ins: in-game overlays: the dunk-contest overlays and the running list the break skip
// resets.
#pragma once

#include <cstdint>

// The dunk overlays' steps the contest takes: an attempt's start, the dunk name shown (gather and
// finish kinds), the meter display during a reel, the timers, and hiding or fading every element.
void DunkOverlay_OnAttempt();
void DunkOverlay_SetGatherKind(int32_t kind);
void DunkOverlay_SetFinishKind(int32_t kind);
void DunkOverlay_ShowMeter(float time);
void DunkOverlay_HideMeter();
void DunkOverlay_ClearTimers();
void DunkOverlay_StopAll();
void GameOverlays_ResetRunning();

// Hides the overlay elements on screen.
void Overlay_HideAll();
