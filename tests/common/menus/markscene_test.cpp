// Mark scenes and manual resources from archives, their accessors, and the scene-text drawing set-up.
#include "common/code/menus/markscene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/menus/textbox.h"
#include "common/code/txt/gametext.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

// Load writes the archive under kName, loads it as kPackage and queries with the same pair, so
// these must match the key built there.
constexpr NAME_HASH kName = 0x4D41524Bu;
constexpr NAME_HASH kPackage = 0x4D415200u;

// The quad scene (its node "body" on the mesh "quad" with bones "bone0" and "bone1") with a text
// field on bone1, one unbound and one whose bone is missing; marks on bone0 and unbound.
MARKSCENE_WRITER_SCENE Sample()
{
    // The order of the lists matters, because the tests address entries by index: text field 0
    // hangs on bone1, 1 names no bone and 2 names a bone the quad lacks; first mark 0 is on bone0
    // and first mark 1 has none.
    MARKSCENE_WRITER_SCENE d;
    d.scene = Scene_TwoBoneQuad();
    MARKSCENE_WRITER_TEXT_FIELD onBone;
    onBone.model = Hash_Wide(u"quad");
    onBone.bone = Hash_Wide(u"bone1");
    onBone.textName = Hash_WideNoCase(u"score");
    onBone.secondKey = 0x5EC0u;
    MARKSCENE_WRITER_TEXT_FIELD free;
    free.textName = Hash_WideNoCase(u"title");
    MARKSCENE_WRITER_TEXT_FIELD missing;
    missing.model = Hash_Wide(u"quad");
    missing.bone = Hash_Wide(u"no_such_bone");
    d.textFields = {onBone, free, missing};
    MARKSCENE_WRITER_MARK hoop;
    hoop.model = Hash_Wide(u"quad");
    hoop.bone = Hash_Wide(u"bone0");
    hoop.name = 0x400Bu;
    MARKSCENE_WRITER_MARK plain;
    plain.name = 0x400Cu;
    plain.end = 1;
    d.first = {hoop, plain};
    // The same mark is put in both tables, so a search for 0x400C has two candidates, and the hit
    // expected in the first table shows which one is taken.
    d.second = {plain};
    return d;
}

class MarkSceneTest : public ::testing::Test {
protected:
    void SetUp() override { MarkScene_RegisterHandler(); }
    void TearDown() override
    {
        // The engine goes before the handler is unregistered, so whatever its destructor does with
        // loaded mark scenes still finds the handler in place.
        engine.reset();
        MarkScene_UnregisterHandler();
    }
    MARKSCENE* Load(const MARKSCENE_WRITER_SCENE& d)
    {
        if (!engine->Load(MarkSceneWriter_Archive(kName, d), kPackage)) return nullptr;
        return static_cast<MARKSCENE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, kName, MARKSCENE_RESOURCE_TYPE, nullptr, 0}));
    }
    std::unique_ptr<LAYOUT_TEST_ENGINE> engine{new LAYOUT_TEST_ENGINE()};
};

