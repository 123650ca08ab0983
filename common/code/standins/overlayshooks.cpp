#include "common/code/standins/overlayshooks.h"

#include "common/code/standins/standin.h"

void DunkOverlay_OnAttempt() { STANDIN_RECORD(); }
void DunkOverlay_SetGatherKind(int32_t kind) { STANDIN_RECORD(kind); }
void DunkOverlay_SetFinishKind(int32_t kind) { STANDIN_RECORD(kind); }
void DunkOverlay_ShowMeter(float time) { STANDIN_RECORD(StandIn_FloatWord(time)); }
void DunkOverlay_HideMeter() { STANDIN_RECORD(); }
void DunkOverlay_ClearTimers() { STANDIN_RECORD(); }
void DunkOverlay_StopAll() { STANDIN_RECORD(); }

void GameOverlays_ResetRunning() { STANDIN_RECORD(); }

void Overlay_HideAll() { STANDIN_RECORD(); }
