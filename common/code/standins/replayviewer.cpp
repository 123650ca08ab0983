/*
 * Logs calls that take no arguments; no running state is kept for the crowd animators.
 */
#include "common/code/standins/replayviewer.h"

#include "common/code/standins/standin.h"

void Keyboard_ApplyReplayBindings() { STANDIN_RECORD(); }
void TextToken_UseReservePool() { STANDIN_RECORD(); }
void CrowdAnimators_StartAll() { STANDIN_RECORD(); }
void CrowdAnimators_StopAll() { STANDIN_RECORD(); }
