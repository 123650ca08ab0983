/*
 * Supplies the rows of the team select's two option screens and the helpers that read and write
 * the settings behind them. A row is a MENU_ENTRY made of callbacks that give its range, value and
 * text, and whose step callbacks change the setting in place. Difficulty, sliders, quarter length
 * and the on/off rows live at byte offsets in the options block of the game settings; the arena
 * and playbooks use other GameSettings calls, and the VIP rows act on loaded profiles. The VIP
 * rows use the controller that Entered stores in g_screen, so the activate event has to come
 * before a step on them.
 */
#include "hpl/code/menus/teamselectoptions.h"
#include "common/code/shell/padwatch.h"

#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/teamselect.h"
#include "core/maths.h"

namespace {

// Labels and values of the rows (text ids of the front end's tables).
TEXT_HANDLE g_labels[TEAMSELECT_OPTION_ROWS] = {
    TEXT_HANDLE(0x2A41C001u), TEXT_HANDLE(0x2A41C003u), TEXT_HANDLE(0x2A41C005u), TEXT_HANDLE(0x2A41C007u),
    TEXT_HANDLE(0x2A41C009u), TEXT_HANDLE(0x2A41C00Bu), TEXT_HANDLE(0x2A41C00Du), TEXT_HANDLE(0x2A41C00Fu),
    TEXT_HANDLE(0x2A41C011u), TEXT_HANDLE(0x2A41C013u), TEXT_HANDLE(0x2A41C015u),
};
// Indexed by the difficulty clamped to 0..4, so the limits used by the difficulty callbacks and
// the length of this table have to change together.
constexpr uint32_t kDifficultyTexts[5] = {0x2A41C101u, 0x2A41C103u, 0x2A41C105u, 0x2A41C107u, 0x2A41C109u};
constexpr uint32_t kTextNoVip = 0xFF7BD7FFu;
constexpr uint32_t kTextArenaTwoNames = 0xB6D2FD1Du;
constexpr uint32_t kTextMinutes = 0x2A41C201u;
constexpr int32_t kArenaStepsMost = 4096;  // a guard; a list is rounded once

// Holds what the callbacks need between the activate and leave events: the controller, which step
// callbacks are not handed, and the pad watch value to put back.
struct OPTIONS_SCREEN_STATE {
    MENU_CONTROLLER* controller;
    uint32_t contentRequest;
};
OPTIONS_SCREEN_STATE g_screen;

// A list value of the options block: stored words out of range read as their nearest end.
int32_t ListValue(uint32_t offset, int32_t lo, int32_t hi)
{
    // The clamp is on the read side: a stored difficulty of 9 shows as 4, while the block keeps 9
    // until the row is stepped.
    const int32_t v = TeamSelectOptions_Word(offset);
    return Math_ClampInt(v, lo, hi);
}

// Steps from the clamped value and writes back even when nothing moved, which also repairs an
// out-of-range word. With wraps set, quarter length 12 plus 1 is 13 and becomes 1, and 1 minus 1
// is 0 and becomes 12. Without it, difficulty 4 plus 1 is 5, returns to 4 and gives 0 for no
// change.
int32_t StepList(uint32_t offset, int32_t lo, int32_t hi, int32_t by, int32_t wraps)
{
    const int32_t before = ListValue(offset, lo, hi);
    int32_t v = before + by;
    if (v > hi) v = wraps ? lo : hi;
    if (v < lo) v = wraps ? hi : lo;
    TeamSelectOptions_SetWord(offset, v);
    return v != before ? 1 : 0;
}

// ---- Difficulty: 0..4, no wrap ----
float DifficultyMax(MENU_ENTRY_STATE*) { return 4.0f; }
float DifficultyMin(MENU_ENTRY_STATE*) { return 0.0f; }
float Difficulty(MENU_ENTRY_STATE*) { return static_cast<float>(ListValue(TEAMSELECT_OPTION_DIFFICULTY, 0, 4)); }
int32_t DifficultyUp(MENU_ENTRY_STATE*) { return StepList(TEAMSELECT_OPTION_DIFFICULTY, 0, 4, 1, 0); }
int32_t DifficultyDown(MENU_ENTRY_STATE*) { return StepList(TEAMSELECT_OPTION_DIFFICULTY, 0, 4, -1, 0); }
TEXT_HANDLE DifficultyText(MENU_ENTRY_STATE*) { return TEXT_HANDLE(kDifficultyTexts[ListValue(TEAMSELECT_OPTION_DIFFICULTY, 0, 4)]); }

// ---- Sliders 0..1 by 0.01 ----
float SliderMax(MENU_ENTRY_STATE*) { return 1.0f; }
float SliderMin(MENU_ENTRY_STATE*) { return 0.0f; }
float SliderValue(uint32_t offset)
{
    const float v = TeamSelectOptions_Float(offset);
    return v >= 0.0f && v <= 1.0f ? v : (v > 1.0f ? 1.0f : 0.0f);  // NaN reads as 0
}
// At 0.995 a step up gives about 1.005 and is cut to 1; the next one starts and ends at 1 and
// returns 0. A stored 1.5 is read as 1, so stepping it up returns 0 but still leaves 1 in the
// block.
int32_t StepSlider(uint32_t offset, float by)
{
    const float before = SliderValue(offset);
    float v = before + by;
    // This form of clamp would let a NaN through, but SliderValue has already turned one into 0.
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    TeamSelectOptions_SetFloat(offset, v);
    return v != before ? 1 : 0;
}
float Speed(MENU_ENTRY_STATE*) { return SliderValue(TEAMSELECT_OPTION_GAME_SPEED); }
int32_t SpeedUp(MENU_ENTRY_STATE*) { return StepSlider(TEAMSELECT_OPTION_GAME_SPEED, 0.01f); }
int32_t SpeedDown(MENU_ENTRY_STATE*) { return StepSlider(TEAMSELECT_OPTION_GAME_SPEED, -0.01f); }
float Slider28(MENU_ENTRY_STATE*) { return SliderValue(TEAMSELECT_OPTION_SLIDER_28); }
int32_t Slider28Up(MENU_ENTRY_STATE*) { return StepSlider(TEAMSELECT_OPTION_SLIDER_28, 0.01f); }
int32_t Slider28Down(MENU_ENTRY_STATE*) { return StepSlider(TEAMSELECT_OPTION_SLIDER_28, -0.01f); }

// ---- Quarter length 1..12 minutes, wraps ----
float QuarterMax(MENU_ENTRY_STATE*) { return 12.0f; }
float QuarterMin(MENU_ENTRY_STATE*) { return 1.0f; }
float Quarter(MENU_ENTRY_STATE*) { return static_cast<float>(ListValue(TEAMSELECT_OPTION_QUARTER_LENGTH, 1, 12)); }
int32_t QuarterUp(MENU_ENTRY_STATE*) { return StepList(TEAMSELECT_OPTION_QUARTER_LENGTH, 1, 12, 1, 1); }
int32_t QuarterDown(MENU_ENTRY_STATE*) { return StepList(TEAMSELECT_OPTION_QUARTER_LENGTH, 1, 12, -1, 1); }
TEXT_HANDLE QuarterText(MENU_ENTRY_STATE*)
{
    TEXT_HANDLE number = TeamSelectOptions_NumberText(ListValue(TEAMSELECT_OPTION_QUARTER_LENGTH, 1, 12));
    const TEXT_HANDLE format(kTextMinutes);
    // The argument list holds the address of number, so number can be released only after the
    // formatted text exists. The result is left unreleased for the caller.
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TEXT_HANDLE out;
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&number);
    return out;
}

