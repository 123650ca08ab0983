/*
 * Keeps the play being edited as a tree of linked steps and converts it to and from the packed
 * words of a play. A step fills its record from pad input and popups: Begin resets it for a
 * player, Update is called until it answers done or cancelled, and Draw shows it on the floor.
 * Begin and Draw read positions from one shared run state, which StepTree_Apply rebuilds by
 * marking the steps up to the cursor, so it has to run first. A step being made is held apart from
 * the tree until it is inserted and released. Play_DeriveHeader walks the packed words instead, to
 * work out the play's type and main slots.
 */
#include "basketball/code/ai/playedit/editorstep.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/pad.h"
#include "basketball/code/floormarkers.h"
#include "basketball/code/violations.h"
#include "common/code/menus/popup.h"

using PlayEditor::EditorStep;

namespace {

// A post-up farther from the basket than this is a high post; at exactly this distance it still
// counts as low.
constexpr float kPostUpFar = 365.76f;
// Angle units added per update with the stick fully over; the sign makes a push to the right lower
// the angle.
constexpr float kScreenTurn = -1500.0f;
// Colours hold red, green, blue and alpha in x, y, z and w, the order ColourWord relies on.
constexpr VECTOR4 kGreen = {0.0f, 1.0f, 0.0f, 0.8f};
constexpr VECTOR4 kYellow = {1.0f, 1.0f, 0.0f, 0.8f};
constexpr VECTOR4 kRed = {1.0f, 0.0f, 0.0f, 0.8f};
constexpr VECTOR4 kHighlight = {1.0f, 1.0f, 1.0f, 0.8f};
constexpr VECTOR4 kGrey = {0.56f, 0.56f, 0.56f, 0.8f};

// Fixed node in front of the first step. Walks start behind it, so its END opcode neither stops
// them nor gets written. It is a static object and must not be handed to DeleteChain.
EditorStep g_head(PLAY_END, nullptr);
// The step being made, owned here until StepTree_ReleaseNewStep gives it up to the tree.
EditorStep* g_newStep = nullptr;
// Where the players and the ball are at the cursor. Only as fresh as the last StepTree_Apply.
PLAY_RUN_STATE g_runState{};

PLAY_RUN_STATE* State() { return &g_runState; }

VECTOR4 SlotPosition(int32_t slot)
{
    // Slots not chosen yet hold PLAY_NULL_PLAYER, so callers get the origin here instead of a read
    // outside the array.
    if (slot < 0 || slot >= PLAY_PLAYERS) return VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return State()->slots[slot].target;
}

int32_t Menu(const POPUP_OPTION* rows, int32_t prompt, uint32_t title)
{
    return PlayEditor_ShowPopup(rows, prompt, title);
}

// A menu of the positions not excluded (value: the slot chosen, negative when none was).
int32_t PositionMenu(const int32_t* excluded, int32_t count, int32_t withNone, int32_t prompt, uint32_t title)
{
    POPUP_OPTION rows[PLAY_PLAYERS + 2];
    EditorStep_PositionChoices(excluded, count, withNone, rows);
    return Menu(rows, prompt, title);
}

// Packs alpha, red, green, blue from the top byte down, each clamped to 0..1 first. White with
// alpha 0.8 gives 0.8 * 255 = 204, so 0xccffffff.
uint32_t ColourWord(const VECTOR4& c)
{
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::fmax(0.0f, std::fmin(1.0f, v)) * 255.0f)); };
    return byte(c.w) << 24 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

// Copies the path into a temporary slot entry, so the preview with the cursor in it doesn't change
// the stored path.
void DrawPath(int32_t slot, const PLAY_PATH& path, const VECTOR4* cursor, int32_t placing)
{
    PLAY_SLOT entry{};
    entry.pathStart = SlotPosition(slot);
    entry.pathSegments = path.count;
    for (int32_t i = 0; i < path.count && i < PLAY_PATH_SEGMENTS; ++i) {
        entry.path[i][0] = path.end[i];
        entry.path[i][1] = path.control[i];
    }
    // The segment being placed ends at the cursor.
    if (cursor != nullptr && placing >= 0 && placing < PLAY_PATH_SEGMENTS) {
        entry.path[placing][0] = *cursor;
        // A segment whose end hasn't been accepted has no control point of its own yet, so the
        // cursor stands in for that too.
        if (placing >= path.count) entry.path[placing][1] = *cursor;
        entry.pathSegments = placing + 1;
    }
    if (entry.pathSegments > 0) PlayPath_Draw(&entry, 0, 0, MARKER_CONTROL_COLOUR);
}

void DrawRingAt(int32_t slot, const VECTOR4& colour)
{
    const VECTOR4 at = SlotPosition(slot);
    PlayEditor_DrawRing(&at, &colour);
}

// Looks only at the first `used` entries, as the later ones aren't chosen yet. With slots 0 and 2
// taken it gives 1.
int32_t LowestFree(const int32_t* slots, int32_t used)
{
    for (int32_t candidate = 0; candidate < PLAY_PLAYERS; ++candidate) {
        bool taken = false;
        for (int32_t i = 0; i < used; ++i) taken = taken || slots[i] == candidate;
        if (!taken) return candidate;
    }
    return PLAY_NULL_PLAYER;
}

