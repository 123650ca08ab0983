// Game content: the resource handlers of skeletons, capsule shadows and curve animations.
#pragma once

#include <cstdint>

int32_t SkeletonRes_RegisterHandler();
int32_t ScocsRes_RegisterHandler();
void CurveAnimRes_RegisterHandler();
