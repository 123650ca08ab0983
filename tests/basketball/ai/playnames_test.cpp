// Play names by packed id: set plays of the loaded playbook, the quick plays by their order, the
// defensive calls, and the no-play answers for everything else.
#include "basketball/code/ai/playnames.h"

#include <gtest/gtest.h>

#include <string>

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/playdata.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/texthandle.h"

namespace {

uint32_t NameId(uint32_t play)
{
    TEXT_HANDLE t;
    QuickPlay_GetPlayName(&t, static_cast<int32_t>(play));
    const uint32_t id = TextHandle_GetStaticId(&t);
    TextHandle_Release(&t);
    return id;
}

TEST(PlayNames, QuickPlaysDefenceCallsAndNoPlay)
{
    StandIn_Reset();
    // Kind 3 index 4 is position 4 of the order: entry 0 of the table.
    EXPECT_EQ(QuickPlay_GetEntry(4), QuickPlay_GetEntry(0) - 1);
    EXPECT_EQ(QuickPlay_GetEntryNumber(4), 0);
    EXPECT_EQ(NameId(PlayId_Make(3, 4)), QuickPlay_GetEntry(4)->nameText);
    EXPECT_EQ(std::u16string(QuickPlay_GetPlayNameKey(PlayId_Make(3, 4))), u"quickplay_getname");
    EXPECT_EQ(QuickPlay_GetPlayTag(PlayId_Make(3, 1)), QuickPlay_GetEntry(1)->tag);
    EXPECT_EQ(QuickPlay_MakeId(5), PlayId_Make(3, 5));
    EXPECT_EQ(QuickPlay_MakeId(0), PlayId_Make(3, 4));
    EXPECT_EQ(QuickPlay_MakeId(7), 0u) << "not in the order";

    const uint32_t press = PlayId_Make(5, 7);
    EXPECT_EQ(std::u16string(QuickPlay_GetPlayNameKey(press)), u"Fullcourt Press");
    EXPECT_EQ(QuickPlay_GetDefenceSetId(7), 14);
    TEXT_HANDLE setName;
    DefenseSet_GetNameText(&setName, 14);
    EXPECT_EQ(NameId(press), TextHandle_GetStaticId(&setName));
    EXPECT_EQ(QuickPlay_GetPlayKey(press), static_cast<uint32_t>(DefenseSet_GetMenuTextId(14)));
    EXPECT_EQ(QuickPlay_GetDefenceSetId(9), DEFSET_MAN) << "past the table";

    // Kind 1, kind 4, a quick play past the order, a defence call past the table, set-play slot 0
    // and slots past 125: no play.
    for (uint32_t none : {PlayId_Make(1, 3), PlayId_Make(4, 0), PlayId_Make(3, 6), PlayId_Make(5, 9), PlayId_Make(0, 0),
                          PlayId_Make(0, 126), PlayId_Make(0, 3)}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(NameId(none), QUICKPLAY_TEXT_NO_PLAY);
        EXPECT_EQ(std::u16string(QuickPlay_GetPlayNameKey(none)), u"");
        EXPECT_EQ(QuickPlay_GetPlayKey(none), QUICKPLAY_KEY_NO_PLAY);
        EXPECT_EQ(QuickPlay_GetPlayTag(none), QUICKPLAY_TAG_NO_PLAY);
    }
    int32_t count = 0;
    const PLAY_DATA* const* table = SetPlay_GetTable(&count);
    EXPECT_EQ(count, 126);
    EXPECT_EQ(table[0], nullptr) << "slot 0 is empty";
}

}  // namespace
