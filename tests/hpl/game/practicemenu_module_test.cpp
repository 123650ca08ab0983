// The play practice menu over a practice game run by the real game module: the practice button
// opens it, choices reach the practice settings when it closes, and its lists stop at their ends.
#include "hpl/code/menus/practicemenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playpractice.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/display/display.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/textbox.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaybyname.h"
#include "common/code/overlay2/overlaymanager.h"
#include "basketball/code/ai/teamai.h"
#include "hpl/code/game/game.h"
#include "basketball/code/ai/playnames.h"
#include "tests/support/loaded_archive.h"
#include "tests/support/module_game.h"
#include "tools/menus/ingamemenuwriter.h"

namespace {

// A page with no callbacks or items of its own, there so that the controller has something to be
// created on. The practice menu and Game_Menu are the pages the tests look for on top.
const MENU_DEFINITION kRoot = Menu_StandardPage(u"PracticeMenuTestRoot", nullptr, nullptr, 0);

// Adds a menu controller and a freshly reset practice menu to the running module game. The tests
// drive the menu with events sent to that controller and read the outcome in two places:
// PracticeMenu_GetState() for what the open menu holds, and the PlayPractice getters for what has
// reached the practice settings.
class PracticeMenuModuleTest : public ModuleGameTest {
protected:
    // The base fixture comes first, then the menu system, then the controller, which can only be
    // created once Menu_Init has run. A negative id means that no controller was made, so the test
    // stops there.
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        PracticeMenu_Reset();
        Menu_Init();
        id_ = Menu_CreateController(&kRoot, 0x7070u);
        ASSERT_GE(id_, 0);
    }
    // Undoes SetUp in reverse order. The practice menu is reset again here because its state is
    // global and would otherwise carry the cursor, playbook and chosen play into the next test.
    void TearDown() override
    {
        Menu_DestroyController(id_);
        Menu_Shutdown();
        PracticeMenu_Reset();
        ModuleGameTest::TearDown();
    }
    // Looks the controller up by its id on every call, so the fixture holds no pointer that could
    // outlast it.
    MENU_CONTROLLER* C() const { return Menu_GetControllerById(id_); }
    // The type and practice kind must be in the settings before the game starts. Kind 4 is play
    // practice, the kind that shows this menu's help bar. A failed ASSERT in here leaves just this
    // helper, which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    void StartPractice()
    {
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 4;
        s->subType = 0;
        GameSettings_SetPracticeKind(4);
        ASSERT_TRUE(StartFromGameScreen(C(), 3));
    }
    // The practice button on pad 0 through the game screen's update.
    void PressPractice()
    {
        // Bit 1 is the practice button. It is held for exactly one update and then cleared, so
        // that a later frame does not read it as a new press.
        InputSync_Get()->slots[0].applied.pressed = 2u;
        Game_MenuUpdate(C());
        InputSync_Get()->slots[0].applied.pressed = 0;
    }
    void Idle()
    {
        // Three frames are enough for a highlight or opening animation to finish. The main menu
        // holds back moves and the back button while one runs, so a test idles before sending the
        // next event it wants obeyed.
        for (int32_t i = 0; i < 3; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_FRAME);
    }
    // Menu_CreateController's success is tested as an id of 0 or more, so -1 stands for no
    // controller.
    int32_t id_ = -1;
};

// Walks the whole path of a choice: entry 0 to entry 2, into the defence list, back to entry 0,
// and out through confirm. The setting is read before, during and after, to show that it changes
// at the close and not at the choice.
TEST_F(PracticeMenuModuleTest, ThePracticeButtonOpensTheMenuAndAChosenDefenceReachesTheSettingsOnResume)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    ASSERT_EQ(PlayPractice_GetDefence(), PLAY_PRACTICE_DEFENCE_SET);
    PressPractice();
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    EXPECT_EQ(PracticeMenu_GetState()->open, 1);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    // Sent without idling after the first move, so it is dropped rather than queued: the cursor
    // stays on 1 even after the next Idle, and a third event is needed to reach entry 2.
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    ASSERT_EQ(PracticeMenu_GetState()->cursor, 1) << "the second move came during the highlight and was held";
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    // The list offered is that of the defending team. Side 1 means the home team attacks, so the
    // away team's defence menu must open.
    const int32_t home = PlayPractice_GetOffenceSide() == 1;
    ASSERT_EQ(Menu_GetTop(C()), home ? &PlayPracticeMenu_AwayDefenseMenu : &PlayPracticeMenu_HomeDefenseMenu);
    // The list opens on row 0, so three steps down reach row 3. These moves need no idling between
    // them, unlike those of the main menu.
    for (int32_t i = 0; i < 3; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_DOWN);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    EXPECT_EQ(PlayPractice_GetDefence(), PLAY_PRACTICE_DEFENCE_SET) << "nothing applied while the menu is open";
    Idle();
    // Takes the cursor from 2 through 1 to 0, the entry whose confirm closes the menu and applies
    // what was chosen.
    for (int32_t i = 0; i < 2; ++i) {
        Menu_SendEvent(C(), 0, MENU_EVENT_LEFT);
        Idle();
    }
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(C()), &Game_Menu);
    EXPECT_EQ(PlayPractice_GetDefence(), 2) << "row 3: the second defence set";
    EXPECT_EQ(PracticeMenu_GetState()->open, 0);
}

