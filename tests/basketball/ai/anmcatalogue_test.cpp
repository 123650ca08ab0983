/*
 * Exercises the animation script bank and the clip catalogue, from source text to the pointers a
 * channel ends up with. The fixture tests resolve names to offsets, jump a channel there and read
 * its instruction words, or fill catalogue rows and ask which clip the channel gets. The assembler
 * tests read back the bank image built from text, and the bank check is run on images with one
 * word spoiled. The bank in use and the catalogue are shared state, so the fixture resets both
 * around a test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmscriptop.h"
#include "common/code/animation/anmclip.h"
#include "tools/anim/catalogue.h"
#include "tools/anim/scriptasm.h"

namespace {

// A two-participant clip set with its clips by address, as a loaded set holds them.
struct TWO_CLIP_SET {
    // The count must come first and the entries right after it, because Set() hands this struct
    // out as an ANM_CLIP_SET by a plain cast.
    uint32_t count = 2;
    ANM_CLIP_SET_ENTRY entries[2] = {};
    ANM_CLIP_SET* Set() { return reinterpret_cast<ANM_CLIP_SET*>(this); }
};

class AnmCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null bank puts the program's own script bank back in use, which the first tests below
        // rely on.
        Anm_UseScriptBank(nullptr, 0);
        Anm_ClearCatalogue();
        m_channel = ANIM_CHANNEL{};
        // Zero is a real row and a real channel number, so a zeroed channel would seem to have row
        // 0 pending and to blend from channel 0.
        m_channel.pendingRow = ANIM_ROW_NONE;
        m_channel.blendSourceChannel = -1;
        // A set entry keeps its clip's address as a 32-bit word. Participant 0 gets clip 2 and
        // participant 1 clip 3, which leaves clips 0 and 1 for the plain rows.
        m_set.entries[0].clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&m_clips[2]));
        m_set.entries[1].clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&m_clips[3]));
    }
    void TearDown() override
    {
        // Bank and catalogue outlive the fixture, while the clips and test banks they may point to
        // do not.
        Anm_UseScriptBank(nullptr, 0);
        Anm_ClearCatalogue();
    }

    ANIM_CHANNEL m_channel{};
    ANM_CLIP m_clips[4]{};
    TWO_CLIP_SET m_set;
};

// Goes through memcpy because the address is a byte position in an image and need not be aligned
// for a 32-bit read.
uint32_t Word(const uint8_t* p)
{
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
// failure the caller still gets the result and goes on.
SCRIPT_ASM_RESULT Assemble(const std::string& text)
{
    SCRIPT_ASM_RESULT r;
    EXPECT_TRUE(ScriptAsm_Assemble(text, &r)) << r.error;
    return r;
}

}  // namespace

TEST_F(AnmCatalogueTest, ProgramBankPassesItsCheckAndEveryNameResolves)
{
    const ANISCRIPT_BANK* bank = Anm_GetScriptBank();
    // The image is a 4-byte count, 8 bytes for each directory entry and then the instruction area.
    // With two entries the area starts at 4 + 16 = 20.
    uint32_t size = 4u + 8u * bank->entryCount + Anm_GetScriptAreaSize();
    const char* error = nullptr;
    EXPECT_TRUE(Anm_CheckScriptBank(reinterpret_cast<const uint8_t*>(bank), size, &error)) << error;
    for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row)
        EXPECT_GE(Anm_GetScriptNameOffset(row), 0) << "row " << row << " has no script";
    EXPECT_EQ(std::u16string(Anm_GetScriptNameText(ANIM_SCRIPT_ONE_SHOT)), u"emulateOneShot_1");
    EXPECT_EQ(std::u16string(Anm_GetScriptNameText(ANIM_SCRIPT_PLAYER_INIT_STAND)), u"player_init_stand_1");
    EXPECT_EQ(std::u16string(Anm_GetScriptNameText(ANIM_SCRIPT_JUMPSHOT_OVER)), u"jumpshot_over");
    // One row past the end has no text, and a row below 0 gives the same -1 as a name without a
    // script.
    EXPECT_EQ(Anm_GetScriptNameText(ANIM_NAME_ROWS), nullptr);
    EXPECT_EQ(Anm_GetScriptNameOffset(-1), -1);
}

TEST_F(AnmCatalogueTest, CodeRowsKeepTheirMeaning)
{
    // 399 poses the stand clip in zero time; 274 poses the direct clip from the start register
    // and plays it to its end.
    Anm_JumpToScriptOffset(Anm_GetScriptNameOffset(ANIM_SCRIPT_PLAYER_INIT_STAND), &m_channel);
    ASSERT_NE(m_channel.script, nullptr);
    // An instruction is an opcode word, a modifier word and then its operands. SET_CLIP with one
    // operand fills words 0 to 2, so END must be word 3.
    EXPECT_EQ(m_channel.script[0], AniScript_OpWord(ANISCRIPT_SET_CLIP, 1));
    EXPECT_EQ(m_channel.script[1], 0u);
    EXPECT_EQ(static_cast<int32_t>(m_channel.script[2]), ANIM_CLIP_ROW_STAND);
    EXPECT_EQ(m_channel.script[3], AniScript_OpWord(ANISCRIPT_END, 0));

    Anm_JumpToScriptOffset(Anm_GetScriptNameOffset(ANIM_SCRIPT_ONE_SHOT), &m_channel);
    ASSERT_NE(m_channel.script, nullptr);
    // Without an operand SET_CLIP is two words long, which puts PLAY_TO at word 2. PLAY_TO has no
    // operand here either, so END follows at word 4.
    EXPECT_EQ(m_channel.script[0], AniScript_OpWord(ANISCRIPT_SET_CLIP, 0));
    EXPECT_EQ(m_channel.script[1], 0x6u);
    EXPECT_EQ(AniScript_OpCode(m_channel.script[2]), static_cast<uint32_t>(ANISCRIPT_PLAY_TO));
    EXPECT_EQ(AniScript_OpCode(m_channel.script[4]), static_cast<uint32_t>(ANISCRIPT_END));
}

// Every shot script turns on its channel's token firing before it plays its clip: the release
// token lets the ball go. The contact finish's script once played silent, so a finisher joined by
// a defender came down with the ball and passed it on, and a possession could run out its clock.
TEST_F(AnmCatalogueTest, EveryShotScriptFiresItsClipsTokens)
{
    static const char16_t* const kShotStems[] = {u"jumpshot", u"layup", u"close_shot", u"under_basket_shot", u"contact_shot", u"dunk_"};
    int32_t shots = 0;
    for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row) {
        const std::u16string name = Anm_GetScriptNameText(row);
        bool shot = false;
        // With a start position of 0, rfind can match only at the front of the name: "dunk_1_1"
        // counts as a shot, "debug_dunk_1" does not.
        for (const char16_t* stem : kShotStems) shot = shot || name.rfind(stem, 0) == 0;
        if (!shot) continue;
        ++shots;
        Anm_JumpToScriptOffset(Anm_GetScriptNameOffset(row), &m_channel);
        ASSERT_NE(m_channel.script, nullptr) << row;
        bool fires = false, plays = false;
        // OpSize is in bytes and the pointer steps in words, hence the division by 4. The walk is
        // a straight line that follows no jumps and ends at the first PLAY_TO or END, so a mode
        // bit set after the clip has started does not count.
        for (const uint32_t* w = m_channel.script; !plays; w += AniScript_OpSize(w[0]) / 4) {
            const uint32_t op = AniScript_OpCode(w[0]);
            if (op == ANISCRIPT_END) break;
            // The operand count is tested first because without operands w[2] would already be the
            // next instruction.
            if (op == ANISCRIPT_SET_MODE_BITS && AniScript_OpCount(w[0]) >= 1) fires = fires || (w[2] & ANIM_MODE_FIRE_TOKENS) != 0;
            plays = op == ANISCRIPT_PLAY_TO;
        }
        EXPECT_TRUE(plays) << "row " << row;
        EXPECT_TRUE(fires) << "row " << row << " plays its clip with its tokens on";
    }
    // Without this the test would pass even if no name matched a stem.
    EXPECT_GT(shots, 0);
}

TEST_F(AnmCatalogueTest, ResolvingTwiceGivesTheSameOffsets)
{
    std::vector<int32_t> first;
    for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row)
        first.push_back(Anm_GetScriptNameOffset(row));
    // Resolving again must not build on the offsets already stored.
    Anm_ResolveScriptNames();
    Anm_ResolveScriptNames();
    for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row)
        EXPECT_EQ(Anm_GetScriptNameOffset(row), first[row]);
}

TEST_F(AnmCatalogueTest, TwoNamesOnOneOffsetResolveToOneScriptAndOthersStayUnresolved)
{
    // NOP is two words, so the next script starts at byte 8. The two names after it have no
    // instruction between them and share that offset.
    SCRIPT_ASM_RESULT r = Assemble("script debug_dunk_1\n NOP\n"
                                   "script player_stand_1\nscript player_init_stand_1\n SET_CLIP 802\n END\n");
    ASSERT_TRUE(Anm_UseScriptBank(r.bank.data(), static_cast<uint32_t>(r.bank.size())));
    EXPECT_EQ(Anm_GetScriptNameOffset(0), 0);
    EXPECT_EQ(Anm_GetScriptNameOffset(ANIM_SCRIPT_PLAYER_STAND), 8);
    EXPECT_EQ(Anm_GetScriptNameOffset(ANIM_SCRIPT_PLAYER_INIT_STAND), 8);
    EXPECT_EQ(Anm_GetScriptNameOffset(ANIM_SCRIPT_ONE_SHOT), -1);
}

TEST_F(AnmCatalogueTest, RowsOutsideTheCatalogueClampToItsEnds)
{
    Anm_SetCatalogueRow(0, &m_clips[0], 0);
    Anm_SetCatalogueRow(ANIM_CATALOGUE_ROWS - 1, &m_clips[1], 0);
    // The lookup by number clamps: 5000 gives the last row and -7 the first. A channel's own
    // clipRow is different, since the direct row is recognised there and not clamped to row 0.
    EXPECT_EQ(Anm_GetCatalogueClip(&m_channel, 1470), &m_clips[1]);
    EXPECT_EQ(Anm_GetCatalogueClip(&m_channel, 5000), &m_clips[1]);
    EXPECT_EQ(Anm_GetCatalogueClip(&m_channel, -7), &m_clips[0]);
    // -2 is the direct clip, even a null one.
    m_channel.clipRow = ANIM_ROW_DIRECT;
    EXPECT_EQ(Anm_GetChannelClip(&m_channel), nullptr);
    m_channel.directClip = &m_clips[3];
    EXPECT_EQ(Anm_GetChannelClip(&m_channel), &m_clips[3]);
}

TEST_F(AnmCatalogueTest, VariantRowGivesTheParticipantOfTheChannelsVariant)
{
    // The last argument of 1 marks the row as holding a variant set, so a lookup goes on to the
    // entry for the channel's variant.
    Anm_SetCatalogueRow(1200, m_set.Set(), 1);
    ANIM_CHANNEL other = m_channel;
    m_channel.variant = 0;
    other.variant = 1;
    EXPECT_EQ(Anm_GetCatalogueClip(&m_channel, 1200), &m_clips[2]);
    EXPECT_EQ(Anm_GetCatalogueClip(&other, 1200), &m_clips[3]);
    // The decoder can produce participant 2, which a two-participant set lacks: no clip.
    other.variant = 2;
    // A participant outside the set gives null and is not clamped as row numbers are.
    EXPECT_EQ(Anm_GetCatalogueClip(&other, 1200), nullptr);
    other.variant = -1;
    EXPECT_EQ(Anm_GetCatalogueClip(&other, 1200), nullptr);

    m_channel.clipRow = 1200;
    EXPECT_EQ(Anm_GetChannelVariantSet(&m_channel), m_set.Set());
    Anm_SetCatalogueRow(7, &m_clips[0], 0);
    m_channel.clipRow = 7;
    // A plain row has a clip but no set, so the set lookup gives null, as it does for no row.
    EXPECT_EQ(Anm_GetChannelVariantSet(&m_channel), nullptr);
    m_channel.clipRow = ANIM_ROW_NONE;
    EXPECT_EQ(Anm_GetChannelVariantSet(&m_channel), nullptr);

    // The channel's variant was 0 until now, so getting clip 3 shows that the last argument picks
    // participant 1.
    Anm_SetChannelDirectClip(&m_channel, m_set.Set(), 1);
    m_channel.clipRow = ANIM_ROW_DIRECT;
    EXPECT_EQ(Anm_GetChannelClip(&m_channel), &m_clips[3]);
    EXPECT_EQ(Anm_GetChannelVariantSet(&m_channel), m_set.Set());
}

TEST_F(AnmCatalogueTest, PlayingClipIsThePendingOneDuringACrossFade)
{
    Anm_SetCatalogueRow(10, &m_clips[0], 0);
    Anm_SetCatalogueRow(11, &m_clips[1], 0);
    m_channel.clipRow = 10;
    m_channel.pendingRow = 11;
    m_channel.previousRow = 11;
    EXPECT_EQ(Anm_GetChannelPlayingClip(&m_channel), nullptr) << "a channel without a script plays nothing";
    // The lookup needs a script that is not null, and a lone END is enough.
    static const uint32_t kScript[2] = {AniScript_OpWord(ANISCRIPT_END, 0), 0};
    m_channel.script = kScript;
    EXPECT_EQ(Anm_GetChannelPlayingClip(&m_channel), &m_clips[0]);
    m_channel.stateFlags = ANIM_STATE_CROSSFADE;
    EXPECT_EQ(Anm_GetChannelPlayingClip(&m_channel), &m_clips[1]);
    EXPECT_EQ(Anm_GetChannelPendingClip(&m_channel), &m_clips[1]);
    EXPECT_EQ(Anm_GetChannelPreviousClip(&m_channel), &m_clips[1]);
    // With a source channel set, the cross-fade comes from that channel, so the channel's own
    // clipRow is the playing clip again and not the pending row.
    m_channel.blendSourceChannel = 0;
    EXPECT_EQ(Anm_GetChannelPlayingClip(&m_channel), &m_clips[0]);
}

TEST_F(AnmCatalogueTest, JumpOutsideTheAreaStopsTheScript)
{
    uint32_t size = Anm_GetScriptAreaSize();
    // One offset before the area, one just past its end, and one inside it that is not on a word
    // boundary.
    for (int32_t offset : {-4, static_cast<int32_t>(size), 2}) {
        // Starting from a good script each time shows that the null comes from this bad jump and
        // not from the one before.
        Anm_JumpToScriptOffset(0, &m_channel);
        ASSERT_NE(m_channel.script, nullptr);
        Anm_JumpToScriptOffset(offset, &m_channel);
        EXPECT_EQ(m_channel.script, nullptr) << "offset " << offset;
    }
}

TEST(AniScriptAssembler, RefusesWhatTheFormatCannotHold)
{
    struct CASE {
        const char* text;
        const char* fault;
    };
    // JUMP with one operand takes 12 bytes. Target 400 lies past that area and target 4 lies
    // inside the JUMP itself, and both give the same fault.
    const CASE kCases[] = {
        {"script a\n FLY 1\n", "unknown opcode"},
        {"script a\n PLAY_TO +sideways 1, 2\n", "unknown modifier"},
        {"script a\n SET_CLIP\n", "does not take 0"},
        {"script a\n SET_CLIP +direct 5\n", "does not take 1"},
        {"script a\n CALL_CALLBACK 1, 2, 3\n", "does not take 3"},
        {"script a\n JUMP @nowhere\n", "unknown label"},
        {"script a\n JUMP @400\n", "target outside"},
        {"script a\n JUMP @4\n", "target outside"},
        {"script a\n NOP\nscript a\n END\n", "given twice"},
        {"script a\n SET_CLIP 1.5.2\n", "bad operand"},
        {"", "no script"},
        {"script a\n", "without instructions"},
    };
    for (const CASE& c : kCases) {
        SCRIPT_ASM_RESULT r;
        EXPECT_FALSE(ScriptAsm_Assemble(c.text, &r)) << c.text;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << c.text << " gave " << r.error;
        // A failed assembly must leave no partly written bank behind.
        EXPECT_TRUE(r.bank.empty());
    }
}

TEST(AniScriptAssembler, WritesTheDirectoryInOffsetOrderWithLabelsAsOffsets)
{
    SCRIPT_ASM_RESULT r = Assemble("script late\n NOP\n; comment\nscript early\nloop:\n"
                                   " BRANCH_ON_REGISTER +eq +0x2 @loop, 5\n JUMP @late\n SET_RATE 1.5\n");
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(Word(r.bank.data()), 2u);
    // Directory entries are hash then offset, so the two offsets sit at bytes 8 and 16. "late"
    // comes first because the order is by offset, not by name.
    EXPECT_EQ(Word(r.bank.data() + 8), 0u);
    EXPECT_EQ(Word(r.bank.data() + 16), 8u);
    const uint8_t* area = r.bank.data() + 20;
    // NOP fills bytes 0 to 7, the branch 8 to 23, the jump 24 to 35 and SET_RATE 36 to 47.
    EXPECT_EQ(Word(area + 8), AniScript_OpWord(ANISCRIPT_BRANCH_ON_REGISTER, 2));
    // The modifiers are combined into one word: the raw 0x2 and the bit that +eq stands for.
    EXPECT_EQ(Word(area + 12), 0x80002u);
    EXPECT_EQ(Word(area + 16), 8u);
    EXPECT_EQ(Word(area + 20), 5u);
    EXPECT_EQ(Word(area + 32), 0u);
    float rate;
    std::memcpy(&rate, area + 44, 4);
    EXPECT_FLOAT_EQ(rate, 1.5f);
    EXPECT_TRUE(Anm_CheckScriptBank(r.bank.data(), static_cast<uint32_t>(r.bank.size()), nullptr));
}

TEST(AniScriptBankCheck, RefusesDamagedImages)
{
    SCRIPT_ASM_RESULT good;
    ASSERT_TRUE(ScriptAsm_Assemble("script a\n JUMP @b\nscript b\n SET_CLIP 3\n END\n", &good)) << good.error;
    // Area: JUMP (12 bytes) at 0, SET_CLIP (12) at 12, END (8) at 24; directory at 4 and 12.
    struct DAMAGE {
        uint32_t at;
        uint32_t word;
        const char* fault;
    };
    // Byte positions count from the start of the image and the area begins at 20, so 20 + 8 is the
    // JUMP's target. Target 16 falls inside SET_CLIP. Directory offset 24 is a real instruction,
    // but it comes after the second entry's 12 and breaks the order.
    const DAMAGE kDamage[] = {
        {0, 1000, "count does not fit"},
        {0, 0, "count does not fit"},
        {20 + 0, AniScript_OpWord(57, 1), "unknown opcode"},
        {20 + 0, AniScript_OpWord(ANISCRIPT_JUMP, 2), "operand count"},
        {20 + 0, AniScript_OpWord(ANISCRIPT_JUMP, 1) | 1u, "low bits"},
        {20 + 24, AniScript_OpWord(ANISCRIPT_END, 9), "run past"},
        {20 + 8, 16, "not an instruction"},
        {20 + 8, 0x7FFFFFF0u, "not an instruction"},
        {8, 4, "directory offset is not an instruction"},
        {8, 24, "ascending"},
        {4, Hash_Narrow("b"), "share a hash"},
    };
    for (const DAMAGE& d : kDamage) {
        std::vector<uint8_t> bad = good.bank;
        std::memcpy(bad.data() + d.at, &d.word, 4);
        const char* error = nullptr;
        EXPECT_FALSE(Anm_CheckScriptBank(bad.data(), static_cast<uint32_t>(bad.size()), &error)) << d.fault;
        EXPECT_NE(std::string(error != nullptr ? error : "").find(d.fault), std::string::npos)
            << d.fault << " gave " << (error != nullptr ? error : "nothing");
        // Taking a bank into use has to refuse what the check refuses.
        EXPECT_FALSE(Anm_UseScriptBank(bad.data(), static_cast<uint32_t>(bad.size())));
    }
    const char* error = nullptr;
    // Four bytes less cuts off the second word of END, and three bytes cannot even hold the count.
    EXPECT_FALSE(Anm_CheckScriptBank(good.bank.data(), static_cast<uint32_t>(good.bank.size()) - 4, &error));
    EXPECT_FALSE(Anm_CheckScriptBank(good.bank.data(), 3, &error));
    EXPECT_TRUE(Anm_CheckScriptBank(good.bank.data(), static_cast<uint32_t>(good.bank.size()), &error)) << error;
}

TEST(AnimCatalogueBuilder, ParsesRowsInOrderAndRefusesGaps)
{
    std::vector<ANIM_CATALOGUE_SOURCE_ROW> rows;
    std::string error;
    // The expected row count is passed in, so a list that stops early is refused just like one
    // with a gap.
    EXPECT_TRUE(AnimCatalogue_ParseCatalogue("# c\n0 clip a\n1 set b\n2 none\n", 3, &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].hasVariants);
    EXPECT_TRUE(rows[1].hasVariants);
    EXPECT_EQ(rows[1].hash, Hash_Narrow("b"));
    // A row of kind "none" keeps its place in the numbering with a hash of 0.
    EXPECT_EQ(rows[2].hash, 0u);
    EXPECT_FALSE(AnimCatalogue_ParseCatalogue("0 clip a\n2 clip b\n", 3, &rows, &error));
    EXPECT_FALSE(AnimCatalogue_ParseCatalogue("0 clip a\n1 clip b\n", 3, &rows, &error));
    EXPECT_FALSE(AnimCatalogue_ParseCatalogue("0 pose a\n", 1, &rows, &error));

    std::vector<ANIM_NAME_ROW> names;
    EXPECT_TRUE(AnimCatalogue_ParseNames("0 a\n1 b\n", 2, &names, &error)) << error;
    SCRIPT_ASM_RESULT bank = Assemble("script a\n END\n");
    // The bank has only script a, so the error must name row 1, which holds b.
    EXPECT_FALSE(AnimCatalogue_CheckNamesResolve(names, bank, &error));
    EXPECT_NE(error.find("row 1"), std::string::npos) << error;
}