TEST_F(MarkSceneTest, ALoadedMarkSceneHasItsTablesItsSceneAndItsBones)
{
    MARKSCENE* m = Load(Sample());
    ASSERT_NE(m, nullptr);
    MODEL_INSTANCE* scene = MarkScene_GetScene(m);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(std::u16string(scene->name), u"quadscene") << "the scene is bound in place";
    EXPECT_EQ(MarkScene_GetTextFieldCount(m), 3);
    EXPECT_EQ(MarkScene_GetFirstMarkCount(m), 2);
    EXPECT_EQ(MarkScene_GetSecondMarkCount(m), 1);
    SCENE_NODE* body = Scene_FindTextByName(scene, u"body");
    ASSERT_NE(body, nullptr);
    // A bound text field stores the address of its bone's matrix as a number, so binding is proved
    // by comparing addresses; 0 is the unbound state.
    EXPECT_EQ(MarkScene_GetTextField(m, 0)->field.reservedWord, reinterpret_cast<uintptr_t>(&body->boneMatrices[1]))
        << "the field hangs on bone1";
    EXPECT_EQ(MarkScene_GetTextField(m, 1)->field.reservedWord, 0u) << "unbound";
    EXPECT_EQ(MarkScene_GetTextField(m, 2)->field.reservedWord, 0u) << "a missing bone leaves it unbound";
    EXPECT_EQ(MarkScene_GetFirstMark(m, 0)->bone, &body->boneMatrices[0]);
    EXPECT_EQ(MarkScene_GetFirstMark(m, 1)->bone, nullptr) << "no bone name, no bone";
    EXPECT_EQ(MarkScene_GetSecondMark(m, 0)->end, 1);

    // Starting at -1 shows that the search writes the index even on a miss, when it becomes 3, one
    // past the last entry. The returned pointer has to be tested before the index is used.
    int32_t index = -1;
    EXPECT_EQ(MarkScene_FindTextField(m, Hash_WideNoCase(u"title"), &index), MarkScene_GetTextField(m, 1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(MarkScene_FindTextField(m, 0x5EC0u, &index), MarkScene_GetTextField(m, 0)) << "by the second key";
    EXPECT_EQ(MarkScene_FindTextField(m, 0x1234u, &index), nullptr);
    EXPECT_EQ(index, 3) << "the count when none is found";
    EXPECT_EQ(MarkScene_FindMark(m, 0x400Cu), MarkScene_GetFirstMark(m, 1));
    EXPECT_EQ(MarkScene_FindMark(m, 0x9999u), nullptr);
    EXPECT_EQ(MarkScene_GetScene(nullptr), nullptr);
    EXPECT_EQ(MarkScene_GetTextFieldCount(nullptr), 0);
}

// Damaged mark scenes are refused before any table is used, and the resource is then not loaded.
TEST_F(MarkSceneTest, DamagedRecordsAreRefusedAndLeftAsStored)
{
    std::vector<uint8_t> good, graphics;
    MarkSceneWriter_Write(Sample(), &good, &graphics);
    const char* error = nullptr;
    std::vector<uint8_t> copy = good;
    ASSERT_EQ(MarkScene_Check(copy.data(), static_cast<uint32_t>(copy.size()), &error), 1) << error;
    // Each case overwrites one 32-bit word at byte offset "at". Word 0 refers to the scene, 4 and
    // 20 hold counts, and 8, 16 and 24 refer to the tables. With text fields of 192 bytes, the
    // count 0x10000000 makes a size of 0xC00000000, whose low 32 bits are 0, so a size worked out
    // in 32 bits would seem to fit.
    struct CASE {
        const char* name;
        uint32_t at;
        uint32_t value;
    } cases[] = {
        {"a huge text field count", 4, 0x10000000u},
        {"text fields past the scene", 4, 40},
        {"a table reference outside the block", 8, 0x7FFFFFF0u},
        {"a table over the record", 16, static_cast<uint32_t>(-15)},
        {"a misaligned table", 8, 0},  // patched below to point one byte on
        {"a scene outside the block", 0, 0x7FFFFFF0u},
        {"no scene", 0, 0},
        {"a count without a table", 20, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        copy = good;
        uint32_t value = c.value;
        // The case is picked by its label, so changing that string also switches off the patch.
        // The reference is read from the good block and moved on by one byte; the comma keeps both
        // steps under the if.
        if (std::string(c.name) == "a misaligned table") std::memcpy(&value, &good[8], 4), value += 1;
        // The sample already has one second mark, so writing 1 to the count changes nothing by
        // itself; clearing the reference at 24 is what makes this record bad.
        if (std::string(c.name) == "a count without a table") std::memset(&copy[24], 0, 4);
        std::memcpy(&copy[c.at], &value, 4);
        // The snapshot is taken after the damage, so the comparison catches a load that fixes up
        // some references in place and only then finds the bad one.
        const std::vector<uint8_t> before = copy;
        EXPECT_EQ(MarkScene_Load(copy.data(), static_cast<uint32_t>(copy.size()), graphics.data(),
                                 static_cast<uint32_t>(graphics.size())),
                  0);
        EXPECT_EQ(copy, before) << "nothing changed";
    }
    EXPECT_EQ(MarkScene_Check(good.data(), 20, &error), 0) << "shorter than the record";
    EXPECT_NE(error, nullptr);
}

// The pointer slots of unbound text fields and marks are cleared at load: whatever the file holds
// there must never be taken for a bone.
TEST_F(MarkSceneTest, UnboundEntriesKeepNoPointerFromTheFile)
{
    std::vector<uint8_t> block, graphics;
    MarkSceneWriter_Write(Sample(), &block, &graphics);
    uint32_t tables[3];
    for (int t = 0; t < 3; ++t) std::memcpy(&tables[t], &block[8 + 8 * t], 4);
    // The value must not be 0, since a slot that already held 0 would pass without being cleared.
    // The entry index is multiplied by the entry size, 192 for text fields and 112 for marks, and
    // the pointer slot is at byte 80 in both.
    const uint32_t junk = 7;
    std::memcpy(&block[tables[0] + 192 * 1 + 80], &junk, 4);  // the free text field
    std::memcpy(&block[tables[1] + 112 * 1 + 80], &junk, 4);  // the plain first mark
    std::memcpy(&block[tables[2] + 80], &junk, 4);            // the plain second mark
    // The spare 16 bytes leave room to move the start up to a 16-byte boundary. An address ending
    // in 8 moves by 16 - 8 = 8; one ending in 0 would move by 16, which the outer modulo turns
    // into 0.
    std::vector<uint8_t> aligned(block.size() + 16);
    uint8_t* at = aligned.data() + (16 - reinterpret_cast<uintptr_t>(aligned.data()) % 16) % 16;
    std::memcpy(at, block.data(), block.size());
    ASSERT_EQ(MarkScene_Load(at, static_cast<uint32_t>(block.size()), graphics.data(),
                             static_cast<uint32_t>(graphics.size())),
              1);
    const MARKSCENE* m = reinterpret_cast<const MARKSCENE*>(at);
    EXPECT_EQ(MarkScene_GetTextField(m, 1)->field.reservedWord, 0u);
    EXPECT_EQ(MarkScene_GetFirstMark(m, 1)->bone, nullptr);
    EXPECT_EQ(MarkScene_GetSecondMark(m, 0)->bone, nullptr);
    EXPECT_NE(MarkScene_GetFirstMark(m, 0)->bone, nullptr) << "the bound mark is still bound";
    // This block was loaded by a direct call and not through the engine, so the test unloads it
    // itself, while aligned and graphics still exist.
    MarkScene_Unload(const_cast<MARKSCENE*>(m), graphics.data());
}

TEST(ManualResource, EntriesAreFixedUpAndBadTablesRefused)
{
    std::vector<uint8_t> block = ManualWriter_Write(3, {1});
    std::vector<uint8_t> aligned(block.size() + 16);
    uint8_t* at = aligned.data() + (16 - reinterpret_cast<uintptr_t>(aligned.data()) % 16) % 16;
    std::memcpy(at, block.data(), block.size());
    ASSERT_EQ(Manual_Load(at, static_cast<uint32_t>(block.size())), 1);
    const MANUAL_RECORD* r = reinterpret_cast<const MANUAL_RECORD*>(at);
    ASSERT_EQ(r->count, 3);
    ASSERT_NE(r->entries, nullptr);
    EXPECT_EQ(*static_cast<const uint32_t*>(r->entries[0].target), 0u);
    EXPECT_EQ(r->entries[1].target, nullptr) << "a null reference stays null";
    EXPECT_EQ(*static_cast<const uint32_t*>(r->entries[2].target), 2u);
    EXPECT_EQ(r->entries[2].word8, 0x1002u);
    const char* error = nullptr;
    struct CASE {
        uint32_t at, value;
    } cases[] = {{0, 0x7FFFFFFFu}, {0, 100}, {4, 0x7FFFFFF0u}, {4, 0}, {8 + 4, 0x7FFFFFF0u}};
    for (const CASE& c : cases) {
        // Each case starts from block, which still holds the references as written, because
        // Manual_Load worked on the aligned copy.
        std::vector<uint8_t> bad = block;
        std::memcpy(&bad[c.at], &c.value, 4);
        EXPECT_EQ(Manual_Check(bad.data(), static_cast<uint32_t>(bad.size()), &error), 0) << c.at << " " << c.value;
    }
    std::vector<uint8_t> empty = ManualWriter_Write(0);
    EXPECT_EQ(Manual_Check(empty.data(), static_cast<uint32_t>(empty.size()), &error), 1);
    EXPECT_EQ(Manual_Check(empty.data(), 4, &error), 0);
}

SCENE_TEXT_FIELD Field()
{
    SCENE_TEXT_FIELD f{};
    f.transform = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 20, 30, 1}}};
    // The colours are picked to leave their range: 0.5 * 255 = 127.5 becomes 0x7F, red 300 is held
    // to 0xFF, green -4 to 0 and blue 12 stays 0x0C, giving 0x7FFF000C.
    f.alpha = 0.5f;
    f.red = 300.0f;
    f.green = -4.0f;
    f.blue = 12.0f;
    return f;
}

