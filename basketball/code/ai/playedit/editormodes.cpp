/*
 * Runs four modes of the play editor: picking a set or play from lists, placing a set's five
 * players, building a play step by step, and running it on the court. SetupMode keeps the selected
 * set and play in line with its list rows and pushes the other modes; fields such as
 * editingExisting are filled before the push because Enter reads them. The two editing modes work
 * on a scratch record and copy it into the current playbook on save. EditPlayMode gives input to a
 * pending step until it is done, then puts it into the step tree after the cursor. RunPlayMode and
 * the whistle restart both go through RunPlay_Start, which sets up the court anew. The
 * walkthrough's progress is kept as bits of the hint word and limits what play editing accepts.
 */
#include "basketball/code/ai/playedit/editormodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/playrun.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/playeditorpanel.h"
#include "basketball/code/referees.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/textedit.h"
#include "common/code/shell/gameloop.h"
#include "core/strbuf.h"

using PlayEditor::EditorStep;

namespace {

constexpr char16_t kNewPlayName[] = u"<New Play>";
constexpr char16_t kNameCharacters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -'.!?&#";
constexpr uint32_t kNewSetTitle = 0x84a53ddbu;
constexpr uint32_t kNewPlayTitle = 0x5743daa5u;
constexpr uint32_t kRenameTitle = 0x70f8ecafu;
constexpr uint32_t kLegendRunText = 0x843c8437u;
constexpr uint32_t kLegendEmptyText = 0xc66c48e3u;
// Texts of the other legend lines (the editor's own).
constexpr uint32_t kLegendSelectText = 0x4c454701u;
constexpr uint32_t kLegendBackText = 0x4c454703u;
constexpr uint32_t kLegendExitText = 0x4c454705u;
constexpr uint32_t kLegendCameraText = 0x4c454707u;
constexpr uint32_t kLegendPickText = 0x4c454709u;
constexpr uint32_t kLegendSaveText = 0x4c45470bu;
constexpr uint32_t kLegendForwardText = 0x4c45470du;
constexpr uint32_t kLegendRewindText = 0x4c45470fu;
constexpr float kRestartDelay = 1.0f;
constexpr PLAY_REF kNoSet = PlayRef_Make(PLAY_SOURCE_NONE, 0);  // past the set list
// RunPlay_Start lines the players up from here before the set is applied, home side first: x is
// -200, -100, 0 and so on, all at kRowZ.
constexpr float kRowStartX = -200.0f;
constexpr float kRowZ = -850.0f;
constexpr float kRowStep = 100.0f;
constexpr float kRunClock = 600.0f;
// Used twice: a single trigger at or below this reads as 0, and so does the difference of the two
// triggers in ChangeTime.
constexpr float kTriggerDead = 0.05f;
constexpr int32_t kAnalogLeftTrigger = 4;
constexpr int32_t kAnalogRightTrigger = 5;

// Only sets with their own spots: the empty entries of the defence table are not offered.
constexpr int32_t kRunDefences[] = {DEFSET_PRACTICE, DEFSET_MAN, DEFSET_ZONE_23, DEFSET_ZONE_32, DEFSET_ZONE_131};
// Matched by index with kRunDefences: entry i names defence i in the run menu, so both arrays must
// be changed together.
constexpr uint32_t kRunDefenceTexts[] = {0x56bc29afu, 0x7188d653u, 0x3e04c689u, 0xb814637du, 0xe34cf391u};

// Looked up on each call and not kept, so a change of the current playbook is followed. The result
// can be null; the two counts below turn that into 0.
PLAYBOOK* Book() { return PLAYBOOK_Get(Playbook_GetCurrentIndex()); }

int32_t CustomSetCount() { return Book() != nullptr ? Book()->setCount : 0; }
int32_t CustomPlayCount() { return Book() != nullptr ? Book()->playCount : 0; }

void Message(uint32_t text) { Popup_ShowMessage(nullptr, TEXT_HANDLE(text), -1); }

// The step limit's message names how many steps a play holds.
void StepLimitMessage()
{
    const TEXT_HANDLE format(PLAYEDITOR_STEP_LIMIT_TEXT);
    const int32_t steps = PLAYEDITOR_STEP_LIMIT + 2;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&steps)}};
    TEXT_HANDLE text;
    TextHandle_MakeFormatted(&text, &format, args);
    Popup_ShowMessage(nullptr, text, -1);
    // The formatted text was made here, so its handle is released here once the popup call has
    // returned.
    TextHandle_Release(&text);
}

// The lesson of play editing, one stage after another: each waits for one input (and, where it
// adds a step, for one kind of step of the ball handler); until it is reached any other input
// brings back the hint that opened the stage and is ignored.
struct WALKTHROUGH_STAGE {
    int32_t reached;  // the bit that ends the stage
    int32_t hint;     // the hint that opened it
    // Input bits let through while the stage is current; Update strips the others.
    uint32_t input;
    int32_t adds;  // the step kind the add menu takes, -1 none
};
// The order is the order of the lesson, because CurrentStage takes the first entry whose bit is
// missing. From the second entry on, each opening hint is the bit that ended the entry before, so
// a stage put in between needs both neighbours kept in line.
constexpr WALKTHROUGH_STAGE kStages[] = {
    {PLAYEDITOR_HINT_PATH_FINISHED, PLAYEDITOR_HINT_OPENING, PLAYEDITOR_INPUT_ACCEPT, PLAY_MOVE},
    {PLAYEDITOR_HINT_STEPPED_FORWARD, PLAYEDITOR_HINT_PATH_FINISHED, PLAYEDITOR_INPUT_FORWARD, -1},
    {PLAYEDITOR_HINT_PASS, PLAYEDITOR_HINT_STEPPED_FORWARD, PLAYEDITOR_INPUT_ACCEPT, PLAY_PASS},
    {PLAYEDITOR_HINT_STEPPED_BACK, PLAYEDITOR_HINT_PASS, PLAYEDITOR_INPUT_REWIND, -1},
    {PLAYEDITOR_HINT_LATE, PLAYEDITOR_HINT_STEPPED_BACK, PLAYEDITOR_INPUT_ACCEPT, PLAY_MOVE},
    {PLAYEDITOR_HINT_RAN, PLAYEDITOR_HINT_LATE, PLAYEDITOR_INPUT_RUN, -1},
};

// Hints that follow a stage reached, at the next frame of play editing (the run's at the first
// frame of the run).
struct FOLLOW_UP {
    int32_t reached;
    int32_t hint;
};
constexpr FOLLOW_UP kFollowUps[] = {{PLAYEDITOR_HINT_STEPPED_FORWARD, PLAYEDITOR_HINT_AFTER_FORWARD},
                                    {PLAYEDITOR_HINT_STEPPED_BACK, PLAYEDITOR_HINT_AFTER_BACK}};

// The lesson is taught on one play: a new play starts it over.
constexpr int32_t kLessonBits = PLAYEDITOR_HINT_PATH_FINISHED | PLAYEDITOR_HINT_STEPPED_FORWARD | PLAYEDITOR_HINT_PASS |
                                PLAYEDITOR_HINT_STEPPED_BACK | PLAYEDITOR_HINT_LATE | PLAYEDITOR_HINT_RAN |
                                PLAYEDITOR_HINT_AFTER_FORWARD | PLAYEDITOR_HINT_AFTER_BACK | PLAYEDITOR_HINT_AFTER_RUN;

// Null has two meanings, no walkthrough or a finished lesson, and callers treat both as "nothing
// is restricted".
const WALKTHROUGH_STAGE* CurrentStage()
{
    if (!PlayEditor_IsWalkthroughRunning()) return nullptr;
    for (const WALKTHROUGH_STAGE& stage : kStages)
        if (!PlayEditor_HasHint(stage.reached)) return &stage;
    return nullptr;
}

// Refuses (with its hint) what the current stage does not teach; true when allowed.
bool StageAllows(int32_t opcode)
{
    // A stage with adds -1 matches no opcode and so refuses every kind of step. In the third
    // stage, for example, PLAY_PASS goes through while PLAY_MOVE brings back the hint.
    const WALKTHROUGH_STAGE* stage = CurrentStage();
    if (stage == nullptr || stage->adds == opcode) return true;
    PlayEditor_ShowHint(stage->hint);
    return false;
}

