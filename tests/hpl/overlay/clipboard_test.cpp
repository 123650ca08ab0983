// The coach clipboard's callbacks: the timeout clock, the energy bars, the sliders and the quick
// play a slot calls, and the callbacks' reading of the clipboard through the registry.
#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/quickplays.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "core/numfmt.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/standins/standin.h"
#include "core/format.h"
#include "gfx/material.h"
#include "hpl/code/menus/coachclipboard_local.h"
#include "hpl/code/overlay/clipboardcallbacks.h"

namespace {

// One text handed to the sink: its id and the values of its 32-bit integer arguments. Arguments of
// other types are left out.
struct SHOWN {
    uint32_t id;
    std::vector<int32_t> ints;
};
std::vector<SHOWN> g_shown;

// Takes the place of the overlay's text sink, so a callback's output can be checked without
// drawing. The values are copied, so an entry holds no pointer into the caller's arguments. A null
// argument list gives an entry with no integers.
int32_t Record(ZQTEXT2*, FORMAT_ARGS* args, uint32_t id)
{
    SHOWN s{id, {}};
    for (int32_t i = 0; args != nullptr && i < args->count; ++i) {
        const FORMAT_ARG& a = Fmt_ArgEntries(args)[i];
        // An argument's value is an untyped pointer, so its formatter is what tells that it points
        // at an int32_t.
        if (a.formatter == Fmt_FormatInt32) s.ints.push_back(*static_cast<const int32_t*>(a.value));
    }
    g_shown.push_back(s);
    return 0;
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_shown.clear();
        // The sink is shared by the whole program; the one it replaces is kept so that TearDown
        // can put it back.
        previous = OverlayText_SetSink(Record);
    }
    void TearDown() override
    {
        OverlayText_SetSink(previous);
        StandIn_Reset();
        // The inbound test fills quick-play slots, which would otherwise outlast it.
        QuickPlaySlots_ResetAll();
    }
    OVERLAY_TEXT_SINK previous = nullptr;
};

