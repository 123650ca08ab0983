// Stand-ins: the presentation the gameplay's presentation hold waits on.
#pragma once

#include <cstdint>

// The presentation the gameplay's hold waits on.
void Presentation_ClearSituation();

// The presentation's formation choices for a stoppage: the team formation (0 or 1) and the
// officials' formation (0 to 14) (each the set answer, 0 unless set).
int32_t Director_GetTeamFormationIndex();
int32_t Director_GetOfficialFormationIndex();
