// Stand-ins: what the instant replay viewer asks of the text and content services not built yet:
// the replay's keyboard bindings, the text-token pool's reserve block and the crowd animators.
// Each records its call.
#pragma once

void Keyboard_ApplyReplayBindings();
void TextToken_UseReservePool();
void CrowdAnimators_StartAll();
void CrowdAnimators_StopAll();
