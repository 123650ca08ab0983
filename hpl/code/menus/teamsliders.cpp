/*
 * Runs the pages on which a team's head coach gets his slider values and profile index edited. A
 * set-up page picks the team into g_state on its ready event and replaces itself with a sliders
 * page, so it has to run first. Rows, info panel and arrows then work on the coach of
 * g_state.team, and steps write straight into his staff record. On exit the values of both teams
 * are copied to the coach settings if a game is loaded; otherwise a change raises a save word in
 * the user slot when autosave is on.
 */
#include "hpl/code/menus/teamsliders.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/roster/rostertext.h"
#include "core/hash.h"
#include "gfx/material.h"
#include "hpl/code/menus/kepttext.h"
#include "common/code/menus/recordfields.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

// Row order of the screen: the profile field each row edits.
struct SLIDER_ROW {
    // A byte offset in the staff record, which FloatField and ByteField turn into an array index.
    int32_t offset;  // into the coaching profile
    // Nonzero for a float of 0..1 stepped by 0.01, zero for a byte of 0..100 stepped by 1.
    int32_t isFloat;
};
// Screen order is not record order: the second row edits offset 48 and the fifth offset 40. The
// position also indexes TEAMSLIDER_TEXT_LABELS, so a row and its label have to move together.
constexpr SLIDER_ROW kRows[TEAMSLIDER_ROWS] = {
    {36, 1}, {48, 1}, {52, 1}, {44, 1}, {40, 1}, {60, 0}, {61, 0}, {56, 0}, {57, 0}, {58, 0}, {59, 0},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == TEAMSLIDER_ROWS);

constexpr float kFloatStep = 0.01f;
constexpr int32_t kByteTop = 100;
constexpr uint32_t kAwaySide = 2;

// Shared by the set-up, the rows, the info panel and the events. The team pointer is kept beside
// its index, so code that changes the index must set the team too.
TEAMSLIDER_STATE g_state{};

bool InGame() { return Game_IsLoaded() != 0; }

// The array starts at offset 36 with four bytes a value: row 1 has offset 48, so its index is (48
// - 36) / 4 = 3. The caller must have checked the row and that it is a float row.
float* FloatField(STAFF_RECORD* p, int32_t row) { return &p->floats36[(kRows[row].offset - 36) / 4]; }
// The byte array starts at offset 56, so row 5 with offset 60 has index 4.
uint8_t* ByteField(STAFF_RECORD* p, int32_t row) { return &p->bytes56[kRows[row].offset - 56]; }

// Asked by both TeamSliders_SetupGeneral and TeamAt, so that the team count and the index refer to
// the same list.
int32_t ModeListsItsTeams()
{
    const int32_t mode = GameMode_GetType();
    return mode == LEAGUE_MODE_TOURNAMENT || mode == LEAGUE_MODE_FRANCHISE || mode == LEAGUE_MODE_PLAYOFFS;
}

// A loaded game comes first, whatever the mode: index 0 is then home and any other index away.
TEAM_RECORD* TeamAt(int32_t index)
{
    if (InGame()) return index == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    if (ModeListsItsTeams()) return GameMode_GetTeam(index);
    return TeamList_GetNth(TEAMSLIDER_TEAM_MASK, index);
}

// In a game: both teams, the pad's side shown first.
void SetupInGame(MENU_CONTROLLER* c)
{
    g_state.teamCount = 2;
    const int32_t pad = c != nullptr ? c->pad : -1;
    // The pad is tested before it is used, so without a controller or with a negative pad the home
    // team is shown.
    g_state.index = pad >= 0 && static_cast<uint32_t>(GameSettings_GetControllerSide(pad)) == kAwaySide ? 1 : 0;
    g_state.team = TeamAt(g_state.index);
}

