// The franchise's transaction log: a ring of the last 500 trades, signings, waivers and staff
// moves, each dated and holding typed arguments, that the transactions screen lists.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct TEAM_RECORD;
struct PLAYER_RECORD;
struct STAFF_RECORD;
struct TRADE_RECORD;

enum : int32_t {
    TRANSACTION_LOG_ENTRIES = 500,
    TRANSACTION_ARGS = 27,
    TRANSACTION_TRADE = 1,
    TRANSACTION_SIGNING = 2,
    TRANSACTION_STAFF_RELEASE = 3,
    TRANSACTION_STAFF_HIRE = 4,
    TRANSACTION_WAIVER = 5,
    // Argument kinds.
    TRANSACTION_ARG_EMPTY = 0,
    TRANSACTION_ARG_INT = 1,
    TRANSACTION_ARG_FLOAT = 2,
    TRANSACTION_ARG_PLAYER = 3,
    TRANSACTION_ARG_TEAM = 4,
    TRANSACTION_ARG_STAFF = 5,
    TRANSACTION_ARG_PICK = 6,
    TRANSACTION_SAVED_BYTES = 228,
};

struct TRANSACTION_ARG {
    int32_t kind;
    int32_t value;  // a number, or a record reference (4-byte pointers)
};

struct TRANSACTION_ENTRY {
    int32_t type;
    PACKED_DATE date;
    int32_t argCount;
    TRANSACTION_ARG args[TRANSACTION_ARGS];
};
static_assert(sizeof(TRANSACTION_ENTRY) == TRANSACTION_SAVED_BYTES);

struct TRANSACTION_LOG {
    int32_t count;  // since the last reset; the entry of transaction n is n modulo 500
    TRANSACTION_ENTRY entries[TRANSACTION_LOG_ENTRIES];
};

// The next entry, dated today and cleared; the count grows by one.
TRANSACTION_ENTRY* TransactionLog_Reserve();
// An executed trade: per listed team the team, the up to four items it sends (player, pick or
// empty) each followed by its receiving team.
void TransactionLog_AddTrade(const TRADE_RECORD* record);
struct CONTRACT_OFFER;
// A signing: the team, the player, the years and the total of the yearly salaries.
void TransactionLog_AddSigning(const CONTRACT_OFFER* offer);
void TransactionLog_AddWaiver(TEAM_RECORD* team, PLAYER_RECORD* player);
void TransactionLog_AddStaffHire(TEAM_RECORD* team, STAFF_RECORD* staff);
void TransactionLog_AddStaffRelease(TEAM_RECORD* team, STAFF_RECORD* staff);
int32_t TransactionLog_GetCount();
// The entry at a ring index 0..499.
const TRANSACTION_ENTRY* TransactionLog_GetEntry(int32_t index);
void TransactionLog_Reset();
