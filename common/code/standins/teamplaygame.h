// Stand-ins: team play's per-frame defence set update. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void DefenseSet_Update(float dt);