// A profile row's entry: the row travels in the entry's first value word.
int32_t RowOf(const MENU_ENTRY_STATE* s) { return static_cast<int32_t>(s->entry->valueWords[0]); }
// The range follows the field's own unit, as RowValue does: a float row might give 0.37 where a
// byte row gives 37.
float RowMax(MENU_ENTRY_STATE* s) { return kRows[RowOf(s)].isFloat ? 1.0f : static_cast<float>(kByteTop); }
float RowMin(MENU_ENTRY_STATE*) { return 0.0f; }
float RowValue(MENU_ENTRY_STATE* s) { return TeamSliders_GetValue(RowOf(s)); }
// The second argument is a direction, not an amount: 1 steps up, 0 steps down.
int32_t RowUp(MENU_ENTRY_STATE* s) { return TeamSliders_Step(RowOf(s), 1); }
int32_t RowDown(MENU_ENTRY_STATE* s) { return TeamSliders_Step(RowOf(s), 0); }

TEXT_HANDLE g_labels[TEAMSLIDER_ROWS];

MENU_ENTRY g_entries[TEAMSLIDER_ROWS];

// One set of callbacks serves all rows; the row number stored in each entry tells them which field
// to use. Labels are held by address, so they sit in g_labels and not in a local.
struct BUILT {
    BUILT()
    {
        for (int32_t r = 0; r < TEAMSLIDER_ROWS; ++r) {
            MENU_ENTRY& e = g_entries[r];
            e = MENU_ENTRY{};
            e.kind = OPTIONS_KIND_LED;
            g_labels[r] = TEXT_HANDLE(TEAMSLIDER_TEXT_LABELS[r]);
            e.label = &g_labels[r];
            e.maximum = RowMax;
            e.minimum = RowMin;
            e.current = RowValue;
            e.increase = RowUp;
            e.decrease = RowDown;
            e.valueWords[0] = static_cast<uint32_t>(r);
        }
    }
};
// Fills the entries during static initialisation. It has to stay below g_labels and g_entries,
// which are initialised in order of definition.
const BUILT g_built;

}  // namespace

const TEAMSLIDER_STATE* TeamSliders_GetState() { return &g_state; }

// Starts at the first team of the list that fits the mode. With an empty list the team is null,
// and the later calls then give zeros, empty texts or no step.
void TeamSliders_SetupGeneral(MENU_CONTROLLER* c)
{
    if (InGame()) {
        SetupInGame(c);
        return;
    }
    const int32_t n = ModeListsItsTeams() ? GameMode_GetTeamCount() : TeamList_Count(TEAMSLIDER_TEAM_MASK);
    g_state.teamCount = n > 0 ? n : 0;
    g_state.index = 0;
    g_state.team = g_state.teamCount > 0 ? TeamAt(0) : nullptr;
}

// Outside a game this starts on the franchise's active team, not on the first of a list.
void TeamSliders_SetupFranchise(MENU_CONTROLLER* c)
{
    if (InGame()) {
        SetupInGame(c);
        return;
    }
    const int32_t n = Franchise_CountUserTeams();
    g_state.teamCount = n > 0 ? n : 0;
    g_state.index = Franchise_GetActiveTeamIndex();
    g_state.team = Franchise_GetActiveTeam();
}

// Looked up again on each call, so a change of team takes effect at once. Null without a team, and
// callers also allow for a team that has no coach.
STAFF_RECORD* TeamSliders_GetProfile() { return g_state.team != nullptr ? RosterTeam_GetHeadCoach(g_state.team) : nullptr; }

float TeamSliders_GetValue(int32_t row)
{
    STAFF_RECORD* p = TeamSliders_GetProfile();
    if (p == nullptr || row < 0 || row >= TEAMSLIDER_ROWS) return 0.0f;
    return kRows[row].isFloat ? *FloatField(p, row) : static_cast<float>(*ByteField(p, row));
}