// ---- On/off rows ----
float OnOffMax(MENU_ENTRY_STATE*) { return 1.0f; }
float OnOffMin(MENU_ENTRY_STATE*) { return 0.0f; }
float Fatigue(MENU_ENTRY_STATE*) { return TeamSelectOptions_Word(TEAMSELECT_OPTION_FATIGUE) != 0 ? 1.0f : 0.0f; }
int32_t FatigueToggle(MENU_ENTRY_STATE*)
{
    // Any nonzero word counts as on, and the toggle writes back exactly 0 or 1. The same function
    // serves both step directions, so each press is a change.
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_FATIGUE, TeamSelectOptions_Word(TEAMSELECT_OPTION_FATIGUE) != 0 ? 0 : 1);
    return 1;
}
float Injuries(MENU_ENTRY_STATE*) { return TeamSelectOptions_Word(TEAMSELECT_OPTION_INJURIES) != 0 ? 1.0f : 0.0f; }
int32_t InjuriesToggle(MENU_ENTRY_STATE*)
{
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_INJURIES, TeamSelectOptions_Word(TEAMSELECT_OPTION_INJURIES) != 0 ? 0 : 1);
    return 1;
}

// ---- Arena ----
int32_t StepArena(int32_t by)
{
    // The search moves the live game setting, so the arena at the start is kept to be restored if
    // nothing is found.
    ARENA_RECORD* before = GameSettings_GetArena();
    // Round the list at most once: with no arena offered the choice stays where it was.
    for (int32_t i = 0; i < kArenaStepsMost; ++i) {
        if (by > 0) GameSettings_NextArena(); else GameSettings_PrevArena();
        ARENA_RECORD* now = GameSettings_GetArena();
        // With A current, B not offered and C offered, one step up passes B, stops on C and
        // returns 1. A walk that comes round to an offered A returns 0, as the choice is the same.
        if (TeamSelect_IsArenaOffered(now)) return now != before ? 1 : 0;
        // Being back at the start, or getting no arena, ends the search and falls through to the
        // restore.
        if (now == before || now == nullptr) break;
    }
    GameSettings_SetArena(before);
    return 0;
}
int32_t ArenaUp(MENU_ENTRY_STATE*) { return StepArena(1); }
int32_t ArenaDown(MENU_ENTRY_STATE*) { return StepArena(-1); }
// The arena has no numeric position here, so its maximum, minimum and current value are all 0 and
// the row is told apart by its text. The VIP rows borrow the same callbacks.
float ArenaMax(MENU_ENTRY_STATE*) { return 0.0f; }
float ArenaCurrent(MENU_ENTRY_STATE*) { return 0.0f; }
TEXT_HANDLE ArenaText(MENU_ENTRY_STATE*)
{
    const ARENA_RECORD* arena = GameSettings_GetArena();
    TEXT_HANDLE out;
    // With no arena or no first name the row gets an empty handle.
    if (arena == nullptr || arena->strings[0] == nullptr) return out;
    const char16_t* name = arena->strings[0];
    const char16_t* second = arena->strings[1];
    int32_t n = 0;
    while (name[n] != 0) ++n;
    TEXT_HANDLE first;
    TextHandle_MakeFromString(&first, name, n);
    // A single name needs no format. The handle in first goes to the caller here, so it is not
    // released on this path.
    if (second == nullptr || second[0] == 0) return first;
    int32_t m = 0;
    while (second[m] != 0) ++m;
    TEXT_HANDLE two;
    TextHandle_MakeFromString(&two, second, m);
    const TEXT_HANDLE format(kTextArenaTwoNames);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&two)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&first);
    TextHandle_Release(&two);
    return out;
}
int32_t ArenaState(MENU_CONTROLLER*, MENU_ENTRY_STATE* state)
{
    const int32_t hidden = GameSettings_GetGameType() == 4 || TeamSelect_GetState()->mode == TEAM_SELECT_MODE_ROOKIE;
    // Only the hidden bit is touched; the other state bits stay as they were.
    state->flags = hidden ? (state->flags | MENU_ENTRY_HIDDEN) : (state->flags & ~MENU_ENTRY_HIDDEN);
    return 0;
}

