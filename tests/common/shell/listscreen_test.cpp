// A list screen through the program's own wiring: GameInit on the sample folder with the software
// device behind the null window, a list menu of the sample roster's teams put on the main
// controller, and whole frames of the main loop driven by a scripted input slot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/code/menus/liststyle.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertext.h"
#include "common/code/shell/bootup.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/loading.h"
#include "common/code/menus/layout.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "file/file.h"
#include "file/win32device.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"
#include "gfx/font2.h"
#include "common/code/txt/gametext.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "host/gfx/gfx.h"
#include "host/os/os.h"
#include "host/sound/sound.h"
#include "tests/support/sample_boot.h"
#include "tests/support/startup_pad.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/headless_machine.h"
#include "tests/support/menu_cues.h"
#include "tools/menus/menuwriters.h"
#include "gfx/model.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Du;
constexpr int32_t kSlot = 13;  // not sampled from a pad

// What PickTeam saw: picked stays -1 until the list runs its action, and picks counts the calls,
// so an action that runs twice for one press shows up as 2.
struct TEAM_PICK {
    int32_t picked = -1;
    int32_t picks = 0;
};
TEAM_PICK g_pick;

int32_t TeamCount() { return Roster_GetTeamCount(); }
// The id of a row is the low 32 bits of the address of its team record. The test compares ids made
// by this same cast, so the cut on a 64-bit machine does not matter there.
uint32_t TeamId(int32_t row) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Roster_GetTeam(row))); }
TEXT_HANDLE TeamName(int32_t row) { return RosterTeam_GetNameText1(Roster_GetTeam(row)); }
void PickTeam(int32_t row)
{
    g_pick.picked = row;
    ++g_pick.picks;
}

