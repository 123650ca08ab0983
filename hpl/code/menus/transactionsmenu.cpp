/*
 * Selects transaction log entries for a sheet's filter and unpacks a trade entry into team blocks.
 * Counting, fetching and comparing rows all walk the log from its oldest entry through InLogOrder
 * and let Takes apply the filter. A row number therefore has a meaning only together with its
 * filter and while the log stays unchanged.
 */
#include "hpl/code/menus/transactionsmenu.h"

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "hpl/code/gamemodes/franchise.h"

namespace {

// An entry of type 0 is refused by every filter, even the one for all. The staff filter takes two
// types, its own value and the staff release.
bool Takes(const TRANSACTION_ENTRY* e, int32_t filter)
{
    if (e == nullptr || e->type == 0) return false;
    return filter == TRANSACTIONS_FILTER_ALL || e->type == filter ||
           (filter == TRANSACTIONS_FILTER_STAFF && e->type == TRANSACTION_STAFF_RELEASE);
}

// The n-th entry of the ring, oldest first.
const TRANSACTION_ENTRY* InLogOrder(int32_t n)
{
    const int32_t count = TransactionLog_GetCount();
    const int32_t kept = count < TRANSACTION_LOG_ENTRIES ? count : int32_t(TRANSACTION_LOG_ENTRIES);
    if (n < 0 || n >= kept) return nullptr;
    // Once the count exceeds the ring's size, the oldest kept entry is at the remainder: three
    // above the size, the walk starts at index 3 and wraps round to end at 2.
    const int32_t first = count <= TRANSACTION_LOG_ENTRIES ? 0 : count % TRANSACTION_LOG_ENTRIES;
    return TransactionLog_GetEntry((first + n) % TRANSACTION_LOG_ENTRIES);
}

int32_t Kept()
{
    const int32_t count = TransactionLog_GetCount();
    return count < TRANSACTION_LOG_ENTRIES ? (count < 0 ? 0 : count) : int32_t(TRANSACTION_LOG_ENTRIES);
}

// The step through uint32_t widens a value with its top bit set by zeros instead of sign bits
// where pointers have 64 bits.
TEAM_RECORD* AsTeam(int32_t value) { return reinterpret_cast<TEAM_RECORD*>(static_cast<uintptr_t>(static_cast<uint32_t>(value))); }

}  // namespace

int32_t Transactions_CountEntries(int32_t filter)
{
    int32_t n = 0;
    for (int32_t i = 0; i < Kept(); ++i) n += Takes(InLogOrder(i), filter) ? 1 : 0;
    return n;
}

const TRANSACTION_ENTRY* Transactions_GetEntry(int32_t filter, int32_t n)
{
    for (int32_t i = 0; i < Kept(); ++i) {
        const TRANSACTION_ENTRY* e = InLogOrder(i);
        // n drops only on entries the filter takes, as && skips the decrement otherwise: n = 1
        // passes one match and returns the second. A negative n ends in null.
        if (Takes(e, filter) && n-- == 0) return e;
    }
    return nullptr;
}

int32_t Transactions_CompareRows(int32_t filter, int32_t a, int32_t b)
{
    const TRANSACTION_ENTRY* x = Transactions_GetEntry(filter, a);
    const TRANSACTION_ENTRY* y = Transactions_GetEntry(filter, b);
    if (x == nullptr || y == nullptr) return 0;
    if (x->date > y->date) return 1;
    if (a < b) return -1;
    return 0;
}

int32_t Transactions_GetTradeBlocks(const TRANSACTION_ENTRY* e, TRANSACTION_TRADE_BLOCK out[TRANSACTIONS_TRADE_BLOCKS])
{
    if (e == nullptr || e->type != TRANSACTION_TRADE) return 0;
    const int32_t args = e->argCount < TRANSACTION_ARGS ? (e->argCount < 0 ? 0 : e->argCount) : int32_t(TRANSACTION_ARGS);
    int32_t blocks = 0;
    for (int32_t b = 0; b < TRANSACTIONS_TRADE_BLOCKS; ++b) {
        // A block spans 9 arguments, a team and four asset and receiver pairs, so blocks start at
        // 0, 9 and 18. A skipped block leaves no gap in out.
        const int32_t at = b * (1 + 2 * TRANSACTIONS_BLOCK_ASSETS);
        if (at >= args || e->args[at].kind != TRANSACTION_ARG_TEAM || e->args[at].value == 0) continue;
        TRANSACTION_TRADE_BLOCK& block = out[blocks++];
        block = TRANSACTION_TRADE_BLOCK{};
        block.team = AsTeam(e->args[at].value);
        // Assets run until one is neither a player nor a pick, and never past the block's four.
        for (int32_t k = 0; k < TRANSACTIONS_BLOCK_ASSETS; ++k) {
            const int32_t i = at + 1 + 2 * k;
            if (i + 1 >= args + 1 || i >= args) break;
            const TRANSACTION_ARG& asset = e->args[i];
            if (asset.kind != TRANSACTION_ARG_PLAYER && asset.kind != TRANSACTION_ARG_PICK) break;
            // For an asset in the array's last argument the index falls back to the asset itself,
            // which is no team, so the receiver becomes null.
            const TRANSACTION_ARG& to = e->args[i + 1 < TRANSACTION_ARGS ? i + 1 : i];
            block.assets[block.assetCount++] = {asset.kind, asset.value, to.kind == TRANSACTION_ARG_TEAM ? AsTeam(to.value) : nullptr};
        }
    }
    return blocks;
}

namespace {

constexpr MENU_DEFINITION Definition(const char16_t* name, const char16_t* scene, uint32_t flags)
{
    return MENU_DEFINITION{nullptr, name,    nullptr, Menu_StandardHandler, 0,       nullptr, 1,     nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, scene,
                           nullptr, nullptr, 0,       0,                    flags,   0};
}

}  // namespace

const MENU_DEFINITION FranchiseMenu_Transactions =
    Definition(u"FranchiseMenu_Transactions", u"hpl_com_spreadsheet", MENU_DEF_BACK);
