// Text helpers the franchise screens of this folder share: a localised format with one text or one
// number, and a player's display name as a text.
#pragma once

#include <cstdint>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/texthandle.h"

inline TEXT_HANDLE FranchiseScreen_TextWithText(uint32_t id, TEXT_HANDLE* arg)
{
    TEXT_HANDLE format = id | 1u, out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(arg)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

inline TEXT_HANDLE FranchiseScreen_TextWithInt(uint32_t id, int32_t value)
{
    TEXT_HANDLE format = id | 1u, out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

inline TEXT_HANDLE FranchiseScreen_PlayerName(const PLAYER_RECORD* player)
{
    TEXT_HANDLE h{};
    const char16_t* chars = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
    TextHandle_MakeFromString(&h, chars != nullptr ? chars : u"", -1);
    return h;
}

// The listed players of a team, never past its slots.
inline int32_t FranchiseScreen_RosterCount(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    return team->playerCount < static_cast<int32_t>(TEAM_PLAYER_SLOTS) ? team->playerCount : static_cast<int32_t>(TEAM_PLAYER_SLOTS);
}

// A side's final score: the sum of its period scores.
inline int32_t FranchiseScreen_Points(const uint8_t* points)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(SCHEDULE_PERIODS); ++i) sum += points[i];
    return sum;
}

// The name of the layout element under the pointer; 0 for none.
inline NAME_HASH FranchiseScreen_HoveredElement(const MENU_CONTROLLER* c)
{
    return c != nullptr && c->hovered.element != nullptr ? static_cast<const LAYOUT_ELEMENT*>(c->hovered.element)->name : 0u;
}

// A layout text callback's field drawn in a colour of its own: the text being drawn takes it (the
// style alone had it, whose colour the text had already taken, so it never showed).
inline void FranchiseScreen_SetLayoutColour(void* arguments, uint32_t colour)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->style != nullptr) c->style->colour = colour;
    if (c->drawRecord != nullptr) static_cast<GAMETEXT*>(c->drawRecord)->colour = colour;
}

// The help zone of the franchise list pages.
constexpr NAME_HASH FRANCHISE_HELP_ZONE = Hash_NarrowConst("help_zone");

// A click on a franchise list page: on the help zone (when the page has one) the help event, on an
// arrow zone its shoulder event, anywhere else the page's confirm; nothing while a popup is open.
inline void FranchiseScreen_PointerClick(MENU_CONTROLLER* c, NAME_HASH helpZone)
{
    if (c == nullptr || Popup_IsShowing(c)) return;
    if (helpZone != 0 && FranchiseScreen_HoveredElement(c) == helpZone) {
        Menu_SendEvent(c, 0, MENU_EVENT_ALTERNATE);
        return;
    }
    const int32_t arrow = Menu_GetClickedArrowEvent(c);
    Menu_SendEvent(c, 0, arrow != 0 ? arrow : int32_t(MENU_EVENT_CONFIRM));
}

// A layout text callback's user word, and its text set to one the callback made (which it then owns).
inline uint32_t FranchiseScreen_LayoutUser(void* arguments) { return static_cast<LAYOUT_TEXT_CONTEXT*>(arguments)->user.word; }
inline void FranchiseScreen_SetLayoutText(void* arguments, TEXT_HANDLE text)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) {
        TextHandle_Release(&text);
        return;
    }
    TextHandle_Release(c->text);
    *c->text = text;
}

// A league team's display name; empty without a team.
inline TEXT_HANDLE FranchiseScreen_TeamName(const TEAM_RECORD* team)
{
    TEXT_HANDLE out{};
    if (team != nullptr) GameMode_GetTeamDisplayName(&out, team);
    return out;
}

// A localised format with the player's name.
inline TEXT_HANDLE FranchiseScreen_TextWithPlayer(uint32_t id, const PLAYER_RECORD* player)
{
    TEXT_HANDLE name = FranchiseScreen_PlayerName(player);
    TEXT_HANDLE out = FranchiseScreen_TextWithText(id, &name);
    TextHandle_Release(&name);
    return out;
}
