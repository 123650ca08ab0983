/*
 * Looks up the menu layouts by name, binds each to a static table of callbacks, and contains many
 * of the callbacks those tables name. FrontendTemplates_Bind has to run first, because title texts
 * stay untouched until it has set the ready flag; OnlineTemplates_Bind does the same for the
 * online layouts, but only in the main menu outside a game. After that the layouts drive
 * everything: text callbacks read the current page, element callbacks start clips, and object
 * callbacks show or hide materials through their layer mask. Animation progress is remembered in
 * each element's user word, while the centre column's visibility is global.
 */
#include "common/code/menus/frontendtemplates.h"
#include "common/code/shell/gamequeries.h"

#include "common/code/content/contentutil.h"
#include "common/code/menus/backdropmirror.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/helpbar.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/movieplayers.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "common/code/shell/gameloop.h"
#include "gfx/material.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kLayoutType = 0x86A1AC9Eu;
constexpr NAME_HASH kIntroClip = 0x6EA8B3CCu;
constexpr NAME_HASH kPlainIntroClip = 0xB4D8B603u;
constexpr NAME_HASH kIndicatorOpenClip = 0x89CCF134u;
constexpr NAME_HASH kIndicatorCloseClip = 0x3AF6BE07u;
constexpr NAME_HASH kDiffuse = 0x9015351Fu;

// The bars a screen shows at once in their final state, each with the clip it starts first (0: none).
constexpr NAME_HASH kIntroElements[5][2] = {
    {0x8149CD5Du, 0xCB8C2C7Fu}, {0xDC12526Bu, 0xDE210CDEu}, {0xE6FE48E1u, 0}, {0xA10941EFu, 0}, {0x459751F5u, 0}};
// An element whose time is below one sixtieth of a second counts as just started, and that is when
// its intro clip is played.
constexpr float kFirstFrame = 1.0f / 60.0f;

// Title-bar hint texts: two pairs.
constexpr uint32_t kHints[2][2] = {{0x8200024Du, 0x945FCE0Du}, {0x731584C5u, 0x7ABF35D5u}};

// Clips by (previous depth, new depth).
constexpr NAME_HASH kDepthClips[QUICKNAV_ANIM_DEPTHS][QUICKNAV_ANIM_DEPTHS] = {
    {0, 0xE894417Fu, 0x719D10C5u, 0x069A2053u, 0x98FEB5F0u, 0xEFF98566u},
    {0x9E511BDEu, 0, 0x705F7AF2u, 0x051EF43Du, 0x9AB80BA9u, 0xE8F02DBAu},
    {0x9C17A587u, 0xEB109511u, 0, 0x051EF43Du, 0x9AB80BA9u, 0xE8F02DBAu},
    {0x9DD5CFB0u, 0xEB109511u, 0x73DBAE9Cu, 0, 0x9AB80BA9u, 0xE8F02DBAu},
    {0x989AD935u, 0xEB109511u, 0x73DBAE9Cu, 0x0193888Fu, 0, 0xE8F02DBAu},
    {0x9958B302u, 0xEB109511u, 0x73DBAE9Cu, 0x0193888Fu, 0x9E35771Bu, 0},
};

struct TEMPLATES {
    // Set by FrontendTemplates_Bind and not cleared again here; TitleBar_Text does nothing while
    // it is 0.
    int32_t ready;
    // Zero until the first bind, which turns the column on.
    int32_t centerColumn;
};
TEMPLATES g_templates;

// ---- Descriptors ----