// The text entry on a name: 1 and the name (at most 31 units) when confirmed.
bool AskName(uint32_t title, const char16_t* start, char16_t* out)
{
    // Zero-filled and loaded with at most 31 units, so the start text is zero-terminated even when
    // the source fills its buffer. A null start opens an empty entry.
    char16_t chars[PLAY_NAME_UNITS] = {};
    int32_t length = 0;
    while (start != nullptr && length < PLAY_NAME_UNITS - 1 && start[length] != 0) {
        chars[length] = start[length];
        ++length;
    }
    ZQSTRINGBUFFER buffer(chars, PLAY_NAME_UNITS, length);
    if (TextEdit_Open(Main_GetMenuSystem(), nullptr, &buffer, 0.0f, 0, TEXT_HANDLE(title), kNameCharacters, 0, 1) != TEXTEDIT_CONFIRMED)
        return false;
    // `out` is written only after a confirmed entry, so a caller's name is untouched on cancel. It
    // must hold PLAY_NAME_UNITS units: up to 31 are copied and the zero follows.
    const char16_t* typed = buffer.GetWide();
    int32_t n = 0;
    for (; typed != nullptr && typed[n] != 0 && n < PLAY_NAME_UNITS - 1; ++n) out[n] = typed[n];
    out[n] = 0;
    return true;
}

bool AskLeave(uint32_t text) { return Popup_AskYesNo(nullptr, TEXT_HANDLE(text), -1) != 0; }

// The step before a node along the chains the editor follows (the head for the first).
EditorStep* StepBefore(const EditorStep* node)
{
    // The search goes forward from the head with a trailing pointer, because the tree is walked
    // here in one direction only. With head, A, B, the step before B is A and the step before A is
    // the head. A node that is not on the followed chains also gives the head.
    EditorStep* previous = StepTree_GetHead();
    for (EditorStep* s = StepTree_AfterCursor(previous); s != nullptr; s = StepTree_AfterCursor(s)) {
        if (s == node) return previous;
        previous = s;
    }
    return StepTree_GetHead();
}

void SpotsOfRunState(VECTOR4* out)
{
    // The run state holds the players as they stand at the cursor, so ApplySteps must have run
    // since the last change for these spots to be current.
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) out[i] = StepTree_GetRunState()->slots[i].target;
}

// The first built-in set's reference is 0: a set is only ever "none" as the scratch set.
PLAY_REF SelectedSetOrScratch() { return PlayEditor_GetSelectedSet(); }

// The direction buttons and the screen direction each picks in.
struct PICK_BUTTON {
    uint32_t flag;
    int32_t direction;
};
// Tested in table order and the first pressed button wins, so two directions in one frame pick
// once.
constexpr PICK_BUTTON kPickButtons[] = {{0x400, 0}, {0x800, 1}, {0x1000, 3}, {0x2000, 2}};

// In the units of the root timer's `time`; written by RunPlay_ScheduleRestart and compared in
// RestartDue.
float g_restartAt = 0.0f;

int32_t RestartDue() { return TimerRoot_Get()->time > g_restartAt ? 1 : 0; }

void Restart()
{
    // The run may have been left during the delay, so the restart happens only if the run mode is
    // still on top. It keeps the defence last chosen there.
    const PlayEditor::EditorMode* top = PlayEditor_GetTopMode();
    if (top != nullptr && top->kind == PLAYEDITOR_MODE_RUN_PLAY) RunPlay_Start(PlayEditor_GetRunPlayMode()->defence);
}

}  // namespace

// ---- Mode objects ----

PlayEditor::SetupMode* PlayEditor_GetSetupMode()
{
    // One static object per mode, so callers can fill its fields before pushing it and a pointer
    // to it stays valid for the rest of the program. It also means that field values carry over
    // from one visit to the next unless Enter or the caller sets them.
    static PlayEditor::SetupMode mode;
    return &mode;
}
PlayEditor::EditSetMode* PlayEditor_GetEditSetMode()
{
    static PlayEditor::EditSetMode mode;
    return &mode;
}
PlayEditor::EditPlayMode* PlayEditor_GetEditPlayMode()
{
    static PlayEditor::EditPlayMode mode;
    return &mode;
}
PlayEditor::RunPlayMode* PlayEditor_GetRunPlayMode()
{
    static PlayEditor::RunPlayMode mode;
    return &mode;
}

// ---- SetupMode ----

PLAY_REF PlayEditor::SetupMode::SetRow(int32_t row) const
{
    // Row 0 is the new set (the scratch reference), then come the named custom sets, then built-in
    // sets 0 to 20. With 3 custom sets, row 4 is built-in 4 - 3 - 1 = 0, row 24 is built-in 20,
    // and row 25 gives kNoSet because 21 is the first inbound set.
    const int32_t custom = CustomSetCount();
    if (row <= 0) return PlayRef_Make(PLAY_SOURCE_SCRATCH, 0);
    if (row <= custom) {
        // The row is a position among the named sets, not a slot number, so it is translated
        // before a reference is made from it.
        const int32_t slot = Playbook_NthNamedSet(Book(), row - 1);
        return slot >= 0 ? PlayRef_Make(PLAY_SOURCE_CUSTOM, slot) : kNoSet;
    }
    const int32_t builtIn = row - custom - 1;
    return builtIn < PLAY_FIRST_INBOUND_SET ? PlayRef_Make(PLAY_SOURCE_BUILTIN, builtIn) : kNoSet;
}

PLAY_REF PlayEditor::SetupMode::PlayRow(int32_t row) const
{
    // The answer 0 stands both for the new-play row and for a row past the end. That works because
    // 0 is built-in entry 0, which is empty. The rows depend on the selected set, so they change
    // meaning as soon as another set is selected.
    if (row <= 0) return 0;
    const PLAY_REF set = PlayEditor_GetSelectedSet();
    const int32_t custom = Playbook_CountPlaysOfSet(Book(), set);
    if (row <= custom) {
        const int32_t slot = Playbook_NthPlayOfSet(Book(), row - 1, set);
        return slot >= 0 ? PlayRef_Make(PLAY_SOURCE_CUSTOM, slot) : 0;
    }
    // The rest of the row number counts down over the built-in plays of this set. With 2 custom
    // plays, row 4 starts at n = 2 and stops at the second built-in play that uses the set.
    int32_t n = row - custom;
    for (int32_t i = 1; i < PLAY_BUILTIN_ENTRIES; ++i) {
        const PLAY_REF ref = PlayRef_Make(PLAY_SOURCE_BUILTIN, i);
        const PLAY_DATA* play = Play_Get(ref);
        if (play != nullptr && play->set == set && --n == 0) return ref;
    }
    return 0;
}

int32_t PlayEditor::SetupMode::RowCount(int32_t list) const
{
    switch (list) {
    // The custom sets, one row for the new set and the 21 built-in sets that are not inbound sets:
    // 3 custom sets make 25 rows.
    case PLAYEDITOR_LIST_SETS: return CustomSetCount() + 1 + PLAY_FIRST_INBOUND_SET;
    case PLAYEDITOR_LIST_PLAYS: {
        // Starts at 1 because row 0 answers 0 as well and would end the count at once. The rows
        // are counted by asking for them one after another until PlayRow gives 0, so the count
        // cannot differ from what PlayRow offers.
        int32_t n = 1;
        while (PlayRow(n) != 0) ++n;
        return n;
    }
    // The two action lists have the same three rows: edit, rename and delete.
    default: return 3;
    }
}

void PlayEditor::SetupMode::MoveTo(int32_t list, int32_t row)
{
    // Rows stop at both ends instead of wrapping: moving up from row 0 stays on row 0.
    const int32_t count = RowCount(list);
    rows[list] = std::clamp(row, 0, count - 1);
    if (list == PLAYEDITOR_LIST_SETS) {
        // The play list belongs to the selected set, so a move in the set list also drops the
        // selected play and puts the play list back on its first row. Without that, the old play
        // row would point into the new set's plays.
        PlayEditor_SelectSet(SetRow(rows[list]));
        PlayEditor_SelectPlay(0);
        rows[PLAYEDITOR_LIST_PLAYS] = 0;
    } else if (list == PLAYEDITOR_LIST_PLAYS) {
        PlayEditor_SelectPlay(PlayRow(rows[list]));
    }
}

