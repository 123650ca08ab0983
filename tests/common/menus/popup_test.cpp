/*
 * Runs popups from opening to result without a player. A popup call is a loop that returns once
 * the popup closes, so PopupScript_Start queues the answers first and the script's frame function
 * presses them on slot 13 while the loop runs. The fixture sets up the text pool and a root page
 * before each test and undoes them after it. Other tests skip the loop: they fill a dialog by hand
 * and call a painter or the layout callbacks directly, or check plain lookups such as size classes
 * and made names.
 */
#include "common/code/menus/popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/menus/helpbar.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/painter.h"
#include "common/code/menus/textbox.h"
#include "common/code/txt/gametext.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_cues.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "tools/scene/hashname.h"
#include "gfx/material.h"

namespace {

constexpr NAME_HASH kFontPackage = 0xE601E566u;

// Needs the text pool that PopupTest::SetUp starts, so it is for use inside those tests.
TEXT_HANDLE Literal(const char16_t* s) {
    TEXT_HANDLE h;
    TextHandle_MakeFromString(&h, s, -1);
    return h;
}

// A main controller on a plain root, the text pool, the popups' shared records, and the popups'
// frame of tests answering from a script on input slot 13.
class PopupTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        Start(&root);
        Main_SetMenuSystem(Id());
        // Drops the cues that starting root may have played, so tests can expect exact counts such
        // as one Menu Back.
        MENU_CUE_BANK::Clear();
    }
    // Undoes SetUp from the top down: the script lets go of the frame function and the popups are
    // reset while the text pool still exists, and the base fixture goes last.
    void TearDown() override {
        PopupScript_Stop();
        MenuPopups_Init();
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    static uint32_t CuePlays(const char16_t* name) { return MENU_CUE_BANK::Plays(name); }

    MENU_CUE_BANK cues;
    MENU_DEFINITION root = Definition(u"Root", 0, true);
    // An empty text handle ends the table, so it holds three options. Their values 5, 6 and 7
    // differ from their indices 0, 1 and 2, so a result that gave the index by mistake would be
    // noticed.
    const POPUP_OPTION three[4] = {
        {TEXT_HANDLE{0x11u}, 5}, {TEXT_HANDLE{0x13u}, 6}, {TEXT_HANDLE{0x15u}, 7}, {TEXT_HANDLE{}, 0}};
};

TEST_F(PopupTest, AskYesNoIsYesOnlyForTheOptionOfValueTwo) {
    struct CASE {
        int32_t answer;
        int32_t yes;
    };
    // The answers are option values and not positions: 2 gives 1, and 3 gives 0.
    for (const CASE c : {CASE{2, 1}, CASE{3, 0}}) {
        PopupScript_Start({c.answer});
        EXPECT_EQ(Popup_AskYesNo(nullptr, Literal(u"Sure?"), -1), c.yes) << "answer " << c.answer;
        EXPECT_EQ(Menu_HasPopup(Controller()), 0);
    }
}

TEST_F(PopupTest, AnAnswerGivesTheSelectedOptionsValueAndBackCancelsACancellablePopup) {
    POPUP_DIALOG p;
    PopupScript_Start({7});
    EXPECT_EQ(Popup_Show(&p, Literal(u"Pick"), three, nullptr, nullptr, 0, -1, nullptr, 0, 0), 7);
    EXPECT_EQ(Popup_GetAnsweringSlot(&p), POPUP_SCRIPT_SLOT);
    PopupScript_Start({99});  // no option has it: the back button
    // The sixth argument, 0 in the call above, is now 1 and lets the back button cancel. A
    // cancelled popup returns -1, so no option should use that value.
    EXPECT_EQ(Popup_Show(&p, Literal(u"Pick"), three, nullptr, nullptr, 1, -1, nullptr, 0, 0), -1);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Back"), 1u);
}

