// The front end's furniture around every screen: the "template_" layouts (title bars, help bars,
// the backdrop with its two movie screens, centre column and mirror) looked up by name and bound
// to constant callback descriptors, the title-bar texts and animations, the backdrop's rules, a
// few generic binding callbacks, and the per-frame front-end tick.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    FRONTEND_TEMPLATE_COUNT = 8,
    QUICKNAV_ANIM_DEPTHS = 6,
};

struct FRONTEND_TEMPLATE {
    const char16_t* name;
    const LAYOUT_CALLBACK_TABLE* descriptor;  // null: bound without callbacks
    LAYOUT_INSTANCE* layout;                  // null when not loaded
};

// Looks the eight templates up (any package) and binds those found; a missing one is skipped.
int32_t FrontendTemplates_Bind(MENU_CONTROLLER* controller = nullptr);
const FRONTEND_TEMPLATE* FrontendTemplates_Get(int32_t index);
// The online screens' three templates, bound with flag 1 when the main menu system enters its
// base menu outside a game; the bind then lifts the controller's input filter.
// The backdrop template's scene element and its mirror's hot zone.
constexpr NAME_HASH FRONTEND_BACKDROP_ELEMENT = 0x0EC87714u;
constexpr NAME_HASH FRONTEND_BACKDROP_MIRROR_ELEMENT = 0x9BBEB85Cu;
enum : int32_t { ONLINE_TEMPLATE_OPTIONS = 0, ONLINE_TEMPLATE_SPREADSHEET, ONLINE_TEMPLATE_MENULAYOUT, ONLINE_TEMPLATE_COUNT };
struct ONLINE_TEMPLATE {
    const char16_t* name;
    const LAYOUT_CALLBACK_TABLE* descriptor;
    LAYOUT_INSTANCE* layout;
    int32_t loaded;
};
void OnlineTemplates_Bind(MENU_CONTROLLER* controller);
const ONLINE_TEMPLATE* OnlineTemplates_Get(int32_t index);
// The descriptor an online template is bound to (null for the menu layout's and past the table).
const LAYOUT_CALLBACK_TABLE* OnlineTemplates_GetDescriptor(int32_t index);
int32_t FrontendTemplates_IsReady();
void Backdrop_SetCenterColumn(int32_t shown);
int32_t Backdrop_GetCenterColumn();
// The per-frame front-end work: the logo fades and the backdrop movies.
void Frontend_Tick(MENU_CONTROLLER* controller);
// The clip the title bar plays when the quick-nav depth goes from `from` to `to` (each held to
// 0..5), or 0 for none.
NAME_HASH TitleBar_DepthClip(int32_t from, int32_t to);

// Binding callbacks.
void TitleBar_Text(void* arguments);           // text node, user: kind
void TitleBar_DepthAnimation(void* arguments); // pre-draw element
void TitleBar_IntroCheck(void* arguments);     // pre-draw element: the intro clip at time 0, done under a popup
void TitleBar_PlainPageIntro(void* arguments); // pre-draw element: the intro of a page that is no overlay
void HelpBar_QuickNavIndicator(void* arguments);  // pre-draw element: clips as the quick-nav bar opens and shuts
// Shows the top page's title and help bars at once in their final state.
void TitleBar_FinishIntro(MENU_CONTROLLER* controller);
void Backdrop_LoaderRule(void* arguments);     // object, user 0 "lcd_loader_mat", 1 "lcd_single_mat"
void Backdrop_CenterColumnRule(void* arguments);
void Callbacks_Hide(void* arguments);
void Callbacks_Show(void* arguments);
void Callbacks_VisibleByFlag(void* arguments);  // element, user: the address of a 32-bit flag
void Callbacks_StaticText(void* arguments);     // text node, user: a static text id
void Callbacks_MaterialReset(void* arguments);  // object: white diffuse colour, no base texture
void Callbacks_ClearSamplers(void* arguments);  // object: texture stages 0 to 3 emptied