const LAYOUT_TEXT_ENTRY kStreetTitleText[] = {{0xB4BD1BCAu, 0xB37560C5u, TitleBar_Text, 0}, {0, 0, nullptr, 0}};
// The table is positional: texts come first, objects third, pre-draw element callbacks fourth and
// hot zones last, and a null leaves that group out. Each list ends with a zeroed entry, so new
// entries go in front of it.
const LAYOUT_CALLBACK_TABLE kStreetTitleBar = {kStreetTitleText, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The last number of each entry is the word TitleBar_Text switches on: 0 is the title, 4 and 7 are
// the banners, 2 and 3 the first banner's hints, 5 and 6 the second's.
const LAYOUT_TEXT_ENTRY kSubTitleText[] = {
    {0xDA407524u, 0xC4EBBB7Cu, TitleBar_Text, 0}, {0xEC39BB30u, 0x8AA60F50u, TitleBar_Text, 5},
    {0xEC39BB30u, 0xD2FE6042u, TitleBar_Text, 7}, {0xEC39BB30u, 0xE7B8DA93u, TitleBar_Text, 6},
    {0xEC39BB30u, 0xD3BAA4B9u, TitleBar_Text, 2}, {0xEC39BB30u, 0x955E1A92u, TitleBar_Text, 4},
    {0xEC39BB30u, 0xAD9B8EDCu, TitleBar_Text, 3}, {0, 0, nullptr, 0}};
// These arrows are hidden by a callback, not by a one-time change, so the mask is cleared again
// whenever the layout runs it.
const LAYOUT_OBJECT_ENTRY kSubTitleObjects[] = {
    {0xEC39BB30u, u"arrow_right", Callbacks_Hide, 0}, {0xEC39BB30u, u"arrow_right_small", Callbacks_Hide, 0}, {0, nullptr, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kSubTitleBar = {kSubTitleText, nullptr, kSubTitleObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// Expands to the seven text entries of one title bar. Two elements carry the same nodes, and the
// macro keeps their words identical.
#define TITLE_NODES(element)                                                                                        \
    {element, 0xB37560C5u, TitleBar_Text, 0}, {element, 0x4CCB12CCu, TitleBar_Text, 5},                           \
        {element, 0x353DA03Du, TitleBar_Text, 7}, {element, 0x988A2D13u, TitleBar_Text, 6},                       \
        {element, 0xD5C24376u, TitleBar_Text, 2}, {element, 0x2BB45904u, TitleBar_Text, 4},                       \
        {element, 0x01837CA9u, TitleBar_Text, 3}
const LAYOUT_TEXT_ENTRY kTitleText[] = {TITLE_NODES(0xDC12526Bu), TITLE_NODES(0xA10941EFu), {0, 0, nullptr, 0}};
#undef TITLE_NODES
const LAYOUT_OBJECT_ENTRY kTitleObjects[] = {{0xDC12526Bu, u"overall_glow_mat", Callbacks_Hide, 0}, {0, nullptr, nullptr, 0}};
// Two elements run the depth animation side by side. That works because the previous depth is kept
// in each element's own user word and not in a global.
const LAYOUT_ELEMENT_ENTRY kTitleBefore[] = {{0xA10941EFu, TitleBar_IntroCheck, 0},
                                             {0xDC12526Bu, TitleBar_DepthAnimation, 0},
                                             {0x820FED44u, TitleBar_DepthAnimation, 0},
                                             {0x5434BA60u, TitleBar_PlainPageIntro, 0},
                                             {0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kTitleBar = {kTitleText, nullptr, kTitleObjects, kTitleBefore, nullptr, nullptr, nullptr, nullptr};

// The loader and single materials share one rule with opposite words, so exactly one of them is
// visible at a time. The four centre column materials follow one switch and appear or vanish
// together.
const LAYOUT_OBJECT_ENTRY kBackdropObjects[] = {
    {0x0EC87714u, u"lcd1_movie_mat", MoviePlayer_MaterialCallback, 0},
    {0x0EC87714u, u"lcd2_movie_mat", MoviePlayer_MaterialCallback, 1},
    {0x0EC87714u, u"lcd_loader_mat", Backdrop_LoaderRule, 0},
    {0x0EC87714u, u"lcd_single_mat", Backdrop_LoaderRule, 1},
    {0x0EC87714u, u"lcd_loader_title", Callbacks_Hide, 0},
    {0x0EC87714u, u"center_column_gleam_mat", Backdrop_CenterColumnRule, 0},
    {0x0EC87714u, u"center_column_mat", Backdrop_CenterColumnRule, 0},
    {0x0EC87714u, u"center_column_ref_mat", Backdrop_CenterColumnRule, 0},
    {0x0EC87714u, u"center_column_shadow_mat", Backdrop_CenterColumnRule, 0},
    {0, nullptr, nullptr, 0}};
// The mirror's render target and sampler; the sampler's hash is filled at the first bind.
uint32_t g_mirrorUser[2] = {BACKDROP_MIRROR_TARGET, 0};
// The user word carries the address of g_mirrorUser, not a value. The array therefore has to be
// static, and the sampler hash written into it later is seen without changing this table.
const LAYOUT_ELEMENT_ENTRY kBackdropHotZones[] = {
    {0x9BBEB85Cu, Backdrop_MirrorDraw, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_mirrorUser))}, {0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kBackdrop = {nullptr, nullptr, kBackdropObjects, nullptr, nullptr, nullptr, nullptr, kBackdropHotZones};

// The order is fixed: FrontendTemplates_Bind writes the help bars' descriptors at indices 5 and 6,
// and FrontendTemplates_Get hands out entries by index. Both title bars share one descriptor.
FRONTEND_TEMPLATE g_table[FRONTEND_TEMPLATE_COUNT] = {
    {u"template_street_titlebar", &kStreetTitleBar, nullptr},
    {u"template_menu_backdrop", &kBackdrop, nullptr},
    {u"template_sub_menu_titlebar", &kSubTitleBar, nullptr},
    {u"template_online_titlebar", &kTitleBar, nullptr},
    {u"template_titlebar", &kTitleBar, nullptr},
    {u"template_helpbar", nullptr, nullptr},         // the help bar's own descriptor, set at the first bind
    {u"template_street_helpbar", nullptr, nullptr},
    {u"template_menulayout", nullptr, nullptr},
};

// Valid for object callbacks only, whose argument is a node context; text and element callbacks
// receive other structures.
MATERIAL* Material(void* arguments) { return static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object); }

// Keeps a depth inside the six rows and columns of kDepthClips: 7 becomes 5 and -1 becomes 0.
int32_t Clamp5(int32_t depth) { return depth < 0 ? 0 : (depth > 5 ? 5 : depth); }

// The page the title bar reads: the top page, or the one below an overlay page.
MENU_PAGE* TitlePage(MENU_CONTROLLER* c)
{
    // An overlay has a page below it only when the depth is above 0. If that page is null, the
    // overlay page itself supplies the title.
    MENU_PAGE* top = Menu_GetPage(c, 0);
    if (top != nullptr && (top->flags & MENU_PAGE_OVERLAY) != 0 && c->depth > 0) {
        MENU_PAGE* below = Menu_GetPage(c, 1);
        if (below != nullptr) return below;
    }
    return top;
}

bool Empty(const TEXT_HANDLE& h) { return TextHandle_IsEmpty(&h) != 0; }

// The counterpart of Material for element callbacks, whose argument is an element context.
LAYOUT_SCENE_ELEMENT* SceneElement(void* arguments)
{
    return reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments)->element);
}

// Every pre-draw callback but the first shows its element, unless the page runs under an overlay.
void ShowUnlessUnderOverlay(const LAYOUT_ELEMENT_CONTEXT* call, LAYOUT_SCENE_ELEMENT* e)
{
    if (call->controller == nullptr || !Menu_IsUnderOverlay(call->controller)) LayoutElem_SetVisible(e, 1);
}

void PlayClip(LAYOUT_INSTANCE* layout, LAYOUT_SCENE_ELEMENT* e, NAME_HASH name)
{
    // A clip missing from the layout is ignored, and the element simply keeps its present state.
    if (const LAYOUT_CLIP_ELEMENT* clip = Layout_FindClip(layout, name)) LayoutElem_PlayClip(e, clip);
}

// A closed quick navigation, or no controller, counts as depth 0; while open, the depth is its
// number of columns.
int32_t QuickNavDepth(MENU_CONTROLLER* c) { return c != nullptr && QuickNav_IsOpen(c) ? QuickNav_GetColumnCount(c) : 0; }

}  // namespace

// Can be called again whenever layouts may have been loaded, since every entry is queried afresh.
// A layout that is not resident gets a null pointer and is passed over; the result is 1 and the
// ready flag is set even then.
int32_t FrontendTemplates_Bind(MENU_CONTROLLER*)
{
    // The hash and the two help bar descriptors are produced at run time, so they are filled in
    // before the loop binds the tables that use them.
    g_mirrorUser[1] = Hash_Wide(u"BaseTexture");
    g_table[5].descriptor = HelpBar_GetDescriptor(0);
    g_table[6].descriptor = HelpBar_GetDescriptor(1);
    for (FRONTEND_TEMPLATE& t : g_table) {
        t.layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(t.name), kLayoutType, nullptr, 0}));
        if (t.layout != nullptr) {
            static const LAYOUT_CALLBACK_TABLE kNone = {};
            // A template without callbacks is still bound, to a table of nulls. That table is
            // static, so its address stays valid after this function returns.
            Layout_Bind(t.layout, t.descriptor != nullptr ? t.descriptor : &kNone, 0);
        }
    }
    // Every bind shows the centre column again, so a screen that wants it hidden has to call
    // Backdrop_SetCenterColumn after the bind.
    g_templates.centerColumn = 1;
    g_templates.ready = 1;
    return 1;
}

