// Stand-ins: the announcer's group lines of the league overlay scenes. Each records its call.
#pragma once

#include <cstdint>

// The announcer's line of a group (0, 1 or 2) for an overlay scene's start (recorded).
void Announcer_RequestGroupLine(int32_t group);