int32_t PlayEditor::SetupMode::RowOfSet(PLAY_REF set) const
{
    // The search begins at row 1, so the scratch set is never found. An inbound set, which has no
    // row, gives -1 and lets StepSet pass over it.
    const int32_t count = RowCount(PLAYEDITOR_LIST_SETS);
    for (int32_t row = 1; row < count; ++row)
        if (SetRow(row) == set) return row;
    return -1;
}

int32_t PlayEditor::SetupMode::RowOfPlay(PLAY_REF play) const
{
    // A `play` of 0 skips the loop and gives -1. Otherwise the search ends at the first empty row,
    // so it needs no row count.
    for (int32_t row = 1; play != 0; ++row) {
        const PLAY_REF at = PlayRow(row);
        if (at == 0) break;
        if (at == play) return row;
    }
    return -1;
}

void PlayEditor::SetupMode::StepSet(int32_t way)
{
    // The editor's set order holds the inbound sets too, which the list does not offer.
    PLAY_REF set = PlayEditor_GetSelectedSet();
    // The number of tries covers the built-in sets and the custom slots once, so the loop ends
    // even if no set it meets has a row.
    for (int32_t n = 0; n < static_cast<int32_t>(PLAY_BUILTIN_SETS) + PLAYBOOK_SETS; ++n) {
        set = PlayEditor_NextSet(set, way);
        const int32_t row = RowOfSet(set);
        if (row < 0) continue;
        MoveTo(PLAYEDITOR_LIST_SETS, row);
        return;
    }
}

void PlayEditor::SetupMode::StepPlay(int32_t way)
{
    const PLAY_REF set = PlayEditor_GetSelectedSet();
    const PLAY_REF from = PlayEditor_GetSelectedPlay();
    const PLAY_REF play = way > 0 ? PlayEditor_NextPlayOfSet(from, set) : PlayEditor_PrevPlayOfSet(from, set);
    // With no play in that direction the reference has no row, and the selection stays where it
    // is.
    const int32_t row = RowOfPlay(play);
    if (row > 0) MoveTo(PLAYEDITOR_LIST_PLAYS, row);
}

void PlayEditor::SetupMode::ResetLists()
{
    // actingKind is 1 while a play is being acted on and 0 for a set. It decides which action list
    // is shown, where back leads and what an action applies to, so it is reset together with the
    // focus, the shown flags and the selection.
    actingKind = 0;
    focused = PLAYEDITOR_LIST_SETS;
    std::memset(rows, 0, sizeof rows);
    shown[PLAYEDITOR_LIST_SET_ACTIONS] = 1;
    shown[PLAYEDITOR_LIST_PLAY_ACTIONS] = 0;
    PlayEditor_SelectSet(PlayRef_Make(PLAY_SOURCE_SCRATCH, 0));
    PlayEditor_SelectPlay(0);
}

void PlayEditor::SetupMode::Activate(int32_t active)
{
    if (active) ResetLists();
}

void PlayEditor::SetupMode::Update(uint32_t input, float)
{
    static const int32_t kPrompts[4] = {2, 5, 4, 7};
    const int32_t row = rows[focused];
    int32_t prompt = kPrompts[focused];
    // The prompt for the set list depends on the kind of row: 1 for the new set, 2 for a custom
    // set, 3 for a built-in one. With 3 custom sets, rows 1 to 3 give 2 and row 4 gives 3. This
    // replaces the table value for that list.
    if (focused == PLAYEDITOR_LIST_SETS) prompt = row == 0 ? 1 : (row <= CustomSetCount() ? 2 : 3);
    if (focused == PLAYEDITOR_LIST_PLAYS && row == 0) prompt = 6;
    PlayEditor_SetPrompt(prompt);

    if (input & PLAYEDITOR_INPUT_LIST_UP) MoveTo(focused, row - 1);
    if (input & PLAYEDITOR_INPUT_LIST_DOWN) MoveTo(focused, row + 1);
    // Set stepping also works while the play list has the focus. The focus stays there, and MoveTo
    // puts the play list back on its new-play row for the new set.
    if (focused <= PLAYEDITOR_LIST_PLAYS && (input & (PLAYEDITOR_INPUT_PREV_SET | PLAYEDITOR_INPUT_NEXT_SET))) {
        StepSet(input & PLAYEDITOR_INPUT_NEXT_SET ? 1 : -1);
        return;
    }
    if (focused == PLAYEDITOR_LIST_PLAYS && (input & (PLAYEDITOR_INPUT_REWIND | PLAYEDITOR_INPUT_FORWARD))) {
        StepPlay(input & PLAYEDITOR_INPUT_FORWARD ? 1 : -1);
        return;
    }

    // The run takes the play from the current selection, which MoveTo has kept equal to this row.
    // The new-play row gives 0 and has nothing to run.
    if ((input & PLAYEDITOR_INPUT_RUN) && focused == PLAYEDITOR_LIST_PLAYS && PlayRow(rows[focused]) != 0) {
        PlayEditor_PushMode(PlayEditor_GetRunPlayMode());
        return;
    }
    // In this mode the save input leaves the editor. The lists are reset only when
    // PlayEditor_ExitMenu answers nonzero; otherwise the selection stays.
    if (input & PLAYEDITOR_INPUT_SAVE) {
        if (PlayEditor_ExitMenu()) ResetLists();
        return;
    }
    if (input & PLAYEDITOR_INPUT_BACK) {
        if (focused == PLAYEDITOR_LIST_PLAYS) {
            // Going back from the plays to the sets must also turn actingKind and the shown action
            // list back to sets, or a later action would be applied to a play.
            focused = PLAYEDITOR_LIST_SETS;
            actingKind = 0;
            shown[PLAYEDITOR_LIST_SET_ACTIONS] = 1;
            shown[PLAYEDITOR_LIST_PLAY_ACTIONS] = 0;
        } else if (focused >= PLAYEDITOR_LIST_SET_ACTIONS) {
            focused = actingKind == 1 ? PLAYEDITOR_LIST_PLAYS : PLAYEDITOR_LIST_SETS;
        }
        return;
    }
    if (!(input & PLAYEDITOR_INPUT_ACCEPT)) return;
    switch (focused) {
    case PLAYEDITOR_LIST_SETS:
        // The closing hint is marked when the first new play is saved, in EditPlayMode::Save;
        // until then only the new-set row can be entered from here.
        if (row != 0 && !PlayEditor_HasHint(PLAYEDITOR_HINT_CLOSING)) {
            // The walkthrough builds a new set first (its welcome says so again): the sets there
            // are open once it is over.
            PlayEditor_ShowHint(PLAYEDITOR_HINT_ASKED);
        } else if (row != 0) {
            actingKind = 1;
            focused = PLAYEDITOR_LIST_PLAYS;
            shown[PLAYEDITOR_LIST_SET_ACTIONS] = 0;
            shown[PLAYEDITOR_LIST_PLAY_ACTIONS] = 1;
        } else if (CustomSetCount() >= PLAYBOOK_SETS) {
            Message(PLAYEDITOR_SET_LIMIT_TEXT);
        } else if (CustomPlayCount() >= PLAYBOOK_PLAYS) {
            // Saving a new set leads straight on to a new play, so a playbook with no room for a
            // play stops the new set here, before any work is put into it.
            Message(PLAYEDITOR_PLAY_LIMIT_SET_TEXT);
        } else {
            // Must be set before the push: Enter decides from it whether the selected set is
            // copied into the scratch set.
            PlayEditor_GetEditSetMode()->editingExisting = 0;
            PlayEditor_PushMode(PlayEditor_GetEditSetMode());
        }
        return;
    case PLAYEDITOR_LIST_PLAYS:
        if (row != 0) {
            focused = actingKind == 1 ? PLAYEDITOR_LIST_PLAY_ACTIONS : PLAYEDITOR_LIST_SET_ACTIONS;
        } else if (CustomPlayCount() >= PLAYBOOK_PLAYS) {
            Message(PLAYEDITOR_PLAY_LIMIT_TEXT);
        } else {
            PlayEditor_SelectPlay(0);
            PlayEditor_GetEditPlayMode()->editingExisting = 0;
            PlayEditor_PushMode(PlayEditor_GetEditPlayMode());
        }
        return;
    default: break;
    }
    // An action on the item of the acting kind.
    const int32_t action = rows[focused];
    // The two kinds test for "nothing selected" differently. For a play, 0 is the empty entry, but
    // for a set 0 is the first built-in set, so a set counts as missing only when it is the
    // scratch one.
    const PLAY_REF item = actingKind == 1 ? PlayEditor_GetSelectedPlay() : PlayEditor_GetSelectedSet();
    if ((actingKind == 1 && item == 0) || PlayRef_GetSource(item) == PLAY_SOURCE_SCRATCH) return;
    // Editing is open to built-in items too, since the mode works on a scratch copy. On save only
    // a custom item is written back.
    if (action == PLAYEDITOR_ACTION_EDIT) {
        if (actingKind == 1) {
            PlayEditor_GetEditPlayMode()->editingExisting = 1;
            PlayEditor_PushMode(PlayEditor_GetEditPlayMode());
        } else {
            PlayEditor_GetEditSetMode()->editingExisting = 1;
            PlayEditor_PushMode(PlayEditor_GetEditSetMode());
        }
        return;
    }
    if (!PlayRef_IsCustom(item)) return;  // built-in items are not renamed or deleted
    PLAYBOOK* book = Book();
    const int32_t index = PlayRef_GetIndex(item);
    if (action == PLAYEDITOR_ACTION_RENAME) {
        char16_t* buffer = actingKind == 1 ? Playbook_GetCustomPlay(book, index)->nameBuffer : Playbook_GetCustomSet(book, index)->nameBuffer;
        TEXT_HANDLE* text = actingKind == 1 ? &Playbook_GetCustomPlay(book, index)->text : &Playbook_GetCustomSet(book, index)->set.text;
        // The entry goes into a local buffer, so a cancelled rename leaves the record's name and
        // text handle as they were.
        char16_t name[PLAY_NAME_UNITS];
        if (AskName(kRenameTitle, buffer, name)) {
            Playbook_SetName(buffer, text, name);
            Playbook_NoteName(book, buffer);
        }
    } else if (action == PLAYEDITOR_ACTION_DELETE) {
        if (!Popup_AskYesNo(nullptr, TEXT_HANDLE(PLAYEDITOR_DELETE_TEXT), -1)) return;
        if (actingKind == 1)
            Playbook_DeletePlay(book, Playbook_GetCustomPlay(book, index));
        else
            Playbook_DeleteSet(book, &Playbook_GetCustomSet(book, index)->set);
    }
    // A deletion can leave the selection pointing at a removed item and shifts the rows below it,
    // so the lists start again from the new-set row.
    ResetLists();
}