TEST_F(PracticeMenuModuleTest, SwitchingSidesRestartsTheAttemptAndBackDuringAnAnimationKeepsTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    // Read before the menu opens, since the later checks compare the new side with this one.
    const int32_t side = PlayPractice_GetOffenceSide();
    PressPractice();
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    Menu_SendEvent(C(), 0, MENU_EVENT_BACK);
    EXPECT_EQ(Menu_GetTop(C()), &PlayPracticeMenu) << "back while the highlight moves";
    Idle();
    // The cursor already stands on 1 from the move above, so three more moves bring it to 4, the
    // entry that switches sides and returns to the game.
    for (int32_t i = 0; i < 3; ++i) {
        Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
        Idle();
    }
    ASSERT_EQ(PracticeMenu_GetState()->cursor, 4);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(C()), &Game_Menu);
    EXPECT_EQ(PlayPractice_GetOffenceSide(), side == 1 ? 0 : 1);
    ASSERT_NE(PlayPractice_GetOffenceTeam(), nullptr);
    // After the switch the home team attacks exactly when it did not before, so the comparison is
    // with side != 1. With side 1 at the start, the attacking record must no longer be the home
    // one.
    EXPECT_EQ(PlayPractice_GetOffenceTeam() == TeamAI_GetHomeRecord(), side != 1) << "the other team attacks now";
}

TEST_F(PracticeMenuModuleTest, TheNoneRowClearsThePlayAndTheListStopsAtItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    // Starts from a play that is not 0, so that the 0 read at the end can only come from the none
    // row having been applied.
    PlayPractice_SetPlay(0x30001u);
    PressPractice();
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    // The pointer refers to the menu's live state and is kept for the rest of the test; the checks
    // below see every change through it without asking again.
    const PRACTICE_MENU_STATE* s = PracticeMenu_GetState();
    ASSERT_GE(s->playbook, 0);
    // Event 14 steps to the next playbook and 15 back, wrapping round the 32 books.
    const int32_t book = s->playbook;
    // MENU_EVENT_PREVIOUS is the event that raises the book number and MENU_EVENT_NEXT the one
    // that lowers it. The remainder covers the wrap: from book 31 the next is 0.
    Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(s->playbook, (book + 1) % 32) << "event 14: the next book";
    Menu_SendEvent(C(), 0, MENU_EVENT_NEXT);
    EXPECT_EQ(s->playbook, book) << "event 15: back again";
    // The quick-play book: "none" and four plays; moving on never passes the last row.
    while (s->playbook != PRACTICE_MENU_QUICK_BOOK) Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);
    // Five rows are numbered 0 to 4, so row 5 is the first one past the list and gets the
    // out-of-range text.
    ASSERT_EQ(PracticeMenu_CountRows(PRACTICE_MENU_QUICK_BOOK, PRACTICE_MENU_ALL_PLAYS), 5);
    EXPECT_EQ(PracticeMenu_PlayRowText(5).word, 0xCD233CFFu) << "past the list";
    // Eight steps are more than the four that lead to the last row, so the extra ones show that
    // the cursor stops instead of wrapping. The top row stays 0 because the short list does not
    // scroll.
    for (int32_t i = 0; i < 8; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_DOWN);
    EXPECT_EQ(s->playRow, 4);
    EXPECT_EQ(s->playTop, 0);
    for (int32_t i = 0; i < 8; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_UP);
    EXPECT_EQ(s->playRow, 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    // The choice is so far in the menu's own state. Moving back to entry 0 and confirming there is
    // what carries it to the practice settings checked last.
    EXPECT_EQ(s->play, 0u) << "the none row";
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_LEFT);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(PlayPractice_GetPlay(), 0u);
}