// Returns 1 when the value was stepped, and 0 at the end of the range, for a bad row or without a
// coach.
int32_t TeamSliders_Step(int32_t row, int32_t up)
{
    // Inside a game no change is marked, because TeamSliders_Exit copies the values to the coach
    // settings there and asks for no save.
    if (!InGame()) g_state.changed = 1;
    STAFF_RECORD* p = TeamSliders_GetProfile();
    if (p == nullptr || row < 0 || row >= TEAMSLIDER_ROWS) return 0;
    if (kRows[row].isFloat) {
        float* v = FloatField(p, row);
        // Exact comparison works because the clamp below stores exactly 0 or 1 at the ends.
        if (up ? *v == 1.0f : *v == 0.0f) return 0;
        // From 0.995 a step up gives about 1.005 and is stored as 1. A NaN fails every ordered
        // comparison, so the first test below is written as a negation to catch it and make it 0.
        float next = *v + (up ? kFloatStep : -kFloatStep);
        // A stored value outside the range (or not a number) comes back to it.
        if (!(next >= 0.0f)) next = 0.0f;
        if (next > 1.0f) next = 1.0f;
        *v = next;
        return 1;
    }
    uint8_t* b = ByteField(p, row);
    // The end is checked before the step because a byte would wrap: 0 minus 1 would be stored as
    // 255.
    if (up ? *b >= kByteTop : *b == 0) {
        // A stored 150 stepped up becomes 100, yet the call returns 0 as for any row at its top.
        if (*b > kByteTop) *b = kByteTop;
        return 0;
    }
    *b = static_cast<uint8_t>(*b + (up ? 1 : -1));
    return 1;
}

void TeamSliders_StepTeam(int32_t by)
{
    // Also keeps the modulo below from dividing by zero.
    if (g_state.teamCount <= 0) return;
    if (InGame()) {
        // With two teams either direction leads to the other one, so the sign of the step does not
        // matter.
        if (g_state.teamCount == 2) g_state.index ^= 1;
    } else {
        // Only the sign of the argument counts. The second modulo handles stepping back from the
        // start: with 30 teams, index 0 gives -1 % 30 = -1, then 29.
        g_state.index = ((g_state.index + (by < 0 ? -1 : 1)) % g_state.teamCount + g_state.teamCount) % g_state.teamCount;
    }
    g_state.team = TeamAt(g_state.index);
}

// Zero-based, and 0 as well when there is no coach, so a caller cannot tell the two apart from the
// result.
int32_t TeamSliders_GetProfileIndex()
{
    const STAFF_RECORD* p = TeamSliders_GetProfile();
    return p != nullptr ? static_cast<int32_t>(p->word64) : 0;
}

void TeamSliders_StepProfileIndex(int32_t by)
{
    STAFF_RECORD* p = TeamSliders_GetProfile();
    if (p == nullptr) return;
    constexpr int32_t kCount = TEAMSLIDER_PROFILE_LAST + 1;
    // A stored index past the range steps from its end.
    int32_t at = static_cast<int32_t>(p->word64);
    // The cast can turn a very large stored value negative, so both sides are tested. A bad index
    // stepped up is first set to the last one and wraps to 0; stepped down, it is set to 0 and
    // wraps to the last.
    if (at < 0 || at > TEAMSLIDER_PROFILE_LAST) at = by < 0 ? 0 : TEAMSLIDER_PROFILE_LAST;
    p->word64 = static_cast<uint32_t>(((at + (by < 0 ? -1 : 1)) % kCount + kCount) % kCount);
    if (!InGame()) g_state.changed = 1;
}

TEXT_HANDLE TeamSliders_CaptionText(int32_t slot)
{
    if (slot < 0 || slot >= TEAMSLIDER_INFO_SLOTS) return TEXT_HANDLE();
    // With one team or none, the team and coach captions stay blank.
    if (slot <= 1 && g_state.teamCount <= 1) return TEXT_HANDLE();
    if (slot == 0) return TEXT_HANDLE(TEAMSLIDER_TEXT_CAPTION_TEAM);
    if (slot == 1) return TEXT_HANDLE(TEAMSLIDER_TEXT_CAPTION_COACH);
    if (slot == 2) return TEXT_HANDLE(TEAMSLIDER_TEXT_CAPTION_PROFILE);
    // The first three slots are fixed, so slot 3 is row 0 and slot 7 is row 4.
    return TEXT_HANDLE(TEAMSLIDER_TEXT_LABELS[slot - 3]);
}

