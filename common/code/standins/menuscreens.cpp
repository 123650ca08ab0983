/*
 * Records the common screens' calls and gives their queries settable answers.
 */
#include "common/code/standins/menuscreens.h"

#include "common/code/standins/blocks.h"
#include "common/code/standins/standin.h"
#include "common/code/roster/rosterrecords.h"


void Notice_ClearQueue() { STANDIN_RECORD(); }

// Falls back to 1 where a plain STANDIN_ANSWER query falls back to 0, so back checks pass until a
// test sets otherwise.
int32_t Springboard_CheckBackA() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

int32_t Springboard_CheckBackB() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

// The answer is a pointer, so the string a test sets must outlive its use by the caller.
const char16_t* HighlightCreate_GetStillFileName()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(const char16_t*);
}

void OnlineNav_ReturnToTitle() { STANDIN_RECORD(); }
void OnlineMenu_RequirementFailed(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }
