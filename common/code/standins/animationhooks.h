// Stand-ins: the character models: the players' render detail step of the gameplay frame.
#pragma once

#include <cstdint>

void PlayerModel_UpdateDetail(float dt);