// Runs both cases in one game, each opening the menu and resuming at once from entry 0. The first
// reference names a play that no playbook holds and comes back as 0; the second is a quick play
// and comes back unchanged.
TEST_F(PracticeMenuModuleTest, ResumingDropsAPlayNoPlaybookListsAndKeepsAQuickPlay)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    for (const PLAY_REF play : {PlayRef_Make(1, 0x7777), PlayRef_Make(PLAY_SOURCE_QUICK, 2)}) {
        PlayPractice_SetPlay(play);
        PressPractice();
        ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
        Idle();
        ASSERT_EQ(PracticeMenu_GetState()->cursor, 0);
        Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
        ASSERT_EQ(Menu_GetTop(C()), &Game_Menu);
        EXPECT_EQ(PlayPractice_GetPlay(), PlayRef_IsQuick(play) ? play : 0u) << play;
    }
}

// PracticeOverlay_Draw is what starts and stops the bar, so it is called again after each change
// before the bar is looked up.
TEST_F(PracticeMenuModuleTest, TheHelpBarShowsWhileTheMenuIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    PracticeOverlay_Draw();
    EXPECT_EQ(Overlay_IsShowingByName(u"help_bar_pp"), 1);
    PressPractice();
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    PracticeOverlay_Draw();
    EXPECT_EQ(Overlay_IsShowingByName(u"help_bar_pp"), 0);
    // The kind is changed before the menu is popped. With the menu closed again, the practice kind
    // is the one reason left for the bar to stay away.
    GameSettings_SetPracticeKind(1);
    Menu_Pop(C());
    PracticeOverlay_Draw();
    EXPECT_EQ(Overlay_IsShowingByName(u"help_bar_pp"), 0) << "only in play practice";
}

// The in-game menus' layouts as the game data carries them.
bool LoadMenuLayouts(LOADED_ARCHIVE* archive)
{
    // Builds the archive in memory and loads it into the caller's object. That object has to
    // outlive the use of the layouts, so the tests that call this stop the game before their local
    // archive goes out of scope.
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    InGameMenuWriter_AddLayouts(&w, dram);
    return archive->Load("ingamemenus.iff", w.WriteStatic(), 0, u"in-game menus test");
}

// The static text id a field of the page's layout shows through the page's callbacks.
uint32_t FieldText(MENU_CONTROLLER* menu, LAYOUT_INSTANCE* layout, const char* element, const char* field = "label")
{
    // Entries are found by the hashes of element and field name. A missing entry gives 0, which no
    // expected static id equals, since those are compared with bit 0 set: 0x9B9C1022 is expected
    // as 0x9B9C1023.
    const LAYOUT_TEXT_ENTRY* e = LayoutCallbacks_FindTextEntry(layout->textEntries, Hash_Narrow(element), Hash_Narrow(field));
    if (e == nullptr) return 0;
    TEXT_HANDLE text;
    TEXT_BOX style{};
    LAYOUT_TEXT_CONTEXT call{layout->name, {0}, menu, &text, &style, nullptr, layout, nullptr};
    LayoutCallbacks_FillText(e, &call);
    // The word is copied out before the handle is released.
    const uint32_t word = text.word;
    TextHandle_Release(&text);
    return word;
}

// An element (the panel unless named) plays the clip when its times are the clip's.
bool Plays(LAYOUT_INSTANCE* layout, const char16_t* clip, const char* element = "panel")
{
    // Exact float comparison works because both sides go through the same frame-to-seconds
    // conversion. It tells which clip was set, not how far it has played, so it still holds after
    // the clip has ended. A missing element or clip counts as not playing.
    const LAYOUT_SCENE_ELEMENT* panel = Layout_FindElement(layout, Hash_Narrow(element));
    const LAYOUT_CLIP_ELEMENT* c = Layout_FindClip(layout, Hash_Wide(clip));
    return panel != nullptr && c != nullptr && panel->start == Layout_FramesToSeconds(c->startFrame) &&
           panel->end == Layout_FramesToSeconds(c->endFrame);
}

