/*
 * Builds small resource archives in memory, loads them through a test engine and checks what the
 * registered handlers make of them: references turned into pointers, malformed data refused, movie
 * bytes left alone. The fixture links the handlers before a test and unlinks them after it, and
 * its Load puts a given archive under a new package number and queries the result. The listed
 * malformed cases run twice, against the check function for an error text and through a whole load
 * for a null result. A last test outside the fixture covers scale matrices, view extents and game
 * types.
 */
#include "common/code/menus/menuresources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/game_settings.h"
#include "gfx/view.h"
#include "tests/support/layout_fixture.h"
#include "tools/menus/menuwriters.h"

namespace {

constexpr NAME_HASH kName = 0x4B45u;
constexpr NAME_HASH kPackage = 0x4D520000u;

// The program's handlers in the engine's registry; each archive loads under a package of its own.
class MenuResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fsm_RegisterHandler();
        KeyColor_RegisterHandler();
        MovieHandler_Register();
    }
    void TearDown() override
    {
        Fsm_UnregisterHandler();
        KeyColor_UnregisterHandler();
        MovieHandler_Unregister();
    }
    // The archive's resource of that type, or null when the load failed.
    void* Load(NAME_HASH type, const std::vector<uint8_t>& archive)
    {
        // The count goes up even when the load fails, so no two loads of a test share a package:
        // the first uses 0x4D520001, the next 0x4D520002. As kName is the same throughout, the
        // package is what keeps a query from finding an earlier archive's resource.
        const NAME_HASH package = kPackage + ++loads;
        if (!engine.Load(archive, package)) return nullptr;
        return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, kName, type, nullptr, 0});
    }
    // A record of the type with no data block at all.
    static std::vector<uint8_t> WithoutBlock(NAME_HASH type)
    {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddResource(kName, type);
        return w.WriteStatic();
    }

    LAYOUT_TEST_ENGINE engine;
    uint32_t loads = 0;
};

TEST_F(MenuResourceTest, KeyColoursLoadTheirPalettesAndAnswerOnlyInsideTheTable)
{
    // Three palettes of 2, 0 and 1 colours: the valid indexes are 0 to 2, and the empty one in the
    // middle shows that a palette without colours keeps its entry and its place.
    const KEYCOLOR_RESOURCE* k = static_cast<const KEYCOLOR_RESOURCE*>(
        Load(KEYCOLOR_RESOURCE_TYPE,
             MenuWriter_Archive(kName, KEYCOLOR_RESOURCE_TYPE,
                                KeyColorWriter_Write({{0xFF102030u, 0xFF405060u}, {}, {0x80FFFFFFu}}))));
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->paletteCount, 3);
    const KEYCOLOR_PALETTE* first = KeyColor_GetPalette(k, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->count, 2);
    EXPECT_EQ(first->colours[1], 0xFF405060u);
    EXPECT_EQ(KeyColor_GetPalette(k, 1)->colours, nullptr) << "an entry whose colour offset is 0 stays null";
    EXPECT_EQ(KeyColor_GetPalette(k, 2)->colours[0], 0x80FFFFFFu);
    EXPECT_EQ(KeyColor_GetPalette(k, 3), nullptr) << "index P";
    EXPECT_EQ(KeyColor_GetPalette(k, -1), nullptr);
    EXPECT_EQ(KeyColor_GetPalette(nullptr, 0), nullptr);
}

TEST_F(MenuResourceTest, KeyColoursWithoutPalettesLoadAndEveryIndexGivesNull)
{
    const KEYCOLOR_RESOURCE* k = static_cast<const KEYCOLOR_RESOURCE*>(
        Load(KEYCOLOR_RESOURCE_TYPE, MenuWriter_Archive(kName, KEYCOLOR_RESOURCE_TYPE, KeyColorWriter_Write({}))));
    ASSERT_NE(k, nullptr);
    for (int32_t i : {-1, 0, 1, 100}) EXPECT_EQ(KeyColor_GetPalette(k, i), nullptr) << i;
}

