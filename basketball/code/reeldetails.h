// The game details a highlight-reel entry carries (period, game clock and the distance of the
// possession's last shot) and the descriptive text of an entry by its kind's category and value.
#pragma once

#include <cstdint>

struct REEL_ENTRY;

constexpr float REEL_SHOT_BASKET_Z = 1272.54f;
constexpr float REEL_CM_PER_FOOT = 30.48f;

int32_t ReelDetails_IsDrillActive();
// Always 1: a possession without a shot records distance 0.
int32_t ReelDetails_Fill(REEL_ENTRY* entry);
// The kit's highlight moments ask the court for their actor and details through their slots.
void ReelDetails_InstallSlots();
// The fields of a valid entry (index 0 to 511), else 0.
int32_t ReelDetails_GetPeriod(int32_t index);
float ReelDetails_GetClock(int32_t index);
float ReelDetails_GetShotDistance(int32_t index);
// Reel kinds 0 to 21 by their description category; any other kind is category 0.
int32_t ReelDetails_GetCategory(int32_t kind);
