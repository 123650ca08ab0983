/*
 * Lets a player tune the slider table through menu rows that resolve straight to its values.
 * Constant row tables name slider slots, a static object turns them into menu entries during
 * start-up, and the screen definitions at the end tie those entries to event handlers. A row looks
 * up its value for the side selected at that moment, so changing side rebuilds no rows. The main
 * screen runs as a writable copy of its definition, into which the current group's entries are
 * swapped. Group, side and change mark sit in one shared state, which ready handlers must set
 * before the titles are drawn from it.
 */
#include "hpl/code/menus/gameslidermenus.h"

#include "basketball/code/sliders.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

constexpr uint32_t kAwaySide = 2;

// The field's offset holds a slider slot number here, not a byte offset into a record. The side is
// read on each call, so one row serves both sides.
float* Slot(const OPTION_FIELD* f) { return Sliders_GetSlot(static_cast<int32_t>(f->offset), Sliders_GetSide()); }
// A drill that zeroes the sliders shows every row at 0; the steps still change the table.
float Shown(const OPTION_FIELD*, float stored) { return Sliders_AreZeroed() ? 0.0f : stored; }

// Rating, rate and tendency rows; the slot travels in the offset.
constexpr OPTION_FIELD A(int32_t slot)
{
    // The label follows from the slot: slot 3 gives 0x47534C00 + 2 * 3 + 1 = 0x47534C07.
    return OPTION_FIELD{GameSlider_Label(slot), static_cast<uint32_t>(slot), OPTION_FIELD_SLIDER, -55, 55, 1.0f, 0, nullptr,
                        OPTION_RULE_NONE, nullptr, Slot, Shown};
}
constexpr OPTION_FIELD B(int32_t slot)
{
    return OPTION_FIELD{GameSlider_Label(slot), static_cast<uint32_t>(slot), OPTION_FIELD_SLIDER, -1, 1, 0.02f, 0, nullptr,
                        OPTION_RULE_NONE, nullptr, Slot, Shown};
}
constexpr OPTION_FIELD C(int32_t slot)
{
    return OPTION_FIELD{GameSlider_Label(slot), static_cast<uint32_t>(slot), OPTION_FIELD_SLIDER, -99, 99, 1.0f, 0, nullptr,
                        OPTION_RULE_NONE, nullptr, Slot, Shown};
}

GAMESLIDER_STATE g_state{};

// Whether people play the home and the away team of the game set up.
void PlayedSides(int32_t* home, int32_t* away)
{
    *home = *away = 0;
    // Controller side 1 counts as home and 2 as away; other values leave both flags alone. Several
    // pads on one team still give just 1.
    for (int32_t slot = 0; slot < GAMESETTINGS_CONTROLLERS; ++slot) {
        const int32_t side = GameSettings_GetControllerSide(slot);
        if (side == 1) *home = 1;
        if (side == 2) *away = 1;
    }
}

}  // namespace

// The numbers are slider slots and their order is the order of the rows on screen. Each list must
// hold as many entries as its row constant, because a shorter one would leave zeroed fields at its
// end.
const OPTION_FIELD GAMESLIDER_OFFENSE[GAMESLIDER_OFFENSE_ROWS] = {B(15), B(16), B(17), B(19), B(18), B(38), B(36)};
const OPTION_FIELD GAMESLIDER_DEFENSE[GAMESLIDER_DEFENSE_ROWS] = {B(39), B(40)};
const OPTION_FIELD GAMESLIDER_ATTRIBUTES[GAMESLIDER_ATTRIBUTE_ROWS] = {
    A(0), A(1), A(3), A(4), A(5), A(6), A(7), A(8), B(41), A(2), A(9), B(44), B(42), A(13), A(10), A(11), A(12), A(14), B(43),
};
const OPTION_FIELD GAMESLIDER_TENDENCIES[GAMESLIDER_TENDENCY_ROWS] = {
    C(20), C(21), C(22), C(23), C(24), C(25), C(26), C(28), C(29), C(30), C(31), C(32), C(33), C(34), C(35), C(27),
};

