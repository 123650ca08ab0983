#include "common/code/standins/teamplay.h"

#include <cstdint>

#include "common/code/standins/standin.h"

COURT_ACTOR* Defense_GetMatchup(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

void Collision_RegisterHandler() {
    STANDIN_RECORD();
}
