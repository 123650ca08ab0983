/*
 * Saves and loads whole league sets: a franchise that has played three days goes out as a SAVE_FXG
 * payload, is compared with blocks packed directly and is read back, and a SAVE_EXG payload is
 * loaded over a running franchise. The fixture first swaps in a roster with schedule slots, and
 * afterwards resets the schedule and the records book, which are module state that tests share.
 * The expected bytes are taken before the reset and the load, since those two steps overwrite
 * their source.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/shell/saverecord.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"
#include "tests/support/headless_franchise.h"

namespace {

class FranchiseBlockTest : public FranchiseTest {
protected:
    // The league's schedule lives in the roster, as the sample roster keeps it: a saved league
    // carries its games in the roster block.
    void SetUp() override
    {
        FranchiseTest::SetUp();
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(WriteRoster(HEADLESS_FRANCHISE::SCHEDULE_SLOTS));
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
    }
    void TearDown() override
    {
        Schedule_ResetModule();
        RecordsBook_Reset();
        FranchiseTest::TearDown();
    }

    static uint32_t PayloadSize() { return static_cast<uint32_t>(MemoryCard_GetTypeSize(SAVE_FXG)) - SAVE_HEADER_SIZE - 8; }
    static uint32_t FranchiseOffset()
    {
        // The franchise block follows the settings, camera, tuning, roster and league mode blocks,
        // so a change in any of their sizes moves it and this sum must keep naming them all.
        return static_cast<uint32_t>(GAMESETTINGS_SIZE) + SAVE_CAMERA_SIZE + SAVE_TUNING_SIZE + SaveRecord_RosterBlockSize() +
               SAVE_LEAGUE_MODE_SIZE;
    }
    static std::vector<uint8_t> Book()
    {
        std::vector<uint8_t> b(RECORDS_SAVE_SIZE);
        RecordsBook_Save(b.data());
        return b;
    }
    // A team table row a played game set: its holder is a roster player.
    static bool AnyPlayedRecord()
    {
        for (int32_t t = 0; t < TEAMS; ++t)
            for (int32_t c = 0; c < RECORDS_GAME_CATEGORIES; ++c) {
                // Both pointers start as null for each row, so a row that yields no name is
                // skipped and cannot match on the name of the row before.
                const char16_t* first = nullptr;
                const char16_t* last = nullptr;
                Records_GetHolderName(RECORDS_KIND_GAME, c, t, &first, &last);
                // With position 0, rfind can only match at the start, so this is a prefix test:
                // "Last7" gives 0, "McLast" gives npos.
                if (last != nullptr && std::u16string(last).rfind(u"Last", 0) == 0) return true;
            }
        return false;
    }
};

TEST_F(FranchiseBlockTest, RecordsSetInPlayTravelInTheSavedFranchise)
{
    HEADLESS_FRANCHISE run;
    RecordsBook_Reset();
    run.Start(1, TEAMS, Date_Make(2010, 10, 1, 0, 0));
    for (int32_t d = 0; d < 3; ++d) run.RunDay();
    ASSERT_TRUE(AnyPlayedRecord()) << "the simulated games set the teams' game records";

    std::vector<uint8_t> saved(PayloadSize());
    ASSERT_EQ(SaveRecord_FillLeagueSet(saved.data(), SAVE_FXG), 1);
    const std::vector<uint8_t> book = Book();
    std::vector<uint8_t> image(static_cast<uint32_t>(Franchise_GetSaveSize()));
    Franchise_PackSaveImage(image.data());
    EXPECT_EQ(std::memcmp(saved.data() + FranchiseOffset(), image.data(), image.size()), 0) << "the franchise block";
    // The comparison above relies on the franchise's own packer for the book as well; this one
    // fixes the book's place independently, directly behind FRANCHISE_SAVE_IMAGE_SIZE bytes.
    EXPECT_EQ(std::memcmp(saved.data() + FranchiseOffset() + FRANCHISE_SAVE_IMAGE_SIZE, book.data(), RECORDS_SAVE_SIZE), 0)
        << "the records book behind the image";

    // Emptying the book first means that a played record found after the load can only have come
    // from the payload.
    RecordsBook_Reset();
    ASSERT_FALSE(AnyPlayedRecord());
    ASSERT_EQ(SaveRecord_ApplyLeagueSet(saved.data(), PayloadSize(), SAVE_FXG), 1)
        << GameMode_GetLoadError() << Schedule_GetLoadError() << Bracket_GetLoadError() << Calendar_GetLoadError()
        << Franchise_GetLoadError();
    EXPECT_TRUE(AnyPlayedRecord()) << "the loaded records name the roster's players again";
    EXPECT_EQ(Book(), book);
    std::vector<uint8_t> again(image.size());
    Franchise_PackSaveImage(again.data());
    std::vector<uint32_t> differing;
    for (uint32_t i = 0; i < image.size(); ++i)
        if (again[i] != image[i]) differing.push_back(i);
    // The tolerated range runs from the first top story byte through the four bytes of the story
    // count; a difference at any other index fails and names the byte.
    for (uint32_t i : differing)
        ASSERT_TRUE(i >= FRANCHISE_IMAGE_TOP_STORIES && i < FRANCHISE_IMAGE_TOP_STORY_COUNT + 4)
            << "the franchise came back as saved but for its top stories; byte " << i << " differs";

    Franchise_Start();
    EXPECT_FALSE(AnyPlayedRecord()) << "a new franchise starts from the historical records";
}

TEST_F(FranchiseBlockTest, ALeagueLoadedWithoutAFranchiseLeavesNoReferenceIntoTheReplacedRoster)
{
    StartWithUsers({1});
    ASSERT_EQ(Franchise_GetUserSlotTeam(0), Team(1));
    const uint32_t size = static_cast<uint32_t>(MemoryCard_GetTypeSize(SAVE_EXG)) - SAVE_HEADER_SIZE - 8;
    std::vector<uint8_t> saved(size);
    ASSERT_EQ(SaveRecord_FillLeagueSet(saved.data(), SAVE_EXG), 1);
    ASSERT_EQ(SaveRecord_ApplyLeagueSet(saved.data(), size, SAVE_EXG), 1);
    EXPECT_EQ(Franchise_GetUserSlotTeam(0), nullptr) << "the slot named a team of the roster image that was replaced";
    EXPECT_EQ(Franchise_GetActiveTeam(), nullptr);
}

}  // namespace