// The next free slot from `from` upward (or downward), wrapping 4 to 0.
int32_t StepFree(const int32_t* slots, int32_t used, int32_t from, int32_t way)
{
    int32_t s = from;
    for (int32_t n = 0; n < PLAY_PLAYERS; ++n) {
        // Adding PLAY_PLAYERS keeps the sum from going negative before the remainder: from 0
        // downward is (0 - 1 + 5) % 5 = 4.
        s = (s + way + PLAY_PLAYERS) % PLAY_PLAYERS;
        bool taken = false;
        for (int32_t i = 0; i < used; ++i) taken = taken || slots[i] == s;
        if (!taken) return s;
    }
    return from;
}

// Frees a step, all that follows it and all their branches. It recurses only into branches and
// loops along `next`, reading `next` before the delete. Whoever held the first pointer must drop
// or replace it.
void DeleteChain(EditorStep* step)
{
    while (step != nullptr) {
        EditorStep* following = step->next;
        DeleteChain(step->branch);
        delete step;
        step = following;
    }
}

// Gives the link itself, not a copy, so that StepTree_RemoveAfter can relink whichever way the
// node follows.
EditorStep*& AfterLink(EditorStep* node) { return node->followBranch ? node->branch : node->next; }

int32_t WriteChain(EditorStep* step, uint32_t* words, int32_t at, int32_t limit, bool* fits);

// A step, its next chain, then (for a step with a branch) the branch chain, with the step written
// again in place carrying the index where its branch begins.
int32_t WriteChain(EditorStep* step, uint32_t* words, int32_t at, int32_t limit, bool* fits)
{
    // With `words` null this is a dry run that only counts, though it still sets the steps' branch
    // indices. Once `fits` is false the loops stop, including those of the callers further up.
    for (; step != nullptr && *fits; step = step->next) {
        uint32_t buffer[EDITORSTEP_WORD_BUFFER];
        // Packed to a local buffer first, so the length is known and checked before anything lands
        // in the play.
        const int32_t n = step->Pack(buffer);
        if (at + n > limit) {
            *fits = false;
            return at;
        }
        const int32_t self = at;
        if (words != nullptr) std::memcpy(words + at, buffer, sizeof(uint32_t) * static_cast<size_t>(n));
        at += n;
        if (step->opcode == PLAY_END) return at;
        if (step->HasBranch()) {
            at = WriteChain(step->next, words, at, limit, fits);
            // The branch's place is known only once the whole next chain is written. A 2-word step
            // at 0 followed by 3 words of next chain has its branch at 5, and the step is packed
            // again over words 0 and 1. Both packings must therefore take the same number of
            // words.
            step->SetBranchIndex(at);
            if (words != nullptr) step->Pack(words + self);
            // Returns rather than looping on, because the recursive call above has already written
            // the next chain.
            return WriteChain(step->branch, words, at, limit, fits);
        }
    }
    return at;
}

// Reads steps from a word index up to an END, a bad length or the end of the words, and returns a
// new chain the caller owns. Null comes back when nothing could be read.
EditorStep* BuildChain(const PLAY_DATA* play, int32_t index, int32_t depth)
{
    EditorStep* first = nullptr;
    EditorStep* last = nullptr;
    while (index >= 0 && index < play->wordCount && depth < PLAY_MAX_WORDS) {
        const int32_t length = Play_GetStepLength(play->words, play->wordCount, index);
        if (length <= 0) break;
        const uint32_t word = play->words[index];
        int32_t opcode = PlayInstr_GetOpcode(word);
        // Both kinds of pass option share one packed opcode. A third slot that is filled in marks
        // the two-receiver kind, which has its own opcode in the editor only.
        if (opcode == PLAY_PASS_OPTION && PlayInstr_GetSlot3(word) != PLAY_NULL_PLAYER) opcode = EDITORSTEP_TWO_RECEIVER_OPTION;
        EditorStep* step = EditorStep_Make(opcode);
        step->Unpack(play->words + index);
        if (last == nullptr)
            first = step;
        else
            last->next = step;
        last = step;
        index += length;
        // The branch chain lies right behind the next chain's END, so without this stop the main
        // chain would run on into the branch's steps.
        if (step->opcode == PLAY_END) break;
        if (step->HasBranch()) {
            // A branch index that does not lead forward would loop: such a branch, like one that
            // builds nothing, becomes an END step, as the editor gives a new option.
            const int32_t at = step->GetBranchIndex();
            if (at >= index) step->branch = BuildChain(play, at, depth + 1);
            if (step->branch == nullptr) step->branch = EditorStep_Make(PLAY_END);
        }
    }
    return first;
}

void Hint(int32_t bit) { PlayEditor_MarkHint(bit); }

}  // namespace

// ---- Classes ----

void PlayEditor::EndStep::Begin(int32_t) { end.time = 2.0f; }

// Starts editing a path, either this step's own or one inside a screen step, which must outlive
// the editing as only its address is kept. A kept path with segments opens at the control point of
// its last one, so going back walks through it from the end.
void PlayEditor::MoveStep::BeginOn(int32_t slot, PLAY_PATH* target, int32_t keepExisting)
{
    move.slot = slot;
    path = target != nullptr ? target : &move.path;
    if (!keepExisting) {
        *path = PLAY_PATH{};
        for (int32_t& speed : path->speed) speed = PLAY_SPEED_RUN;
        segment = 0;
        phase = 0;
        cursor = SlotPosition(slot);
    } else {
        segment = path->count > 0 ? path->count - 1 : 0;
        phase = path->count > 0 ? 1 : 0;
        cursor = path->count > 0 ? path->control[segment] : SlotPosition(slot);
    }
}

