// Stand-ins: the move system's face record as the expression machine's speech asks it. Each
// records its call and gives the neutral answer unless a test sets another.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// Whether the actor's face record plays the speech resource of the name, and taking it (when the
// resource is found).
int32_t FaceSpeech_IsPlaying(COURT_ACTOR* actor, uint32_t name);
void FaceSpeech_Take(COURT_ACTOR* actor, uint32_t name);
