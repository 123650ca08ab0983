#include "common/code/menus/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/display/display.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/standins/standin.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/texture.h"
#include "gfx/scenenode.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/scene_fixture.h"
#include "tools/menus/titlepicture.h"

namespace {

constexpr NAME_HASH kPackage = 0x1A400000u;
// Load returns what the engine finds under this name, so each list of layouts handed to it has one
// entry filed under it.
const NAME_HASH kMain = Hash_Wide(u"main");
const NAME_HASH kOther = Hash_Wide(u"other");

// Log shared by the two callbacks below. It is global because they are plain functions that
// receive nothing but the context pointer; SetUp empties it so that a test sees its own calls.
std::vector<uint32_t> g_calls;
void Called(void* a) { g_calls.push_back(static_cast<LAYOUT_ELEMENT_CONTEXT*>(a)->user.words[0]); }
// Adding 1000 tells this callback's entries from those of Called: a user word of 9 is logged as
// 1009, while a binding run through Called with 6 would log a plain 6.
void CalledAfter(void* a) { g_calls.push_back(1000 + static_cast<LAYOUT_ELEMENT_CONTEXT*>(a)->user.word); }

// Sets the mode and the two times over the writer's defaults; loop points and the rest stay as the
// writer gave them. A negative start or end asks for the scene's own times when bound, so 0.25 and
// -1 over a 2 s scene become 0 and 2.
LAYOUT_WRITER_ELEMENT Scene(const char16_t* name, const char16_t* scene, int32_t mode, float start, float end)
{
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name, scene);
    e.mode = mode;
    e.start = start;
    e.end = end;
    return e;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        StandIn_Reset();
        // The registry lasts longer than a fixture. Its size before the test lets TearDown drop
        // just the functions the test added and keep those registered earlier.
        registered = MenuCallback_GetCount();
    }
    void TearDown() override
    {
        MenuCallback_RemoveAfter(registered);
        // The aspect is process-wide as well: a 1 left behind would make later tests walk a
        // layout's wide variant instead of the layout itself.
        Display_GetAspect()->widescreen = 0;
        StandIn_Reset();
    }
    // Loads the layouts (by name) with plain scenes "s1" to "s3" of 2 s and the quad "quad";
    // the layout named "main".
    LAYOUT_INSTANCE* Load(const std::vector<std::pair<NAME_HASH, LAYOUT_WRITER_LAYOUT>>& layouts)
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        // The length of 2 s matters to the tests: an element that takes its times from its scene
        // is expected to end at exactly 2.0.
        for (const char16_t* s : {u"s1", u"s2", u"s3"}) MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(s, 2.0f));
        SCENE_DESC quad = Scene_TwoBoneQuad();
        quad.name = u"quad";
        SCENE_NODE_DESC text, marker;
        text.name = u"title";
        // The node is called "title" but its text property says "Title". The binding test looks it
        // up by the hash of the property's spelling, so changing either the case or the property
        // breaks that lookup.
        text.properties = {SCENE_PROPERTY{SCENE_PROP_TEXT_NAME, 3, {0, 0, 0, 0}, u"Title"}};
        marker.name = u"arrow";
        marker.properties = {SCENE_PROPERTY{SCENE_PROP_TYPE, 0, {0x05000000u, 0, 0, 0}, u""},
                             SCENE_PROPERTY{SCENE_PROP_TEXT_NAME, 3, {0, 0, 0, 0}, u"Arrow"}};
        // Order counts: the binding test expects the text node as model 1 and the marker as model
        // 2, after the quad's own node. A node added before these would shift both.
        quad.nodes.push_back(text);
        quad.nodes.push_back(marker);
        quad.materials[0].flags = 0x1;  // its data used in place until a layout binds it
        MenuWriter_AddScene(&w, dram, quad);
        for (const auto& l : layouts) LayoutWriter_AddToArchive(&w, dram, l.first, l.second);
        // The package name grows with the number of contexts already loaded, so a second load in
        // one test would get 0x1A400001 rather than repeat 0x1A400000. An EXPECT is used since a
        // fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(engine.Load(w.WriteStatic(), kPackage + static_cast<NAME_HASH>(engine.contexts.size())))
            << engine.lastError;
        return LAYOUT_TEST_ENGINE::Find(kMain);
    }
    LAYOUT_INSTANCE* LoadOne(const LAYOUT_WRITER_LAYOUT& layout) { return Load({{kMain, layout}}); }
    // A layout of one scene element "e" over s1, bound with reset.
    LAYOUT_SCENE_ELEMENT* BoundElement(int32_t mode, float start, float end, float loopIn = 0.0f, float loopOut = 0.0f)
    {
        LAYOUT_WRITER_LAYOUT l;
        l.elements.push_back(Scene(u"e", u"s1", mode, start, end));
        l.elements.back().loopIn = loopIn;
        l.elements.back().loopOut = loopOut;
        // An element that plays once begins here, which is how the backwards test starts at 1.5. A
        // looping element ignores it and begins at its loop-in time.
        l.elements.back().initialTime = start;
        layout = LoadOne(l);
        Layout_Bind(layout, nullptr, 1);
        return Layout_FindElement(layout, Hash_Wide(u"e"));
    }

    LAYOUT_TEST_ENGINE engine;
    // The layout under test, as returned by Load. The fixture does not own it and never frees it.
    LAYOUT_INSTANCE* layout = nullptr;
    int32_t registered = 0;
};