int32_t PlayEditor::SetupMode::Draw(float x, float y)
{
    // While the new-set row is selected this is the scratch set. A reference without a set draws
    // no markers, but the legend still appears.
    const PLAY_SET* set = Set_Get(SelectedSetOrScratch());
    if (set != nullptr) {
        for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
            const VECTOR4 at = {set->spots[i][0], 0.0f, set->spots[i][1], 1.0f};
            PlayEditor_DrawMarker(i, &at, 0, i == set->ballSlot);
        }
    }
    PlayEditor_DrawLegend(x, y, Legend());
    return 1;
}

const PLAYEDITOR_LEGEND_ENTRY* PlayEditor::SetupMode::Legend()
{
    // The run entry (last) only while a play row is focused.
    static PLAYEDITOR_LEGEND_ENTRY legend[] = {{PLAYEDITOR_INPUT_ACCEPT, TEXT_HANDLE(kLegendSelectText)},
                                               {PLAYEDITOR_INPUT_BACK, TEXT_HANDLE(kLegendBackText)},
                                               {PLAYEDITOR_INPUT_SAVE, TEXT_HANDLE(kLegendExitText)},
                                               {PLAYEDITOR_INPUT_CAMERA, TEXT_HANDLE(kLegendCameraText)},
                                               {0, TEXT_HANDLE(kLegendEmptyText)},
                                               {0, TEXT_HANDLE()}};
    // The array is static so that the returned pointer stays valid, which is why the fifth entry
    // is written again on each call, both when a play row is focused and when it is not.
    const bool playRow = focused == PLAYEDITOR_LIST_PLAYS && PlayRow(rows[focused]) != 0;
    legend[4] = playRow ? PLAYEDITOR_LEGEND_ENTRY{PLAYEDITOR_INPUT_RUN, TEXT_HANDLE(kLegendRunText)}
                        : PLAYEDITOR_LEGEND_ENTRY{0, TEXT_HANDLE(kLegendEmptyText)};
    return legend;
}

// ---- EditSetMode ----

void PlayEditor::EditSetMode::Enter()
{
    PLAYBOOK_SET* scratch = PlayEditor_GetScratchSet();
    const PLAY_SET* selected = Set_Get(PlayEditor_GetSelectedSet());
    // Edits go to a copy, so leaving without saving does not touch the selected set. For a new set
    // the scratch set is used as it stands; Exit has reset it after the last visit.
    if (editingExisting && scratch != nullptr && selected != nullptr) Playbook_CopySet(scratch, selected);
    slot = 0;
    modified = 0;
    // The cursor starts on the spot of slot 0, so the first frame without stick movement changes
    // nothing and `modified` stays 0.
    if (scratch != nullptr) cursor = VECTOR4{scratch->set.spots[0][0], 0.0f, scratch->set.spots[0][1], 1.0f};
    PlayEditor_MarkHint(0x80);
}

// What has to be kept must be copied out of the scratch set before the mode is popped, as both
// save paths in Update do.
void PlayEditor::EditSetMode::Exit() { PlayEditor_ResetScratchSet(); }

void PlayEditor::EditSetMode::Update(uint32_t input, float dt)
{
    PlayEditor_SetPrompt(30);
    PLAYBOOK_SET* scratch = PlayEditor_GetScratchSet();
    if (scratch == nullptr) return;
    for (const PICK_BUTTON& d : kPickButtons) {
        if (!(input & d.flag)) continue;
        VECTOR4 spots[PLAY_PLAYERS];
        for (int32_t i = 0; i < PLAY_PLAYERS; ++i) spots[i] = VECTOR4{scratch->set.spots[i][0], 0.0f, scratch->set.spots[i][1], 1.0f};
        // Picking another player moves the cursor onto that player's spot. If it kept its old
        // position, the next movement would carry the new player there.
        slot = PlayEditor_PickInDirection(spots, slot, d.direction, PlayEditor_GetHeading());
        cursor = spots[slot];
        return;
    }
    if (input & PLAYEDITOR_INPUT_BACK) {
        if (!modified || AskLeave(PLAYEDITOR_LEAVE_SET_TEXT)) PlayEditor_PopMode();
        return;
    }
    if (input & PLAYEDITOR_INPUT_SAVE) {
        PLAYBOOK* book = Book();
        const PLAY_REF selected = PlayEditor_GetSelectedSet();
        if (editingExisting) {
            if (PlayRef_IsCustom(selected)) {
                PLAYBOOK_SET* target = Playbook_GetCustomSet(book, PlayRef_GetIndex(selected));
                if (target != nullptr) {
                    // Only the ball slot and the spots are written back, so the custom set keeps
                    // its name, text and key.
                    target->set.ballSlot = scratch->set.ballSlot;
                    std::memcpy(target->set.spots, scratch->set.spots, sizeof target->set.spots);
                }
            }
            PlayEditor_PopMode();
            return;
        }
        char16_t name[PLAY_NAME_UNITS];
        // Cancelling the name, or getting no free set below, returns with the mode still open and
        // the edited spots intact.
        if (!AskName(kNewSetTitle, nullptr, name)) return;
        int32_t index = -1;
        PLAYBOOK_SET* made = Playbook_NewSet(book, &index);
        if (made == nullptr) return;
        Playbook_CopySet(made, &scratch->set);
        Playbook_SetName(made->nameBuffer, &made->set.text, name);
        Playbook_NoteName(book, made->nameBuffer);
        // The order matters: the new set is copied before the pop resets the scratch set, and it
        // is selected before the play mode is pushed, since EditPlayMode::Enter gives the new play
        // whichever set is selected then.
        PlayEditor_PopMode();
        PlayEditor_SelectSet(PlayRef_Make(PLAY_SOURCE_CUSTOM, index));
        PlayEditor_SelectPlay(0);
        PlayEditor_GetEditPlayMode()->editingExisting = 0;
        PlayEditor_PushMode(PlayEditor_GetEditPlayMode());
        return;
    }
    // The old position is kept so that only a real movement writes the spot and sets `modified`;
    // that flag decides whether back asks before leaving.
    const VECTOR4 before = cursor;
    PlayEditor_MoveCursor(&cursor, dt, 0);
    if (cursor.x != before.x || cursor.z != before.z) {
        scratch->set.spots[slot][0] = cursor.x;
        scratch->set.spots[slot][1] = cursor.z;
        modified = 1;
    }
}

