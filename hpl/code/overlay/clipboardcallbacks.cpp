/*
 * Fills the coach clipboard's layouts at each draw: a callback gets an untyped context, casts it
 * to the text, object or element kind it serves, reads team and line from the layout words, then
 * writes a text, a material's layer mask or an animation time. Nothing is kept between calls;
 * clipboard, timeout, players and settings are read afresh. The small helpers at the top do most
 * of the range and null checks. The functions after the namespace hold the arithmetic and choices
 * behind clock, energy bars, sliders and quick plays, and ClipboardCallbacks_Register hands the
 * name table to the menu system.
 */
#include "basketball/code/statstore.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/overlay/clipboardcallbacks.h"
#include "basketball/code/defenseinstructions.h"

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/hotcold.h"
#include "basketball/code/quickplays.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "core/numfmt.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/leaguemode.h"
#include "basketball/code/ai/teamboost.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "basketball/code/gamedata.h"
#include "common/code/menus/recordfields.h"
#include "zqresource/resource.h"
#include "hpl/code/gamemodes/injuries.h"
#include "basketball/code/ai/playnames.h"

// Callbacks_CoachClock hides the first `gone` entries, so with 3 ticks gone items 7, 8 and 9 are
// dark. Each item from 3 to 62 must appear exactly once: a repeated number would leave some other
// tick lit for the whole timeout.
const uint8_t COACH_CLOCK_TICK_ORDER[COACH_CLOCK_TICKS] = {
    7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 6,  21, 22, 4,  23, 24,
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 3,  35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 5,  49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
};

namespace {

// Every layer bit: visibility is switched through the whole layer mask, not through single layers.
constexpr uint32_t kShown = 0xFFFFFFFFu;
constexpr int32_t kLines = 12;       // clipboard lists
constexpr int32_t kAssignments = 5;  // defence and guard assignments
constexpr int32_t kSlots = 8;        // quick plays
// Compared with the absolute z of the ball, so both ends of the court count alike.
constexpr float kEndLine = 1432.56f;
// Strictly below this on the game clock counts as late: 7.9 does, 8.0 does not.
constexpr float kLateClock = 8.0f;
constexpr NAME_HASH kTexturePackage = 0x3DF16510u;  // "GAMEDATA"
constexpr NAME_HASH kTextureType = 0x5C369069u;

// The tables below are indexed by layout words, list indexes or stored settings. The range checks
// at their uses repeat the sizes as plain numbers, so a table that changes length needs its check
// changed too.
constexpr uint32_t kCaptions[4] = {0x236675FCu, 0xDD1E2A3Cu, 0xC8D1C49Du, 0x36A99B5Du};
constexpr uint32_t kPositions[5] = {0x87D39BDFu, 0xA3BB33E0u, 0xE84244B1u, 0xCC2AEC8Eu, 0xB039B60Au};
constexpr uint32_t kPressure[4] = {0xA2D70B75u, 0x41BB2D29u, 0xFD74AD39u, 0x16EF2A49u};
constexpr uint32_t kDoubleTeam[4] = {0x16D8B175u, 0xAC39129Bu, 0x48B8F123u, 0x9639014Fu};
constexpr uint32_t kLineupSettings[8] = {0xDE3A3E6Eu, 0x86A757BCu, 0x58947FCAu, 0x4D8A57D9u,
                                         0xD5098D49u, 0x78848D6Au, 0xA48CACDDu, 0xC97C75CCu};
constexpr uint32_t kTimeoutOptions[4] = {0x68DB6A73u, 0x64DDE2FCu, 0x36C194E7u, 0x4D947CA4u};
// Runs from bar5 down to bar1, so cursor 0 belongs to mesh_bar5 and cursor 4 to mesh_bar1.
constexpr const char16_t* kBars[5] = {u"mesh_bar5", u"mesh_bar4", u"mesh_bar3", u"mesh_bar2", u"mesh_bar1"};

// ---- Calls and arguments ----

LAYOUT_TEXT_CONTEXT* TextCall(void* a) { return static_cast<LAYOUT_TEXT_CONTEXT*>(a); }
// These casts check nothing: a callback must use the one that matches the kind of layout part it
// is bound to, since the three contexts are different types behind the same void pointer.
LAYOUT_NODE_CONTEXT* ObjectCall(void* a) { return static_cast<LAYOUT_NODE_CONTEXT*>(a); }
LAYOUT_ELEMENT_CONTEXT* ElementCall(void* a) { return static_cast<LAYOUT_ELEMENT_CONTEXT*>(a); }
int32_t Arg(const LAYOUT_USER& user, int32_t i) { return user.words != nullptr ? static_cast<int32_t>(user.words[i]) : 0; }
// Folds any nonzero word to 1, so the result can index a side and `1 - team` is the other one.
int32_t Team(const LAYOUT_USER& user) { return Arg(user, 0) == 0 ? 0 : 1; }
ZQTEXT2* Target(const LAYOUT_TEXT_CONTEXT* c) { return static_cast<ZQTEXT2*>(c->drawRecord); }

// Formats straight into the draw record of the call. A text without arguments still needs a list,
// so a one-slot list with a count of 0 stands in when none is given.
void Show(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, FORMAT_ARGS* args = nullptr)
{
    FORMAT_ARGLIST<1> none = {{0, 0}, {}};
    OverlayText_Format(Target(c), args != nullptr ? args : static_cast<FORMAT_ARGS*>(none), id);
}
// The second number of the list head must match the arguments that follow, here 2. They are passed
// by the address of the parameters, which live until Show returns.
void ShowInts(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, int32_t a, int32_t b)
{
    FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&a), Fmt_Arg(&b)}};
    Show(c, id, args);
}
void ShowValue(const LAYOUT_TEXT_CONTEXT* c, int32_t value)
{
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&value)}};
    Show(c, COACH_TEXT_VALUE, args);
}
// Here the argument is itself a text id, resolved by TextFmt_Id, so a word can take the place of a
// number in the same value text.
void ShowValueText(const LAYOUT_TEXT_CONTEXT* c, uint32_t textId)
{
    FORMAT_ARGLIST<1> args = {{0, 1}, {FORMAT_ARG{&textId, TextFmt_Id}}};
    Show(c, COACH_TEXT_VALUE, args);
}
// A null player draws nothing, which lets callers pass the result of a line lookup unchecked.
void ShowPlayer(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, PLAYER_RECORD* p)
{
    if (p == nullptr) return;
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Player(&p)}};
    Show(c, id, args);
}
void ShowNameAndPosition(const LAYOUT_TEXT_CONTEXT* c, PLAYER_RECORD* p)
{
    if (p == nullptr) return;
    FORMAT_ARGLIST<2> args = {{0, 2}, {TextArg_Player(&p), TextArg_Player(&p)}};
    Show(c, COACH_TEXT_NAME_POSITION, args);
}
// Unlike Show, this sets the text handle the call carries instead of formatting into the draw
// record; a call without a handle is ignored.
void SetSlot(const LAYOUT_TEXT_CONTEXT* c, uint32_t textId)
{
    if (c->text != nullptr) TextHandle_SetStaticId(c->text, textId);
}

