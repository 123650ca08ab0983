// Stand-ins of the profile VIP statistics.
#pragma once

#include <cstdint>

// The selected VIP and its statistics (profile VIP statistics): each records and answers its set
// answer (none selected, 0 games, value 0.0 and the text 0xB0C6F3F7 unless set; the value as a
// float word).
#include "common/code/txt/texthandle.h"
struct VIP_BLOCK;
struct PROFILE_SLOT;
int32_t Vip_IsSelected();
PROFILE_SLOT* Vip_GetOwner();
VIP_BLOCK* Vip_GetBlock();
int32_t Vip_GetGamesWon();
int32_t Vip_GetGamesNotWon();
float Vip_GetStatValue(int32_t id);
TEXT_HANDLE Vip_GetStatName(int32_t id);
TEXT_HANDLE Vip_GetStatText(int32_t id);
