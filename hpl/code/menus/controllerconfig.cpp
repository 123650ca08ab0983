/*
 * Lets one pad choose its button layout, player lock and other control options, shows what each
 * button does, and counts and checks the users for the assignment screens. The options are edited
 * in g_config, a working copy for a single pad: Read fills it from GameSettings,
 * ControllerConfig_Apply writes it back after an edit, and StoreInProfile puts it into the pad's
 * profile when a screen is left outside a game. The option rows and the layout's text fields read
 * the same copy, so ControllerConfig_Begin or ControllerConfig_OpenFor has to set the pad before
 * they are used.
 */
#include "hpl/code/menus/controllerconfig.h"

#include <array>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "hpl/code/menus/optionrows.h"

namespace {

// The pad is -1 until a screen picks one. All the menus here share this copy, so one pad is
// configured at a time.
CONTROLLER_CONFIG_STATE g_config = {-1, {}, {}, 0};

// Where each option sits among the profile's five controller words.
constexpr int32_t kProfileWord[CONFIG_VALUE_COUNT] = {1, 3, 4, 2};

bool PadValid(int32_t pad) { return pad >= 0 && pad < CONTROLLER_CONFIG_PADS; }

// Takes the pad's current settings as both the working values and the starting point, so Changed
// is false right after it. The pad has to be set first.
void Read()
{
    const int32_t pad = g_config.pad;
    g_config.values[CONFIG_VALUE_LAYOUT] = GameSettings_GetControllerOptionA(pad);
    g_config.values[CONFIG_VALUE_LOCK] = GameSettings_GetPlayerLock(pad);
    // Option C is the assignment's stick-reference word.
    g_config.values[CONFIG_VALUE_OPTION_C] = GameSettings_GetStickReference(pad);
    g_config.values[CONFIG_VALUE_TOGGLE] = GameSettings_GetControllerToggle(pad);
    for (int32_t i = 0; i < CONFIG_VALUE_COUNT; ++i) g_config.start[i] = g_config.values[i];
}

bool Changed()
{
    for (int32_t i = 0; i < CONFIG_VALUE_COUNT; ++i)
        if (g_config.values[i] != g_config.start[i]) return true;
    return false;
}

// The changed options go into the pad's profile, whose user is then marked for saving.
void StoreInProfile()
{
    PROFILE_SLOT* profile = GameSettings_GetControllerProfile(g_config.pad);
    const int32_t user = UserSlot_FromPort(g_config.pad);
    // A pad without a profile or a user has nowhere to save, so its choices stay in GameSettings
    // only.
    if (profile == nullptr || user == USER_SLOT_NONE || !Changed()) return;
    // Once one option differs, all of them are written, each to the word kProfileWord gives: value
    // 0 goes to word 1, value 3 to word 2. Word 0 is not in that table and is left alone.
    for (int32_t i = 0; i < CONFIG_VALUE_COUNT; ++i) Profile_SetControllerSetting(profile, kProfileWord[i], g_config.values[i]);
    // The stored values become the new starting point. OptionsLeave and
    // ControllerConfig_SaveOnExit both end up here, and a second call without an edit in between
    // writes nothing and does not mark the user again.
    for (int32_t i = 0; i < CONFIG_VALUE_COUNT; ++i) g_config.start[i] = g_config.values[i];
    UserSlot_Activate(user);
}

// Gives the profile's name set into a format text, or the controller's number when the pad has no
// profile.
TEXT_HANDLE PadName()
{
    TEXT_HANDLE out;
    if (PROFILE_SLOT* profile = GameSettings_GetControllerProfile(g_config.pad)) {
        TEXT_HANDLE name;
        Profile_GetNameText(&name, profile);
        const TEXT_HANDLE format(LSTEXT_CONFIG_PROFILE_NAME);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
        TextHandle_MakeFormatted(&out, &format, args);
        // The argument list was built from the address of name, so the name may be released only
        // after the formatting.
        TextHandle_Release(&name);
    } else {
        GameSettings_FormatControllerNumber(&out, g_config.pad);
    }
    return out;
}

// ---- The button-help table: per layout, 14 button nodes x 6 views of function numbers (0 no
// function). Layout 0 is the base; the others exchange pairs of buttons. ----
constexpr uint8_t kBaseHelp[CONTROLLER_CONFIG_BUTTONS][CONTROLLER_CONFIG_SHOWN_VIEWS] = {
    // offence, defence, free throw, clipboard
    {1, 8, 1, 16},  {2, 9, 0, 17},   {3, 10, 0, 18},  {4, 11, 0, 19},  {5, 5, 0, 0},    {6, 13, 0, 20},
    {7, 12, 0, 21}, {14, 14, 14, 14}, {15, 15, 15, 15}, {18, 22, 0, 0}, {19, 23, 0, 0}, {20, 0, 0, 0},
    {21, 24, 0, 0}, {0, 0, 0, 0},
};
// Each layout's pair of button nodes that trade functions. Layout 0 names node 0 twice, which
// leaves the base unchanged; layout 3 trades nodes 4 and 6.
constexpr int32_t kLayoutSwaps[CONTROLLER_CONFIG_LAYOUTS][2] = {{0, 0}, {0, 1}, {2, 3}, {4, 6}};

// Builds the table at compile time, ordered by layout, then node, then view. The array starts at
// zero, so the views from CONTROLLER_CONFIG_SHOWN_VIEWS up keep 0, no function. Layout 2, node 3,
// view 1 is cell (2 x 14 + 3) x 6 + 1 = 187; it gets 10 from base row 2, because that layout
// trades nodes 2 and 3.
constexpr std::array<uint8_t, CONTROLLER_CONFIG_LAYOUTS * CONTROLLER_CONFIG_BUTTONS * CONTROLLER_CONFIG_VIEWS> BuildHelp()
{
    std::array<uint8_t, CONTROLLER_CONFIG_LAYOUTS * CONTROLLER_CONFIG_BUTTONS * CONTROLLER_CONFIG_VIEWS> t{};
    for (int32_t l = 0; l < CONTROLLER_CONFIG_LAYOUTS; ++l)
        for (int32_t n = 0; n < CONTROLLER_CONFIG_BUTTONS; ++n) {
            // Finds the base row whose functions this node takes. Both directions of the pair are
            // needed: with one alone, a function would show on two buttons and another on none.
            int32_t from = n;
            if (n == kLayoutSwaps[l][0]) from = kLayoutSwaps[l][1];
            else if (n == kLayoutSwaps[l][1]) from = kLayoutSwaps[l][0];
            for (int32_t v = 0; v < CONTROLLER_CONFIG_SHOWN_VIEWS; ++v)
                t[static_cast<size_t>((l * CONTROLLER_CONFIG_BUTTONS + n) * CONTROLLER_CONFIG_VIEWS + v)] = kBaseHelp[from][v];
        }
    return t;
}
constexpr auto kHelp = BuildHelp();
// 84 is 14 buttons x 6 views. A change to that product stops the build here.
static_assert(kHelp.size() == CONTROLLER_CONFIG_LAYOUTS * 84);

// ---- The options screens' rows ----
int32_t GetLock() { return g_config.values[CONFIG_VALUE_LOCK]; }
// The setters touch only the working copy. Each row in kRows also names ControllerConfig_Apply,
// which passes the copy on to GameSettings.
void SetLock(int32_t v) { g_config.values[CONFIG_VALUE_LOCK] = v; }
int32_t GetOptionC() { return g_config.values[CONFIG_VALUE_OPTION_C]; }
void SetOptionC(int32_t v) { g_config.values[CONFIG_VALUE_OPTION_C] = v; }

const uint32_t kLockTexts[CONTROLLER_CONFIG_LOCKS] = {
    LSTEXT_CONFIG_LOCK_VALUE,     LSTEXT_CONFIG_LOCK_VALUE + 2, LSTEXT_CONFIG_LOCK_VALUE + 4,
    LSTEXT_CONFIG_LOCK_VALUE + 6, LSTEXT_CONFIG_LOCK_VALUE + 8, LSTEXT_CONFIG_LOCK_VALUE + 10,
};
const uint32_t kOptionCTexts[2] = {LSTEXT_CONFIG_OPTION_C_VALUE, LSTEXT_CONFIG_OPTION_C_VALUE + 2};
// The third field is the row's highest value, one less than its number of texts: 1 for the two
// texts of option C.
const OPTION_ROW kRows[2] = {
    {GetLock, SetLock, CONTROLLER_CONFIG_LOCKS - 1, kLockTexts, 0, ControllerConfig_Apply},
    {GetOptionC, SetOptionC, 1, kOptionCTexts, 0, ControllerConfig_Apply},
};
TEXT_HANDLE g_labels[2] = {TEXT_HANDLE(LSTEXT_CONFIG_LOCK_LABEL), TEXT_HANDLE(LSTEXT_CONFIG_OPTION_C_LABEL)};
MENU_ENTRY g_rows[2];
MENU_ENTRY g_onlineRows[2];
// Fills both row arrays at start-up. Objects of one file are initialised in the order of their
// definition, so g_built has to stay below the arrays; built earlier, its entries could be
// overwritten by the arrays' own initialisation. The entries are given the addresses of g_labels
// and kRows, which therefore must last as long as the menus.
struct BUILT {
    BUILT()
    {
        for (int32_t i = 0; i < 2; ++i) g_rows[i] = g_onlineRows[i] = OptionRow_Entry(OPTION_ROW_LIST, &g_labels[i], &kRows[i]);
    }
};
const BUILT g_built;

// The options screens' input filter: it gives 1 for the configured pad's slot and 0 for the
// others.
int32_t OnlyConfiguredPad(MENU_CONTROLLER*, int32_t, int32_t slot) { return slot == g_config.pad ? 1 : 0; }

void OptionsEnter(MENU_CONTROLLER* c)
{
    // OptionsLeave takes the filter off again. The two must stay paired, or the other pads would
    // still be held back after the screen is gone.
    Menu_SetInputFilter(c, OnlyConfiguredPad);
    Menu_SetBannerMode(c, 1);
    Menu_SetBannerText(c, PadName());
    Menu_PlaySound(u"Ambient: Menu Select");
}

// In a game the changes stay in the controller assignment: the profile keeps what the user
// chose outside games.
void OptionsLeave(MENU_CONTROLLER* c)
{
    Menu_SetInputFilter(c, nullptr);
    if (!Game_IsLoaded()) StoreInProfile();
}

void OptionsFrame(MENU_CONTROLLER* c)
{
    // Comes before the refresh, so that rows whose values were just read again show them in the
    // same frame.
    ControllerConfig_Frame(c);
    Menu_RefreshItems(c, 1);
}

void OpenOptions(MENU_CONTROLLER* c) { ControllerConfig_OpenFor(g_config.pad, c); }
void NextLayout(MENU_CONTROLLER* c) { ControllerConfig_StepLayout(c, 1); }
void PrevLayout(MENU_CONTROLLER* c) { ControllerConfig_StepLayout(c, 0); }
void NextView(MENU_CONTROLLER* c) { ControllerConfig_StepView(c, 1); }
void PrevView(MENU_CONTROLLER* c) { ControllerConfig_StepView(c, 0); }
// A back press from another pad than the configured one is taken and ignored.
void BlockOtherPads(MENU_CONTROLLER* c)
{
    if (Menu_GetPad(c) != g_config.pad) Menu_MarkBackHandled(c);
}

const MENU_ACTION kBegin[] = {MenuAction_Call(ControllerConfig_Begin), MenuAction_End()};
const MENU_ACTION kSave[] = {MenuAction_Call(ControllerConfig_SaveOnExit), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(OptionsFrame), MenuAction_End()};
const MENU_ACTION kOpen[] = {MenuAction_Call(OpenOptions), MenuAction_End()};
const MENU_ACTION kNextLayout[] = {MenuAction_Call(NextLayout), MenuAction_End()};
const MENU_ACTION kPrevLayout[] = {MenuAction_Call(PrevLayout), MenuAction_End()};
const MENU_ACTION kNextView[] = {MenuAction_Call(NextView), MenuAction_End()};
const MENU_ACTION kPrevView[] = {MenuAction_Call(PrevView), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(BlockOtherPads), MenuAction_End()};
// Holds just the end marker, so the select and quick-nav events of the configuration page run no
// call.
const MENU_ACTION kNothing[] = {MenuAction_End()};
const MENU_EVENT_PAIR kConfigEvents[] = {
    {MENU_EVENT_ENTER, kBegin},          {MENU_EVENT_EXIT, kSave},          {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_ALTERNATE, kOpen},       {MENU_EVENT_PREVIOUS, kNextLayout}, {MENU_EVENT_NEXT, kPrevLayout},
    {MENU_EVENT_INCREASE, kNextView},    {MENU_EVENT_DECREASE, kPrevView},  {MENU_EVENT_BACK, kBack},
    {MENU_EVENT_SELECT, kNothing},       {MENU_EVENT_QUICKNAV_CHOICE, kNothing}, {0, nullptr},
};

const MENU_ACTION kEnter[] = {MenuAction_Call(OptionsEnter), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(OptionsLeave), MenuAction_End()};
const MENU_ACTION kPop[] = {MenuAction_Pop(), MenuAction_End()};
const MENU_EVENT_PAIR kOptionsEvents[] = {
    {MENU_EVENT_READY, kEnter}, {MENU_EVENT_LEAVE, kLeave}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_SELECT, kPop}, {0, nullptr},
};
// The same as kOptionsEvents with one event more: a quick-nav choice also closes the screen.
const MENU_EVENT_PAIR kOnlineOptionsEvents[] = {
    {MENU_EVENT_READY, kEnter}, {MENU_EVENT_LEAVE, kLeave},           {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_SELECT, kPop},  {MENU_EVENT_QUICKNAV_CHOICE, kPop}, {0, nullptr},
};

