#include "common/code/standins/drills.h"

#include "common/code/standins/standin.h"

void DrillChal_Reset() {
    STANDIN_RECORD();
}