// Overwrites the full mask, so any finer layer choice on the material is lost. Null is accepted,
// which lets callers pass an Item or Material result directly.
void SetVisible(MATERIAL* m, bool shown)
{
    if (m != nullptr) m->layerMask = shown ? kShown : 0u;
}
MATERIAL* Material(void* a) { return static_cast<MATERIAL*>(ObjectCall(a)->object); }

// The element's scene, whose materials are its items.
MODEL_INSTANCE* SceneOf(void* a)
{
    // The kind must be tested before the cast, as only a scene element has a node to return; any
    // other element gives null and the callers then change nothing.
    LAYOUT_ELEMENT* e = ElementCall(a)->element;
    return e != nullptr && e->kind == LAYOUT_KIND_SCENE ? LayoutElem_GetNode(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e)) : nullptr;
}
// An index past the scene's materials gives null, which SetVisible ignores, so loops over a fixed
// number of ticks or bars also work on a scene with fewer items.
MATERIAL* Item(MODEL_INSTANCE* scene, uint32_t index)
{
    return scene != nullptr && index < scene->materialCount ? static_cast<MATERIAL*>(Model_GetMaterialAt(scene, index)) : nullptr;
}
void SetAllItems(MODEL_INSTANCE* scene, bool shown)
{
    for (uint32_t i = 0; scene != nullptr && i < scene->materialCount; ++i) SetVisible(Item(scene, i), shown);
}

// Null both for no player and for a player without a game record; the two cases look the same to
// the caller.
PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }

bool ValidLine(int32_t line) { return line >= 0 && line < kLines; }

// ---- The clipboard as the panels read it ----
// A list line is a row of the side's current page: the list entry at that row with the page's
// scroll. The substitution panel and the on-court list read the same list; the opposing list is
// scrolled like the side's own.

PLAYER_RECORD* LinePlayer(const LAYOUT_USER& u) { return ValidLine(Arg(u, 1)) ? CoachClipboard_GetPlayerAtRow(Team(u), Arg(u, 1)) : nullptr; }
PLAYER_RECORD* SubEntry(const LAYOUT_USER& u) { return LinePlayer(u); }
PLAYER_RECORD* OpposingPlayer(int32_t team, int32_t line)
{
    // The row is turned into a list index with this team's scroll, but the entry is then taken
    // from the other team's list.
    return CoachClipboard_GetTeamListEntry(1 - team, CoachClipboard_GetListIndexAtRow(team, line));
}

