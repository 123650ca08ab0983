// Stand-ins: the defenders' idle-emotion tests and the shot contest's block contact.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// The two idle-emotion tests of a defender (0 unless set).
int32_t Emotion_MayIdleA(COURT_ACTOR* actor);
int32_t Emotion_MayIdleB(COURT_ACTOR* actor);