TEST_F(PracticeMenuModuleTest, ThePanelPlaysTheClipsOfItsMovesAndItsCaptionsFollowTheCursorAndThePanel)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    LOADED_ARCHIVE archive;
    // Loaded before the practice button is pressed, so that the page finds its layout as it opens.
    ASSERT_TRUE(LoadMenuLayouts(&archive)) << archive.error;
    PressPractice();
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(C());
    ASSERT_NE(layout, nullptr) << "the game data's \"playpractice_main\"";
    EXPECT_EQ(Menu_IsHelpButtonOff(C()), 1) << "the menu shows its own help";
    Idle();
    EXPECT_TRUE(Plays(layout, u"highlight_0")) << "the opening highlights the saved entry";
    EXPECT_EQ(FieldText(C(), layout, "caption"), 0x9B9C1022u | 1u);
    EXPECT_EQ(FieldText(C(), layout, "state"), 0x608D2B9Eu | 1u);
    EXPECT_EQ(FieldText(C(), layout, "hint"), 0x2F9142F1u | 1u);
    // The summary's fixed lines and other fields, the playbook's name, and each entry's second caption.
    const struct {
        const char* element;
        const char* field;
        uint32_t text;
    } fixed[] = {
        {"summary", "line_0", 0xCABB156Du}, {"summary", "line_1", 0xC86A28F1u}, {"summary", "line_2", 0x21AF5C74u},
        {"summary", "note", 0x066E17D0u},   {"entry_0", "detail", 0x693DD134u}, {"entry_1", "detail", 0x3728BB21u},
        {"entry_4", "detail", 0x56ECCF20u}, {"entry_1", "label", 0xA0FD7ED7u},
    };
    for (const auto& f : fixed) EXPECT_EQ(FieldText(C(), layout, f.element, f.field), f.text | 1u) << f.element << " " << f.field;
    const int32_t book = PracticeMenu_GetState()->playbook;
    // Just the numbered books below the quick-play book have a name to show. For no book, or the
    // quick-play book, the field's word is expected to be 0.
    EXPECT_EQ(FieldText(C(), layout, "summary", "playbook"),
              book >= 0 && book < PRACTICE_MENU_QUICK_BOOK ? PlayList_GetName(book).word : 0u) << "the playbook of the practice";
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    // Checked before idling, since the clip has to start on the very event that moves the cursor.
    // The moves go 0, 1, 2 and back to 1, which is why the caption below is entry 1's.
    EXPECT_TRUE(Plays(layout, u"move_0_1"));
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    EXPECT_TRUE(Plays(layout, u"move_1_2"));
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_LEFT);
    EXPECT_TRUE(Plays(layout, u"move_2_1")) << "the way back has its own clip";
    EXPECT_EQ(FieldText(C(), layout, "caption"), 0x3D3D97A1u | 1u) << "the caption of entry 1";
    Idle();
    // The panel button hides the panel and shows it again.
    InputSync_Get()->slots[0].applied.pressed = 0x10u;
    // A single frame with the bit set, so that the panel toggles once; further frames with it
    // still set could toggle it again.
    Menu_SendEvent(C(), 0, MENU_EVENT_FRAME);
    InputSync_Get()->slots[0].applied.pressed = 0;
    EXPECT_TRUE(Plays(layout, u"panel_hide"));
    Menu_SendEvent(C(), 0, MENU_EVENT_FRAME);
    // One frame after the hide clip began the state has reached 2, the hidden panel, and the hint
    // changes with it.
    EXPECT_EQ(PracticeMenu_GetState()->animation, 2);
    EXPECT_EQ(FieldText(C(), layout, "hint"), 0x07BCC6F4u | 1u) << "the hidden panel's hint";
    InputSync_Get()->slots[0].applied.pressed = 0x10u;
    Menu_SendEvent(C(), 0, MENU_EVENT_FRAME);
    InputSync_Get()->slots[0].applied.pressed = 0;
    EXPECT_TRUE(Plays(layout, u"panel_show"));
    Idle();
    // The defence list highlights its row as it opens and as the cursor moves.
    Menu_SendEvent(C(), 0, MENU_EVENT_RIGHT);
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    LAYOUT_INSTANCE* list = Menu_GetLayout(C());
    ASSERT_NE(list, nullptr);
    // The practice still has its starting defence, PLAY_PRACTICE_DEFENCE_SET, which belongs to row
    // 0.
    EXPECT_TRUE(Plays(list, u"highlight", "row_0"));
    Menu_SendEvent(C(), 0, MENU_EVENT_DOWN);
    EXPECT_TRUE(Plays(list, u"highlight", "row_1"));
    Menu_SendEvent(C(), 0, MENU_EVENT_BACK);
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    // Returning to the main menu animates too, and back is refused meanwhile, so the menu must
    // settle before the second back can close it.
    Idle();
    Menu_SendEvent(C(), 0, MENU_EVENT_BACK);
    EXPECT_EQ(Menu_GetTop(C()), &Game_Menu);
    EXPECT_EQ(Menu_IsHelpButtonOff(C()), 0) << "the game screen's help button is back";
    // The archive is a local and is destroyed at the end of this body, ahead of TearDown, so the
    // game is stopped here while the layouts are still loaded.
    StopGame();
}