TEST_F(PopupTest, AMessageClosesOnItsOkAndOnBack) {
    PopupScript_Start({99});  // the back button
    Popup_ShowMessage(nullptr, Literal(u"The name may not be empty."), -1);
    EXPECT_EQ(Menu_HasPopup(Controller()), 0) << "back closed the notice";
    EXPECT_EQ(CuePlays(u"Ambient: Menu Back"), 1u);
    PopupScript_Start({0});  // OK's value
    Popup_ShowMessage(nullptr, Literal(u"Saved."), -1);
    EXPECT_EQ(Menu_HasPopup(Controller()), 0) << "OK closed the notice";
    EXPECT_EQ(CuePlays(u"Ambient: Menu Select"), 1u);
}

TEST_F(PopupTest, APopupThatAnotherSlotMayNotAnswerIgnoresTheScriptedSlot) {
    POPUP_DIALOG p;
    // Option 7 exists and was accepted in an earlier test, so here it is the slot alone that stops
    // the answer.
    PopupScript_Start({7});
    EXPECT_EQ(Popup_Show(&p, Literal(u"Pick"), three, nullptr, nullptr, 0, 2, nullptr, 0, 0), -1)
        << "slot 13 cannot answer a popup for slot 2; the frame limit ends it";
    EXPECT_EQ(Popup_GetAnsweringSlot(&p), -1);
}

int32_t g_keepFrames;
// A frame callback's result decides whether the popup stays: 1 keeps it, 0 closes it. An option
// that is chosen still ends a popup whose callback returns 1.
int32_t KeepForever(POPUP_DIALOG*, float) {
    ++g_keepFrames;
    return 1;
}

TEST_F(PopupTest, AFrameCallbackThatKeepsThePopupHoldsItUntilAnAnswer) {
    POPUP_DIALOG p;
    g_keepFrames = 0;
    PopupScript_Start({6});
    EXPECT_EQ(Popup_Show(&p, Literal(u"Busy"), three, KeepForever, nullptr, 0, -1, nullptr, 0, 0), 6);
    EXPECT_GE(g_keepFrames, 1);
    g_keepFrames = 0;
    PopupScript_Start({});
    // With no options and no answers nothing would end this popup, so the script's frame limit
    // must. The callback runs once a frame, which gives exactly 50 calls.
    PopupScript().frameLimit = 50;
    EXPECT_EQ(Popup_Show(&p, Literal(u"Busy"), nullptr, KeepForever, nullptr, 0, -1, nullptr, 0, 0), -1);
    EXPECT_EQ(g_keepFrames, 50) << "kept for every frame of the loop: nothing answered it";
}

// Three popups opened from each other's frame callbacks, each closing in turn.
struct NESTED {
    POPUP_DIALOG a, b, c;
    MENU_CONTROLLER* main = nullptr;
    // Both flags start false and are set inside the callbacks, so a callback that never runs fails
    // the test as well.
    bool secondOnTopWithFirstUnder = false;
    bool firstAlone = false;
    int32_t step = 0;
};
// The frame callbacks are plain functions without captures and reach the test's state through this
// pointer. It must be set before the first popup is shown.
NESTED* g_nested;

// The first call finds step 0, raises it to 1 and keeps the popup, so the first popup has lived
// for a frame before another covers it. The second call raises step to 2 and opens the second
// popup from inside this callback; Popup_Show does not return until that one has closed.
int32_t FirstFrame(POPUP_DIALOG*, float) {
    NESTED& n = *g_nested;
    if (n.step++ == 0) return 1;
    if (n.step == 2) {
        Popup_Show(&n.b, Literal(u"second"), nullptr, [](POPUP_DIALOG*, float) -> int32_t {
            NESTED& m = *g_nested;
            static const POPUP_OPTION ok[2] = {{TEXT_HANDLE{0x17u}, 4}, {TEXT_HANDLE{}, 0}};
            // Queued just before the third popup opens. That popup has an option of value 4, while
            // the two under it have no options to answer with.
            PopupScript_Start({4});
            EXPECT_EQ(Popup_Show(&m.c, Literal(u"third"), ok, nullptr, nullptr, 0, -1, nullptr, 0, 0), 4);
            // The third popup has closed but the second is still open, as its callback has not
            // returned yet. The chain from the controller must then be b, a, null.
            m.secondOnTopWithFirstUnder = m.main->popup == &m.b && m.b.next == &m.a && m.a.next == nullptr;
            return 0;
        }, nullptr, 0, -1, nullptr, 0, 0);
        // Runs once the second popup's loop has ended, so the first must be on top again with
        // nothing under it.
        n.firstAlone = n.main->popup == &n.a && n.a.next == nullptr;
        return 0;
    }
    return 0;
}

