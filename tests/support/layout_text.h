// What a page's layout field shows: its text resolved through the page's own callback table, and
// the colour the callback gives it (0 when it leaves the style alone); and whether an element shows.
#pragma once

#include <cstdint>
#include <string>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/textbox.h"
#include "common/code/txt/texthandle.h"
#include "core/strbuf.h"
#include "core/hash.h"

inline std::u16string LayoutText_Resolve(const TEXT_HANDLE& h)
{
    char16_t chars[256];
    ZQSTRINGBUFFER sb(chars, 256);
    TextHandle_Resolve(&h, &sb);
    StringBuffer_Terminate(&sb);
    return std::u16string(chars, static_cast<size_t>(sb.length));
}

inline std::u16string LayoutText_Field(MENU_CONTROLLER* menu, LAYOUT_INSTANCE* layout, const char* element, const char* field,
                                       uint32_t* colour = nullptr)
{
    const LAYOUT_TEXT_ENTRY* e = LayoutCallbacks_FindTextEntry(layout->textEntries, Hash_Narrow(element), Hash_Narrow(field));
    if (e == nullptr) return u"<unbound>";
    TEXT_HANDLE text;
    TEXT_BOX style{};
    LAYOUT_TEXT_CONTEXT call{layout->name, {0}, menu, &text, &style, nullptr, layout, nullptr};
    LayoutCallbacks_FillText(e, &call);
    if (colour != nullptr) *colour = style.colour;
    std::u16string s = LayoutText_Resolve(text);
    TextHandle_Release(&text);
    return s;
}

// What a field bound by the layout's own data (a named callback) shows.
inline std::u16string LayoutText_BoundField(MENU_CONTROLLER* menu, LAYOUT_INSTANCE* layout, const char* element, const char* field)
{
    LAYOUT_SCENE_ELEMENT* e = layout != nullptr ? Layout_FindElement(layout, Hash_Narrow(element)) : nullptr;
    if (e == nullptr) return u"<no element>";
    for (LAYOUT_BINDING* b = e->textBindings; b != nullptr; b = b->next) {
        if (b->targetName != Hash_Narrow(field)) continue;
        TEXT_HANDLE text;
        TEXT_BOX style{};
        LAYOUT_TEXT_CONTEXT call{layout->name, {0}, menu, &text, &style, nullptr, layout, nullptr};
        if (!LayoutCallbacks_FillTextBinding(b, &call)) return u"<not run>";
        std::u16string s = LayoutText_Resolve(text);
        TextHandle_Release(&text);
        return s;
    }
    return u"<unbound>";
}

// What a field of a callback table shows, filled with no layout or controller behind it (element 0:
// the first entry for the field under any element).
inline std::u16string LayoutText_TableField(const LAYOUT_CALLBACK_TABLE& table, NAME_HASH element, const char* field)
{
    const LAYOUT_TEXT_ENTRY* entry = LayoutCallbacks_FindTextEntry(table.text, element, Hash_Narrow(field));
    if (entry == nullptr) return u"<unbound>";
    TEXT_HANDLE text;
    LAYOUT_TEXT_CONTEXT call{};
    call.text = &text;
    LayoutCallbacks_FillText(entry, &call);
    std::u16string s = LayoutText_Resolve(text);
    TextHandle_Release(&text);
    return s;
}

// A text made for the check, resolved and released.
inline std::u16string LayoutText_Take(TEXT_HANDLE h)
{
    std::u16string s = LayoutText_Resolve(h);
    TextHandle_Release(&h);
    return s;
}

// Whether the layout's scene element is shown.
inline bool LayoutText_ElementShown(LAYOUT_INSTANCE* layout, const char* element)
{
    const LAYOUT_SCENE_ELEMENT* e = layout != nullptr ? Layout_FindElement(layout, Hash_Narrow(element)) : nullptr;
    return e != nullptr && (e->flags & LAYOUT_FLAG_VISIBLE) != 0;
}
