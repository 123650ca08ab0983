// The play data: the packed instruction and point words, the sets, the loaded playbook and its
// lists, the slot names, the step classes' packing and the text export and its reading back.
#include "basketball/code/ai/playdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basketball/code/ai/playstep.h"
#include "common/code/standins/standin.h"
#include "core/strbuf.h"
#include "tools/plays/playswriter.h"

namespace {

// The buffer is static and shared by every call. The text is copied out by its length into a
// string, so each result outlives the next export and needs no terminator.
std::string Export(const PLAY_STEP& step)
{
    static char buffer[4096];
    ZQSTRINGBUFFER out(buffer, static_cast<int32_t>(sizeof buffer));
    step.Export(&out);
    return std::string(buffer, static_cast<size_t>(out.length));
}

// A playbook of the given plays (one list holding all of them) loaded for the test's length.
class Book : public ::testing::Test {
protected:
    // The loaded playbook is global state. GoogleTest runs this even when an ASSERT ends the test
    // body early, so no test starts with the plays of the one before.
    void TearDown() override
    {
        Playbook_Release();
        StandIn_Reset();
    }
    // The file bytes die when this returns, while the tests go on reading names and words of the
    // loaded plays. The loader therefore must not keep pointers into its input.
    static bool LoadSample()
    {
        const std::vector<uint8_t> b = Plays_SampleFile();
        return Playbook_Load(b.data(), static_cast<uint32_t>(b.size())) != 0;
    }
};

// A point word holds z in its top twelve bits, x in the next twelve and the speed in the low byte.
// Each coordinate is stored with 2048 added, so -2048 to 2047 is the whole range.
TEST(PlayWords, PointsKeepTwelveBitsEachWay)
{
    // Both ends of the range at once: x is stored as 0 and z as 4095, so a bit leaking into a
    // neighbouring field would show in one of the three reads.
    const uint32_t w = PlayPoint_Pack(-2048, 2047, PLAY_SPEED_SPRINT);
    EXPECT_EQ(PlayPoint_GetX(w), -2048);
    EXPECT_EQ(PlayPoint_GetZ(w), 2047);
    EXPECT_EQ(PlayPoint_GetSpeed(w), PLAY_SPEED_SPRINT);
    // 2048 + 2048 is 4096, which loses its top bit in a twelve-bit field and is stored as 0, and 0
    // reads back as -2048. Nothing clamps, so callers have to stay in range.
    EXPECT_EQ(PlayPoint_GetX(PlayPoint_Pack(2048, 0, 0)), -2048) << "x 2048 wraps";
    // The fractions tell truncation from the other roundings: flooring or rounding to nearest
    // would turn -681.9 into -682, and rounding to nearest would turn 852.7 into 853.
    const VECTOR4 v{-681.9f, 0.0f, 852.7f, 1.0f};
    const uint32_t t = PlayPoint_PackVector(&v, 0);
    EXPECT_EQ(PlayPoint_GetX(t), -681) << "truncated toward zero";
    EXPECT_EQ(PlayPoint_GetZ(t), 852);
    EXPECT_EQ(PlayPoint_GetX(PlayPoint_SetX(t, 12)), 12);
    EXPECT_EQ(PlayPoint_GetZ(PlayPoint_SetX(t, 12)), 852) << "setting x keeps z";
}

TEST(PlayWords, APointWordUnpacksToAFloorPointAndItsLowByte)
{
    const struct {
        uint32_t word;
        float x, z;
        int32_t low;
    } cases[] = {
        {PlayPoint_Pack(-2048, 2047, PLAY_SPEED_SPRINT), -2048.0f, 2047.0f, PLAY_SPEED_SPRINT},
        {PlayPoint_Pack(300, -120, 0), 300.0f, -120.0f, 0},
        {0x800800ffu, 0.0f, 0.0f, 0xff},
    };
    for (const auto& c : cases) {
        // Filling the vector with nines proves that the unpacking writes all four members, the
        // constant y of 0 and w of 1 included.
        VECTOR4 p{9.0f, 9.0f, 9.0f, 9.0f};
        EXPECT_EQ(Play_UnpackPointWord(c.word, &p), c.low) << std::hex << c.word;
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(p.z, c.z);
        EXPECT_EQ(p.w, 1.0f);
    }
}

TEST(PlayWords, InstructionTimesKeepSevenBitsOfSixteenths)
{
    const struct {
        float seconds;
        float decoded;
    } cases[] = {{0.0f, 0.0f}, {0.5625f, 0.5625f}, {0.07f, 0.0625f}, {7.9375f, 7.9375f}, {8.0f, 0.0f}, {9.0f, 1.0f}};
    for (const auto& c : cases) {
        const uint32_t w = PlayInstr_Pack(PLAY_MOVE, c.seconds, 2, 7, 7, 0);
        EXPECT_EQ(PlayInstr_GetTime(w), c.decoded) << c.seconds << " s";
        EXPECT_EQ(PlayInstr_GetOpcode(w), PLAY_MOVE);
        EXPECT_EQ(PlayInstr_GetSlot1(w), 2) << "the time never spills into the slots";
    }
    EXPECT_TRUE(PlayInstr_IsTimeStorable(7.9375f));
    EXPECT_FALSE(PlayInstr_IsTimeStorable(8.0f)) << "the editor refuses what the word cannot hold";
    uint32_t w = PlayInstr_Pack(PLAY_SCREEN, 1.0f, 1, 3, 4, 2);
    // Slot 2 goes from 3 to 0, so its old bits have to be cleared before the new ones are set. The
    // reads after it check that slot 3 and the argument next to it are untouched.
    w = PlayInstr_SetSlot2(w, 0);
    EXPECT_EQ(PlayInstr_GetSlot2(w), 0);
    EXPECT_EQ(PlayInstr_GetSlot3(w), 4);
    EXPECT_EQ(PlayInstr_GetArgument(w), 2);
}

TEST(PlayWords, TheWorkedExampleDecodes)
{
    // In an instruction word the low six bits are the opcode, the next seven the time, then come
    // three slots of three bits and the argument in the rest. The last word, 0x003f8241, gives
    // opcode 1, time 9 (9/16 = 0.5625 s), slot 4 and twice 7 for no player.
    const uint32_t words[] = {0x003f4001u, 0x00000001u, 0xb5455600u, 0xbfa52700u, 0x003f8241u};
    PLAY_STEP_MOVE move;
    // The return value is the number of words used: the instruction, the segment count, then the
    // end point and the control point of the one segment. The fifth word already starts the next
    // step.
    EXPECT_EQ(move.Unpack(words, 1.0f, 1.0f), 4);
    EXPECT_EQ(move.time, 0.0f);
    EXPECT_EQ(move.slot, 2);
    EXPECT_EQ(PlayInstr_GetSlot2(words[0]), PLAY_NULL_PLAYER);
    EXPECT_EQ(PlayInstr_GetSlot3(words[0]), PLAY_NULL_PLAYER);
    ASSERT_EQ(move.path.count, 1);
    // 0xb5455600 splits into 0xb54 = 2900 and 0x556 = 1366. Less 2048 each, that is z 852 and x
    // -682. The end point is stored before its control point, and its low byte carries the speed
    // of the segment.
    EXPECT_EQ(move.path.end[0].x, -682.0f);
    EXPECT_EQ(move.path.end[0].z, 852.0f);
    EXPECT_EQ(move.path.speed[0], PLAY_SPEED_WALK);
    EXPECT_EQ(move.path.control[0].x, -729.0f);
    EXPECT_EQ(move.path.control[0].z, 1018.0f);
    EXPECT_EQ(PlayInstr_GetOpcode(words[4]), PLAY_MOVE);
    EXPECT_EQ(PlayInstr_GetTime(words[4]), 0.5625f);
    EXPECT_EQ(PlayInstr_GetSlot1(words[4]), 4);
    uint32_t packed[PLAY_STEP_MAX_WORDS];
    ASSERT_EQ(move.Pack(packed), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(packed[i], words[i]) << "word " << i;
    // Mirrored and attacking the other way every coordinate turns.
    move.Unpack(words, -1.0f, -1.0f);
    EXPECT_EQ(move.path.end[0].x, 682.0f);
    EXPECT_EQ(move.path.end[0].z, -852.0f);
}

TEST(PlayWords, SlotNames)
{
    // Slots are three bits wide, so 0 to 7 covers all that a word can hold. Only 0 to 4 are
    // positions; the rest, and -1 from outside a word, give the null name and not a read past the
    // table.
    const char* names[] = {"PG", "SG", "SF", "PF", "C", "PLAY_NULL_PLAYER", "PLAY_NULL_PLAYER", "PLAY_NULL_PLAYER"};
    for (int32_t slot = 0; slot < 8; ++slot) EXPECT_STREQ(Play_GetSlotName(slot), names[slot]) << slot;
    EXPECT_STREQ(Play_GetSlotName(-1), "PLAY_NULL_PLAYER");
}

TEST(PlayWords, SetsAndReferences)
{
    EXPECT_EQ(Set_Get(PlayRef_Make(0, 0))->ballSlot, 0);
    const PLAY_SET* baseline = Set_Get(PlayRef_Make(0, 21));
    ASSERT_NE(baseline, nullptr);
    EXPECT_EQ(std::u16string(baseline->name), u"Inbound Baseline");
    EXPECT_EQ(baseline->ballSlot, 3);
    EXPECT_EQ(baseline->spots[3][1], 1525.0f) << "the inbounder stands beyond the baseline";
    EXPECT_EQ(Set_Get(PlayRef_Make(0, 24)), nullptr);
    EXPECT_EQ(Set_Get(PlayRef_Make(1, 0)), nullptr) << "custom sets only in an editor session";
    EXPECT_EQ(Play_Get(PlayRef_Make(1, 0)), nullptr) << "custom plays only in an editor session";
    EXPECT_EQ(Play_Get(PlayRef_Make(7, 1)), nullptr) << "an unknown source is no play";
    // The two 16-bit halves change places, so swapping twice gives the reference back.
    EXPECT_EQ(PlayRef_Swap(0x00030001u), 0x00010003u);
    EXPECT_TRUE(PlayRef_EqualsSwapped(0x00030001u, 0x00010003u));
    EXPECT_EQ(Play_GetKey(PlayRef_Make(4, 0)), 0xc0c799ecu);
}

// ---- Step classes ----

TEST(PlaySteps, ValuesPackByTheirRules)
{
    // The value is stored in hundredths, rounded to nearest: 0.005 becomes 0.5 and is stored as 1.
    // Negative values are held at 0. Values above 1 are legal for some opcodes, as 1.5 is stored
    // as 150 for an isolation.
    const struct {
        int32_t opcode;
        float value;
        int32_t stored;
    } cases[] = {{PLAY_SHOOT, 1.0f, 100}, {PLAY_SHOOT, 0.995f, 100}, {PLAY_SHOOT, -0.2f, 0}, {PLAY_SHOOT, 0.5f, 50},
                 {PLAY_ISOLATE, 1.5f, 150}, {PLAY_SPOT_UP, 2.0f, 200}, {PLAY_SPOT_UP, 0.005f, 1}};
    for (const auto& c : cases) {
        PLAY_STEP_VALUE step(c.opcode);
        step.slot = 1;
        step.value = c.value;
        uint32_t w = 0;
        ASSERT_EQ(step.Pack(&w), 1);
        EXPECT_EQ(PlayInstr_GetArgument(w), c.stored) << c.opcode << " " << c.value;
        const std::string text = Export(step);
        // The export writes the stored whole number and not the float, so reading the text back
        // cannot round a second time.
        EXPECT_NE(text.find(", SG, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, " + std::to_string(c.stored) + "),"), std::string::npos) << text;
    }
}

// Angles are 16-bit turns in which 0x4000 is 90 degrees. A full turn is 180 units of two degrees,
// which fits the single byte the screen word has for it.
TEST(PlaySteps, ScreenAnglesPackInTwoDegreeUnits)
{
    EXPECT_EQ(PlayStep_PackAngle(0x4000), 45);
    EXPECT_EQ(PlayStep_UnpackAngle(45, 1.0f, 1.0f), 0x4000);
    EXPECT_EQ(PlayStep_UnpackAngle(45, -1.0f, 1.0f), -0x4000) << "a mirror negates";
    EXPECT_EQ(PlayStep_UnpackAngle(45, 1.0f, -1.0f), 0x8000 - 0x4000) << "the other direction turns it";
    PLAY_STEP_SCREEN s;
    s.kind = PLAY_PICK_AND_ROLL;
    s.screened = 0;
    s.path.count = 1;
    s.path.end[0] = VECTOR4{100.0f, 0.0f, 800.0f, 1.0f};
    s.path.control[0] = VECTOR4{50.0f, 0.0f, 700.0f, 1.0f};
    s.count = 1;
    s.screeners[0].slot = 4;
    s.screeners[0].angle = 0x4000;
    s.screeners[0].after = PLAY_AFTER_ROLL;
    s.screeners[0].target = PLAY_SCREEN_AT_DEFENDER;
    s.screeners[0].path.count = 1;
    s.screeners[0].path.end[0] = VECTOR4{60.0f, 0.0f, 760.0f, 1.0f};
    s.screeners[0].path.control[0] = s.screeners[0].path.end[0];
    uint32_t w[PLAY_STEP_MAX_WORDS];
    const int32_t n = s.Pack(w);
    // One word for the instruction, three for the path of the screened player (count, end,
    // control), one screen word and three for the screener's path make 8. The screen word is
    // therefore w[4], and its byte 1 holds the angle.
    ASSERT_EQ(n, 8) << "instruction, path, screen word, path";
    EXPECT_EQ(PlayScreen_GetByte(w[4], 1), 45);
    EXPECT_EQ(PlayInstr_GetSlot2(w[0]), 4);
    // The length comes from the packed words alone, through the segment counts and the number of
    // screeners in the argument. It has to agree with Pack, or a walk over a play would land in
    // the middle of a step.
    EXPECT_EQ(Play_GetStepLength(w, n, 0), n);
    const std::string text = Export(s);
    EXPECT_NE(text.find("\t\tPlayStep_Instr(PLAY_PICK_AND_ROLL, 0.000000, PG, C, PLAY_NULL_PLAYER, 1),\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\tPlayStep_PackData(SCREEN_ROLL, 90/2, SCREEN_DEFENDER),\n"), std::string::npos) << text;
}

// The fifth slot is the lowest one from 0 to 4 that the other four don't name. With {1, 7, 0, 2}
// both 3 and 4 are free and 3 is taken; with four null slots it is 0.
TEST(PlaySteps, RepeatDerivesTheFifthSlot)
{
    const struct {
        int32_t slots[4];
        int32_t fifth;
    } cases[] = {{{0, 1, 2, 3}, 4}, {{7, 7, 7, 7}, 0}, {{4, 3, 2, 0}, 1}, {{1, 7, 0, 2}, 3}};
    for (const auto& c : cases) {
        PLAY_STEP_REPEAT r;
        for (int32_t i = 0; i < 4; ++i) r.slots[i] = c.slots[i];
        r.DeriveFifth();
        EXPECT_EQ(r.fifth, c.fifth);
    }
    PLAY_STEP_REPEAT r;
    // An instruction has only three slot fields, so the fourth slot travels in the argument
    // together with the mirror flag. The fifth is never stored: it is derived again on unpacking,
    // and the word still packs back unchanged.
    const uint32_t w = PlayInstr_Pack(PLAY_REPEAT, 0.5f, 0, 1, 2, 3 | static_cast<int32_t>(PLAY_REPEAT_MIRROR_SET_FLAG));
    r.Unpack(&w, 1.0f, 1.0f);
    EXPECT_EQ(r.mirrored, 1);
    EXPECT_EQ(r.slots[3], 3) << "the mirror bit is not part of the fourth slot";
    EXPECT_EQ(r.fifth, 4);
    uint32_t back = 0;
    r.Pack(&back);
    EXPECT_EQ(back, w);
    EXPECT_EQ(Export(r), "\t\tPlayStep_Instr(PLAY_REPEAT, 0.500000, PG, SG, SF, PF | PLAY_REPEAT_MIRROR_SET_FLAG),\n");
}

TEST(PlaySteps, EveryOpcodeHasItsClass)
{
    // The pointers are compared, not the contents. Unpack fills a step in place, so what was read
    // into a shared object lasts only until the next step is unpacked into it.
    EXPECT_EQ(Play_GetStepPrototype(PLAY_SCREEN), Play_GetStepPrototype(PLAY_PICK_AND_ROLL));
    EXPECT_EQ(Play_GetStepPrototype(PLAY_SCREEN), Play_GetStepPrototype(37)) << "unknown opcodes read as screens";
    EXPECT_NE(Play_GetStepPrototype(PLAY_MOVE), Play_GetStepPrototype(PLAY_PASS));
    EXPECT_EQ(Play_GetStepPrototype(PLAY_SHOOT), Play_GetStepPrototype(PLAY_SHOOT)) << "one shared object an opcode";
}

// ---- The loaded playbook ----

TEST_F(Book, TheSampleLoadsWithItsDocumentedRows)
{
    ASSERT_TRUE(LoadSample());
    EXPECT_EQ(Playbook_GetPlayCount(), 125);
    const PLAY_DATA* clearout = Play_Get(PlayRef_Make(0, PLAYS_SAMPLE_CLEAROUT));
    ASSERT_NE(clearout, nullptr);
    EXPECT_EQ(std::u16string(clearout->name), u"PG Clearout");
    const uint32_t example[] = {0x003f4001u, 0x00000001u, 0xb5455600u, 0xbfa52700u, 0x003f8241u};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(clearout->words[i], example[i]) << "word " << i;
    const PLAY_DATA* first = Play_Get(PlayRef_Make(0, 1));
    EXPECT_EQ(std::u16string(first->name), u"Motion Clear Out");
    EXPECT_EQ(first->wordCount, 58);
    EXPECT_EQ(first->type, PLAY_TYPE_MOTION);
    EXPECT_EQ(first->set, PlayRef_Make(0, 0));
    const PLAY_DATA* pnr = Play_Get(PlayRef_Make(0, 13));
    EXPECT_EQ(pnr->type, PLAY_TYPE_PICK_AND_ROLL);
    EXPECT_EQ(pnr->slotA, 4);
    EXPECT_EQ(pnr->slotB, 0);
    EXPECT_EQ(Play_Get(PlayRef_Make(0, 15))->type, PLAY_TYPE_PICK_AND_POP);
    const PLAY_DATA* qh = Play_Get(PlayRef_Make(0, 113));
    EXPECT_EQ(std::u16string(qh->name), u"Baseline QH 1");
    EXPECT_EQ(qh->type, PLAY_TYPE_QUICK_HIT);
    EXPECT_EQ(qh->slotA, 2);
    // Plays 104 to 125 are the inbound ones: 104 to 114 start from set 21 and 115 to 125 from set
    // 22. That leaves 103 half-court plays, the number the list tests rely on.
    for (int32_t i = 1; i <= 125; ++i) {
        const PLAY_DATA* p = Play_Get(PlayRef_Make(0, i));
        const int32_t set = PlayRef_GetIndex(p->set);
        EXPECT_EQ(Play_IsInboundPlay(p) != 0, i >= 104) << i;
        if (i >= 104) {
            EXPECT_EQ(set, i <= 114 ? 21 : 22) << i;
        }
    }
    EXPECT_EQ(Play_Get(PlayRef_Make(0, 126)), nullptr);
    EXPECT_EQ(Play_Get(PlayRef_Make(0, 0)), nullptr) << "entry 0 is empty";
}

TEST_F(Book, ListsHoldHalfCourtPlaysInOrder)
{
    ASSERT_TRUE(LoadSample());
    const int32_t zero[] = {2, 3, 5, 8, 10, 14, 16, 18, 21, 22, 23, 29, 36, 37, 56, 68, 71, 77, 80, 83, 88, 89, 91};
    int32_t k = 0;
    for (PLAY_REF r = PlayList_GetFirst(0); r != 0; r = PlayList_GetNext(0, r)) {
        // This has to stop the test, not just fail it: a longer list would otherwise read past the
        // end of the expected numbers.
        ASSERT_LT(k, 23);
        EXPECT_EQ(PlayRef_GetIndex(r), zero[k++]);
    }
    EXPECT_EQ(k, 23);
    for (int32_t list = 1; list < PLAY_LIST_COUNT; ++list) {
        int32_t n = 0, last = 0;
        for (PLAY_REF r = PlayList_GetFirst(list); r != 0; r = PlayList_GetNext(list, r), ++n) {
            EXPECT_GT(PlayRef_GetIndex(r), last);
            EXPECT_LE(PlayRef_GetIndex(r), 103) << "no inbound play is in a list";
            last = PlayRef_GetIndex(r);
        }
        EXPECT_GE(n, 17);
        EXPECT_LE(n, 33);
    }
    // List 31: every half-court play.
    int32_t all = 0;
    // With 103 plays this list is longer than the 34 entries a stored list can have, and a file
    // may bring at most 31 lists, numbered 0 to 30. So it is not one of the file's own lists.
    for (PLAY_REF r = PlayList_GetFirst(PLAY_LIST_ALL); r != 0; r = PlayList_GetNext(PLAY_LIST_ALL, r)) ++all;
    EXPECT_EQ(all, 103);
    EXPECT_EQ(PlayList_GetFirst(32), 0u) << "no list past 31";
}

TEST_F(Book, TheLastEntryOfAFullListEndsIt)
{
    // Forty plays are more than a list can hold, so play 39 exists without being listed. Each one
    // is a lone END, the shortest play the loader accepts.
    std::vector<PLAYS_PLAY> plays(40);
    for (int32_t i = 0; i < 40; ++i) {
        plays[i].name = u"P";
        plays[i].words = {PlayInstr_Pack(PLAY_END, 0.0f, 7, 7, 7, 0)};
    }
    PLAYS_LIST full;
    full.name = u"Full";
    for (int32_t i = 1; i <= PLAY_LIST_ENTRIES; ++i) full.plays.push_back(PlayRef_Make(0, i));
    const std::vector<uint8_t> b = Plays_Write(plays, {full});
    ASSERT_TRUE(Playbook_Load(b.data(), static_cast<uint32_t>(b.size())));
    EXPECT_EQ(PlayList_GetNext(0, PlayRef_Make(0, 33)), PlayRef_Make(0, 34));
    EXPECT_EQ(PlayList_GetNext(0, PlayRef_Make(0, 34)), 0u) << "the terminator after entry 34";
    EXPECT_EQ(PlayList_GetNext(0, PlayRef_Make(0, 39)), 0u) << "a play not in the list";
}

TEST_F(Book, ExportingAndReadingBackGivesTheSameWords)
{
    ASSERT_TRUE(LoadSample());
    for (int32_t i : {1, PLAYS_SAMPLE_CLEAROUT, 13, 15, 30, 113, 125}) {
        const PLAY_DATA* p = Play_Get(PlayRef_Make(0, i));
        // The capacity handed over below is counted in characters, not bytes. Narrowing them to
        // char afterwards loses nothing as long as the text is plain ASCII.
        static char16_t buffer[16384];
        ZQSTRINGBUFFER out(buffer, static_cast<int32_t>(sizeof buffer / sizeof buffer[0]));
        Play_ExportText(p, &out);
        ASSERT_FALSE(out.overflow);
        std::string text;
        for (int32_t k = 0; k < out.length; ++k) text.push_back(static_cast<char>(buffer[k]));
        std::vector<uint32_t> words;
        std::string error;
        ASSERT_TRUE(Plays_ParseText(text, &words, &error)) << error;
        ASSERT_EQ(static_cast<int32_t>(words.size()), p->wordCount) << i;
        for (int32_t k = 0; k < p->wordCount; ++k) EXPECT_EQ(words[k], p->words[k]) << "play " << i << " word " << k;
        if (i == PLAYS_SAMPLE_CLEAROUT) {
            // rfind with position 0 tests for a prefix. This export leaves out the trailing null
            // slots, so the parser has to put 7 back in both for the words to match.
            EXPECT_EQ(text.rfind("\t\tPlayStep_Instr(PLAY_MOVE, 0.000000, SF),\n\t\tPlayStep_PackData(1),\n", 0), 0u) << text;
        }
    }
}

// Bad files: each is refused whole and the playbook loaded before stays.
TEST_F(Book, FilesOutsideTheFormatAreRefused)
{
    const uint32_t end = PlayInstr_Pack(PLAY_END, 0.0f, 7, 7, 7, 0);
    // Builds a file with a single play and no lists, so each case differs from a loadable file
    // only in what it is named for.
    auto one = [&](std::vector<uint32_t> words, PLAY_REF set = 0) {
        PLAYS_PLAY p;
        p.name = u"Bad";
        p.set = set;
        p.words = std::move(words);
        return Plays_Write({p}, {});
    };
    std::vector<uint8_t> countTooBig = one({end});
    countTooBig[8] = 126;
    std::vector<uint8_t> listsTooMany = one({end});
    listsTooMany[12] = 32;
    std::vector<uint8_t> truncated = one({end});
    truncated.pop_back();
    std::vector<uint8_t> trailing = one({end});
    trailing.push_back(0);
    PLAYS_LIST badList;
    badList.name = u"L";
    badList.plays = {PlayRef_Make(0, 2)};
    PLAYS_PLAY ok;
    ok.name = u"Ok";
    ok.words = {end};
    PLAYS_LIST gapList;
    gapList.name = u"G";
    gapList.plays = {PlayRef_Make(0, 1), 0, PlayRef_Make(0, 1)};
    // The walk finds its place by looking up the play, not by position. From 1 it goes to 2, from
    // 2 to the second 1, and the lookup then finds the first 1 again, so it would circle forever.
    PLAYS_LIST twiceList;
    twiceList.name = u"T";
    twiceList.plays = {PlayRef_Make(0, 1), PlayRef_Make(0, 2), PlayRef_Make(0, 1)};
    // A branch argument is a word index counted from the start of the play. In the branch into a
    // path, word 1 is the move, word 2 its count and word 3 its end point, so index 3 would read a
    // coordinate as an instruction.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"play count past 125", countTooBig},
        {"list count past 31", listsTooMany},
        {"truncated words", truncated},
        {"bytes after the lists", trailing},
        {"set of an unknown source", one({end}, PlayRef_Make(9, 0))},
        {"set past the built-in ones", one({end}, PlayRef_Make(0, 24))},
        {"no END at the last step", one({PlayInstr_Pack(PLAY_SPOT_UP, 0.0f, 1, 7, 7, 10)})},
        {"path of three segments", one({PlayInstr_Pack(PLAY_MOVE, 0.0f, 1, 7, 7, 0), 3, 0, 0, 0, 0, 0, 0, end})},
        {"path past the words", one({PlayInstr_Pack(PLAY_MOVE, 0.0f, 1, 7, 7, 0), 2, 0, 0})},
        {"three screeners", one({PlayInstr_Pack(PLAY_SCREEN, 0.0f, 1, 3, 4, 3), 0, 0, 0, 0, 0, 0, end})},
        {"branch past the words", one({PlayInstr_Pack(PLAY_PASS_OPTION, 0.0f, 0, 1, 7, 9), end})},
        {"branch into a path", one({PlayInstr_Pack(PLAY_PASS_OPTION, 0.0f, 0, 1, 7, 3), PlayInstr_Pack(PLAY_MOVE, 0.0f, 1, 7, 7, 0), 1, 0, 0, end})},
        {"list entry naming no play", Plays_Write({ok}, {badList})},
        {"list entry after its end", Plays_Write({ok}, {gapList})},
        {"a play twice in a list (its walk would never end)", Plays_Write({ok, ok}, {twiceList})},
    };
    // A good playbook has to be in place first, or there would be nothing for the refused files to
    // leave standing.
    ASSERT_TRUE(LoadSample());
    for (const auto& c : cases) {
        // Cleared for each case, so a message left by the previous file cannot pass for this
        // one's.
        const char* error = nullptr;
        EXPECT_FALSE(Playbook_Load(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &error)) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        EXPECT_EQ(Playbook_GetPlayCount(), 125) << "a refused file keeps the loaded playbook: " << c.what;
    }
    // A branch on a later instruction word is in the format.
    const std::vector<uint8_t> good = one({PlayInstr_Pack(PLAY_PASS_OPTION, 0.0f, 0, 1, 7, 5), PlayInstr_Pack(PLAY_MOVE, 0.0f, 1, 7, 7, 0), 1, 0, 0, end});
    // Here the branch goes to word 5, the END right after the move's four words, which is the
    // start of a step.
    EXPECT_TRUE(Playbook_Load(good.data(), static_cast<uint32_t>(good.size())));
}

}  // namespace