int32_t PlayEditor::EditSetMode::Draw(float x, float y)
{
    const PLAYBOOK_SET* scratch = PlayEditor_GetScratchSet();
    if (scratch != nullptr) {
        for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
            const VECTOR4 at = i == slot ? cursor : VECTOR4{scratch->set.spots[i][0], 0.0f, scratch->set.spots[i][1], 1.0f};
            PlayEditor_DrawMarker(i, &at, i == slot, i == scratch->set.ballSlot);
        }
    }
    PlayEditor_DrawLegend(x, y, Legend());
    return 1;
}

const PLAYEDITOR_LEGEND_ENTRY* PlayEditor::EditSetMode::Legend()
{
    static const PLAYEDITOR_LEGEND_ENTRY kLegend[] = {{0x400, TEXT_HANDLE(kLegendPickText)},
                                                      {PLAYEDITOR_INPUT_SAVE, TEXT_HANDLE(kLegendSaveText)},
                                                      {PLAYEDITOR_INPUT_BACK, TEXT_HANDLE(kLegendBackText)},
                                                      {PLAYEDITOR_INPUT_CAMERA, TEXT_HANDLE(kLegendCameraText)},
                                                      {0, TEXT_HANDLE()}};
    return kLegend;
}

// ---- EditPlayMode ----

void PlayEditor::EditPlayMode::Enter()
{
    PLAY_DATA* scratch = PlayEditor_GetScratchPlay();
    // `leave` is a request that Update answers with a pop on its next call. Enter uses it for a
    // missing scratch play or a full playbook, after which the cursor and slot are not set up.
    leave = 0;
    StepTree_Clear();
    if (scratch == nullptr) {
        leave = 1;
        return;
    }
    const PLAY_DATA* selected = Play_Get(PlayEditor_GetSelectedPlay());
    if (editingExisting && selected != nullptr) {
        Playbook_CopyPlay(scratch, selected);
        StepTree_Build(scratch, 0, 0);
    } else if (CustomPlayCount() >= PLAYBOOK_PLAYS) {
        Message(PLAYEDITOR_PLAY_LIMIT_ENTER_TEXT);
        leave = 1;
        return;
    } else {
        // Also reached when an existing play was asked for but the selection has none. Clearing
        // the flag makes Save take the new-play path, with a name and a new record, instead of
        // looking for a record to overwrite.
        editingExisting = 0;
        Playbook_SetName(scratch->nameBuffer, &scratch->text, kNewPlayName);
        scratch->name = scratch->nameBuffer;
        scratch->set = SelectedSetOrScratch();
        scratch->slotA = scratch->slotB = 0;
        scratch->type = scratch->defenceRequirement = 0;
        scratch->wordCount = 0;
    }
    // The step after the head must exist, at least as an END: new steps are inserted in front of
    // it, and forward stops at it.
    if (StepTree_AfterCursor(StepTree_GetHead()) == nullptr) StepTree_Insert(StepTree_GetHead(), EditorStep_Make(PLAY_END));
    cursor = StepTree_GetHead();
    slot = 0;
    replace = 0;
    modified = 0;
    repeatTimer = 0.0f;
    // Has to come before the run state is read for the ball handler below, and needs the cursor to
    // be set.
    ApplySteps();
    StepWindow_Reset();
    if (PlayEditor_IsWalkthroughRunning()) {
        // The lesson starts over on this play, with the ball handler whose steps it teaches.
        PlayEditor_SetHintWord(PlayEditor_GetHintWord() & ~kLessonBits);
        // The lesson's steps are those of the ball handler, and AddStep offers the pass only to
        // that player, so the pass stage could not be finished from another slot without picking
        // first.
        slot = StepTree_GetRunState()->ballSlot;
    }
    PlayEditor_MarkHint(PLAYEDITOR_HINT_OPENING);
}

void PlayEditor::EditPlayMode::Exit()
{
    // The cursor points into the tree, so it is cleared along with it; PlayEditor_FeedPanel tests
    // it for null.
    StepTree_Clear();
    cursor = nullptr;
}

// Brings the run state to the cursor's place in the play, starting from the play's set. It has to
// follow a cursor move, an insertion or removal and a branch switch, because the markers, the
// player picking and the ball-handler test read that state.
void PlayEditor::EditPlayMode::ApplySteps()
{
    const PLAY_DATA* scratch = PlayEditor_GetScratchPlay();
    StepTree_Apply(scratch != nullptr ? scratch->set : SelectedSetOrScratch(), cursor != nullptr ? cursor : StepTree_GetHead());
}

void PlayEditor::EditPlayMode::StartNewStep(EditorStep* step, int32_t replacing)
{
    // The step is begun for the selected player and then left pending in the tree; from the next
    // Update on, input goes to it until it reports an end. `replacing` tells Update whether the
    // result overwrites the step after the cursor or is inserted there.
    step->Begin(slot);
    StepTree_SetNewStep(step);
    replace = replacing;
}

void PlayEditor::EditPlayMode::ChangeTime(float value, float dt)
{
    EditorStep* after = StepTree_AfterCursor(cursor);
    if (after == nullptr || std::fabs(value) <= kTriggerDead) {
        // Setting the timer to 0 on release makes the next press change the time at once instead
        // of waiting out the old interval.
        repeatTimer = 0.0f;
        return;
    }
    // 1/3 s between changes at a light press, 1/60 s at full press.
    const float press = std::min(std::max(std::fabs(value), 0.1f), 1.0f);
    // A straight line between the two ends: a press of 0.55 gives 0.45 * 1.1111 = 0.5, so 0.3333 -
    // 0.1583 = 0.175 s between changes.
    const float interval = (press - 0.1f) * -0.31666666f * 1.1111112f + 0.33333334f;
    repeatTimer -= dt;
    if (repeatTimer > 0.0f) return;
    repeatTimer = interval;
    const float way = value > 0.0f ? PLAYEDITOR_STEP_TIME_STEP : -PLAYEDITOR_STEP_TIME_STEP;
    // The change is one fixed step however hard the trigger is pressed; pressure only sets how
    // often it comes. The time stays between 0 and PLAYEDITOR_STEP_TIME_MAX.
    after->step->time = std::clamp(after->step->time + way, 0.0f, PLAYEDITOR_STEP_TIME_MAX);
    modified = 1;
}

