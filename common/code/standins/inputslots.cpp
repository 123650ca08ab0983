/*
 * Logs that the overlay's draw step was reached; nothing is drawn.
 */
#include "common/code/standins/inputslots.h"

#include "common/code/standins/standin.h"

void InputSlots_Draw() {
    STANDIN_RECORD();
}
