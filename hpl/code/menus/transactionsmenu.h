// The franchise's transactions screen: the log's entries on sheets by kind (every entry, trades,
// signings, staff changes of both kinds, releases), dated rows kept in log order within a date,
// and the team blocks of a trade with the assets each team sends.
#pragma once

#include <cstdint>

#include "hpl/code/gamemodes/transactions.h"

struct MENU_DEFINITION;

enum : int32_t {
    TRANSACTIONS_FILTER_ALL = 0,
    TRANSACTIONS_FILTER_TRADES = 1,
    TRANSACTIONS_FILTER_SIGNINGS = 2,
    TRANSACTIONS_FILTER_STAFF = 4,
    TRANSACTIONS_FILTER_RELEASES = 5,
    TRANSACTIONS_TRADE_BLOCKS = 3,
    TRANSACTIONS_BLOCK_ASSETS = 4,
};

// The entries a sheet's filter takes, oldest first.
int32_t Transactions_CountEntries(int32_t filter);
const TRANSACTION_ENTRY* Transactions_GetEntry(int32_t filter, int32_t n);
// The date column's order: 1 when row a goes after row b (a later date), -1 when a stands earlier
// in the list, else 0.
int32_t Transactions_CompareRows(int32_t filter, int32_t a, int32_t b);

// One team block of a trade entry: the team and the assets it sends, each with its receiver.
struct TRANSACTION_ASSET {
    int32_t kind;  // TRANSACTION_ARG_PLAYER or TRANSACTION_ARG_PICK
    int32_t value;
    TEAM_RECORD* receiver;
};
struct TRANSACTION_TRADE_BLOCK {
    TEAM_RECORD* team;
    int32_t assetCount;
    TRANSACTION_ASSET assets[TRANSACTIONS_BLOCK_ASSETS];
};
// The blocks that hold a team, in order; their number.
int32_t Transactions_GetTradeBlocks(const TRANSACTION_ENTRY* entry, TRANSACTION_TRADE_BLOCK out[TRANSACTIONS_TRADE_BLOCKS]);

extern const MENU_DEFINITION FranchiseMenu_Transactions;
