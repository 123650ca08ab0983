// The play editor's screens: the set-up screen with its lists of sets and plays and their actions,
// set editing (moving a set's five spots), play editing (building the play step by step over the
// step tree) and running the play on the court against a chosen defence.
#pragma once

#include <cstdint>

#include "basketball/code/ai/playedit/editorstep.h"

enum : uint32_t {
    PLAYEDITOR_INPUT_BRANCH = 0xc000,
    PLAYEDITOR_INPUT_SAVE = 0x20,
    PLAYEDITOR_INPUT_FORWARD = 0x80,
    PLAYEDITOR_INPUT_REWIND = 0x40,
    PLAYEDITOR_INPUT_PREV_SET = 0x100,
    PLAYEDITOR_INPUT_NEXT_SET = 0x200,
    PLAYEDITOR_INPUT_LIST_UP = 0x1000,
    PLAYEDITOR_INPUT_LIST_DOWN = 0x2000,
    PLAYEDITOR_SET_LIMIT_TEXT = 0x1ae124efu,
    PLAYEDITOR_PLAY_LIMIT_SET_TEXT = 0xafcc7c6bu,
    PLAYEDITOR_PLAY_LIMIT_TEXT = 0xb8d9765bu,
    PLAYEDITOR_PLAY_LIMIT_ENTER_TEXT = 0x5ad11f95u,
    PLAYEDITOR_STEP_LIMIT_TEXT = 0x34908ce7u,
    PLAYEDITOR_NEW_PLAY_NAME_TEXT = 0xb36305fbu,
    PLAYEDITOR_NONE_SET_TEXT = 0xf359ca87u,
    PLAYEDITOR_STEP_MENU_TITLE = 0x6b52ec3du,
    PLAYEDITOR_ADD_MENU_TITLE = 0x105c9771u,
    PLAYEDITOR_RUN_MENU_TITLE = 0xd0e9ea11u,
    PLAYEDITOR_DEFENCE_MENU_TITLE = 0xe7400a09u,
    PLAYEDITOR_LEAVE_PLAY_TEXT = 0x6b8550bbu,
    PLAYEDITOR_LEAVE_SET_TEXT = 0xd788c987u,
    PLAYEDITOR_DELETE_BRANCH_TITLE = 0x6f7fea29u,
    PLAYEDITOR_DELETE_TEXT = 0xfa30410du,
};

enum : int32_t {
    PLAYEDITOR_STEP_LIMIT = 18,  // steps before the END a play may hold when one is added
    PLAYEDITOR_LIST_SETS = 0,
    PLAYEDITOR_LIST_PLAYS = 1,
    PLAYEDITOR_LIST_SET_ACTIONS = 2,
    PLAYEDITOR_LIST_PLAY_ACTIONS = 3,
    PLAYEDITOR_ACTION_EDIT = 0,
    PLAYEDITOR_ACTION_RENAME = 1,
    PLAYEDITOR_ACTION_DELETE = 2,
};
constexpr float PLAYEDITOR_STEP_TIME_MAX = 7.9375f;
constexpr float PLAYEDITOR_STEP_TIME_STEP = 0.0625f;

namespace PlayEditor {

class SetupMode : public EditorMode {
public:
    SetupMode() : EditorMode(PLAYEDITOR_MODE_SETUP) {}
    void Enter() override { ResetLists(); }
    void Activate(int32_t active) override;
    void Update(uint32_t input, float dt) override;
    int32_t Draw(float x, float y) override;
    const PLAYEDITOR_LEGEND_ENTRY* Legend() override;
    void ResetLists();
    // The reference of a row of the set list (the scratch set on the none row) and of the play
    // list (0 on the new-play row and past the end).
    PLAY_REF SetRow(int32_t row) const;
    PLAY_REF PlayRow(int32_t row) const;
    int32_t RowCount(int32_t list) const;
    void MoveTo(int32_t list, int32_t row);
    // The row showing a set or a play (-1 when none does).
    int32_t RowOfSet(PLAY_REF set) const;
    int32_t RowOfPlay(PLAY_REF play) const;
    // The set keys step the selection through the sets the list offers, the play keys through
    // the plays of the selected set; the list's cursor follows.
    void StepSet(int32_t way);
    void StepPlay(int32_t way);

    int32_t focused = PLAYEDITOR_LIST_SETS;
    int32_t rows[4] = {};
    int32_t actingKind = 0;  // 0 a set, 1 a play
    int32_t shown[4] = {1, 1, 1, 0};
};

class EditSetMode : public EditorMode {
public:
    EditSetMode() : EditorMode(PLAYEDITOR_MODE_EDIT_SET) {}
    void Enter() override;
    void Exit() override;
    void Update(uint32_t input, float dt) override;
    int32_t Draw(float x, float y) override;
    const PLAYEDITOR_LEGEND_ENTRY* Legend() override;
    VECTOR4 cursor{};
    int32_t slot = 0;
    int32_t editingExisting = 0;
    int32_t modified = 0;
};

class EditPlayMode : public EditorMode {
public:
    EditPlayMode() : EditorMode(PLAYEDITOR_MODE_EDIT_PLAY) {}
    void Enter() override;
    void Exit() override;
    void Update(uint32_t input, float dt) override;
    int32_t Draw(float x, float y) override;
    const PLAYEDITOR_LEGEND_ENTRY* Legend() override;
    void ApplySteps();
    // The start time of the step after the cursor moved by a trigger value (right minus left).
    void ChangeTime(float value, float dt);
    EditorStep* cursor = nullptr;
    int32_t slot = 0;
    float repeatTimer = 0.0f;
    int32_t replace = 0;
    int32_t modified = 0;
    int32_t editingExisting = 0;
    int32_t leave = 0;

private:
    void AcceptStepMenu();
    void AddStep();
    void Save();
    void StartNewStep(EditorStep* step, int32_t replacing);
};

class RunPlayMode : public EditorMode {
public:
    RunPlayMode() : EditorMode(PLAYEDITOR_MODE_RUN_PLAY) {}
    void Enter() override;
    void Exit() override;
    void Update(uint32_t input, float dt) override;
    int32_t Draw(float, float) override { return 1; }
    int32_t defence = 0;
};

}  // namespace PlayEditor

// The editor's own mode objects (one of each kind lives for the program).
PlayEditor::SetupMode* PlayEditor_GetSetupMode();
PlayEditor::EditSetMode* PlayEditor_GetEditSetMode();
PlayEditor::EditPlayMode* PlayEditor_GetEditPlayMode();
PlayEditor::RunPlayMode* PlayEditor_GetRunPlayMode();

// Court reset and a run of the play the run mode shows against a defence set.
void RunPlay_Start(int32_t defence);
// True when the run mode covers the set-up screen (it runs the selected play), false over play
// editing (the scratch play).
int32_t RunPlay_IsFromSetup();
PLAY_REF RunPlay_GetPlay();
// The information panel's record of what the editor shows, from the current mode.
void PlayEditor_FeedPanel();
// Called by the ball and possession events while the editor runs a play: the run starts again a
// second later (while the run mode is still on top).
void RunPlay_ScheduleRestart();
// The defence sets the run mode offers (22 none, then real sets only); `count` gets how many.
const int32_t* RunPlay_GetDefenceChoices(int32_t* count);
