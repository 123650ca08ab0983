/*
 * Looks up localised texts by id in two tables and composes them with arguments into string
 * buffers or text objects. The constructor only registers the object; Run later links the two
 * resource handlers, whose Load and Unload set and clear the tables that Loc_GetText searches,
 * patch before main. A placeholder can also name a parameter, which is parsed off its format text
 * and passed to the matching handler in a circular list.
 */
#include "common/code/txt/localize.h"

#include "common/code/txt/gametext.h"
#include "core/numfmt.h"
#include "zqresource/resource.h"

namespace {

ZQLOCALIZE g_localize;
ZQLOCALIZE_RESOURCE_HANDLER g_mainHandler;
ZQLOCALIZE_PATCH_RESOURCE_HANDLER g_patchHandler;

TEXT_TABLE** SlotOf(NAME_HASH type)
{
    return type == TEXT_TABLE_TYPE_PATCH ? &g_localize.patchTable : &g_localize.mainTable;
}

// Leaves the handler linked to itself, so unlinking it again changes nothing. The destructors rely
// on this: a member already removed by its list's destructor unlinks itself once more.
void Unlink(ZQLOCALIZE_PARAMETER_HANDLER* h)
{
    h->previous->next = h->next;
    h->next->previous = h->previous;
    h->previous = h;
    h->next = h;
}

}  // namespace

ZQLOCALIZE::ZQLOCALIZE() : mainTable(nullptr), patchTable(nullptr)
{
    key = 0;
    Lib_RegisterInitFunction(this, 0);
}

void ZQLOCALIZE::Run()
{
    ZQRESOURCE_GLOBAL* root = Resource_GetGlobal();
    // At the end of the list: the engine's own handlers keep their precedence.
    for (ZQRESOURCEHANDLER* h : {static_cast<ZQRESOURCEHANDLER*>(&g_mainHandler),
                                 static_cast<ZQRESOURCEHANDLER*>(&g_patchHandler)}) {
        // A handler that is not linked to itself is already in a list, so a second Run adds
        // nothing.
        if (h->next != h) continue;
        ResourceHandler_LinkLast(&root->handlers, h);
    }
}

int32_t ZQLOCALIZE_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    TEXT_TABLE* table = TextTable_LoadResource(record, directory);
    if (table == nullptr) return 0;
    *SlotOf(type) = table;
    return 1;
}

int32_t ZQLOCALIZE_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    TEXT_TABLE* table = TextTable_UnloadResource(record, directory);
    // Clears the slot only if it still holds this table. After loading A and then B, unloading A
    // leaves B in use; unloading B empties the slot and does not bring A back.
    if (table != nullptr && *SlotOf(type) == table) *SlotOf(type) = nullptr;
    return 1;
}

ZQLOCALIZE_PARAMETER_HANDLER::~ZQLOCALIZE_PARAMETER_HANDLER()
{
    Unlink(this);
}

ZQLOCALIZE_PARAMETER_LIST::~ZQLOCALIZE_PARAMETER_LIST()
{
    while (next != this) Unlink(next);
}

// Adds at the tail, just before the head, so handlers are tried in the order they were linked. The
// handler must not be in a list already: its old neighbours are not updated.
void LocParameter_Link(ZQLOCALIZE_PARAMETER_HANDLER* list, ZQLOCALIZE_PARAMETER_HANDLER* h)
{
    h->previous = list->previous;
    h->next = list;
    list->previous->next = h;
    list->previous = h;
}

ZQLOCALIZE* Loc_Get()
{
    return &g_localize;
}

ZQRESOURCEHANDLER* Loc_GetMainHandler()
{
    return &g_mainHandler;
}

ZQRESOURCEHANDLER* Loc_GetPatchHandler()
{
    return &g_patchHandler;
}

const char16_t* Loc_FindInTable(TEXT_TABLE* table, uint32_t id)
{
    // Lookups use the id with its lowest bit set: 0x8CC8E05C is searched as 0x8CC8E05D, and both
    // ids find the same entry.
    TEXT_TABLE_ENTRY* e = TextTable_Find(table, id | 1u);
    return e != nullptr ? e->text : nullptr;
}

