// Common menu screens: the title page, the highlight editor and the springboard's back checks.
#pragma once

#include <cstdint>

void TitlePage_Load();
void HighlightEditor_Reset();
int32_t Springboard_CheckBackA();
int32_t Springboard_CheckBackB();
