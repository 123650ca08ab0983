#include "common/code/standins/frontend.h"

#include "common/code/standins/standin.h"

void PadWatch_Init() {
    STANDIN_RECORD();
}

int32_t PadWatch_Update() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1));
}

void PadWatch_WaitForPad() {
    STANDIN_RECORD();
}

void Demo_Init() {
    STANDIN_RECORD();
}

void Jukebox_Update(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void Jukebox_Draw() {
    STANDIN_RECORD();
}

void Credits_RegisterHandler() {
    STANDIN_RECORD();
}

void ResourceRef_Hook() {
    STANDIN_RECORD();
}
