#include "common/code/standins/inputslots.h"

#include "common/code/standins/standin.h"

void InputSync_Init() {
    STANDIN_RECORD();
}

void InputSync_SamplePads(uint16_t cameraHeading) {
    STANDIN_RECORD(static_cast<intptr_t>(cameraHeading));
}

int32_t InputSync_Exchange() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

void InputSync_Update(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void InputSlots_Draw() {
    STANDIN_RECORD();
}
