/*
 * Checks how the transactions sheet reads the transaction log. The tests fill the log by hand or
 * from a trade record, then ask the sheet's functions for counts, entries, row order and trade
 * blocks. Each test resets the log first, because it is shared and holds a fixed number of
 * entries, with new ones overwriting the oldest.
 */
#include "hpl/code/menus/transactionsmenu.h"

#include <gtest/gtest.h>

#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class TransactionsTest : public TradeTest {
protected:
    // Reserve adds an entry to the log and returns it to be filled in place, so the caller can go
    // on to set its arguments.
    static TRANSACTION_ENTRY* Log(int32_t type, PACKED_DATE date)
    {
        TRANSACTION_ENTRY* e = TransactionLog_Reserve();
        e->type = type;
        e->date = date;
        return e;
    }
};

TEST_F(TransactionsTest, EachSheetTakesItsKindsAndStaffChangesOfBothTypes)
{
    TransactionLog_Reset();
    const PACKED_DATE day = Date_Make(2009, 10, 5, 12, 0);
    for (int32_t type : {TRANSACTION_TRADE, TRANSACTION_SIGNING, TRANSACTION_STAFF_RELEASE, TRANSACTION_STAFF_HIRE,
                         TRANSACTION_WAIVER, TRANSACTION_SIGNING})
        Log(type, day);
    struct CASE {
        int32_t filter, count;
    };
    for (const CASE c : {CASE{TRANSACTIONS_FILTER_ALL, 6}, CASE{TRANSACTIONS_FILTER_TRADES, 1}, CASE{TRANSACTIONS_FILTER_SIGNINGS, 2},
                         CASE{TRANSACTIONS_FILTER_STAFF, 2}, CASE{TRANSACTIONS_FILTER_RELEASES, 1}})
        EXPECT_EQ(Transactions_CountEntries(c.filter), c.count) << "filter " << c.filter;
    // Index 1 counts within the filter: the staff release is entry 0 and the hire entry 1, though
    // they sit third and fourth in the log.
    EXPECT_EQ(Transactions_GetEntry(TRANSACTIONS_FILTER_STAFF, 1)->type, TRANSACTION_STAFF_HIRE);
}

TEST_F(TransactionsTest, RowsSortByDateAndKeepTheLogOrderWithinADate)
{
    TransactionLog_Reset();
    const PACKED_DATE d1 = Date_Make(2009, 10, 5, 12, 0), d2 = Date_Make(2009, 10, 6, 12, 0);
    Log(TRANSACTION_SIGNING, d1);
    Log(TRANSACTION_SIGNING, d1);
    Log(TRANSACTION_SIGNING, d2);
    EXPECT_EQ(Transactions_CompareRows(0, 2, 0), 1) << "a later date goes after";
    EXPECT_EQ(Transactions_CompareRows(0, 0, 1), -1) << "the same date: log order";
    EXPECT_EQ(Transactions_CompareRows(0, 1, 0), 0);
}

TEST_F(TransactionsTest, ATwoTeamTradeWritesTwoBlocksOfWhatEachTeamSends)
{
    TransactionLog_Reset();
    TRADE_RECORD* r = Working();
    // Items are added team by team, and the blocks keep that order: team 0's block holds its
    // player and then its pick, and team 1's holds the one player it sends.
    Trade_AddPlayerItem(r, Team(0), Team(1), Player(0, 1));
    Trade_AddPickItem(r, Team(0), Team(1), Pick_Make(0, 1, 1));
    Trade_AddPlayerItem(r, Team(1), Team(0), Player(1, 1));
    TransactionLog_AddTrade(r);
    TRANSACTION_TRADE_BLOCK blocks[TRANSACTIONS_TRADE_BLOCKS];
    ASSERT_EQ(Transactions_GetTradeBlocks(Transactions_GetEntry(TRANSACTIONS_FILTER_TRADES, 0), blocks), 2);
    EXPECT_EQ(blocks[0].team, Team(0));
    ASSERT_EQ(blocks[0].assetCount, 2);
    EXPECT_EQ(blocks[0].assets[1].kind, TRANSACTION_ARG_PICK);
    EXPECT_EQ(blocks[0].assets[1].value, Pick_Make(0, 1, 1));
    EXPECT_EQ(blocks[0].assets[0].receiver, Team(1));
    EXPECT_EQ(blocks[1].team, Team(1));
    EXPECT_EQ(blocks[1].assetCount, 1);
}

TEST_F(TransactionsTest, ABlockNeverReadsPastItsFourAssets)
{
    TransactionLog_Reset();
    TRANSACTION_ENTRY* e = Log(TRANSACTION_TRADE, 0);
    e->argCount = TRANSACTION_ARGS;
    // Every argument becomes a player and then the first is turned into a team. No later block
    // starts with a team, and the first one has more players after it than it can hold.
    for (TRANSACTION_ARG& a : e->args) a = {TRANSACTION_ARG_PLAYER, static_cast<int32_t>(reinterpret_cast<uintptr_t>(Player(0, 0)))};
    e->args[0] = {TRANSACTION_ARG_TEAM, static_cast<int32_t>(reinterpret_cast<uintptr_t>(Team(0)))};
    TRANSACTION_TRADE_BLOCK blocks[TRANSACTIONS_TRADE_BLOCKS];
    ASSERT_EQ(Transactions_GetTradeBlocks(e, blocks), 1) << "only the first block holds a team";
    EXPECT_EQ(blocks[0].assetCount, TRANSACTIONS_BLOCK_ASSETS);
}

TEST_F(TransactionsTest, The501stTransactionOverwritesTheFirstAndTheSheetStartsAtTheOldest)
{
    TransactionLog_Reset();
    // Dates run from 1000 to 1500. The last entry lands in place 0 over date 1000, so the oldest
    // one left is 1001. The log's count goes on to 501, while the sheet lists the 500 that are
    // still stored.
    for (int32_t i = 0; i < TRANSACTION_LOG_ENTRIES + 1; ++i) Log(TRANSACTION_SIGNING, static_cast<PACKED_DATE>(1000 + i));
    EXPECT_EQ(TransactionLog_GetCount(), TRANSACTION_LOG_ENTRIES + 1);
    EXPECT_EQ(TransactionLog_GetEntry(0)->date, static_cast<PACKED_DATE>(1000 + TRANSACTION_LOG_ENTRIES));
    EXPECT_EQ(Transactions_CountEntries(0), TRANSACTION_LOG_ENTRIES);
    EXPECT_EQ(Transactions_GetEntry(0, 0)->date, 1001u) << "the oldest kept";
}

}  // namespace
