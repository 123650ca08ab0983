#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/code/shell/resourceref.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/layout_fixture.h"

namespace {

constexpr uint32_t kLayout = 0x1A70u;
constexpr NAME_HASH kPackage = 0x1A7A0000u;

class ResourceRefTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResourceRef_Clear(&ref);
        element.layoutId = kLayout;
        element.flags = 0x2u;
    }
    void TearDown() override {
        engine.reset();
        ShellTest::TearDown();
    }
    // The overlay's layout: one scene element played from 0.5 s to 3 s of a scene that starts at 0,
    // bound as the overlay system binds what it shows.
    void LoadLayout() {
        engine = std::make_unique<LAYOUT_TEST_ENGINE>();
        LAYOUT_WRITER_LAYOUT layout;
        layout.elements.push_back(LayoutWriter_SceneElement(u"overlay", u"overlay_scene"));
        layout.elements.back().start = 0.5f;
        layout.elements.back().end = 3.0f;
        ASSERT_TRUE(engine->Load(LayoutTest_Archive({{kLayout, layout}}, {u"overlay_scene"}, 4.0f), kPackage))
            << engine->lastError;
        element.layout = LAYOUT_TEST_ENGINE::Find(kLayout);
        Layout_Bind(static_cast<LAYOUT_INSTANCE*>(element.layout), nullptr, 1);
    }
    void Showing() {
        StandIn_SetAnswer("Overlay_Add", reinterpret_cast<intptr_t>(&element));
        StandIn_SetAnswer("Overlay_Find", reinterpret_cast<intptr_t>(&element));
    }

    RESOURCE_REF ref;
    OVERLAY_ELEMENT element = {};
    std::unique_ptr<LAYOUT_TEST_ENGINE> engine;
};

TEST_F(ResourceRefTest, AClearedRecordIsDoneAndPlaysNothing) {
    EXPECT_EQ(ref.value, 1.0f);
    EXPECT_EQ(ref.endTime, RESOURCE_REF_END_UNKNOWN);
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1);
    ResourceRef_Play(&ref);
    EXPECT_EQ(StandIn_CountOf("Overlay_Add"), 0u);
    EXPECT_EQ(ResourceRef_GetEndTime(&ref), 0.0f);
}

TEST_F(ResourceRefTest, PlayingALayoutThatIsNotLoadedStartsNothingAndPlaysNoCue) {
    ResourceRef_Init(&ref, u"Ambient: Menu Select", kLayout, 0.5f);
    ResourceRef_Play(&ref);
    EXPECT_EQ(StandIn_CountOf("Overlay_Add"), 1u);
    EXPECT_EQ(StandIn_CountOf("OverlayParams_Copy"), 0u);
    EXPECT_EQ(StandIn_CountOf("Cue_PlayByName"), 0u);
    EXPECT_EQ(ResourceRef_IsMissing(&ref), 1);
}

TEST_F(ResourceRefTest, PlayMarksTheElementAndCopiesTheParametersWhoseKeysItHas) {
    Showing();
    ResourceRef_Init(&ref, nullptr, kLayout, 1.0f);
    ref.params.slots[0] = {0xA, {1, 2}};
    ref.params.slots[1] = {0xB, {3, 4}};
    ref.params.count = 2;
    element.params.slots[0] = {0xB, {0, 0}};
    element.params.count = 1;
    ResourceRef_Play(&ref);
    EXPECT_EQ(StandIn_GetCall(StandIn_IndexOf("Overlay_Add"))->args[0], 2) << "priority list 2";
    EXPECT_EQ(element.animateOut, 1);
    EXPECT_EQ(element.params.slots[0].words[0], 3u);
    EXPECT_EQ(element.params.slots[0].words[1], 4u);
    ResourceRef_Stop(&ref);
    ResourceRef_Stop(&ref);
    EXPECT_EQ(element.leaving, 1);
}

TEST_F(ResourceRefTest, AMissingLayoutKeepsTheEndTimeUnknownAndIsDoneAtTimeZero) {
    Showing();
    ResourceRef_Init(&ref, nullptr, kLayout, 1.0f);
    element.time = -0.5f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 0);
    EXPECT_EQ(ref.endTime, RESOURCE_REF_END_UNKNOWN) << "not looked up: nothing is cached";
    element.time = 0.0f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1);
    element.flags = 0;
    element.time = -1.0f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1) << "an element that is not active is done";
}

TEST_F(ResourceRefTest, TheEndTimeIsLookedUpOnceAndTheRemainingTimeCountsFromTheModelStart) {
    LoadLayout();
    Showing();
    ResourceRef_Init(&ref, nullptr, kLayout, 1.0f);
    EXPECT_EQ(ResourceRef_GetEndTime(&ref), 3.0f);
    LAYOUT_SCENE_ELEMENT* scene = Layout_GetFirstSceneElement(static_cast<LAYOUT_INSTANCE*>(element.layout));
    ASSERT_NE(scene, nullptr);
    scene->end = 9.0f;
    EXPECT_EQ(ResourceRef_GetEndTime(&ref), 3.0f) << "cached until the next init";
    scene->end = 3.0f;
    EXPECT_EQ(ResourceRef_GetLength(&ref), 2.5f);
    EXPECT_EQ(ResourceRef_GetRemaining(&ref), 3.0f) << "from the scene's own start";
    MODEL_INSTANCE* model = LayoutElem_GetNode(scene);
    ASSERT_NE(model, nullptr);
    model->startTime = 1.0f;
    EXPECT_EQ(ResourceRef_GetRemaining(&ref), 2.0f);
    element.time = 2.9f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 0);
    element.time = 3.0f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1);
    ResourceRef_Reset(&ref);
    EXPECT_EQ(ref.layoutId, 0u);
    EXPECT_EQ(ref.endTime, RESOURCE_REF_END_UNKNOWN);
}

}  // namespace