TEXT_HANDLE TeamSliders_ValueText(int32_t slot)
{
    // Answered before the coach is looked up, so a team without a coach still shows its name.
    if (slot == 0) return g_state.team != nullptr ? RosterTeam_GetNameText1(g_state.team) : TEXT_HANDLE();
    STAFF_RECORD* coach = TeamSliders_GetProfile();
    if (coach == nullptr || slot < 1 || slot >= TEAMSLIDER_INFO_SLOTS) return TEXT_HANDLE();
    TEXT_HANDLE out = 0;
    if (slot == 1) {
        FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Person(&coach)}};
        KeptText_Format(&out, TEAMSLIDER_TEXT_COACH_NAME, args);
        return out;
    }
    // Slot 2 shows profile index 0 as 1. The others show a fraction as a percentage, with 0.5
    // added so the cast rounds: 0.37 gives about 37.5 and so 37. The info panel uses slots 3 to 7,
    // which are rows 0 to 4, all of them float rows.
    int32_t n = slot == 2 ? TeamSliders_GetProfileIndex() + 1
                          : static_cast<int32_t>(TeamSliders_GetValue(slot - 3) * 100.0f + 0.5f);
    TEXT_HANDLE format(slot == 2 ? TEAMSLIDER_TEXT_PROFILE : TEAMSLIDER_TEXT_TENDENCY);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&n)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

namespace {

// The arrow under the pointer: 0..3 as named, or -1.
int32_t HoveredArrow(const MENU_CONTROLLER* c)
{
    if (c == nullptr || c->hovered.object == nullptr) return -1;
    const char16_t* name = Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME);
    if (name == nullptr || name[0] == 0) return -1;
    const NAME_HASH hash = Hash_Wide(name);
    // The index returned has a meaning for TeamSliders_PointerClick: 0 and 1 are the team arrows,
    // 2 and 3 the profile arrows, and the even one of each pair steps back.
    for (int32_t i = 0; i < 4; ++i)
        if (Hash_Wide(TEAMSLIDER_ARROW_NODES[i]) == hash) return i;
    return -1;
}

}  // namespace

// Returns 1 when an arrow took the click and 0 when it did not, which includes a team arrow on the
// franchise page.
int32_t TeamSliders_PointerClick(MENU_CONTROLLER* c)
{
    const int32_t arrow = HoveredArrow(c);
    if (arrow < 0) return 0;
    if (arrow <= 1) {
        // Only the general screen steps through teams.
        if (Menu_GetTop(c) != &TeamSliderMenu_Sliders) return 0;
        TeamSliders_StepTeam(arrow == 0 ? -1 : 1);
    } else {
        TeamSliders_StepProfileIndex(arrow == 2 ? -1 : 1);
    }
    return 1;
}

void TeamSliders_PointerOver(MENU_CONTROLLER* c)
{
    // While a row has the cursor, left and right belong to that row. Dropping the cursor over a
    // profile arrow hands them to the profile index.
    if (HoveredArrow(c) >= 2 && OptionsMenu_GetCursor() >= 0) OptionsMenu_SetCursor(-1);
}

void TeamSliders_Enter()
{
    g_state.changed = 0;
    g_state.unfocusPending = 0;
    // A save word still set from an earlier exit is taken back and carried on as a change, so the
    // word is down while the page is open and a later exit can raise it again.
    if (UserSlot_GetState(TEAMSLIDER_SAVE_WORD) != 0) {
        UserSlot_SetState(TEAMSLIDER_SAVE_WORD, 0);
        g_state.changed = 1;
    }
}