void PlayEditor::MoveStep::Begin(int32_t slot)
{
    move.time = 0.0f;
    BeginOn(slot, &move.path, 0);
}

// Each segment is placed in two phases: phase 0 sets its end point, phase 1 its control point.
// Accept moves forward through them and back returns the same way, with a cancel at the first
// segment.
int32_t PlayEditor::MoveStep::Update(uint32_t input, float dt)
{
    if (input & PLAYEDITOR_INPUT_RUN) return EDITORSTEP_CANCELLED_RUN;
    PlayEditor_MoveCursor(&cursor, dt, phase == 1 ? 1 : 0);
    int32_t& speed = path->speed[segment];
    if (input & PLAYEDITOR_INPUT_RAISE) {
        if (speed < PLAY_SPEED_SPRINT) ++speed;
        Hint(PLAYEDITOR_HINT_SPEED);
    }
    if (input & PLAYEDITOR_INPUT_LOWER) {
        if (speed > PLAY_SPEED_WALK) --speed;
        Hint(PLAYEDITOR_HINT_SPEED);
    }
    if (phase == 0) {
        PlayEditor_SetPrompt(15);
        Hint(PLAYEDITOR_HINT_END_POINT);
        if (input & PLAYEDITOR_INPUT_ACCEPT) {
            path->end[segment] = cursor;
            // The segment counts from the moment its end is accepted, so it is drawn while the
            // control point is still being placed.
            path->count = segment + 1;
            phase = 1;
        } else if (input & PLAYEDITOR_INPUT_BACK) {
            // From the end point of segment 1, back gives count 1, segment 0, phase 1: the new
            // segment is dropped and the earlier one's control point is open again.
            if (segment == 0) return EDITORSTEP_CANCELLED;
            path->count = segment;
            --segment;
            phase = 1;
        }
        return EDITORSTEP_GOING_ON;
    }
    PlayEditor_SetPrompt(16);
    Hint(PLAYEDITOR_HINT_CONTROL_POINT);
    if (input & PLAYEDITOR_INPUT_BACK) {
        // Inside a screen step, back here leaves the path at once, and the screen step takes its
        // cancel as a move to its own previous state.
        if (embedded && segment == 0) return EDITORSTEP_CANCELLED;
        phase = 0;
        cursor = path->end[segment];
        return EDITORSTEP_GOING_ON;
    }
    if (!(input & PLAYEDITOR_INPUT_ACCEPT)) return EDITORSTEP_GOING_ON;
    path->control[segment] = cursor;
    path->count = segment + 1;
    bool finish = segment + 1 >= maxSegments;
    if (!finish) {
        // A second segment is offered only once a path has been finished in the walkthrough.
        // Before that the empty handle ends the rows after the finish row, and the answer is
        // checked against `late` as well.
        const bool late = PlayEditor_HasHint(PLAYEDITOR_HINT_PATH_FINISHED | PLAYEDITOR_HINT_LATE) != 0;
        const POPUP_OPTION rows[] = {{TEXT_HANDLE(EDITORSTEP_FINISH_TEXT), 0},
                                     {late ? TEXT_HANDLE(EDITORSTEP_ANOTHER_SEGMENT_TEXT) : TEXT_HANDLE(), 1},
                                     {TEXT_HANDLE(), 0}};
        Hint(PLAYEDITOR_HINT_SEGMENT_MENU);
        const int32_t answer = Menu(rows, 16, EDITORSTEP_SEGMENT_MENU_TITLE);
        if (answer == 1 && late) {
            ++segment;
            // A new segment starts at the speed of the one before it; raise and lower then change
            // only the new one.
            path->speed[segment] = path->speed[segment - 1];
            phase = 0;
            Hint(PLAYEDITOR_HINT_SECOND_SEGMENT);
            return EDITORSTEP_GOING_ON;
        }
        if (answer != 0) return EDITORSTEP_GOING_ON;  // no choice: the control point may be placed again
        finish = true;
    }
    // The first finished path marks its stage of the walkthrough, the next one the later stage.
    const int32_t hints = PlayEditor_GetHintWord();
    if (hints != PLAYEDITOR_HINT_DONE) Hint((hints & PLAYEDITOR_HINT_PATH_FINISHED) ? PLAYEDITOR_HINT_LATE : PLAYEDITOR_HINT_PATH_FINISHED);
    return EDITORSTEP_DONE;
}

void PlayEditor::MoveStep::Draw(int32_t isNew) { DrawPath(move.slot, *path, isNew ? &cursor : nullptr, isNew ? segment : -1); }

void PlayEditor::PassStep::Begin(int32_t slot)
{
    pass.passer = slot;
    pass.receiver = PLAY_NULL_PLAYER;
    pass.flag = 0;
    pass.time = 0.0f;
}

// The popup returns the choice within this call, so a pass is either done or cancelled on its
// first update.
int32_t PlayEditor::PassStep::Update(uint32_t, float)
{
    const int32_t choice = PositionMenu(&pass.passer, 1, 0, 0, EDITORSTEP_PASS_TITLE);
    if (choice < 0 || choice >= PLAY_PLAYERS) return EDITORSTEP_CANCELLED;
    pass.receiver = choice;
    Hint(PLAYEDITOR_HINT_PASS);
    return EDITORSTEP_DONE;
}

