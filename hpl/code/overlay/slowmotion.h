// The slow-motion presentation sequence: a director action slows the game's time for a few
// seconds of real time (a dunk, a buzzer beater) and then lets it run at full speed again. The
// game module asks it for each frame's game step; outside a sequence the step is the frame's own.
#pragma once

#include <cstdint>

// The sequence's shape, as data: the fraction of real time the game runs at in the slow stage,
// the slow stage's length when a director action starts it, and the longest a caller may ask.
struct SLOWMOTION_TUNING {
    float factor;          // 0.1: a tenth of real speed
    float defaultSeconds;  // 2 s of real time
    float longestSeconds;  // 10 s: a longer request is cut to this
};
const SLOWMOTION_TUNING& SlowMotion_GetTuning();

// Starts (or restarts) a sequence whose slow stage lasts that many seconds of real time. A length
// that is not a positive number starts nothing; one past the longest is cut to it.
void SlowMotionSequence_Start(float seconds);
// Director action: a sequence of the default length.
void SlowMotionSequence_StartDefault();
// Stops a running sequence; the next step is the frame's own. Game start and game end call them.
void SlowMotionSequence_Reset();
void SlowMotionSequence_Clear();
int32_t SlowMotionSequence_IsRunning();
// Real seconds left in the slow stage (0 when none runs).
float SlowMotionSequence_GetTimeLeft();

// The game time step of a frame of dt real seconds: dt outside a sequence, the slow fraction of
// it in the slow stage. A frame that runs past the stage's end is slowed only for the part inside
// it, so the game loses exactly the stage's length times (1 - factor).
float SlowMotionSequence_ScaleTime(float dt);
