// Stand-ins: the crowd and audio events of a game's start, frame and end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void Crowd_InitGame(int32_t skip);
void Crowd_EndGame();
void Crowd_Update(float dt);
void Audio_SetRestartFlag(int32_t flag);
void AudioStream_StopAll();

// The game scene draw's passes (answers and pointers as a test sets them).
void CrowdMembers_Draw();

// The crowd's general cue (recorded).
void Crowd_PlayGeneralCue();

// The announcer's line of a group (0, 1 or 2) for an overlay scene's start (recorded).
void Announcer_RequestGroupLine(int32_t group);
