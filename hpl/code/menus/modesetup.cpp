#include "hpl/code/menus/modesetup.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/popup.h"
#include "hpl/code/menus/optiontexts.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"

namespace {

// A playoff round is won with 4, 1, 2 or 3 wins.
constexpr uint32_t kSeriesTexts[4] = {0xAF56CED1u, 0xB64AC1F5u, 0x2B32E8F5u, 0x00DC5EE3u};
constexpr uint32_t kCoachSetting7Texts[2] = {0x474BAB51u, 0x787C3F63u};
constexpr uint32_t kOnOff[2] = {MODESETUP_TEXT_OFF, MODESETUP_TEXT_ON};

int32_t g_stashed = 0;

int32_t Word(uint32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, sizeof(v));
    return v;
}
void SetWord(uint32_t offset, int32_t value) { std::memcpy(GameSettings_GetOptions() + offset, &value, sizeof(value)); }

// The row travels in its entry's first value word, as an index into the screen's table.
const MODESETUP_ROW* RowOf(const MENU_ENTRY_STATE* s)
{
    const uint32_t i = s->entry->valueWords[0];
    return &MODESETUP_PLAYOFFS[i < static_cast<uint32_t>(MODESETUP_PLAYOFFS_ROWS) ? i : 0u];
}
float RowMax(MENU_ENTRY_STATE* s) { return static_cast<float>(RowOf(s)->highest); }
float RowMin(MENU_ENTRY_STATE* s) { return static_cast<float>(RowOf(s)->lowest); }
float RowValue(MENU_ENTRY_STATE* s) { return static_cast<float>(ModeSetup_GetValue(RowOf(s))); }
int32_t RowUp(MENU_ENTRY_STATE* s) { return ModeSetup_Step(RowOf(s), 1); }
int32_t RowDown(MENU_ENTRY_STATE* s) { return ModeSetup_Step(RowOf(s), -1); }
TEXT_HANDLE RowText(MENU_ENTRY_STATE* s)
{
    const MODESETUP_ROW* r = RowOf(s);
    const int32_t at = ModeSetup_GetValue(r) - r->lowest;
    return TEXT_HANDLE((r->texts != nullptr ? r->texts[at] : kOnOff[at]) | 1u);
}

TEXT_HANDLE g_labels[MODESETUP_PLAYOFFS_ROWS];
MENU_ENTRY g_playoffs[MODESETUP_PLAYOFFS_ROWS];

struct BUILT {
    BUILT()
    {
        for (int32_t i = 0; i < MODESETUP_PLAYOFFS_ROWS; ++i) {
            const MODESETUP_ROW& r = MODESETUP_PLAYOFFS[i];
            g_labels[i] = TEXT_HANDLE(r.label | 1u);
            MENU_ENTRY& e = g_playoffs[i];
            e = MENU_ENTRY{};
            e.kind = r.texts != nullptr ? OPTIONS_KIND_TEXT : OPTIONS_KIND_ONOFF;
            e.label = &g_labels[i];
            e.maximum = RowMax;
            e.minimum = RowMin;
            e.current = RowValue;
            e.increase = RowUp;
            e.decrease = RowDown;
            e.valueText = RowText;
            e.valueWords[0] = static_cast<uint32_t>(i);
        }
    }
};

}  // namespace

const MODESETUP_ROW MODESETUP_PLAYOFFS[MODESETUP_PLAYOFFS_ROWS] = {
    //  label         offset                          lowest highest wraps texts
    {0xBFB4AF6Fu, MODESETUP_AUTO_SAVE, 0, 1, 1, nullptr},
    {0x3BA54B0Fu, MODESETUP_SERIES_LENGTH1, 0, 3, 1, kSeriesTexts},
    {0x715A2CA9u, MODESETUP_SERIES_LENGTH1 + 4, 0, 3, 1, kSeriesTexts},
    {0x942D11F9u, MODESETUP_SERIES_LENGTH1 + 8, 0, 3, 1, kSeriesTexts},
    {0x0D2802EFu, MODESETUP_SERIES_LENGTH1 + 12, 0, 3, 1, kSeriesTexts},
    {0x3B3C26D1u, MODESETUP_INJURIES, 0, 1, 1, nullptr},
    {0xFF12917Bu, MODESETUP_FANTASY_DRAFT, 0, 1, 1, nullptr},
    {0xBC325E35u, MODESETUP_COACH_SETTING7, 0, 1, 1, kCoachSetting7Texts},
    {0x031424A5u, MODESETUP_QUARTER_LENGTH, 1, 12, 1, OPTION_TEXT_QUARTER_LENGTH},
    {0xB0B94503u, MODESETUP_SIM_QUARTER_LENGTH, 1, 12, 1, OPTION_TEXT_QUARTER_LENGTH},
};

