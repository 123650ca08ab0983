// A franchise player's contract status (the low three bits of his status word: 0 none, 1 and 3
// set here, 2 and 4 by the franchise's contract logic), the daily check that moves players near
// the end of their contracts into status 1 or 3, and the status texts the franchise screens show.
#pragma once

#include <cstdint>

#include "common/code/gamemodes/calendar.h"
#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    PLAYER_STATUS_NONE = 0,
    PLAYER_STATUS_CONTENT = 1,     // ready to stay
    PLAYER_STATUS_FRANCHISE = 2,
    PLAYER_STATUS_WANTS_OUT = 3,   // looking elsewhere
    PLAYER_STATUS_FRANCHISE2 = 4,
    CALENDAR_EVENT_DRAFT_PENDING = 27,
};

#define PLAYER_STATUS_TABLE u"status_strings"

int32_t PlayerStatus_Get(const PLAYER_RECORD* player);
// Only the status bits change.
void PlayerStatus_Set(PLAYER_RECORD* player, int32_t status);
int32_t PlayerStatus_GetSeniority(const PLAYER_RECORD* player);
// Kinds 0 and 2 take part in the daily check.
int32_t PlayerStatus_GetPositionKind(const PLAYER_RECORD* player);
void PlayerStatus_SetPositionKind(PLAYER_RECORD* player, int32_t kind);

// Every league player with an expiring contract and no status: 1 by a chance that grows with his
// motivation 1, else 3.
void PlayerStatus_InitStatuses();
// Calendar event 24 (date, the month's offset or -1 for a new month); re-adds itself for the next
// day. Always 1.
int32_t PlayerStatus_DailyCheck(PACKED_DATE date, int32_t counter, void* menu);
// The key the check compares player ids with on that day of a month of m days.
int32_t PlayerStatus_DayKey(int32_t offset, int32_t dayOfMonth, int32_t monthLength);
// The status text of a player shown with his team's name; an empty text without a team.
TEXT_HANDLE* PlayerStatus_GetText(TEXT_HANDLE* out, const PLAYER_RECORD* player, const TEAM_RECORD* team);
// The keys the text is picked by (for the tests and the text writer): key and variant.
void PlayerStatus_GetTextKeys(const PLAYER_RECORD* player, uint32_t* key, uint32_t* variant);