class SceneTextTest : public ::testing::Test {
protected:
    void TearDown() override { FrontEndGraphics_Init(); }
};

TEST_F(SceneTextTest, TheLimitsFollowTheAlignmentCodeAndTheBoxWidth)
{
    // A box width of 0 stands for 1024 units: code 3 splits it into -512..512 and code 1 runs
    // 0..1024. With width 100, code 2 puts the box left of the origin at -100..0 and code 0 right
    // of it at 0..100.
    struct CASE {
        int32_t alignment;
        float width;
        float left, right;
        int32_t textAlignment;
    } cases[] = {
        {3, 0.0f, -512.0f, 512.0f, 2},  // centred within -512 .. 512
        {2, 100.0f, -100.0f, 0.0f, 1},
        {0, 100.0f, 0.0f, 100.0f, 0},
        {1, 0.0f, 0.0f, 1024.0f, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.alignment);
        SCENE_TEXT_FIELD f = Field();
        f.alignment = c.alignment;
        f.boxWidth = c.width;
        Menu_RefreshItem(&f);
        GAMETEXT t;
        SceneText_SetupText(&f, &t);
        EXPECT_EQ(t.left, c.left);
        EXPECT_EQ(t.right, c.right);
        EXPECT_EQ(t.alignment, c.textAlignment);
        EXPECT_EQ(t.bottom - t.top, 260.0f);
        EXPECT_EQ(t.colour, 0x7FFF000Cu) << "alpha times 255, each channel held to 0..255";
        EXPECT_EQ(t.transform.m[3][0], 10.0f);
        EXPECT_EQ(t.transform.m[1][1], -1.0f) << "the y axis turned over";
    }
}

