#include "flash/actionscript.h"

int32_t ActionScriptValue_IsString(const ACTIONSCRIPT_VALUE* value)
{
    return value->type == ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING || value->type == ACTIONSCRIPT_TYPE_STRING;
}

ZQACTIONSCRIPT_OBJECT* ActionScriptValue_GetObject(const ACTIONSCRIPT_VALUE* value)
{
    switch (value->type) {
    case ACTIONSCRIPT_TYPE_OBJECT:
        return reinterpret_cast<ZQACTIONSCRIPT_OBJECT*>(static_cast<uintptr_t>(value->payload[0]));
    case ACTIONSCRIPT_TYPE_FUNCTION:
        return value->functionObject;
    default:
        return nullptr;
    }
}

uint32_t* ActionScriptValue_GetFunction(ACTIONSCRIPT_VALUE* value)
{
    return value->type == ACTIONSCRIPT_TYPE_FUNCTION ? value->payload : nullptr;
}

ACTIONSCRIPT_VALUE* ActionScript_PopValue(ACTIONSCRIPT_CONTEXT* context)
{
    ACTIONSCRIPT_LINK* top = context->stack.next;
    // An empty stack gives nothing rather than unlinking the sentinel and wrapping the count.
    if (context->stackCount == 0 || top == &context->stack) {
        return nullptr;
    }
    context->stackCount--;
    top->previous->next = top->next;
    top->next->previous = top->previous;
    top->next = top;
    top->previous = top;
    return reinterpret_cast<ACTIONSCRIPT_VALUE*>(top);
}
