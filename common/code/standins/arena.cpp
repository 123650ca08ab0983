#include "common/code/standins/arena.h"

#include "common/code/standins/standin.h"

void Stadium_CacheKindTeams()
{
    STANDIN_RECORD();
}
