// Field formatters of the VIP's game records: the box score page's texts name fields of the last
// game ("{0:HOME:Q1}", "{0:AWAY:SCORER}", "{0:RESULT}") and the high pages' texts fields of the
// game a high was set in ("{0:DATE}", "{0:PLAYER}"). Both records answer QUARTER and DIFFICULTY,
// so one text serves either page. A null record, a missing or unknown key writes nothing. The
// value each formatter takes is a pointer to the record pointer.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/format.h"

struct VIP_HIGH;
struct VIP_SUMMARY;

// Words of the last game's result (static text ids of the text data).
enum : uint32_t {
    VIP_TEXT_WON = 0x6A1C5E01u,
    VIP_TEXT_LOST = 0x6A1C5E03u,
    VIP_TEXT_WON_OVERTIME = 0x6A1C5E05u,
    VIP_TEXT_LOST_OVERTIME = 0x6A1C5E07u,
};

// Last-game keys: OPPONENT (the other user's profile name, else the other side's team), QUARTER
// (minutes), DIFFICULTY (its name), RESULT (won or lost, in overtime or not), FG_MADE,
// FG_ATTEMPTS, THREES_MADE, THREES_ATTEMPTS (the VIP side's), and the sides HOME, AWAY, VIP (the
// VIP's own) and OTHER with the side keys NAME, Q1 to Q4, OT, TOTAL, SCORER, POINTS, REBOUNDER,
// REBOUNDS, PASSER and ASSISTS.
void VipFields_LastGame(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
// High keys: QUARTER, DIFFICULTY, DATE, OPPONENT, TEAM_NUMBER (three digits), PLAYER and NUMBER
// (the player's jersey; player highs only).
void VipFields_High(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);

inline FORMAT_ARG TextArg_VipLastGame(const VIP_SUMMARY* const* game) { return {game, VipFields_LastGame}; }
inline FORMAT_ARG TextArg_VipHigh(const VIP_HIGH* const* high) { return {high, VipFields_High}; }

// Side of the last game the VIP played: 0 home, 1 away.
int32_t VipFields_OwnSide(const VIP_SUMMARY* game);
// A side's points over the five periods.
int32_t VipFields_SidePoints(const VIP_SUMMARY* game, int32_t side);
