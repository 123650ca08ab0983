/*
 * Checks the generator that makes new players from pairs of templates, and the lookup tables it
 * draws from. Loading a roster rebuilds the template and conference lists, so each test loads its
 * league first. The draws come from one global random stream, so a run is repeated by seeding it
 * and making the same calls in the same order. Where no seed is set, the tests assert values that
 * hold whatever is drawn.
 */
#include "hpl/code/ratings/playergen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/roster/playerrec.h"
#include "core/random.h"
#include "tests/hpl/ratings/ratings_fixture.h"

namespace {

void SetCollege(ROSTER_WRITER& w, int32_t index, uint32_t conferenceWord, uint16_t appearanceClass)
{
    uint8_t* c = w.Record(ROSTER_TABLE_COLLEGES, index);
    // memcpy writes the word at byte 12 and the class at byte 10 without asking anything of the
    // record's alignment.
    std::memcpy(c + 12, &conferenceWord, 4);
    std::memcpy(c + 10, &appearanceClass, 2);
    reinterpret_cast<COLLEGE_RECORD*>(c)->collegeId = static_cast<uint16_t>(100 + index);
}

// Reference players: 0 a template (word 432 bit 4), 1 created (never a template), 2 a template of
// classes 0 and 5 with skin tone 4; colleges of conferences 3, 3, -1 (bit 14), 7 and 0.
std::vector<uint8_t> GenLeague(bool withConferences = true)
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_SECOND_PLAYERS, 3);
    for (int32_t i = 0; i < 3; ++i) {
        PLAYER_RECORD* p = w.As<PLAYER_RECORD>(ROSTER_TABLE_SECOND_PLAYERS, i);
        p->word432 = 1u << 4;
        p->word112 = 0x0A5u;  // face 5, fields 1 and 1
        for (int16_t& s : p->seasonSlots) s = -1;
    }
    // The template bit stays set on this one, so leaving it out of the list must come from the
    // created flag.
    w.As<PLAYER_RECORD>(ROSTER_TABLE_SECOND_PLAYERS, 1)->flags = PLAYER_FLAG_CREATED;
    w.As<PLAYER_RECORD>(ROSTER_TABLE_SECOND_PLAYERS, 2)->flags111 = (1u << 0) | (1u << 5);
    w.As<PLAYER_RECORD>(ROSTER_TABLE_SECOND_PLAYERS, 2)->word120 = 4u << 3;
    w.SetCount(ROSTER_TABLE_COLLEGES, 5);
    // The conference is read as a signed 15-bit value: 0x4001 has bit 14 set and comes out as
    // 0x4001 - 0x8000 = -16383.
    const uint32_t conferences[5] = {3, 3, 0x4001u, 7, 0};
    for (int32_t i = 0; i < 5; ++i) SetCollege(w, i, withConferences ? conferences[i] : 0u, static_cast<uint16_t>(i));
    return w.Write();
}

class PlayerGenTest : public RatingsTest {
protected:
    static PLAYER_RECORD Template(float height, float weight, uint8_t rating)
    {
        PLAYER_RECORD p = Player_With(2, rating);
        p.height = height;
        p.weight = weight;
        return p;
    }
};

TEST_F(PlayerGenTest, LookupTablesComeFromTheRosterNowAttached)
{
    ASSERT_TRUE(Load(GenLeague()));
    EXPECT_EQ(Template_GetCount(), 2) << "a created reference player is no template";
    EXPECT_EQ(Template_Get(0)[0], 1) << "class mask 0 reads as 1";
    EXPECT_EQ(Template_Get(0)[1], 5);
    EXPECT_EQ(Template_Get(1)[5], 4);
    ASSERT_EQ(Conference_GetCount(), 3);
    // The list comes out in ascending order, not in the order of the colleges, which hold 3, 3, 7
    // and 0 besides the negative one.
    EXPECT_EQ(Conference_Get(0), 0);
    EXPECT_EQ(Conference_Get(1), 3);
    EXPECT_EQ(Conference_Get(2), 7) << "a negative conference is left out, a repeat listed once";
    EXPECT_EQ(College_GetConference(Roster_GetCollege(2)), 0x4001 - 0x8000);

    ASSERT_TRUE(Load(GenLeague(false)));
    EXPECT_EQ(Conference_GetCount(), 1) << "a reload brings its own conferences";
}

