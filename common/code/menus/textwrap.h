// Line wrapping of long menu texts (biographies, news, help answers): the text is cut into lines
// by a fixed advance per character, and the wrapper records where each line starts.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

class ZQSTRINGBUFFER;

enum : int32_t {
    TEXT_WRAP_LINES = 500,    // line starts the table holds
    TEXT_WRAP_ADVANCE = 10,   // width of every character
};
constexpr uint32_t TEXT_WRAP_EMPTY_LINE = 0x69985DEFu;

struct TEXT_WRAP {
    ZQSTRINGBUFFER* text;  // not owned
    uint32_t font;         // kept, not used for measuring
    int32_t maxWidth;
    int32_t ready;
    uint32_t* lineStarts;  // TEXT_WRAP_LINES entries from the game heap; entry n starts line n
};

void TextWrap_Init(TEXT_WRAP* wrap, ZQSTRINGBUFFER* text, uint32_t font, int32_t maxWidth);
// The number of lines (0 when not ready). A text needing more starts than the table holds stops
// at its last line: that line runs to the end of the text.
int32_t TextWrap_Layout(TEXT_WRAP* wrap);
void TextWrap_GetLine(TEXT_HANDLE* out, const TEXT_WRAP* wrap, int32_t line);
int32_t TextWrap_EndsWithBreak(const TEXT_WRAP* wrap, int32_t line);
void TextWrap_Release(TEXT_WRAP* wrap);
