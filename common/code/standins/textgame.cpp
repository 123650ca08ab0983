/*
 * Records the addresses of the object and matrix, draws nothing, returns the answer.
 */
#include "common/code/standins/textgame.h"

#include "common/code/standins/standin.h"

int32_t DrawQueue_Add(const void* drawObject, const MATRIX4* matrix)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(drawObject), reinterpret_cast<intptr_t>(matrix));
    return STANDIN_ANSWER(int32_t);
}
