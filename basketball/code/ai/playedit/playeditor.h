// The play editor: a special practice game (game type 4, practice kind -1 or 5) in which the user
// builds sets and plays on a half court seen from above, the five attackers standing in as
// markers, through a stack of editor modes driven by the editor's pad. This is its core: the
// session queries, opening and closing inside the gameplay init and shutdown, the per-frame
// update over the mode stack, the camera view, the court cursor and the direction pick.
#pragma once

#include <cstdint>

#include "basketball/code/ai/custombook.h"
#include "core/maths.h"

struct CAMERA_VIEW;
struct MENU_CONTROLLER;
struct MODEL_INSTANCE;
struct POPUP_OPTION;

enum : int32_t {
    PLAYEDITOR_MODE_SETUP = 0,
    PLAYEDITOR_MODE_EDIT_SET = 1,
    PLAYEDITOR_MODE_EDIT_PLAY = 2,
    PLAYEDITOR_MODE_RUN_PLAY = 3,
    PLAYEDITOR_MODE_CAMERA = 4,
    PLAYEDITOR_STACK_DEPTH = 6,
    PLAYEDITOR_HIDDEN_PLAYERS = 5,  // players a side kept off the court while the editor edits
    PLAYEDITOR_HINT_DONE = -1,
};

// Input flags of the editor's pad.
enum : uint32_t {
    PLAYEDITOR_INPUT_CAMERA = 0x2,
    PLAYEDITOR_INPUT_ACCEPT = 0x4,
    PLAYEDITOR_INPUT_BACK = 0x8,
};

// Bits of the walkthrough's hint word, each marking a hint shown once; the stage bits mark too a
// step of play editing's lesson the user has made.
enum : int32_t {
    PLAYEDITOR_HINT_ASKED = 0x1,           // the walkthrough was offered and taken; its text is the welcome
    PLAYEDITOR_HINT_OPENING = 0x2,         // play editing's opening hint
    PLAYEDITOR_HINT_CLOSING = 0x4,         // the first closing hint; while clear the set rows stay shut
    PLAYEDITOR_HINT_PASS = 0x8,            // stage: a pass was added
    PLAYEDITOR_HINT_LATE = 0x10,           // stage: a second path was finished
    PLAYEDITOR_HINT_CLOSING_MORE = 0x20,   // the second closing hint
    PLAYEDITOR_HINT_RAN = 0x40,            // stage: the play was run
    PLAYEDITOR_HINT_SET_EDIT = 0x80,       // set editing's first hint
    PLAYEDITOR_HINT_PATH_FINISHED = 0x100, // stage: the first path was finished
    PLAYEDITOR_HINT_END_POINT = 0x200,
    PLAYEDITOR_HINT_CONTROL_POINT = 0x400,
    PLAYEDITOR_HINT_STEPPED_FORWARD = 0x800,  // stage
    PLAYEDITOR_HINT_STEPPED_BACK = 0x1000,    // stage
    PLAYEDITOR_HINT_AFTER_FORWARD = 0x2000,
    PLAYEDITOR_HINT_AFTER_BACK = 0x4000,
    PLAYEDITOR_HINT_SPEED = 0x8000,
    PLAYEDITOR_HINT_AFTER_RUN = 0x10000,
    PLAYEDITOR_HINT_SEGMENT_MENU = 0x20000,
    PLAYEDITOR_HINT_SECOND_SEGMENT = 0x40000,
};

enum : uint32_t {
    PLAYEDITOR_HINT_TEXT0 = 0x48494e01u,  // + 2 x the hint bit's index (static text ids are odd)
    PLAYEDITOR_PACKAGE = 0x4c697a8eu,
    PLAYEDITOR_MARKER_MODEL = 0xc0331846u,
    PLAYEDITOR_RING_MODEL = 0x18909f10u,
    PLAYEDITOR_BALL_NODE = 0x7c8badd8u,  // the marker's node shown only on the ball handler
    PLAYEDITOR_MARKER_LABEL_TEXT = 0x42456781u,  // the marker's text: its position label
    PLAYEDITOR_WALKTHROUGH_YES_TEXT = 0xe20dceb9u,
    PLAYEDITOR_WALKTHROUGH_NO_TEXT = 0x13e8fb25u,
    PLAYEDITOR_GLYPH_TEXT0 = 0x474c5901u,  // + 2 x the glyph's row in the button table
    PLAYEDITOR_UNKNOWN_GLYPH_TEXT = 0x2b714fbdu,
    PLAYEDITOR_LEGEND_BOX_COLOUR = 0xc0000000u,
    PLAYEDITOR_EXIT_LEAVE_TEXT = 0xd946f2bbu,
    PLAYEDITOR_EXIT_CLEAR_TEXT = 0xd51dba8bu,
    PLAYEDITOR_EXIT_SAVE_TEXT = 0xe1529b1fu,
    PLAYEDITOR_EXIT_CONFIRM_TEXT = 0x95c07dbfu,
    PLAYEDITOR_TEAM_CHOICE_TITLE = 0x89910dc5u,
    PLAYEDITOR_TEAM_CHOICE_CANCEL_TEXT = 0xcf5a7aabu,
    PLAYEDITOR_NOTHING_TO_SAVE_TEXT = 0x84d3a40fu,
};
inline constexpr const char16_t* PLAYEDITOR_MARKER_LABEL_NODE = u"label";  // the marker's text node

