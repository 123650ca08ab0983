// Stand-ins: the unit settings of the game settings block the text parameters follow (height
// unit 0 feet and inches, 1 inches, 2 metres, 3 centimetres; weight unit 0 pounds, 1 kilograms,
// 2 stones and pounds; date order 0 month first, 1 day first; clock 0 twelve-hour, else
// twenty-four). Each records its call and gives the answer a test sets (0 unless set).
#pragma once

#include <cstdint>

int32_t GameSettings_GetHeightUnit();
int32_t GameSettings_GetWeightUnit();
int32_t GameSettings_GetDateOrder();
int32_t GameSettings_GetClock();
