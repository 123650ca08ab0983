#include "common/code/standins/overlayshooks.h"

#include "common/code/standins/standin.h"

void DunkOverlay_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

void GameOverlays_ResetRunning() { STANDIN_RECORD(); }
