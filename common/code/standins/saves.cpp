/*
 * Answers questions about the selected VIP from set answers, each looked up by the function's own
 * name. The id is logged but takes no part in the lookup, so one answer serves every id.
 */
#include "common/code/standins/saves.h"

#include "common/code/standins/standin.h"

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
    // The answer is read as float bits: for 2.5 set 0x40200000, not 2.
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
