#include "common/code/standins/menuscreens.h"

#include "common/code/standins/standin.h"
#include "common/code/roster/rosterrecords.h"

void TitlePage_Load() {
    STANDIN_RECORD();
}

void HighlightEditor_Reset() {
    STANDIN_RECORD();
}

int32_t Springboard_CheckBackA() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

int32_t Springboard_CheckBackB() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

void PlayerRec_SetRatingByte(PLAYER_RECORD* player, int32_t value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), value);
    player->ratings[20] = static_cast<uint8_t>(value < 50 ? 50 : (value > 99 ? 99 : value));
}

void HighlightCreate_LoadArchive() { STANDIN_RECORD(); }

int32_t HighlightCreate_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void HighlightCreate_Release() { STANDIN_RECORD(); }