void PlayEditor::PassStep::Draw(int32_t)
{
    const VECTOR4 from = SlotPosition(pass.passer), to = SlotPosition(pass.receiver);
    if (pass.receiver >= 0 && pass.receiver < PLAY_PLAYERS) Marker_DrawPassLine(&from, &to);
}

void PlayEditor::ValueStep::Begin(int32_t slot)
{
    value.slot = slot;
    value.value = 0.25f;
    value.time = 0.0f;
}

// Nothing to choose beyond the player given to Begin, so the step is done at its first update.
int32_t PlayEditor::ValueStep::Update(uint32_t, float) { return EDITORSTEP_DONE; }

void PlayEditor::ValueStep::Draw(int32_t) { DrawRingAt(value.slot, value.opcode == PLAY_ISOLATE ? kYellow : kGreen); }

void PlayEditor::PostUpStep::Begin(int32_t slot)
{
    postUp.slot = slot;
    postUp.time = 0.0f;
}

int32_t PlayEditor::PostUpStep::Update(uint32_t, float) { return EDITORSTEP_DONE; }

void PlayEditor::PostUpStep::Draw(int32_t) { DrawRingAt(postUp.slot, kRed); }

PlayEditor::PassOptionStep::PassOptionStep(int32_t two)
    : EditorStep(two ? static_cast<int32_t>(EDITORSTEP_TWO_RECEIVER_OPTION) : static_cast<int32_t>(PLAY_PASS_OPTION), &option), twoReceivers(two)
{
    // With one receiver the branch is the way on where the pass is made, so the editor follows it
    // first; with two, `next` belongs to the first receiver. The base class gets the address of
    // `option` before that member is built, so it can't read the record at that point.
    followBranch = two ? 0 : 1;
}

void PlayEditor::PassOptionStep::Begin(int32_t slot)
{
    option.passer = slot;
    option.first = option.second = PLAY_NULL_PLAYER;
    option.time = 0.0f;
    option.branch = 0;
}

int32_t PlayEditor::PassOptionStep::Unpack(const uint32_t* words)
{
    const int32_t n = option.Unpack(words, 1.0f, 1.0f);
    if (option.second != PLAY_NULL_PLAYER) twoReceivers = 1;
    return n;
}

// A null `first` means the first receiver is still to be chosen. Backing out of the second menu
// clears it again, so the next update returns to the first menu.
int32_t PlayEditor::PassOptionStep::Update(uint32_t, float)
{
    if (option.first == PLAY_NULL_PLAYER) {
        const int32_t choice =
            PositionMenu(&option.passer, 1, 0, 0, twoReceivers ? EDITORSTEP_OPTION_TWO_TITLE : EDITORSTEP_OPTION_ONE_TITLE);
        if (choice < 0 || choice >= PLAY_PLAYERS) return EDITORSTEP_CANCELLED;
        option.first = choice;
        if (!twoReceivers) return EDITORSTEP_DONE;
    }
    const int32_t excluded[] = {option.passer, option.first};
    const int32_t choice = PositionMenu(excluded, 2, 0, 0, EDITORSTEP_OPTION_SECOND_TITLE);
    if (choice < 0 || choice >= PLAY_PLAYERS) {
        option.first = PLAY_NULL_PLAYER;
        return EDITORSTEP_GOING_ON;
    }
    option.second = choice;
    return EDITORSTEP_DONE;
}

// Hands the ball on according to the way followed. With receivers 2 and 3, `next` gives it to 2
// and the branch to 3. With the single receiver 2, the branch gives it to 2 and `next` leaves the
// ball slot as the record's own Mark set it.
void PlayEditor::PassOptionStep::Mark(PLAY_RUN_STATE* state) const
{
    option.Mark(state);
    const int32_t receiver = twoReceivers ? (followBranch ? option.second : option.first) : (followBranch ? option.first : PLAY_NULL_PLAYER);
    if (receiver >= 0 && receiver < PLAY_PLAYERS) state->ballSlot = receiver;
}

void PlayEditor::PassOptionStep::Draw(int32_t)
{
    const VECTOR4 from = SlotPosition(option.passer);
    const int32_t receivers[2] = {option.first, option.second};
    for (int32_t i = 0; i < 2; ++i) {
        if (receivers[i] < 0 || receivers[i] >= PLAY_PLAYERS) continue;
        const VECTOR4 to = SlotPosition(receivers[i]);
        const bool followed = twoReceivers ? (i == (followBranch ? 1 : 0)) : followBranch != 0;
        // The way the editor follows keeps the full pass colour; the receiver on the other way is
        // drawn in the path end's colour.
        Marker_DrawLine(&from, &to, followed ? MARKER_PASS_LINE_COLOUR : PlayPath_EndColour(MARKER_PASS_LINE_COLOUR));
    }
}

void PlayEditor::RepeatStep::Begin(int32_t)
{
    repeat.slots[0] = State()->ballSlot;
    for (int32_t i = 1; i < 4; ++i) repeat.slots[i] = PLAY_NULL_PLAYER;
    repeat.fifth = PLAY_NULL_PLAYER;
    repeat.time = 0.0f;
    repeat.mirrored = 0;
    chosen = 0;
}