void PlayEditor::EditPlayMode::AddStep()
{
    // The test is made before the new step is counted, so a play with exactly
    // PLAYEDITOR_STEP_LIMIT steps still takes one more.
    if (StepTree_CountSteps() > PLAYEDITOR_STEP_LIMIT) {
        StepLimitMessage();
        return;
    }
    // Read from the state at the cursor, not from the set, because a pass earlier in the play
    // moves the ball to another slot.
    const bool ballHandler = slot == StepTree_GetRunState()->ballSlot;
    // The second value of a row is its answer and the index into kOpcodes, so rows can be
    // reordered freely. The second row answers 2 and adds PLAY_PICK_AND_ROLL; the last one answers
    // 3 and adds PLAY_PASS. Players without the ball get only answers 0 and 1, a move or a screen.
    static const POPUP_OPTION kBallRows[] = {{TEXT_HANDLE(0x17477fb1u), 0}, {TEXT_HANDLE(0xa832498fu), 2},
                                            {TEXT_HANDLE(0x4d2ec34bu), 1}, {TEXT_HANDLE(0x5cec6d7fu), 3},
                                            {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kOtherRows[] = {{TEXT_HANDLE(0x5488b04bu), 0}, {TEXT_HANDLE(0xac0aa7d5u), 1}, {TEXT_HANDLE(), 0}};
    const int32_t answer = PlayEditor_ShowPopup(ballHandler ? kBallRows : kOtherRows, 12, PLAYEDITOR_ADD_MENU_TITLE);
    static const int32_t kOpcodes[] = {PLAY_MOVE, PLAY_SCREEN, PLAY_PICK_AND_ROLL, PLAY_PASS};
    if (answer < 0 || answer > 3) return;
    if (!StageAllows(kOpcodes[answer])) return;
    StartNewStep(EditorStep_Make(kOpcodes[answer]), 0);
}

void PlayEditor::EditPlayMode::AcceptStepMenu()
{
    EditorStep* after = StepTree_AfterCursor(cursor);
    // With nothing but the END ahead, the menu is skipped and a step is added directly. This is
    // also why the cases below can use `after` without a test: answers 1 to 3 come only from the
    // menu, which needs a real step there.
    int32_t answer = 0;
    if (after != nullptr && after->opcode != PLAY_END) {
        static const POPUP_OPTION kRows[] = {{TEXT_HANDLE(0x1bbbf6c3u), 0}, {TEXT_HANDLE(0x2970e5fdu), 1},
                                             {TEXT_HANDLE(0xeaeae3a7u), 2}, {TEXT_HANDLE(0x66996385u), 3},
                                             {TEXT_HANDLE(), 0}};
        answer = PlayEditor_ShowPopup(kRows, 8, PLAYEDITOR_STEP_MENU_TITLE);
    }
    // The walkthrough teaches adding and editing paths: deleting waits until it is over.
    if (answer >= 2 && answer <= 3) {
        if (const WALKTHROUGH_STAGE* stage = CurrentStage()) {
            PlayEditor_ShowHint(stage->hint);
            return;
        }
    }
    switch (answer) {
    case 0: AddStep(); return;
    case 1: {
        if (!StageAllows(after->opcode)) return;
        // Editing works on a copy, so giving it up leaves the step in the play unchanged. Begin is
        // not called, because the copied data already says which player the step is for.
        EditorStep* copy = EditorStep_Make(after->opcode);
        StepTree_CopyStepData(copy, after);
        StepTree_SetNewStep(copy);
        replace = 1;
        return;
    }
    case 2:
        // A step with a branch takes a whole further chain of steps with it, so it is confirmed
        // first; an answer other than 0 keeps it.
        if (after->HasBranch()) {
            static const POPUP_OPTION kConfirm[] = {{TEXT_HANDLE(0x1ecf60fbu), 0}, {TEXT_HANDLE(EDITORSTEP_NONE_TEXT), 1}, {TEXT_HANDLE(), 0}};
            if (PlayEditor_ShowPopup(kConfirm, 0, PLAYEDITOR_DELETE_BRANCH_TITLE) != 0) return;
        }
        StepTree_RemoveAfter(cursor);
        modified = 1;
        ApplySteps();
        return;
    // Removes the steps after the cursor one at a time up to the END, which stays so that the
    // chain remains closed.
    case 3:
        while (StepTree_AfterCursor(cursor) != nullptr && StepTree_AfterCursor(cursor)->opcode != PLAY_END) StepTree_RemoveAfter(cursor);
        modified = 1;
        ApplySteps();
        return;
    default: return;
    }
}

void PlayEditor::EditPlayMode::Save()
{
    PLAY_DATA* scratch = PlayEditor_GetScratchPlay();
    PLAYBOOK* book = Book();
    if (scratch == nullptr || book == nullptr) return;
    if (editingExisting) {
        // The words come first and the header second, since Play_DeriveHeader works on the play
        // that was just written. If the steps cannot be written, the mode stays open and the
        // playbook is unchanged.
        if (!StepTree_Write(scratch)) return;
        Play_DeriveHeader(scratch);
        const PLAY_REF selected = PlayEditor_GetSelectedPlay();
        if (PlayRef_IsCustom(selected)) {
            PLAY_DATA* target = Playbook_GetCustomPlay(book, PlayRef_GetIndex(selected));
            if (target != nullptr) {
                Playbook_CopyPlay(target, scratch);
                // The name is set again on the target itself, so that its own buffer and text
                // handle carry it.
                Playbook_SetName(target->nameBuffer, &target->text, scratch->nameBuffer);
            }
        }
        PlayEditor_PopMode();
        return;
    }
    char16_t name[PLAY_NAME_UNITS];
    // The name is asked before anything is written, so a cancel returns to editing with the steps
    // untouched.
    if (!AskName(kNewPlayTitle, nullptr, name)) return;
    if (!StepTree_Write(scratch)) return;
    Playbook_SetName(scratch->nameBuffer, &scratch->text, name);
    Play_DeriveHeader(scratch);
    int32_t index = -1;
    PLAY_DATA* made = Playbook_NewPlay(book, &index);
    if (made == nullptr) return;
    Playbook_CopyPlay(made, scratch);
    Playbook_SetName(made->nameBuffer, &made->text, name);
    Playbook_NoteName(book, made->nameBuffer);
    if (!PlayEditor_HasHint(PLAYEDITOR_HINT_CLOSING)) {
        // The first play saved ends the walkthrough.
        PlayEditor_MarkHint(PLAYEDITOR_HINT_CLOSING);
        PlayEditor_MarkHint(PLAYEDITOR_HINT_CLOSING_MORE);
        // Comes last because it replaces the whole hint word, including the bits just marked.
        PlayEditor_SetHintWord(PLAYEDITOR_HINT_DONE);
    }
    PlayEditor_PopMode();
}

void PlayEditor::EditPlayMode::Update(uint32_t input, float dt)
{
    if (leave) {
        leave = 0;
        PlayEditor_PopMode();
        return;
    }
    PlayEditor_SetPrompt(25);
    // While a step is pending it takes the input, so the walkthrough checks, cursor moves and save
    // below wait until it ends.
    if (EditorStep* made = StepTree_GetNewStep()) {
        const int32_t answer = made->Update(input, dt);
        // Both answers leave the step pending, to be updated again next frame. Of the rest, only
        // EDITORSTEP_DONE puts it into the play; any other answer drops it.
        if (answer == EDITORSTEP_GOING_ON || answer == EDITORSTEP_DONE_EARLY) return;
        if (answer != EDITORSTEP_DONE) {
            StepTree_SetNewStep(nullptr);
            return;
        }
        EditorStep* after = StepTree_AfterCursor(cursor);
        if (replace && after != nullptr) {
            uint32_t before[EDITORSTEP_WORD_BUFFER] = {};
            // The old words are kept because the word limit can only be checked once the new data
            // is in the tree. If the play grows past 512 words, the step is unpacked from them
            // again.
            after->Pack(before);
            StepTree_CopyStepData(after, made);
            StepTree_SetNewStep(nullptr);
            // The play's record holds 512 words for every chain together.
            if (StepTree_CountWords() > PLAY_MAX_WORDS) {
                after->Unpack(before);
                StepLimitMessage();
            }
        } else {
            // Released, not cleared with SetNewStep(nullptr) as above, because `made` itself
            // becomes part of the tree; a replaced step has only had its data copied.
            StepTree_ReleaseNewStep();
            if (cursor->followBranch)
                StepTree_InsertBranch(cursor, made);
            else
                StepTree_Insert(cursor, made);
            // A new branch starts with its own END, just as the main chain does, so that steps can
            // be inserted into it.
            if (made->HasBranch()) StepTree_InsertBranch(made, EditorStep_Make(PLAY_END));
            if (StepTree_CountWords() > PLAY_MAX_WORDS) {
                // Takes the step just inserted out again; it is the one after the cursor whichever
                // chain it went into.
                StepTree_RemoveAfter(cursor);
                StepLimitMessage();
            }
        }
        replace = 0;
        modified = 1;
        ApplySteps();
        return;
    }
    // Runs ahead of the stage test, so the follow-up appears on the frame after the stage was
    // reached even when nothing is pressed.
    for (const FOLLOW_UP& f : kFollowUps)
        if (PlayEditor_IsWalkthroughRunning() && PlayEditor_HasHint(f.reached)) PlayEditor_MarkHint(f.hint);
    if (const WALKTHROUGH_STAGE* stage = CurrentStage()) {
        // The camera button has been taken by the editor already.
        if (!(input & stage->input)) {
            // The hint comes back for a wrong button only. Without this test it would return on
            // each idle frame.
            if (input & ~PLAYEDITOR_INPUT_CAMERA) PlayEditor_ShowHint(stage->hint);
            return;
        }
        // Other buttons of the same frame are dropped: in the forward stage, forward together with
        // save only steps forward.
        input &= stage->input;
    }
    EditorStep* after = StepTree_AfterCursor(cursor);
    if (input & PLAYEDITOR_INPUT_FORWARD) {
        // The cursor never moves onto the END, so there is still a step after it and new steps go
        // in ahead of the END.
        if (after != nullptr && after->opcode != PLAY_END) {
            cursor = after;
            StepWindow_Down();
            ApplySteps();
            PlayEditor_MarkHint(PLAYEDITOR_HINT_STEPPED_FORWARD);
        }
        return;
    }
    if (input & PLAYEDITOR_INPUT_REWIND) {
        if (cursor != StepTree_GetHead()) {
            cursor = StepBefore(cursor);
            StepWindow_Up();
            ApplySteps();
            PlayEditor_MarkHint(PLAYEDITOR_HINT_STEPPED_BACK);
        }
        return;
    }
    if (input & PLAYEDITOR_INPUT_BACK) {
        if (!modified || AskLeave(PLAYEDITOR_LEAVE_PLAY_TEXT)) PlayEditor_PopMode();
        return;
    }
    if (input & PLAYEDITOR_INPUT_SAVE) {
        Save();
        return;
    }
    if (input & PLAYEDITOR_INPUT_RUN) {
        PlayEditor_MarkHint(PLAYEDITOR_HINT_RAN);
        // RunPlay_GetPlay takes the scratch play when the run is started from here, so the steps
        // must be packed into it first. If that fails, no run starts.
        if (StepTree_Write(PlayEditor_GetScratchPlay())) PlayEditor_PushMode(PlayEditor_GetRunPlayMode());
        return;
    }
    for (const PICK_BUTTON& d : kPickButtons) {
        if (!(input & d.flag)) continue;
        VECTOR4 spots[PLAY_PLAYERS];
        SpotsOfRunState(spots);
        slot = PlayEditor_PickInDirection(spots, slot, d.direction, PlayEditor_GetHeading());
        return;
    }
    if (input & PLAYEDITOR_INPUT_BRANCH) {
        if (after != nullptr && after->HasBranch()) {
            // The switch belongs to the step after the cursor and decides which chain is followed
            // beyond it, so its effect is seen on stepping past that step.
            after->followBranch = after->followBranch ? 0 : 1;
            ApplySteps();
        }
        return;
    }
    if (input & PLAYEDITOR_INPUT_ACCEPT) {
        AcceptStepMenu();
        return;
    }
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    const int32_t pad = PlayEditor_GetPad();
    if (menu == nullptr || pad < 0) return;
    auto trigger = [&](int32_t button) {
        const float v = Menu_GetAnalogButton(menu, pad, 0, button);
        return v > kTriggerDead ? v : 0.0f;
    };
    // The right trigger lengthens the time and the left shortens it. Both pressed alike cancel out
    // to 0, which ChangeTime treats as released.
    ChangeTime(trigger(kAnalogRightTrigger) - trigger(kAnalogLeftTrigger), dt);
}

int32_t PlayEditor::EditPlayMode::Draw(float x, float y)
{
    EditorStep* made = StepTree_GetNewStep();
    // A pending step hides the one it would replace or precede, so an edited step is not drawn
    // twice.
    if (made != nullptr)
        made->Draw(1);
    else if (EditorStep* after = StepTree_AfterCursor(cursor))
        after->Draw(0);
    const PLAY_RUN_STATE* state = StepTree_GetRunState();
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) PlayEditor_DrawMarker(i, &state->slots[i].target, i == slot, i == state->ballSlot);
    PlayEditor_DrawLegend(x, y, Legend());
    return 1;
}

const PLAYEDITOR_LEGEND_ENTRY* PlayEditor::EditPlayMode::Legend()
{
    EditorStep* made = StepTree_GetNewStep();
    // A pending step handles the input itself, so it also supplies the legend for it.
    if (made != nullptr) return made->Legend();
    static const PLAYEDITOR_LEGEND_ENTRY kLegend[] = {{PLAYEDITOR_INPUT_ACCEPT, TEXT_HANDLE(kLegendSelectText)},
                                                      {PLAYEDITOR_INPUT_FORWARD, TEXT_HANDLE(kLegendForwardText)},
                                                      {PLAYEDITOR_INPUT_REWIND, TEXT_HANDLE(kLegendRewindText)},
                                                      {PLAYEDITOR_INPUT_RUN, TEXT_HANDLE(kLegendRunText)},
                                                      {PLAYEDITOR_INPUT_SAVE, TEXT_HANDLE(kLegendSaveText)},
                                                      {PLAYEDITOR_INPUT_BACK, TEXT_HANDLE(kLegendBackText)},
                                                      {0, TEXT_HANDLE()}};
    return kLegend;
}

// ---- RunPlayMode ----

void PlayEditor::RunPlayMode::Enter() { RunPlay_Start(defence); }

void PlayEditor::RunPlayMode::Exit()
{
    // Undoes what RunPlay_Start set up for the run: the live game state and the controller's side.
    // The bindings are checked again after the side has changed, not before.
    GameState_ResetForRestart();
    const int32_t pad = PlayEditor_GetPad();
    if (pad >= 0) GameSettings_SetControllerSide(pad, 0);
    Ctrl_RevalidateBindings();
    // Back to editing: the markers stand in for the players again.
    PlayEditor_HidePlayers(PLAYEDITOR_HIDDEN_PLAYERS, PLAYEDITOR_HIDDEN_PLAYERS);
}

void PlayEditor::RunPlayMode::Update(uint32_t input, float)
{
    if (PlayEditor_IsWalkthroughRunning() && PlayEditor_HasHint(PLAYEDITOR_HINT_RAN)) PlayEditor_MarkHint(PLAYEDITOR_HINT_AFTER_RUN);
    // From the set-up screen the play keys run the previous or next play of the set.
    if ((input & (PLAYEDITOR_INPUT_REWIND | PLAYEDITOR_INPUT_FORWARD)) && RunPlay_IsFromSetup()) {
        const PLAY_REF set = PlayEditor_GetSelectedSet(), from = PlayEditor_GetSelectedPlay();
        const PLAY_REF play = input & PLAYEDITOR_INPUT_FORWARD ? PlayEditor_NextPlayOfSet(from, set) : PlayEditor_PrevPlayOfSet(from, set);
        // The run starts over only for a different play; in a set with a single play the keys do
        // nothing.
        if (play != 0 && play != from) {
            PlayEditor_SelectPlay(play);
            RunPlay_Start(defence);
        }
        return;
    }
    if (!(input & PLAYEDITOR_INPUT_CAMERA)) return;
    static const POPUP_OPTION kRows[] = {{TEXT_HANDLE(0x54e1f3bbu), 0}, {TEXT_HANDLE(0x481cb3efu), 1}, {TEXT_HANDLE(0x345caebdu), 2}, {TEXT_HANDLE(), 0}};
    switch (PlayEditor_ShowPopup(kRows, 0, PLAYEDITOR_RUN_MENU_TITLE)) {
    case 0: RunPlay_Start(defence); return;
    case 1: {
        int32_t count = 0;
        const int32_t* sets = RunPlay_GetDefenceChoices(&count);
        // Sized for the defence choices plus the empty row that ends the menu; `count` comes from
        // the same array, so it fits.
        POPUP_OPTION rows[sizeof kRunDefences / sizeof kRunDefences[0] + 1];
        // The answer of a row is the defence itself, not its position, so the chosen value can be
        // stored directly.
        for (int32_t i = 0; i < count; ++i) rows[i] = POPUP_OPTION{TEXT_HANDLE(kRunDefenceTexts[i]), sets[i]};
        rows[count] = POPUP_OPTION{TEXT_HANDLE(), 0};
        const int32_t chosen = PlayEditor_ShowPopup(rows, 0, PLAYEDITOR_DEFENCE_MENU_TITLE);
        if (chosen < 0) return;
        // Kept in the mode, so later restarts, including the one after the whistle, use the same
        // defence. A negative answer has returned above without disturbing the run.
        defence = chosen;
        RunPlay_Start(defence);
        return;
    }
    case 2: PlayEditor_PopMode(); return;
    default: return;
    }
}

const int32_t* RunPlay_GetDefenceChoices(int32_t* count)
{
    if (count != nullptr) *count = static_cast<int32_t>(sizeof kRunDefences / sizeof kRunDefences[0]);
    return kRunDefences;
}

void RunPlay_Start(int32_t defence)
{
    TEAM_AI_RECORD* home = TeamAI_GetRecord(0);
    TEAM_AI_RECORD* away = TeamAI_GetRecord(1);
    GAME_STATE* g = Game_GetState();
    // Checked before anything is changed, so a missing team or game state leaves the court as it
    // was.
    if (home == nullptr || away == nullptr || g == nullptr) return;
    PlayPractice_PairWithOffence(home);
    // The reset comes before the phase, the shot clock and the 600 on the game clock, which are
    // set on top of it.
    GameState_ResetForRestart();
    Game_SetPhase(PHASE_LIVE);
    Game_ResetShotClock();
    Game_SetGameClock(kRunClock);
    float x = kRowStartX;
    for (TEAM_AI_RECORD* team : {home, away}) {
        // Both teams share one row because x runs on from home to away. Players that get no spot
        // further down stay here, so they do not stand on the set.
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            Motion_PlaceActor(a, 1, x, kRowZ);
            x += kRowStep;
        }
    }
    if (home->gameState != nullptr) home->gameState->attackDirection = 1;
    if (away->gameState != nullptr) away->gameState->attackDirection = -1;
    // A starting defence only; the chosen one is set further down, once the offence stands on its
    // spots and the guards' places can be worked out from it.
    Defense_SetSet(away, DEFSET_PRACTICE, 0, 1);
    TeamPlay_EnterState(TeamPlay_GetBlock(home), 0);
    // The offence on the court; the defenders too unless the run has no defence.
    PlayEditor_HidePlayers(0, defence == DEFSET_NONE ? PLAYEDITOR_HIDDEN_PLAYERS : 0);

    const PLAY_REF play = RunPlay_GetPlay();
    const PLAY_DATA* record = Play_Get(play);
    // Without a play or its set, the offence stays in the row and no ball is handed out. Without
    // the play record, Team_RunPlay is not called either.
    const PLAY_SET* set = record != nullptr ? Set_Get(record->set) : nullptr;

    BALL_RECORD* ball = Ball_GetGameBall();
    // The ball may still be held from the run before, so it is released before it is attached to
    // the player in the set's ball slot.
    if (ball != nullptr && ball->holder != nullptr) Ball_Release(ball, 8);
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        // Position ids count from 1 and slots from 0: id 1 takes slot 0 and id 5 slot 4. Other ids
        // are passed over.
        const int32_t slot = Defense_GetPositionId(a) - 1;
        if (set == nullptr || slot < 0 || slot >= PLAY_PLAYERS) continue;
        Motion_PlaceActor(a, 1, set->spots[slot][0], set->spots[slot][1]);
        if (ball != nullptr && slot == set->ballSlot) Ball_AttachToPlayer(ball, a);
    }
    if (record != nullptr) Team_RunPlay(static_cast<int32_t>(play), 1);

    PlayRun_ResetForTeam(away);
    Defense_SetSet(away, defence, 0, 1);
    // The team's defence is updated after the set is chosen and before the spots are computed, so
    // Defense_GetMatchup answers for the new defence.
    Defense_UpdateTeam(away);
    for (COURT_ACTOR* a = away->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        // With no defence, the away players are marked idle and stay in the row, where they were
        // hidden above.
        if (defence == DEFSET_NONE) {
            a->flags |= 1u;  // idle: off the play
            Actor_NotePlaceWritten();
            continue;
        }
        GUARD_TARGET spot;
        Defense_ComputeSpot(&spot, a, Defense_GetMatchup(a));
        Motion_PlaceActor(a, 1, spot.position.x, spot.position.z);
        // Clears the idle mark that an earlier run without defence may have left; otherwise the
        // guards would be placed but stay off the play.
        a->flags &= ~1u;
        Actor_NotePlaceWritten();
    }

    const int32_t pad = PlayEditor_GetPad();
    if (pad >= 0) {
        // The user plays on side 1 for the run; RunPlayMode::Exit puts the pad back on side 0. The
        // bindings are checked again below, after this change.
        GameSettings_SetControllerSide(pad, 1);
        Pad_SuppressPresses(pad);
    }
    Ctrl_RevalidateBindings();
    TeamPlay_UpdateUserFlags();
}

