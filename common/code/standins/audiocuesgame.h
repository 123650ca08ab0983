// Stand-ins: the crowd and audio events of a game's start, frame and end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void Audio_SetRestartFlag(int32_t flag);

// The crowd's general cue (recorded).
void Crowd_PlayGeneralCue();

// The announcer's line of a group (0, 1 or 2) for an overlay scene's start (recorded).
void Announcer_RequestGroupLine(int32_t group);