int32_t PlayEditor::RepeatStep::Unpack(const uint32_t* words)
{
    // A loaded step is already complete: accept finishes it at once, and back reopens the last
    // choice with its slot kept.
    chosen = 4;
    return repeat.Unpack(words, 1.0f, 1.0f);
}

// `chosen` is the index of the slot being picked, with 0 for the mirror question, since slot 0 is
// fixed as the ball holder. With the ball at 2, the offers accepted unchanged are 0, 1 and 3, and
// the fifth is then derived.
int32_t PlayEditor::RepeatStep::Update(uint32_t input, float)
{
    PlayEditor_SetPrompt(26);
    if (chosen == 0) {
        const int32_t answer = Popup_AskYesNo(nullptr, TEXT_HANDLE(EDITORSTEP_MIRROR_TITLE), -1) ? 2 : 3;
        repeat.mirrored = answer == 2 ? 1 : 0;
        chosen = 1;
        repeat.slots[1] = LowestFree(repeat.slots, 1);
        return EDITORSTEP_GOING_ON;
    }
    if (input & PLAYEDITOR_INPUT_ACCEPT) {
        if (++chosen >= 4) {
            chosen = 4;
            repeat.DeriveFifth();
            return EDITORSTEP_DONE;
        }
        repeat.slots[chosen] = LowestFree(repeat.slots, chosen);
    } else if (input & PLAYEDITOR_INPUT_BACK) {
        // Clears the open choice so its ring goes too; at 4 there is no open entry to clear.
        if (chosen < 4) repeat.slots[chosen] = PLAY_NULL_PLAYER;
        --chosen;
        if (chosen == 0) return EDITORSTEP_CANCELLED;
    } else if (chosen < 4 && (input & (PLAYEDITOR_INPUT_RAISE | PLAYEDITOR_INPUT_LOWER))) {
        repeat.slots[chosen] = StepFree(repeat.slots, chosen, repeat.slots[chosen], input & PLAYEDITOR_INPUT_RAISE ? 1 : -1);
    }
    return EDITORSTEP_GOING_ON;
}

// Draws two rings per chosen player: where he stands now, and the spot of the set he takes in the
// repeat, with x negated when mirrored.
void PlayEditor::RepeatStep::Draw(int32_t)
{
    const PLAY_SET* set = Set_Get(State()->setRef);
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t slot = repeat.slots[i];
        if (slot < 0 || slot >= PLAY_PLAYERS) continue;
        const VECTOR4& colour = i == chosen ? kHighlight : kGrey;
        DrawRingAt(slot, colour);
        if (set == nullptr) continue;
        const float mirror = repeat.mirrored ? -1.0f : 1.0f;
        const VECTOR4 spot = {set->spots[i][0] * mirror, 0.0f, set->spots[i][1], 1.0f};
        PlayEditor_DrawRing(&spot, &colour);
    }
}

PlayEditor::ScreenStep::ScreenStep(int32_t op)
    : EditorStep(op, &screen), maxScreeners(op == PLAY_PICK_AND_ROLL ? 1 : PLAY_SCREENERS)
{
    screen.kind = op;
    paths.embedded = 1;
}

void PlayEditor::ScreenStep::Begin(int32_t slot)
{
    screen.screened = slot;
    screen.kind = opcode;
    screen.count = 0;
    screen.path = PLAY_PATH{};
    screen.time = 0.0f;
    state = 0;
    current = placed = 0;
    editingExisting = 0;
}

int32_t PlayEditor::ScreenStep::Unpack(const uint32_t* words)
{
    const int32_t n = screen.Unpack(words, 1.0f, 1.0f);
    current = screen.count > 0 ? screen.count - 1 : 0;
    placed = screen.count;
    editingExisting = 1;
    state = 5;
    paths.BeginOn(screen.screened, &screen.path, 1);
    return n;
}

