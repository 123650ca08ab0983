#include "common/code/standins/frontend.h"

#include "common/code/standins/standin.h"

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
