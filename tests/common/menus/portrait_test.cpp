// Portraits: the numbers of players and other people, their "%04d" names, and the lookup that
// answers the portrait only when resident and otherwise the "nophoto" fallback.
#include "common/code/menus/portrait.h"

#include <gtest/gtest.h>

#include "common/code/roster/rosterrecords.h"
#include "gfx/texture.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_fixture.h"
#include "tools/frontend/frontendwriter.h"

namespace {

TEST(PortraitNumbers, PlayersAndPeopleAreNumberedByTheirIdsAndNamedWithFourDigits)
{
    struct CASE {
        uint16_t id;
        int32_t number;
        const char16_t* name;
    };
    // The rows straddle a range that is moved down by 5000: 5000 gives 0 and 6999 gives 1999,
    // while 4999 and 7001 stay as they are. Two ids can therefore share one number, as 123 and
    // 5123 do. Four digits are a minimum width, so 65535 keeps all five.
    const CASE players[] = {
        {5123, 123, u"0123"}, {7001, 7001, u"7001"}, {42, 42, u"0042"}, {5000, 0, u"0000"},
        {6999, 1999, u"1999"}, {4999, 4999, u"4999"}, {65535, 65535, u"65535"},  // no wider than its id
    };
    for (const CASE& c : players) {
        PLAYER_RECORD p{};
        p.playerId = c.id;
        EXPECT_EQ(Player_GetPortraitNumber(&p), c.number) << c.id;
        EXPECT_EQ(Portrait_NameHash(c.number), Hash_Wide(c.name)) << c.id;
    }
    // A person's number is 7000 plus word8, so 12 gives 7012, and its name is hashed by the same
    // call as a player's.
    STAFF_RECORD person{};
    person.word8 = 12;
    EXPECT_EQ(Portrait_GetPersonNumber(&person), 7012);
    EXPECT_EQ(Portrait_NameHash(Portrait_GetPersonNumber(&person)), Hash_Wide(u"7012"));
}

class Portraits : public MenuFixture {
protected:
    bool LoadPortraits(const std::vector<uint16_t>& numbers)
    {
        // The package id is the hash of the name that the lookups receive as text, which ties the
        // two together.
        return engine.Load(FrontEndWriter_PortraitArchive(numbers).WriteStatic(), Hash_Wide(u"PORTRAIT"));
    }
    LAYOUT_TEST_ENGINE engine;
};

TEST_F(Portraits, AResidentPortraitIsFoundAndAnyOtherShowsTheFallback)
{
    PLAYER_RECORD player{};
    player.playerId = 5123;
    STAFF_RECORD person{};
    person.word8 = 12;
    EXPECT_EQ(Portrait_GetTexture(u"PORTRAIT", &player), nullptr) << "nothing loaded: not even the fallback";
    EXPECT_EQ(Portrait_GetPersonTexture(u"PORTRAIT", nullptr), nullptr);
    ASSERT_TRUE(LoadPortraits({123, 7012}));
    // The list asked only for 123 and 7012, so the fallback has to come with the archive itself.
    TEXTURE_RECORD* fallback = Portrait_GetPersonTexture(u"PORTRAIT", nullptr);
    ASSERT_NE(fallback, nullptr) << "a null person shows the fallback";
    EXPECT_EQ(fallback->nameHash, PORTRAIT_FALLBACK);
    struct CASE {
        const char* what;
        TEXTURE_RECORD* texture;
        NAME_HASH name;
    };
    player.playerId = 5123;
    TEXTURE_RECORD* shared = Portrait_GetTexture(u"PORTRAIT", &player);
    // 124 lies below the shifted range, so it is looked up as 0124, which was not loaded.
    player.playerId = 124;
    TEXTURE_RECORD* missing = Portrait_GetTexture(u"PORTRAIT", &player);
    player.playerId = 123;
    // Portrait 0123 is resident, but not under this package name, and the fallback is still found.
    TEXTURE_RECORD* wrongPackage = Portrait_GetTexture(u"LOGOS", &player);
    const CASE cases[] = {
        {"id 5123 shares portrait 0123", shared, Hash_Wide(u"0123")},
        {"no portrait 0124", missing, PORTRAIT_FALLBACK},
        {"another package", wrongPackage, PORTRAIT_FALLBACK},
        {"person 12", Portrait_GetPersonTexture(u"PORTRAIT", &person), Hash_Wide(u"7012")},
    };
    for (const CASE& c : cases) {
        ASSERT_NE(c.texture, nullptr) << c.what;
        EXPECT_EQ(c.texture->nameHash, c.name) << c.what;
    }
    // Unlike a null person, a null player gets no fallback, even though it is resident by now.
    EXPECT_EQ(Portrait_GetTexture(u"PORTRAIT", nullptr), nullptr) << "no player, no portrait";
}

}  // namespace