// Runs as a state machine: 0 first screener and his target, 1 second screener, 2 the spot, 3 the
// angle, 4 the screener's path, 5 the path of the player screened. States 2 to 4 repeat for a
// second screener. Back steps towards the earlier states.
int32_t PlayEditor::ScreenStep::Update(uint32_t input, float dt)
{
    PLAY_SCREENER& screener = screen.screeners[current];
    switch (state) {
    case 0: {
        const int32_t choice = PositionMenu(&screen.screened, 1, 0, 19, EDITORSTEP_SCREENER_TITLE);
        if (choice < 0 || choice >= PLAY_PLAYERS) return EDITORSTEP_CANCELLED;
        const POPUP_OPTION rows[] = {{TEXT_HANDLE(EDITORSTEP_SCREEN_POINT_TEXT), PLAY_SCREEN_AT_POINT},
                                     {TEXT_HANDLE(EDITORSTEP_SCREEN_DEFENDER_TEXT), PLAY_SCREEN_AT_DEFENDER},
                                     {TEXT_HANDLE(), 0}};
        const int32_t target = Menu(rows, 22, EDITORSTEP_SEGMENT_MENU_TITLE);
        if (target < 0) return EDITORSTEP_GOING_ON;
        current = 0;
        screen.count = 1;
        screen.screeners[0] = PLAY_SCREENER{};
        screen.screeners[0].slot = choice;
        screen.screeners[0].target = target;
        // Play_DeriveHeader later reads this to tell a pick and roll from a pick and pop.
        screen.screeners[0].after = opcode == PLAY_PICK_AND_ROLL ? PLAY_AFTER_ROLL : PLAY_AFTER_NONE;
        state = 1;
        return EDITORSTEP_GOING_ON;
    }
    case 1:
        if (maxScreeners > 1) {
            const int32_t excluded[] = {screen.screened, screen.screeners[0].slot};
            const int32_t choice = PositionMenu(excluded, 2, 1, 0, EDITORSTEP_SECOND_SCREENER_TITLE);
            // Reset first, so a second screener picked on an earlier pass through here is dropped
            // when none is chosen now.
            screen.count = 1;
            if (choice >= 0 && choice < PLAY_PLAYERS) {
                screen.screeners[1] = PLAY_SCREENER{};
                screen.screeners[1].slot = choice;
                screen.screeners[1].target = screen.screeners[0].target;
                screen.count = 2;
            }
        }
        current = 0;
        // The spot starts on the player screened, and stays there when the screen is set at the
        // defender.
        spot = SlotPosition(screen.screened);
        state = 2;
        return EDITORSTEP_GOING_ON;
    case 2:
        PlayEditor_SetPrompt(20);
        if (screener.target != PLAY_SCREEN_AT_DEFENDER) PlayEditor_MoveCursor(&spot, dt, 0);
        if (input & PLAYEDITOR_INPUT_ACCEPT) {
            const VECTOR4 from = SlotPosition(screen.screened);
            angle = Math_Atan2ToAngle(spot.x - from.x, spot.z - from.z);
            state = 3;
        } else if (input & PLAYEDITOR_INPUT_BACK) {
            if (current == 0) {
                state = 0;
            } else {
                --current;
                paths.BeginOn(screen.screeners[current].slot, &screen.screeners[current].path, 1);
                state = 4;
            }
        }
        return EDITORSTEP_GOING_ON;
    case 3: {
        PlayEditor_SetPrompt(21);
        const float x = Pad_GetStickX(PlayEditor_GetPad(), 1);
        if (std::fabs(x) > 0.2f) {
            // The dead zone is taken out and the rest squared for fine control. A stick at 0.6
            // gives e = 0.5, so -1500 * 0.25 = -375 for this update.
            const float e = (std::fabs(x) - 0.2f) / 0.8f;
            angle += static_cast<int32_t>(kScreenTurn * e * e * (x > 0.0f ? 1.0f : -1.0f));
            // Folds the angle back into the range of ANGLE16, so a long turn wraps round instead
            // of growing.
            angle = static_cast<ANGLE16>(angle);
        }
        if (input & PLAYEDITOR_INPUT_ACCEPT) {
            screener.angle = angle;
            // Starts the path empty, so accepting the angle a second time discards a path drawn
            // before.
            paths.BeginOn(screener.slot, &screener.path, 0);
            state = 4;
        } else if (input & PLAYEDITOR_INPUT_BACK) {
            state = maxScreeners > 1 ? 1 : 0;
        }
        return EDITORSTEP_GOING_ON;
    }
    case 4: {
        const int32_t answer = paths.Update(input, dt);
        if (answer == EDITORSTEP_CANCELLED) {
            state = 3;
        } else if (answer == EDITORSTEP_DONE) {
            // He screens where the spot was placed: his path ends there.
            PLAY_PATH& own = screener.path;
            if (own.count > 0) own.end[own.count - 1] = spot;
            placed = current + 1;
            if (current + 1 < screen.count) {
                ++current;
                spot = SlotPosition(screen.screened);
                state = 2;
            } else {
                // Only a loaded step keeps the screened player's path. In a new one, going back to
                // a screener and forward again starts this path afresh.
                paths.BeginOn(screen.screened, &screen.path, editingExisting);
                state = 5;
            }
        } else if (answer != EDITORSTEP_GOING_ON) {
            // Other answers, such as leaving to run the play, go straight to the caller with the
            // state unchanged.
            return answer;
        }
        return EDITORSTEP_GOING_ON;
    }
    default: {
        const int32_t answer = paths.Update(input, dt);
        if (answer == EDITORSTEP_DONE) return EDITORSTEP_DONE;
        if (answer == EDITORSTEP_CANCELLED) {
            current = screen.count > 0 ? screen.count - 1 : 0;
            paths.BeginOn(screen.screeners[current].slot, &screen.screeners[current].path, 1);
            state = 4;
            return EDITORSTEP_GOING_ON;
        }
        return answer;
    }
    }
}

void PlayEditor::ScreenStep::Draw(int32_t isNew)
{
    DrawPath(screen.screened, screen.path, isNew && state == 5 ? &paths.cursor : nullptr, isNew && state == 5 ? paths.segment : -1);
    for (int32_t i = 0; i < screen.count; ++i) {
        const PLAY_SCREENER& sc = screen.screeners[i];
        const bool editing = isNew && state == 4 && i == current;
        DrawPath(sc.slot, sc.path, editing ? &paths.cursor : nullptr, editing ? paths.segment : -1);
        // The bar across the screen's angle: long for the screener being placed.
        const VECTOR4 at = isNew && i == current && state <= 3 ? spot : (sc.path.count > 0 ? sc.path.end[sc.path.count - 1] : SlotPosition(sc.slot));
        const float half = isNew && i == current ? 130.0f : 30.0f;
        const int32_t a = isNew && i == current && state <= 3 ? angle : sc.angle;
        const float r = static_cast<float>(a) * MATH_ANGLE_TO_RADIANS;
        // The angle faces along (sin, cos) in x and z, so the bar lies at right angles to it. At
        // angle 0 it faces +z and the bar runs along x.
        const VECTOR4 across = {std::cos(r) * half, 0.0f, -std::sin(r) * half, 0.0f};
        const VECTOR4 from = {at.x - across.x, 0.0f, at.z - across.z, 1.0f};
        const VECTOR4 to = {at.x + across.x, 0.0f, at.z + across.z, 1.0f};
        Marker_DrawLine(&from, &to, ColourWord(kHighlight));
    }
}

