#include "common/code/standins/gameplay.h"

#include <cstdint>

#include "common/code/standins/standin.h"

COURT_ACTOR* Game_GetBallHolder()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}
