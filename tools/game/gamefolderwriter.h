// Writer of the game's own arena models: the hanging score cube (materials that carry the digit
// parameter and the digit texture slot) and the fly-through model (camera paths whose names end
// in their duration).
#pragma once

#include <string>
#include <vector>

#include "tools/scene/scene.h"

// The cube's asset names, as the score cube feed looks them up.
inline constexpr const char* GAMEFOLDER_CUBE_DIGIT_PARAM = "CubeDigits";
inline constexpr const char* GAMEFOLDER_CUBE_DIGIT_SLOT = "DigitTexture";
inline constexpr const char* GAMEFOLDER_CUBE_DIGIT_TEXTURE = "cubedigits";

// A cube with `faces` materials sharing the digit effect (an array of 67 floats) and one
// plain material without the parameter.
SCENE_DESC GameFolder_ScoreCubeScene(int32_t faces = 4);
// A model whose cameras are the fly-through's paths, in the given order.
SCENE_DESC GameFolder_FlyThroughScene(const std::vector<std::u16string>& paths);
