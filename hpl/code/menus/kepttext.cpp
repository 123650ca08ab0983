/*
 * Looks up a text by id, expands it into the next slot of a shared static ring and wraps that slot
 * in a handle.
 */
#include "hpl/code/menus/kepttext.h"

#include "common/code/txt/localize.h"
#include "common/code/txt/textregistry.h"
#include "core/strbuf.h"

namespace {

char16_t g_buffers[KEPTTEXT_BUFFERS][KEPTTEXT_CHARS];
int32_t g_next;

// The text's wording from the databases the shown texts resolve from, else the localised tables.
const char16_t* Wording(uint32_t id)
{
    TEXT_LOOKUP lookup;
    // Setting the low bit makes an even id and its odd successor resolve to the same text.
    const char16_t* text = TextRegistry_Lookup(TextRegistry_Get(), &lookup, id | 1u)->text;
    return text != nullptr ? text : Loc_GetText(id | 1u);
}

}  // namespace

TEXT_HANDLE* KeptText_Format(TEXT_HANDLE* out, uint32_t id, FORMAT_ARGS* args)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE();
    char16_t* chars = g_buffers[g_next];
    g_next = (g_next + 1) % KEPTTEXT_BUFFERS;
    chars[0] = 0;
    ZQSTRINGBUFFER buffer(chars, KEPTTEXT_CHARS);
    // Rewinds the arguments, so a record already consumed by one expansion can serve another.
    if (args != nullptr) args->next = 0;
    if (const char16_t* text = Wording(id)) StringBuffer_Compose(&buffer, text, args);
    StringBuffer_Terminate(&buffer);
    return TextHandle_MakeFromString(out, chars, -1);
}