TEST_F(PopupTest, ClosingTheTopOfThreeNestedPopupsLeavesTheSecondOnTopWithTheFirstUnderIt) {
    NESTED n;
    n.main = Controller();
    g_nested = &n;
    PopupScript_Start({});
    Popup_Show(&n.a, Literal(u"first"), nullptr, FirstFrame, nullptr, 0, -1, nullptr, 0, 0);
    EXPECT_TRUE(n.secondOnTopWithFirstUnder);
    EXPECT_TRUE(n.firstAlone);
    EXPECT_EQ(Menu_HasPopup(Controller()), 0);
    // The pointer leads to a local, so it is cleared before n goes out of scope.
    g_nested = nullptr;
}

TEST_F(PopupTest, ADelayedPopupCountsNoLinesUntilItsDelayRunsOut) {
    POPUP_DIALOG p;
    PopupScript_Start({5});
    g_keepFrames = 0;
    // Takes the arguments of Popup_Show and two more, the last being the delay in seconds. The
    // answer is queued from the start but can't count before the delay is over: 0.5 seconds at 60
    // frames a second is 30 frames.
    EXPECT_EQ(Popup_ShowAt(&p, Literal(u"Wait"), three, KeepForever, nullptr, 0, -1, nullptr, 0, 0, nullptr, 0.5f), 5);
    EXPECT_GE(g_keepFrames, 30) << "half a second at 60 frames a second before the press counted";
}

TEST_F(PopupTest, BadStylesItemCountsAndOptionTablesAreRefusedOrCut) {
    POPUP_DIALOG p;
    PopupScript_Start({});
    // Styles run from 0 to 8, so 9 and -1 are the nearest bad values on either side. The painter
    // lookup below has the same upper limit.
    EXPECT_EQ(Popup_RunModal(&p, 9, Literal(u"x"), three, nullptr, 0.0f, nullptr, 0, -1, 6, nullptr, 0, 0), -1);
    EXPECT_EQ(Popup_RunModal(&p, -1, Literal(u"x"), three, nullptr, 0.0f, nullptr, 0, -1, 6, nullptr, 0, 0), -1);
    EXPECT_EQ(Menu_HasPopup(Controller()), 0) << "a bad style shows nothing";
    EXPECT_EQ(Painter_ForStyle(9), nullptr);
    EXPECT_NE(Painter_ForStyle(8), nullptr);
    POPUP_OPTION endless[16];
    // No entry has an empty text, so the table lacks its end mark and the count must stop by
    // itself.
    for (int32_t i = 0; i < 16; ++i) endless[i] = {TEXT_HANDLE{0x21u}, i};
    EXPECT_EQ(Popup_CountOptions(endless), POPUP_MAX_OPTIONS) << "no more than eleven are read";
    Popup_Init(&p);
    MENU_ITEM item;
    MenuItem_Init(&item);
    // The same item is added each time and duplicates are not merged, so the count climbs to
    // POPUP_MAX_ITEMS and the remaining calls leave it there.
    for (int32_t i = 0; i < 12; ++i) Popup_AddTask(&p, &item);
    EXPECT_EQ(p.itemCount, POPUP_MAX_ITEMS);
    Popup_Release(&p);
}

TEST_F(PopupTest, WithoutAFrameToRunAPopupReturnsAtOnce) {
    POPUP_DIALOG p;
    // The popup's loop needs a function that runs a frame; with none set it can't wait for an
    // answer, so the call gives -1 as a cancelled popup does.
    Popup_SetFrameFunction(nullptr);
    EXPECT_EQ(Popup_Show(&p, Literal(u"x"), three, nullptr, nullptr, 0, -1, nullptr, 0, 0), -1);
    EXPECT_EQ(Menu_HasPopup(Controller()), 0);
}

