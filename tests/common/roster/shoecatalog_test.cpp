// The shoe catalogue: the hashes a player's shoe selects, the counts and enabled styles the editor
// steps through, the random shoe of a generated player (the first enabled style from a random
// one on) and the team colour a player takes when he joins a team.
#include "common/code/roster/shoecatalog.h"

#include <gtest/gtest.h>

#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/random.h"

namespace {

class ShoeCatalog : public ::testing::Test {
protected:
    void SetUp() override { StandIn_Reset(); }
    void TearDown() override { StandIn_Reset(); }
    static PLAYER_RECORD With(int32_t group, int32_t style, int32_t colour)
    {
        PLAYER_RECORD p{};
        p.word112 = 0x12345u;  // other appearance bits stay
        ShoeCatalog_SetShoe(&p, group, style, colour);
        // Zeroed last, after SetShoe: the team colour test expects ShoeCatalog_IsChanged to give 0
        // when a call alters nothing, so the set-up must leave no mark of its own.
        p.bytes152[2] = 0;
        return p;
    }
};

TEST_F(ShoeCatalog, APlayersShoeSelectsItsGroupStyleAndColourHashes)
{
    // A number out of range blanks its own hash and those below it: a bad colour clears just the
    // colour hash, a bad style clears the style and colour hashes, and a bad group clears all
    // three. In group 0 the colour hash repeats the style hash.
    const struct {
        int32_t group, style, colour;
        NAME_HASH groupHash, styleHash, colourHash;
        const char* why;
    } cases[] = {
        {0, 0, 0, 0x056DD4ADu, 0xFEE094FEu, 0xFEE094FEu, "group 0: no colours, the style's own hash"},
        {0, 0, 7, 0x056DD4ADu, 0xFEE094FEu, 0xFEE094FEu, "a colour number means nothing without colours"},
        {1, 4, 0, 0xF19DCEECu, 0x89D51ACCu, 0xC6A649E9u, "group 1's last style, colour 0"},
        {2, 8, 8, 0x1AB9641Bu, 0x987345ADu, 0x930B207Fu, "the last colour"},
        {3, 0, 3, 0x140D9A19u, 0x82672E2Cu, 0x7D766040u, "a disabled style still has its hashes"},
        {2, 11, 0, 0x1AB9641Bu, 0u, 0u, "a style past the group selects nothing"},
        {1, 2, 12, 0xF19DCEECu, 0x1A0D685Fu, 0u, "a colour past the table selects nothing"},
        {5, 0, 0, 0u, 0u, 0u, "a group past the catalogue"},
    };
    for (const auto& c : cases) {
        const PLAYER_RECORD p = With(c.group, c.style, c.colour);
        EXPECT_EQ(ShoeCatalog_GroupHash(&p), c.groupHash) << c.why;
        EXPECT_EQ(ShoeCatalog_StyleHash(&p), c.styleHash) << c.why;
        EXPECT_EQ(ShoeCatalog_ColourHash(&p), c.colourHash) << c.why;
        // The mask leaves out bits 17 to 19, the ones a shoe may alter in this word. 0x12345 has
        // none of them set, and every other bit must come through unchanged.
        EXPECT_EQ(p.word112 & ~(0x7u << 17), 0x12345u & ~(0x7u << 17)) << "the other appearance bits stay";
    }
    // Ties the constant to the text it is hashed from, so changing one without the other fails
    // here.
    EXPECT_EQ(SHOE_KEY_COLOUR, Hash_WideNoCase(u"shoe_color", 0x7FFFFFFF));
}

TEST_F(ShoeCatalog, TheCountsAndEnabledStylesOfEachGroup)
{
    const struct {
        int32_t group, styles, enabled;
    } groups[] = {{0, 1, 1}, {1, 5, 5}, {2, 11, 5}, {3, 9, 8}, {4, 0, 0}, {-1, 0, 0}};
    for (const auto& g : groups) {
        EXPECT_EQ(ShoeCatalog_StyleCount(g.group), g.styles) << "group " << g.group;
        // Groups 4 and -1 are tried through StyleCount alone; the calls that take a player are
        // checked for the four real groups.
        if (g.group >= 0 && g.group < 4) {
            const PLAYER_RECORD p = With(g.group, 0, 0);
            EXPECT_EQ(ShoeCatalog_PlayerStyleCount(&p), g.styles);
            EXPECT_EQ(ShoeCatalog_EnabledStyleCount(&p), g.enabled) << "group " << g.group;
        }
    }
    EXPECT_EQ(ShoeCatalog_IsStyleEnabled(2, 1), 0);
    EXPECT_EQ(ShoeCatalog_IsStyleEnabled(2, 10), 1);
    EXPECT_EQ(ShoeCatalog_IsStyleEnabled(2, 11), 0) << "at the count";
    EXPECT_EQ(ShoeCatalog_IsStyleEnabled(2, -1), 0);
    EXPECT_EQ(ShoeCatalog_ColourCount(0, 0), 0);
    // Nine colours make 0 to 8 the valid numbers, which is why colour 8 still has a hash in the
    // table above and 12 has none.
    EXPECT_EQ(ShoeCatalog_ColourCount(3, 8), 9);
    const PLAYER_RECORD p = With(1, 3, 0);
    EXPECT_EQ(ShoeCatalog_PlayerColourCount(&p), 9);
}

TEST_F(ShoeCatalog, TheRandomShoeTakesTheFirstEnabledStyleFromARandomOneOn)
{
    // The last style of every group is enabled, so a search from a style in range ends without
    // wrapping. A change that disables a group's last style would need a rule for running off the
    // end.
    const struct {
        int32_t group, k, style;
        const char* why;
    } cases[] = {
        {2, 4, 8, "group 2 from 4: past the disabled 4 to 7"},
        {3, 0, 1, "group 3 from 0: style 0 is disabled"},
        {2, 9, 10, "from a disabled style to the next"},
        {0, 0, 0, "group 0's one style"},
        {1, 3, 3, "an enabled style itself"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShoeCatalog_FirstEnabledFrom(c.group, c.k), c.style) << c.why;
    // Generated players: group 0 always has style 0 and colour 0; each shoe is enabled and in range.
    Rand_GlobalSeed(17);
    int32_t groups[4] = {};
    for (int32_t i = 0; i < 200; ++i) {
        PLAYER_RECORD p{};
        ShoeCatalog_Randomize(&p);
        const int32_t g = ShoeCatalog_GetGroup(&p), s = ShoeCatalog_GetStyle(&p), col = ShoeCatalog_GetColour(&p);
        // This has to be an ASSERT, because g indexes the four counters on the next line.
        ASSERT_LT(g, 4);
        ++groups[g];
        EXPECT_EQ(ShoeCatalog_IsStyleEnabled(g, s), 1) << "group " << g << " style " << s;
        // A style without colours reports a count of 0; the limit then becomes 1, so that colour 0
        // is the one number accepted.
        EXPECT_LT(col, ShoeCatalog_ColourCount(g, s) > 0 ? ShoeCatalog_ColourCount(g, s) : 1);
        if (g == 0) {
            EXPECT_EQ(s + col, 0);
        }
        // Holds even when the draw is group 0, style 0, colour 0 on a zeroed record: Randomize
        // marks the player whether or not the values differ.
        EXPECT_EQ(ShoeCatalog_IsChanged(&p), 1);
    }
    for (int32_t n : groups) EXPECT_GT(n, 20) << "every group is drawn";
}

TEST_F(ShoeCatalog, AJoiningPlayerTakesTheTeamsShoeColourOnlyWithColours)
{
    TEAM_RECORD team{};
    team.words548[0] = 0xE5u;  // a downloaded word: its five low bits are the colour
    // 0xE5 is 1110 0101 in binary, and its low five bits, 00101, give colour 5. Unlike Randomize,
    // ApplyTeamColour marks the player only if his colour really moves.
    const struct {
        int32_t group, style, colour;
        int32_t after, changed;
        const char* why;
    } cases[] = {
        {1, 2, 0, 5, 1, "a style with colours takes colour 5"},
        {3, 4, 5, 5, 0, "already colour 5: nothing changed"},
        {0, 0, 0, 0, 0, "no colours: colour 0, unchanged"},
        {0, 0, 3, 0, 1, "no colours: a stray colour goes back to 0"},
    };
    for (const auto& c : cases) {
        PLAYER_RECORD p = With(c.group, c.style, c.colour);
        ShoeCatalog_ApplyTeamColour(&p, &team);
        EXPECT_EQ(ShoeCatalog_GetColour(&p), c.after) << c.why;
        EXPECT_EQ(ShoeCatalog_IsChanged(&p), c.changed) << c.why;
    }
    // Through the roster: adding a player to a team applies the team's colour.
    PLAYER_RECORD p = With(2, 0, 1);
    // The player starts with colour 1, so reading 5 afterwards proves that the add itself applied
    // the team's colour.
    EXPECT_EQ(RosterTeam_AddPlayer(&team, &p), 1);
    EXPECT_EQ(ShoeCatalog_GetColour(&p), 5);
    EXPECT_EQ(ShoeCatalog_TeamColour(nullptr), 0);
}

}  // namespace