TEST_F(LayoutTest, TheWriterMadeLayoutLoadsWithEveryReferenceAPointer)
{
    LAYOUT_WRITER_LAYOUT inner;
    inner.elements.push_back(Scene(u"inner", u"s2", 1, -1.0f, -1.0f));
    LAYOUT_WRITER_LAYOUT l;
    l.variant = 0x5150u;
    l.elements.push_back(Scene(u"scene", u"s1", 2, 0.0f, 2.0f));
    // Two entries give a list of two bindings. The first one's user words are read back further
    // down as user[2] == 3, and its target stays null since targets are found by binding, not by
    // loading.
    l.elements.back().objects = {{Hash_Narrow("skin"), 0x11u, {1, 2, 3}}, {0x22u, 0x33u, {}}};
    l.elements.back().bones = {{0x44u, 0x55u, 1.0f, 2.0f}};
    LAYOUT_WRITER_ELEMENT anchor;
    anchor.kind = LAYOUT_KIND_LIST_ANCHOR;
    anchor.noCameraView = 1;
    LAYOUT_WRITER_ELEMENT reference;
    reference.kind = LAYOUT_KIND_REFERENCE;
    reference.reference = u"other";
    LAYOUT_WRITER_ELEMENT clip;
    clip.kind = LAYOUT_KIND_CLIP;
    clip.name = Hash_Wide(u"clip");
    clip.endFrame = 30;
    LAYOUT_WRITER_ELEMENT embedded;
    embedded.kind = LAYOUT_KIND_EMBEDDED;
    embedded.embedded = {inner};
    LAYOUT_WRITER_ELEMENT callback;
    callback.kind = LAYOUT_KIND_CALLBACK;
    callback.subKind = 2;
    // The checks below reach elements by counting next pointers from the first, so this order is
    // part of the test: scene, anchor, reference, clip, embedded, callback.
    l.elements.insert(l.elements.end(), {anchor, reference, clip, embedded, callback});
    layout = LoadOne(l);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->state, LAYOUT_STATE_UNBOUND);
    EXPECT_EQ(layout->variantName, 0x5150u) << "the variant stays a name until bound";
    int32_t kinds[LAYOUT_KIND_COUNT] = {};
    for (LAYOUT_ELEMENT* e = layout->first; e != nullptr; e = e->next) ++kinds[e->kind];
    // One element of each kind was written, so each counter must be exactly 1. A kind added to the
    // enumeration fails here until an element of it is added above.
    for (int32_t k = 0; k < LAYOUT_KIND_COUNT; ++k) EXPECT_EQ(kinds[k], 1) << "kind " << k;
    // The cast relies on the common element head standing at the start of the scene record. Later
    // casts to the reference and embedded records rest on the same layout.
    LAYOUT_SCENE_ELEMENT* s = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(layout->first);
    EXPECT_EQ(std::u16string(s->sceneName), u"s1");
    ASSERT_NE(s->objectBindings, nullptr);
    EXPECT_EQ(s->objectBindings->callbackName, 0x11u);
    EXPECT_EQ(s->objectBindings->user[2], 3u);
    ASSERT_NE(s->objectBindings->next, nullptr);
    EXPECT_EQ(s->objectBindings->next->next, nullptr);
    EXPECT_EQ(s->objectBindings->target, nullptr);
    ASSERT_EQ(s->boneOffsetCount, 1);
    EXPECT_EQ(s->boneOffsets[0].bone, 0x55u);
    EXPECT_EQ(s->scene, nullptr) << "run-time words start cleared";
    LAYOUT_REFERENCE_ELEMENT* r = reinterpret_cast<LAYOUT_REFERENCE_ELEMENT*>(s->head.next->next);
    EXPECT_EQ(std::u16string(r->layoutName), u"other");
    LAYOUT_EMBEDDED_ELEMENT* e = reinterpret_cast<LAYOUT_EMBEDDED_ELEMENT*>(r->head.next->next);
    ASSERT_EQ(e->head.kind, LAYOUT_KIND_EMBEDDED);
    EXPECT_EQ(e->layout.state, LAYOUT_STATE_UNBOUND);
    ASSERT_NE(e->layout.first, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e->layout.first)->sceneName), u"s2");
    EXPECT_EQ(Layout_FindClip(layout, Hash_Wide(u"clip"))->endFrame, 30);
    EXPECT_EQ(Layout_FindElement(layout, Hash_Wide(u"inner")), reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e->layout.first))
        << "found through the embedded layout";
    EXPECT_EQ(Layout_FindElement(layout, Hash_Wide(u"clip")), nullptr) << "not a scene element";
}

// A stored layout with one fault each: the check refuses it with a reason and the bytes stay as
// they were; through an archive the load fails.
TEST_F(LayoutTest, BadLayoutsAreRefusedAndLeftAsStored)
{
    LAYOUT_WRITER_LAYOUT l;
    l.elements.push_back(Scene(u"a", u"s1", 1, 0.0f, 1.0f));
    l.elements.back().objects = {{1, 2, {}}, {3, 4, {}}};
    l.elements.back().bones = {{5, 6, 0, 0}};
    l.elements.push_back(Scene(u"b", u"s2", 1, 0.0f, 1.0f));
    LAYOUT_WRITER_PLACES places;
    const std::vector<uint8_t> good = LayoutWriter_Write(l, &places);
    // Byte offsets of the two elements inside the written resource. The cases below add field
    // offsets to them to damage one field at a time.
    const uint32_t a = places.elements[0], b = places.elements[1];
    auto word = [](const std::vector<uint8_t>& v, uint32_t at) {
        uint32_t x;
        std::memcpy(&x, v.data() + at, 4);
        return x;
    };
    // Stores a reference the way the resource holds it: the distance from the field to its target,
    // plus one, so that a zero word can mean no reference. A field at 0x40 that points to 0x70
    // holds 0x31, and a field that points to itself holds 1.
    auto ref = [&](std::vector<uint8_t>* v, uint32_t field, uint32_t target) {
        const uint32_t x = target - field + 1u;
        std::memcpy(v->data() + field, &x, 4);
    };
    // The reverse of ref: stored word plus field position minus one gives the target. The first
    // binding, the bone offsets and the name are found this way instead of by fixed positions,
    // which would move with the writer's order.
    const uint32_t binding = word(good, a + 0x4C) + a + 0x4C - 1;
    const uint32_t bones = word(good, a + 0x58) + a + 0x58 - 1;
    const uint32_t name = word(good, a + 0x20) + a + 0x20 - 1;
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<CASE> cases;
    // Each case starts from a fresh copy of the good bytes, so faults never add up and a refusal
    // can be put down to the one change.
    auto with = [&](const char* what, auto change) {
        std::vector<uint8_t> v = good;
        change(&v);
        cases.push_back({what, v});
    };
    with("an element outside the resource", [&](std::vector<uint8_t>* v) { ref(v, 0x40, 0x7FFF0000u); });
    // The distance wraps round in 32 bits: 0xFFFFFF00 - 0x40 + 1 is 0xFFFFFEC1, which read as
    // signed lands 256 bytes before the resource. The case above does the same beyond the far end.
    with("an element before the resource", [&](std::vector<uint8_t>* v) { ref(v, 0x40, 0xFFFFFF00u); });
    with("a misaligned element", [&](std::vector<uint8_t>* v) { ref(v, 0x40, a + 2); });
    with("an element of kind 9", [&](std::vector<uint8_t>* v) { (*v)[b + 4] = 9; });
    // The next reference is the first word of an element, so this makes the second element lead
    // back to the first. A walk without a guard against revisits would never end.
    with("an element list that comes back", [&](std::vector<uint8_t>* v) { ref(v, b, a); });
    with("an element that is its own next", [&](std::vector<uint8_t>* v) { ref(v, b, b); });
    with("a binding list that comes back", [&](std::vector<uint8_t>* v) { ref(v, binding, binding); });
    with("a binding inside an element", [&](std::vector<uint8_t>* v) { ref(v, binding, b + 8); });
    // Both references are valid when taken alone; the fault is that two lists claim the same
    // record.
    with("an element binding shared with the object list",
         [&](std::vector<uint8_t>* v) { ref(v, a + 0x48, binding); });
    // The count is a little-endian word at 0x5C that holds 1. Setting its top byte to 0x80 makes
    // it 0x80000001, a negative number; the next case sets its second byte to 0x10, giving 0x1001,
    // or 4097 entries.
    with("a negative bone-offset count", [&](std::vector<uint8_t>* v) { (*v)[a + 0x5F] = 0x80; });
    with("more bone offsets than the resource holds", [&](std::vector<uint8_t>* v) { (*v)[a + 0x5D] = 0x10; });
    with("bone offsets counted but not there", [&](std::vector<uint8_t>* v) { std::memset(v->data() + a + 0x58, 0, 4); });
    with("a name over a record", [&](std::vector<uint8_t>* v) { ref(v, a + 0x20, bones); });
    // The resource now ends two bytes after the name begins, and those bytes hold a single UTF-16
    // 'x'. The string therefore reaches the end without a terminating zero.
    with("a name that runs past the end", [&](std::vector<uint8_t>* v) {
        v->resize(name + 2);
        (*v)[name] = 'x';
        (*v)[name + 1] = 0;
    });
    with("a header cut short", [&](std::vector<uint8_t>* v) { v->resize(100); });
    with("an element cut short", [&](std::vector<uint8_t>* v) { v->resize(b + 0x30); });
    {
        // Embedded layouts 40 deep.
        LAYOUT_WRITER_LAYOUT deep;
        // Starts from an empty layout and wraps it once per pass, which leaves 40 embedded
        // elements around an empty core. Each level is well formed, so depth is the fault.
        for (int32_t i = 0; i < 40; ++i) {
            LAYOUT_WRITER_LAYOUT outer;
            LAYOUT_WRITER_ELEMENT e;
            e.kind = LAYOUT_KIND_EMBEDDED;
            e.embedded = {deep};
            outer.elements.push_back(e);
            deep = outer;
        }
        cases.push_back({"embedded layouts nested too deep", LayoutWriter_Write(deep)});
    }
    const char* error = nullptr;
    // The undamaged bytes must pass first. Were they refused, the refusals below would prove
    // nothing about the single faults.
    ASSERT_EQ(Layout_Check(good.data(), static_cast<uint32_t>(good.size()), &error), 1) << error;
    for (const CASE& c : cases) {
        // Copied into whole words so that the resource starts on a 4-byte boundary, with spare
        // zeros behind it: 102 bytes take 27 words. The calls still get the true size, so the
        // padding does not count as part of the resource.
        std::vector<uint32_t> aligned((c.bytes.size() + 3) / 4 + 1, 0);
        uint8_t* bytes = reinterpret_cast<uint8_t*>(aligned.data());
        std::memcpy(bytes, c.bytes.data(), c.bytes.size());
        error = nullptr;
        // Loading comes before the check, and the bytes are compared after both. A load that
        // turned some references into pointers before it met the fault would show up in that
        // comparison.
        EXPECT_EQ(Layout_Load(bytes, static_cast<uint32_t>(c.bytes.size())), 0) << c.what;
        EXPECT_EQ(Layout_Check(bytes, static_cast<uint32_t>(c.bytes.size()), &error), 0) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        EXPECT_EQ(std::memcmp(bytes, c.bytes.data(), c.bytes.size()), 0) << c.what << ": nothing changed";
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.SetData(w.AddResource(0xBAD0u, LAYOUT_RESOURCE_TYPE), dram, c.bytes);
        EXPECT_FALSE(engine.Load(w.WriteStatic(), 0xBAD00000u)) << c.what << ": the archive load fails";
    }
    // None of the failed archive loads may leave a context behind.
    EXPECT_TRUE(engine.contexts.empty());
    // A resource of either layout type without its data block fails as well.
    for (NAME_HASH type : {LAYOUT_RESOURCE_TYPE, LAYOUT_RESOURCE_TYPE_2}) {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddResource(0xBAD1u, type);
        EXPECT_FALSE(engine.Load(w.WriteStatic(), 0xBAD10000u)) << std::hex << type;
    }
}

