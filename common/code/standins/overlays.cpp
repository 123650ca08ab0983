#include "common/code/standins/overlays.h"

#include "common/code/standins/standin.h"

void Tutorial_ResetOverlay() {
    STANDIN_RECORD();
}

void ScoreOverlay_SetMode(int32_t mode) { STANDIN_RECORD(mode); }

void Overlay_SetSideStyle(int32_t side, int32_t style) { STANDIN_RECORD(side, style); }
