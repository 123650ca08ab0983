#include "common/code/shell/demo.h"

#include <cstring>

#include "common/code/shell/saveslots.h"
#include "common/code/display/display.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/controllerselect.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "platform/keyboard.h"

namespace {

DEMO_STATE g_demo;

// The keyboard's keys as last seen. In a game the keyboard stands in for a pad and only the keys
// of its game layout give buttons, yet a player ends the attract game with whatever key he
// presses (Return most of all), so any newly pressed key counts as a button here.
uint8_t g_keysSeen[KEY_COUNT];

bool KeyNewlyPressed() {
    const KEYBOARD_STATE* k = Keyboard_Get();
    if (k == nullptr) return false;
    bool pressed = false;
    for (int32_t key = 0; key < KEY_COUNT; ++key) {
        const uint8_t down = k->keys[key] != 0 ? 1 : 0;
        if (down != 0 && g_keysSeen[key] == 0) pressed = true;
        g_keysSeen[key] = down;
    }
    return pressed;
}

const MENU_ACTION kEnterActions[] = {MenuAction_CallPlain(Demo_RequestStart), MenuAction_End()};
const MENU_ACTION kActivateActions[] = {MenuAction_Call(Demo_OnMenuEvent), MenuAction_End()};
const MENU_EVENT_PAIR kDemoMenuEvents[] = {
    {MENU_EVENT_ENTER, kEnterActions}, {MENU_EVENT_ACTIVATE, kActivateActions}, {0, nullptr}};

uint32_t Draw() { return static_cast<uint32_t>(Rand_Next64(Main_CommonRandom())); }

constexpr float kScreenLines = 480.0f;

float Extent(float a, float b) { return a > b ? a - b : b - a; }

}  // namespace

const MENU_DEFINITION Demo_Menu = {
    nullptr, u"Demo_Menu", kDemoMenuEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0,
};

void Demo_Init() {
    uint8_t* backup = g_demo.backup;  // allocated once for the whole run
    std::memset(static_cast<void*>(&g_demo), 0, sizeof(g_demo));
    // The line is laid out on the menus' screen of 480 lines, so its letters keep their size on
    // any display (in the back buffer's pixels the prompt's font came out 8 pixels high).
    Viewport_ApplyLines(&g_demo.view, kScreenLines);
    const float width = Extent(g_demo.view.volume[4], g_demo.view.volume[0]);
    const float height = Extent(g_demo.view.volume[5], g_demo.view.volume[1]);
    TextBox_Init(&g_demo.text);
    TextBox_SetColour(&g_demo.text, 0xFFFFFFFFu);
    TextBox_SetFont(&g_demo.text, 0x24A23C1Cu);
    TextBox_SetAlign(&g_demo.text, TEXTBOX_ALIGN_CENTRE);
    TextBox_SetStyleFlags(&g_demo.text, 1);
    g_demo.text.clip[0] = 0;
    g_demo.text.clip[1] = static_cast<int16_t>(width);
    g_demo.text.clip[2] = 0;
    g_demo.text.clip[3] = static_cast<int16_t>(height);
    g_demo.settingsSize = static_cast<uint32_t>(GameSettings_GetSaveSize());
    g_demo.lineupSize = static_cast<uint32_t>(SaveData_GetSlidersSaveSize());
    if (backup == nullptr) {
        backup = static_cast<uint8_t*>(
            Main_GetGameHeap()->Alloc(g_demo.settingsSize + g_demo.lineupSize, 4, 0, u"demo", __LINE__));
    }
    g_demo.backup = backup;
}

const DEMO_STATE* Demo_GetState() { return &g_demo; }

void Demo_Start(MENU_CONTROLLER* controller) {
    Menu_Push(controller, &Demo_Menu);
    GameQuery_SetReturnMenu(&Demo_Menu);
    Menu_Push(controller, GameQuery_GetGameMenu());
}

void Demo_RequestStart() { g_demo.startRequested = 1; }