// The layout's text fields: user word 0..2 the header nodes, 16 + n button node n.
void HeaderField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) ControllerConfig_HeaderText(c->text, static_cast<int32_t>(c->user.word));
}
void ButtonField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) ControllerConfig_ButtonText(c->text, static_cast<int32_t>(c->user.word));
}

// CONFIG_BUTTON(3) hashes the name CONFIG_BUTTON3 and keeps 3 as the user word, which ButtonField
// passes on unchanged as the node. The argument has to be a plain number, because it also becomes
// part of the name.
#define CONFIG_BUTTON(n) {0, Hash_NarrowConst("CONFIG_BUTTON" #n), ButtonField, n}
const LAYOUT_TEXT_ENTRY kTexts[] = {
    {0, Hash_NarrowConst("CONFIG_HEADER0"), HeaderField, 0},
    {0, Hash_NarrowConst("CONFIG_HEADER1"), HeaderField, 1},
    {0, Hash_NarrowConst("CONFIG_HEADER2"), HeaderField, 2},
    CONFIG_BUTTON(0), CONFIG_BUTTON(1), CONFIG_BUTTON(2), CONFIG_BUTTON(3), CONFIG_BUTTON(4),
    CONFIG_BUTTON(5), CONFIG_BUTTON(6), CONFIG_BUTTON(7), CONFIG_BUTTON(8), CONFIG_BUTTON(9),
    CONFIG_BUTTON(10), CONFIG_BUTTON(11), CONFIG_BUTTON(12), CONFIG_BUTTON(13),
    {0, 0, nullptr, 0},
};
#undef CONFIG_BUTTON
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

