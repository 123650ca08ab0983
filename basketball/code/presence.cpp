/*
 * Accepts presence reports and drops them, keeping no state between calls.
 */
#include "basketball/code/presence.h"

void Presence_SetMode(int32_t) {}
void Presence_SetDetail(int32_t) {}
int32_t Presence_GetMenuMode() { return 0; }