// ---- Making steps ----

EditorStep* EditorStep_Make(int32_t opcode)
{
    switch (opcode) {
    case PLAY_END: return new PlayEditor::EndStep();
    case PLAY_MOVE: return new PlayEditor::MoveStep();
    case PLAY_PASS: return new PlayEditor::PassStep();
    case PLAY_SHOOT:
    case PLAY_ISOLATE:
    case PLAY_SPOT_UP: return new PlayEditor::ValueStep(opcode);
    case PLAY_POST_UP: return new PlayEditor::PostUpStep();
    case PLAY_PASS_OPTION: return new PlayEditor::PassOptionStep(0);
    case PLAY_REPEAT: return new PlayEditor::RepeatStep();
    case EDITORSTEP_TWO_RECEIVER_OPTION: return new PlayEditor::PassOptionStep(1);
    default: return new PlayEditor::ScreenStep(opcode);
    }
}

// Fills `out` with the free positions and an empty row that ends the list. The return value leaves
// that row out, so `out` needs room for PLAY_PLAYERS + 2 entries.
int32_t EditorStep_PositionChoices(const int32_t* excluded, int32_t count, int32_t withNone, POPUP_OPTION* out)
{
    int32_t n = 0;
    if (withNone) out[n++] = POPUP_OPTION{TEXT_HANDLE(EDITORSTEP_NONE_TEXT), EDITORSTEP_NO_CHOICE};
    for (int32_t slot = 0; slot < PLAY_PLAYERS; ++slot) {
        bool skip = false;
        for (int32_t i = 0; i < count; ++i) skip = skip || excluded[i] == slot;
        if (!skip) out[n++] = POPUP_OPTION{PlayEditor_PositionLabel(slot), slot};
    }
    out[n] = POPUP_OPTION{TEXT_HANDLE(), 0};
    return n;
}

// ---- The tree ----

EditorStep* StepTree_GetHead() { return &g_head; }
PLAY_RUN_STATE* StepTree_GetRunState() { return State(); }

void StepTree_Build(const PLAY_DATA* play, int32_t wordIndex, int32_t attachToBranch)
{
    if (play == nullptr) return;
    // The new chain is built before the old one is deleted. The tree owns it afterwards, and
    // pointers to steps of the old chain are no longer valid.
    EditorStep* chain = BuildChain(play, wordIndex, 0);
    EditorStep*& link = attachToBranch ? g_head.branch : g_head.next;
    DeleteChain(link);
    link = chain;
}

int32_t StepTree_CountWords()
{
    bool fits = true;
    // The limit is far beyond any play, so this gives the full size even when the play would not
    // fit.
    return WriteChain(StepTree_AfterCursor(&g_head), nullptr, 0, 1 << 30, &fits);
}

int32_t StepTree_Write(PLAY_DATA* play)
{
    if (play == nullptr) return 0;
    bool fits = true;
    // Tries the size first, so a play that is too long returns 0 with its words and count
    // untouched.
    if (WriteChain(StepTree_AfterCursor(&g_head), nullptr, 0, PLAY_MAX_WORDS, &fits) > PLAY_MAX_WORDS || !fits) return 0;
    play->wordCount = WriteChain(StepTree_AfterCursor(&g_head), play->words, 0, PLAY_MAX_WORDS, &fits);
    return 1;
}

EditorStep* StepTree_AfterCursor(const EditorStep* node)
{
    if (node == nullptr) return nullptr;
    return node->followBranch ? node->branch : node->next;
}

// Puts a single loose step on the `next` way, whichever way the node follows, and the tree takes
// ownership. The step's own `next` is overwritten, so a chain passed in would lose its tail.
void StepTree_Insert(EditorStep* node, EditorStep* step)
{
    if (node == nullptr || step == nullptr) return;
    step->next = node->next;
    node->next = step;
}

void StepTree_InsertBranch(EditorStep* node, EditorStep* step)
{
    if (node == nullptr || step == nullptr) return;
    step->next = node->branch;
    node->branch = step;
}

void StepTree_RemoveAfter(EditorStep* node)
{
    if (node == nullptr) return;
    EditorStep*& link = AfterLink(node);
    EditorStep* gone = link;
    if (gone == nullptr) return;
    // Takes out one step on the followed way: A, B, C becomes A, C. B's `next` must be cleared
    // before the delete, or C and all behind it would go too. B's branch is deleted with it.
    link = gone->next;
    gone->next = nullptr;
    DeleteChain(gone);
}

void StepTree_SetNewStep(EditorStep* step)
{
    // The check lets the same step be set again without deleting it.
    if (g_newStep != step) delete g_newStep;
    g_newStep = step;
}

