/*
 * Tests stored Flash definitions: blocks whose pointers are kept as offsets relative to the field
 * that holds them, so they can be placed at different addresses. Check inspects a block without
 * changing it, Bind turns the offsets into addresses in place, and Unbind must restore the stored
 * bytes exactly. The tests write a sample movie, place it in aligned memory and compare whole
 * blocks before and after. The last two go through a scene and a model, which reach the definition
 * code by way of installed hooks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/hash.h"
#include "flash/flash.h"
#include "flash/flashdef.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "tests/support/scene_fixture.h"
#include "tools/flash/flashwriter.h"
#include "tools/scene/scene.h"

namespace {

// Models bind and unbind their movies through the definition's hooks.
void InstallMovieHooks()
{
    // The hooks are set without naming a model, so they outlast the test; both callers set them
    // back to null at their end.
    FlashDef_InstallModelHooks();
    MODEL_SUBSYSTEM_HOOKS hooks{};
    hooks.bindMovie = FlashDef_BindMovie;
    hooks.unbindMovie = FlashDef_UnbindMovie;
    Model_SetSubsystemHooks(&hooks);
}

// A stored definition copied to a 16-aligned address.
struct PLACED {
    // The at pointer leads into this buffer, so a PLACED must not be copied: the copy would still
    // work on the first one's bytes.
    std::vector<uint8_t> storage;
    uint8_t* at = nullptr;
    uint32_t size = 0;
    explicit PLACED(const std::vector<uint8_t>& bytes)
    {
        // The 16 spare bytes leave room to move the start up to an aligned address.
        storage.assign(bytes.size() + 16, 0);
        // For an address that is 4 past a multiple of 16 this skips 16 - 4 = 12 bytes. For an
        // aligned one it gives 16, and the outer remainder turns that into 0.
        at = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
        std::memcpy(at, bytes.data(), bytes.size());
        size = static_cast<uint32_t>(bytes.size());
    }
    FLASH_DEFINITION* Def() { return reinterpret_cast<FLASH_DEFINITION*>(at); }
    // Copying the bytes avoids reading through a pointer of the wrong type.
    uint32_t W32(uint32_t offset) const { uint32_t v; std::memcpy(&v, at + offset, 4); return v; }
    void Put32(uint32_t offset, uint32_t v) { std::memcpy(at + offset, &v, 4); }
    // Where a self-relative field points (offset from the start), or 0.
    uint32_t Target(uint32_t field) const { const uint32_t v = W32(field); return v ? field + v - 1 : 0; }
};

}  // namespace

TEST(FlashDefinition, BindResolvesPointersAndUnbindGivesTheStoredBytes)
{
    FLASH_POOL_WRITER pool;
    FLASH_DEFINITION_DESC desc = FlashWriter_SampleMovie(pool);
    const std::vector<uint8_t> stored = FlashDef_Write(desc, pool);
    PLACED p(stored);
    char why[160];
    uint32_t used = 0;
    ASSERT_EQ(FlashDef_Check(p.at, p.size, &used, why, sizeof why), 1) << why;
    EXPECT_LE(used, p.size);
    // Fewer than 16 bytes may follow the used part, which leaves room for padding and nothing
    // more.
    EXPECT_GT(used, p.size - 16) << "the string pool ends the block";
    FLASH_DEFINITION* d = p.Def();
    // Read before the bind, because afterwards these fields hold addresses and Target would give
    // nonsense.
    const uint32_t frames = p.Target(8), pool196 = p.Target(196), characters = p.Target(176);
    ASSERT_EQ(FlashDef_Bind(d), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(d->main.frames), p.at + frames);
    EXPECT_EQ(d->stringPool, reinterpret_cast<const char*>(p.at + pool196));
    // String ids are byte offsets into the pool.
    EXPECT_STREQ(d->stringPool + AS_ID_LENGTH, "length") << "the pool begins with the built-in names";
    EXPECT_EQ(reinterpret_cast<uint8_t*>(d->characters), p.at + characters);
    ASSERT_EQ(d->characterCount, 6u);
    FLASH_CHARACTER* button = FlashDef_GetCharacter(d, 3);
    ASSERT_NE(button->button.records, nullptr);
    EXPECT_EQ(button->button.records[0].character, FlashDef_GetCharacter(d, 1)) << "a record's character by its id";
    EXPECT_EQ(FlashDef_GetCharacter(d, 2)->sprite.frameCount, 2u);
    EXPECT_NE(FlashDef_GetCharacter(d, 2)->sprite.frames[1].actions[0].code, nullptr);
    // Ids run from 1 to the character count of 6, so 7 is past the end and 0 names no character.
    EXPECT_EQ(FlashDef_GetCharacter(d, 7), nullptr);
    EXPECT_EQ(FlashDef_GetCharacter(d, 0), nullptr);
    FLASH_CONTROL* c = d->main.frames[0].controls;
    // A control does not point at its place record; it holds an offset that is looked up through
    // the definition.
    FLASH_PLACE* place = FlashDef_GetPlace(d, c[1].offset);
    EXPECT_EQ(place->clipDepth, 5);
    EXPECT_EQ(place->depth, 2);

    const std::vector<uint8_t> bound(p.at, p.at + p.size);
    // Resolving a second time would take the addresses for offsets and ruin them.
    EXPECT_EQ(FlashDef_Bind(d), 0) << "a second bind is refused";
    EXPECT_EQ(std::memcmp(bound.data(), p.at, p.size), 0) << "and changes nothing";

    FlashDef_Unbind(d);
    EXPECT_EQ(std::memcmp(stored.data(), p.at, p.size), 0) << "bind then unbind gives the stored bytes";
    FlashDef_Unbind(d);
    EXPECT_EQ(std::memcmp(stored.data(), p.at, p.size), 0) << "an unbind without a bind changes nothing";
}

TEST(FlashDefinition, NullStaysNullAndOnePointsAtTheFieldItself)
{
    FLASH_POOL_WRITER pool;
    FLASH_DEFINITION_DESC desc;
    desc.main.frames.resize(1);
    std::vector<uint8_t> stored = FlashDef_Write(desc, pool);
    PLACED p(stored);
    p.Put32(12, 1);  // labels: the field itself (no labels are read)
    // Taken again after the patch, so the final comparison also proves that the 1 comes back.
    stored.assign(p.at, p.at + p.size);
    char why[160];
    ASSERT_EQ(FlashDef_Check(p.at, p.size, nullptr, why, sizeof why), 1) << why;
    ASSERT_EQ(FlashDef_Bind(p.Def()), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(p.Def()->main.labels), p.at + 12);
    EXPECT_EQ(p.Def()->characters, nullptr);
    EXPECT_EQ(p.Def()->bitmaps, nullptr);
    FlashDef_Unbind(p.Def());
    EXPECT_EQ(std::memcmp(stored.data(), p.at, p.size), 0);
}

TEST(FlashDefinition, UnsoundDefinitionsAreRefusedAndLeftAsStored)
{
    FLASH_POOL_WRITER pool;
    FLASH_DEFINITION_DESC desc = FlashWriter_SampleMovie(pool);
    const std::vector<uint8_t> stored = FlashDef_Write(desc, pool);
    PLACED probe(stored);
    // Offsets are followed once through a sound copy: frames from the header, then the first
    // frame's controls and actions, then the code of its first action. A place lies at the base
    // found through field 188 plus the control's offset.
    const uint32_t frames = probe.Target(8);
    const uint32_t controls = probe.Target(frames + 4);
    const uint32_t firstPlace = probe.Target(188) + probe.W32(controls + 4);
    const uint32_t actions = probe.Target(frames + 12);
    const uint32_t code = probe.Target(actions + 4);
    const uint32_t characters = probe.Target(176);
    struct CASE {
        const char* what;
        std::function<void(PLACED&)> spoil;
    };
    // Each case damages one thing in an otherwise sound block, so the refusal belongs to that
    // damage. The bound case sets the top bit of the little-endian word at 216.
    const CASE cases[] = {
        {"frames pointer outside", [&](PLACED& p) { p.Put32(8, 0x7FFFFF00u); }},
        {"frames pointer before the block", [&](PLACED& p) { p.Put32(8, 0xFFFFF000u); }},
        {"frame count past the block", [&](PLACED& p) { p.Put32(0, 100000); }},
        {"character id 0", [&](PLACED& p) { p.Put32(firstPlace + 112, 0); }},
        {"character id past the table", [&](PLACED& p) { p.Put32(firstPlace + 112, 7); }},
        {"place offset outside", [&](PLACED& p) { p.Put32(controls + 4, 0x00100000u); }},
        {"control kind unknown", [&](PLACED& p) { p.Put32(controls, 3); }},
        {"name id outside the pool", [&](PLACED& p) { p.Put32(firstPlace + 96, 0x00100000u); }},
        {"instruction length 0", [&](PLACED& p) { p.at[code + 2] = 0; p.at[code + 3] = 0; }},
        {"instruction past the block", [&](PLACED& p) { p.at[code + 2] = 0xF0; }},
        {"code length past the block", [&](PLACED& p) { p.Put32(actions, 0x00100000u); }},
        {"pool string outside", [&](PLACED& p) { p.Put32(code + 4, 0x00F00000u); }},
        {"character kind unknown", [&](PLACED& p) { p.Put32(characters + 4, 9); }},
        {"button record character", [&](PLACED& p) {
             // The button has id 3, so it is third in the table, 48 bytes in. Character 40 is past
             // the table's six.
             const uint32_t records = p.Target(characters + 48 + 12);
             p.Put32(records + 100, 40);
         }},
        {"two frames share an action array", [&](PLACED& p) {
             // The reverse of Target: target minus field plus 1. It aims the second frame, 20
             // bytes after the first, at the first frame's actions, and the next line gives it one
             // action so that the array counts.
             p.Put32(frames + 20 + 12, actions - (frames + 20 + 12) + 1);
             p.Put32(frames + 20 + 8, 1);
         }},
        {"stored as bound", [&](PLACED& p) { p.at[219] |= 0x80; }},
        {"owner stored", [&](PLACED& p) { p.Put32(192, 5); }},
    };
    for (const CASE& c : cases) {
        PLACED p(stored);
        c.spoil(p);
        // The comparison below needs the damaged bytes, not the stored ones.
        const std::vector<uint8_t> spoiled(p.at, p.at + p.size);
        char why[160] = "";
        EXPECT_EQ(FlashDef_Check(p.at, p.size, nullptr, why, sizeof why), 0) << c.what;
        EXPECT_NE(std::string(why).find("refused"), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(std::memcmp(spoiled.data(), p.at, p.size), 0) << c.what << ": the check changes nothing";
    }
    char why[160];
    // 100 bytes end before fields such as the string pool pointer at 196.
    EXPECT_EQ(FlashDef_Check(probe.at, 100, nullptr, why, sizeof why), 0) << "a block shorter than its header";
    EXPECT_EQ(FlashDef_Check(probe.at, probe.size - 40, nullptr, why, sizeof why), 0) << "the pool cut short";
}

TEST(FlashDefinition, ModelBindLinksShapesAndBitmapsAndUnbindGivesTheStoredBytes)
{
    FLASH_POOL_WRITER pool;
    FLASH_DEFINITION_DESC movie = FlashWriter_SampleMovie(pool);
    SCENE_DESC scene;
    scene.name = u"movie scene";
    SCENE_NODE_DESC box, other;
    other.name = u"other";
    box.name = u"box";
    // The wanted node comes second, so a lookup that always gave the first node would fail.
    scene.nodes = {other, box};
    SCENE_MATERIAL material;
    material.nameHash = Hash_Narrow("logomat");
    scene.materials.push_back(material);
    scene.movies.push_back(FlashDef_Write(movie, pool));
    std::vector<uint8_t> main, graphics, storage;
    SCENE_LAYOUT layout;
    Scene_Write(scene, &main, &graphics, &layout);
    MODEL_INSTANCE* m = Scene_Place(&storage, main);
    InstallMovieHooks();
    ASSERT_EQ(Model_BindChecked(m, static_cast<uint32_t>(main.size()), graphics.data(),
                                static_cast<uint32_t>(graphics.size())), 1);
    ASSERT_EQ(layout.movieDefinitions.size(), 1u);
    FLASH_DEFINITION* d = *reinterpret_cast<FLASH_DEFINITION**>(m->movies + 280);
    // The pointer in the model's movie record must lead to where the writer put the definition.
    ASSERT_EQ(reinterpret_cast<uint8_t*>(d), reinterpret_cast<uint8_t*>(m) + layout.movieDefinitions[0]);
    EXPECT_EQ(d->owner, m);
    ZQFLASH* record = reinterpret_cast<ZQFLASH*>(m->movies);
    EXPECT_EQ(record->referenceCount, 1) << "the record is constructed in place";
    EXPECT_EQ(record->definition, d);
    EXPECT_EQ(FlashDef_GetCharacter(d, 1)->shape.part, &m->nodes[1]) << "the shape's part by its name hash";
    EXPECT_EQ(FlashDef_GetCharacter(d, 4)->shape.part, nullptr) << "a missing part stays null";
    ASSERT_EQ(FlashDef_GetBitmapCount(d), 1u);
    EXPECT_EQ(FlashDef_GetBitmapHash(d, 0), Hash_Narrow("logo"));
    EXPECT_EQ(d->bitmaps[0].materials[0], Model_GetMaterialAt(m, 0));
    // A material that is not in the scene leaves its slot null and does not fail the bind.
    EXPECT_EQ(d->bitmaps[0].materials[1], nullptr);
    Model_Unbind(m, graphics.data());
    const uint8_t* now = reinterpret_cast<const uint8_t*>(m);
    // Compared byte by byte so that the message names the first offset that differs.
    for (size_t i = 0; i < main.size(); ++i) ASSERT_EQ(now[i], main[i]) << "byte " << i << " differs after unbinding";
    Model_SetSubsystemHooks(nullptr);
    Model_SetMovieHooks(nullptr);
}

TEST(FlashDefinition, ASceneWithAnUnsoundMovieIsRefused)
{
    FLASH_POOL_WRITER pool;
    SCENE_DESC scene;
    scene.name = u"bad movie";
    std::vector<uint8_t> def = FlashDef_Write(FlashWriter_SampleMovie(pool), pool);
    // The count's two low bytes become FF, so it is at least 65535. At 20 bytes a frame that is
    // over a million bytes, far past the block.
    def[0] = 0xFF;  // frame count past the block
    def[1] = 0xFF;
    scene.movies.push_back(def);
    std::vector<uint8_t> main, graphics, storage;
    Scene_Write(scene, &main, &graphics);
    MODEL_INSTANCE* m = Scene_Place(&storage, main);
    InstallMovieHooks();
    char error[200];
    EXPECT_EQ(Model_Check(m, static_cast<uint32_t>(main.size()), graphics.data(), static_cast<uint32_t>(graphics.size()),
                          error, sizeof error), 0);
    // The scene around the movie is sound, so the message has to name the movie as the cause.
    EXPECT_NE(std::string(error).find("movie"), std::string::npos) << error;
    // A refused model is left exactly as it was written.
    EXPECT_EQ(std::memcmp(main.data(), m, main.size()), 0);
    Model_SetSubsystemHooks(nullptr);
    Model_SetMovieHooks(nullptr);
}
