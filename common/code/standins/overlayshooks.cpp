/*
 * Logs the overlay steps without keeping a meter, timer or running list.
 */
#include "common/code/standins/overlayshooks.h"

#include "common/code/standins/standin.h"

void DunkOverlay_OnAttempt() { STANDIN_RECORD(); }
// The time is logged as its float bits: 1.0f appears as 0x3F800000.
void DunkOverlay_ShowMeter(float time) { STANDIN_RECORD(StandIn_FloatWord(time)); }
void DunkOverlay_HideMeter() { STANDIN_RECORD(); }
void DunkOverlay_ClearTimers() { STANDIN_RECORD(); }

void GameOverlays_ResetRunning() { STANDIN_RECORD(); }