namespace {
// The options scene: its six heading texts. Its rows are drawn by the item menu's draw step.
const LAYOUT_TEXT_ENTRY kOptionsText[] = {
    {0x4238697Fu, 0x39409A46u, OptionsMenu_HeadingText, 0}, {0x4238697Fu, 0x85DF335Du, OptionsMenu_HeadingText, 1},
    {0x4238697Fu, 0x519E0C82u, OptionsMenu_HeadingText, 2}, {0x4238697Fu, 0x1C5A4B88u, OptionsMenu_HeadingText, 3},
    {0x4238697Fu, 0x1CD662E7u, OptionsMenu_HeadingText, 4}, {0x4238697Fu, 0xC8975D38u, OptionsMenu_HeadingText, 5},
    {0, 0, nullptr, 0}};
// The words 0 to 5 in the text list choose which heading OptionsMenu_HeadingText writes.
const LAYOUT_CALLBACK_TABLE kOptionsList = {kOptionsText, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The node id is 0 in every entry, so the word alone tells Spreadsheet_HeaderText which text is
// wanted. The banner element uses word 1, as one of the header texts does.
const LAYOUT_TEXT_ENTRY kSpreadsheetText[] = {
    // The online spreadsheet's banner and hint lines.
    {Hash_NarrowConst("ONLINE_BANNER"), 0, Spreadsheet_HeaderText, 1}, {Hash_NarrowConst("ONLINE_HINT"), 0, Spreadsheet_HeaderText, 6},
    {0x92BE8E71u, 0, Spreadsheet_HeaderText, 0}, {0x92BE8E71u, 0, Spreadsheet_HeaderText, 1},
    {0x92BE8E71u, 0, Spreadsheet_HeaderText, 2}, {0x92BE8E71u, 0, Spreadsheet_HeaderText, 3},
    {0x92BE8E71u, 0, Spreadsheet_HeaderText, 4}, {0x92BE8E71u, 0, Spreadsheet_HeaderText, 5},
    {0, 0, nullptr, 0}};
// The scroll marker's first and last frames.
uint32_t g_markerFrames[2] = {40, 1122};
// As with the backdrop mirror, the word is the address of a static array, here the marker's pair
// of frames.
const LAYOUT_ELEMENT_ENTRY kSpreadsheetBefore[] = {
    {0x79010CC4u, Spreadsheet_ScrollMarker, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_markerFrames))},
    {0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kSpreadsheet = {kSpreadsheetText, nullptr, nullptr, kSpreadsheetBefore, nullptr, nullptr, nullptr, nullptr};

// The last field is the loaded flag, rewritten by each OnlineTemplates_Bind that gets past its
// first check.
ONLINE_TEMPLATE g_online[ONLINE_TEMPLATE_COUNT] = {
    {u"online_options", &kOptionsList, nullptr, 0},
    {u"online_spreadsheet", &kSpreadsheet, nullptr, 0},
    {u"online_menulayout", nullptr, nullptr, 0},
};
}  // namespace

// Null can mean an index out of range or, as for the menu layout at index 2, a template that has
// no descriptor.
const LAYOUT_CALLBACK_TABLE* OnlineTemplates_GetDescriptor(int32_t index)
{
    return index >= 0 && index < ONLINE_TEMPLATE_COUNT ? g_online[index].descriptor : nullptr;
}

void OnlineTemplates_Bind(MENU_CONTROLLER* controller)
{
    // In a loaded or paused game, or for any controller but the main menu's, nothing changes: the
    // layout pointers and loaded flags of the last bind stay as they were.
    if (GameQuery_IsLoaded() || GameQuery_IsPaused() || controller == nullptr || controller != Main_GetMenuSystem()) return;
    for (ONLINE_TEMPLATE& t : g_online) {
        t.layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(t.name), kLayoutType, nullptr, 0}));
        // Cleared before the null check, so a layout that was bound earlier but is no longer
        // resident does not keep reading as loaded.
        t.loaded = 0;
        if (t.layout == nullptr) continue;
        static const LAYOUT_CALLBACK_TABLE kNone = {};
        Layout_Bind(t.layout, t.descriptor != nullptr ? t.descriptor : &kNone, 1);
        t.loaded = 1;
    }
    // The controller's input filter is removed once the bind has run, even when none of the
    // layouts was found.
    Menu_SetInputFilter(controller, nullptr);
}

