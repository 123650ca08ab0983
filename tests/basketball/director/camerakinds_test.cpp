/*
 * Reads director values of numbered kinds column by column and checks what each yields, with and
 * without the data behind it. A test builds a value, then takes a column as a number with Value,
 * as raw bits with Word, or as a nested value with Read, which is read in turn. A column with
 * nothing to give shows up as the word 0xFFFFFFFF, as kNone or as plain 0, depending on the
 * column.
 */
#include "basketball/code/director/camerakinds.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/code/camera/camera.h"
#include "common/code/camera/cameradirector.h"
#include "basketball/code/highlightpackage.h"
#include "common/code/replay/highlightreel.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

class CameraKinds : public KindGame {
protected:
    static DIRECTOR_VALUE Number(uint32_t kind, float v)
    {
        // The kind is written after the setter, so the value carries the caller's kind whatever
        // the setter stored there.
        DIRECTOR_VALUE d{};
        DirValue_SetFloat(&d, v);
        d.kind = kind;
        return d;
    }
    static DIRECTOR_VALUE Vector(float x, float y, float z)
    {
        DIRECTOR_VALUE d{};
        const VECTOR4 v{x, y, z, 0.0f};
        DirValue_SetVector(&d, &v);
        d.kind = 187;
        return d;
    }
};

TEST_F(CameraKinds, ADistanceReadsInItsFourUnitsAndAVectorItsComponentsAndLength)
{
    struct CASE {
        float value;
        uint32_t column;
        float expected;
    } cases[] = {{30.48f, 2, 1.0f}, {254.0f, 3, 100.0f}, {250.0f, 0, 2.5f}, {17.0f, 1, 17.0f}};
    // The stored number acts as centimetres: column 2 gives feet (30.48 / 30.48 = 1), column 3
    // inches (254 / 2.54 = 100), column 0 metres (250 / 100 = 2.5) and column 1 the number itself.
    for (const CASE& c : cases) EXPECT_FLOAT_EQ(Value(Number(186, c.value), c.column), c.expected) << c.value << " " << c.column;
    const DIRECTOR_VALUE v = Vector(3.0f, 4.0f, 0.0f);
    // Column 3 follows the components and is the length: the root of 9 + 16 + 0 is 5.
    EXPECT_EQ(Value(v, 3), 5.0f);
    EXPECT_EQ(Value(v, 1), 4.0f);
}

TEST_F(CameraKinds, AFocusTargetFailsPastTheTargetCountAndItsFieldsReadTheTarget)
{
    auto slot = std::make_unique<CAMERA_SLOT>();
    slot->focus.subjectCount = 1;
    slot->focus.subjects[0].code = 3;
    slot->focus.subjects[0].point = VECTOR4{10.0f, 20.0f, 30.0f, 1.0f};
    const DIRECTOR_VALUE s = Of(205, slot.get());
    EXPECT_EQ(Value(s, 1), 1.0f);
    EXPECT_EQ(Word(s, 5), 0xFFFFFFFFu) << "column 5 needs two targets";
    DIRECTOR_VALUE target{};
    ASSERT_TRUE(Read(s, 4, &target));
    EXPECT_EQ(target.kind, 203u);
    EXPECT_EQ(Value(target, 0), 3.0f);
    DIRECTOR_VALUE point{};
    ASSERT_TRUE(Read(target, 1, &point));
    EXPECT_EQ(point.value.vector[2], 30.0f);
    EXPECT_EQ(Word(target, 4), 0xFFFFFFFFu) << "no actor";
    DIRECTOR_VALUE position{};
    ASSERT_TRUE(Read(s, 3, &position));
    EXPECT_EQ(Value(position, 0), -1.0f) << "a fixed position follows nobody";
    // The position was read before this change and still shows it, so the value refers to the slot
    // and the slot must outlive it.
    slot->position.mode = CAMERA_POSITION_FOLLOW;
    EXPECT_EQ(Value(position, 0), 3.0f) << "a following position: its target's code";
    EXPECT_EQ(Value(position, 1), static_cast<float>(CAMERA_POSITION_FOLLOW));
    // The motion's length is the root of 200, about 14.1 cm, well under two feet (60.96 cm).
    slot->focus.motion = VECTOR4{10.0f, 0.0f, 10.0f, 0.0f};
    EXPECT_EQ(Value(s, 2), 0.0f) << "a focus moving less than two feet stands still";
}

TEST_F(CameraKinds, WithoutAReelItsColumnsFailAndTheDirectorBelowChannelZeroHasNoShot)
{
    ASSERT_EQ(HighlightReel_GetCurrent(), nullptr);
    EXPECT_EQ(Value(Of(195, nullptr), 0), 0.0f);
    EXPECT_EQ(Value(Of(195, nullptr), 3), 0.0f);
    EXPECT_EQ(Word(Of(194, nullptr), 0), 0xFFFFFFFFu) << "no current clip without a reel";
    EXPECT_EQ(Value(Of(194, nullptr), 4), Value(Of(194, nullptr), 5)) << "columns 4 and 5 both the start";
    CameraDirector_Init();
    ASSERT_EQ(CameraDirector_GetChannel(), 0);
    EXPECT_EQ(Value(Of(213, nullptr), 2), kNone) << "no channel below channel 0";
    EXPECT_EQ(Value(Of(213, nullptr), 0), 0.0f);
    EXPECT_EQ(Value(Of(208, nullptr), 2), 0.0f) << "no mark: time 0";
    EXPECT_EQ(Value(Of(208, nullptr), 0), kNone);
}

TEST_F(CameraKinds, ThePackagesRecordsStartAtOneAndItsEntriesFailPastTheList)
{
    DIRECTOR_VALUE records{};
    DirValue_SetKindInt(&records, 189, 0);
    EXPECT_EQ(Word(records, 0), 0xFFFFFFFFu) << "column 0 always fails";
    DIRECTOR_VALUE one{};
    ASSERT_TRUE(Read(records, 1, &one));
    EXPECT_EQ(one.kind, 188u);
    EXPECT_EQ(one.value.number, 1.0f) << "column 1 gives record 1";
    DIRECTOR_VALUE last{};
    // The column number itself becomes the record's number, as 59 does here.
    ASSERT_TRUE(Read(records, 59, &last));
    EXPECT_EQ(last.value.number, 59.0f);
    DIRECTOR_VALUE entry{};
    DirValue_SetKindInt(&entry, 190, 3);
    EXPECT_EQ(Value(entry, 0), 3.0f) << "its index";
    // With the list emptied, index 3 lies past its end.
    PackageList_Clear();
    EXPECT_EQ(Value(entry, 1), kNone) << "past the package's list";
}

}  // namespace