TEST_F(PopupTest, ATimedPopupClosesByItselfAfterItsTime) {
    PopupScript_Start({});
    Popup_ShowTimed(nullptr, Literal(u"Saved"), 0.5f);
    // Half a second is 30 frames at 60 a second. The range leaves room for rounding in the summed
    // frame times and for the frames that open and close the popup.
    EXPECT_GE(PopupScript().frames, 29);
    EXPECT_LE(PopupScript().frames, 32);
}

TEST_F(PopupTest, ThePainterCursorWrapsOnlyWithTheWrapFlagAndOnlyAMovePlaysTheSound) {
    POPUP_DIALOG p;
    Popup_Init(&p);
    // The painter works on the dialog's fields alone, so the popup need not be shown; the options
    // and their count must be set before the cursor can move.
    p.options = three;
    p.optionCount = 3;
    DIALOG_PAINTER* painter = Painter_ForStyle(POPUP_STYLE_BOX);
    painter->CursorUp(&p);
    EXPECT_EQ(p.selected, 0);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Move Cursor"), 0u) << "no move, no sound";
    // With the wrap flag, up from option 0 goes to 2, the last of three, and down from there
    // returns to 0.
    p.wrap = 1;
    painter->CursorUp(&p);
    EXPECT_EQ(p.selected, 2);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Move Cursor"), 1u);
    painter->CursorDown(&p);
    EXPECT_EQ(p.selected, 0);
    Popup_Release(&p);
}

TEST_F(PopupTest, SizeClassesAutosaveFramesAndTransitionClips) {
    struct SIZE {
        int32_t lines, options, expected;
    };
    // The cases sit on the limits. Class 0 still takes 5 lines with 3 options, and 6 lines need
    // class 1. Class 1 takes 12 lines with 7 options, and either 13 lines or 8 options need class
    // 2. Line counts of 0 and 301 are out of range and fall back to class 1.
    for (const SIZE s : {SIZE{4, 8, 2}, SIZE{13, 2, 2}, SIZE{5, 3, 0}, SIZE{12, 7, 1}, SIZE{6, 2, 1}, SIZE{0, 2, 1},
                         SIZE{301, 2, 1}}) {
        EXPECT_EQ(Painter_SizeClassFor(s.lines, s.options, 1), s.expected) << s.lines << " lines, " << s.options;
    }
    // The results fit fifteen frames to a second: 0.99 * 15 is 14.85, cut to 14, and a full second
    // starts again at 0.
    EXPECT_EQ(Painter_AutosaveFrame(0.99f), 14);
    EXPECT_EQ(Painter_AutosaveFrame(1.0f), 0);
    EXPECT_EQ(Painter_AutosaveFrame(0.0f), 0);
    EXPECT_EQ(Painter_TransitionClip(10, 0), 0xF6B5FD4Fu);
    EXPECT_EQ(Painter_TransitionClip(0, 2), 0u) << "pairs not listed play nothing";
}

// A mesh font of ten pixels a character in lines of 20 as the popups' font.
class PopupBoxTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        SCENE_FONT font;
        // The third and fourth values make the line height: 16 less -4 is 20.
        const float metrics[6] = {1.0f, 1.0f, 16.0f, -4.0f, 1.0f, 0.0f};
        for (int i = 0; i < 6; ++i) font.metrics[i] = metrics[i];
        // Printable ASCII only. A line feed gets no glyph, since it breaks the line and is not
        // drawn.
        for (uint16_t c = 32; c < 127; ++c) {
            SCENE_FONT_GLYPH g;
            g.character = c;
            g.advance = 10.0f;
            font.glyphs.push_back(g);
        }
        SCENE_DESC d;
        d.name = u"font";
        d.fonts.push_back(font);
        const FONT_STYLE* style = FontStyle_Get(6);
        // The archive is written under the resource that font style 6 names, so the style can find
        // it. Should the load fail, the ASSERT ends SetUp and the test body is not run.
        ASSERT_TRUE(engine.Load(Scene_WriteArchive(d, style->resource, RESOURCE_TYPE_FONT2), kFontPackage))
            << engine.lastError;
        // The style looks its font up again now that the archive is loaded; its fontId is read
        // after that and not before.
        FontStyle_Refresh();
        fontId = style->fontId;
    }
    void TearDown() override {
        // The loaded data goes first and the refresh follows, so the styles do not go on using the
        // test's font after this fixture.
        engine.contexts.clear();
        FontStyle_Refresh();
        PopupTest::TearDown();
    }
    // Opens the box painter on a dialog that is not on any controller, just to have it measure the
    // message. The font must be set before Open, and the rectangle is copied out before the dialog
    // is released.
    POPUP_RECT BoxFor(const std::u16string& message) {
        POPUP_DIALOG p;
        Popup_Init(&p);
        p.font = fontId;
        p.message = Literal(message.c_str());
        Painter_ForStyle(POPUP_STYLE_PLAINBOX)->Open(&p, nullptr);
        const POPUP_RECT r = p.rect;
        Popup_Release(&p);
        return r;
    }
    LAYOUT_TEST_ENGINE engine;
    uint32_t fontId = 0;
};

