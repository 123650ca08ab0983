// The sample league's biographies in the program booted on the sample folder: global.iff carries
// the "playerbio" table and loc.iff its wordings, and the roster's players carry their ids.
#include <gtest/gtest.h>

#include <string>

#include "basketball/code/playerbio.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"
#include "tests/support/franchise_program.h"

namespace {

class PlayerBioProgramTest : public FranchiseProgramTest {
protected:
    static std::u16string Resolve(uint32_t id)
    {
        // Setting bit 0 turns a text id into a handle; the wording is then written to chars
        // through sb.
        TEXT_HANDLE h = id | 1u;
        char16_t chars[512];
        ZQSTRINGBUFFER sb(chars, 512);
        TextHandle_Resolve(&h, &sb);
        // The length comes from sb, so the string holds what was written and not all 512 places.
        return std::u16string(sb.GetWide(), static_cast<size_t>(sb.length));
    }
};

TEST_F(PlayerBioProgramTest, ALeaguePlayersBiographyLinesReadTheSampleWordings)
{
    program.StartToTitle(kFolderDevice, kSlot);
    // The skipped flag is read only after StartToTitle has tried to boot the program.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    const PLAYER_RECORD* p = Roster_GetPlayer(0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(PlayerBio_GetCount(p, 0), 2) << "the first player's biography has two lines";
    // GetText writes into id and returns a pointer to read it through. Lines count from 0, so 2 is
    // past the first player's two lines and gives PLAYERBIO_TEXT_NONE; a name such as hometown
    // picks its text in place of a line number.
    uint32_t id = 0;
    EXPECT_EQ(Resolve(*PlayerBio_GetText(&id, p, 0, nullptr, 0)), u"Played four years at College 1.");
    EXPECT_EQ(Resolve(*PlayerBio_GetText(&id, p, 1, nullptr, 0)), u"Has worn number 1 since his school days.");
    EXPECT_EQ(Resolve(*PlayerBio_GetText(&id, p, 0, u"hometown", 0)), u"Westmarch");
    EXPECT_EQ(*PlayerBio_GetText(&id, p, 2, nullptr, 0), PLAYERBIO_TEXT_NONE);
    EXPECT_EQ(PlayerBio_GetCount(p, 1), 3) << "and the generic biography three";
    const PLAYER_RECORD* created = Roster_GetPlayer(30);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(PlayerBio_GetCount(created, 0), 0) << "a created player has none";
}

}  // namespace