// Choices of the exit menu.
enum : int32_t {
    PLAYEDITOR_EXIT_LEAVE = 0,
    PLAYEDITOR_EXIT_CLEAR = 1,
    PLAYEDITOR_EXIT_SAVE = 2,
    PLAYEDITOR_LEGEND_LINES = 15,
    PLAYEDITOR_IDENTIFIER_UNITS = 64,
};
inline constexpr const char16_t* PLAYEDITOR_FILE_NAME = u"playeditor.iff";

// Cursor limits: the attacking half, and 304.8 cm more each way when wide.
constexpr float PLAYEDITOR_CURSOR_X = 775.4f;
constexpr float PLAYEDITOR_CURSOR_Z = 1432.56f;
constexpr float PLAYEDITOR_CURSOR_WIDE = 304.8f;

struct PLAYEDITOR_LEGEND_ENTRY {
    uint32_t button;  // 0 ends the legend
    TEXT_HANDLE text;
};

namespace PlayEditor {

class EditorMode {
public:
    explicit EditorMode(int32_t modeKind) : kind(modeKind) {}
    virtual ~EditorMode() = default;
    virtual void Enter() {}
    virtual void Exit() {}
    // 0 when another mode is pushed over it, 1 when it is the top again.
    virtual void Activate(int32_t active) { (void)active; }
    virtual void Update(uint32_t input, float dt) = 0;
    // True when it drew (the covered modes do not draw then).
    virtual int32_t Draw(float x, float y)
    {
        (void)x;
        (void)y;
        return 1;
    }
    virtual const PLAYEDITOR_LEGEND_ENTRY* Legend() { return nullptr; }
    int32_t kind;
};

// The free camera over whatever mode it covers: it draws nothing of its own.
class CameraMode : public EditorMode {
public:
    CameraMode() : EditorMode(PLAYEDITOR_MODE_CAMERA) {}
    void Update(uint32_t input, float dt) override;
    int32_t Draw(float, float) override { return 0; }
};

}  // namespace PlayEditor

// ---- Session queries ----
int32_t PlayEditor_IsSession();
int32_t PlayEditor_IsRunningPlay();
int32_t PlayEditor_IsEditing();
int32_t PlayEditor_IsWalkthroughDone();
int32_t PlayEditor_GetHintWord();
void PlayEditor_SetHintWord(int32_t word);
// Tests: the hint word as at program start, none kept from an earlier session.
void PlayEditor_ResetModuleForTest();
int32_t PlayEditor_IsOpen();
// The same as PlayEditor_IsSession, for the play runner and the step code.
int32_t PlayEditor_IsPractice();
// The walkthrough over for good; the menu's quick navigation bar closes.
void PlayEditor_SkipWalkthrough(MENU_CONTROLLER* menu);

// ---- Gameplay hooks ----
void PlayEditor_Open();
void PlayEditor_Close();
void PlayEditor_Update(float dt);
void PlayEditor_Draw();
// The camera system's view to fill while a session runs.
void PlayEditor_SetupView(CAMERA_VIEW* view);
ANGLE16 PlayEditor_GetHeading();

// ---- The mode stack ----
void PlayEditor_PushMode(PlayEditor::EditorMode* mode);
void PlayEditor_PopMode();
PlayEditor::EditorMode* PlayEditor_GetTopMode();
PlayEditor::EditorMode* PlayEditor_GetModeAt(int32_t index);  // 0 the bottom
int32_t PlayEditor_GetStackDepth();

// Both sides' players hidden (the markers stand in for them) or shown.
void PlayEditor_HidePlayers(int32_t home, int32_t away);

