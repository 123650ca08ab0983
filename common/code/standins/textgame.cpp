#include "common/code/standins/textgame.h"

#include "common/code/standins/standin.h"

void GameText_ResetAll()
{
    STANDIN_RECORD();
}

void TextToken_InitPool()
{
    STANDIN_RECORD();
}

void Content_SetRequest(uint32_t mask)
{
    STANDIN_RECORD(static_cast<intptr_t>(mask));
}

uint32_t Content_GetRequest() { return STANDIN_ANSWER(uint32_t); }

int32_t Content_Update()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t DrawQueue_Add(const void* drawObject, const MATRIX4* matrix)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(drawObject), reinterpret_cast<intptr_t>(matrix));
    return STANDIN_ANSWER(int32_t);
}