TEST_F(LayoutTest, BothLayoutTypesLoadThroughTheirHandlers)
{
    LAYOUT_WRITER_LAYOUT l;
    l.elements.push_back(Scene(u"x", u"s1", 1, 0.0f, 1.0f));
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    LayoutWriter_AddToArchive(&w, dram, 0x71u, l, LAYOUT_RESOURCE_TYPE_2);
    ASSERT_TRUE(engine.Load(w.WriteStatic(), kPackage)) << engine.lastError;
    // The key names the second layout type, so the answer has to come from the resource filed
    // under that type. Reaching its first scene element then shows that its stored references
    // became pointers.
    LAYOUT_INSTANCE* second = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, 0x71u, LAYOUT_RESOURCE_TYPE_2, nullptr, 0}));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(Layout_GetFirstSceneElement(second), nullptr);
}

TEST_F(LayoutTest, LoopingPastTheEndContinuesFromTheStart)
{
    LAYOUT_SCENE_ELEMENT* e = BoundElement(LAYOUT_MODE_LOOP, 0.5f, 1.5f);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.0f) << "loop mode starts at its loop-in time";
    Layout_UpdateBy(layout, nullptr, 1.0f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.0f);
    // 1.0 + 0.7 is 1.7, which is 0.2 past the end at 1.5. The wrap goes to the start at 0.5 and
    // not to the 0.0 where play began, so the first pass lasts 1.5 s and later ones 1 s.
    Layout_UpdateBy(layout, nullptr, 0.7f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.7f) << "0.2 s past the end: start + 0.2";
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_INTRO);
}

TEST_F(LayoutTest, OnceStopsExactlyAtTheEndInPhaseThree)
{
    LAYOUT_SCENE_ELEMENT* e = BoundElement(LAYOUT_MODE_ONCE, 0.0f, 1.0f);
    Layout_UpdateBy(layout, nullptr, 0.75f);
    EXPECT_EQ(Layout_HasFinishedElement(layout), 0);
    Layout_UpdateBy(layout, nullptr, 0.75f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.0f);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_DONE);
    EXPECT_EQ(Layout_HasFinishedElement(layout), 1);
    // Time given after the end is dropped: the element neither runs on nor starts again.
    Layout_UpdateBy(layout, nullptr, 0.5f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.0f);
}

TEST_F(LayoutTest, AnEndBeforeTheStartPlaysBackwards)
{
    LAYOUT_SCENE_ELEMENT* e = BoundElement(LAYOUT_MODE_ONCE, 1.5f, 0.5f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.5f);
    // An end test that merely asked whether the time had reached the end would find 1.5 beyond 0.5
    // and finish at once. The direction has to be taken from the order of start and end.
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_INTRO) << "not ended at its start";
    Layout_UpdateBy(layout, nullptr, 0.5f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.0f);
    EXPECT_EQ(Layout_HasFinishedElement(layout), 0);
    Layout_UpdateBy(layout, nullptr, 0.75f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.5f);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_DONE);
}

