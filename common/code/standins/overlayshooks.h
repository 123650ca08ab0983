// Stand-ins: in-game overlays: the dunk-contest overlays and the running list the break skip
// resets.
#pragma once

#include <cstdint>

void DunkOverlay_Update(float dt);
void GameOverlays_ResetRunning();
