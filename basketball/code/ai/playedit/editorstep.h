// Editor steps: while a play is built, each step is an object that owns one play step, links into
// the editor's step tree and walks the user through giving it players, spots, paths and options
// with the pad. The tree converts to and from a play's step words; a custom play's header (its
// slots and type) is derived from the steps.
#pragma once

#include <cstdint>

#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/ai/playstep.h"

struct POPUP_OPTION;

// Answers of an editor step's update.
enum : int32_t {
    EDITORSTEP_GOING_ON = 0,
    EDITORSTEP_CANCELLED = 1,
    EDITORSTEP_DONE = 2,
    EDITORSTEP_DONE_EARLY = 3,
    EDITORSTEP_CANCELLED_RUN = 4,
};

enum : int32_t {
    EDITORSTEP_TWO_RECEIVER_OPTION = 11,  // the editor's own opcode for a two-receiver pass option
    EDITORSTEP_WORD_BUFFER = 128,
    EDITORSTEP_NO_CHOICE = 7,
};

enum : uint32_t {
    PLAYEDITOR_INPUT_RUN = 0x10,
    PLAYEDITOR_INPUT_RAISE = 0x400,
    PLAYEDITOR_INPUT_LOWER = 0x800,
    EDITORSTEP_SEGMENT_MENU_TITLE = 0x6da9d66du,
    EDITORSTEP_FINISH_TEXT = 0x1ecf60fbu,
    EDITORSTEP_ANOTHER_SEGMENT_TEXT = 0x72f94afbu,
    EDITORSTEP_PASS_TITLE = 0x0a7d63a5u,
    EDITORSTEP_OPTION_TWO_TITLE = 0x068c994du,
    EDITORSTEP_OPTION_ONE_TITLE = 0x775c2e57u,
    EDITORSTEP_OPTION_SECOND_TITLE = 0x643b00c3u,
    EDITORSTEP_MIRROR_TITLE = 0xa646ad7bu,
    EDITORSTEP_SCREENER_TITLE = 0xf57993cbu,
    EDITORSTEP_SCREEN_POINT_TEXT = 0xbc63eeabu,
    EDITORSTEP_SCREEN_DEFENDER_TEXT = 0xb5f4c057u,
    EDITORSTEP_SECOND_SCREENER_TITLE = 0xd9aa6f59u,
    EDITORSTEP_NONE_TEXT = 0x0c997145u,
};

namespace PlayEditor {

class EditorStep {
public:
    EditorStep(int32_t opcode, PLAY_STEP* owned) : opcode(opcode), step(owned) {}
    virtual ~EditorStep() = default;
    virtual void Begin(int32_t slot) { (void)slot; }
    virtual int32_t Unpack(const uint32_t* words) { return step->Unpack(words, 1.0f, 1.0f); }
    virtual int32_t Pack(uint32_t* out) const { return step->Pack(out); }
    virtual int32_t Update(uint32_t input, float dt)
    {
        (void)dt;
        return input & PLAYEDITOR_INPUT_RUN ? EDITORSTEP_CANCELLED_RUN : EDITORSTEP_GOING_ON;
    }
    virtual void Draw(int32_t isNew) { (void)isNew; }
    virtual bool HasBranch() const { return false; }
    virtual int32_t GetBranchIndex() const { return 0; }
    virtual void SetBranchIndex(int32_t index) { (void)index; }
    virtual void Mark(PLAY_RUN_STATE* state) const { step->Mark(state); }
    virtual const PLAYEDITOR_LEGEND_ENTRY* Legend() { return nullptr; }

