#include "common/code/standins/shellperiphery.h"

#include "common/code/standins/standin.h"

void Platform_Init() {
    STANDIN_RECORD();
}

void Platform_Register(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void Platform_SetBlockSendInputResets(int32_t block) {
    STANDIN_RECORD(static_cast<intptr_t>(block));
}

void FileInfoCache_Mount() {
    STANDIN_RECORD();
}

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
