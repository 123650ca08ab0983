#include "common/code/standins/arena.h"

#include "common/code/standins/standin.h"
#include "common/code/txt/texthandle.h"
#include "core/maths.h"

int32_t BigScreen_IsShowingReplay() { return STANDIN_ANSWER(int32_t); }

void Arena_Hook() {
    STANDIN_RECORD();
}

void Announcer_Shutdown() { STANDIN_RECORD(); }



void SlidePanel_Update(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }


SIDELINE_ITEM* Sideline_FindItem(const char16_t* name)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(name));
    static SIDELINE_ITEM item;
    const intptr_t object = StandIn_Answer(__func__);
    if (object == 0) return nullptr;
    item = SIDELINE_ITEM{name, reinterpret_cast<void*>(object)};
    return &item;
}
