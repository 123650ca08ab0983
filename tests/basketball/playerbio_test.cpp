// Biography lines of rostered players from a "playerbio" table as the sample folder carries it.
#include <gtest/gtest.h>

#include "basketball/code/playerbio.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/stringres.h"
#include "tests/common/txt/text_fixture.h"
#include "tools/text/playerbiotexts.h"

namespace {

class PlayerBioTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        StringRes_RegisterHandler();
    }
    void TearDown() override
    {
        // Not the mirror of SetUp: the base is torn down while the string handler is still
        // registered, so a table let go there still has its handler.
        TextTest::TearDown();
        StringRes_UnregisterHandler();
    }
    // Returns void because ASSERT_NE leaves the function with a plain return when it fails.
    void LoadSampleTable()
    {
        ASSERT_NE(LoadTables("bios.iff", KeyedStrings_WriteArchive({PlayerBioTexts_SampleTable()}), Hash_Narrow("BIOS")),
                  nullptr)
            << lastError;
    }
    // Everything but the flags and the biography id is zero. The default flags leave bits 0 and 1
    // clear, the two bits that deny a player his lines.
    static PLAYER_RECORD Player(uint16_t bioId, uint16_t flags = PLAYER_FLAG_IN_USE)
    {
        PLAYER_RECORD p{};
        p.flags = flags;
        p.bioId = bioId;
        return p;
    }
    static uint32_t Text(const PLAYER_RECORD* p, int32_t n, const char16_t* field = nullptr, int32_t generic = 0)
    {
        uint32_t id = 0;
        // The call answers through the address it is given and returns a pointer to the result,
        // which is read here at once while the local is alive.
        return *PlayerBio_GetText(&id, p, n, field, generic);
    }
    static uint32_t Value(const PLAYER_RECORD* p, int32_t n, const char16_t* field = nullptr, int32_t generic = 0)
    {
        uint32_t v = 0;
        return *PlayerBio_GetValue(&v, p, n, field, generic);
    }
};

TEST_F(PlayerBioTest, LinesAreFoundByTheBiographyIdAndTheField)
{
    LoadSampleTable();
    const PLAYER_RECORD p = Player(7);
    ASSERT_EQ(PlayerBio_GetCount(&p, 0), 2);
    EXPECT_EQ(Text(&p, 0), PlayerBioTexts_LineId(7, 0));
    EXPECT_EQ(Text(&p, 1), PlayerBioTexts_LineId(7, 1));
    EXPECT_EQ(Text(&p, 2), PLAYERBIO_TEXT_NONE) << "the line past the count has no text";
    EXPECT_EQ(Text(&p, -1), PLAYERBIO_TEXT_NONE);
    // Text and value treat an index past the end differently: text refuses it, while the value
    // takes it modulo the count, here 2 % 2 = 0.
    EXPECT_EQ(Value(&p, 2), Value(&p, 0)) << "while the value wraps to the first line";
    EXPECT_EQ(Value(&p, 1), PlayerBioTexts_LineId(7, 1));
    EXPECT_EQ(Text(&p, 0, u"hometown"), PlayerBioTexts_HometownId(7)) << "a field of its own";

    // A generic request reads biography 0, whoever asks.
    const PLAYER_RECORD other = Player(9);
    // The last argument set to 1 replaces the player's own id with 0. Players 7 and 9 therefore
    // read the same three lines, though 7 has two of his own.
    EXPECT_EQ(PlayerBio_GetCount(&p, 1), 3);
    for (int32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(Text(&p, n, nullptr, 1), PlayerBioTexts_LineId(0, n));
        EXPECT_EQ(Text(&other, n, nullptr, 1), Text(&p, n, nullptr, 1));
    }
}

TEST_F(PlayerBioTest, APlayerFlaggedWithoutABiographyOrNoneHasNoLines)
{
    LoadSampleTable();
    struct CASE {
        bool present;
        uint16_t flags;
        const char* why;
    };
    const CASE cases[] = {{false, 0, "no player"},
                          {true, PLAYER_FLAG_IN_USE | 0x1, "flag bit 0"},
                          {true, PLAYER_FLAG_IN_USE | 0x2, "flag bit 1"}};
    for (const CASE& c : cases) {
        const PLAYER_RECORD p = Player(7, c.flags);
        const PLAYER_RECORD* player = c.present ? &p : nullptr;
        EXPECT_EQ(PlayerBio_GetCount(player, 0), 0) << c.why;
        // A generic request does not need the player's id, yet it fails as well: the player and
        // his flags are checked before biography 0 is chosen.
        EXPECT_EQ(PlayerBio_GetCount(player, 1), 0) << c.why << ", generic";
        EXPECT_EQ(Text(player, 0), PLAYERBIO_TEXT_NONE) << c.why;
        EXPECT_EQ(Value(player, 0), PLAYERBIO_VALUE_NONE) << c.why;
    }
}

TEST_F(PlayerBioTest, WithoutTheTableOrALineForTheIdTheFallbacksAnswer)
{
    const PLAYER_RECORD p = Player(7);
    const PLAYER_RECORD unknown = Player(999);
    // The pass without a table has to come first, since a loaded table stays until TearDown. It
    // uses id 7, which the sample table does have, so the missing table alone explains the result;
    // the second pass uses an id without lines.
    for (const bool loaded : {false, true}) {
        if (loaded) LoadSampleTable();
        const PLAYER_RECORD* player = loaded ? &unknown : &p;
        const char* why = loaded ? "an id the table has no line for" : "no table loaded";
        EXPECT_EQ(PlayerBio_GetCount(player, 0), 0) << why;
        EXPECT_EQ(Text(player, 0), PLAYERBIO_TEXT_NONE) << why;
        // Wrapping index 5 by a count of 0 would divide by zero, so the empty case must be caught
        // first. The answer also differs from PLAYERBIO_VALUE_NONE, which stands for a missing or
        // flagged player.
        EXPECT_EQ(Value(player, 5), STRINGRES_NOT_FOUND) << why << ": the table's fallback, no division by its 0 lines";
    }
}

}  // namespace