// Bad key colours and state machines: each fails the load with its reason and leaves the bytes as
// stored.
TEST_F(MenuResourceTest, BadResourcesAreRefusedByTheirChecks)
{
    // Overwrites four bytes of a copy at a byte offset. In key colour data, as the cases use it, 0
    // is the palette count, 4 the table reference, 8 the first palette's colour count and 12 its
    // colour reference.
    auto word = [](std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); };
    const std::vector<uint8_t> colours = KeyColorWriter_Write({{1, 2, 3}});
    struct CASE {
        const char* what;
        bool keyColour;
        std::vector<uint8_t> bytes;
    };
    std::vector<CASE> cases;
    {
        std::vector<uint8_t> b = colours;
        // Read as a signed count this is -1.
        word(&b, 0, 0xFFFFFFFFu);
        cases.push_back({"a negative palette count", true, b});
    }
    {
        std::vector<uint8_t> b = colours;
        word(&b, 0, 4000);
        cases.push_back({"more palettes than the block holds", true, b});
    }
    {
        std::vector<uint8_t> b = colours;
        word(&b, 8, 1000);
        cases.push_back({"more colours than the block holds", true, b});
    }
    {
        std::vector<uint8_t> b = colours;
        word(&b, 12, 0x7FFFFFF0u);
        cases.push_back({"colours far outside", true, b});
    }
    {
        std::vector<uint8_t> b = colours;
        word(&b, 4, 0);
        cases.push_back({"palettes counted but no table", true, b});
    }
    cases.push_back({"a head too short", true, {1, 0, 0}});
    // The second word is 0xFFFFFFFD, or -3. A reference counts from its own field, with 1 meaning
    // the field itself (the state machine test below shows this), so this one at byte 4 leads to 4
    // - 3 - 1 = 0, the start of the head.
    cases.push_back({"a palette table over the head", true, {1, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}});
    {
        std::vector<uint8_t> b = FsmWriter_Write({1, 2, 3, 4}, {});
        word(&b, 4, 0x1000);
        cases.push_back({"a table past the end", false, b});
    }
    cases.push_back({"a state machine too short", false, {1, 0, 0, 0}});
    // A resource an archive placed at an odd address is refused before a reference is resolved.
    for (bool keyColour : {true, false}) {
        const std::vector<uint8_t> good = keyColour ? colours : FsmWriter_Write({1, 2, 3, 4}, {});
        // The word vector gives a base aligned to four, so adding one byte is sure to give an odd
        // address. The two spare words cover that shift and the part of a word lost in the
        // division.
        std::vector<uint32_t> words(good.size() / 4 + 2, 0);
        uint8_t* odd = reinterpret_cast<uint8_t*>(words.data()) + 1;
        std::memcpy(odd, good.data(), good.size());
        const char* error = nullptr;
        const uint32_t n = static_cast<uint32_t>(good.size());
        // The bytes are well formed, so the address alone can cause the refusal.
        EXPECT_EQ(keyColour ? KeyColor_Check(odd, n, &error) : Fsm_Check(odd, n, &error), 0) << keyColour;
        EXPECT_NE(error, nullptr);
    }
    for (const CASE& c : cases) {
        const char* error = nullptr;
        const int32_t ok = c.keyColour ? KeyColor_Check(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &error)
                                       : Fsm_Check(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &error);
        EXPECT_EQ(ok, 0) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        const NAME_HASH type = c.keyColour ? KEYCOLOR_RESOURCE_TYPE : FSM_RESOURCE_TYPE;
        EXPECT_EQ(Load(type, MenuWriter_Archive(kName, type, c.bytes)), nullptr) << c.what << ": the load fails";
    }
}

TEST_F(MenuResourceTest, ResourcesWithoutTheirBlockFailToLoad)
{
    for (NAME_HASH type : {KEYCOLOR_RESOURCE_TYPE, FSM_RESOURCE_TYPE}) {
        const size_t before = engine.contexts.size();
        EXPECT_EQ(Load(type, WithoutBlock(type)), nullptr) << std::hex << type;
        EXPECT_EQ(engine.contexts.size(), before) << "nothing of the archive stays";
    }
}