// A user coaches the team: its slot is in use and, in a timeout, its user has not left.
bool TeamCoached(int32_t team)
{
    return CoachClipboard_IsSlotActive(team) != 0 && !(CoachClipboard_IsOpen() && CoachClipboard_IsDone(team));
}
// Only option 0 decides, and a team without settings counts as having automatic substitutions off.
bool AutoSubs(int32_t team)
{
    const COACH_SETTINGS* s = CoachSettings_Get(team);
    return s != nullptr && s->options[0] != 0;
}
bool AnyPanelWithPad() { return CoachClipboard_GetOpenIfActive(0) != 0 || CoachClipboard_GetOpenIfActive(1) != 0; }
bool AnyPanel() { return CoachClipboard_GetTeamState(0) != 0 || CoachClipboard_GetTeamState(1) != 0; }
bool Coaching() { return CoachClipboard_HasNoUsers() == 0; }
bool ChoiceOpen() { return CoachClipboard_IsChoiceOpen() != 0; }
// The highlighted length: 0 the full timeout, 1 the short one.
int32_t Highlighted() { return CoachClipboard_GetChoiceToggle(); }

const GAME_STATE* State() { return Game_GetState(); }

// All callbacks share this signature because the name table stores them under one function type;
// the macro is undefined again after the last of them.
#define CALLBACK(name) void name(void* a)

// ---- Lists ----

CALLBACK(Callbacks_CC_GetOnCourtPlayerNameAndPosition) { ShowPlayer(TextCall(a), 0x6570659Bu, LinePlayer(TextCall(a)->user)); }
CALLBACK(Callbacks_CC_GetOnCourtPlayerNameAndPositionNoOffset) { ShowNameAndPosition(TextCall(a), LinePlayer(TextCall(a)->user)); }
CALLBACK(Callbacks_CC_GetOpposingPlayerNameAndPosition)
{
    const LAYOUT_USER& u = TextCall(a)->user;
    // OpposingPlayer does no range check of its own, so the line is tested here first.
    if (ValidLine(Arg(u, 1))) ShowNameAndPosition(TextCall(a), OpposingPlayer(Team(u), Arg(u, 1)));
}
CALLBACK(Callbacks_CC_GetDefAssignmentNameAndPosition)
{
    const LAYOUT_USER& u = TextCall(a)->user;
    const int32_t line = Arg(u, 1);
    // Assignment lines run 0 to 4 and go to the clipboard as they are: no page scroll is applied,
    // unlike the list lines.
    if (line >= 0 && line < kAssignments) ShowNameAndPosition(TextCall(a), CoachClipboard_GetDefenderOf(Team(u), line));
}
CALLBACK(Callbacks_CC_GetGuardAssignmentNameAndPosition)
{
    const LAYOUT_USER& u = TextCall(a)->user;
    const int32_t line = Arg(u, 1);
    if (line >= 0 && line < kAssignments) ShowNameAndPosition(TextCall(a), CoachClipboard_GetMatchupPlayer(Team(u), line));
}
CALLBACK(Callbacks_CC_OnCourtFgStat)
{
    PLAYER_RECORD* p = LinePlayer(TextCall(a)->user);
    if (p == nullptr) return;
    // Both counts go into one text, made first and tried second; the casts drop any fraction.
    const int32_t made = static_cast<int32_t>(StatStore_GetPlayerStat(p, 1, 0));
    const int32_t tried = static_cast<int32_t>(StatStore_GetPlayerStat(p, 2, 0));
    ShowInts(TextCall(a), 0x0E98C82Au, made, tried);
}
CALLBACK(Callbacks_CC_OnCourtPtStat)
{
    PLAYER_RECORD* p = LinePlayer(TextCall(a)->user);
    if (p != nullptr) ShowValue(TextCall(a), static_cast<int32_t>(StatStore_GetPlayerStat(p, 29, 0)));
}
CALLBACK(Callbacks_CC_SubPanelNames) { ShowPlayer(TextCall(a), 0x6570659Bu, SubEntry(TextCall(a)->user)); }
CALLBACK(Callbacks_CC_SubPanelNameAndPos)
{
    PLAYER_RECORD* p = SubEntry(TextCall(a)->user);
    const PLAYER_GAME_RECORD* r = RecordOf(p);
    // Bit 0 of the starter word picks between two texts for the same player; a player without a
    // game record gets the non-starter one.
    if (p != nullptr) ShowPlayer(TextCall(a), r != nullptr && (r->starter & 1) ? 0x613013F9u : 0xCA5CCD71u, p);
}
// Shows one of two things. While the team's panel state is set, it is the foul count, or a status
// text in its place; otherwise it is the position of the first five list entries and a status for
// the rest.
CALLBACK(Callbacks_CC_SubPanelPositions)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t team = Team(c->user);
    PLAYER_RECORD* p = SubEntry(c->user);
    if (p == nullptr) return;
    const PLAYER_GAME_RECORD* r = RecordOf(p);
    // The list index, not the row, decides the position: once the page is scrolled, the top row
    // can hold index 7, which is past the five position texts.
    const int32_t line = CoachClipboard_GetListIndexAtRow(team, Arg(c->user, 1));
    const bool out = r != nullptr && r->fouledOut != 0;
    if (CoachClipboard_GetTeamState(team) != 0) {
        const int32_t state = r != nullptr ? r->injuryState : 0;
        // Fouling out is tested before injury here. With injury state 0 or 3 the fouls are shown,
        // so 4 fouls read as 4; any other state replaces the number with the injury text.
        if (out)
            ShowValueText(c, 0x0C83B5B4u);
        else if (state == 0 || state == 3)
            ShowValue(c, r != nullptr ? r->fouls : 0);
        else
            ShowValueText(c, 0xF771ED65u);
        return;
    }
    // The first five keep their position text even when injured or fouled out. Below them the
    // order is the reverse of the panel's: injury wins over fouling out, and the last text is for
    // a player with neither.
    if (line >= 0 && line < 5)
        ShowValueText(c, kPositions[line]);
    else if (PlayerInjury_GetType(p) != 0)
        ShowValueText(c, 0xF771ED65u);
    else if (out)
        ShowValueText(c, 0x0C83B5B4u);
    else
        ShowValueText(c, 0xE72385C2u);
}
CALLBACK(Callbacks_CC_RecSubsPlayerFouls)
{
    const PLAYER_GAME_RECORD* r = RecordOf(SubEntry(TextCall(a)->user));
    if (r != nullptr) ShowValue(TextCall(a), r->fouls);  // no second foul count is kept apart
}