// ---- Playbooks 0..31, wrap ----
float PlaybookMax(MENU_ENTRY_STATE*) { return 31.0f; }
float PlaybookMin(MENU_ENTRY_STATE*) { return 0.0f; }
int32_t StepPlaybook(int32_t side, int32_t by)
{
    // A reference into the settings record, so the assignment below is the store. A playbook
    // outside 0..31 is brought to the nearest end before it is stepped.
    int32_t& p = GameSettings_GetRecord()->playbook[side];
    const int32_t before = Math_ClampInt(p, 0, 31);
    // Adding 32 keeps the left side of % from going negative: 0 stepped down gives 31 % 32 = 31,
    // and 31 stepped up gives 64 % 32 = 0.
    p = (before + by + 32) % 32;
    return 1;
}
float HomePlaybook(MENU_ENTRY_STATE*) { return static_cast<float>(Math_ClampInt(GameSettings_GetRecord()->playbook[0], 0, 31)); }
float AwayPlaybook(MENU_ENTRY_STATE*) { return static_cast<float>(Math_ClampInt(GameSettings_GetRecord()->playbook[1], 0, 31)); }
int32_t HomePlaybookUp(MENU_ENTRY_STATE*) { return StepPlaybook(0, 1); }
int32_t HomePlaybookDown(MENU_ENTRY_STATE*) { return StepPlaybook(0, -1); }
int32_t AwayPlaybookUp(MENU_ENTRY_STATE*) { return StepPlaybook(1, 1); }
int32_t AwayPlaybookDown(MENU_ENTRY_STATE*) { return StepPlaybook(1, -1); }
TEXT_HANDLE HomePlaybookText(MENU_ENTRY_STATE* s) { return TeamSelectOptions_NumberText(static_cast<int32_t>(HomePlaybook(s))); }
TEXT_HANDLE AwayPlaybookText(MENU_ENTRY_STATE* s) { return TeamSelectOptions_NumberText(static_cast<int32_t>(AwayPlaybook(s))); }