namespace {
const BUILT g_built;
}  // namespace

int32_t ModeSetup_GetValue(const MODESETUP_ROW* row)
{
    // A saved word outside the row's range reads as its lowest value.
    const int32_t v = Word(row->offset);
    return v >= row->lowest && v <= row->highest ? v : row->lowest;
}

int32_t ModeSetup_Step(const MODESETUP_ROW* row, int32_t by)
{
    const int32_t before = ModeSetup_GetValue(row);
    int32_t v = before + (by < 0 ? -1 : 1);
    if (v > row->highest) v = row->wraps ? row->lowest : row->highest;
    if (v < row->lowest) v = row->wraps ? row->highest : row->lowest;
    SetWord(row->offset, v);
    return v != before ? 1 : 0;
}

int32_t ModeSetup_IsStashed() { return g_stashed; }

void ModeSetup_PlayoffsEnter(MENU_CONTROLLER*)
{
    GameSettings_SnapshotOptions();
    g_stashed = 1;
    SetWord(OPTION_GAME_TYPE, MODESETUP_GAME_TYPE_PLAYOFFS);
    SetWord(MODESETUP_FANTASY_DRAFT, 0);
    SetWord(MODESETUP_QUARTER_LENGTH, 5);
    SetWord(MODESETUP_SIM_QUARTER_LENGTH, 12);
    for (uint32_t r = 0; r < 4; ++r) SetWord(MODESETUP_SERIES_LENGTH1 + 4 * r, 0);
    SetWord(MODESETUP_COACH_SETTING7, 1);
    SetWord(MODESETUP_INJURIES, 0);
    GameMode_SetType(LEAGUE_MODE_NONE);
}

void ModeSetup_Leave(MENU_CONTROLLER*)
{
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_NONE);
    if (!g_stashed) return;
    g_stashed = 0;
    GameSettings_RestoreOptions();
}

void ModeSetup_PlayoffsStart(MENU_CONTROLLER* c)
{
    if (!Popup_AskYesNo(c, TEXT_HANDLE(MODESETUP_TEXT_START | 1u), -1)) return;
    g_stashed = 0;
    Menu_Push(c, &PlayoffModeMenu_CustomizeLeague);
}

namespace {

void PlayoffsEntered(MENU_CONTROLLER*) { SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_PLAYOFFS_SETUP); }

const MENU_ACTION kEnter[] = {MenuAction_Call(ModeSetup_PlayoffsEnter), MenuAction_End()};
const MENU_ACTION kEntered[] = {MenuAction_Call(PlayoffsEntered), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(ModeSetup_Leave), MenuAction_End()};
const MENU_ACTION kStart[] = {MenuAction_Call(ModeSetup_PlayoffsStart), MenuAction_End()};
const MENU_EVENT_PAIR kPlayoffsEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_ACTIVATE, kEntered}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_SELECT, kStart}, {0, nullptr},
};
const MENU_NAVIGATION kNavigation = {nullptr, &SlideOnNav_MainMenu};

}  // namespace

const MENU_DEFINITION GameModeMenu_PlayoffsMenu = {
    nullptr, u"GameModeMenu_PlayoffsMenu", kPlayoffsEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_playoffs,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, &kNavigation, MODESETUP_PLAYOFFS_ROWS, 0,
    MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT, 0,
};
