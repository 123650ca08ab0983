/*
 * Logs each front-end art call and acquires nothing, so a release without a matching acquire
 * passes unnoticed here.
 */
#include "common/code/standins/frontendart.h"

#include "common/code/standins/standin.h"

void ListModels_Acquire() { STANDIN_RECORD(); }
void ListModels_Release() { STANDIN_RECORD(); }
void HighlightStill_Create() { STANDIN_RECORD(); }
void HighlightStill_Release() { STANDIN_RECORD(); }
void SaveData_SetFrontEndArtLoaded(int32_t flag) { STANDIN_RECORD(flag); }