int32_t RunPlay_IsFromSetup()
{
    // Looks at the mode below the top, taking the run mode to be on top. Set-up then run has depth
    // 2 and finds set-up at index 0: 1. Set-up, play editor, run has depth 3 and finds the play
    // editor at index 1: 0. With nothing below, the run counts as started from set-up.
    const int32_t depth = PlayEditor_GetStackDepth();
    const PlayEditor::EditorMode* under = depth >= 2 ? PlayEditor_GetModeAt(depth - 2) : nullptr;
    return under == nullptr || under->kind == PLAYEDITOR_MODE_SETUP ? 1 : 0;
}

PLAY_REF RunPlay_GetPlay()
{
    // Running from the play editor uses the unsaved scratch play; from the set-up screen the saved one.
    return RunPlay_IsFromSetup() ? PlayEditor_GetSelectedPlay() : PlayRef_Make(PLAY_SOURCE_SCRATCH, 0);
}

void RunPlay_ScheduleRestart()
{
    // The whistle is given RestartDue as its test and Restart as its action, so the run begins
    // again 1 s of timer time from now. The phase stays at the whistle until RunPlay_Start sets it
    // live.
    g_restartAt = TimerRoot_Get()->time + kRestartDelay;
    Whistle_Arm(RestartDue, Restart, nullptr, 0);
    Game_SetPhase(PHASE_WHISTLE);
}

