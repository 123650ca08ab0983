// The league web portal's look on a franchise screen: the portal's header over the page, whose
// title the screen gives through a callback, and in the second form the portal's banner too.
// The page layouts carry the header and banner as elements bound by name to the callbacks here;
// each shows only on the page that bound it, so a layout shared with other screens stays plain.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// The screen's title of the header, with the argument it bound.
typedef TEXT_HANDLE (*WEBPORTAL_TITLE)(uint32_t argument);

enum : int32_t {
    WEBPORTAL_FLAG_PAGE_TITLE = 1,  // the title is the page's title text as well
    WEBPORTAL_FLAG_DATE = 2,        // the header's date line shows today's date
};

// Element and field names of the header and banner in the page layouts.
constexpr const char16_t* WEBPORTAL_HEADER_ELEMENT = u"web_portal_header";
constexpr const char16_t* WEBPORTAL_BANNER_ELEMENT = u"web_portal_banner";
constexpr const char16_t* WEBPORTAL_TITLE_FIELD = u"PORTAL_TITLE";
constexpr const char16_t* WEBPORTAL_DATE_FIELD = u"PORTAL_DATE";

struct WEBPORTAL_BINDING {
    const MENU_DEFINITION* page;  // the screen that bound the header (null: none)
    LAYOUT_INSTANCE* layout;      // its layout
    WEBPORTAL_TITLE title;
    uint32_t argument;
    int32_t flags;   // WEBPORTAL_FLAG_*
    int32_t banner;  // the banner shows too
};

// Binds the header to the top page of the controller with the title callback (null: no title).
void WebPortal_BindHeader(MENU_CONTROLLER* menu, WEBPORTAL_TITLE title, uint32_t argument, int32_t flags);
// The same with the portal's banner below the header.
void WebPortal_BindHeaderAndBanner(MENU_CONTROLLER* menu, WEBPORTAL_TITLE title, uint32_t argument, int32_t flags);
// Nothing is bound any more.
void WebPortal_Unbind();
const WEBPORTAL_BINDING* WebPortal_GetBinding();
// Whether the header (banner) shows in that layout of the controller's top page.
int32_t WebPortal_IsHeaderShown(MENU_CONTROLLER* menu, const LAYOUT_INSTANCE* layout);
int32_t WebPortal_IsBannerShown(MENU_CONTROLLER* menu, const LAYOUT_INSTANCE* layout);
// The header's title (empty without a binding or a callback).
TEXT_HANDLE WebPortal_GetTitle();

// Layout callbacks, registered by name: the header's and the banner's element bindings (shown
// only on the bound page), the title and the date lines.
void Callbacks_WebPortalHeader(void* arguments);
void Callbacks_WebPortalBanner(void* arguments);
void Callbacks_WebPortalTitle(void* arguments);
void Callbacks_WebPortalDate(void* arguments);
int32_t WebPortal_Register();