TEST_F(LayoutTest, InLoopOutLoopsUntilPlayedOut)
{
    LAYOUT_SCENE_ELEMENT* e = BoundElement(LAYOUT_MODE_IN_LOOP_OUT, 0.0f, 2.0f, 0.5f, 1.0f);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_INTRO);
    Layout_UpdateBy(layout, nullptr, 0.6f);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_LOOP);
    // 40 steps of 0.13 s make 5.2 s, over ten rounds of the half-second loop. The step does not
    // divide 0.5 evenly, so wraps happen at different distances past the loop-out time; the range
    // includes 0.5 and excludes 1.0.
    for (int32_t i = 0; i < 40; ++i) {
        Layout_UpdateBy(layout, nullptr, 0.13f);
        ASSERT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_LOOP);
        ASSERT_GE(LayoutElem_GetTime(e), 0.5f);
        ASSERT_LT(LayoutElem_GetTime(e), 1.0f);
    }
    // Playing out jumps straight to the loop-out time at 1.0 rather than finishing the round. From
    // there 0.5 s gives 1.5, still in the outro, and 0.6 s more would give 2.1, which is held at
    // the end, 2.0.
    LayoutElem_PlayOut(e);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_OUTRO);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.0f);
    Layout_UpdateBy(layout, nullptr, 0.5f);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_OUTRO);
    Layout_UpdateBy(layout, nullptr, 0.6f);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_DONE);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 2.0f);
}

TEST_F(LayoutTest, StillFrozenStopAndPhases)
{
    LAYOUT_SCENE_ELEMENT* e = BoundElement(LAYOUT_MODE_STILL, 0.0f, 1.0f);
    Layout_UpdateBy(layout, nullptr, 0.4f);
    EXPECT_EQ(LayoutElem_GetTime(e), 0.0f) << "still: held at 0";
    LayoutElem_SetMode(e, LAYOUT_MODE_ONCE);
    // Setting a phase also moves the time to where that phase begins, or to the end for the last
    // one. The checks here read the time without an update in between.
    LayoutElem_SetPhase(e, LAYOUT_PHASE_DONE);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.0f);
    LayoutElem_NextPhase(e);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_INTRO) << "phase 3 wraps to 0 and restarts";
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.0f);
    Layout_UpdateBy(layout, nullptr, 0.25f);
    LayoutElem_Stop(e);
    EXPECT_EQ(LayoutElem_GetMode(e), LAYOUT_MODE_FROZEN);
    EXPECT_EQ(LayoutElem_GetPhase(e), LAYOUT_PHASE_DONE);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.0f);
    Layout_UpdateBy(layout, nullptr, 0.25f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 1.0f) << "frozen: not advanced";
    // Frozen stops updates but not direct calls: setting phases still moves the time. The element
    // has no loop to leave in this mode, so playing out takes it straight to the last phase.
    Layout_SetAllPhases(layout, 0);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.0f);
    Layout_PlayOutAll(layout);
    EXPECT_EQ(Layout_GetElementPhase(layout, Hash_Wide(u"e")), LAYOUT_PHASE_DONE);
    Layout_AdvanceAllPhases(layout);
    EXPECT_EQ(Layout_GetElementPhase(layout, Hash_Wide(u"e")), LAYOUT_PHASE_INTRO);
    EXPECT_EQ(Layout_GetElementPhase(layout, Hash_Wide(u"nothing")), LAYOUT_PHASE_DONE) << "absent: 3";
    Layout_SetElementTime(layout, Hash_Wide(u"e"), 0.5f);
    EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, Hash_Wide(u"e")), 0.5f);
    EXPECT_EQ(Layout_GetElementTime(layout, Hash_Wide(u"nothing")), 0.0f);
    LayoutElem_SetUserWord(e, 42);
    EXPECT_EQ(LayoutElem_GetUserWord(e), 42);
}

TEST_F(LayoutTest, ClipFramesAreSixtiethsOfASecond)
{
    struct CASE {
        int32_t frames;
        float seconds;
    } cases[] = {{30, 0.5f}, {0, 0.0f}, {-4, 0.0f}, {1, 0.016666668f}, {60, 1.0f}};
    for (const CASE& c : cases) EXPECT_FLOAT_EQ(Layout_FramesToSeconds(c.frames), c.seconds) << c.frames;
    EXPECT_EQ(Layout_SecondsToFrames(0.5f), 30);
    EXPECT_EQ(Layout_SecondsToFrames(0.0f), 0);
    EXPECT_EQ(Layout_SecondsToFrames(-1.0f), 0);
    // 0.99 s is 59.4 frames; the fraction is cut off, not rounded. Negative input gives 0 in both
    // directions.
    EXPECT_EQ(Layout_SecondsToFrames(0.99f), 59);

    LAYOUT_WRITER_LAYOUT l;
    l.elements.push_back(Scene(u"e", u"s1", LAYOUT_MODE_ONCE, 0.0f, 2.0f));
    LAYOUT_WRITER_ELEMENT clip;
    clip.kind = LAYOUT_KIND_CLIP;
    clip.name = Hash_Wide(u"wave");
    clip.startFrame = 30;
    clip.endFrame = 90;
    clip.loopInFrame = 45;
    clip.loopOutFrame = 60;
    clip.clipRate = 2.0f;
    clip.clipMode = LAYOUT_MODE_IN_LOOP_OUT | 8;  // the low three bits count
    l.elements.push_back(clip);
    layout = LoadOne(l);
    Layout_Bind(layout, nullptr, 1);
    // Playing a clip writes its frames into the element as seconds, so 30, 90 and 45 become 0.5,
    // 1.5 and 0.75, and takes over its rate and mode. The time is put at the clip's start.
    Layout_PlayElementAnim(layout, Hash_Wide(u"e"), Hash_Wide(u"wave"));
    LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, Hash_Wide(u"e"));
    EXPECT_EQ(LayoutElem_GetMode(e), LAYOUT_MODE_IN_LOOP_OUT);
    EXPECT_FLOAT_EQ(e->start, 0.5f);
    EXPECT_FLOAT_EQ(e->end, 1.5f);
    EXPECT_FLOAT_EQ(e->loopIn, 0.75f);
    EXPECT_FLOAT_EQ(e->rate, 2.0f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.5f);
    Layout_PlayElementAnim(layout, Hash_Wide(u"e"), Hash_Wide(u"missing"));
    EXPECT_FLOAT_EQ(e->end, 1.5f) << "a missing clip does nothing";
}

TEST_F(LayoutTest, ABindWithoutResetKeepsTheTimesAndOneWithResetRestartsThem)
{
    LAYOUT_SCENE_ELEMENT* e = BoundElement(LAYOUT_MODE_ONCE, 0.0f, 2.0f);
    Layout_UpdateBy(layout, nullptr, 0.5f);
    Layout_Bind(layout, nullptr, 0);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.5f);
    Layout_Bind(layout, nullptr, 1);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.0f);
    Layout_UpdateBy(layout, nullptr, 0.5f);
    // SetShown returns 0 when it did what was asked and 1 when it refused.
    ASSERT_EQ(Layout_SetShown(layout, 0), 0);
    EXPECT_EQ(layout->state, LAYOUT_STATE_HIDDEN);
    // The same call without reset kept 0.5 s while the layout was shown. Hidden, it goes back to
    // the start, so the reset argument alone does not decide whether times survive.
    Layout_Bind(layout, nullptr, 0);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(e), 0.0f) << "a hidden layout restarts when bound";
    EXPECT_EQ(layout->state, LAYOUT_STATE_SHOWN);
}

