/*
 * Records franchise events in a ring of entries kept inside the franchise state. An adder reserves
 * the next slot, sets its type and appends arguments in a fixed order; an argument carries its
 * kind but not its role, so readers depend on that order. A slot counts as soon as it is reserved,
 * so a check that may give up has to come first.
 */
#include "hpl/code/gamemodes/transactions.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/trade.h"

namespace {

TRANSACTION_LOG* Log() { return &Franchise_GetState()->transactions; }

void Add(TRANSACTION_ENTRY* e, int32_t kind, const void* reference)
{
    if (e->argCount >= TRANSACTION_ARGS) return;
    e->args[e->argCount++] = {kind, static_cast<int32_t>(reinterpret_cast<uintptr_t>(reference))};
}

}  // namespace

TRANSACTION_ENTRY* TransactionLog_Reserve()
{
    TRANSACTION_LOG* log = Log();
    // Once the ring is full the oldest entry is overwritten: a count of 500 gives slot 0, 501
    // gives slot 1. A negative count is taken as 0.
    const int32_t at = (log->count < 0 ? 0 : log->count) % TRANSACTION_LOG_ENTRIES;
    log->count = (log->count < 0 ? 0 : log->count) + 1;
    TRANSACTION_ENTRY* e = &log->entries[at];
    // A reused slot still holds an old transaction, and argCount must be 0 again before arguments
    // are appended.
    std::memset(e, 0, sizeof *e);
    e->date = GameMode_GetCurrentDate();
    return e;
}

void TransactionLog_AddTrade(const TRADE_RECORD* record)
{
    if (record == nullptr) return;
    TRANSACTION_ENTRY* e = TransactionLog_Reserve();
    e->type = TRANSACTION_TRADE;
    TRADE_RECORD copy = *record;
    // Three teams of 1 + 4 * 2 = 9 arguments make 27, exactly TRANSACTION_ARGS. Absent teams and
    // items are written as placeholders, so team t starts at argument 9 * t.
    for (int32_t t = 0; t < 3; ++t) {
        TEAM_RECORD* team = Trade_GetTeam(&copy, t);
        Add(e, TRANSACTION_ARG_TEAM, team);
        for (int32_t n = 0; n < 4; ++n) {
            const TRADE_ITEM* item = team != nullptr ? Trade_FindItemSentBy(&copy, team, n) : nullptr;
            if (item == nullptr) {
                Add(e, TRANSACTION_ARG_EMPTY, nullptr);
                Add(e, TRANSACTION_ARG_TEAM, nullptr);
                continue;
            }
            if (item->player != nullptr) {
                Add(e, TRANSACTION_ARG_PLAYER, item->player);
            } else {
                e->args[e->argCount++] = {TRANSACTION_ARG_PICK, item->pick};
            }
            Add(e, TRANSACTION_ARG_TEAM, item->receiver);
        }
    }
}

void TransactionLog_AddSigning(const CONTRACT_OFFER* offer)
{
    if (offer == nullptr) return;
    TRANSACTION_ENTRY* e = TransactionLog_Reserve();
    e->type = TRANSACTION_SIGNING;
    Add(e, TRANSACTION_ARG_TEAM, offer->team);
    Add(e, TRANSACTION_ARG_PLAYER, offer->player);
    e->args[e->argCount++] = {TRANSACTION_ARG_INT, offer->years};
    float total = static_cast<float>(Contract_GetOfferTotal(offer));
    int32_t bits;
    // The value holds the float's bit pattern, not a converted number: 1.0f is stored as
    // 0x3F800000.
    std::memcpy(&bits, &total, 4);
    e->args[e->argCount++] = {TRANSACTION_ARG_FLOAT, bits};
}

void TransactionLog_AddWaiver(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    TRANSACTION_ENTRY* e = TransactionLog_Reserve();
    e->type = TRANSACTION_WAIVER;
    Add(e, TRANSACTION_ARG_TEAM, team);
    Add(e, TRANSACTION_ARG_PLAYER, player);
}

void TransactionLog_AddStaffHire(TEAM_RECORD* team, STAFF_RECORD* staff)
{
    TRANSACTION_ENTRY* e = TransactionLog_Reserve();
    e->type = TRANSACTION_STAFF_HIRE;
    Add(e, TRANSACTION_ARG_TEAM, team);
    Add(e, TRANSACTION_ARG_STAFF, staff);
}

void TransactionLog_AddStaffRelease(TEAM_RECORD* team, STAFF_RECORD* staff)
{
    TRANSACTION_ENTRY* e = TransactionLog_Reserve();
    e->type = TRANSACTION_STAFF_RELEASE;
    Add(e, TRANSACTION_ARG_TEAM, team);
    Add(e, TRANSACTION_ARG_STAFF, staff);
}

// A running total, not the number of entries held: after 600 transactions it is 600, while the
// ring keeps 500.
int32_t TransactionLog_GetCount() { return Log()->count; }

const TRANSACTION_ENTRY* TransactionLog_GetEntry(int32_t index)
{
    return index >= 0 && index < TRANSACTION_LOG_ENTRIES ? &Log()->entries[index] : nullptr;
}

void TransactionLog_Reset() { std::memset(Log(), 0, sizeof *Log()); }