// ---- VIP sides ----
int32_t VipState(MENU_CONTROLLER*, MENU_ENTRY_STATE* state)
{
    // The VIP rows show only while GameMode_GetType returns 0.
    state->flags = GameMode_GetType() != 0 ? (state->flags | MENU_ENTRY_HIDDEN) : (state->flags & ~MENU_ENTRY_HIDDEN);
    return 0;
}
TEXT_HANDLE VipText(int32_t side)
{
    PROFILE_SLOT* profile = LoadedProfile_Find(side);
    if (profile == nullptr) return TEXT_HANDLE(kTextNoVip);
    TEXT_HANDLE name{};
    Profile_GetNameText(&name, profile);
    return name;
}
TEXT_HANDLE HomeVipText(MENU_ENTRY_STATE*) { return VipText(0); }
TEXT_HANDLE AwayVipText(MENU_ENTRY_STATE*) { return VipText(1); }
// Both step directions open the choice, as the row has no value to count through. It returns 1
// even if the binding was kept, because TeamSelect_ChooseSideProfile reports nothing back.
int32_t HomeVip(MENU_ENTRY_STATE*)
{
    TeamSelect_ChooseSideProfile(g_screen.controller, 0);
    return 1;
}
int32_t AwayVip(MENU_ENTRY_STATE*)
{
    TeamSelect_ChooseSideProfile(g_screen.controller, 1);
    return 1;
}

// Fields not passed in stay zero; a row that can hide gets its stateCallback afterwards. The label
// is kept as a pointer and must outlive the entry, which the elements of g_labels do.
MENU_ENTRY List(TEXT_HANDLE* label, MENU_ENTRY_VALUE_FN max, MENU_ENTRY_VALUE_FN min, MENU_ENTRY_VALUE_FN current,
                MENU_ENTRY_STEP_FN up, MENU_ENTRY_STEP_FN down, MENU_ENTRY_TEXT_FN text, int32_t kind = OPTIONS_KIND_TEXT)
{
    MENU_ENTRY e{};
    e.kind = kind;
    e.label = label;
    e.maximum = max;
    e.minimum = min;
    e.current = current;
    e.increase = up;
    e.decrease = down;
    e.valueText = text;
    return e;
}

// The menu definitions point at these arrays, so Build fills them in place.
MENU_ENTRY g_full[TEAMSELECT_OPTIONS_FULL_ROWS];
MENU_ENTRY g_restricted[TEAMSELECT_OPTIONS_RESTRICTED_ROWS];

