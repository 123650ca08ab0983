#include "common/code/standins/arena.h"

#include "common/code/standins/standin.h"

void Stadium_CacheKindTeams()
{
    STANDIN_RECORD();
}

void FxTweakables_RegisterHandlers() {
    STANDIN_RECORD();
}

void UniformArt_RegisterHandler() {
    STANDIN_RECORD();
}

void NewsTicker_Draw() {
    STANDIN_RECORD();
}

void Arena_Hook() {
    STANDIN_RECORD();
}