// Finds the opponent on the line first, then the instruction kept under the other team's number
// for that opponent. Each failed step leaves the text as it was. Taking the table as a reference
// to exactly 4 entries makes the compiler reject one of another length, which keeps the value
// check below valid.
void Strategy(void* a, int32_t word, const uint32_t (&texts)[4])
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t team = Team(c->user), line = Arg(c->user, 1);
    if (!ValidLine(line)) return;
    PLAYER_RECORD* opponent = OpposingPlayer(team, line);
    if (opponent == nullptr) return;
    const DEFENSE_INSTRUCTION* instruction = GameTeam_FindDefenseInstruction(1 - team, opponent);
    if (instruction == nullptr) return;
    // Word 0 selects the pressure value, any other word the double-team value; the table passed in
    // must belong to the same choice.
    const int32_t value = word == 0 ? instruction->pressure : instruction->doubleTeam;
    if (value >= 0 && value < 4) SetSlot(c, texts[value]);  // stored values past the table show nothing
}
CALLBACK(Callbacks_CC_GetDefPressureStrategy) { Strategy(a, 0, kPressure); }
CALLBACK(Callbacks_CC_GetDefDoubleTeamStrategy) { Strategy(a, 1, kDoubleTeam); }

CALLBACK(Callbacks_CC_GetSituationalLineup)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t team = Team(c->user), row = Arg(c->user, 1);
    // Only rows 0 to 4 and row 8 carry a line-up setting; 5 to 7 and everything else return
    // without a text.
    if (!(row >= 0 && row <= 4) && row != 8) return;
    // The user's own order is no stored set: it reads as made by the computer or by hand.
    if (CoachClipboard_GetCustomMode(team) != 0) {
        Show(c, AutoSubs(team) ? 0x5ABE9295u : 0xE02E9807u);
        return;
    }
    // Read only after the custom order is ruled out, since that order takes precedence over the
    // stored page value. A setting outside 0 to 7 shows nothing.
    const int32_t setting = CoachClipboard_GetPageValue(team, row);
    if (setting >= 0 && setting < 8) ShowValueText(c, kLineupSettings[setting]);
}

// Builds "label, play name" for one quick-play slot. The play depends on the moment of the draw:
// who has the offence, whether the ball is dead, where it lies and how much game clock is left, so
// the same slot can change its name during a possession.
CALLBACK(Callbacks_CC_GetPlayName)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t team = Team(c->user), slot = Arg(c->user, 1);
    if (slot < 0 || slot >= kSlots || c->text == nullptr) return;
    const GAME_STATE* s = State();
    TEAM_AI_RECORD* side = team == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
    VECTOR4 ball{};
    Ball_GetGameBallPosition(&ball);
    // Compares the side's record with the one the game state names as offence; without a game
    // state the team is treated as defending.
    const bool offence = s != nullptr && s->offence == side;
    // The inbound set is asked for only when the ball is dead and this team has the offence. A
    // defending team in a dead ball still gets its defensive slot.
    const int32_t play = CoachPlay_Get(team, slot, Game_GetPhase() == PHASE_DEAD_BALL && offence, offence, ball.z,
                                       Game_GetGameClock());
    TEXT_HANDLE label = QuickPlaySlot_GetLabel(slot);
    TEXT_HANDLE name;
    QuickPlay_GetPlayName(&name, play);
    TEXT_HANDLE format;
    TextHandle_SetStaticId(&format, COACH_TEXT_PLAY);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&label), TextArg(&name)}};
    // The name must stay alive until the formatted text is assigned, so it is released only after
    // this call.
    TextHandle_AssignFormatted(c->text, &format, args);
    TextHandle_Release(&name);
}