void Build()
{
    const MENU_ENTRY difficulty = List(&g_labels[0], DifficultyMax, DifficultyMin, Difficulty, DifficultyUp, DifficultyDown, DifficultyText);
    const MENU_ENTRY speed = List(&g_labels[1], SliderMax, SliderMin, Speed, SpeedUp, SpeedDown, nullptr, OPTIONS_KIND_SLIDER);
    const MENU_ENTRY slider28 = List(&g_labels[2], SliderMax, SliderMin, Slider28, Slider28Up, Slider28Down, nullptr, OPTIONS_KIND_SLIDER);
    const MENU_ENTRY quarter = List(&g_labels[3], QuarterMax, QuarterMin, Quarter, QuarterUp, QuarterDown, QuarterText);
    const MENU_ENTRY fatigue = List(&g_labels[4], OnOffMax, OnOffMin, Fatigue, FatigueToggle, FatigueToggle, nullptr, OPTIONS_KIND_ONOFF);
    const MENU_ENTRY injuries = List(&g_labels[5], OnOffMax, OnOffMin, Injuries, InjuriesToggle, InjuriesToggle, nullptr, OPTIONS_KIND_ONOFF);
    MENU_ENTRY arena = List(&g_labels[6], ArenaMax, ArenaMax, ArenaCurrent, ArenaUp, ArenaDown, ArenaText);
    arena.stateCallback = ArenaState;
    const MENU_ENTRY home = List(&g_labels[7], PlaybookMax, PlaybookMin, HomePlaybook, HomePlaybookUp, HomePlaybookDown, HomePlaybookText);
    const MENU_ENTRY away = List(&g_labels[8], PlaybookMax, PlaybookMin, AwayPlaybook, AwayPlaybookUp, AwayPlaybookDown, AwayPlaybookText);
    MENU_ENTRY homeVip = List(&g_labels[9], ArenaMax, ArenaMax, ArenaCurrent, HomeVip, HomeVip, HomeVipText);
    homeVip.stateCallback = VipState;
    MENU_ENTRY awayVip = List(&g_labels[10], ArenaMax, ArenaMax, ArenaCurrent, AwayVip, AwayVip, AwayVipText);
    awayVip.stateCallback = VipState;
    // Array order is entry order. The row constants size these arrays and are also the entry
    // counts in the menu definitions, so adding a row means raising the matching constant. The
    // +0x028 slider is only in the restricted set; the arena, playbook and VIP rows are only in
    // the full one.
    const MENU_ENTRY full[TEAMSELECT_OPTIONS_FULL_ROWS] = {difficulty, speed, quarter, fatigue, injuries, arena, home, away, homeVip, awayVip};
    const MENU_ENTRY restricted[TEAMSELECT_OPTIONS_RESTRICTED_ROWS] = {difficulty, speed, slider28, quarter, fatigue, injuries};
    for (int32_t i = 0; i < TEAMSELECT_OPTIONS_FULL_ROWS; ++i) g_full[i] = full[i];
    for (int32_t i = 0; i < TEAMSELECT_OPTIONS_RESTRICTED_ROWS; ++i) g_restricted[i] = restricted[i];
}

// The entries are built on the first enter; the records point at them.
struct BUILT {
    BUILT() { Build(); }
};
// Constructing this object during static initialisation is what runs Build. It must stay below
// g_labels, g_full and g_restricted, because objects of one source file are initialised in the
// order of their definitions.
const BUILT g_built;

// Reads the pad watch value before anything on this screen can change it, so that Leave has the
// right one to restore.
void Entered(MENU_CONTROLLER* controller)
{
    g_screen.controller = controller;
    g_screen.contentRequest = PadWatch_GetRequired();
}

void Leave(MENU_CONTROLLER*) { PadWatch_SetRequired(g_screen.contentRequest); }

const MENU_ACTION kEntered[] = {MenuAction_Call(Entered), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(Leave), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_ACTIVATE, kEntered}, {MENU_EVENT_LEAVE, kLeave}, {0, nullptr}};

}  // namespace

// The offset counts bytes from the start of the options block and is not checked, so pass one of
// the TEAMSELECT_OPTION constants. Copying with memcpy avoids any demand on the alignment or type
// of the stored bytes.
int32_t TeamSelectOptions_Word(uint32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, sizeof(v));
    return v;
}