// ---- Records and models ----
PLAY_DATA* PlayEditor_GetScratchPlay();
PLAYBOOK_SET* PlayEditor_GetScratchSet();
// The scratch set back to the new-set template (an empty custom set on the first set's spots).
void PlayEditor_ResetScratchSet();
MODEL_INSTANCE* PlayEditor_GetMarkerModel();
MODEL_INSTANCE* PlayEditor_GetRingModel();

// ---- Court helpers ----
// Moves the point along the stick angle by speed^2 x dt x 900 cm, then keeps it in the attacking
// half (wide: 304.8 cm more each way).
void PlayEditor_MoveCursor(VECTOR4* point, float speed, ANGLE16 angle, float dt, int32_t wide);
// The spot picked from the current one in a screen direction (0 right, 1 left, 3 forward, 2 back,
// for a view with this heading); the current one when none lies within 55 degrees.
int32_t PlayEditor_PickInDirection(const VECTOR4* spots, int32_t current, int32_t direction, ANGLE16 heading);
float PlayEditor_FloorDistance(const VECTOR4* a, const VECTOR4* b);
int32_t PlayEditor_NextSlot(int32_t slot);
// The editor pad's left stick: speed (magnitude 0.2-1 as 0-1) and angle on the floor (with the
// view heading).
void PlayEditor_ReadStick(float* speed, ANGLE16* angle);
// The cursor moved by the editor pad's stick.
void PlayEditor_MoveCursor(VECTOR4* point, float dt, int32_t wide);
int32_t PlayEditor_GetPad();

// ---- Menus, prompts and hints ----
// A modal popup of the menu layer on the editor's pad: the chosen value, negative when cancelled.
int32_t PlayEditor_ShowPopup(const POPUP_OPTION* choices, int32_t prompt, uint32_t title);
void PlayEditor_SetPrompt(int32_t prompt);
int32_t PlayEditor_GetPrompt();
// While the walkthrough runs, a hint not yet seen marks its bit in the hint word (shown once).
void PlayEditor_MarkHint(int32_t bit);
// A hint shown again (or one that has no bit), the hint word unchanged.
void PlayEditor_ShowHint(int32_t bit);
// The walkthrough was taken and is not over.
int32_t PlayEditor_IsWalkthroughRunning();
// True once the bit is marked, and for every bit once the walkthrough is over.
int32_t PlayEditor_HasHint(int32_t bit);
TEXT_HANDLE PlayEditor_PositionLabel(int32_t slot);
TEXT_HANDLE PlayEditor_ButtonGlyph(uint32_t flag);
// The set-up screen's back action: leave the editor (the game's menu page is popped, and the
// game's exit returns to the front end), clear the working playbook, or save it into a team
// record and open the save screen. 1 when the editor stays.
int32_t PlayEditor_ExitMenu();

// ---- Names for the play text ----
// A custom set's or play's name as an identifier (A-Z, 0-9 and "_"; a set name starting with a
// digit gets "SET_" in front; a play is its set's identifier, "_" and its own); "<null>" for
// anything else. The text lives in one shared buffer until the next call.
const char* PlayEditor_SetIdentifier(PLAY_REF set);
const char* PlayEditor_PlayIdentifier(PLAY_REF play);

// ---- Selection ----
void PlayEditor_SelectSet(PLAY_REF set);
void PlayEditor_SelectPlay(PLAY_REF play);
PLAY_REF PlayEditor_GetSelectedSet();
PLAY_REF PlayEditor_GetSelectedPlay();
// References in editor order (built-in sets 0-23 then custom 0-5; built-in plays 1-125 then
// custom 0-23), skipping what does not resolve, wrapping; 0 when there is none.
PLAY_REF PlayEditor_NextSet(PLAY_REF ref, int32_t way);
PLAY_REF PlayEditor_NextPlay(PLAY_REF ref, int32_t way);
PLAY_REF PlayEditor_NextPlayOfSet(PLAY_REF ref, PLAY_REF set);
PLAY_REF PlayEditor_PrevPlayOfSet(PLAY_REF ref, PLAY_REF set);

// ---- Drawing ----
void PlayEditor_DrawRing(const VECTOR4* position, const VECTOR4* colour);
void PlayEditor_DrawMarker(int32_t slot, const VECTOR4* position, int32_t selected, int32_t hasBall);
// A dark box from (x - 10, y - 10) with one line per entry (at most 15, 20 apart): the button's
// glyph and the entry's text. The lines drawn.
int32_t PlayEditor_DrawLegend(float x, float y, const PLAYEDITOR_LEGEND_ENTRY* legend);