// ---- Timeout ----

CALLBACK(Callbacks_CC_TimeoutOptions)
{
    // Word 0 is the option here, not a team. An option outside 0 to 3 gets a fallback text instead
    // of staying blank.
    const int32_t option = Arg(TextCall(a)->user, 0);
    Show(TextCall(a), option >= 0 && option < 4 ? kTimeoutOptions[option] : 0x2228FAFEu);
}
CALLBACK(Callbacks_CC_TimeoutLength)
{
    const int32_t option = Arg(TextCall(a)->user, 0);
    // Both length captions appear only while the choice is open and a user is coaching; options
    // other than 0 and 1 show nothing.
    if (ChoiceOpen() && Coaching() && (option == 0 || option == 1)) Show(TextCall(a), option == 0 ? 0xAA3DFEBDu : 0x0DECE0DEu);
}
CALLBACK(Callbacks_CC_TimeoutDurationButton)
{
    // Only the highlighted option gets the button text, so it moves between the two rows with the
    // choice toggle. The focus material below uses the same test, which keeps button and highlight
    // on the same row.
    if (ChoiceOpen() && Coaching() && Highlighted() == Arg(TextCall(a)->user, 0)) Show(TextCall(a), 0xF8B8306Cu);
}
CALLBACK(Callbacks_CC_TimeoutDurationSelector) { SetVisible(Material(a), Coaching() && ChoiceOpen()); }
CALLBACK(Callbacks_CC_TimeoutDurationSelectorFocus)
{
    SetVisible(Material(a), ChoiceOpen() && Coaching() && Highlighted() == Arg(ObjectCall(a)->user, 0));
}
// Looks at the open choice alone; it does not ask whether anybody is coaching.
CALLBACK(Callbacks_CC_HideDuringTimeoutSelection) { SetAllItems(SceneOf(a), !ChoiceOpen()); }
CALLBACK(Callbacks_CC_TimerDigits)
{
    const GAME_STATE* s = State();
    // The digits and the tick clock are both off while the length is still being chosen or no user
    // coaches, so the two tests have to agree.
    if (ChoiceOpen() || !Coaching() || s == nullptr) return;
    int32_t first = 0, second = 0;
    // The id and the two numbers belong together: the id tells whether they are minutes and
    // seconds or seconds and tenths.
    const uint32_t id = CoachClock_DigitsText(s->timeoutTimeLeft, &first, &second);
    ShowInts(TextCall(a), id, first, second);
}
CALLBACK(Callbacks_CoachClock)
{
    MODEL_INSTANCE* scene = SceneOf(a);
    if (scene == nullptr) return;
    const bool hidden = ChoiceOpen() || !Coaching();
    // Sets every item first and corrects the ticks afterwards. Items 0 to 2 are in no tick entry,
    // so this is the only step that shows or hides them.
    SetAllItems(scene, !hidden);
    if (hidden) return;
    const GAME_STATE* s = State();
    // Without a game state no tick counts as gone and the clock appears full.
    const int32_t gone = s != nullptr ? CoachClock_GoneTicks(s->timeoutKind, s->timeoutTimeLeft) : 0;
    for (int32_t k = 0; k < COACH_CLOCK_TICKS; ++k) SetVisible(Item(scene, COACH_CLOCK_TICK_ORDER[k]), k >= gone);
}

// ---- Recommended substitutions and the panels ----