TEST_F(LayoutTest, ShowingAnUnboundLayoutIsRefused)
{
    LAYOUT_WRITER_LAYOUT l;
    l.elements.push_back(Scene(u"e", u"s1", 1, 0.0f, 1.0f));
    layout = LoadOne(l);
    EXPECT_EQ(Layout_SetShown(layout, 1), 1);
    EXPECT_EQ(Layout_SetShown(layout, 0), 1);
    // Both refusals leave the state as loading set it; it is compared as a raw number, not by its
    // name.
    EXPECT_EQ(layout->state, 0x99F822C1u);
    Layout_Bind(layout, nullptr, 1);
    EXPECT_EQ(Layout_SetShown(layout, 0), 0);
    EXPECT_EQ(Layout_IsShown(layout), 0);
    EXPECT_EQ(Layout_SetShown(layout, 1), 0);
    EXPECT_EQ(Layout_IsShown(layout), 1);
    EXPECT_EQ(Layout_SetShown(nullptr, 1), 1);
}

TEST_F(LayoutTest, ScenesGiveTheirOwnTimesAndAMissingSceneLeavesTheElementHidden)
{
    LAYOUT_WRITER_LAYOUT l;
    // The 0.25 is dropped too: a negative end makes both times come from the scene, 0 and 2,
    // instead of mixing an authored start with the scene's end.
    l.elements.push_back(Scene(u"own", u"s1", LAYOUT_MODE_ONCE, 0.25f, -1.0f));
    l.elements.push_back(Scene(u"lost", u"no such scene", LAYOUT_MODE_ONCE, 0.0f, 1.0f));
    layout = LoadOne(l);
    Layout_Bind(layout, nullptr, 1);
    LAYOUT_SCENE_ELEMENT* own = Layout_FindElement(layout, Hash_Wide(u"own"));
    EXPECT_EQ(own->start, 0.0f) << "one negative time: both from the scene";
    EXPECT_EQ(own->end, 2.0f);
    EXPECT_NE(own->flags & LAYOUT_FLAG_VISIBLE, 0u);
    LAYOUT_SCENE_ELEMENT* lost = Layout_FindElement(layout, Hash_Wide(u"lost"));
    EXPECT_EQ(LayoutElem_GetNode(lost), nullptr);
    EXPECT_EQ(lost->flags & LAYOUT_FLAG_VISIBLE, 0u);
    LayoutElem_SetVisible(lost, 1);
    EXPECT_EQ(lost->flags & LAYOUT_FLAG_VISIBLE, 0u) << "without a scene it cannot be shown";
    EXPECT_EQ(LayoutElem_GetTime(lost), 0.0f);
    Layout_SetElementVisible(layout, 0, Hash_Wide(u"own"));
    EXPECT_EQ(own->flags & LAYOUT_FLAG_VISIBLE, 0u);
    Layout_SetElementVisible(layout, 1, Hash_Wide(u"own"));
    EXPECT_NE(own->flags & LAYOUT_FLAG_VISIBLE, 0u);
    EXPECT_EQ(Layout_GetElementNode(layout, Hash_Wide(u"own")), LAYOUT_TEST_ENGINE::FindScene(u"s1"));
    const VECTOR4 at = {1, 2, 3, 4};
    Layout_SetElementOffset(layout, &at, Hash_Wide(u"own"));
    EXPECT_EQ(Layout_GetElementOffset(layout, Hash_Wide(u"own"))->z, 3.0f);
    // An absent name gives a null offset here, where the time getter gives 0 and the phase getter
    // gives the last phase. Callers that read the offset must check for null.
    EXPECT_EQ(Layout_GetElementOffset(layout, Hash_Wide(u"nothing")), nullptr);
}

TEST_F(LayoutTest, ReferencedLayoutsAreFoundBoundOnceAndWalkedWithTheirParent)
{
    LAYOUT_WRITER_LAYOUT main;
    main.elements.push_back(Scene(u"top", u"s1", LAYOUT_MODE_ONCE, 0.0f, 2.0f));
    LAYOUT_WRITER_ELEMENT reference;
    reference.kind = LAYOUT_KIND_REFERENCE;
    reference.name = Hash_Wide(u"ref");
    reference.reference = u"other";
    main.elements.push_back(reference);
    LAYOUT_WRITER_LAYOUT other;
    other.elements.push_back(Scene(u"below", u"s2", LAYOUT_MODE_ONCE, 0.0f, 2.0f));
    // The other layout refers back to the first: the walks end all the same.
    LAYOUT_WRITER_ELEMENT back = reference;
    // A copy of the first reference turned round, so the two layouts form a cycle. Binding,
    // updating, searching and playing out below must each stop at a layout they have already
    // entered.
    back.reference = u"main";
    other.elements.push_back(back);
    layout = Load({{kMain, main}, {kOther, other}});
    Layout_Bind(layout, nullptr, 1);
    LAYOUT_REFERENCE_ELEMENT* r = Layout_FindReference(layout, u"other");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->target, nullptr);
    EXPECT_EQ(r->target->name, kOther) << "named after the reference";
    EXPECT_EQ(r->target->state, LAYOUT_STATE_SHOWN);
    LAYOUT_SCENE_ELEMENT* below = Layout_FindElement(layout, Hash_Wide(u"below"));
    ASSERT_NE(below, nullptr);
    // The lower element must gain 0.5 s and no more: a walk that went round the cycle twice would
    // give it 1.0.
    Layout_UpdateBy(layout, nullptr, 0.5f);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(below), 0.5f) << "advanced once a frame, through the cycle";
    // Bound again through the reference: shown already, so its times stay.
    Layout_Bind(layout, nullptr, 0);
    EXPECT_FLOAT_EQ(LayoutElem_GetTime(below), 0.5f);
    Layout_PlayOutAll(layout);
    EXPECT_EQ(LayoutElem_GetPhase(below), LAYOUT_PHASE_DONE);
    EXPECT_EQ(Layout_HasFinishedElement(layout), 1);
    EXPECT_EQ(Layout_FindReference(layout, u"Other"), nullptr) << "names compare exactly";
    // Starts at a value that is no element kind, so a lookup that found the element but left the
    // kind unwritten would be noticed.
    int32_t kind = -2;
    EXPECT_EQ(Layout_FindElementOfKind(layout, LAYOUT_KIND_REFERENCE, Hash_Wide(u"ref"), &kind), &r->head);
    EXPECT_EQ(kind, LAYOUT_KIND_REFERENCE);
}