TEST_F(SceneTextTest, TheAlternateTableAndTheCaseFormats)
{
    SCENE_TEXT_FIELD f = Field();
    f.alignment = 1;
    f.flags = SCENE_TEXT_ALT_ALIGN;
    Menu_RefreshItem(&f);
    EXPECT_EQ(Menu_GetDefaultItemStyle()->align, 4) << "code 1 with flag 0x20";
    EXPECT_EQ(Menu_GetDefaultItemStyle()->aux, Menu_GetSharedMatrix());
    EXPECT_EQ(Menu_GetDefaultItemStyle()->fontId, SCENE_TEXT_DEFAULT_ITEM_FONT);
    EXPECT_EQ(Menu_GetSharedMatrix()->m[3][1], 20.0f);
    f.flags = 0;
    f.alignment = 3;
    Menu_RefreshItem(&f);
    EXPECT_EQ(Menu_GetDefaultItemStyle()->align, 3);

    // A field with its own text shows it whatever it is given.
    f.flags = SCENE_TEXT_OWN_TEXT;
    // A text id becomes a handle with its lowest bit set: 0x1234 gives 0x1235 and 0x776 gives
    // 0x777. The 0x5555 passed in is ignored, as the field's own pair wins.
    f.pair = 0x1234u;
    Menu_SetItemText(&f, 0x5555u);
    EXPECT_EQ(*Menu_GetSharedText(), TEXT_HANDLE(0x1235u));
    f.flags = 0;
    Menu_SetItemTextId(&f, 0x776u);
    EXPECT_EQ(*Menu_GetSharedText(), TEXT_HANDLE(0x777u));
}

TEST_F(SceneTextTest, ABoneMovesTheTextAndTheShadowFollowsItsFlag)
{
    SCENE_TEXT_FIELD f = Field();
    alignas(16) MATRIX4 bone = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {100, 200, 0, 1}}};
    f.reservedWord = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&bone));
    f.reserved[0] = 1.0f;
    f.flags = SCENE_TEXT_FLAG_SHADOW;
    f.shadowOffset[0] = 2.0f;
    f.shadowColour = 0xFF102030u;
    Menu_RefreshItem(&f);
    GAMETEXT t;
    SceneText_SetupText(&f, &t);
    // x is 10 from the field, 1 from the offset and 100 from the bone; y is 20 + 200 = 220, so
    // turning the y axis over does not negate the position.
    EXPECT_EQ(t.transform.m[3][0], 111.0f) << "offset, then the bone";
    EXPECT_EQ(t.transform.m[3][1], 220.0f);
    EXPECT_EQ(t.style, 1);
    EXPECT_EQ(t.shadowOffset[0], 2.0f);
    EXPECT_EQ(t.shadowColour, 0xFF102030u);
    f.flags = 0;
    // The shadow offset and colour are still set in f, so style 0 in a second text shows that the
    // flag decides and not those values.
    GAMETEXT plain;
    SceneText_SetupText(&f, &plain);
    EXPECT_EQ(plain.style, 0);
}

}  // namespace