const ONLINE_TEMPLATE* OnlineTemplates_Get(int32_t index)
{
    return index >= 0 && index < ONLINE_TEMPLATE_COUNT ? &g_online[index] : nullptr;
}

// The pointer leads into the live table, so its layout field changes with the next
// FrontendTemplates_Bind.
const FRONTEND_TEMPLATE* FrontendTemplates_Get(int32_t index)
{
    return index >= 0 && index < FRONTEND_TEMPLATE_COUNT ? &g_table[index] : nullptr;
}

int32_t FrontendTemplates_IsReady() { return g_templates.ready; }
// Any nonzero value counts as shown. The materials change only when the layout next runs
// Backdrop_CenterColumnRule.
void Backdrop_SetCenterColumn(int32_t shown) { g_templates.centerColumn = shown != 0 ? 1 : 0; }
int32_t Backdrop_GetCenterColumn() { return g_templates.centerColumn; }

// Meant for one call per frame, because each call adds the frame time to the logo fades. Skipping
// the controllers that FrontendSlots_SkipsController names keeps a second one from advancing the
// same slots again.
void Frontend_Tick(MENU_CONTROLLER* controller)
{
    if (controller != nullptr && FrontendSlots_SkipsController(controller)) return;
    Logo_UpdateFades(controller);
    MoviePlayers_Update();
}

