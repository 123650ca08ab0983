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

int32_t Vip_IsSelected() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
PROFILE_SLOT* Vip_GetOwner() { return STANDIN_ANSWER(PROFILE_SLOT*); }
VIP_BLOCK* Vip_GetBlock() { return STANDIN_ANSWER(VIP_BLOCK*); }
int32_t Vip_GetGamesWon() { return STANDIN_ANSWER(int32_t); }
int32_t Vip_GetGamesNotWon() { return STANDIN_ANSWER(int32_t); }
float Vip_GetStatValue(int32_t id) {
    STANDIN_RECORD(id);
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, 0));
}
TEXT_HANDLE Vip_GetStatName(int32_t id) {
    STANDIN_RECORD(id);
    return static_cast<TEXT_HANDLE>(StandIn_AnswerOr(__func__, 0xB0C6F3F7));
}
TEXT_HANDLE Vip_GetStatText(int32_t id) {
    STANDIN_RECORD(id);
    return static_cast<TEXT_HANDLE>(StandIn_AnswerOr(__func__, 0xB0C6F3F7));
}
