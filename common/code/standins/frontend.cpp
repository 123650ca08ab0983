/*
 * Logs that the attract mode was started and does nothing else.
 */
#include "common/code/standins/frontend.h"

#include "common/code/standins/standin.h"

void Demo_Init() {
    STANDIN_RECORD();
}
