/*
 * Records the request to clear the situation and changes nothing else.
 */
#include "common/code/standins/directorhooks.h"

#include "common/code/standins/standin.h"

void Presentation_ClearSituation() { STANDIN_RECORD(); }