CALLBACK(Callbacks_CC_RecSubsText)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    // The words are swapped compared with the other callbacks: word 0 is the kind of text and word
    // 1 the team.
    const int32_t kind = Arg(c->user, 0), team = Arg(c->user, 1) == 0 ? 0 : 1;
    if (!TeamCoached(team)) return;
    if (kind == 0) {
        if (!ChoiceOpen()) Show(c, 0x1E1AA6C5u);
    } else if ((kind == 1 || kind == 2) && AutoSubs(team)) {
        Show(c, kind == 1 ? 0x1F38214Cu : 0xEF1712C6u);
    }
}
CALLBACK(Callbacks_CC_RecSubsSelectedLine)
{
    MODEL_INSTANCE* scene = SceneOf(a);
    if (scene == nullptr) return;
    const int32_t selected = CoachClipboard_GetCursor(Team(ElementCall(a)->user));
    // Looks each bar up by the hash of its name and lights the one at the cursor, so a cursor
    // outside 0 to 4 darkens them all. The first bar that is not found ends the loop and leaves
    // the later ones as they were.
    for (int32_t i = 0; i < 5; ++i) {
        MATERIAL* bar = Scene_FindEntryById(scene, Hash_Wide(kBars[i]));
        if (bar == nullptr) break;
        SetVisible(bar, i == selected);
    }
}
CALLBACK(Callbacks_CC_ShowOnlyForAutoSubs) { SetVisible(Material(a), AutoSubs(Team(ObjectCall(a)->user))); }
CALLBACK(Callbacks_CC_ButtonTextHideDuringAutoSubs)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t caption = Arg(c->user, 1);
    // The caption is set only while automatic substitutions are off; otherwise the handle is not
    // written at all.
    if (!AutoSubs(Team(c->user)) && caption >= 0 && caption < 4) SetSlot(c, kCaptions[caption]);
}
CALLBACK(Callbacks_CC_HideByTeam)
{
    const int32_t team = Team(ElementCall(a)->user);
    // Shown only when all three hold: no timeout choice open, some user coaching, and this very
    // team coached.
    SetAllItems(SceneOf(a), !(ChoiceOpen() || !Coaching() || !TeamCoached(team)));
}
CALLBACK(Callbacks_CC_HideDuringOTFC) { SetVisible(Material(a), !AnyPanel()); }
CALLBACK(Callbacks_CC_SelectedLine)
{
    const LAYOUT_USER& u = ObjectCall(a)->user;
    const int32_t team = Team(u), line = Arg(u, 1);
    // The selection is kept by page and list index, so the row goes through the scroll first. A
    // line out of range hides the marker without any lookup.
    SetVisible(Material(a), ValidLine(line) && CoachClipboard_IsRowSelected(team, CoachClipboard_GetPage(team),
                                                                            CoachClipboard_GetListIndexAtRow(team, line)) != 0);
}
CALLBACK(Callbacks_CC_SelectedColumn)
{
    const LAYOUT_USER& u = ObjectCall(a)->user;
    SetVisible(Material(a), CoachClipboard_GetColumn(Team(u)) == Arg(u, 1));
}
// Picks the icon by level: 2 the normal ball, 3 and 4 the fire ball, every other value the frozen
// one. Without a player, a material or the texture it returns before changing anything, so binding
// and visibility stay as they were.
CALLBACK(Callbacks_CC_HeatCheck)
{
    const LAYOUT_USER& u = ObjectCall(a)->user;
    PLAYER_RECORD* p = LinePlayer(u);
    MATERIAL* m = Material(a);
    if (p == nullptr || m == nullptr) return;
    const int32_t heat = HotCold_GetLevel(p);
    const char16_t* name = heat == 2 ? u"OTFC_Icon_Normal_Ball" : heat == 3 || heat == 4 ? u"OTFC_Icon_Fire_Ball" : u"OTFC_Icon_Frozen_Ball";
    TEXTURE_RECORD* t = static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kTexturePackage, Hash_Wide(name), kTextureType, nullptr, 0}));
    if (t == nullptr) return;
    // Bound before the material is shown, so it does not become visible with the previous texture.
    Material_BindTexture(m, t, Hash_Wide(u"BaseSampler"));
    SetVisible(m, true);
}

void EnergyBars(void* a)
{
    MODEL_INSTANCE* scene = SceneOf(a);
    const LAYOUT_USER& u = ElementCall(a)->user;
    PLAYER_RECORD* p = SubEntry(u);
    const PLAYER_GAME_RECORD* r = RecordOf(p);
    if (scene == nullptr || p == nullptr || r == nullptr) return;
    // The blink word stands in for the low-energy flag: under 70 the last bar is shown while that
    // word is set and hidden while it is 0. At 70 or more the word has no effect.
    const int32_t bars = CoachEnergy_Bars(r->energy, CoachClipboard_GetBlink());
    // Items 1 to 5 are the bars and item 0 is never touched. An energy of 0.85 gives 4 bars, so
    // items 1 to 4 are lit and item 5 is dark.
    for (int32_t k = 1; k <= COACH_ENERGY_BARS; ++k) SetVisible(Item(scene, static_cast<uint32_t>(k)), bars >= k);
}
CALLBACK(Callbacks_CC_PlayerEnergy) { EnergyBars(a); }
CALLBACK(Callbacks_CC_SubEnergy) { EnergyBars(a); }

