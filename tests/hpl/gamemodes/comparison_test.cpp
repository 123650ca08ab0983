// The scouts' comparison table on the sample league: built at franchise start from the players
// whose names the name tables hold, each cell's players of its position, size and tier, and the
// saved form's name-table indices, refused when one points past its table.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertext.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/ratings/formulas.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class ComparisonTest : public FranchiseTest {
protected:
    // The names and seasons are written after the league is loaded and before Franchise_Start,
    // because the start builds the comparison table from what the players hold at that moment.
    void SetUp() override
    {
        FranchiseTest::SetUp();
        LoadSampleLeague();
        // The league's players take names the tables hold and five to nine seasons in the league.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t k = 0; k < Roster_GetTeam(t)->playerCount; ++k) {
                PLAYER_RECORD* p = Roster_GetTeam(t)->players[k];
                // Every player a pair of names of his own.
                const int32_t n = t * 13 + k;
                // The running number n works as a two-digit count, with the last name as the low
                // digit and the first name as the high one. With ten last names, n = 13 gives last
                // name 3 and first name 1, so no pair repeats until n reaches the product of the
                // two table sizes.
                p->lastName = Roster_GetLastName(n % Roster_GetLastNameCount())->name;
                p->firstName = Roster_GetFirstName((n / Roster_GetLastNameCount()) % Roster_GetFirstNameCount())->name;
                // Bits 10 to 14 are cleared before the new value goes in, and the word's other
                // bits keep what the league gave them.
                p->word336 = (p->word336 & ~(0x1Fu << 10)) | ((5u + static_cast<uint32_t>(k % 5)) << 10);
            }
        Rand_GlobalSeed(7);
        Franchise_Start();
    }
};

TEST_F(ComparisonTest, EachCellHoldsDistinctPlayersOfItsPositionAndSizeWhoseNamesTheTablesHold)
{
    // A player is size 1 only when he is taller than the bound of his position, so at position 2 a
    // height of exactly 200.66 is still size 0.
    constexpr float kBound[5] = {187.96f, 195.58f, 200.66f, 205.74f, 210.82f};
    int32_t filled = 0;
    for (int32_t position = 0; position < 5; ++position)
        for (int32_t size = 0; size < COMPARISON_SIZES; ++size)
            for (int32_t tier = 0; tier < COMPARISON_TIERS; ++tier) {
                std::set<const NAME_ENTRY*> seen;
                // Empty pairs may only form the tail of a cell: once one is met, a later used pair
                // fails the test.
                bool ended = false;
                for (const COMPARISON_PAIR& pair : Franchise_GetState()->comparison[position][size][tier]) {
                    if (pair.last == nullptr) {
                        ended = true;
                        EXPECT_EQ(pair.first, nullptr);
                        continue;
                    }
                    EXPECT_FALSE(ended) << "used pairs come first";
                    ++filled;
                    // The league player the pair names.
                    const PLAYER_RECORD* named = nullptr;
                    for (int32_t t = 0; t < 2; ++t)
                        for (int32_t k = 0; k < Roster_GetTeam(t)->playerCount; ++k) {
                            const PLAYER_RECORD* p = Roster_GetTeam(t)->players[k];
                            // Comparing pointers is enough here, because SetUp gave the players
                            // the name tables' own strings.
                            if (p->lastName == pair.last->name && p->firstName == pair.first->name) named = p;
                        }
                    ASSERT_NE(named, nullptr) << "a pair names a league player";
                    EXPECT_EQ(named->position, position);
                    EXPECT_EQ(named->height > kBound[position] ? 1 : 0, size);
                    EXPECT_TRUE(seen.insert(pair.last).second) << "no player twice in a cell";
                }
            }
    // The checks above pass on an empty table too, so this count makes sure they ran.
    EXPECT_GT(filled, 0) << "the sample's players fill cells";
}

TEST_F(ComparisonTest, TheSavedTableComesBackAndAnIndexPastItsTableIsRefused)
{
    std::vector<uint8_t> image(static_cast<size_t>(Franchise_GetSaveSize())), again(image.size());
    Franchise_PackSaveImage(image.data());
    constexpr uint32_t kBlock = FRANCHISE_IMAGE_COMPARISON;
    int32_t used = 0;
    for (uint32_t i = 0; i < COMPARISON_SAVED_BYTES; i += 4) {
        int32_t v;
        std::memcpy(&v, image.data() + kBlock + i, 4);
        used += v >= 0 ? 1 : 0;
    }
    EXPECT_GT(used, 0) << "the block carries the table's indices, not zeros";
    COMPARISON_PAIR kept[sizeof Franchise_GetState()->comparison / sizeof(COMPARISON_PAIR)];
    std::memcpy(kept, Franchise_GetState()->comparison, sizeof kept);
    // The live table is wiped so that the match after the load can only come from the saved image.
    std::memset(Franchise_GetState()->comparison, 0, sizeof Franchise_GetState()->comparison);
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1) << Franchise_GetLoadError();
    EXPECT_EQ(std::memcmp(kept, Franchise_GetState()->comparison, sizeof kept), 0);
    Franchise_PackSaveImage(again.data());
    EXPECT_EQ(again, image);

    // Valid indices end at the count less one, so the count itself is the smallest value that has
    // to be refused.
    const int32_t past = Roster_GetLastNameCount();
    std::memcpy(image.data() + kBlock + 8, &past, 4);
    EXPECT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 0);
    // The error text has to name the comparison table, which ties the refusal to the index changed
    // above.
    EXPECT_NE(std::string(Franchise_GetLoadError()).find("comparison"), std::string::npos) << Franchise_GetLoadError();
    EXPECT_EQ(std::memcmp(kept, Franchise_GetState()->comparison, sizeof kept), 0) << "the running franchise is untouched";
}

}  // namespace