namespace {

// The second dimension is the attribute count, 19, because that is the longest group; shorter
// groups leave the rest of their line unused.
TEXT_HANDLE g_labels[GAMESLIDER_GROUPS][GAMESLIDER_ATTRIBUTE_ROWS];
MENU_ENTRY g_offense[GAMESLIDER_OFFENSE_ROWS];
MENU_ENTRY g_defense[GAMESLIDER_DEFENSE_ROWS];
MENU_ENTRY g_attributes[GAMESLIDER_ATTRIBUTE_ROWS];
MENU_ENTRY g_tendencies[GAMESLIDER_TENDENCY_ROWS];

// Objects in one source file are initialised in the order they are defined, so g_built has to stay
// below the arrays its constructor fills.
struct BUILT {
    BUILT()
    {
        OptionField_BuildEntries(GAMESLIDER_OFFENSE, GAMESLIDER_OFFENSE_ROWS, g_offense, g_labels[0]);
        OptionField_BuildEntries(GAMESLIDER_DEFENSE, GAMESLIDER_DEFENSE_ROWS, g_defense, g_labels[1]);
        OptionField_BuildEntries(GAMESLIDER_ATTRIBUTES, GAMESLIDER_ATTRIBUTE_ROWS, g_attributes, g_labels[2]);
        OptionField_BuildEntries(GAMESLIDER_TENDENCIES, GAMESLIDER_TENDENCY_ROWS, g_tendencies, g_labels[3]);
    }
};
const BUILT g_built;

struct GROUP {
    const MENU_DEFINITION* screen;
    MENU_ENTRY* entries;
    int32_t count;
};
// The index is the group number used everywhere else: in g_state.group, in the group caption's
// text id and in the order the labels are built. Reordering the lines means changing those too.
const GROUP kGroups[GAMESLIDER_GROUPS] = {
    {&GameSliderMenu_Offense, g_offense, GAMESLIDER_OFFENSE_ROWS},
    {&GameSliderMenu_Defense, g_defense, GAMESLIDER_DEFENSE_ROWS},
    {&GameSliderMenu_Attributes, g_attributes, GAMESLIDER_ATTRIBUTE_ROWS},
    {&GameSliderMenu_Tendencies, g_tendencies, GAMESLIDER_TENDENCY_ROWS},
};

// The main screen runs as this copy of its definition, whose rows follow the group.
MENU_DEFINITION g_main{};

void Titles(MENU_CONTROLLER* c)
{
    Menu_SetPageText(c, 2, TEXT_HANDLE(GAMESLIDER_TEXT_CAPTION));
    Menu_SetBannerText(c, TEXT_HANDLE(GameSliders_SideTitle()));
    Menu_SetBannerMode(c, 2);
    // Group captions are two ids apart, so group 2 shows 0x47534D01 + 4 = 0x47534D05.
    Menu_SetBanner2Text(c, TEXT_HANDLE(GAMESLIDER_TEXT_GROUP0 + 2u * static_cast<uint32_t>(g_state.group)));
    Menu_SetBanner2Mode(c, 2);
}

void ShowGroup(MENU_CONTROLLER* c)
{
    const GROUP& g = kGroups[g_state.group];
    g_main.entries = g.entries;
    g_main.entryCount = g.count;
    // Groups differ in length, for example 19 attribute rows against 2 for defense, so the states
    // kept for the old rows are reset before the items are refreshed. When another screen is on
    // top, just the definition and titles change.
    if (Menu_GetTop(c) == &g_main) {
        Menu_ResetEntryStates(c);
        Menu_RefreshItems(c, 0);
    }
    Titles(c);
}

}  // namespace

const GAMESLIDER_STATE* GameSliders_GetState() { return &g_state; }

void GameSliders_SetupSide(MENU_CONTROLLER* c)
{
    if (Game_IsLoaded() != 0) {
        int32_t home = 0, away = 0;
        PlayedSides(&home, &away);
        // Without a controller the pad is -1, which fails the test below and selects side 0.
        const int32_t pad = c != nullptr ? Menu_GetPad(c) : -1;
        // Controller sides are 1 and 2 while the table's are 0 and 1: with both teams played, a
        // pad on side 2 gives 1. In every other case a loaded game opens on 0.
        const int32_t wanted =
            home && away && pad >= 0 && static_cast<uint32_t>(GameSettings_GetControllerSide(pad)) == kAwaySide ? 1 : 0;
        // The side is changed by toggling, so it must be compared first; an unconditional toggle
        // would leave the right side.
        if (Sliders_GetSide() != wanted) Sliders_ToggleSide();
    }
    g_state.side = Sliders_GetSide();
}

void GameSliders_StepGroup(MENU_CONTROLLER* c, int32_t by)
{
    // Just the sign of the step counts, and 0 goes forward. Adding the group count keeps the
    // remainder from being negative: from group 0 backwards, (-1 % 4 + 4) % 4 = 3, and from 3
    // forwards, 4 % 4 = 0.
    g_state.group = ((g_state.group + (by < 0 ? -1 : 1)) % GAMESLIDER_GROUPS + GAMESLIDER_GROUPS) % GAMESLIDER_GROUPS;
    ShowGroup(c);
}

