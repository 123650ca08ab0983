// The game light's director actions: the thin actions of the presentation director's table that
// convert a script's arguments (a target code, a colour's bytes, degrees) and hand them to one
// game light setter. Arguments come from script data: a code without an actor, or an angle, an
// intensity or a spring constant that is not a finite number, leaves the light as it was.
#pragma once

#include <cstdint>

#include "common/code/director/functions.h"

struct COURT_ACTOR;

// The actor a target code names (0 the first special-mode actor, 1 and 2 the dunker, 3 the first
// contestant, 4 the round's lowest total); null for any other code or no such actor.
COURT_ACTOR* GameLight_TargetActor(uint32_t code);

void GameLight_ActionFollow(DIRECTOR_WORD code);                                          // 457
void GameLight_ActionSetColour(DIRECTOR_BYTE red, DIRECTOR_BYTE green, DIRECTOR_BYTE blue);  // 458
void GameLight_ActionSetIntensity(DIRECTOR_REAL intensity);                                 // 459
void GameLight_ActionSetFalloffKind(DIRECTOR_BYTE kind);                                    // 460
void GameLight_ActionSetInnerAngle(DIRECTOR_REAL degrees);                                  // 461
void GameLight_ActionSetOuterAngle(DIRECTOR_REAL degrees);                                  // 462
void GameLight_ActionSetSpring(DIRECTOR_REAL stiffness, DIRECTOR_REAL damping);             // 463