TEST_F(LayoutTest, TheWideVariantIsBoundAndWalkedOnAWideDisplay)
{
    LAYOUT_WRITER_LAYOUT main;
    main.variant = Hash_Wide(u"main_wide");
    main.elements.push_back(Scene(u"narrow", u"s1", LAYOUT_MODE_ONCE, 0.0f, 2.0f));
    LAYOUT_WRITER_LAYOUT wide;
    wide.elements.push_back(Scene(u"wide", u"s2", LAYOUT_MODE_ONCE, 0.0f, 2.0f));
    layout = Load({{kMain, main}, {Hash_Wide(u"main_wide"), wide}});
    // Before binding, the variant is still a name hash and not a pointer, so asking for the active
    // layout must give the layout itself.
    EXPECT_EQ(Layout_Active(layout), layout) << "an unbound layout holds only the variant's name";
    Layout_Bind(layout, nullptr, 1);
    ASSERT_NE(layout->variant, nullptr);
    EXPECT_EQ(layout->variant->state, LAYOUT_STATE_SHOWN);
    EXPECT_EQ(Layout_FirstElement(layout)->name, Hash_Wide(u"narrow"));
    // The aspect is read at each call, so switching it takes effect without another bind. Both
    // layouts have to be bound by then, which the bind above does for the variant as well.
    Display_GetAspect()->widescreen = 1;
    EXPECT_EQ(Layout_FirstElement(layout)->name, Hash_Wide(u"wide"));
    Layout_UpdateBy(layout, nullptr, 0.5f);
    EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, Hash_Wide(u"wide")), 0.5f);
    // Back on the normal aspect the main layout shows 0 s, so the update advanced just the layout
    // that was active at the time.
    Display_GetAspect()->widescreen = 0;
    EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, Hash_Wide(u"narrow")), 0.0f);
}

TEST_F(LayoutTest, LayoutsWithARenderTargetWaitOnceInThePendingList)
{
    LAYOUT_WRITER_LAYOUT main;
    main.renderTarget = Hash_Wide(u"screen");
    main.elements.push_back(Scene(u"e", u"s1", LAYOUT_MODE_ONCE, 0.0f, 2.0f));
    layout = LoadOne(main);
    Layout_Bind(layout, nullptr, 1);
    MENU_CONTROLLER controller = {};
    controller.frameTime = 0.25f;
    MENU_CONTROLLER* c = &controller;
    Layout_UpdateBy(layout, c, 0.1f);
    Layout_UpdateBy(layout, c, 0.1f);
    // Two updates have run by now; the null link behind the layout shows that the second one did
    // not add it again.
    EXPECT_EQ(Layout_GetPending(), layout);
    EXPECT_EQ(layout->pendingNext, nullptr) << "queued once";
    EXPECT_EQ(Layout_GetPendingController(), c);
    Layout_Unqueue(layout);
    EXPECT_EQ(Layout_GetPending(), nullptr);
    // The controller's frame time.
    Layout_Update(layout, c);
    // The two steps of 0.1 s plus the controller's frame time of 0.25 s make 0.45. The headless
    // step below brings it to 0.55, so time also passes with pictures off.
    EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, Hash_Wide(u"e")), 0.45f);
    Layout_Unqueue(layout);
    // Without pictures (a headless run) the layout still waits for the target pass.
    Gfx_SetPicturesDrawn(0);
    Layout_UpdateBy(layout, c, 0.1f);
    // Turned on again before the checks, since the switch is global and would otherwise stay off
    // for later tests.
    Gfx_SetPicturesDrawn(1);
    EXPECT_EQ(Layout_GetPending(), layout);
    EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, Hash_Wide(u"e")), 0.55f);
    // The pending list outlives the test, and the controller it was given is a local here, so the
    // layout must not stay queued.
    Layout_Unqueue(layout);
}

TEST_F(LayoutTest, BindingsFindTheirTargetsAndRegisteredFunctions)
{
    ASSERT_EQ(MenuCallback_Register(u"layout test element", Called), 1);
    LAYOUT_WRITER_LAYOUT main;
    main.elements.push_back(Scene(u"e", u"quad", LAYOUT_MODE_ONCE, 0.0f, 1.0f));
    LAYOUT_WRITER_ELEMENT& e = main.elements.back();
    // The head carries a name nobody registered, while the second entry names a function that
    // exists. If the walk went past the head, the second would log a 6.
    e.elementBinding = {{0, Hash_Wide(u"Callbacks_NobodyRegisteredThis"), {5, 0, 0}},
                        {0, Hash_Wide(u"layout test element"), {6, 0, 0}}};
    e.objects = {{Hash_Narrow("skin"), Hash_Wide(u"Callbacks_HideUnderCoachPanels"), {}},
                 {Hash_Narrow("no material"), Hash_Wide(u"Callbacks_HideUnderCoachPanels"), {}}};
    e.texts = {{Hash_Wide(u"Title"), Hash_Wide(u"Callbacks_Title"), {}}};
    e.markers = {{Hash_Wide(u"Arrow"), Hash_Wide(u"layout test element"), {}}};
    layout = LoadOne(main);
    // The entry's name is 0 yet it runs for the element "e", so 0 stands for any element. The
    // empty entry ends the list, and both arrays must outlive the calls made further down.
    const LAYOUT_ELEMENT_ENTRY after[] = {{0, CalledAfter, 9}, {}};
    LAYOUT_CALLBACK_TABLE table = {};
    table.after = after;
    Layout_Bind(layout, &table, 1);
    LAYOUT_SCENE_ELEMENT* s = Layout_FindElement(layout, Hash_Wide(u"e"));
    MODEL_INSTANCE* quad = LayoutElem_GetNode(s);
    ASSERT_NE(quad, nullptr);
    // Of the element binding list only the head counts; its name nobody registered.
    EXPECT_EQ(s->elementBinding->target, s);
    EXPECT_EQ(s->elementBinding->function, nullptr);
    EXPECT_EQ(s->elementBinding->next->target, nullptr);
    EXPECT_EQ(s->objectBindings->target, Scene_FindEntryById(quad, Hash_Narrow("skin")));
    EXPECT_EQ(s->objectBindings->function, MenuCallback_Find(Hash_Wide(u"Callbacks_HideUnderCoachPanels")));
    EXPECT_EQ(s->objectBindings->next->target, nullptr);
    EXPECT_EQ(s->textBindings->target, Scene_GetModel(quad, 1));
    EXPECT_EQ(s->markerBindings->target, Scene_GetModel(quad, 2));
    EXPECT_EQ(s->markerBindings->function, &Called);
    // The element's callbacks as its draw runs them: the binding without a function is passed
    // over and the rest still runs.
    LAYOUT_ELEMENT_CONTEXT call = {};
    call.element = &s->head;
    LayoutCallbacks_RunElementBinding(s->elementBinding, &call);
    LayoutCallbacks_RunElementEntries(layout->afterEntries, s->head.name, &call);
    // A lone 1009 says two things: the functionless binding was skipped without stopping the later
    // entry, and the second element binding was never run.
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{1009}));
    // Every material of the scene draws from copies of its data.
    EXPECT_EQ(Scene_FindEntryById(quad, Hash_Narrow("skin"))->flags & MATFLAG_IN_PLACE, 0u);
}