TEST_F(PopupBoxTest, AMessageOverThreeHundredHighTakesTheWideBox) {
    std::u16string tall;
    // Sixteen lines of 20 make 320, just over the limit of 300. The wide box then runs from 30 to
    // 610 and the narrow one from 130 to 510, so both are centred on 320.
    for (int32_t i = 0; i < 16; ++i) tall += u"line\n";
    const POPUP_RECT wide = BoxFor(tall);
    EXPECT_FLOAT_EQ(wide.x, 30.0f);
    EXPECT_FLOAT_EQ(wide.x + wide.width, 610.0f);
    EXPECT_FLOAT_EQ(wide.y, 90.0f) << "never above 90";
    const POPUP_RECT narrow = BoxFor(u"short");
    EXPECT_FLOAT_EQ(narrow.width, 380.0f);
    EXPECT_FLOAT_EQ(narrow.x, 130.0f);
}

// The perspective layout's callbacks: each field shows only in its own size class, the options
// up to the popup's count, the highlight only while open with options, and an item list grows
// the message by a format chosen from each item's state.
TEST_F(PopupTest, ThePerspectiveCallbacksFillOnlyTheFieldsOfTheCurrentSizeClass) {
    constexpr NAME_HASH kMain = 0x25E34963u, kSide = 0xB94A9FB2u;
    POPUP_DIALOG p;
    Popup_Init(&p);
    p.message = TEXT_HANDLE{0x21u};
    p.options = three;
    p.optionCount = 3;
    // Without the layout loaded the painter keeps the largest class.
    Painter_ForStyle(POPUP_STYLE_PERSPECTIVE)->Open(&p, nullptr);
    ASSERT_EQ(Painter_GetSizeClass(), 2);
    p.state = POPUP_STATE_OPEN;
    // A negative delay means that it has run out. The popup is never run here, so the state and
    // the delay are set by hand.
    p.inputDelay = -1.0f;
    MENU_CONTROLLER* c = Controller();
    // The callbacks find the popup through the controller, so it is hooked in directly, without
    // the popup loop.
    c->popup = &p;
    const LAYOUT_CALLBACK_TABLE* table = Popup_GetPerspectiveCallbacks();
    // Fills one field as the layout would and returns the id of its text. 0 means that the field
    // has an entry but stays empty; 0xFFFFFFFF means that the table has no entry for this element
    // and field.
    auto shown = [&](NAME_HASH element, NAME_HASH field) -> uint32_t {
        const LAYOUT_TEXT_ENTRY* entry = LayoutCallbacks_FindTextEntry(table->text, element, field);
        if (entry == nullptr) return 0xFFFFFFFFu;
        TEXT_HANDLE text;
        LAYOUT_TEXT_CONTEXT call{0, {0}, c, &text, nullptr, nullptr, nullptr, nullptr};
        LayoutCallbacks_FillText(entry, &call);
        const uint32_t id = PopupScript_TextId(text);
        TextHandle_Release(&text);
        return id;
    };
    // Turns a raw id into the form PopupScript_TextId reports, so that it can be compared with
    // what shown returns.
    auto id = [](uint32_t raw) {
        TEXT_HANDLE h;
        TextHandle_SetStaticId(&h, raw);
        return PopupScript_TextId(h);
    };
    const struct {
        NAME_HASH element, field;
        uint32_t shows;
        const char* what;
    } cases[] = {
        {kMain, 0xF9FF4161u, 0x21u, "the message of class 2"},
        {kMain, 0x17F1204Du, 0u, "class 0's message stays empty"},
        {kSide, 0x2F449652u, 0x11u, "option 0 of class 2"},
        {kSide, 0x2CC0423Cu, 0x15u, "option 2 of class 2"},
        {kSide, 0x298F54B9u, 0u, "option 3: past the popup's three"},
        {kSide, 0x0EA06C6Cu, 0u, "option 0 of class 0"},
        {kSide, 0x460BE097u, id(0xA097816Cu), "the highlight of class 2 while open"},
        {kSide, 0xA80581BBu, 0u, "class 0's highlight"},
        {kMain, 0x2F449652u, 0xFFFFFFFFu, "an option field on the main element has no entry"},
    };
    for (const auto& k : cases) EXPECT_EQ(shown(k.element, k.field), k.shows) << k.what;
    p.state = POPUP_STATE_OPENING;
    EXPECT_EQ(shown(kSide, 0x460BE097u), 0u) << "no highlight before the popup is open";
    p.state = POPUP_STATE_OPEN;
    p.inputDelay = 0.5f;
    EXPECT_EQ(shown(kSide, 0x2F449652u), 0u) << "no options while the input delay runs";
    p.inputDelay = -1.0f;

    // Panels and bars: a material of each class by name.
    auto mask = [&](const char16_t* object) -> uint32_t {
        // The list ends at a null function. Names are compared by hash, since an entry's object
        // name need not be spelled as it is here to match.
        for (const LAYOUT_OBJECT_ENTRY* e = table->objects; e->function != nullptr; ++e) {
            if (Hash_Wide(e->object) != Hash_Wide(object)) continue;
            MATERIAL m{};
            // A starting value that is neither 0 (hidden) nor all ones (shown). If the callback
            // leaves the mask alone, or no entry matches, this value comes back and both kinds of
            // check fail.
            m.layerMask = 0x12345678u;
            LAYOUT_NODE_CONTEXT call{0, {e->user}, c, &m};
            e->function(&call);
            return m.layerMask;
        }
        return 0x12345678u;
    };
    // The number at the end of a name is the size class plus one: 3 belongs to the current class
    // 2, and 1 to class 0, which is hidden.
    EXPECT_EQ(mask(u"mat_panel_main3"), 0xFFFFFFFFu);
    EXPECT_EQ(mask(u"mat_panel_side1"), 0u);
    EXPECT_EQ(mask(u"mat_mask3"), 0xFFFFFFFFu);
    EXPECT_EQ(mask(u"mat_bar_highlight3"), 0xFFFFFFFFu);
    p.state = POPUP_STATE_CLOSING;
    EXPECT_EQ(mask(u"mat_bar_highlight3"), 0u) << "the bar goes when the popup closes";
    EXPECT_EQ(mask(u"mat_panel_main3"), 0xFFFFFFFFu) << "the panel stays";
    p.state = POPUP_STATE_OPEN;

    // Items: each shown labelled item adds a line by its state's format (state 2 its own, a
    // running item its blink timer's, which Open reset to frame 0).
    p.options = nullptr;
    p.optionCount = 0;
    // The items are written straight into the dialog. The steps below build on each other: with
    // both shown the second item's format leads, hiding it leaves the first item's, and taking the
    // first label away leaves the plain message.
    p.itemCount = 2;
    p.items[0].label = TEXT_HANDLE{0x31u};
    p.items[0].state = 2;
    p.items[1].label = TEXT_HANDLE{0x33u};
    p.items[1].state = 0;
    EXPECT_EQ(shown(kMain, 0xF9FF4161u), id(0x7D45AB2Au)) << "the last line's format leads";
    p.items[1].hidden = 1;
    EXPECT_EQ(shown(kMain, 0xF9FF4161u), id(0x0B1BDDC6u)) << "a hidden item adds nothing";
    p.items[0].label = TEXT_HANDLE{};
    EXPECT_EQ(shown(kMain, 0xF9FF4161u), 0x21u) << "an unlabelled item adds nothing";
    for (MENU_ITEM& item : p.items) item.label = TEXT_HANDLE{};
    // The popup is a local, so the controller must let go of it before the test ends; the check
    // after it covers the case of no popup.
    c->popup = nullptr;
    EXPECT_EQ(shown(kMain, 0xF9FF4161u), 0u) << "without a popup nothing shows";
}

