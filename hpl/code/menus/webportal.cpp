/*
 * Remembers which menu page asked for the portal header and answers the layout callbacks from that
 * one record. A screen binds the page on top of its controller; the element callbacks then compare
 * the page and layout they are called for with the bound ones to show or hide their scene element,
 * and the text callbacks fill in title and date. A new binding replaces the record whole, so one
 * page at a time holds the header.
 */
#include "hpl/code/menus/webportal.h"

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "hpl/code/menus/statsframe.h"

namespace {

WEBPORTAL_BINDING g_portal{};

// The old binding is cleared before the null test, so a call without a controller leaves nothing
// bound, as WebPortal_Unbind does.
void Bind(MENU_CONTROLLER* menu, WEBPORTAL_TITLE title, uint32_t argument, int32_t flags, int32_t banner)
{
    g_portal = WEBPORTAL_BINDING{};
    if (menu == nullptr) return;
    g_portal.page = Menu_GetTop(menu);
    g_portal.layout = Menu_GetLayout(menu);
    g_portal.title = title;
    g_portal.argument = argument;
    g_portal.flags = flags;
    g_portal.banner = banner;
    // Done last because WebPortal_GetTitle reads page, callback and argument from g_portal; before
    // they are stored it would give an empty handle.
    if (flags & WEBPORTAL_FLAG_PAGE_TITLE) {
        TEXT_HANDLE text = WebPortal_GetTitle();
        Menu_SetTitleText(menu, text);
        TextHandle_Release(&text);
    }
}

// Page and layout are matched by pointer. When another page comes to the top this turns false
// without an unbind, and true again once the bound page is back on top.
bool ShownOn(MENU_CONTROLLER* menu, const LAYOUT_INSTANCE* layout)
{
    return g_portal.page != nullptr && menu != nullptr && layout != nullptr && layout == g_portal.layout &&
           Menu_GetTop(menu) == g_portal.page;
}

void ShowElement(void* arguments, bool shown)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    // The cast below holds for the scene kind alone, so elements of other kinds are left
    // untouched.
    if (call == nullptr || call->element == nullptr || call->element->kind != LAYOUT_KIND_SCENE) return;
    LayoutElem_SetVisible(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element), shown ? 1 : 0);
}

LAYOUT_TEXT_CONTEXT* TextCall(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    return call != nullptr && call->text != nullptr ? call : nullptr;
}

}  // namespace

void WebPortal_BindHeader(MENU_CONTROLLER* menu, WEBPORTAL_TITLE title, uint32_t argument, int32_t flags)
{
    Bind(menu, title, argument, flags, 0);
}

void WebPortal_BindHeaderAndBanner(MENU_CONTROLLER* menu, WEBPORTAL_TITLE title, uint32_t argument, int32_t flags)
{
    Bind(menu, title, argument, flags, 1);
}

void WebPortal_Unbind() { g_portal = WEBPORTAL_BINDING{}; }

const WEBPORTAL_BINDING* WebPortal_GetBinding() { return &g_portal; }

int32_t WebPortal_IsHeaderShown(MENU_CONTROLLER* menu, const LAYOUT_INSTANCE* layout) { return ShownOn(menu, layout) ? 1 : 0; }

int32_t WebPortal_IsBannerShown(MENU_CONTROLLER* menu, const LAYOUT_INSTANCE* layout)
{
    return ShownOn(menu, layout) && g_portal.banner ? 1 : 0;
}

TEXT_HANDLE WebPortal_GetTitle()
{
    // The callback runs on each call, and the handle it returns passes to the caller, who releases
    // it as Bind does.
    return g_portal.page != nullptr && g_portal.title != nullptr ? g_portal.title(g_portal.argument) : TEXT_HANDLE();
}

void Callbacks_WebPortalHeader(void* arguments)
{
    const LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    if (call != nullptr) ShowElement(arguments, ShownOn(call->controller, call->layout));
}

void Callbacks_WebPortalBanner(void* arguments)
{
    const LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    if (call != nullptr) ShowElement(arguments, ShownOn(call->controller, call->layout) && g_portal.banner);
}

void Callbacks_WebPortalTitle(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    if (call == nullptr) return;
    TextHandle_Release(call->text);
    *call->text = WebPortal_GetTitle();
}

void Callbacks_WebPortalDate(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    if (call == nullptr) return;
    // The field is emptied first, so it stays blank when nothing is bound or the date flag is
    // missing.
    TextHandle_Release(call->text);
    *call->text = TEXT_HANDLE();
    if (g_portal.page != nullptr && (g_portal.flags & WEBPORTAL_FLAG_DATE)) StatsTitle_Date(call->text, nullptr);
}

int32_t WebPortal_Register()
{
    struct NAMED {
        const char16_t* name;
        MENU_CALLBACK function;
    };
    static const NAMED kCallbacks[] = {
        {u"Callbacks_WebPortalHeader", Callbacks_WebPortalHeader},
        {u"Callbacks_WebPortalBanner", Callbacks_WebPortalBanner},
        {u"Callbacks_WebPortalTitle", Callbacks_WebPortalTitle},
        {u"Callbacks_WebPortalDate", Callbacks_WebPortalDate},
    };
    int32_t added = 0;
    for (const NAMED& n : kCallbacks) added += MenuCallback_Register(n.name, n.function);
    return added;
}