// Equal depths give 0, meaning no clip. From 0 to 2 it is 0x719D10C5, and a target of 7 is treated
// as 5.
NAME_HASH TitleBar_DepthClip(int32_t from, int32_t to) { return kDepthClips[Clamp5(from)][Clamp5(to)]; }

// The user word picks one text of the current page. The result is gathered in a local handle and
// assigned only if it is not empty, so an unknown word or an unmet condition leaves the node's
// text alone.
void TitleBar_Text(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (!g_templates.ready || call->controller == nullptr) return;
    MENU_PAGE* page = TitlePage(call->controller);
    if (page == nullptr) return;
    const int32_t swapped = (page->flags & MENU_PAGE_SWAPPED) != 0 ? 1 : 0;
    // Counts the banners that have both a text and a mode above 0. The cases below ask only
    // whether there is at least one, so a single active banner also lets the other one's text
    // through.
    const int32_t banners = (!Empty(page->banner1) && page->banner1Mode > 0 ? 1 : 0) +
                            (!Empty(page->banner2) && page->banner2Mode > 0 ? 1 : 0);
    TEXT_HANDLE text;
    switch (call->user.word) {
    case 0: text = page->title; break;
    case 1: text = page->subtitle; break;
    case 2:
    case 3:
        // A hint needs mode 2 or higher, not just an active banner. Word 3 on an unswapped page
        // reads kHints[1][0], which is 0x731584C5.
        if (banners > 0 && page->banner1Mode > 1) text = TEXT_HANDLE(kHints[call->user.word - 2][swapped]);
        break;
    case 4:
        if (banners > 0) text = page->banner1;
        break;
    case 7:
        if (banners > 0) text = page->banner2;
        break;
    case 5:
    case 6:
        // The column is the reverse of the one used for the first banner, so the two banners never
        // show the same hint. Word 6 on an unswapped page reads kHints[1][1], which is 0x7ABF35D5.
        if (banners > 0 && page->banner2Mode > 1) text = TEXT_HANDLE(kHints[call->user.word - 5][1 - swapped]);
        break;
    default: break;
    }
    if (!Empty(text) && call->text != nullptr) TextHandle_Assign(call->text, &text, 1);
}

