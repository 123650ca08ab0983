/*
 * Checks single player records at the level of their bits: the field setters and getters, the
 * height and weight texts, the reset to a created player's defaults, and the searches by id. The
 * field tests run on records filled in place and compare whole records byte by byte, so a change
 * outside the tested field is seen. The reset and search tests load the sample roster first, since
 * a reset record refers to the roster's college and extension tables.
 */
#include "common/code/roster/playerrec.h"

#include <cstring>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/common/roster/roster_fixture.h"

namespace {

// Returns the raw bytes, so that a comparison covers the bits that no getter reads.
std::vector<uint8_t> Bytes(const PLAYER_RECORD& p)
{
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&p);
    return std::vector<uint8_t>(b, b + sizeof(p));
}

// Fills a record with bytes that depend on the seed alone, so a failing field fails again on the
// next run. The top byte of the state is used because the low bits of such a generator repeat
// after few steps. The unsigned arithmetic wraps by definition.
void Scramble(PLAYER_RECORD* p, uint32_t seed)
{
    uint8_t* b = reinterpret_cast<uint8_t*>(p);
    for (uint32_t i = 0; i < sizeof(*p); ++i) {
        seed = seed * 1664525u + 1013904223u;
        b[i] = static_cast<uint8_t>(seed >> 24);
    }
}

TEST(PlayerFields, SettersTouchOnlyTheirOwnBitsAndMaskWhatIsPassed)
{
    for (uint32_t f = 0; f < PLAYER_FIELD_COUNT; ++f) {
        PLAYER_FIELD field = static_cast<PLAYER_FIELD>(f);
        if (!PlayerRec_FieldHasSetter(field)) continue;
        SCOPED_TRACE(testing::Message() << "field " << f);
        // The values are no bits, all bits and the two alternating patterns. Apart from 0 they are
        // far wider than a packed field, so a setter that does not mask would write over its
        // neighbours.
        for (int32_t value : {0, -1, 0x55555555, 0x2AAAAAAA}) {
            PLAYER_RECORD a;
            Scramble(&a, f * 31u + static_cast<uint32_t>(value));
            PLAYER_RECORD b = a;
            PlayerRec_SetField(&b, field, value);
            // Setting the same field of a copy back to what it held gives the original bytes:
            // nothing outside the field moved.
            PLAYER_RECORD c = b;
            PlayerRec_SetField(&c, field, PlayerRec_GetField(&a, field));
            EXPECT_EQ(Bytes(c), Bytes(a));
            // c holds a's bytes again here, so the same call must lead to the same bytes as in b.
            PlayerRec_SetField(&c, field, value);
            EXPECT_EQ(Bytes(c), Bytes(b));
            // Zero is the value that reads back the same at any width and with either sign; the
            // others would come back cut or sign-extended.
            if (PlayerRec_FieldHasGetter(field) && value == 0) {
                EXPECT_EQ(PlayerRec_GetField(&b, field), 0);
            }
        }
    }
}

TEST(PlayerFields, SignedFieldsReadSignExtended)
{
    PLAYER_RECORD p{};
    // The field is four bits wide: 8 is binary 1000, whose top bit is the sign, so it reads as -8,
    // while 7 stays 7.
    p.word144 = 8;
    EXPECT_EQ(PlayerRec_GetField(&p, PLAYER_FIELD_WORD144_0), -8);
    p.word144 = 7;
    EXPECT_EQ(PlayerRec_GetField(&p, PLAYER_FIELD_WORD144_0), 7);
    for (PLAYER_FIELD f : {PLAYER_FIELD_WORD192_1, PLAYER_FIELD_WORD192_11, PLAYER_FIELD_WORD192_16,
                           PLAYER_FIELD_WORD192_21, PLAYER_FIELD_WORD336_0, PLAYER_FIELD_WORD336_5}) {
        PLAYER_RECORD q{};
        // These fields have five bits, so 16 is the sign bit alone and reads as -16. All five bits
        // set read as -1.
        PlayerRec_SetField(&q, f, 16);
        EXPECT_EQ(PlayerRec_GetField(&q, f), -16) << "field " << f;
        PlayerRec_SetField(&q, f, -1);
        EXPECT_EQ(PlayerRec_GetField(&q, f), -1);
    }
    p.word52 = 0x7u << 27;
    EXPECT_EQ(PlayerRec_GetField(&p, PLAYER_FIELD_BIRTH_MONTH), 7) << "unsigned fields read zero-extended";
    EXPECT_EQ(PlayerRec_FieldHasSetter(PLAYER_FIELD_BIRTH_MONTH), 0);
    EXPECT_EQ(PlayerRec_FieldHasGetter(PLAYER_FIELD_NAME_ORDER), 0);
}

