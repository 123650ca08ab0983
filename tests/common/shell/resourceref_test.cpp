/*
 * Checks a RESOURCE_REF, a record that plays an overlay layout by its id and tells when it has
 * ended. ResourceRef_Play puts an element in the overlay manager's list 2, and the next
 * Overlay_UpdateAll gives it its layout or frees it when none is loaded. The end time is then read
 * from the layout's first scene element and cached in the record. Only the last test loads a
 * layout; the others cover a record or element without one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/code/overlay2/overlaymanager.h"
#include "common/code/shell/resourceref.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/layout_fixture.h"

namespace {

// The same id names the layout resource and the overlay element played from it, so Overlay_Remove
// takes it too.
constexpr uint32_t kLayout = 0x1A70u;
constexpr NAME_HASH kPackage = 0x1A7A0000u;

class ResourceRefTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResourceRef_Clear(&ref);
        Overlay_Init(nullptr);
    }
    void TearDown() override {
        // The overlay goes before the engine, since its elements can still hold layouts from the
        // archive the engine loaded.
        Overlay_Reset();
        engine.reset();
        ShellTest::TearDown();
    }
    // The overlay's layout: one scene element played from 0.5 s to 3 s of a scene that starts at 0.
    void LoadLayout() {
        engine = std::make_unique<LAYOUT_TEST_ENGINE>();
        LAYOUT_WRITER_LAYOUT layout;
        layout.elements.push_back(LayoutWriter_SceneElement(u"overlay", u"overlay_scene"));
        layout.elements.back().start = 0.5f;
        layout.elements.back().end = 3.0f;
        // A failed ASSERT returns from this helper only; the calling test carries on to its own
        // null checks.
        ASSERT_TRUE(engine->Load(LayoutTest_Archive({{kLayout, layout}}, {u"overlay_scene"}, 4.0f), kPackage))
            << engine->lastError;
    }
    // Looked up anew on each call, because an update may have freed the element.
    static OVERLAY_ELEMENT* Played() { return Overlay_FirstInList(2); }

    RESOURCE_REF ref;
    std::unique_ptr<LAYOUT_TEST_ENGINE> engine;
};

TEST_F(ResourceRefTest, AClearedRecordIsDoneAndPlaysNothing) {
    EXPECT_EQ(ref.value, 1.0f);
    EXPECT_EQ(ref.endTime, RESOURCE_REF_END_UNKNOWN);
    // A record that names no layout counts as done, so code waiting for it does not wait for ever.
    // Its end time reads as 0 although the field holds the unknown marker.
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1);
    ResourceRef_Play(&ref);
    EXPECT_EQ(Overlay_AnyElements(), 0);
    EXPECT_EQ(ResourceRef_GetEndTime(&ref), 0.0f);
}

TEST_F(ResourceRefTest, ALayoutThatIsNotLoadedGoesOnTheFirstUpdateAndAFullPoolHandsOutNothing) {
    ResourceRef_Init(&ref, u"Ambient: Menu Select", kLayout, 0.5f);
    ResourceRef_Play(&ref);
    ASSERT_NE(Played(), nullptr) << "handed out in priority list 2";
    EXPECT_EQ(ResourceRef_IsMissing(&ref), 0);
    Overlay_UpdateAll(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(ResourceRef_IsMissing(&ref), 1) << "no layout under the id: freed";
    // Adding OVERLAY_POOL_SIZE elements succeeds only if the freed one went back to the pool. With
    // all of them taken, Play gets none and the record stays missing.
    for (int32_t i = 0; i < OVERLAY_POOL_SIZE; ++i) ASSERT_NE(Overlay_Add(0, 0x100u + i), nullptr);
    ResourceRef_Play(&ref);
    EXPECT_EQ(ResourceRef_IsMissing(&ref), 1) << "the pool is empty";
}

TEST_F(ResourceRefTest, PlayMarksTheElementAndHandsItTheRecordsParameters) {
    ResourceRef_Init(&ref, nullptr, kLayout, 1.0f);
    OverlayParams_SetInt(&ref.params, 7, 0xAu);
    OverlayParams_SetText(&ref.params, 0x1234u, 0xBu);
    ResourceRef_Play(&ref);
    OVERLAY_ELEMENT* e = Played();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(OverlayElem_GetAnimateOut(e), 1);
    // Starts at 0, so the 7 has to come from the parameters handed to the element.
    int32_t n = 0;
    EXPECT_EQ(OverlayParams_GetInt(OverlayElem_GetParams(e), 0xAu, &n), 1);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(OverlayParams_GetText(OverlayElem_GetParams(e), 0xBu), 0x1234u);
    ResourceRef_Stop(&ref);
    // A second stop is allowed and leaves the element ending.
    ResourceRef_Stop(&ref);
    EXPECT_EQ(OverlayElem_IsEnding(e), 1);
    ResourceRef_Reset(&ref);
    EXPECT_EQ(ref.params.count, 0);
}

TEST_F(ResourceRefTest, AnElementWithoutItsLayoutIsDoneAtTimeZeroAndTheEndTimeStaysUnknown) {
    ResourceRef_Init(&ref, nullptr, kLayout, 1.0f);
    ResourceRef_Play(&ref);
    ASSERT_NE(Played(), nullptr);
    // No update has run, so the element has no layout yet. The end time must not be cached now, or
    // a later lookup would keep the wrong value.
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1);
    EXPECT_EQ(ref.endTime, RESOURCE_REF_END_UNKNOWN) << "not looked up: nothing is cached";
    Overlay_Remove(kLayout);
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1) << "no element: done";
}

TEST_F(ResourceRefTest, TheEndTimeIsLookedUpOnceAndTheRemainingTimeCountsFromTheModelStart) {
    LoadLayout();
    ResourceRef_Init(&ref, nullptr, kLayout, 1.0f);
    ResourceRef_Play(&ref);
    // A step of zero seconds gives the element its layout without moving its time on.
    Overlay_UpdateAll(nullptr, 0.0f);
    ASSERT_NE(Played(), nullptr);
    ASSERT_NE(OverlayElem_GetLayout(Played()), nullptr) << "started on the first update";
    EXPECT_EQ(ResourceRef_GetEndTime(&ref), 3.0f);
    LAYOUT_SCENE_ELEMENT* scene = Layout_GetFirstSceneElement(OverlayElem_GetLayout(Played()));
    ASSERT_NE(scene, nullptr);
    scene->end = 9.0f;
    EXPECT_EQ(ResourceRef_GetEndTime(&ref), 3.0f) << "cached until the next init";
    // Put back so that the length is 3.0 - 0.5 = 2.5, counted from the element's start.
    scene->end = 3.0f;
    EXPECT_EQ(ResourceRef_GetLength(&ref), 2.5f);
    EXPECT_EQ(ResourceRef_GetRemaining(&ref), 3.0f) << "from the scene's own start";
    MODEL_INSTANCE* model = LayoutElem_GetNode(scene);
    ASSERT_NE(model, nullptr);
    // Remaining time is the end less the model's start: 3.0 - 0 before this, 3.0 - 1.0 = 2.0
    // after.
    model->startTime = 1.0f;
    EXPECT_EQ(ResourceRef_GetRemaining(&ref), 2.0f);
    // The end is inclusive: 2.9 is still playing and exactly 3.0 is done. The model's start of 1.0
    // does not shift this test.
    scene->time = 2.9f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 0);
    scene->time = 3.0f;
    EXPECT_EQ(ResourceRef_IsDone(&ref), 1);
    ResourceRef_Reset(&ref);
    EXPECT_EQ(ref.layoutId, 0u);
    EXPECT_EQ(ref.endTime, RESOURCE_REF_END_UNKNOWN);
}

}  // namespace