// Each binding pairs a function with the arguments the list passes to it: ListArgs(0) for the
// count, which takes none, and one LIST_ARG_ROW for the functions that work on a row.
const LIST_BINDING kTeamCount = {ListFn(&TeamCount), ListArgs(0), {}};
const LIST_BINDING kTeamId = {ListFn(&TeamId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kTeamName = {ListFn(&TeamName), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kPick = {ListFn(&PickTeam), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN kNameColumn = {ListFormat(LIST_KIND_TEXT, 0, 1), &kTeamName, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
// The array carries no count, so a null pointer closes it; kSets ends the same way, and
// kPlacements ends with an entry whose descriptor is null.
const LIST_COLUMN* const kColumns[] = {&kNameColumn, nullptr};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kTeamCount, &kTeamId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumns};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
// kPick stands in the place of the list's action 1, the one the primary button runs for the row
// under the cursor.
const LIST_DESCRIPTOR kTeams = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR | LIST_DESC_ACCENT, 0, nullptr,
                                &kPick, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
const LIST_PLACEMENT kPlacements[] = {{&kTeams, 60.0f, 580.0f, 40.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};

void TeamsHandler(MENU_CONTROLLER* c, int32_t event) { Menu_ListMenuHandler(c, event); }

// The braces clear every field that is not set here. The definition points at kPlacements, which
// is static, so the copy returned stays valid.
MENU_DEFINITION TeamsMenu()
{
    MENU_DEFINITION d{};
    d.name = u"TeamPick";
    d.handler = TeamsHandler;
    d.listPlacements = kPlacements;
    d.movieSet = 1;
    return d;
}

// Writes the slot's sampled state directly. The mask replaces the earlier one instead of adding to
// it, so Hold(0) lets go of every button, and a press lasts until the next call.
void Hold(uint32_t buttons)
{
    INPUT_SLOT& slot = InputSync_Get()->slots[kSlot];
    slot.active = 1;
    slot.sampled.connected = 1;
    slot.sampled.raw = buttons;
}

TEST(ListScreenProgramTest, TheTeamListTakesScriptedPressesOnTheGameFrameAndDrawsOnTheSoftwareDevice)
{
    SAMPLE_PROGRAM program;
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    // The skip comes before the check of menu, so a machine without the sample folder reports a
    // skipped test and not a failed one.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    MENU_CUE_BANK cues;

    const int32_t teams = Roster_GetTeamCount();
    const MENU_DEFINITION definition = TeamsMenu();
    Menu_Replace(menu, &definition);
    // One whole frame runs on the new menu before its focused list is asked for.
    ASSERT_TRUE(GameFrame(menu));
    MENU_LIST* list = Menu_GetFocusedList(menu);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows, teams) << "one row a team of the sample roster";
    // Two presses down from row 0 end on row 2, so at least the rows 0, 1 and 2 must exist.
    ASSERT_GE(teams, 3) << "the sample roster has teams to move over";
    EXPECT_EQ(MenuList_GetRowId(list, 1), TeamId(1));
    // Every list style's fonts are loaded from the sample fonts, so the cells draw their text.
    ASSERT_NE(list->cellFont, 0u);
    EXPECT_NE(FontStyle_GetFont(list->cellFont), nullptr) << "the team names have a font";
    for (int32_t i = 0; i < LIST_STYLES; ++i) {
        const LIST_STYLE* st = ListStyle_Get(i);
        for (uint32_t id : {st->titleFont, st->headerFont, st->cellFont, st->narrowCellFont}) {
            EXPECT_NE(FontStyle_GetFont(id), nullptr) << "style " << i << " font " << std::hex << id;
            EXPECT_GT(Text_GetFontHeight(id), 0.0f) << "style " << i << " font " << std::hex << id;
        }
    }

    // Down twice, then the primary button; each press is let go the frame after.
    const uint32_t presses[] = {MENU_BUTTON_DOWN, MENU_BUTTON_DOWN, MENU_BUTTON_PRIMARY};
    // Both counts run on from the start-up, so they are read here, after the menu's first frame,
    // and only their growth over the presses is checked.
    const uint32_t incBefore = MENU_CUE_BANK::Plays(u"Ambient: Menu Inc Item");
    const uint32_t primitivesBefore = HostGfx_GetPrimitiveCount(Gfx_GetDevice()->device);
    uint32_t consumed = 0;
    for (uint32_t buttons : presses) {
        Hold(buttons);
        ASSERT_TRUE(GameFrame(menu));
        // The consumed bits are read in the frame of the press, before the release frame runs, and
        // gathered over the three presses, so the primary button's bit is still there for the
        // check after the loop.
        consumed |= InputSync_Get()->slots[kSlot].applied.consumed;
        Hold(0);
        ASSERT_TRUE(GameFrame(menu));
    }
    EXPECT_EQ(list->cursorRow, 2);
    EXPECT_EQ(g_pick.picks, 1) << "the list's action 1 ran once";
    EXPECT_EQ(g_pick.picked, 2) << "for the row under the cursor";
    // The cursor moves two rows, from 0 to 1 to 2, yet the cue's count is expected to grow by
    // exactly 1.
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Menu Inc Item"), incBefore + 1);
    EXPECT_NE(consumed & Menu_GetPrimaryButtonMask(), 0u) << "the button is consumed";
    GFX_DEVICE* d = Gfx_GetDevice();
    // Frames may still be under way in their slots, so each slot is waited for before the device's
    // primitive count is read.
    for (int32_t i = 0; i < d->slotCount; ++i) FrameSlot_Wait(&d->slots[i], 0);
    EXPECT_GT(HostGfx_GetPrimitiveCount(d->device), primitivesBefore) << "the list's plates and text reached the device";
    // The sample's shared archive carries the cell plates: the list took the 3D path.
    MODEL_INSTANCE* plate = static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, MENU_SAMPLE_WAVE_CELL, LAYOUT_SCENE_TYPE, nullptr, 0}));
    ASSERT_NE(plate, nullptr) << "the wave cell plate is in the sample folder";
    EXPECT_EQ(list->view3d.enabled, 1);
    EXPECT_GT(Model_GetLastFrameTag(plate), 0) << "the cell plates were drawn";
    // Optional: the variable's value is the path the last frame is written to as a PNG. When it is
    // not set nothing is written, and no check depends on it.
    if (const char* keep = getenv("HOOP_KEEP_FRAME")) {
        const HostGfxFrame* f = HostGfx_GetFrame(d->device);
        HostGfx_WriteFramePng(f, keep);
    }

    program.Stop();
    // The record is global, so it is cleared for a repeated run in the same process, which would
    // otherwise count 2 picks.
    g_pick = TEAM_PICK{};
}

}  // namespace
