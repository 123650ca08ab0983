/*
 * Keeps the title, styles and background of the statistics screens in one record, g_frame, which
 * the layouts' callbacks read back. A screen binds its banner with a title callback and an
 * argument; the banner's text field later calls through StatsFrame_TitleText, so the argument has
 * to stay valid as long as the banner is bound. The StatsTitle functions are ready-made callbacks
 * of that kind. The help-bar functions turn a click on an arrow into a menu event.
 */
#include "hpl/code/menus/statsframe.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/statstexts.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kLayoutType = 0x86A1AC9Eu;
constexpr int32_t kFranchiseMode = 2;
constexpr int32_t kFirstSeasonYear = 2007;
constexpr int32_t kSecondSeasonYear = 8;  // the second year's last two digits

// Background -1 says that no background has been chosen since the start or the last reset.
STATS_FRAME_STATE g_frame = {nullptr, nullptr, STATSFRAME_STYLE_A, STATSFRAME_STYLE_A, 0, -1};

// The banners' one title field; their style is read by the banner's own clips.
void BannerTitle(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) StatsFrame_TitleText(c->text);
}
const LAYOUT_TEXT_ENTRY kBannerText[] = {{0, Hash_NarrowConst("BANNER_TITLE"), BannerTitle, 0}, {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kBannerCallbacks = {kBannerText, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int32_t Style(int32_t style) { return style == STATSFRAME_STYLE_B ? STATSFRAME_STYLE_B : STATSFRAME_STYLE_A; }

// The title and styles are stored before any layout is bound, so the banner's callback finds the
// new ones. The count covers the layouts really found: with two banners asked for and one missing,
// it ends at 1.
int32_t Bind(STATS_TITLE_FN title, const void* argument, int32_t style, int32_t lineStyle, int32_t banners)
{
    g_frame.title = title;
    g_frame.argument = argument;
    g_frame.style = Style(style);
    g_frame.lineStyle = Style(lineStyle);
    g_frame.bannersBound = 0;
    for (int32_t b = 0; b < banners; ++b) {
        LAYOUT_INSTANCE* layout = StatsFrame_FindLayout(Hash_Wide(STATSFRAME_BANNER_NAMES[b]));
        if (layout == nullptr) continue;
        Layout_Bind(layout, &kBannerCallbacks, 1);
        Layout_SetAllPhases(layout, 0);
        Layout_SetShown(layout, 1);
        ++g_frame.bannersBound;
    }
    return g_frame.bannersBound;
}

}  // namespace

// Null when there is no global resource context yet or the layout is not in it; the callers here
// skip a null layout.
LAYOUT_INSTANCE* StatsFrame_FindLayout(NAME_HASH name)
{
    ZQRESOURCE_GLOBAL* global = Resource_GetGlobal();
    if (global == nullptr) return nullptr;
    return static_cast<LAYOUT_INSTANCE*>(Resource_Query(global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, kLayoutType, nullptr, 0}));
}

void StatsFrame_BindBanner(STATS_TITLE_FN title, const void* argument, int32_t style, int32_t lineStyle)
{
    Bind(title, argument, style, lineStyle, 1);
}

void StatsFrame_BindBanners(STATS_TITLE_FN title, const void* argument, int32_t style, int32_t lineStyle)
{
    Bind(title, argument, style, lineStyle, STATSFRAME_BANNERS);
}

TEXT_HANDLE* StatsFrame_TitleText(TEXT_HANDLE* out)
{
    // The old text is released first, then replaced by an empty handle, so a frame without a title
    // callback shows nothing.
    TextHandle_Release(out);
    *out = TEXT_HANDLE();
    return g_frame.title != nullptr ? g_frame.title(out, g_frame.argument) : out;
}

void StatsFrame_ShowBackground(int32_t franchise)
{
    for (int32_t i = 0; i < STATSFRAME_BACKGROUNDS; ++i) {
        LAYOUT_INSTANCE* layout = StatsFrame_FindLayout(STATSFRAME_BACKGROUND_HASHES[i]);
        // Layout 0 is the plain one. With franchise 0 the test is true for i = 0 and false for 1
        // and 2; with franchise 1 it is the other way round.
        if (layout != nullptr) Layout_SetShown(layout, (i == 0) == (franchise == 0) ? 1 : 0);
    }
    g_frame.background = franchise != 0 ? 1 : 0;
}

void StatsFrame_ShowBackgroundForMode(MENU_CONTROLLER*) { StatsFrame_ShowBackground(GameMode_GetType() == kFranchiseMode); }
void StatsFrame_ShowPlainBackground(MENU_CONTROLLER*) { StatsFrame_ShowBackground(0); }

const STATS_FRAME_STATE* StatsFrame_GetState() { return &g_frame; }

// The clicked arrow is reduced to back or forward, and the focused list decides which pair of
// events that becomes. With two column sets a decrease click is sent as MENU_EVENT_PREVIOUS; with
// one set, or no list, a previous click is sent as MENU_EVENT_DECREASE.
int32_t StatsFrame_HelpBarArrows(MENU_CONTROLLER* menu)
{
    const int32_t arrow = Menu_GetClickedArrowEvent(menu);
    if (arrow == 0) return 0;
    const bool back = arrow == MENU_EVENT_PREVIOUS || arrow == MENU_EVENT_DECREASE;
    const MENU_LIST* list = Menu_GetFocusedList(menu);
    const bool columnPages = list != nullptr && MenuList_GetColumnSetCount(list) > 1;
    const int32_t event = columnPages ? (back ? MENU_EVENT_PREVIOUS : MENU_EVENT_NEXT) : (back ? MENU_EVENT_DECREASE : MENU_EVENT_INCREASE);
    Menu_SendEvent(menu, 0, event);
    return event;
}

int32_t StatsFrame_HelpBarArrowsDirect(MENU_CONTROLLER* menu)
{
    const int32_t event = Menu_GetClickedArrowEvent(menu);
    if (event != 0) Menu_SendEvent(menu, 0, event);
    return event;
}

void StatsFrame_Reset() { g_frame = STATS_FRAME_STATE{nullptr, nullptr, STATSFRAME_STYLE_A, STATSFRAME_STYLE_A, 0, -1}; }

// The argument is read at the time of the call, so it must point to a living text id; null gives
// an empty text.
TEXT_HANDLE* StatsTitle_Fixed(TEXT_HANDLE* out, const void* argument)
{
    TextHandle_Release(out);
    *out = argument != nullptr ? TEXT_HANDLE(*static_cast<const uint32_t*>(argument)) : TEXT_HANDLE();
    return out;
}

TEXT_HANDLE* StatsTitle_TwoSeasons(TEXT_HANDLE* out, const void*)
{
    const int32_t season = GameMode_GetSeasonNumber();
    // Season 3 gives 2010 and 11. The remainder keeps the second year to two digits: season 92
    // gives 2099 and 0. The arguments hold the addresses of these locals, so the text is formatted
    // before they go out of scope.
    int32_t first = season + kFirstSeasonYear, second = (season + kSecondSeasonYear) % 100;
    const TEXT_HANDLE format(STATS_TEXT_TWO_SEASONS);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&second)}};
    return TextHandle_AssignFormatted(out, &format, args);
}

TEXT_HANDLE* StatsTitle_Date(TEXT_HANDLE* out, const void*) { return Date_FormatWithMonthName(out, Season_GetCurrentDate()); }

TEXT_HANDLE* StatsTitle_UserTeam(TEXT_HANDLE* out, const void* argument)
{
    // A single user team needs no name to tell it apart, so the fixed title stands in then, as it
    // does outside franchise mode or without an active team.
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    if (GameMode_GetType() != kFranchiseMode || Franchise_CountUserTeams() < 2 || team == nullptr)
        return StatsTitle_Fixed(out, argument);
    TextHandle_Release(out);
    *out = RosterTeam_GetNameText1(team);
    return out;
}