void Demo_OnMenuEvent(MENU_CONTROLLER* controller) {
    if (g_demo.startRequested) {
        ++g_demo.startCount;
        g_demo.running = 1;
        g_demo.interrupted = 0;
        KeyNewlyPressed();  // a key already down when the game starts is not a press
        if (g_demo.backup != nullptr) {
            GameSettings_Save(g_demo.backup);
            SaveData_SaveSliders(g_demo.backup + g_demo.settingsSize);
        }
        ControllerSelect_Restart(1, 1);
        GameSettings_Init();
        GameSettings_SetQuarterLength(3);
        SaveData_ResetSliders();
        Demo_PickTeams();
        GameSettings_ResetHomeUniform();
        GameSettings_ResetAwayUniform();
        GameSettings_SetGameType(0);
        g_demo.startRequested = 0;
        return;
    }
    // The game is over and this menu is on top again.
    if (g_demo.backup != nullptr) {
        GameSettings_Load(g_demo.backup, g_demo.settingsSize);
        SaveData_LoadSliders(g_demo.backup + g_demo.settingsSize, g_demo.lineupSize);
    }
    g_demo.running = 0;
    GameQuery_SetReturnMenu(nullptr);
    Menu_Pop(controller);
}

int32_t Demo_Update(MENU_CONTROLLER* controller, float dt) {
    if (!g_demo.running) return 0;
    g_demo.blinkTimer += dt;
    while (g_demo.blinkTimer > 2.0f) g_demo.blinkTimer -= 2.0f;
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        if ((InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED) & DEMO_INTERRUPT_BUTTONS) != 0) {
            // Used here, so the press does not also act on the title page that follows.
            InputSync_ConsumeButtons(slot, INPUT_LAYER_APPLIED, DEMO_INTERRUPT_BUTTONS);
            g_demo.interrupted = 1;
        }
    }
    if (KeyNewlyPressed()) g_demo.interrupted = 1;
    if (g_demo.interrupted && GameQuery_IsLoaded()) {
        GameQuery_SetEndRequest(GAME_END_ATTRACT);
        if (const MENU_DEFINITION* game = GameQuery_GetGameMenu(); game != nullptr) Menu_PopTo(controller, game);
    }
    return g_demo.interrupted;
}

void Demo_Draw() {
    if (!g_demo.running || (static_cast<int32_t>(g_demo.blinkTimer) & 1) != 0) return;
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_Apply(&g_demo.view);
    const float width = Extent(g_demo.view.volume[4], g_demo.view.volume[0]);
    const float height = Extent(g_demo.view.volume[5], g_demo.view.volume[1]);
    TextBox_SetPosition(&g_demo.text, width * 0.5f, height * 0.8695652f, 1.0f);
    TextBox_DrawTextId(&g_demo.text, DEMO_TEXT);
    ++g_demo.textDraws;
    View_Apply(&kept);
}

int32_t Demo_IsRunning() { return g_demo.running; }
int32_t Demo_WasInterrupted() { return g_demo.interrupted; }

void Demo_PickTeamsOf(int32_t count, TEAM_RECORD* (*team)(int32_t index)) {
    int32_t home = -1;
    for (int32_t i = 1; i <= count; ++i) {
        if (Draw() % static_cast<uint32_t>(i) == 0) home = i - 1;
    }
    int32_t away = -1;
    uint32_t c = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i == home) continue;
        ++c;
        if (Draw() % c == 0) away = i;
    }
    if (home < 0 || away < 0) return;
    TEAM_RECORD* h = team(home);
    TEAM_RECORD* a = team(away);
    if (h == nullptr || a == nullptr) return;
    GameSettings_SetHomeTeam(h);
    GameSettings_SetAwayTeam(a);
    GameSettings_SetArena(h->arena);
}

void Demo_PickTeams() { Demo_PickTeamsOf(Roster_GetTeamCountWithExtra(), Roster_GetTeamOrExtra); }
