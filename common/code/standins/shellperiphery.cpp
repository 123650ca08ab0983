/*
 * Logs the boot-up steps in call order, with the heap's address and the frame time's float bits as
 * arguments.
 */
#include "common/code/standins/shellperiphery.h"

#include "common/code/standins/standin.h"

void Bootup_Start(ZQHEAPINTERFACE* heap) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(heap));
}

void Bootup_Show() {
    STANDIN_RECORD();
}

void Bootup_Update(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void Bootup_Draw() {
    STANDIN_RECORD();
}