TEST_F(PlayerGenTest, OneSeedReplaysTheSamePlayer)
{
    ASSERT_TRUE(Load(GenLeague()));
    PLAYER_RECORD a = Template(190.0f, 180.0f, 60), b = Template(205.0f, 230.0f, 90);
    // Both start zeroed, so fields the generator leaves alone cannot make the byte comparison
    // fail.
    PLAYER_RECORD first{}, second{};
    Rand_GlobalSeed(1234);
    EXPECT_EQ(RosterPlayer_GenerateFromTemplates(&first, &a, &b, 1), -1);
    RosterPlayer_SetRandomPotential(&first, 0.8f);
    Rand_GlobalSeed(1234);
    RosterPlayer_GenerateFromTemplates(&second, &a, &b, 1);
    RosterPlayer_SetRandomPotential(&second, 0.8f);
    EXPECT_EQ(std::memcmp(&first, &second, sizeof(first)), 0) << "byte-identical";
    EXPECT_GE(first.height, 190.0f);
    EXPECT_LE(first.height, 205.0f);
    EXPECT_NE(first.college, nullptr);
    EXPECT_EQ(College_GetConference(first.college) >= 0, true);
    for (int32_t s = 0; s < 23; ++s) EXPECT_EQ(first.seasonSlots[s], -1);
    EXPECT_EQ(first.flags, 2 | PLAYER_FLAG_IN_USE);
    EXPECT_EQ((first.word336 >> 10) & 0xFFu, 1u) << "bit 10 set, 11-17 clear";
    // The jersey number takes the 7 bits of word48 just above the minutes.
    int32_t jersey = (first.word48 >> 7) & 0x7F;
    EXPECT_LE(jersey, 50);
    EXPECT_GE(first.ratings[32], 50);
    EXPECT_LE(first.ratings[32], 99);
}

TEST_F(PlayerGenTest, EqualTemplatesAndRatingsOutsideTheRangeAreHeldFirst)
{
    ASSERT_TRUE(Load(GenLeague()));
    // Cut to whole numbers, both heights are 200 and both weights 210, so the draw has one
    // possible outcome.
    PLAYER_RECORD low = Template(200.0f, 210.4f, 30), lower = Template(200.9f, 210.0f, 40);
    PLAYER_RECORD p{};
    RosterPlayer_GenerateFromTemplates(&p, &low, &lower, 0);
    EXPECT_EQ(p.height, 200.0f) << "equal whole heights give that height";
    EXPECT_EQ(p.weight, 210.0f);
    for (int32_t id = 0; id < 34; ++id) {
        // Id 12 comes out as 50, 75 or 99, as checked below, so it cannot be compared with 50
        // here; ids 13 and 29 are left out with it.
        if (id == 12 || id == 13 || id == 29) continue;
        EXPECT_EQ(p.ratings[id], 50) << "ratings 30 and 40 are held to 50 before the draw, id " << id;
    }
    PLAYER_RECORD high = Template(180.0f, 200.0f, 150), higher = Template(180.0f, 200.0f, 120);
    RosterPlayer_GenerateFromTemplates(&p, &high, &higher, 0);
    // 150 and 120 are both held to 99, which leaves 99 as the sole outcome.
    EXPECT_EQ(p.ratings[0], 99);
    const uint8_t r12 = p.ratings[12];
    EXPECT_TRUE(r12 == 50 || r12 == 75 || r12 == 99);
}

TEST_F(PlayerGenTest, TheSpecialClassHasToneFiveAndItsOwnHeads)
{
    ASSERT_TRUE(Load(GenLeague()));
    for (uint32_t seed = 1; seed < 40; ++seed) {
        Rand_GlobalSeed(seed);
        // A fresh record per seed keeps bits set in one pass from satisfying the checks of the
        // next.
        PLAYER_RECORD p{};
        RosterPlayer_SetRandomAppearance(&p, 5);
        EXPECT_EQ((p.word120 >> 3) & 7u, 5u);
        EXPECT_GE(p.headId, 4070);
        EXPECT_LE(p.headId, 4074);
        EXPECT_EQ((p.word112 >> 12) & 3u, 1u) << "bit 12 set, 13 clear";
    }
    PLAYER_RECORD tone0{};
    RosterPlayer_SetRandomHeadId(&tone0, 0);
    EXPECT_GE(tone0.headId, 4285);
    EXPECT_LE(tone0.headId, 4299);
}

TEST_F(PlayerGenTest, WithOnlyConferenceZeroCollegesComeFromIt)
{
    ASSERT_TRUE(Load(GenLeague(false)));
    for (uint32_t seed = 1; seed < 30; ++seed) {
        Rand_GlobalSeed(seed);
        // Conference 0 is the single entry in the list, so the seed cannot change the pick.
        EXPECT_EQ(Conference_PickRandom(1), 0);
        COLLEGE_RECORD* c = College_PickInConference(0);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(College_GetConference(c), 0);
    }
    EXPECT_EQ(College_PickInConference(9), Roster_GetCollege(0)) << "a conference of no college: the first";
}

}  // namespace