void GameSliders_SwitchSide(MENU_CONTROLLER* c)
{
    Sliders_ToggleSide();
    // The state's side is a copy for the titles, so it is read back from the table before they are
    // set.
    g_state.side = Sliders_GetSide();
    if (c != nullptr) Titles(c);
}

uint32_t GameSliders_SideTitle()
{
    int32_t home = 0, away = 0;
    PlayedSides(&home, &away);
    // With home 1 and away 0 the flags differ, so side 1 is titled as the computer's. The side
    // comes from g_state, which SetupSide or SwitchSide must have brought up to date.
    const bool oneSide = Game_IsLoaded() == 0 || home != away;
    if (oneSide) return g_state.side == 1 ? GAMESLIDER_TEXT_CPU_SIDE : GAMESLIDER_TEXT_USER_SIDE;
    return g_state.side == 1 ? GAMESLIDER_TEXT_AWAY_SIDE : GAMESLIDER_TEXT_HOME_SIDE;
}

void GameSliders_TrackingStart()
{
    g_state.changed = 0;
    // A waiting request moves from the slot word into the change mark, so the word stays clear
    // while the screen is open and TrackingEnd can raise it again even if no row is touched.
    if (UserSlot_GetState(GAMESLIDER_SAVE_WORD) != 0) {
        UserSlot_SetState(GAMESLIDER_SAVE_WORD, 0);
        g_state.changed = 1;
    }
}

void GameSliders_NoteChange()
{
    if (Game_IsLoaded() == 0) g_state.changed = 1;
}

void GameSliders_TrackingEnd()
{
    if (Game_IsLoaded() == 0 && GameSettings_GetRecord()->userSlotSwitch != 0 && g_state.changed)
        UserSlot_SetState(GAMESLIDER_SAVE_WORD, 1);
    // The mark is dropped whether or not a save was asked for, so it cannot leak into the next
    // visit.
    g_state.changed = 0;
}

const MENU_DEFINITION* GameSliders_GetSetupMenu() { return &GameSliderMenu_Setup; }
const MENU_DEFINITION* GameSliders_GetMainCopy() { return &g_main; }