void PlayEditor_FeedPanel()
{
    // Starts zeroed, so outside the play editor and the run the panel gets no play, type name or
    // step figures, and nothing is left over from the frame before.
    PLAYEDITOR_PANEL_INPUT in{};
    in.prompt = PlayEditor_GetPrompt();
    const PlayEditor::EditorMode* top = PlayEditor_GetTopMode();
    const int32_t kind = top != nullptr ? top->kind : -1;
    if (kind == PLAYEDITOR_MODE_EDIT_PLAY) in.play = PlayEditor_GetScratchPlay();
    if (kind == PLAYEDITOR_MODE_RUN_PLAY) in.play = Play_Get(RunPlay_GetPlay());
    // A type outside 0 to 8 has no record, and the panel then gets 0 for the name.
    const PLAY_TYPE_RECORD* type = in.play != nullptr ? Play_GetTypeRecord(in.play->type) : nullptr;
    in.typeName = type != nullptr ? type->nameText : 0;
    const PlayEditor::EditPlayMode* editing = PlayEditor_GetEditPlayMode();
    // The step figures are filled only while the play editor is on top and has a cursor; during a
    // run the panel shows the play without them.
    if (kind == PLAYEDITOR_MODE_EDIT_PLAY && editing->cursor != nullptr) {
        in.stepIndex = StepTree_CursorIndex(editing->cursor);
        in.stepCount = StepTree_CountSteps();
        // The time shown is that of the step after the cursor, the same one ChangeTime alters.
        const EditorStep* after = StepTree_AfterCursor(editing->cursor);
        in.stepTime = after != nullptr && after->step != nullptr ? after->step->time : 0.0f;
    }
    PlayEditorInfo_SetInput(&in);
}