TEST_F(Clipboard, TheCoachClockHidesItsTicksAsTheTimeoutRunsOut)
{
    // Kind 0's rows fit 60 ticks over 20 s: 10 s left is half, so 30 are gone, and 0.2 s gives
    // 59.4, cut to 59. More time than that hides none (25 s), and a time below zero stops at 59,
    // so one tick stays.
    const struct {
        int32_t kind;
        float left;
        int32_t gone;
    } cases[] = {{0, 10.0f, 30}, {0, 0.2f, 59}, {1, 60.0f, 0}, {2, 30.0f, 30}, {0, -1.0f, 59}, {0, 25.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(CoachClock_GoneTicks(c.kind, c.left), c.gone) << "kind " << c.kind << " left " << c.left;
    // Indexed by item, 0 to 62. The two range asserts in the loop stop the test before a bad item
    // could index past the end.
    std::vector<bool> seen(63, false);
    for (uint8_t item : COACH_CLOCK_TICK_ORDER) {
        ASSERT_GE(item, 3) << "items 0 to 2 are no ticks";
        ASSERT_LE(item, 62);
        EXPECT_FALSE(seen[item]) << "item " << int(item) << " once";
        seen[item] = true;
    }
    // Entry 59 exists and no item from 3 to 62 repeats, so the order names each of the 60 ticks
    // once; these three pin places in it.
    EXPECT_EQ(COACH_CLOCK_TICK_ORDER[0], 7);
    EXPECT_EQ(COACH_CLOCK_TICK_ORDER[14], 6);
    EXPECT_EQ(COACH_CLOCK_TICK_ORDER[59], 62);
}

TEST_F(Clipboard, TheTimeoutDigitsShowTenthsUnderAMinute)
{
    // Tenths round up: 0.01 shows as 0.1 and 9.96 as 10.0. The format follows the unrounded time,
    // so 59.95 shows as 60.0 while 60.0 turns to minutes and seconds. There the fraction is cut:
    // 75.9 is 1:15.
    const struct {
        float t;
        uint32_t id;
        int32_t first, second;
    } cases[] = {{9.96f, COACH_TEXT_CLOCK_TENTHS, 10, 0}, {0.01f, COACH_TEXT_CLOCK_TENTHS, 0, 1},
                 {59.95f, COACH_TEXT_CLOCK_TENTHS, 60, 0}, {60.0f, COACH_TEXT_CLOCK, 1, 0}, {75.9f, COACH_TEXT_CLOCK, 1, 15}};
    for (const auto& c : cases) {
        int32_t first = -1, second = -1;
        EXPECT_EQ(CoachClock_DigitsText(c.t, &first, &second), c.id) << c.t;
        EXPECT_EQ(first, c.first) << c.t;
        EXPECT_EQ(second, c.second) << c.t;
    }
}

TEST_F(Clipboard, EnergyGivesFiveBarsDownToNoneUnlessTheLowEnergyBarIsOn)
{
    // The step from four bars to five lies between 0.905 and 0.91. At 0.69 the flag decides
    // between one bar and none.
    const struct {
        float energy;
        int32_t low, bars;
    } cases[] = {{0.905f, 0, 4}, {0.69f, 0, 0}, {0.69f, 1, 1}, {0.95f, 0, 5}, {0.91f, 0, 5}, {0.80f, 0, 3}, {0.72f, 0, 2}};
    for (const auto& c : cases) EXPECT_EQ(CoachEnergy_Bars(c.energy, c.low), c.bars) << c.energy << " low " << c.low;
}

TEST_F(Clipboard, TheSlidersTimesFollowTheirValues)
{
    // Half of the maximum moves the time 0.565 on from 1.94, the time of an empty slider.
    EXPECT_FLOAT_EQ(CoachSlider_Time(0.5f, 1.0f), 2.505f);
    EXPECT_FLOAT_EQ(CoachSlider_Time(0.0f, 1.0f), 1.94f);
    EXPECT_FLOAT_EQ(CoachSlider_Time(0.5f, 0.0f), 1.94f) << "no maximum, no division";
    // The times are in sixtieths: 80 for the empty end and 190 for a full 288 of 288. A full value
    // of kind 0 still stays at 80.
    EXPECT_FLOAT_EQ(CoachEmphasis_Time(1, 288.0f, 288.0f), 190.0f / 60.0f);
    EXPECT_FLOAT_EQ(CoachEmphasis_Time(0, 288.0f, 288.0f), 80.0f / 60.0f) << "another emphasis kind";
    EXPECT_FLOAT_EQ(CoachEmphasis_Time(1, 0.0f, 288.0f), 80.0f / 60.0f);
}

TEST_F(Clipboard, AnInboundReadsTheSetOfItsLineAndClock)
{
    ASSERT_EQ(GameQuickPlays_SetUpSide(0, 2), 1);
    GameQuickPlays_Set(0, QUICKPLAY_KIND_OFFENCE, 3, 1234);
    // Both kinds use slot 3 but hold different ids, so the live-play checks below can tell which
    // one was read.
    GameQuickPlays_Set(0, QUICKPLAY_KIND_DEFENCE, 3, 0x50001);
    EXPECT_EQ(CoachPlay_Get(0, 1, 1, 1, 1500.0f, 7.5f), GameQuickPlays_GetInbound(0, 1, 1, 1)) << "end line, late";
    // The negative position also reads the end-line set, so the distance counts without its sign;
    // 200 reads the other set. The clock's limit lies between 7.5 and 9 s.
    EXPECT_EQ(CoachPlay_Get(0, 1, 1, 1, -1432.56f, 9.0f), GameQuickPlays_GetInbound(0, 1, 1, 0));
    EXPECT_EQ(CoachPlay_Get(0, 1, 1, 1, 200.0f, 7.5f), GameQuickPlays_GetInbound(0, 1, 0, 1));
    EXPECT_EQ(CoachPlay_Get(0, 3, 0, 1, 1500.0f, 7.5f), 1234) << "live play: the offensive slot";
    EXPECT_EQ(CoachPlay_Get(0, 3, 0, 0, 1500.0f, 7.5f), 0x50001) << "without the ball: the defensive slot";
}

TEST_F(Clipboard, TheRegisteredDigitsAndButtonsReadTheClipboard)
{
    // Registering comes first: the lookups below go by the hash of a name and find what was
    // registered under it.
    ClipboardCallbacks_Register();
    MENU_CALLBACK digits = MenuCallback_Find(Hash_Wide(u"Callbacks_CC_TimerDigits"));
    MENU_CALLBACK length = MenuCallback_Find(Hash_Wide(u"Callbacks_CC_TimeoutLength"));
    MENU_CALLBACK focus = MenuCallback_Find(Hash_Wide(u"Callbacks_CC_TimeoutDurationSelectorFocus"));
    ASSERT_NE(digits, nullptr);
    ASSERT_NE(length, nullptr);
    ASSERT_NE(focus, nullptr);
    // The first word is the option a callback stands for, counted from 0. Both contexts point at
    // this array, so changing the word later changes what the callbacks read.
    uint32_t words[3] = {1, 0, 0};
    LAYOUT_TEXT_CONTEXT text{};
    text.user.words = words;
    int32_t field = 0;  // the recording sink never reads the text it is given
    text.drawRecord = &field;
    // The clipboard in its timeout choice, the home side's user coaching.
    CoachClipboard_Reset();
    COACH_CLIPBOARD* clip = CoachClipboard_Record();
    clip->choice = 1;
    clip->slots[0] = 3;
    digits(&text);
    EXPECT_TRUE(g_shown.empty()) << "no digits while the length is chosen";
    length(&text);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].id, 0x0DECE0DEu) << "the second length";
    clip->slots[0] = -1;
    g_shown.clear();
    length(&text);
    EXPECT_TRUE(g_shown.empty()) << "nothing when no pad coaches";

    clip->slots[0] = 3;
    // The toggle now names option 1, the same as words[0], so the focus shows; with words[0] at 0
    // they differ and the layer mask is cleared.
    clip->choiceToggle = 1;
    alignas(16) MATERIAL m{};
    LAYOUT_NODE_CONTEXT object{};
    object.user.words = words;
    object.object = &m;
    focus(&object);
    EXPECT_EQ(m.layerMask, 0xFFFFFFFFu) << "the highlighted option's focus shows";
    words[0] = 0;
    focus(&object);
    EXPECT_EQ(m.layerMask, 0u);
    // The clipboard record outlives the test and TearDown does not reset it.
    CoachClipboard_Reset();
}

}  // namespace
