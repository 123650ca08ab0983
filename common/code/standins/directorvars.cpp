#include "common/code/standins/directorvars.h"

#include "common/code/standins/standin.h"

void DirectorVars_Init() {
    STANDIN_RECORD();
}

void DirectorVars_Draw() {
    STANDIN_RECORD();
}
