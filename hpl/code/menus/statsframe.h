// The frame of the statistics, award and franchise list screens: the title banner (and its smaller
// second banner) bound with the screen's title callback and two style choices, and the background
// layout the screen shows (one outside franchise mode, two in it).
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;

// A banner's title: written into out from the callback's argument.
typedef TEXT_HANDLE* (*STATS_TITLE_FN)(TEXT_HANDLE* out, const void* argument);

enum : int32_t {
    STATSFRAME_STYLE_A = 0,
    STATSFRAME_STYLE_B = 1,
    STATSFRAME_BACKGROUNDS = 3,
    STATSFRAME_BANNERS = 2,
};

// The layouts' name hashes: the plain background, the franchise's two, and the two banners.
constexpr NAME_HASH STATSFRAME_BACKGROUND_HASHES[STATSFRAME_BACKGROUNDS] = {1460401180u, 1802701457u,
                                                                            static_cast<NAME_HASH>(-11261179)};
constexpr const char16_t* STATSFRAME_BANNER_NAMES[STATSFRAME_BANNERS] = {u"stats_banner", u"stats_banner_small"};

struct STATS_FRAME_STATE {
    STATS_TITLE_FN title;
    const void* argument;
    int32_t style;        // the banner's: A or B
    int32_t lineStyle;    // its second line's
    int32_t bannersBound; // 1 the banner, 2 with the small one
    int32_t background;   // 0 plain, 1 franchise, -1 none shown
};

// Set the title and styles and bind the banner (and the small banner) and start it; a banner the
// resources lack is skipped. A style outside A and B counts as A.
void StatsFrame_BindBanner(STATS_TITLE_FN title, const void* argument, int32_t style, int32_t lineStyle);
void StatsFrame_BindBanners(STATS_TITLE_FN title, const void* argument, int32_t style, int32_t lineStyle);
// The background: the plain one outside franchise mode, the franchise's two in it; the others hidden.
void StatsFrame_ShowBackground(int32_t franchise);
// Layout-ready handlers: franchise when the league mode is the franchise.
void StatsFrame_ShowBackgroundForMode(MENU_CONTROLLER* menu);
void StatsFrame_ShowPlainBackground(MENU_CONTROLLER* menu);
const STATS_FRAME_STATE* StatsFrame_GetState();
// A click on a help-bar arrow of a statistics list: the left arrows step the focused list's column
// page back and the right ones forward when it has more than one column page, else its row set.
// The event sent (0 for none).
int32_t StatsFrame_HelpBarArrows(MENU_CONTROLLER* menu);
// A click on a help-bar arrow sends the arrow's own event (0 for none).
int32_t StatsFrame_HelpBarArrowsDirect(MENU_CONTROLLER* menu);
// The banner's title as the banner's text field shows it.
TEXT_HANDLE* StatsFrame_TitleText(TEXT_HANDLE* out);
LAYOUT_INSTANCE* StatsFrame_FindLayout(NAME_HASH name);
void StatsFrame_Reset();

// Title callbacks. Fixed: the argument is a pointer to the text id. Two seasons: "Y1-Y2" from the
// league's season number (Y1 = season + 2007, Y2 = season + 8). The current calendar date. The
// active user team's name in franchise mode with two or more user teams, else the fixed title
// whose text id the argument points to.
TEXT_HANDLE* StatsTitle_Fixed(TEXT_HANDLE* out, const void* argument);
TEXT_HANDLE* StatsTitle_TwoSeasons(TEXT_HANDLE* out, const void* argument);
TEXT_HANDLE* StatsTitle_Date(TEXT_HANDLE* out, const void* argument);
TEXT_HANDLE* StatsTitle_UserTeam(TEXT_HANDLE* out, const void* argument);