// The help overlay popup: it opens the page's help lines, the stick scrolls them (no option
// cursor), the help button closes it as cancelled and its finish closes the overlay's list.
struct HELP_RUN {
    int32_t frame = 0;
    // Stays -1 if the loop ends before the frame on which the list is read.
    int32_t firstLineSeen = -1;
    int32_t readyWhileOpen = 0;
};
HELP_RUN g_help;

bool HelpFrame(MENU_CONTROLLER* menu) {
    HELP_RUN& h = g_help;
    ++h.frame;
    // The frame number is raised before this is read, so entry 0 is not used. Down is held on
    // frames 1, 3 and 5 and up on frame 7, with an empty frame after each so that the next counts
    // as a new press.
    const uint32_t held[] = {0, MENU_BUTTON_DOWN, 0, MENU_BUTTON_DOWN, 0, MENU_BUTTON_DOWN, 0, MENU_BUTTON_UP, 0, 0, 0};
    PopupScript_Hold(h.frame < 11 ? held[h.frame] : (h.frame == 11 ? MENU_BUTTON_HELP : 0u));
    // Read on frame 10, when the scrolling is over and the help button of frame 11 has not closed
    // the overlay yet.
    if (h.frame == 10) {
        h.firstLineSeen = HelpOverlay_GetList()->firstLine;
        h.readyWhileOpen = HelpOverlay_GetList()->ready;
    }
    const bool running = PopupScript_Frame(menu);
    PopupScript().pressedLast = 0;  // the held buttons above are this test's, not the script's
    // The limit of 200 ends the loop even if the help button fails to close the popup; the check
    // for 11 frames then fails instead of the test hanging.
    return running && h.frame < 200;
}