// Writes into the live settings, so a step counts at once and nothing is left to commit on
// leaving.
void TeamSelectOptions_SetWord(uint32_t offset, int32_t value)
{
    std::memcpy(GameSettings_GetOptions() + offset, &value, sizeof(value));
}

// Returns the stored bits as they are, possibly out of range or NaN; the slider rows read through
// SliderValue, which limits them to 0..1.
float TeamSelectOptions_Float(uint32_t offset)
{
    float v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, sizeof(v));
    return v;
}

void TeamSelectOptions_SetFloat(uint32_t offset, float value)
{
    std::memcpy(GameSettings_GetOptions() + offset, &value, sizeof(value));
}

TEXT_HANDLE TeamSelectOptions_NumberText(int32_t value)
{
    TEXT_HANDLE h;
    TextHandle_MakeFromNumber(&h, value);
    return h;
}

// Tests the arena's own kind first and walks the roster only if that does not settle it. StepArena
// asks this for each arena it passes.
int32_t TeamSelect_IsArenaOffered(const ARENA_RECORD* arena)
{
    if (arena == nullptr) return 0;
    if (arena->kind == 0 || arena->kind == 2) return 1;
    // With the option off, an arena of kind 17 is not refused yet; a team below can still bring it
    // in.
    if (arena->kind == 17 && TeamSelectOptions_Word(TEAMSELECT_OPTION_ARENA_17) != 0) return 1;
    const int32_t teams = Roster_GetTeamCount();
    for (int32_t i = 0; i < teams; ++i) {
        const TEAM_RECORD* team = Roster_GetTeam(i);
        // Arenas are matched by address, so the argument has to be the very record the teams point
        // at, not a copy.
        if (team == nullptr || team->arena != arena) continue;
        // The mask 0x238400 has bits 10, 15, 16, 17 and 21 set, so a team of kind 15 offers its
        // arena and one of kind 14 does not. The test against 32 comes first because shifting a
        // 32-bit value by 32 or more is undefined.
        if (team->kind < 32 && (TEAMSELECT_OFFERED_KINDS & (1u << team->kind)) != 0) return 1;
    }
    return 0;
}

void TeamSelect_ChooseSideProfile(MENU_CONTROLLER* controller, int32_t side)
{
    // With nothing bound there is nothing to remove, so the choice screen opens without a popup.
    if (LoadedProfile_Find(side) == nullptr) {
        VIPMemory_SelectVIP(controller, side, 1);
        return;
    }
    const POPUP_OPTION options[] = {
        {TEXT_HANDLE(0x2A41C301u), 0}, {TEXT_HANDLE(0x2A41C303u), 1}, {TEXT_HANDLE(0x2A41C305u), 2}, {TEXT_HANDLE(), 0}};
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    // The result is compared with the numbers beside the texts: 1 removes the binding, 2 replaces
    // it after a yes, and anything else leaves it alone.
    const int32_t choice = Popup_Show(&popup, TEXT_HANDLE(0xFA1BC475u), options, nullptr, controller, 1, -1, nullptr, 0, 0);
    Popup_Release(&popup);
    if (choice == 1) {
        LoadedProfile_Release(side);
    } else if (choice == 2 && Popup_AskYesNo(controller, TEXT_HANDLE(0x2DD48621u), -1) == 1) {
        VIPMemory_SelectVIP(controller, side, 1);
    }
}

// The entry array and the row count must belong together. Both screens share kEvents, so either
// one fills g_screen on activation.
const MENU_DEFINITION TeamSelectMenu_OptionsMenu = {
    nullptr, u"TeamSelectMenu_OptionsMenu", kEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_full, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr, TEAMSELECT_OPTIONS_FULL_ROWS, 0,
    MENU_DEF_BACK, 0,
};

// Differs from the full screen in its name, its rows and the added MENU_DEF_BASE flag.
const MENU_DEFINITION TeamSelectMenu_RestrictedOptionsMenu = {
    nullptr, u"TeamSelectMenu_RestrictedOptionsMenu", kEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr,
    g_restricted, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr,
    TEAMSELECT_OPTIONS_RESTRICTED_ROWS, 0, MENU_DEF_BASE | MENU_DEF_BACK, 0,
};