LAYOUT_SCENE_ELEMENT* SceneElement(void* a)
{
    LAYOUT_ELEMENT* e = ElementCall(a)->element;
    return e != nullptr && e->kind == LAYOUT_KIND_SCENE ? reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e) : nullptr;
}
CALLBACK(Callbacks_CoachSettingSlider)
{
    const LAYOUT_USER& u = ElementCall(a)->user;
    const int32_t setting = Arg(u, 1);
    // Settings 0 to 5 have a slider; any other word leaves the element's time unchanged.
    if (setting < 0 || setting > 5) return;
    LayoutElem_SetTime(SceneElement(a), CoachSlider_Time(CoachClipboard_GetStrategy(Team(u), setting), COACH_STRATEGY_MAX));
}
CALLBACK(Callbacks_RemainingEmphasisSlider)
{
    const LAYOUT_USER& u = ElementCall(a)->user;
    const int32_t team = Team(u);
    // A full slider stands for 40 percent of a period: with a period of 300 seconds that is 120
    // seconds of boost.
    const float full = Game_GetPeriodLength() * 0.4f;
    // Each slider belongs to one boost kind given by word 1; only the one matching the team's
    // current kind follows the time left, the others rest.
    const int32_t matches = Arg(u, 1) == TeamBoost_GetKind(team) ? 1 : 0;
    LayoutElem_SetTime(SceneElement(a), CoachEmphasis_Time(matches, TeamBoost_GetTimeLeft(team), full));
}

// ---- Overlays that give way to the clipboard ----

CALLBACK(Callbacks_ButtonTextHideDuringOTFC)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t caption = Arg(c->user, 0);
    // Word 0 is the caption here, and an open panel of either team suppresses the text.
    if (!AnyPanelWithPad() && caption >= 0 && caption < 4) SetSlot(c, kCaptions[caption]);
}
// Gives way to an open panel of either side and also to the opened clipboard itself.
CALLBACK(Callbacks_HideUnderCoachPanels) { SetAllItems(SceneOf(a), !(AnyPanelWithPad() || CoachClipboard_IsOpen())); }

#undef CALLBACK

// Pairs the name a layout uses with its function.
struct NAMED {
    const char16_t* name;
    MENU_CALLBACK function;
};
// Makes the name from the function's own identifier; the empty u"" prefix turns the joined literal
// into char16_t. Renaming a function therefore also changes the name that layouts have to use.
#define NAMED_ENTRY(fn) {u"" #fn, fn}
// A callback missing from this table is never registered, and layouts cannot reach it by name.
const NAMED kCallbacks[] = {
    NAMED_ENTRY(Callbacks_CC_GetOnCourtPlayerNameAndPosition), NAMED_ENTRY(Callbacks_CC_GetOnCourtPlayerNameAndPositionNoOffset),
    NAMED_ENTRY(Callbacks_CC_GetOpposingPlayerNameAndPosition), NAMED_ENTRY(Callbacks_CC_GetDefAssignmentNameAndPosition),
    NAMED_ENTRY(Callbacks_CC_GetGuardAssignmentNameAndPosition), NAMED_ENTRY(Callbacks_CC_OnCourtFgStat),
    NAMED_ENTRY(Callbacks_CC_OnCourtPtStat), NAMED_ENTRY(Callbacks_CC_SubPanelNames), NAMED_ENTRY(Callbacks_CC_SubPanelNameAndPos),
    NAMED_ENTRY(Callbacks_CC_SubPanelPositions), NAMED_ENTRY(Callbacks_CC_RecSubsPlayerFouls),
    NAMED_ENTRY(Callbacks_CC_GetDefPressureStrategy), NAMED_ENTRY(Callbacks_CC_GetDefDoubleTeamStrategy),
    NAMED_ENTRY(Callbacks_CC_GetSituationalLineup), NAMED_ENTRY(Callbacks_CC_GetPlayName), NAMED_ENTRY(Callbacks_CC_TimeoutOptions),
    NAMED_ENTRY(Callbacks_CC_TimeoutLength), NAMED_ENTRY(Callbacks_CC_TimeoutDurationButton),
    NAMED_ENTRY(Callbacks_CC_TimeoutDurationSelector), NAMED_ENTRY(Callbacks_CC_TimeoutDurationSelectorFocus),
    NAMED_ENTRY(Callbacks_CC_HideDuringTimeoutSelection), NAMED_ENTRY(Callbacks_CC_TimerDigits), NAMED_ENTRY(Callbacks_CoachClock),
    NAMED_ENTRY(Callbacks_CC_RecSubsText), NAMED_ENTRY(Callbacks_CC_RecSubsSelectedLine), NAMED_ENTRY(Callbacks_CC_ShowOnlyForAutoSubs),
    NAMED_ENTRY(Callbacks_CC_ButtonTextHideDuringAutoSubs), NAMED_ENTRY(Callbacks_CC_HideByTeam),
    NAMED_ENTRY(Callbacks_CC_HideDuringOTFC), NAMED_ENTRY(Callbacks_CC_SelectedLine), NAMED_ENTRY(Callbacks_CC_SelectedColumn),
    NAMED_ENTRY(Callbacks_CC_HeatCheck), NAMED_ENTRY(Callbacks_CC_PlayerEnergy), NAMED_ENTRY(Callbacks_CC_SubEnergy),
    NAMED_ENTRY(Callbacks_CoachSettingSlider), NAMED_ENTRY(Callbacks_RemainingEmphasisSlider),
    NAMED_ENTRY(Callbacks_ButtonTextHideDuringOTFC), NAMED_ENTRY(Callbacks_HideUnderCoachPanels),
};
#undef NAMED_ENTRY

}  // namespace

