// The localisation object: the engine's own route to localised texts, one main and one patch text
// table (the patch searched first), with formatting into string buffers and a formatting
// operation that writes a localised text as an argument of another.
#pragma once

#include <cstdint>

#include "common/code/txt/texttable.h"
#include "core/format.h"
#include "core/lib.h"

class ZQLOCALIZE : public ZQLIBRARY::INIT_FUNCTION {
public:
    ZQLOCALIZE();
    void Run() override;  // enters the two table handlers in the engine's handler list

    TEXT_TABLE* mainTable;
    TEXT_TABLE* patchTable;
};

// One per table type; the most recently loaded table of each type is the one in use. A table
// that is unloaded stops being used.
class ZQLOCALIZE_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    explicit ZQLOCALIZE_RESOURCE_HANDLER(NAME_HASH type = TEXT_TABLE_TYPE_MAIN) : ZQRESOURCEHANDLER(type) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};
class ZQLOCALIZE_PATCH_RESOURCE_HANDLER : public ZQLOCALIZE_RESOURCE_HANDLER {
public:
    ZQLOCALIZE_PATCH_RESOURCE_HANDLER() : ZQLOCALIZE_RESOURCE_HANDLER(TEXT_TABLE_TYPE_PATCH) {}
};

// Expands a named parameter of a placeholder's format text. The game defines none.
class ZQLOCALIZE_PARAMETER_HANDLER {
public:
    ZQLOCALIZE_PARAMETER_HANDLER() : name(0), previous(this), next(this) {}
    virtual ~ZQLOCALIZE_PARAMETER_HANDLER();  // unlinks
    virtual void Expand(ZQLOCALIZE_PARAMETER_HANDLER* list, ZQSTRINGBUFFER* buffer, const char16_t* rest) = 0;

    ZQLOCALIZE_PARAMETER_HANDLER(const ZQLOCALIZE_PARAMETER_HANDLER&) = delete;
    ZQLOCALIZE_PARAMETER_HANDLER& operator=(const ZQLOCALIZE_PARAMETER_HANDLER&) = delete;

    NAME_HASH name;  // case-insensitive
    ZQLOCALIZE_PARAMETER_HANDLER* previous;
    ZQLOCALIZE_PARAMETER_HANDLER* next;
};
// Head of a handler list; its destructor unlinks every member.
class ZQLOCALIZE_PARAMETER_LIST : public ZQLOCALIZE_PARAMETER_HANDLER {
public:
    ~ZQLOCALIZE_PARAMETER_LIST() override;
    void Expand(ZQLOCALIZE_PARAMETER_HANDLER*, ZQSTRINGBUFFER*, const char16_t*) override {}
};
void LocParameter_Link(ZQLOCALIZE_PARAMETER_HANDLER* list, ZQLOCALIZE_PARAMETER_HANDLER* handler);

ZQLOCALIZE* Loc_Get();
// The handlers as the object enters them (for tests that load tables into their own registry).
ZQRESOURCEHANDLER* Loc_GetMainHandler();
ZQRESOURCEHANDLER* Loc_GetPatchHandler();

const char16_t* Loc_FindInTable(TEXT_TABLE* table, uint32_t id);
const char16_t* Loc_GetText(uint32_t id);
int32_t Loc_FormatIntoBuffer(ZQSTRINGBUFFER* buffer, FORMAT_ARGS* args, uint32_t id);
void TextFmt_LocId(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);

class ZQTEXT2;
// Draws a localised text through a text object from its left and top bound, in pieces of 2,047
// characters (each piece goes on at the pen); 0 always, nothing drawn when the id has no text.
int32_t Loc_FormatText(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id);
// The same laying out only: the pen moves, nothing is drawn.
int32_t Loc_MeasureText(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id);
int32_t Text_DrawFormatted(ZQTEXT2* text, const char16_t* format, FORMAT_ARGS* args);
int32_t Text_MeasureFormatted(ZQTEXT2* text, const char16_t* format, FORMAT_ARGS* args);

// Reads one parameter name at *cursor (up to ":" or "}" or the end; the cursor moves past that
// ":" or "}"); its case-insensitive name hash, 0 when empty.
NAME_HASH Loc_ParseParamName(const char16_t** cursor);
void Loc_DispatchParameter(ZQLOCALIZE_PARAMETER_HANDLER* list, ZQSTRINGBUFFER* buffer, NAME_HASH name,
                           const char16_t* rest);
void TextFmt_ParameterList(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_ParameterListPtr(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