void TeamSliders_Exit()
{
    if (InGame()) {
        // Both sides are copied, whichever is on show, because the player may have stepped between
        // them.
        for (int32_t side = 0; side < 2; ++side) {
            const TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
            COACH_SETTINGS* coach = CoachSettings_Get(side);
            if (team == nullptr || coach == nullptr) continue;
            coach->factors[0] = RosterTeam_GetCoachFactor36(team);
            coach->factors[1] = RosterTeam_GetCoachFactor40(team);
            coach->factors[2] = RosterTeam_GetCoachFactor44(team);
            coach->factors[3] = RosterTeam_GetCoachFactor48(team);
            coach->factors[4] = team->floats244[0];
            // Scaled from 0..100 to 0..1, so 60 becomes 0.6.
            coach->factors[6] = static_cast<float>(RosterTeam_GetCoachValue60(team)) * 0.01f;
        }
        return;
    }
    // With autosave off the mark is simply dropped on the next line.
    if (UserSlot_GetAutosaveOption() != 0 && g_state.changed) UserSlot_SetState(TEAMSLIDER_SAVE_WORD, 1);
    g_state.changed = 0;
}

namespace {

// The team is chosen before the page is replaced, because the sliders page reads g_state as soon
// as it draws.
void GeneralSetUp(MENU_CONTROLLER* c)
{
    TeamSliders_SetupGeneral(c);
    Menu_PopToBaseAndReplace(c, &TeamSliderMenu_Sliders);
}
void FranchiseSetUp(MENU_CONTROLLER* c)
{
    TeamSliders_SetupFranchise(c);
    Menu_PopToBaseAndReplace(c, &TeamSliderMenu_Sliders_Franchise);
}
void Enter(MENU_CONTROLLER*) { TeamSliders_Enter(); }
void Exit(MENU_CONTROLLER*) { TeamSliders_Exit(); }
// The portrait and logo slots follow the team shown.
void Frame(MENU_CONTROLLER* c)
{
    // Repeated each frame, so stepping the team or the profile needs no refresh of its own.
    Menu_RefreshItems(c, 1);
    PortraitPerson_Set(0, TeamSliders_GetProfile());
    Portrait_SetTeam(0, g_state.team);
}
void Ready(MENU_CONTROLLER* c)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    if (layout == nullptr) return;
    const NAME_HASH team = Hash_Wide(TEAMSLIDER_TEAM_ARROWS), profile = Hash_Wide(TEAMSLIDER_PROFILE_ARROWS);
    const NAME_HASH info = Hash_Wide(TEAMSLIDER_INFO_ELEMENT);
    // The first four references follow the arrow order that HoveredArrow returns, each under the
    // element that holds its pair.
    const LAYOUT_NODE_REF refs[6] = {{team, Hash_Wide(TEAMSLIDER_ARROW_NODES[0])},    {team, Hash_Wide(TEAMSLIDER_ARROW_NODES[1])},
                                     {profile, Hash_Wide(TEAMSLIDER_ARROW_NODES[2])}, {profile, Hash_Wide(TEAMSLIDER_ARROW_NODES[3])},
                                     {info, Hash_Wide(u"CAPTION0_node")},              {info, Hash_Wide(u"VALUE0_node")}};
    Layout_MarkNodes(layout, refs, 6);
}
// List focus: a press up gives the rows the focus when they have none; a press down without it
// unfocuses once the frame is drawn.
void FocusUp(MENU_CONTROLLER*)
{
    if (OptionsMenu_GetCursor() < 0) OptionsMenu_SetCursor(0);
}
void FocusDown(MENU_CONTROLLER*)
{
    if (OptionsMenu_GetCursor() < 0) g_state.unfocusPending = 1;
}
void AfterDraw(MENU_CONTROLLER*)
{
    if (!g_state.unfocusPending) return;
    // Cleared first, so one press down unfocuses once and later frames leave the cursor alone.
    g_state.unfocusPending = 0;
    OptionsMenu_SetCursor(-1);
}
void PointerClick(MENU_CONTROLLER* c) { TeamSliders_PointerClick(c); }
void PointerOver(MENU_CONTROLLER* c) { TeamSliders_PointerOver(c); }

