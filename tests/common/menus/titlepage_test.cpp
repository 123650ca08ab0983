// The title page's screen on the menu engine: the idle count and the pad hand-over on every input
// slot, the accept by the select button or a click, and a fresh state each time it is shown.
#include "common/code/menus/messagebar.h"
#include "common/code/menus/titlepage.h"

#include <gtest/gtest.h>

#include "common/code/menus/menudefinition.h"
#include "common/code/shell/bootup.h"
#include "common/code/shell/profile.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "core/hash.h"
#include "tests/support/menu_fixture.h"
#include "common/code/shell/demo.h"
#include "tools/text/textwriter.h"

#include <vector>

namespace {

class TitlePageTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_GT(Start(&TitlePage_Menu), 0);
    }
    void TearDown() override
    {
        Bootup_SetAudioFlag(1);
        MenuFixture::TearDown();
    }
    static const TITLEPAGE_INFO* Info() { return TitlePage_GetInfo(); }
};

TEST_F(TitlePageTest, TheElementNameIsTheHashOfTitle) { EXPECT_EQ(Hash_Wide(u"title"), TITLEPAGE_ELEMENT_NAME); }

TEST_F(TitlePageTest, APressOnAnyInputSlotRestartsTheIdleCountAndTakesTheMenu)
{
    for (int32_t slot : {0, 6, INPUT_SLOT_COUNT - 1}) {
        SCOPED_TRACE(slot);
        const float from = Info()->idleTimer;
        for (int32_t i = 0; i < 120; ++i) Frame();
        EXPECT_NEAR(from - Info()->idleTimer, 120 * kFrameTime, 1e-3f) << "the count runs down by the frame time";
        Tap(slot, 0x40u);  // not a button the page acts on
        Frame();
        EXPECT_FLOAT_EQ(Info()->idleTimer, TITLEPAGE_IDLE_SECONDS - kFrameTime) << "the count starts again";
        EXPECT_EQ(Menu_GetPad(Controller()), slot) << "the slot that pressed owns the screens that follow";
    }
    EXPECT_EQ(Menu_GetTop(Controller()), &TitlePage_Menu);
}

// (The boot music's release through the program is checked with the program's own loading
// manager in the shell's tests; here the audio archive is already let go.)
TEST_F(TitlePageTest, SelectOrAClickStartsTheStartUpSequenceOverTheTitle)
{
    struct CASE {
        const char* name;
        bool click;
    };
    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1) << "a profile in use: the quick start opens no name entry";
    for (const CASE& c : {CASE{"select button", false}, CASE{"pointer click", true}}) {
        SCOPED_TRACE(c.name);
        Bootup_SetAudioFlag(0);
        Menu_GotoRoot(Controller(), &TitlePage_Menu);
        if (c.click) {
            Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
        } else {
            Tap(3, MENU_BUTTON_SELECT);
            Frame();
        }
        EXPECT_EQ(Menu_GetTop(Controller()), &StartupMenu);
        EXPECT_EQ(Controller()->depth, 1) << "the title page stays below as the root";
    }
    Menu_GotoRoot(Controller(), &TitlePage_Menu);
    Profile_ResetModuleForTest();
    Startup_Reset();
    TeamSelect_Reset();
}

TEST_F(TitlePageTest, ShowingThePageAgainClearsAnOverrideAndRestartsTheCounts)
{
    alignas(16) static uint8_t texture[256];
    for (int32_t i = 0; i < 90; ++i) Frame();
    TitlePage_SetBackdropTexture(reinterpret_cast<TEXTURE_RECORD*>(texture));
    EXPECT_EQ(Info()->backdrop, reinterpret_cast<TEXTURE_RECORD*>(texture));
    const int32_t shows = Info()->shows;
    MessageBar_Init();
    TEXT_HANDLE notice;
    TextHandle_SetStaticId(&notice, 0x1234u);
    NOTICE(notice);
    ASSERT_NE(MessageBar_GetFirstQueued(), nullptr);
    Menu_GotoRoot(Controller(), &TitlePage_Menu);
    EXPECT_EQ(Info()->shows, shows + 1);
    EXPECT_EQ(Info()->backdrop, nullptr) << "an override does not survive a return unless set again";
    EXPECT_EQ(Info()->layout, nullptr);
    EXPECT_FLOAT_EQ(Info()->idleTimer, TITLEPAGE_IDLE_SECONDS);
    EXPECT_FLOAT_EQ(Info()->blinkPhase, 0.0f);
    EXPECT_EQ(MessageBar_GetFirstQueued(), nullptr) << "the notices are cleared on each showing";
    MessageBar_Shutdown();
}

}  // namespace

namespace {

// The sample texts word the title page's prompt and the line over the attract game, each once and
// under the id the lookup asks (static ids have their low bit set): once neither was there, and
// the prompt and the attract line drew nothing.
TEST(TitlePageTexts, TheSampleTextsWordThePromptAndTheAttractLine)
{
    for (bool german : {false, true}) {
        const std::vector<TEXT_TABLE_ROW> rows = TextSample_Rows(german);
        for (const uint32_t id : {static_cast<uint32_t>(TITLEPAGE_PROMPT_TEXT), static_cast<uint32_t>(DEMO_TEXT)}) {
            int32_t found = 0;
            for (const TEXT_TABLE_ROW& r : rows)
                if (r.id == (id | 1u) && !r.text.empty()) ++found;
            EXPECT_EQ(found, 1) << std::hex << id << (german ? " (German)" : " (English)");
        }
    }
}

}  // namespace
