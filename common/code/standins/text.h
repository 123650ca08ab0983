// Stand-ins: the language settings.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

// Declares the fade-time call; the structs are named without being defined.
struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;
void Presentation_SetFadeTime(float seconds);
