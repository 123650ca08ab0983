#include <gtest/gtest.h>

#include <vector>

#include "common/code/shell/resourceref.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"

namespace {

constexpr uint32_t kLayout = 0x1A70u;
constexpr NAME_HASH kPackage = 0x1A7A0000u;

class ACCEPT_HANDLER : public ZQRESOURCEHANDLER {
public:
    ACCEPT_HANDLER() : ZQRESOURCEHANDLER(RESOURCE_REF_LAYOUT_TYPE) {}
    int32_t Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override { return 1; }
};

class ResourceRefTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResourceRef_Clear(&ref);
        element.layoutId = kLayout;
        element.flags = 0x2u;
        element.layout = &element;  // any layout record
        scene = {2.5f, 3.0f, nullptr};
    }
    void TearDown() override {
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        ResourceHandler_Unlink(&handler);
        ShellTest::TearDown();
    }
    void LoadLayout() {
        Resource_RegisterHandler(Resource_GetGlobal(), &handler);
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const std::vector<uint8_t> bytes(32, 7);
        w.SetData(w.AddResource(kLayout, RESOURCE_REF_LAYOUT_TYPE), 0, bytes);
        ASSERT_TRUE(Archive_SaveFile(tmp / "layout.iff", w.WriteStatic()));
        const std::u16string path = Resource_Widen(tmp / "layout.iff");
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, path.c_str(), 0, nullptr, nullptr,
                                      nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
    }
    void Showing() {
        StandIn_SetAnswer("Overlay_Add", reinterpret_cast<intptr_t>(&element));
        StandIn_SetAnswer("Overlay_Find", reinterpret_cast<intptr_t>(&element));
        StandIn_SetAnswer("Layout_GetFirstSceneElement", reinterpret_cast<intptr_t>(&scene));
    }

    RESOURCE_REF ref;
    OVERLAY_ELEMENT element = {};
    LAYOUT_SCENE_ELEMENT scene = {};
    ACCEPT_HANDLER handler;
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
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
    EXPECT_EQ(ResourceRef_GetEndTime(&ref), 2.5f);
    scene.endTime = 9.0f;
    EXPECT_EQ(ResourceRef_GetEndTime(&ref), 2.5f) << "cached until the next init";
    EXPECT_EQ(ResourceRef_GetLength(&ref), 3.0f);
    EXPECT_EQ(ResourceRef_GetRemaining(&ref), 2.5f) << "no model: the end time";
    MODEL_INSTANCE model = {};
    model.startTime = 1.0f;
    scene.model = &model;
    EXPECT_EQ(ResourceRef_GetRemaining(&ref), 1.5f);
    element.time = 2.4f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 0);
    element.time = 2.5f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1);
    ResourceRef_Reset(&ref);
    EXPECT_EQ(ref.layoutId, 0u);
    EXPECT_EQ(ref.endTime, RESOURCE_REF_END_UNKNOWN);
}

}  // namespace