const CONTROLLER_CONFIG_STATE* ControllerConfig_GetState() { return &g_config; }

void ControllerConfig_Reset() { g_config = CONTROLLER_CONFIG_STATE{-1, {}, {}, 0}; }

// A pad out of range changes nothing and opens nothing. Read needs the new pad and has to come
// before the push, so that the rows find the right values once the screen is up.
void ControllerConfig_OpenFor(int32_t pad, MENU_CONTROLLER* controller)
{
    if (!PadValid(pad)) return;
    g_config.pad = pad;
    Read();
    Menu_Push(controller, &ControllerConfig_Options);
}

// The pad that opened the page becomes the configured one; the step functions and BlockOtherPads
// then turn the others away.
void ControllerConfig_Begin(MENU_CONTROLLER* controller)
{
    g_config.pad = Menu_GetPad(controller);
    g_config.view = 0;
    Read();
}

// Writes the whole copy after each edit, so a choice reaches GameSettings at once and not only on
// leaving. Option B has no place in the working copy and is set to 0 each time.
void ControllerConfig_Apply()
{
    const int32_t pad = g_config.pad;
    GameSettings_SetControllerOptionA(pad, g_config.values[CONFIG_VALUE_LAYOUT]);
    GameSettings_SetControllerOptionB(pad, 0);
    GameSettings_SetPlayerLock(pad, g_config.values[CONFIG_VALUE_LOCK]);
    GameSettings_SetStickReference(pad, g_config.values[CONFIG_VALUE_OPTION_C]);
    GameSettings_SetControllerToggle(pad, g_config.values[CONFIG_VALUE_TOGGLE]);
}