// Plays the intro when the element starts, then one clip for each change in the number of open
// quick navigation columns. The user word holds the depth last shown, which is what makes a change
// visible to the next call.
void TitleBar_DepthAnimation(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LAYOUT_SCENE_ELEMENT* e = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element);
    if (e == nullptr) return;
    ShowUnlessUnderOverlay(call, e);
    if (LayoutElem_GetTime(e) < kFirstFrame) {
        PlayClip(call->layout, e, kIntroClip);
        // A restarted element must forget its old depth. If three columns are already open, this
        // same call goes on to play the clip from 0 to 3 and stores 3.
        LayoutElem_SetUserWord(e, 0);
    }
    const int32_t depth = Clamp5(QuickNavDepth(call->controller));
    const int32_t previous = LayoutElem_GetUserWord(e);
    // Without this return the depth would be handled again on every draw and not only when it
    // changes.
    if (depth == previous) return;
    if (const NAME_HASH name = TitleBar_DepthClip(previous, depth)) PlayClip(call->layout, e, name);
    // The depth is stored even when the layout lacks the clip, so a missing clip is not looked up
    // again each frame.
    LayoutElem_SetUserWord(e, depth);
}

// Unlike the other pre-draw callbacks this one leaves the visibility alone, and it starts the
// intro only at a time of exactly 0.
void TitleBar_IntroCheck(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LAYOUT_SCENE_ELEMENT* e = SceneElement(arguments);
    if (e == nullptr) return;
    if (LayoutElem_GetTime(e) == 0.0f) PlayClip(call->layout, e, kIntroClip);
    // With a popup open the bar goes to phase 3, the final state TitleBar_FinishIntro also uses.
    // This follows the clip start, so an intro begun in this call is ended at once.
    if (call->controller != nullptr && Menu_HasPopup(call->controller)) LayoutElem_SetPhase(e, 3);
}

// Starts the clip only on a page that neither is an overlay nor lies under one. Without a
// controller or top page both tests are false, and the clip plays.
void TitleBar_PlainPageIntro(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LAYOUT_SCENE_ELEMENT* e = SceneElement(arguments);
    if (e == nullptr) return;
    ShowUnlessUnderOverlay(call, e);
    if (LayoutElem_GetTime(e) >= kFirstFrame) return;
    const MENU_PAGE* top = call->controller != nullptr ? Menu_GetPage(call->controller, 0) : nullptr;
    const bool overlayPage = top != nullptr && (top->flags & MENU_PAGE_OVERLAY) != 0;
    const bool underOverlay = call->controller != nullptr && Menu_IsUnderOverlay(call->controller);
    if (!overlayPage && !underOverlay) PlayClip(call->layout, e, kPlainIntroClip);
}