namespace {

void SetupReady(MENU_CONTROLLER* c)
{
    g_state.group = 0;
    GameSliders_SetupSide(c);
    Menu_Replace(c, &GameSliderMenu_Main);
}
// The constant main screen hands over to its copy, whose own ready event shows group 0.
void MainReady(MENU_CONTROLLER* c)
{
    // Both definitions share the same events, so this handler runs twice: first for the constant
    // screen, which swaps in the copy and returns, then for the copy, which goes on to the set-up
    // below. The address test is what ends the hand-over.
    if (Menu_GetTop(c) != &g_main) {
        g_main = GameSliderMenu_Main;
        g_main.entries = kGroups[0].entries;
        g_main.entryCount = kGroups[0].count;
        Menu_Replace(c, &g_main);
        return;
    }
    GameSliders_SetupSide(c);
    g_state.group = 0;
    ShowGroup(c);
}
void MainEnter(MENU_CONTROLLER* c)
{
    // The constant screen fires this event too; without the test, tracking would also start or end
    // around the hand-over.
    if (Menu_GetTop(c) == &g_main) GameSliders_TrackingStart();
}
void MainExit(MENU_CONTROLLER* c)
{
    if (Menu_GetTop(c) == &g_main) GameSliders_TrackingEnd();
}
void GroupReady(MENU_CONTROLLER* c)
{
    GameSliders_SetupSide(c);
    // The group is recognised by the address of the screen on top; with no match the previous
    // group is kept.
    for (int32_t i = 0; i < GAMESLIDER_GROUPS; ++i)
        if (kGroups[i].screen == Menu_GetTop(c)) g_state.group = i;
    Titles(c);
}
void Start(MENU_CONTROLLER*) { GameSliders_TrackingStart(); }
void End(MENU_CONTROLLER*) { GameSliders_TrackingEnd(); }
void Step(MENU_CONTROLLER*)
{
    // This writes no slider value, it just marks that one may have changed, and not while values
    // are frozen.
    if (!Menu_GetValueFreeze()) GameSliders_NoteChange();
}
void NextGroup(MENU_CONTROLLER* c) { GameSliders_StepGroup(c, 1); }
void PreviousGroup(MENU_CONTROLLER* c) { GameSliders_StepGroup(c, -1); }
void Side(MENU_CONTROLLER* c) { GameSliders_SwitchSide(c); }

// Opened from the online bars' sections the sliders ask for the sign-in requirements.
const int32_t kSectionRequirements[] = {3, 2, 4, 6, 0};
const int32_t* Requirements(MENU_CONTROLLER* c)
{
    const int32_t section = QuickNav_GetSection(c);
    return section == 16 || section == 17 ? kSectionRequirements : nullptr;
}

#define GAMESLIDER_ACTIONS(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
GAMESLIDER_ACTIONS(kSetupReady, SetupReady);
GAMESLIDER_ACTIONS(kMainReady, MainReady);
GAMESLIDER_ACTIONS(kMainEnter, MainEnter);
GAMESLIDER_ACTIONS(kMainExit, MainExit);
GAMESLIDER_ACTIONS(kGroupReady, GroupReady);
GAMESLIDER_ACTIONS(kStart, Start);
GAMESLIDER_ACTIONS(kEnd, End);
GAMESLIDER_ACTIONS(kStep, Step);
GAMESLIDER_ACTIONS(kNextGroup, NextGroup);
GAMESLIDER_ACTIONS(kPreviousGroup, PreviousGroup);
GAMESLIDER_ACTIONS(kSide, Side);
GAMESLIDER_ACTIONS(kBack, SlideOnNav_BarScreenBack);
#undef GAMESLIDER_ACTIONS

// Shared by the main and the group screens: four editing events mark a change, and previous or
// next switches the side.
#define GAMESLIDER_STEPS                                                                                                  \
    {MENU_EVENT_CONFIRM, kStep}, {MENU_EVENT_ALTERNATE, kStep}, {MENU_EVENT_LEFT, kStep}, {MENU_EVENT_RIGHT, kStep},     \
        {MENU_EVENT_PREVIOUS, kSide}, {MENU_EVENT_NEXT, kSide}

const MENU_EVENT_PAIR kSetupEvents[] = {{MENU_EVENT_READY, kSetupReady}, {0, nullptr}};
const MENU_EVENT_PAIR kMainEvents[] = {
    {MENU_EVENT_ENTER, kMainEnter},          {MENU_EVENT_EXIT, kMainExit}, {MENU_EVENT_READY, kMainReady},
    {MENU_EVENT_INCREASE, kNextGroup},       {MENU_EVENT_DECREASE, kPreviousGroup}, GAMESLIDER_STEPS,
    {MENU_EVENT_BACK, kBack},                {0, nullptr},
};
const MENU_EVENT_PAIR kGroupEvents[] = {
    {MENU_EVENT_ENTER, kStart}, {MENU_EVENT_EXIT, kEnd}, {MENU_EVENT_READY, kGroupReady}, GAMESLIDER_STEPS, {0, nullptr},
};
#undef GAMESLIDER_STEPS

// The initialiser is positional, so its order must follow MENU_DEFINITION's fields. Every screen
// built here gets the same requirements callback.
constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, MENU_ENTRY* entries, int32_t count,
                                 const char16_t* scene = u"options", MENU_HANDLER handler = Menu_ItemMenuHandler,
                                 const MENU_NAVIGATION* navigation = nullptr)
{
    return MENU_DEFINITION{nullptr, name,    events,  handler, 0,       nullptr, 1,     nullptr,
                           entries, nullptr, Requirements, nullptr, nullptr, nullptr, nullptr, scene,
                           nullptr, navigation, count, 0,           MENU_DEF_BACK, 0};
}

}  // namespace

// This screen has no rows: its ready event picks group 0 and replaces it with the main screen,
// hence the standard handler instead of the item one.
const MENU_DEFINITION GameSliderMenu_Setup = Screen(u"GameSliderMenu_Setup", kSetupEvents, nullptr, 0, nullptr, Menu_StandardHandler);
// The main screen is the one the bars open.
const MENU_DEFINITION GameSliderMenu_Main =
    Screen(u"GameSliderMenu_Main", kMainEvents, g_offense, 1, u"options", Menu_ItemMenuHandler, &QUICKNAV_BAR_NAVIGATION);
// The group screens use the same entry arrays that the main screen swaps in, so a change to a
// group's rows shows in both places.
const MENU_DEFINITION GameSliderMenu_Offense = Screen(u"GameSliderMenu_Offense", kGroupEvents, g_offense, GAMESLIDER_OFFENSE_ROWS);
const MENU_DEFINITION GameSliderMenu_Defense = Screen(u"GameSliderMenu_Defense", kGroupEvents, g_defense, GAMESLIDER_DEFENSE_ROWS);
const MENU_DEFINITION GameSliderMenu_Attributes =
    Screen(u"GameSliderMenu_Attributes", kGroupEvents, g_attributes, GAMESLIDER_ATTRIBUTE_ROWS);
const MENU_DEFINITION GameSliderMenu_Tendencies =
    Screen(u"GameSliderMenu_Tendencies", kGroupEvents, g_tendencies, GAMESLIDER_TENDENCY_ROWS);
