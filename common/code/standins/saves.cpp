#include "common/code/standins/saves.h"

#include "common/code/standins/standin.h"

void Profile_InitModule() {
    STANDIN_RECORD();
}

void Profile_FrameHook(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void MemoryCard_Init() {
    STANDIN_RECORD();
}

void MemoryCard_Update(MENU_CONTROLLER* owner) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(owner));
}

void UserSlot_Init() {
    STANDIN_RECORD();
}

void LoadedProfile_Init() {
    STANDIN_RECORD();
}

void Achievement_Init() {
    STANDIN_RECORD();
}

uint32_t MemoryCard_TypeMask(int32_t type) {
    STANDIN_RECORD(type);
    return static_cast<uint32_t>(StandIn_AnswerOr(__func__, 0));
}
