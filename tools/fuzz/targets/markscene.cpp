// Mark scenes: writer-made records (text fields on bones and unbound, two mark lists, the scene)
// as the main block of a static archive, loaded through the mark-scene handler over the fuzzer's
// scene registry. What loads is searched and its bones read, then unloaded.
#include "common/code/menus/markscene.h"
#include "tests/support/scene_fixture.h"
#include "tools/fuzz/fuzz_scene.h"
#include "tools/menus/menuwriters.h"

namespace {

constexpr NAME_HASH kPackage = 0x3A2C0000u;
constexpr NAME_HASH kName = 0x3A2C0001u;

// The names 0x12 and 0x21 are the ones Run searches for, so change them in both places or the
// searches stop finding anything in this seed.
MARKSCENE_WRITER_SCENE Full()
{
    MARKSCENE_WRITER_SCENE d;
    d.scene = Scene_TwoBoneQuad();
    MARKSCENE_WRITER_TEXT_FIELD bound;
    bound.model = Hash_Wide(u"quad");
    bound.bone = Hash_Wide(u"bone1");
    bound.textName = 0x11u;
    // Model and bone keep their defaults, which makes this the unbound field.
    MARKSCENE_WRITER_TEXT_FIELD free;
    free.textName = 0x12u;
    d.textFields = {bound, free};
    MARKSCENE_WRITER_MARK mark;
    mark.model = Hash_Wide(u"quad");
    mark.bone = Hash_Wide(u"bone0");
    mark.name = 0x21u;
    // The same mark stands in both lists, so a search for 0x21 meets a name held twice; the
    // default mark beside it covers one without a bone.
    d.first = {mark, MARKSCENE_WRITER_MARK{}};
    d.second = {mark};
    return d;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    std::vector<uint8_t> main, graphics;
    // Only the main block becomes the input; the graphics bytes are written because the writer
    // hands back both, and are then dropped.
    MarkSceneWriter_Write(Full(), &main, &graphics);
    out->push_back(main);
    MARKSCENE_WRITER_SCENE empty;
    empty.scene = MenuWriter_PlainScene(u"empty", 1.0f);
    MarkSceneWriter_Write(empty, &main, &graphics);
    out->push_back(main);
}

void Run(const uint8_t* data, uint32_t size)
{
    FUZZ_RESOURCE_ENV& env = *Fuzz_SceneEnv();
    static MARKSCENE_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, MARKSCENE_RESOURCE_TYPE, data, size, "markscene.iff", "a mark scene",
                         [](void* d) {
        const MARKSCENE* m = static_cast<const MARKSCENE*>(d);
        FUZZ_CHECK(MarkScene_GetScene(m) != nullptr, "a loaded mark scene without its scene");
        float sum = 0.0f;
        for (int32_t i = 0; i < MarkScene_GetTextFieldCount(m); ++i) {
            const SCENE_TEXT_FIELD& f = MarkScene_GetTextField(m, i)->field;
            // After loading, the reserved word holds the address of the bone's matrix as an
            // integer, or zero for an unbound field. Reading a value through it lets the
            // sanitizers catch a wrong address.
            if (const MATRIX4* bone = reinterpret_cast<const MATRIX4*>(static_cast<uintptr_t>(f.reservedWord))) sum += bone->m[3][0];
        }
        for (int32_t i = 0; i < MarkScene_GetFirstMarkCount(m); ++i) {
            if (const MATRIX4* bone = MarkScene_GetFirstMark(m, i)->bone) sum += bone->m[3][1];
        }
        for (int32_t i = 0; i < MarkScene_GetSecondMarkCount(m); ++i) sum += MarkScene_GetSecondMark(m, i)->position[0];
        int32_t index = 0;
        MarkScene_FindTextField(m, 0x12u, &index);
        // The count itself passes as well as the valid indices: with the two fields of the full
        // seed, 0, 1 and 2 are accepted. The name 0x12 is the second field there, at index 1.
        FUZZ_CHECK(index >= 0 && index <= MarkScene_GetTextFieldCount(m), "a text field index outside the table");
        // The result is not looked at; the call is here to walk the mark lists of a damaged
        // record.
        MarkScene_FindMark(m, 0x21u);
        (void)sum;
    });
}

const FUZZ_TARGET kTarget = {"markscene", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