// Only opening and closing matter here: going from 0 to 2 columns plays the open clip, 2 to 4
// plays nothing, and 4 to 0 plays the close clip.
void HelpBar_QuickNavIndicator(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LAYOUT_SCENE_ELEMENT* e = SceneElement(arguments);
    if (e == nullptr) return;
    ShowUnlessUnderOverlay(call, e);
    const int32_t value = QuickNavDepth(call->controller);
    const int32_t previous = LayoutElem_GetUserWord(e);
    if (previous == 0 && value != 0) PlayClip(call->layout, e, kIndicatorOpenClip);
    if (previous != 0 && value == 0) PlayClip(call->layout, e, kIndicatorCloseClip);
    LayoutElem_SetUserWord(e, value);
}

// Ends the intro of the five bars at once. A bar with its own clip has it started first, so that
// phase 3 applies to that clip; the others are only moved to the phase.
void TitleBar_FinishIntro(MENU_CONTROLLER* controller)
{
    LAYOUT_INSTANCE* layout = controller != nullptr ? Menu_GetLayout(controller) : nullptr;
    if (layout == nullptr) return;
    for (const auto& bar : kIntroElements) {
        if (bar[1] != 0) Layout_PlayElementAnim(layout, bar[0], bar[1]);
        Layout_SetElementPhase(layout, 3, bar[0]);
    }
}

void Backdrop_LoaderRule(void* arguments)
{
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = Material(arguments);
    if (m == nullptr) return;
    const MENU_DEFINITION* d = call->controller != nullptr ? Menu_GetTop(call->controller) : nullptr;
    // Without a controller or an open menu this is 0, so word 0 hides its material and word 1
    // shows it.
    const int32_t loader = d != nullptr && d->movieSet == MOVIE_SET_LOADER ? 1 : 0;
    const int32_t shown = call->user.word == 0 ? loader : !loader;
    m->layerMask = shown ? 0xFFFFFFFFu : 0u;
}

void Backdrop_CenterColumnRule(void* arguments)
{
    if (MATERIAL* m = Material(arguments)) m->layerMask = g_templates.centerColumn ? 0xFFFFFFFFu : 0u;
}

// Clears only the layer mask; texture and colours stay, so Callbacks_Show or a visibility rule can
// bring the material back unchanged.
void Callbacks_Hide(void* arguments)
{
    if (MATERIAL* m = Material(arguments)) m->layerMask = 0;
}

void Callbacks_Show(void* arguments)
{
    if (MATERIAL* m = Material(arguments)) m->layerMask = 0xFFFFFFFFu;
}

void Callbacks_VisibleByFlag(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LAYOUT_SCENE_ELEMENT* e = SceneElement(arguments);
    if (e == nullptr) return;
    // The word is the address of a 32-bit flag that is read on every call, so the flag must live
    // as long as the binding. A null address hides the element.
    const int32_t* flag = reinterpret_cast<const int32_t*>(static_cast<uintptr_t>(call->user.word));
    LayoutElem_SetVisible(e, flag != nullptr && *flag != 0 ? 1 : 0);
}

void Callbacks_StaticText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    // The word is the text's id. An id of 0 leaves the text already in the node.
    if (call->text == nullptr || call->user.word == 0) return;
    const TEXT_HANDLE text(call->user.word);
    TextHandle_Assign(call->text, &text, 1);
}

// Returns a material to plain white without a picture, which removes a tint or texture left by an
// earlier binding. The layer mask is not touched, so a hidden material stays hidden.
void Callbacks_MaterialReset(void* arguments)
{
    MATERIAL* m = Material(arguments);
    if (m == nullptr) return;
    Material_SetColor(m, kDiffuse, 0xFFFFFFFFu);
    Material_BindTexture(m, nullptr, Hash_Wide(u"BaseSampler"));
}

// Unbinds by stage number, 0 to 3, and not by sampler name, so it also reaches textures that
// Callbacks_MaterialReset leaves bound. The colour stays as it is.
void Callbacks_ClearSamplers(void* arguments)
{
    MATERIAL* m = Material(arguments);
    if (m == nullptr) return;
    for (uint32_t stage = 0; stage < 4; ++stage) MaterialSlot_BindTexture(Material_FindTextureSlotByIndex(m, stage), nullptr);
}