TEST(PlayerText, HeightInFeetAndInchesCutsTheProduct)
{
    // 190.5 cm is 75 inches, 6 feet 3. 182 cm is about 71.65 inches and is cut to 71, 5 feet 11;
    // rounding would have made it 6 feet.
    struct CASE {
        float cm;
        int32_t feet, inches;
    } cases[] = {{190.5f, 6, 3}, {182.88f, 6, 0}, {182.0f, 5, 11}, {0.0f, 0, 0}, {213.36f, 7, 0}};
    for (const CASE& c : cases) {
        int32_t feet = -1, inches = -1;
        PlayerText_HeightToFeet(c.cm, &feet, &inches);
        EXPECT_EQ(feet, c.feet) << c.cm;
        EXPECT_EQ(inches, c.inches) << c.cm;
    }
    // The two height and weight texts need nodes, and this test has no fixture to open a pool, so
    // it opens a small one and closes it after the handle is released.
    TextPool_Init(64, Main_GetGameHeap());
    TEXT_HANDLE h = 0;
    PlayerText_FormatHeight(&h, 190.5f);
    TEXT_NODE* n = TextHandle_GetNode(&h);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->payload, PLAYER_TEXT_HEIGHT | 1u);
    ASSERT_NE(n->next, nullptr);
    // Feet and inches are stored as plain numbers in the nodes after the text id, without the set
    // lowest bit of an id.
    EXPECT_EQ(n->next->payload, 6u);
    EXPECT_EQ(n->next->next->payload, 3u);
    PlayerText_FormatWeight(&h, 215);
    EXPECT_EQ(TextHandle_GetNode(&h)->next->payload, 215u);
    TextHandle_Release(&h);
    TextPool_Shutdown();
}

TEST_F(RosterTest, ResetGivesACreatedPlayersDefaultsAndKeepsItsIdentity)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    PLAYER_RECORD* p = Roster_GetPlayer(30);
    char16_t* last = p->lastName;
    // These values are set so that the reset has something to act on: the flags must survive it,
    // while the season slot, the injury and the team must go.
    p->flags = PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE;
    p->seasonSlots[0] = 4;
    p->injuryDays = 9;
    p->team = Roster_GetTeam(1);
    PlayerRec_Reset(p);
    // The pointer itself is kept, so the name is still the same string in the image.
    EXPECT_EQ(p->lastName, last);
    EXPECT_EQ(p->flags, PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE);
    EXPECT_EQ(p->headId, 4030);
    EXPECT_EQ(p->playerId, 1030);
    EXPECT_EQ(p->extension, Roster_GetPlayerExt(30));
    EXPECT_EQ(p->team, nullptr);
    EXPECT_EQ(p->injuryDays, 0);
    for (int16_t slot : p->seasonSlots) EXPECT_EQ(slot, -1);
    EXPECT_EQ(p->college, Roster_GetCollege(0));
    EXPECT_EQ(p->weight, 150.0f);
    EXPECT_EQ(p->height, 190.5f);
    EXPECT_EQ(PlayerRec_GetField(p, PLAYER_FIELD_BIRTH_MONTH), 1);
    EXPECT_EQ(PlayerRec_GetField(p, PLAYER_FIELD_BIRTH_DAY), 13);
    EXPECT_EQ(PlayerRec_GetField(p, PLAYER_FIELD_BIRTH_YEAR), 1984);
    EXPECT_EQ(p->word112, 0x1895u);
    EXPECT_EQ(p->bytes152[1], 47);
    // A contract year is a tenth above the one before: 5,000,000, then 5,500,000, then 6,050,000.
    // The fourth year is empty.
    EXPECT_EQ(p->contract[0], 5000000);
    EXPECT_EQ(p->contract[1], 5500000);
    EXPECT_EQ(p->contract[2], 6050000);
    EXPECT_EQ(p->contract[3], 0);
    EXPECT_EQ((p->word336 >> 10) & 0x1Fu, 1u);
    EXPECT_EQ((p->word336 >> 15) & 0x7u, 3u);
    EXPECT_EQ((p->word432 >> 5) & 0x7u, 3u);
    EXPECT_EQ(p->word400 & 0x3FFu, 0x2BFu);
    EXPECT_EQ(PlayerRec_GetField(p, PLAYER_FIELD_EDIT_MARK), 1);
    EXPECT_EQ(p->word410 & 1u, 1u);
    EXPECT_EQ((p->word128 >> 15) & 3u, 2u);

    PLAYER_RECORD once = *p;
    PlayerRec_Reset(p);
    EXPECT_EQ(Bytes(*p), Bytes(once)) << "a second reset changes nothing";
}

TEST_F(RosterTest, PlayerLookupsFindTheFirstMatchOrGiveTheCount)
{
    ASSERT_TRUE(LoadSnapshot(Sample()));
    int32_t index = -1;
    EXPECT_EQ(Roster_FindPlayerById(1007, &index), Roster_GetPlayer(7));
    EXPECT_EQ(index, 7);
    // Now two records share the id 1007, and the lower index must still win.
    Roster_GetPlayer(20)->playerId = 1007;
    EXPECT_EQ(Roster_FindPlayerById(1007, &index), Roster_GetPlayer(7)) << "the first by table order";
    EXPECT_EQ(Roster_FindPlayerById(77, &index), nullptr);
    // The index is written on a failed search too and is then one past the last player, so a
    // caller has to test the pointer or the count before using it.
    EXPECT_EQ(index, Roster_GetPlayerCount()) << "not found: the count";
    EXPECT_EQ(Roster_FindPlayerByHeadId(4011, &index), Roster_GetPlayer(11));
    EXPECT_EQ(Roster_FindPlayerByHeadId(3999, &index), nullptr);
    EXPECT_EQ(index, Roster_GetPlayerCount());

    // The mark is cleared first, so the 1 found below can only come from the calls that follow.
    League_SetRatingTablesDirty(0);
    PlayerRec_SetRating(Roster_GetPlayer(0), 5, 88);
    EXPECT_EQ(PlayerRec_GetRating(Roster_GetPlayer(0), 5), 88);
    EXPECT_EQ(League_GetRatingTablesDirty(), 1) << "a rating change marks the league tables";
}

}  // namespace
