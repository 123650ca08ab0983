// LAYOUT resources: writer-made layouts of every element kind (bindings, bone offsets, names,
// embedded and referenced layouts) in static archives, loaded through the layout handler. What
// loads is walked, bound (no scene or other layout is found in the fuzzer's process), advanced,
// played out and searched, then unloaded.
#include "common/code/menus/layout.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/menus/menuwriters.h"

namespace {

// Loads each input as one layout resource and drives the result through a fixed series of layout
// calls inside the load callback. Full builds the richest seed; Seeds adds a layout of one scene
// and an empty one. The names in Full are the ones Run asks for, so that seed reaches the paths
// where a search succeeds. The calls run in order on one layout, each starting from the state the
// last one left.
constexpr NAME_HASH kPackage = 0x1A7F0000u;
constexpr NAME_HASH kName = 0x1A7F0001u;

// Builds the scene first and then one element each of kinds 1 to 5, six in all. The inner layout
// gets its element before it is put into the embedded one. The names "other", "scene" and "clip"
// must stay the same as in Run, or its searches stop matching this seed.
LAYOUT_WRITER_LAYOUT Full()
{
    LAYOUT_WRITER_LAYOUT inner;
    inner.elements.push_back(LayoutWriter_SceneElement(u"inner", u"s2"));
    LAYOUT_WRITER_LAYOUT l;
    l.renderTarget = Hash_Wide(u"target");
    l.variant = Hash_Wide(u"wide");
    LAYOUT_WRITER_ELEMENT scene = LayoutWriter_SceneElement(u"scene", u"s1");
    scene.mode = 3;
    scene.loopIn = 0.5f;
    scene.loopOut = 1.0f;
    scene.elementBinding = {{0, 0x11u, {1, 2, 3}}};
    scene.objects = {{0x21u, 0x22u, {}}, {0x23u, 0x24u, {}}};
    scene.texts = {{0x31u, 0x32u, {}}};
    scene.markers = {{0x41u, 0x42u, {}}};
    scene.bones = {{0x51u, 0x52u, 1.0f, 2.0f}, {0x53u, 0x54u, 3.0f, 4.0f}};
    l.elements.push_back(scene);
    LAYOUT_WRITER_ELEMENT anchor;
    anchor.kind = 1;
    LAYOUT_WRITER_ELEMENT reference;
    reference.kind = 2;
    reference.reference = u"other";
    LAYOUT_WRITER_ELEMENT clip;
    clip.kind = 3;
    clip.name = Hash_Wide(u"clip");
    clip.endFrame = 30;
    LAYOUT_WRITER_ELEMENT embedded;
    embedded.kind = 4;
    embedded.embedded = {inner};
    LAYOUT_WRITER_ELEMENT callback;
    callback.kind = 5;
    l.elements.insert(l.elements.end(), {anchor, reference, clip, embedded, callback});
    return l;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(LayoutWriter_Write(Full()));
    LAYOUT_WRITER_LAYOUT one;
    one.elements.push_back(LayoutWriter_SceneElement(u"only", u"scene"));
    out->push_back(LayoutWriter_Write(one));
    out->push_back(LayoutWriter_Write(LAYOUT_WRITER_LAYOUT{}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static LAYOUT_RESOURCE_HANDLER handler(LAYOUT_RESOURCE_TYPE);
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, LAYOUT_RESOURCE_TYPE, data, size, "layout.iff", "a layout",
                         [](void* d) {
        LAYOUT_INSTANCE* layout = static_cast<LAYOUT_INSTANCE*>(d);
        int32_t elements = 0;
        // The cap ends the walk on a list that loops back on itself; the check below then fails,
        // as it also would for a real list of 100000 elements.
        for (LAYOUT_ELEMENT* e = Layout_FirstElement(layout); e != nullptr && elements < 100000; e = e->next) ++elements;
        FUZZ_CHECK(elements < 100000, "an element list that does not end");
        Layout_FindElementOfKind(layout, -1, Hash_Wide(u"missing"), nullptr);
        Layout_FindReference(layout, u"other");
        Layout_Bind(layout, nullptr, 1);
        // This step of 0.25 is less than the seed scene's loopIn of 0.5; with the later 1.5 the
        // steps total 1.75, more than its loopOut of 1.0.
        Layout_UpdateBy(layout, nullptr, 0.25f);
        Layout_AdvanceAllPhases(layout);
        Layout_PlayOutAll(layout);
        Layout_UpdateBy(layout, nullptr, 1.5f);
        Layout_HasFinishedElement(layout);
        Layout_PlayElementAnim(layout, Hash_Wide(u"scene"), Hash_Wide(u"clip"));
        Layout_SetShown(layout, 0);
        // Nothing may wait in the pending list once the archive goes.
        Layout_ClearPending();
    });
}

const FUZZ_TARGET kTarget = {"layout", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