TEST_F(PopupTest, TheHelpOverlayPopupScrollsThePagesHelpLinesAndTheHelpButtonClosesIt) {
    const TEXT_HANDLE first = Literal(u"Help");
    // Ten lines are more than the overlay shows at once, so there is room to scroll down three
    // times.
    const TEXT_HANDLE lines = Literal(u"one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten");
    TEXT_HANDLE texts[2] = {first, lines};
    MENU_DEFINITION helped = Definition(u"Helped", 0, true);
    helped.helpTexts = texts;
    Menu_Replace(Controller(), &helped);
    Menu_SetHelpTexts(Controller(), first, lines);
    PopupScript_Start({});
    // Takes the place of the script's own frame function, so it must come after PopupScript_Start.
    // HelpFrame still calls PopupScript_Frame to do the frame's work.
    Popup_SetFrameFunction(HelpFrame);
    g_help = HELP_RUN{};
    POPUP_DIALOG p;
    Popup_Init(&p);
    EXPECT_EQ(Popup_ShowWithKind(&p, TEXT_HANDLE{}, nullptr, nullptr, nullptr, 0, -1, nullptr, 0, 0, POPUP_STYLE_HELPOVERLAY), -1)
        << "no options: closed by the help button";
    EXPECT_EQ(g_help.frame, 11) << "the help button's frame ended it";
    EXPECT_EQ(g_help.readyWhileOpen, 1);
    EXPECT_EQ(g_help.firstLineSeen, 2) << "three lines down, one up";
    EXPECT_EQ(HelpOverlay_GetList()->ready, 0) << "the finished popup closed the overlay";
    Popup_Release(&p);
    Menu_SetHelpTexts(Controller(), TEXT_HANDLE{}, TEXT_HANDLE{});
    // The helped definition and its text array are locals, so root goes back on the controller
    // before they end. The two handles are released last, once the page no longer shows them.
    Menu_Replace(Controller(), &root);
    for (TEXT_HANDLE t : {first, lines}) TextHandle_Release(&t);
}