// ControllerConfig_StepLayout applies its change at once, so a layout that differs here was set
// elsewhere. Only the layout is compared, but Read then takes the other options too and resets the
// starting point.
void ControllerConfig_Frame(MENU_CONTROLLER*)
{
    // Another screen changed the pad's layout: take everything again.
    if (GameSettings_GetControllerOptionA(g_config.pad) != g_config.values[CONFIG_VALUE_LAYOUT]) Read();
}

void ControllerConfig_SaveOnExit(MENU_CONTROLLER*)
{
    // The same rule as in OptionsLeave: with a game loaded the profile is not written.
    if (Game_IsLoaded()) return;
    StoreInProfile();
}

void ControllerConfig_StepLayout(MENU_CONTROLLER* controller, int32_t forward)
{
    if (Menu_GetPad(controller) != g_config.pad) return;
    int32_t& layout = g_config.values[CONFIG_VALUE_LAYOUT];
    // A layout outside the table counts as 0 before the step. The variable is a reference into
    // g_config, so the ControllerConfig_Apply below already sees the new value.
    layout = OptionRow_Step(layout < 0 || layout >= CONTROLLER_CONFIG_LAYOUTS ? 0 : layout, CONTROLLER_CONFIG_LAYOUTS - 1, forward);
    Menu_PlaySound(forward ? u"Ambient: Menu Inc Item" : u"Ambient: Menu Dec Item");
    ControllerConfig_Apply();
}