TEST_F(MenuResourceTest, StateMachineTablesBecomePointersAndZeroStaysNull)
{
    // The empty second list is stored as a reference of 0, which has to load as null and not as a
    // pointer near the field.
    std::vector<uint8_t> bytes = FsmWriter_Write({0xAA, 0xBB, 0xCC, 0xDD}, {}, {9, 9, 9, 9});
    const FSM_RESOURCE* f = static_cast<const FSM_RESOURCE*>(
        Load(FSM_RESOURCE_TYPE, MenuWriter_Archive(kName, FSM_RESOURCE_TYPE, bytes)));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->first, nullptr);
    EXPECT_EQ(*static_cast<const uint8_t*>(f->first), 0xAA);
    EXPECT_EQ(f->second, nullptr);

    // A stored 1 points at the field itself.
    std::vector<uint8_t> self(16, 0);
    self[4] = 1;
    f = static_cast<const FSM_RESOURCE*>(Load(FSM_RESOURCE_TYPE, MenuWriter_Archive(kName, FSM_RESOURCE_TYPE, self)));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->second, static_cast<const void*>(&f->second));
}

TEST_F(MenuResourceTest, AMovieLoadsAndStaysByteForByteAsStored)
{
    std::vector<uint8_t> movie(300);
    // Neighbouring bytes differ and the pattern repeats only after 256, so a shifted, zeroed or
    // rewritten stretch shows in the comparison.
    for (size_t i = 0; i < movie.size(); ++i) movie[i] = static_cast<uint8_t>(i * 7 + 1);
    const uint8_t* loaded = static_cast<const uint8_t*>(
        Load(MOVIE_RESOURCE_TYPE, MenuWriter_Archive(kName, MOVIE_RESOURCE_TYPE, MovieWriter_Write(movie))));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::memcmp(loaded, movie.data(), movie.size()), 0);
}

TEST_F(MenuResourceTest, TheProgramsHandlersLinkOnceAndUnlink)
{
    ZQRESOURCEHANDLER* head = &Resource_GetGlobal()->handlers;
    const NAME_HASH types[] = {FSM_RESOURCE_TYPE, KEYCOLOR_RESOURCE_TYPE, MOVIE_RESOURCE_TYPE};
    Fsm_RegisterHandler();  // a second registration changes nothing
    EXPECT_EQ(MovieHandler_Register(), 1);
    for (NAME_HASH t : types) EXPECT_NE(ResourceHandler_Find(head, t), nullptr) << std::hex << t;
    // TearDown unregisters the same handlers again, so unregistering one that is no longer linked
    // has to be harmless.
    Fsm_UnregisterHandler();
    KeyColor_UnregisterHandler();
    EXPECT_EQ(MovieHandler_Unregister(), 1);
    for (NAME_HASH t : types) EXPECT_EQ(ResourceHandler_Find(head, t), nullptr) << std::hex << t;
}

TEST(MenuQueries, ScaleViewExtentsAndGameTypes)
{
    MATRIX4 m;
    // Bytes of 0xFF make each float a NaN, which equals nothing, so an element the scale call left
    // unwritten fails the comparison.
    std::memset(&m, 0xFF, sizeof m);
    Matrix_MakeScale(&m, 2.0f, 3.0f, 4.0f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float expected = r != c ? 0.0f : r == 0 ? 2.0f : r == 1 ? 3.0f : r == 2 ? 4.0f : 1.0f;
            EXPECT_EQ(m.m[r][c], expected) << r << c;
        }
    }
    alignas(16) CAMERA_VIEW view = {};
    // The extents subtract in opposite directions: width is volume[0] - volume[4], 100 + 540 =
    // 640, and height is volume[5] - volume[1], 458 - 10 = 448.
    view.volume[0] = 100.0f;  // left
    view.volume[4] = -540.0f;  // right
    view.volume[1] = 10.0f;  // top
    view.volume[5] = 458.0f;  // bottom
    EXPECT_EQ(View_GetVolumeWidth(&view), 640.0f);
    EXPECT_EQ(View_GetVolumeHeight(&view), 448.0f);

    struct CASE {
        // Both numbers must match: 7 with 3 and 8 with 4 answer 0 to both questions.
        int32_t type, sub, is4, is5;
    } cases[] = {{7, 4, 1, 0}, {7, 5, 0, 1}, {7, 3, 0, 0}, {8, 4, 0, 0}, {0, 0, 0, 0}};
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->subType = c.sub;
        EXPECT_EQ(GameType_Is7Sub4(), c.is4) << c.type << "/" << c.sub;
        EXPECT_EQ(GameType_Is7Sub5(), c.is5) << c.type << "/" << c.sub;
    }
    GameSettingsTest_BlankGame();
}

}  // namespace