TEST_F(PracticeMenuModuleTest, OnAWideDisplayTheHelpBarIsItsWidescreenVariant)
{
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    LOADED_ARCHIVE archive;
    ASSERT_TRUE(LoadMenuLayouts(&archive)) << archive.error;
    // The aspect record is shared by the whole program, so its value is kept and put back before
    // the test ends.
    const int32_t wide = Display_GetAspect()->widescreen;
    Display_GetAspect()->widescreen = 1;
    PracticeOverlay_Draw();
    // The wide bar has an id of its own. Finding it and not the plain one shows that the variant
    // replaces the normal bar instead of joining it.
    EXPECT_NE(Overlay_Find(0, Overlay_WideId(u"help_bar_pp")), nullptr) << "the game data's \"help_bar_pp_wide\"";
    EXPECT_EQ(Overlay_Find(0, Hash_Wide(u"help_bar_pp")), nullptr);
    PressPractice();
    ASSERT_EQ(Menu_GetTop(C()), &PlayPracticeMenu);
    PracticeOverlay_Draw();
    EXPECT_EQ(Overlay_IsShowingByName(u"help_bar_pp"), 0) << "stopped while the menu is up";
    Display_GetAspect()->widescreen = wide;
    Menu_Pop(C());
    StopGame();
}

// Needs no game or controller: these are the mappings between rows, defence values and texts.
TEST(PracticeMenuRows, DefencesShowAndChooseByTheirRows)
{
    const struct {
        // Values from 1 up are shown one row further on, so 1 is on row 2 and 5 on row 6. Both 0
        // and the set value show row 0, while -1 and the unknown 40 fall to row 1, none.
        int32_t defence, row;
    } kShown[] = {{0, 0}, {PLAY_PRACTICE_DEFENCE_SET, 0}, {-1, 1}, {1, 2}, {5, 6}, {9, 10}, {40, 1}};
    for (const auto& k : kShown) EXPECT_EQ(PracticeMenu_DefenceRow(k.defence), k.row) << k.defence;
    // From row 2 on, the value is the row less 2, so row 3 gives 1. The settings read 2 after that
    // row is chosen in the menu, so this result is not the number PlayPractice_GetDefence returns.
    const int32_t kChosen[PRACTICE_MENU_DEFENCE_ROWS] = {PLAY_PRACTICE_DEFENCE_SET, -1, 0, 1, 2, 3, 4};
    for (int32_t r = 0; r < PRACTICE_MENU_DEFENCE_ROWS; ++r) EXPECT_EQ(PracticeMenu_RowDefence(r), kChosen[r]) << r;
    // Plays are counted without the none row: the quick book's four plays are 0 to 3, so 4 is
    // already past the end.
    EXPECT_EQ(PracticeMenu_GetPlay(PRACTICE_MENU_QUICK_BOOK, PRACTICE_MENU_ALL_PLAYS, 4), 0u) << "past the list";
    EXPECT_EQ(PracticeMenu_DefenceRowText(1).word, 0xCB22C9ADu) << "none";
    EXPECT_EQ(PracticeMenu_DefenceRowText(7).word, 0xCD233CFFu) << "past the rows";
    // The set rows name the defence calls, each its own (not the no-play answer a play lookup gives).
    std::vector<uint32_t> names;
    for (int32_t r = 2; r < PRACTICE_MENU_DEFENCE_ROWS; ++r) {
        TEXT_HANDLE call;
        // Row 2 is call 0 of group 5 and row 6 is call 4, the same offset of 2 as in the table
        // above.
        QuickPlay_GetPlayName(&call, PlayId_Make(5, r - 2));
        EXPECT_EQ(PracticeMenu_DefenceRowText(r).word, call.word) << r;
        EXPECT_NE(call.word, static_cast<uint32_t>(QUICKPLAY_TEXT_NO_PLAY)) << r;
        // Counted before the name is added, so a match could only come from an earlier row.
        EXPECT_EQ(std::count(names.begin(), names.end(), call.word), 0) << r;
        names.push_back(call.word);
    }
    // Depends on the practice menu being in its reset state, with no playbook selected.
    EXPECT_EQ(PracticeMenu_PlayRowText(0).word, 0xCB22C9ADu) << "no playbook chosen yet: only the none row";
    EXPECT_EQ(PracticeMenu_PlayRowText(1).word, 0xCD233CFFu);
    // Books run from 0 to 31, so -1 and 32 are the nearest numbers outside on either side; both
    // count no plays.
    EXPECT_EQ(PracticeMenu_CountPlays(-1, PRACTICE_MENU_ALL_PLAYS), 0);
    EXPECT_EQ(PracticeMenu_CountPlays(32, PRACTICE_MENU_ALL_PLAYS), 0);
}

}  // namespace