float CoachClock_FullLength(int32_t kind) { return kind == 0 ? 20.0f : 60.0f; }

int32_t CoachClock_GoneTicks(int32_t kind, float left)
{
    const float length = CoachClock_FullLength(kind);
    // A time left outside the timeout's length (or not a number) reads as its nearer end.
    if (!(left > 0.0f)) left = 0.0f;
    if (left > length) left = length;
    // Scales every kind to 60 ticks: 15 of 20 seconds left gives 60 - 45 = 15 gone, as does 45 of
    // 60. The cast drops the fraction, so a tick goes only once its full share has passed.
    const int32_t gone = static_cast<int32_t>(60.0f - left / length * 60.0f);
    // Capped at 59, so the last tick stays lit even with no time left.
    return gone < 0 ? 0 : gone > COACH_CLOCK_TICKS - 1 ? COACH_CLOCK_TICKS - 1 : gone;
}

uint32_t CoachClock_DigitsText(float t, int32_t* first, int32_t* second)
{
    // Written as a negated comparison so that a value that is not a number also becomes 0.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 5999.0f) t = 5999.0f;  // the clock shows at most 99:59
    // From one minute up, fractions are dropped: 75.4 gives 1 and 15.
    if (t >= 60.0f) {
        const int32_t whole = static_cast<int32_t>(t);
        *first = whole / 60;
        *second = whole % 60;
        return COACH_TEXT_CLOCK;
    }
    // Under a minute, tenths are rounded up, so 0.0 appears only when nothing is left: 12.34
    // becomes 124 tenths, shown as 12 and 4. Just under the minute, 59.95 becomes 600 tenths and
    // reads as 60 and 0.
    const int32_t u = static_cast<int32_t>(std::ceil(t * 10.0f));
    const int32_t s = static_cast<int32_t>(static_cast<float>(u) * 0.1f);
    *first = s;
    *second = u - 10 * s;
    return COACH_TEXT_CLOCK_TENTHS;
}

int32_t CoachEnergy_Level(float energy, int32_t lowEnergyBar)
{
    const float e = energy * 100.0f;
    // Must come before the thresholds, whose last case would otherwise give one bar to everyone
    // under 70. An energy of 0.6 is level 5 without the flag and level 4 with it.
    if (!lowEnergyBar && e < 70.0f) return 5;
    return e >= 91.0f ? 0 : e >= 81.0f ? 1 : e >= 76.0f ? 2 : e >= 70.0f ? 3 : 4;
}

int32_t CoachEnergy_Bars(float energy, int32_t lowEnergyBar) { return COACH_ENERGY_BARS - CoachEnergy_Level(energy, lowEnergyBar); }

// Maps 0 to the maximum onto 1.94 to 3.07 seconds of the animation: 50 of 100 gives 2.505. A value
// or maximum that is not positive rests at the start, which also avoids dividing by 0.
float CoachSlider_Time(float value, float maximum) { return value > 0.0f && maximum > 0.0f ? 1.94f + value / maximum * 1.13f : 1.94f; }

float CoachEmphasis_Time(int32_t isTeamsKind, float remaining, float full)
{
    // Runs from 190/60 seconds with all the time left down towards 110/60: half the time left
    // gives 2.5. Another kind, or no time left, falls to the separate rest position at 80/60.
    if (isTeamsKind && full > 0.0f && remaining > 0.0f) return 110.0f / 60.0f + remaining / full * (190.0f / 60.0f - 110.0f / 60.0f);
    return 80.0f / 60.0f;
}

int32_t CoachPlay_Get(int32_t side, int32_t slot, int32_t inbound, int32_t hasBall, float ballZ, float clock)
{
    // Inbound comes first, so hasBall has no effect there. A ball at z -1500 with 5 seconds on the
    // clock sets both the end-line and the late flag.
    if (inbound) return GameQuickPlays_GetInbound(side, slot, std::fabs(ballZ) >= kEndLine ? 1 : 0, clock < kLateClock ? 1 : 0);
    return GameQuickPlays_Get(side, hasBall ? QUICKPLAY_KIND_OFFENCE : QUICKPLAY_KIND_DEFENCE, slot);
}

int32_t ClipboardCallbacks_Register()
{
    int32_t added = 0;
    // Walks the whole table, so a new callback needs an entry there and no change here.
    for (const NAMED& n : kCallbacks) added += MenuCallback_Register(n.name, n.function);
    return added;
}
