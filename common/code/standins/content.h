// Game content: the resource handlers of skeletons and capsule shadows.
#pragma once

#include <cstdint>

int32_t SkeletonRes_RegisterHandler();
int32_t ScocsRes_RegisterHandler();
