// Text helpers the franchise screens of this folder share: a localised format with one text or one
// number, and a player's display name as a text.
#pragma once

#include <cstdint>

#include "common/code/roster/rostertext.h"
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

// A localised format with the player's name.
inline TEXT_HANDLE FranchiseScreen_TextWithPlayer(uint32_t id, const PLAYER_RECORD* player)
{
    TEXT_HANDLE name = FranchiseScreen_PlayerName(player);
    TEXT_HANDLE out = FranchiseScreen_TextWithText(id, &name);
    TextHandle_Release(&name);
    return out;
}
