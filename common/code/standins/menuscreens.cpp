#include "common/code/standins/menuscreens.h"

#include "common/code/standins/standin.h"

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