TEST_F(LayoutTest, BoneOffsetsPlaceTheirBonesAtTheAuthoredPosition)
{
    LAYOUT_WRITER_LAYOUT main;
    main.elements.push_back(Scene(u"e", u"quad", LAYOUT_MODE_ONCE, 0.0f, 1.0f));
    main.elements.back().bones = {{Hash_Wide(u"body"), Hash_Wide(u"bone1"), 10.0f, 20.0f},
                                  {Hash_Wide(u"body"), Hash_Wide(u"no bone"), 1.0f, 1.0f}};
    layout = LoadOne(main);
    Layout_Bind(layout, nullptr, 1);
    LAYOUT_SCENE_ELEMENT* s = Layout_FindElement(layout, Hash_Wide(u"e"));
    ASSERT_NE(s->boneOffsets[0].matrix, nullptr);
    EXPECT_EQ(s->boneOffsets[1].matrix, nullptr) << "a bone that is not there";
    // Row 3 of the matrix holds the position. Binding keeps the difference between the authored
    // place and the animated one: were the bone at x = 2, dx would be 8 and the sum 10.
    EXPECT_FLOAT_EQ(s->boneOffsets[0].matrix->m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(s->boneOffsets[0].matrix->m[3][1], 20.0f);
    // Later evaluations keep the offset over the animation (the channel moves the bone along x).
    const float dx = s->boneOffsets[0].dx;
    LayoutElem_SetTime(s, 0.5f);
    EXPECT_FLOAT_EQ(s->boneOffsets[0].matrix->m[3][0], s->boneOffsets[0].x + dx);
    // 10 - dx is where the animation had the bone at bind time. Without this check the one above
    // would also hold for a bone that never moved.
    EXPECT_NE(s->boneOffsets[0].x, 10.0f - dx) << "the bone moved";
    // A second bind keeps the offsets relative.
    Layout_Bind(layout, nullptr, 1);
    // Binding must measure from the animated position, not from the already shifted matrix.
    // Measured from the latter, dx would come out as 10 - 10 = 0 and the offset would be lost.
    EXPECT_FLOAT_EQ(s->boneOffsets[0].dx, dx);
    EXPECT_FLOAT_EQ(s->boneOffsets[0].matrix->m[3][0], 10.0f);
}

TEST_F(LayoutTest, DynamicLayoutsBuildFromTheirPoolsAndRefuseBeyondThem)
{
    LAYOUT_WRITER_LAYOUT page;
    LAYOUT_WRITER_ELEMENT rows;
    rows.kind = LAYOUT_KIND_REFERENCE;
    // Hashed without regard to case, so that the append below finds the reference both as "ROWS"
    // and as "rows".
    rows.name = Hash_WideNoCase(u"rows");
    rows.reference = u"other";
    page.elements.push_back(rows);
    LAYOUT_WRITER_LAYOUT other;
    other.elements.push_back(Scene(u"fixed", u"s3", LAYOUT_MODE_ONCE, 0.0f, 1.0f));
    layout = Load({{kMain, page}, {kOther, other}});
    Layout_Bind(layout, nullptr, 1);

    DYNAMIC_LAYOUT d;
    DynamicLayout_Init(&d);
    // Room for two elements, one binding and one bone offset. Text and object bindings draw on the
    // same pool, so the text binding below leaves none for the object binding; an add beyond a
    // pool returns null.
    DynamicLayout_Reserve(&d, 2, 1, 1);
    const VECTOR4 offset = {0, 40, 0, 0};
    LAYOUT_SCENE_ELEMENT* a = DynamicLayout_AddElement(&d, u"s1", &offset);
    LAYOUT_SCENE_ELEMENT* b = DynamicLayout_AddElement(&d, u"s2", nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(DynamicLayout_AddElement(&d, u"s3", nullptr), nullptr) << "the pool holds two";
    EXPECT_EQ(d.built, &b->head) << "pushed at the head";
    EXPECT_EQ(a->rate, 1.0f);
    EXPECT_EQ(a->authoredEnd, -1.0f);
    EXPECT_EQ(a->head.offset.y, 40.0f);
    ASSERT_NE(DynamicLayout_AddTextBinding(&d, a, 0x10u, Called, 7, 0, 0), nullptr);
    EXPECT_EQ(DynamicLayout_AddObjectBinding(&d, a, 0x11u, Called, 8, 0, 0), nullptr) << "one binding reserved";
    ASSERT_NE(DynamicLayout_AddBoneOffset(&d, a, 0x1u, 0x2u, 3.0f, 4.0f), nullptr);
    EXPECT_EQ(DynamicLayout_AddBoneOffset(&d, b, 0x1u, 0x2u, 3.0f, 4.0f), nullptr);
    EXPECT_EQ(a->boneOffsetCount, 1);
    DynamicLayout_AppendToLayout(&d, layout, u"ROWS");
    LAYOUT_INSTANCE* into = Layout_FindReference(layout, u"other")->target;
    int32_t count = 0;
    for (LAYOUT_ELEMENT* e = into->first; e != nullptr; e = e->next) ++count;
    EXPECT_EQ(count, 3) << "the built list after the layout's own element";
    // A repeat with the same built list leaves the count at 3, one element of the layout's own
    // plus two built, so a page may append each time it opens.
    DynamicLayout_AppendToLayout(&d, layout, u"rows");
    count = 0;
    for (LAYOUT_ELEMENT* e = into->first; e != nullptr; e = e->next) ++count;
    EXPECT_EQ(count, 3) << "not linked twice";
    EXPECT_EQ(LayoutElem_GetNode(a), LAYOUT_TEST_ENGINE::FindScene(u"s1")) << "bound with its scenes";
    EXPECT_EQ(a->textBindings->function, &Called) << "a function set directly stays";
    // The layout's own element still links to the built ones, whose pool the reset gives up.
    // Cutting the link first keeps the loaded layout from leading into records that are gone.
    into->first->next = nullptr;  // the layout's own list again before the pools go
    DynamicLayout_Reset(&d);
    EXPECT_EQ(d.elements, nullptr);
    EXPECT_EQ(d.elementCapacity, 0);
    DynamicLayout_Draw(&d, nullptr);
    EXPECT_EQ(d.header.first, nullptr) << "a reset layout is drawn with no elements";
}

}  // namespace

namespace {

// The sample folder's titlepage.iff: the "title" layout over a backdrop scene and a scene with
// the prompt's text node, found where the title page looks for it.
TEST(SampleMenuContent, TheTitlePageArchiveHoldsTheTitleLayoutAndItsScenes)
{
    LAYOUT_TEST_ENGINE engine;
    constexpr NAME_HASH kTitlePackage = 0xC3AD8910u;
    ASSERT_TRUE(engine.Load(MenuSample_TitlePageArchive(), kTitlePackage)) << engine.lastError;
    LAYOUT_INSTANCE* title = LAYOUT_TEST_ENGINE::Find(0x2B36786Bu, kTitlePackage);
    ASSERT_NE(title, nullptr);
    Layout_Bind(title, nullptr, 1);
    LAYOUT_SCENE_ELEMENT* backdrop = Layout_FindElement(title, Hash_Wide(u"backdrop"));
    LAYOUT_SCENE_ELEMENT* prompt = Layout_FindElement(title, Hash_Wide(u"prompt"));
    ASSERT_NE(LayoutElem_GetNode(backdrop), nullptr);
    ASSERT_NE(LayoutElem_GetNode(prompt), nullptr);
    EXPECT_EQ(LayoutElem_GetMode(backdrop), LAYOUT_MODE_LOOP);
    SCENE_NODE* node = Scene_FirstNodeOfKind(LayoutElem_GetNode(prompt), SCENE_NODE_KIND_TEXT);
    ASSERT_NE(node, nullptr);
    SCENE_TEXT_FIELD field;
    Scene_ReadTextAttributes(LayoutElem_GetNode(prompt), node, &field);
    EXPECT_EQ(field.textName, Hash_WideNoCase(u"prompt"));
    EXPECT_EQ(field.alignment, 3) << "centred";
    EXPECT_EQ(field.alpha, 1.0f);
    // A scene played once would have ended within 5 s if shorter than that, and would then be
    // reported as finished.
    Layout_UpdateBy(title, nullptr, 5.0f);
    EXPECT_EQ(Layout_HasFinishedElement(title), 0) << "both scenes loop";
}

}  // namespace

namespace {

// The title page's picture is bound with its scene: the plate's material samples the scene's own
// texture, not an empty slot (which draws the page white).
TEST(SampleMenuContent, TheTitlePicturesTextureIsBoundToItsPlate)
{
    LAYOUT_TEST_ENGINE engine;
    constexpr NAME_HASH kTitlePackage = 0xC3AD8910u;
    ASSERT_TRUE(engine.Load(MenuSample_TitlePageArchive(), kTitlePackage)) << engine.lastError;
    LAYOUT_INSTANCE* title = LAYOUT_TEST_ENGINE::Find(0x2B36786Bu, kTitlePackage);
    ASSERT_NE(title, nullptr);
    Layout_Bind(title, nullptr, 1);
    MODEL_INSTANCE* scene = LayoutElem_GetNode(Layout_FindElement(title, Hash_Wide(u"backdrop")));
    ASSERT_NE(scene, nullptr);
    TEXTURE_RECORD* picture = Model_FindTextureByHash(scene, Hash_Narrow("title_picture_tex"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, TITLE_PICTURE_WIDTH);
    ASSERT_GE(scene->materialCount, 1u);
    MATERIAL* plate = reinterpret_cast<MATERIAL*>(scene->materials);
    // Compared by pointer, so the slot must hold the scene's own texture record and not another
    // with equal contents.
    EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(plate, Hash_Narrow("BaseSampler"))), picture);
}

// What the picture shows, where a player looks: the ball's lit orange and its black seam, the
// white wordmark, and below it nothing as bright as the prompt's red but the band's dim rules;
// the prompt blinks on the near-black band.
TEST(SampleMenuContent, TheTitlePictureShowsTheWordmarkTheBallAndADarkPromptBand)
{
    const std::vector<uint32_t> texels = TitlePicture_Texels();
    ASSERT_EQ(texels.size(), size_t{TITLE_PICTURE_WIDTH} * TITLE_PICTURE_HEIGHT);
    // Maps picture coordinates, with the origin in the centre and y upwards, to a texel. The left
    // edge gives column 0 and the top edge row 0; the exact right or bottom edge would give one
    // past the last, so points must lie inside them.
    const auto at = [&](float x, float y) {
        const int32_t col = static_cast<int32_t>((x + TITLE_PICTURE_HALF_WIDTH) / (2 * TITLE_PICTURE_HALF_WIDTH) * TITLE_PICTURE_WIDTH);
        const int32_t row = static_cast<int32_t>((TITLE_PICTURE_HALF_HEIGHT - y) / (2 * TITLE_PICTURE_HALF_HEIGHT) * TITLE_PICTURE_HEIGHT);
        return texels[static_cast<size_t>(row) * TITLE_PICTURE_WIDTH + col];
    };
    const auto red = [](uint32_t c) { return static_cast<int32_t>(c >> 16 & 0xFF); };
    const auto green = [](uint32_t c) { return static_cast<int32_t>(c >> 8 & 0xFF); };
    const auto blue = [](uint32_t c) { return static_cast<int32_t>(c & 0xFF); };
    // Weighs the channels by the Rec. 709 luma factors, which add up to 1, so the result stays on
    // the 0 to 255 scale. Full red comes to about 54, above the limit of 40 used below.
    const auto light = [&](uint32_t c) { return 0.2126 * red(c) + 0.7152 * green(c) + 0.0722 * blue(c); };
    const uint32_t ball = at(-256.0f, 158.0f), seam = at(-238.0f, 160.0f);
    EXPECT_TRUE(red(ball) > 180 && red(ball) > green(ball) + 40 && green(ball) > blue(ball)) << std::hex << ball;
    EXPECT_LT(red(seam), 60) << std::hex << seam;
    int32_t white = 0, brightBelow = 0, lightBand = 0;
    for (uint32_t row = 0; row < TITLE_PICTURE_HEIGHT; ++row) {
        // The reverse of the row formula in at, taken at the texel's centre by the added half.
        const float y = TITLE_PICTURE_HALF_HEIGHT - (row + 0.5f) * 2 * TITLE_PICTURE_HALF_HEIGHT / TITLE_PICTURE_HEIGHT;
        for (uint32_t col = 0; col < TITLE_PICTURE_WIDTH; ++col) {
            const uint32_t c = texels[static_cast<size_t>(row) * TITLE_PICTURE_WIDTH + col];
            if (y > 100.0f && red(c) > 240 && green(c) > 240 && blue(c) > 240) ++white;
            // The rules are let off within 4 units of each band edge, but the band's own test
            // starts 3 units inside. Texels between 3 and 4 units inside therefore skip the limit
            // of 40 and must still meet the stricter one of 8.
            const bool rule = std::fabs(y - TITLE_PICTURE_BAND_TOP) < 4.0f || std::fabs(y - TITLE_PICTURE_BAND_BOTTOM) < 4.0f;
            if (y < 20.0f && !rule && light(c) > 40.0) ++brightBelow;
            if (y < TITLE_PICTURE_BAND_TOP - 3.0f && y > TITLE_PICTURE_BAND_BOTTOM + 3.0f && light(c) > 8.0) ++lightBand;
        }
    }
    // Counted over the whole picture and checked once, so a wrong picture gives one failure per
    // property rather than one per texel. The ball's orange cannot add to this count, as it lacks
    // the blue.
    EXPECT_GT(white, 8000) << "the wordmark's letters";
    EXPECT_EQ(brightBelow, 0);
    EXPECT_EQ(lightBand, 0);
}

}  // namespace
