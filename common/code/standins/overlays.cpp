#include "common/code/standins/overlays.h"

#include "common/code/standins/standin.h"

void Tutorial_ResetOverlay() {
    STANDIN_RECORD();
}