EditorStep* StepTree_GetNewStep() { return g_newStep; }
// Call once the step is in the tree. Otherwise the next SetNewStep or Clear would delete a step
// the tree still holds.
void StepTree_ReleaseNewStep() { g_newStep = nullptr; }

// Every step pointer kept elsewhere, such as a cursor, is invalid after this, except the head.
void StepTree_Clear()
{
    DeleteChain(g_head.next);
    DeleteChain(g_head.branch);
    g_head.next = g_head.branch = nullptr;
    g_head.followBranch = 0;
    StepTree_SetNewStep(nullptr);
}

// Counts along the followed way only, without the head or the END: head, move, pass, END gives 2.
int32_t StepTree_CountSteps()
{
    int32_t n = 0;
    for (const EditorStep* s = StepTree_AfterCursor(&g_head); s != nullptr && s->opcode != PLAY_END; s = StepTree_AfterCursor(s)) ++n;
    return n;
}

// The head is 0 and the first step 1. A cursor on a way not followed gives -1.
int32_t StepTree_CursorIndex(const EditorStep* cursor)
{
    int32_t n = 0;
    for (const EditorStep* s = &g_head; s != nullptr; s = StepTree_AfterCursor(s), ++n)
        if (s == cursor) return n;
    return -1;
}

// Copies the record through its packed words, so links and branches of `to` stay as they are. Both
// must be of the same kind, as `to` reads the words by its own layout. Its Unpack also sets the
// editing state to that of a loaded step.
void StepTree_CopyStepData(EditorStep* to, const EditorStep* from)
{
    if (to == nullptr || from == nullptr) return;
    uint32_t buffer[EDITORSTEP_WORD_BUFFER] = {};
    from->Pack(buffer);
    to->Unpack(buffer);
}

// Starts from the set's positions and replays the followed steps up to and including the cursor.
// On the head only the set's positions remain; a cursor that isn't on the followed way replays
// everything.
void StepTree_Apply(PLAY_REF set, const EditorStep* cursor)
{
    g_runState = PLAY_RUN_STATE{};
    Play_InitSlots(&g_runState, set, 1.0f, 1.0f);
    if (cursor == &g_head) return;
    for (const EditorStep* s = StepTree_AfterCursor(&g_head); s != nullptr; s = StepTree_AfterCursor(s)) {
        s->Mark(&g_runState);
        if (s == cursor) return;
    }
}

// ---- The header ----

void Play_DeriveHeader(PLAY_DATA* play)
{
    if (play == nullptr) return;
    play->slotA = play->slotB = PLAY_NULL_PLAYER;
    play->type = PLAY_TYPE_MOTION;
    PLAY_RUN_STATE scratch{};
    Play_InitSlots(&scratch, play->set, 1.0f, 1.0f);
    int32_t at = 0;
    while (at < play->wordCount) {
        const int32_t length = Play_GetStepLength(play->words, play->wordCount, at);
        // A length of zero would keep the walk on the same word for good.
        if (length <= 0) return;
        const int32_t opcode = PlayInstr_GetOpcode(play->words[at]);
        PLAY_STEP* step = Play_GetStepPrototype(opcode);
        step->Unpack(play->words + at, 1.0f, 1.0f);
        // Marked before the checks below, so a shot or post-up is judged where earlier moves have
        // taken the player, not at his spot in the set.
        step->Mark(&scratch);
        switch (opcode) {
        case PLAY_END:
        case PLAY_REPEAT: return;
        case PLAY_PICK_AND_ROLL: {
            const auto* screen = static_cast<const PLAY_STEP_SCREEN*>(step);
            if (screen->count <= 0) break;
            // slotA is the screener and slotB the player he screens for.
            play->slotA = screen->screeners[0].slot;
            play->slotB = screen->screened;
            play->type = screen->screeners[0].after == PLAY_AFTER_ROLL ? PLAY_TYPE_PICK_AND_ROLL : PLAY_TYPE_PICK_AND_POP;
            return;
        }
        case PLAY_SHOOT: {
            const int32_t slot = static_cast<const PLAY_STEP_VALUE*>(step)->slot;
            if (slot < 0 || slot >= PLAY_PLAYERS) break;
            play->slotA = slot;
            play->type = Court_IsPointInZone(&scratch.slots[slot].target, 0.0f) ? PLAY_TYPE_THREE : PLAY_TYPE_SHOT;
            return;
        }
        case PLAY_ISOLATE:
            play->slotA = static_cast<const PLAY_STEP_VALUE*>(step)->slot;
            play->type = PLAY_TYPE_ISOLATION;
            return;
        case PLAY_POST_UP: {
            const int32_t slot = static_cast<const PLAY_STEP_POST_UP*>(step)->slot;
            if (slot < 0 || slot >= PLAY_PLAYERS) break;
            const VECTOR4 basket = {0.0f, 0.0f, COURT_BASKET_Z, 1.0f};
            play->slotA = slot;
            // Measured from the post player's current target: 400 away is a high post, 300 a low
            // one.
            play->type = PlayEditor_FloorDistance(&scratch.slots[slot].target, &basket) > kPostUpFar ? PLAY_TYPE_HIGH_POST : PLAY_TYPE_LOW_POST;
            return;
        }
        default: break;
        }
        at += length;
    }
}