const char16_t* Loc_GetText(uint32_t id)
{
    const char16_t* text = Loc_FindInTable(g_localize.patchTable, id);
    return text != nullptr ? text : Loc_FindInTable(g_localize.mainTable, id);
}

int32_t Loc_FormatIntoBuffer(ZQSTRINGBUFFER* buffer, FORMAT_ARGS* args, uint32_t id)
{
    // Rewinds the arguments, so one set can serve several texts in turn.
    if (args != nullptr) args->next = 0;
    const char16_t* text = Loc_GetText(id);
    if (text != nullptr) StringBuffer_Compose(buffer, text, args);
    return 0;
}

void TextFmt_LocId(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const char16_t* text = Loc_GetText(*static_cast<const uint32_t*>(value));
    if (text == nullptr) text = u"";
    Fmt_FormatWideString(out, &text, spec);
}

// For "count:x}" n stops at 5, the hash covers "count" and the cursor moves to "x}". At the end of
// the string the cursor stays on the closing zero.
NAME_HASH Loc_ParseParamName(const char16_t** cursor)
{
    const char16_t* s = *cursor;
    if (s == nullptr) return 0;
    uint32_t n = 0;
    while (s[n] != 0 && s[n] != u':' && s[n] != u'}') ++n;
    *cursor = s[n] != 0 ? s + n + 1 : s + n;
    return n == 0 ? 0 : Hash_WideNoCase(s, n);
}

// The first handler with the name wins, and an unknown name writes nothing. The head is passed to
// Expand but is never matched itself.
void Loc_DispatchParameter(ZQLOCALIZE_PARAMETER_HANDLER* list, ZQSTRINGBUFFER* buffer, NAME_HASH name,
                           const char16_t* rest)
{
    if (list == nullptr) return;
    for (ZQLOCALIZE_PARAMETER_HANDLER* h = list->next; h != list; h = h->next) {
        if (h->name == name) {
            h->Expand(list, buffer, rest);
            return;
        }
    }
}

void TextFmt_ParameterList(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    ZQLOCALIZE_PARAMETER_HANDLER* list =
        const_cast<ZQLOCALIZE_PARAMETER_HANDLER*>(static_cast<const ZQLOCALIZE_PARAMETER_HANDLER*>(value));
    const char16_t* rest = spec;
    NAME_HASH name = Loc_ParseParamName(&rest);
    Loc_DispatchParameter(list, out, name, rest);
}

void TextFmt_ParameterListPtr(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    TextFmt_ParameterList(out, *static_cast<ZQLOCALIZE_PARAMETER_HANDLER* const*>(value), spec);
}

// The pen is reset before the null check, so a missing text still leaves it at the left and top
// bound.
int32_t Text_DrawFormatted(ZQTEXT2* text, const char16_t* format, FORMAT_ARGS* args)
{
    text->pen[0] = text->left;
    text->pen[1] = text->top;
    if (args != nullptr) args->next = 0;
    if (format == nullptr) return 0;
    char16_t area[TEXT_BUFFER_CHARS];
    ZQTEXT_STRINGBUFFER buffer(text, area, TEXT_BUFFER_CHARS);
    StringBuffer_Compose(&buffer, format, args);
    return 0;  // the buffer's end flushes the rest
}

// The last flush happens when the buffer is destroyed inside Text_DrawFormatted, so measureOnly
// may be cleared only after that call returns. It ends at 0 whatever it was before.
int32_t Text_MeasureFormatted(ZQTEXT2* text, const char16_t* format, FORMAT_ARGS* args)
{
    text->measureOnly = 1;
    Text_DrawFormatted(text, format, args);
    text->measureOnly = 0;
    return 0;
}

int32_t Loc_FormatText(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    return Text_DrawFormatted(text, Loc_GetText(id), args);
}

int32_t Loc_MeasureText(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    return Text_MeasureFormatted(text, Loc_GetText(id), args);
}