void InfoText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call->text == nullptr) return;
    // The word packs two things: the low byte is the slot, and bit 0x100 asks for the value
    // instead of the caption. So 0x103 is the value of slot 3, the first slider row.
    const int32_t slot = static_cast<int32_t>(call->user.word & 0xFFu);
    // The old text is let go before its handle is overwritten, after which it could no longer be
    // released.
    TextHandle_Release(call->text);
    *call->text = (call->user.word & 0x100u) != 0 ? TeamSliders_ValueText(slot) : TeamSliders_CaptionText(slot);
}
// The rows' focus marker shows while a row has the cursor.
void FocusMark(void* arguments)
{
    MATERIAL* m = static_cast<MATERIAL*>(static_cast<const LAYOUT_NODE_CONTEXT*>(arguments)->object);
    if (m != nullptr) m->layerMask = OptionsMenu_GetCursor() >= 0 ? 0xFFFFFFFFu : 0u;
}

// Makes the caption and value entries of one slot. The same n builds the node names and the word
// given to InfoText, so the two cannot drift apart.
#define INFO_FIELDS(n)                                                                                         \
    {Hash_NarrowConst("coach_info"), Hash_NarrowConst("CAPTION" #n), InfoText, n},                            \
        {Hash_NarrowConst("coach_info"), Hash_NarrowConst("VALUE" #n), InfoText, 0x100u | n}
const LAYOUT_TEXT_ENTRY kInfoTexts[] = {INFO_FIELDS(0), INFO_FIELDS(1), INFO_FIELDS(2), INFO_FIELDS(3), INFO_FIELDS(4),
                                        INFO_FIELDS(5), INFO_FIELDS(6), INFO_FIELDS(7), {0, 0, nullptr, 0}};
#undef INFO_FIELDS
const LAYOUT_OBJECT_ENTRY kInfoObjects[] = {{Hash_NarrowConst("coach_info"), TEAMSLIDER_PORTRAIT_MATERIAL, Callbacks_PersonPortrait, 0},
                                            {Hash_NarrowConst("coach_info"), TEAMSLIDER_LOGO_MATERIAL, Callbacks_TeamSlotLogo, 0},
                                            {Hash_NarrowConst("coach_info"), TEAMSLIDER_FOCUS_MATERIAL, FocusMark, 0},
                                            {0, nullptr, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kCallbacks = {kInfoTexts, nullptr, kInfoObjects, nullptr, nullptr, nullptr, nullptr, nullptr};
void NextTeam(MENU_CONTROLLER*) { TeamSliders_StepTeam(1); }
void PreviousTeam(MENU_CONTROLLER*) { TeamSliders_StepTeam(-1); }
// Left and right step the profile index while no slider row has the cursor; on a row they are the
// row's own steps.
void ProfileDown(MENU_CONTROLLER*)
{
    if (OptionsMenu_GetCursor() < 0) TeamSliders_StepProfileIndex(-1);
}
void ProfileUp(MENU_CONTROLLER*)
{
    if (OptionsMenu_GetCursor() < 0) TeamSliders_StepProfileIndex(1);
}

const MENU_ACTION kGeneralSetUp[] = {MenuAction_Call(GeneralSetUp), MenuAction_End()};
const MENU_ACTION kFranchiseSetUp[] = {MenuAction_Call(FranchiseSetUp), MenuAction_End()};
const MENU_ACTION kEnter[] = {MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(Ready), MenuAction_End()};
const MENU_ACTION kFocusUp[] = {MenuAction_Call(FocusUp), MenuAction_End()};
const MENU_ACTION kFocusDown[] = {MenuAction_Call(FocusDown), MenuAction_End()};
const MENU_ACTION kAfterDraw[] = {MenuAction_Call(AfterDraw), MenuAction_End()};
const MENU_ACTION kPointerClick[] = {MenuAction_Call(PointerClick), MenuAction_End()};
const MENU_ACTION kPointerOver[] = {MenuAction_Call(PointerOver), MenuAction_End()};
const MENU_ACTION kNextTeam[] = {MenuAction_Call(NextTeam), MenuAction_End()};
const MENU_ACTION kPreviousTeam[] = {MenuAction_Call(PreviousTeam), MenuAction_End()};
const MENU_ACTION kProfileDown[] = {MenuAction_Call(ProfileDown), MenuAction_End()};
const MENU_ACTION kProfileUp[] = {MenuAction_Call(ProfileUp), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(SlideOnNav_BarScreenBack), MenuAction_End()};

const MENU_EVENT_PAIR kGeneralSetUpEvents[] = {{MENU_EVENT_READY, kGeneralSetUp}, {0, nullptr}};
const MENU_EVENT_PAIR kFranchiseSetUpEvents[] = {{MENU_EVENT_READY, kFranchiseSetUp}, {0, nullptr}};
// The events both sliders pages share, written once so that a change reaches both.
#define SLIDER_PAGE_EVENTS                                                                                      \
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_READY, kReady},  \
        {MENU_EVENT_LEFT, kProfileDown}, {MENU_EVENT_RIGHT, kProfileUp}, {MENU_EVENT_UP, kFocusUp},                 \
        {MENU_EVENT_DOWN, kFocusDown}, {MENU_EVENT_AFTER_DRAW, kAfterDraw}, {MENU_EVENT_POINTER_CLICK, kPointerClick}, \
        {MENU_EVENT_POINTER_OVER, kPointerOver}, {MENU_EVENT_BACK, kBack}
const MENU_EVENT_PAIR kSliderEvents[] = {
    SLIDER_PAGE_EVENTS, {MENU_EVENT_PREVIOUS, kNextTeam}, {MENU_EVENT_NEXT, kPreviousTeam}, {0, nullptr},
};
// There is no previous or next event here, so the franchise page stays on the team its set-up
// chose; TeamSliders_PointerClick refuses the team arrows for the same page.
const MENU_EVENT_PAIR kFranchiseSliderEvents[] = {SLIDER_PAGE_EVENTS, {0, nullptr}};
#undef SLIDER_PAGE_EVENTS

// Builds a page with no rows and no layout name, whose one event is the ready action that picks a
// team and moves on.
constexpr MENU_DEFINITION SetUp(const char16_t* name, const MENU_EVENT_PAIR* events)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_StandardHandler, 0,       nullptr, 1,     nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, 0,       0,                    0,       0};
}

// Both sliders pages use the same rows, callbacks and layout and differ in name and events. That
// works because what they show comes from g_state and not from the definition.
constexpr MENU_DEFINITION Sliders(const char16_t* name, const MENU_EVENT_PAIR* events)
{
    return MENU_DEFINITION{nullptr,       name,    events,  Menu_ItemMenuHandler, 0,       nullptr, 1,
                           nullptr,       g_entries, nullptr, nullptr,             nullptr, nullptr, nullptr,
                           nullptr,       u"coach_profile", &kCallbacks, &QUICKNAV_BAR_NAVIGATION, TEAMSLIDER_ROWS, 0,
                           MENU_DEF_BACK | MENU_DEF_GAME_PANEL, 0};
}

}  // namespace

// Open the pages through these set-up definitions; a sliders page opened directly would show
// whatever team g_state last held.
const MENU_DEFINITION TeamSliderMenu_Setup = SetUp(u"TeamSliderMenu_Setup", kGeneralSetUpEvents);
const MENU_DEFINITION TeamSliderMenu_Setup_Franchise = SetUp(u"TeamSliderMenu_Setup_Franchise", kFranchiseSetUpEvents);
const MENU_DEFINITION TeamSliderMenu_Sliders = Sliders(u"TeamSliderMenu_Sliders", kSliderEvents);
const MENU_DEFINITION TeamSliderMenu_Sliders_Franchise = Sliders(u"TeamSliderMenu_Sliders_Franchise", kFranchiseSliderEvents);