// A plain lookup that needs no menus, hence no fixture. The highest options found, 2, 6 and 10,
// fit classes of three, seven and eleven options. The same field gives -1 in another class, and so
// do class 3 and field 0.
TEST(PopupPainterTest, ThePointersOptionFieldsAnswerOnlyInTheirOwnSizeClass) {
    const struct {
        int32_t sizeClass;
        uint32_t field;
        int32_t option;
    } cases[] = {
        {0, 0x907466DFu, 0}, {0, 0x7C4FF840u, 2}, {1, 0x7C4FF840u, -1}, {1, 0x85255031u, 6},
        {2, 0xDE611F43u, 10}, {2, 0x907466DFu, -1}, {3, 0x907466DFu, -1}, {2, 0u, -1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Painter_OptionForField(k.sizeClass, k.field), k.option) << k.sizeClass << " " << std::hex << k.field;
}

// Names made for hashes: readable prefix, a suffix of '0'..'?', the same hash exact and folded.
TEST(HashNameTest, AMadeNameHashesToItsTargetBothWaysAndKeepsItsPrefix) {
    for (NAME_HASH target : {0x00000000u, 0xFFFFFFFFu, 0x907466DFu, 0x25E34963u, 0x12345678u}) {
        for (const char16_t* prefix : {u"P", u"POPUP_OPTION_", u"X_9"}) {
            const std::u16string name = HashName_Make(prefix, target);
            EXPECT_EQ(Hash_Wide(name.c_str()), target) << std::hex << target;
            EXPECT_EQ(Hash_WideNoCase(name.c_str()), target) << std::hex << target;
            EXPECT_EQ(name.compare(0, std::char_traits<char16_t>::length(prefix), prefix), 0);
            // The characters from '0' to '?' include no letters, so folding case leaves the suffix
            // as it is. With a prefix free of small letters, the exact and the folded hash are
            // therefore the same.
            for (size_t i = std::char_traits<char16_t>::length(prefix); i < name.size(); ++i)
                EXPECT_TRUE(name[i] >= u'0' && name[i] <= u'?');
        }
    }
    EXPECT_THROW(HashName_Make(u"", 1u), std::invalid_argument);
    EXPECT_THROW(HashName_Make(u"popup", 1u), std::invalid_argument) << "folding would change a small letter";
}

}  // namespace

namespace {

// The notice window takes no input and holds no menu: the controller has no popup while it shows,
// its text changes in place, and closing a closed one is nothing.
TEST_F(PopupTest, TheNoticeWindowShowsOverTheMenusWithoutTakingThem) {
    // Starts from popups with no notice open, whatever ran before.
    MenuPopups_Init();
    EXPECT_EQ(MessageBox_IsNoticeOpen(), 0);
    MessageBox_OpenNotice(0x51u, 70, 115, 500, 268);
    EXPECT_EQ(MessageBox_IsNoticeOpen(), 1);
    EXPECT_EQ(MessageBox_GetNoticeTextId(), 0x51u);
    EXPECT_EQ(Menu_HasPopup(Controller()), 0) << "the menus under the notice keep their input";
    MessageBox_SetNoticeText(0x53u);
    // The new text replaces the old one while the window stays open, with no second call to open
    // it.
    EXPECT_EQ(MessageBox_GetNoticeTextId(), 0x53u);
    MessageBox_DrawNotice();
    MessageBox_CloseNotice();
    EXPECT_EQ(MessageBox_IsNoticeOpen(), 0);
    EXPECT_EQ(MessageBox_GetNoticeTextId(), 0u);
    EXPECT_EQ(MessageBox_GetLastNoticeTextId(), 0x53u) << "the text shown last is kept";
    MessageBox_CloseNotice();
    // Setting a text while no notice is open must be ignored; otherwise 0x55, which was never
    // shown, would be reported as the last text.
    MessageBox_SetNoticeText(0x55u);
    EXPECT_EQ(MessageBox_GetLastNoticeTextId(), 0x53u) << "a closed notice's text is not set";
}

}  // namespace
