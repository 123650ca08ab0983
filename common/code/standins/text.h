// Stand-ins: string buffers over text handles and the language settings.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

class ZQSTRINGBUFFER;

// 0 month first, 1 day first.
int32_t Settings_GetDateOrder();
// Records (buffer, area, capacity).
void StringBuffer_Set(ZQSTRINGBUFFER* buffer, char16_t* area, int32_t capacity, int32_t length);
// Records (buffer, handle); writes nothing.
void StringBuffer_AppendTextHandle(ZQSTRINGBUFFER* buffer, TEXT_HANDLE handle);