    int32_t opcode;
    PLAY_STEP* step;
    EditorStep* next = nullptr;
    EditorStep* branch = nullptr;
    int32_t followBranch = 0;
};

class EndStep : public EditorStep {
public:
    EndStep() : EditorStep(PLAY_END, &end) {}
    void Begin(int32_t slot) override;
    PLAY_STEP_END end;
};

class MoveStep : public EditorStep {
public:
    MoveStep() : EditorStep(PLAY_MOVE, &move) {}
    void Begin(int32_t slot) override;
    int32_t Update(uint32_t input, float dt) override;
    void Draw(int32_t isNew) override;
    // Starts on a path of its own (a screen step's), not on the owned step's.
    void BeginOn(int32_t slot, PLAY_PATH* target, int32_t keepExisting);
    PLAY_STEP_MOVE move;
    PLAY_PATH* path = &move.path;
    VECTOR4 cursor{};
    int32_t segment = 0;
    int32_t phase = 0;
    int32_t maxSegments = PLAY_PATH_SEGMENTS;
    int32_t embedded = 0;
};

class PassStep : public EditorStep {
public:
    PassStep() : EditorStep(PLAY_PASS, &pass) {}
    void Begin(int32_t slot) override;
    int32_t Update(uint32_t input, float dt) override;
    void Draw(int32_t isNew) override;
    PLAY_STEP_PASS pass;
};

class ValueStep : public EditorStep {
public:
    explicit ValueStep(int32_t op) : EditorStep(op, &value), value(op) {}
    void Begin(int32_t slot) override;
    int32_t Update(uint32_t input, float dt) override;
    void Draw(int32_t isNew) override;
    PLAY_STEP_VALUE value;
};

class PostUpStep : public EditorStep {
public:
    PostUpStep() : EditorStep(PLAY_POST_UP, &postUp) {}
    void Begin(int32_t slot) override;
    int32_t Update(uint32_t input, float dt) override;
    void Draw(int32_t isNew) override;
    PLAY_STEP_POST_UP postUp;
};

class PassOptionStep : public EditorStep {
public:
    explicit PassOptionStep(int32_t twoReceivers);
    void Begin(int32_t slot) override;
    int32_t Unpack(const uint32_t* words) override;
    int32_t Update(uint32_t input, float dt) override;
    void Draw(int32_t isNew) override;
    bool HasBranch() const override { return true; }
    int32_t GetBranchIndex() const override { return option.branch; }
    void SetBranchIndex(int32_t index) override { option.branch = index; }
    void Mark(PLAY_RUN_STATE* state) const override;
    PLAY_STEP_PASS_OPTION option;
    int32_t twoReceivers;
};

class RepeatStep : public EditorStep {
public:
    RepeatStep() : EditorStep(PLAY_REPEAT, &repeat) {}
    void Begin(int32_t slot) override;
    int32_t Unpack(const uint32_t* words) override;
    int32_t Update(uint32_t input, float dt) override;
    void Draw(int32_t isNew) override;
    PLAY_STEP_REPEAT repeat;
    int32_t chosen = 0;
};

class ScreenStep : public EditorStep {
public:
    explicit ScreenStep(int32_t opcode);
    void Begin(int32_t slot) override;
    int32_t Unpack(const uint32_t* words) override;
    int32_t Update(uint32_t input, float dt) override;
    void Draw(int32_t isNew) override;
    PLAY_STEP_SCREEN screen;
    MoveStep paths;
    int32_t state = 0;
    int32_t current = 0;
    int32_t placed = 0;
    int32_t editingExisting = 0;
    int32_t maxScreeners;
    VECTOR4 spot{};
    int32_t angle = 0;
};

}  // namespace PlayEditor

// The editor step of an opcode (9 a one-receiver pass option, 11 a two-receiver one; 3, 4 and any
// unknown opcode a screen step of that opcode).
PlayEditor::EditorStep* EditorStep_Make(int32_t opcode);
// Menu rows of positions 0-4 not excluded, each with its label, in slot order, optionally after a
// none row (value 7); `out` has room for 7 with the closing empty row. Returns the rows.
int32_t EditorStep_PositionChoices(const int32_t* excluded, int32_t count, int32_t withNone, POPUP_OPTION* out);

// ---- The step tree ----
// The head: a static node whose next (or branch, by its flag) starts the play.
PlayEditor::EditorStep* StepTree_GetHead();
// The run state showing where the players stand after the steps up to the cursor.
PLAY_RUN_STATE* StepTree_GetRunState();
void StepTree_Build(const PLAY_DATA* play, int32_t wordIndex, int32_t attachToBranch);
// Refuses (0, the play unchanged) a tree whose words would not fit the play's record.
int32_t StepTree_Write(PLAY_DATA* play);
PlayEditor::EditorStep* StepTree_AfterCursor(const PlayEditor::EditorStep* node);
void StepTree_Insert(PlayEditor::EditorStep* node, PlayEditor::EditorStep* step);
void StepTree_InsertBranch(PlayEditor::EditorStep* node, PlayEditor::EditorStep* step);
void StepTree_RemoveAfter(PlayEditor::EditorStep* node);
void StepTree_Clear();
int32_t StepTree_CountSteps();
int32_t StepTree_CursorIndex(const PlayEditor::EditorStep* cursor);
// The words the tree would write (every chain), without writing them.
int32_t StepTree_CountWords();
void StepTree_CopyStepData(PlayEditor::EditorStep* to, const PlayEditor::EditorStep* from);
// The new step being made (deleted by StepTree_Clear).
void StepTree_SetNewStep(PlayEditor::EditorStep* step);
PlayEditor::EditorStep* StepTree_GetNewStep();
// The new step leaves the editor's keeping (it goes into the tree) without being deleted.
void StepTree_ReleaseNewStep();
// The run state from the set, then every step from the head up to the cursor along the followed
// chains marked into it.
void StepTree_Apply(PLAY_REF set, const PlayEditor::EditorStep* cursor);

void Play_DeriveHeader(PLAY_DATA* play);