// Changes only which column of the help is shown, so nothing is applied. The limit passed is the
// last shown view, since kHelp has no functions for the views after it.
void ControllerConfig_StepView(MENU_CONTROLLER* controller, int32_t forward)
{
    if (Menu_GetPad(controller) != g_config.pad) return;
    g_config.view = OptionRow_Step(g_config.view, CONTROLLER_CONFIG_SHOWN_VIEWS - 1, forward);
    Menu_PlaySound(u"Ambient: Menu Inc Item");
}

void ControllerConfig_HeaderText(TEXT_HANDLE* out, int32_t node)
{
    switch (node) {
    // The mask keeps the id within four consecutive texts. Text ids go up in steps of 2, so view 2
    // gives LSTEXT_CONFIG_VIEW + 4.
    case 0: *out = TEXT_HANDLE(LSTEXT_CONFIG_VIEW + 2u * static_cast<uint32_t>(g_config.view & 3)); break;
    case 1: *out = TEXT_HANDLE(LSTEXT_CONFIG_LAYOUT + 2u * static_cast<uint32_t>(g_config.values[CONFIG_VALUE_LAYOUT] & 3)); break;
    case 2: *out = PadName(); break;
    default: break;
    }
}

uint32_t ControllerConfig_ButtonTextId(int32_t layout, int32_t node, int32_t view)
{
    // The layout comes straight from the settings and may be out of range; it then gets the
    // no-function text instead of a read outside kHelp.
    if (layout < 0 || layout >= CONTROLLER_CONFIG_LAYOUTS || node < 0 || node >= CONTROLLER_CONFIG_BUTTONS || view < 0 ||
        view >= CONTROLLER_CONFIG_VIEWS)
        return LSTEXT_CONFIG_NO_FUNCTION;
    const uint8_t f = kHelp[static_cast<size_t>((layout * CONTROLLER_CONFIG_BUTTONS + node) * CONTROLLER_CONFIG_VIEWS + view)];
    // Function numbers start at 1 because 0 marks no function, hence f - 1: number 10 gives
    // LSTEXT_CONFIG_BUTTON + 18.
    return f == 0 ? LSTEXT_CONFIG_NO_FUNCTION : LSTEXT_CONFIG_BUTTON + 2u * (f - 1u);
}

