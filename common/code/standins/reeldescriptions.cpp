/*
 * Hands out the first key of a category's chain; the category selects the answer, and the caller
 * follows the next pointers.
 */
#include "common/code/standins/reeldescriptions.h"

#include "common/code/standins/standin.h"

const DESCRIPTION_KEY* DescriptionKeys_GetFirst(int32_t category)
{
    STANDIN_RECORD(category);
    return reinterpret_cast<const DESCRIPTION_KEY*>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(category), 0));
}
