/*
 * Records highlight changes and answers the collision questions from the test's settings. No list
 * of highlights is kept, so a removal needs no earlier add.
 */
#include "common/code/standins/flowhooks.h"

#include "common/code/standins/standin.h"

void TextHighlight_Add(int32_t kind, const void* subject, int32_t mode) { STANDIN_RECORD(kind, reinterpret_cast<intptr_t>(subject), mode); }
void TextHighlight_Remove(const void* subject) { STANDIN_RECORD(reinterpret_cast<intptr_t>(subject)); }
int32_t Game_IsContactOff()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Mvs_IsCollisionExempt(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
