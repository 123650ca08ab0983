// Stand-ins: the text and content services of a game: text resets, the content manager's controller check, the highlight fade and the screen fade. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void GameText_ResetAll();
void TextToken_InitPool();
void Content_SetRequest(uint32_t mask);
// The mask last set (the answer, 0 unless set).
uint32_t Content_GetRequest();
int32_t Content_Update();

struct MATRIX4;
// The second pass of the game scene: a drawn object and its matrix, at most 80 a frame; 0 when
// the list is full or the pass is off (the answer).
int32_t DrawQueue_Add(const void* drawObject, const MATRIX4* matrix);