void ControllerConfig_ButtonText(TEXT_HANDLE* out, int32_t node)
{
    *out = TEXT_HANDLE(ControllerConfig_ButtonTextId(g_config.values[CONFIG_VALUE_LAYOUT], node, g_config.view));
}

// Side 1 is home, a greater one away, 0 or less neither: sides 1, 2, 0 and 2 give home 1, away 2
// and a result of 3. Either pointer may be null when only the total is wanted.
int32_t ControllerAssign_CountUsers(int32_t* home, int32_t* away)
{
    int32_t h = 0, a = 0;
    // In an active game a slot counts by its side alone, so a pad that is unplugged during play
    // still counts as a user. Otherwise only connected pads do.
    const bool all = Game_IsActive() != 0;
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
        if (!all && !InputSync_IsPadConnected(slot, 0)) continue;
        const int32_t side = GameSettings_GetControllerSide(slot);
        h += side == 1 ? 1 : 0;
        a += side > 1 ? 1 : 0;
    }
    if (home != nullptr) *home = h;
    if (away != nullptr) *away = a;
    return h + a;
}

// Gives 1 when the practice kind's limits are met. Kind 3 wants exactly one user, kind 4 at least
// one, kinds 0 and 2 at least one and no more than two on a side. Other kinds and other game types
// pass. A message id of 0 stands for success until a limit sets it.
int32_t ControllerAssign_ValidatePractice(MENU_CONTROLLER* controller)
{
    if (GameSettings_GetGameType() != 4) return 1;
    int32_t home = 0, away = 0;
    const int32_t users = ControllerAssign_CountUsers(&home, &away);
    uint32_t message = 0;
    switch (GameSettings_GetRecord()->practiceKind) {
    case 3:
        if (users != 1) message = users == 0 ? LSTEXT_PRACTICE_NEED_USER : LSTEXT_PRACTICE_ONE_USER;
        break;
    case 4:
        if (users < 1) message = LSTEXT_PRACTICE_NEED_USER;
        break;
    case 0:
    case 2:
        if (home > 2 || away > 2) message = LSTEXT_PRACTICE_TOO_MANY;
        else if (users < 1) message = LSTEXT_PRACTICE_NEED_USER;
        break;
    default: break;
    }
    if (message == 0) return 1;
    Popup_ShowMessage(controller, TEXT_HANDLE(message), -1);
    return 0;
}

const MENU_DEFINITION ControllerConfigMenu =
    Menu_StandardPage(u"ControllerConfigMenu", kConfigEvents, u"controller_config", MENU_DEF_BACK, &kCallbacks);

// Opened by ControllerConfig_OpenFor. It refers to g_rows itself, so the entries g_built puts
// there are the ones the menu shows.
const MENU_DEFINITION ControllerConfig_Options = {
    nullptr, u"ControllerConfig_Options", kOptionsEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_rows, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr, 2, 0, MENU_DEF_BACK, 0,
};

// Has its own array with the same two rows, but they edit the same g_config, so the pad must be
// set before this screen opens as well.
const MENU_DEFINITION ControllerConfig_OnlineOptions = {
    nullptr, u"ControllerConfig_OnlineOptions", kOnlineOptionsEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr,
    g_onlineRows, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr, 2, 0, MENU_DEF_BACK, 0,
};
