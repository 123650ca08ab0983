/*
 * Runs the play editor's session out of one global record, g_editor, which nearly every function
 * here reads or writes. PlayEditor_Open fills it (working playbook, scratch records, models,
 * camera, hint word) and pushes the setup mode; PlayEditor_Close unwinds the modes and then
 * releases what Open took. In between, PlayEditor_Update turns menu buttons into input flags and
 * hands them to the top mode, while PlayEditor_Draw walks the stack downwards until a mode reports
 * that it drew. PlayEditor_SetupView derives the view heading from the orbit camera, and the stick
 * and marker code reuse that heading so that movement follows the screen. The remaining functions
 * are services for the modes: stepping through sets and plays, popups and hints, court markers,
 * legends, saving and identifiers.
 */
#include "basketball/code/ai/playedit/playeditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/playedit/editormodes.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/floormarkers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/profile.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "basketball/code/orbitcamera.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kSourcePath = u"basketball/code/ai/playedit/playeditor";
constexpr int32_t kSourceLine = 1;
constexpr int32_t kGameTypePractice = 4;
constexpr int32_t kPickCone = 10012;  // 55 degrees
constexpr float kCursorSpeed = 900.0f;
// The editor's camera orbits the attacking half, starting from behind the half-court line.
constexpr VECTOR4 kFocus = {0.0f, 0.0f, 708.0f, 1.0f};
constexpr float kOrbitDistance = 2005.0f;
constexpr int32_t kOrbitPitch = 7646;
constexpr float kOrbitEyeHeightMax = 1500.0f;
constexpr float kFrameTime = 1.0f / 60.0f;

// The mode pointers are borrowed: popping or closing calls Exit on a mode but does not delete it.
// The two scratch records are owned heap blocks, null outside a session or when the allocation
// failed. The marker and ring point into the loaded package and must not be used once it is
// unloaded.
struct PLAY_EDITOR {
    bool open;
    PlayEditor::EditorMode* stack[PLAYEDITOR_STACK_DEPTH];
    int32_t top;  // -1 when empty
    PLAY_DATA* scratchPlay;
    PLAYBOOK_SET* scratchSet;
    // Either PLAYEDITOR_HINT_DONE or a set of hint bits. DONE is -1, so every bit reads as set in
    // it, and code that cares about the difference must compare with DONE before testing a bit.
    int32_t hintWord;
    // Carries the hint word from one session to the next when there is no current profile to keep
    // it.
    int32_t savedHintWord;
    ANGLE16 heading;
    MODEL_INSTANCE* marker;
    MODEL_INSTANCE* ring;
    PLAY_REF selectedSet;
    PLAY_REF selectedPlay;
    int32_t prompt;
    ORBIT_CAMERA camera;
    ORBIT_CAMERA_CONFIG cameraConfig;
};
PLAY_EDITOR g_editor = {false, {}, -1, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0, 0, {}, {}};

constexpr uint32_t kPositionLabels[PLAY_PLAYERS] = {0xe26acc9du, 0x3e61556fu, 0xc3c2434bu, 0x1fc9dab9u, 0xd07ce977u};

// Editor order of references: built-in entries, then custom ones.
struct REF_ORDER {
    int32_t firstBuiltIn;
    int32_t builtIn;
    int32_t custom;
};
// Entry 0 is a valid built-in set, but built-in plays start at entry 1, hence the different first
// index and the count reduced by one. With 24 built-in sets, position 23 is built-in set 23 and
// position 24 is custom set 0; with 125 built-in plays, position 0 is play 1 and position 125 is
// custom play 0.
constexpr REF_ORDER kSetOrder = {0, PLAY_BUILTIN_SETS, PLAYBOOK_SETS};
constexpr REF_ORDER kPlayOrder = {1, PLAY_BUILTIN_ENTRIES - 1, PLAYBOOK_PLAYS};

PLAY_REF RefAt(const REF_ORDER& order, int32_t i)
{
    return i < order.builtIn ? PlayRef_Make(PLAY_SOURCE_BUILTIN, order.firstBuiltIn + i)
                             : PlayRef_Make(PLAY_SOURCE_CUSTOM, i - order.builtIn);
}

// The inverse of RefAt. A reference outside the order, such as built-in play 0, gives -1, which
// Step takes as having no starting position.
int32_t PositionOf(const REF_ORDER& order, PLAY_REF ref)
{
    const int32_t index = PlayRef_GetIndex(ref);
    switch (PlayRef_GetSource(ref)) {
    case PLAY_SOURCE_BUILTIN:
        return index >= order.firstBuiltIn && index < order.firstBuiltIn + order.builtIn ? index - order.firstBuiltIn : -1;
    case PLAY_SOURCE_CUSTOM: return index < order.custom ? order.builtIn + index : -1;
    default: return -1;
    }
}

PLAY_REF Step(const REF_ORDER& order, PLAY_REF ref, int32_t way, bool sets)
{
    const int32_t total = order.builtIn + order.custom;
    int32_t at = PositionOf(order, ref);
    // An unknown start is placed so that the first step lands on an end of the order: forwards
    // from total - 1 wraps to 0, backwards from 0 wraps to total - 1.
    if (at < 0) at = way > 0 ? total - 1 : 0;
    for (int32_t n = 0; n < total; ++n) {
        // Adding total keeps the left side of % from going negative: with 30 entries, stepping
        // back from 0 gives (0 - 1 + 30) % 30 = 29. The loop makes total steps, so the starting
        // entry is tried last and is returned when nothing else resolves.
        at = (at + (way > 0 ? 1 : -1) + total) % total;
        const PLAY_REF candidate = RefAt(order, at);
        if (sets ? Set_Get(candidate) != nullptr : Play_Get(candidate) != nullptr) return candidate;
    }
    return 0;
}

// Walks all plays in editor order and returns the next one whose set matches. The starting play is
// tested last, so it comes back when it is the set's sole play; 0 means the set has none.
PLAY_REF StepOfSet(PLAY_REF ref, PLAY_REF set, int32_t way)
{
    PLAY_REF at = ref;
    // The count ends the walk when ref itself does not resolve, because then no step ever comes
    // back to it and the at == ref test below cannot fire.
    for (int32_t n = 0; n <= kPlayOrder.builtIn + kPlayOrder.custom; ++n) {
        at = PlayEditor_NextPlay(at, way);
        if (at == 0) return 0;
        const PLAY_DATA* play = Play_Get(at);
        if (play != nullptr && play->set == set) return at;
        if (at == ref) return 0;
    }
    return 0;
}

ZQSTATICCONTEXT& Context()
{
    static ZQSTATICCONTEXT context;
    return context;
}

PlayEditor::CameraMode& Camera()
{
    static PlayEditor::CameraMode mode;
    return mode;
}

MODEL_INSTANCE* FindModel(NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, PLAYEDITOR_PACKAGE, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
}

// Returns a zero-filled block from the game heap, or null when the allocation fails. No
// constructor runs, so T must be usable as all-zero bytes; pointers into the record itself have to
// be set afterwards.
template <typename T>
T* TakeRecord()
{
    void* block = Main_GetGameHeap()->Alloc(sizeof(T), 4, HEAP_MODE_DEFAULT, nullptr, 0);
    if (block != nullptr) std::memset(block, 0, sizeof(T));
    return static_cast<T*>(block);
}

void GiveBack(void* block)
{
    if (block != nullptr) Main_GetGameHeap()->Free(block, nullptr, 0);
}

}  // namespace

void PlayEditor_ResetScratchSet()
{
    PLAYBOOK_SET* s = g_editor.scratchSet;
    if (s == nullptr) return;
    // The handle has to be released before the memset, which would otherwise overwrite it and lose
    // what it refers to. The memset also clears the name pointer, so it is aimed at the record's
    // own buffer again below.
    TextHandle_Release(&s->set.text);
    std::memset(static_cast<void*>(s), 0, sizeof *s);
    s->set.name = s->nameBuffer;
    const PLAY_SET* first = PlaySet_GetBuiltIn(0);
    if (first != nullptr) {
        s->set.ballSlot = first->ballSlot;
        std::memcpy(s->set.spots, first->spots, sizeof s->set.spots);
    }
}

namespace {

// The menu layer's buttons as the editor's input flags: primary is accept and secondary back
// (unless the camera button is down), the directions the four pick directions.
uint32_t InputFlags()
{
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    if (menu == nullptr) return 0;
    const uint32_t b = Menu_GetPadButtons(menu, Menu_GetPad(menu), 0);
    uint32_t flags = b & 0x83f0u;  // the other buttons keep their bits
    if (b & MENU_BUTTON_SELECT) flags |= PLAYEDITOR_INPUT_CAMERA;
    // While the camera button is down, accept and back are withheld, so the press that switches
    // the camera mode cannot also confirm or cancel something in the mode that receives these
    // flags.
    if (!(flags & PLAYEDITOR_INPUT_CAMERA)) {
        // The comparison with the whole mask requires every bit of it to be down, where a plain &
        // test would accept any one of them.
        if ((b & MENU_BUTTON_PRIMARY) == MENU_BUTTON_PRIMARY) flags |= PLAYEDITOR_INPUT_ACCEPT;
        if ((b & MENU_BUTTON_SECONDARY) == MENU_BUTTON_SECONDARY) flags |= PLAYEDITOR_INPUT_BACK;
    }
    if (b & MENU_BUTTON_RIGHT) flags |= 0x400u;
    if (b & MENU_BUTTON_LEFT) flags |= 0x800u;
    if (b & MENU_BUTTON_UP) flags |= 0x1000u;
    if (b & MENU_BUTTON_DOWN) flags |= 0x2000u;
    return flags;
}

// Either outcome stops PlayEditor_Update from asking again: answer 0 sets the ASKED bit, and any
// other answer stores DONE.
void AskWalkthrough()
{
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const POPUP_OPTION options[] = {{TEXT_HANDLE(PLAYEDITOR_WALKTHROUGH_YES_TEXT), 0},
                                    {TEXT_HANDLE(PLAYEDITOR_WALKTHROUGH_NO_TEXT), 1},
                                    {TEXT_HANDLE(), 0}};
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(), options, nullptr, nullptr, 0, -1, nullptr, 0, 0);
    Popup_Release(&popup);
    if (answer == 0)
        g_editor.hintWord |= PLAYEDITOR_HINT_ASKED;
    else
        g_editor.hintWord = PLAYEDITOR_HINT_DONE;  // declined for good: the profile keeps it
}

constexpr uint32_t kMarkerNormal = 0xffc0c0c0u;
constexpr uint32_t kMarkerSelected = 0xffffff00u;

// Packs alpha, x, y and z from the top byte down, clamping each to 0-1 first so that no component
// spills into its neighbour. {1, 0.5, 0, 1} becomes 0xffff8000, since 127.5 rounds to 128.
uint32_t ColourWord(const VECTOR4& c)
{
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.w) << 24 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

// Every node of a model at a floor point, raised and turned about the vertical.
void PlaceModel(MODEL_INSTANCE* model, const VECTOR4* at, float raise, ANGLE16 heading)
{
    Model_ResetNodeMatrices(model);
    const float r = static_cast<float>(heading) * MATH_ANGLE_TO_RADIANS;
    const float c = std::cos(r), s = std::sin(r);
    // The translation sits in the last row, so the third row is where the model's own z axis ends
    // up: (sin, 0, cos). A heading of 16384, a quarter turn, points it along +x, the same
    // convention PlayEditor_MoveCursor uses for its angle.
    for (uint32_t i = 0; i < model->nodeCount; ++i)
        model->nodes[i].local = MATRIX4{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {at->x, at->y + raise, at->z, 1}}};
    Model_UpdateSkins(model);
}

PROFILE_SLOT* CurrentProfile()
{
    const int32_t slot = Profile_GetCurrentSlotIndex();
    return slot >= 0 ? Profile_GetSlot(slot) : nullptr;
}

}  // namespace

// The flags are ignored because PlayEditor_Update itself handles the button that leaves this mode;
// the orbit camera reads the pad directly. Stick input therefore turns the view while this mode is
// on top.
void PlayEditor::CameraMode::Update(uint32_t input, float dt)
{
    (void)input;
    OrbitCamera_Update(&g_editor.camera, PlayEditor_GetPad(), dt, nullptr, 0);
}

// ---- Session queries ----

int32_t PlayEditor_IsSession()
{
    const int32_t kind = GameSettings_GetPracticeKind();
    return GameSettings_GetGameType() == kGameTypePractice && (kind == -1 || kind == 5) ? 1 : 0;
}

int32_t PlayEditor_IsRunningPlay()
{
    const PlayEditor::EditorMode* top = PlayEditor_GetTopMode();
    return PlayEditor_IsSession() && top != nullptr && top->kind == PLAYEDITOR_MODE_RUN_PLAY ? 1 : 0;
}

// Within a session this is the opposite of PlayEditor_IsRunningPlay, and an empty mode stack
// counts as editing. Outside a session both return 0.
int32_t PlayEditor_IsEditing()
{
    const PlayEditor::EditorMode* top = PlayEditor_GetTopMode();
    return PlayEditor_IsSession() && (top == nullptr || top->kind != PLAYEDITOR_MODE_RUN_PLAY) ? 1 : 0;
}

int32_t PlayEditor_IsWalkthroughDone() { return g_editor.hintWord == PLAYEDITOR_HINT_DONE ? 1 : 0; }
int32_t PlayEditor_GetHintWord() { return g_editor.hintWord; }
void PlayEditor_SetHintWord(int32_t word) { g_editor.hintWord = word; }
void PlayEditor_ResetModuleForTest()
{
    g_editor.hintWord = 0;
    g_editor.savedHintWord = 0;
}
int32_t PlayEditor_IsOpen() { return g_editor.open ? 1 : 0; }

// ---- Gameplay hooks ----

void PlayEditor_Open()
{
    if (!PlayEditor_IsSession() || g_editor.open) return;
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    if (menu != nullptr && Menu_GetPad(menu) >= 0) GameSettings_SetControllerSide(Menu_GetPad(menu), 0);
    Playbook_OpenWorkingCopy();
    Playbook_UseWorkingCopy();
    // The scratch records must exist before the setup mode is pushed at the end, since modes reach
    // them through the getters. Either may stay null if the heap is exhausted.
    g_editor.scratchPlay = TakeRecord<PLAY_DATA>();
    if (g_editor.scratchPlay != nullptr) g_editor.scratchPlay->name = g_editor.scratchPlay->nameBuffer;
    g_editor.scratchSet = TakeRecord<PLAYBOOK_SET>();
    PlayEditor_ResetScratchSet();

    LOADING_THREAD* loading = Loading_GetManager();
    Loading_LoadStaticContext(loading, &Context(), PLAYEDITOR_PACKAGE, PLAYEDITOR_FILE_NAME, nullptr, nullptr, nullptr,
                              nullptr, nullptr, kSourcePath, kSourceLine);
    // The load must have finished before FindModel looks the models up by name in the package.
    Loading_WaitIdle(loading);
    // A model the archive lacks is simply not drawn.
    g_editor.marker = FindModel(PLAYEDITOR_MARKER_MODEL);
    g_editor.ring = FindModel(PLAYEDITOR_RING_MODEL);

    // A private copy of the default configuration, so the raised eye limit does not leak into
    // other users of the orbit camera. It lives in g_editor because the camera is given its
    // address.
    g_editor.cameraConfig = *OrbitCamera_GetDefaultConfig();
    g_editor.cameraConfig.eyeHeightMax = kOrbitEyeHeightMax;
    OrbitCamera_Start(&g_editor.camera, -1, kOrbitDistance, 0, kOrbitPitch, &g_editor.cameraConfig, nullptr);
    // Both the target and its smoothed value are set, so the view starts on the focus point
    // instead of gliding to it. The single update that follows moves the camera on by one frame
    // before the first view is requested.
    g_editor.camera.target = g_editor.camera.smoothedTarget = kFocus;
    OrbitCamera_Update(&g_editor.camera, PlayEditor_GetPad(), kFrameTime, nullptr, 0);
    g_editor.heading = 0;
    g_editor.selectedSet = g_editor.selectedPlay = 0;
    PROFILE_SLOT* profile = CurrentProfile();
    // The profile's stored word wins. Without a profile, the word kept by the last
    // PlayEditor_Close is used, so the walkthrough is not offered again in each session.
    g_editor.hintWord = profile != nullptr ? Profile_GetPlayEditorHint(profile) : g_editor.savedHintWord;
    // The stack has to be empty and the session marked open before the first push, because
    // PlayEditor_PushMode runs the mode's Enter at once.
    g_editor.top = -1;
    g_editor.open = true;
    PlayEditor_PushMode(PlayEditor_GetSetupMode());
    PlayEditor_HidePlayers(PLAYEDITOR_HIDDEN_PLAYERS, PLAYEDITOR_HIDDEN_PLAYERS);
}

void PlayEditor_Close()
{
    if (!g_editor.open) return;
    // The word is kept both here and in the profile, if there is one. The modes are then exited
    // from the top down, without the Activate calls PlayEditor_PopMode makes, and while the
    // working playbook, scratch records and models still exist for their Exit to use.
    g_editor.savedHintWord = g_editor.hintWord;
    PROFILE_SLOT* profile = CurrentProfile();
    if (profile != nullptr) Profile_SetPlayEditorHint(profile, g_editor.hintWord);
    while (g_editor.top >= 0) g_editor.stack[g_editor.top--]->Exit();
    Playbook_CloseWorkingCopy();
    // GiveBack frees raw memory and runs no destructor, so the text handles inside the records
    // must be released first.
    if (g_editor.scratchSet != nullptr) TextHandle_Release(&g_editor.scratchSet->set.text);
    if (g_editor.scratchPlay != nullptr) TextHandle_Release(&g_editor.scratchPlay->text);
    GiveBack(g_editor.scratchSet);
    GiveBack(g_editor.scratchPlay);
    g_editor.scratchSet = nullptr;
    g_editor.scratchPlay = nullptr;
    // The pointers are dropped before the package that holds the models is unloaded. The draw
    // functions treat null as nothing to draw.
    g_editor.marker = g_editor.ring = nullptr;
    Loading_UnloadByName(Loading_GetManager(), nullptr, PLAYEDITOR_PACKAGE, nullptr);
    OrbitCamera_Clear(&g_editor.camera);
    PlayEditor_HidePlayers(0, 0);
    g_editor.open = false;
}

void PlayEditor_HidePlayers(int32_t home, int32_t away)
{
    GAME_SETTINGS_WORDS* words = GameSettings_GetWords();
    words->hiddenCounts[0] = home;
    words->hiddenCounts[1] = away;
}

void PlayEditor_Update(float dt)
{
    if (!g_editor.open || !PlayEditor_IsSession()) return;
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    // An open popup freezes the editor: no mode sees input and the panel is not fed until it is
    // gone.
    if (menu != nullptr && menu->popup != nullptr) return;
    if (g_editor.hintWord != PLAYEDITOR_HINT_DONE && !(g_editor.hintWord & PLAYEDITOR_HINT_ASKED)) AskWalkthrough();
    const uint32_t input = InputFlags();
    PlayEditor::EditorMode* top = PlayEditor_GetTopMode();
    // The camera button toggles the camera mode on top of the current mode, except while a play is
    // running. The top is fetched again afterwards, so the new top mode gets this same frame's
    // flags.
    if (input & PLAYEDITOR_INPUT_CAMERA) {
        if (top != nullptr && top->kind == PLAYEDITOR_MODE_CAMERA) {
            PlayEditor_PopMode();
        } else if (top == nullptr || top->kind != PLAYEDITOR_MODE_RUN_PLAY) {
            PlayEditor_PushMode(&Camera());
        }
        top = PlayEditor_GetTopMode();
    }
    if (top != nullptr) top->Update(input, dt);
    PlayEditor_FeedPanel();
}

// Starts at the top and goes down until a mode returns nonzero. The camera mode returns 0, so the
// mode it covers stays visible beneath it.
void PlayEditor_Draw()
{
    if (!g_editor.open) return;
    for (int32_t i = g_editor.top; i >= 0; --i)
        if (g_editor.stack[i]->Draw(50.0f, 70.0f)) break;
}

void PlayEditor_SetupView(CAMERA_VIEW* view)
{
    const ORBIT_CAMERA& c = g_editor.camera;
    if (c.config == nullptr) return;  // no session camera
    View_LookAt(view, &c.smoothedEye, &c.smoothedTarget);
    // Uses the smoothed eye and target, the ones the picture is made from, so stick directions
    // match what is on screen even while the camera is still settling. With x passed first,
    // heading 0 faces +z.
    g_editor.heading = Math_Atan2ToAngle(c.smoothedTarget.x - c.smoothedEye.x, c.smoothedTarget.z - c.smoothedEye.z);
}

ANGLE16 PlayEditor_GetHeading() { return g_editor.heading; }

// ---- The mode stack ----

void PlayEditor_PushMode(PlayEditor::EditorMode* mode)
{
    // A push onto a full stack is silently dropped and Enter is not called: with a depth of 6, a
    // seventh mode is refused.
    if (mode == nullptr || g_editor.top + 1 >= PLAYEDITOR_STACK_DEPTH) return;
    if (g_editor.top >= 0) g_editor.stack[g_editor.top]->Activate(0);
    // The mode is on the stack before its Enter runs, so Enter already sees itself as the top and
    // anything it pushes lands above it.
    g_editor.stack[++g_editor.top] = mode;
    mode->Enter();
}

void PlayEditor_PopMode()
{
    if (g_editor.top < 0) return;
    PlayEditor::EditorMode* leaving = g_editor.stack[g_editor.top];
    // The leaving mode is still the top during its Activate(0) and Exit. The mode beneath is told
    // it is active again after the slot has been cleared.
    leaving->Activate(0);
    leaving->Exit();
    g_editor.stack[g_editor.top--] = nullptr;
    if (g_editor.top >= 0) g_editor.stack[g_editor.top]->Activate(1);
}

PlayEditor::EditorMode* PlayEditor_GetModeAt(int32_t index)
{
    return index >= 0 && index <= g_editor.top ? g_editor.stack[index] : nullptr;
}
PlayEditor::EditorMode* PlayEditor_GetTopMode() { return g_editor.top >= 0 ? g_editor.stack[g_editor.top] : nullptr; }
int32_t PlayEditor_GetStackDepth() { return g_editor.top + 1; }

// ---- Records and models ----

PLAY_DATA* PlayEditor_GetScratchPlay() { return g_editor.scratchPlay; }
PLAYBOOK_SET* PlayEditor_GetScratchSet() { return g_editor.scratchSet; }
MODEL_INSTANCE* PlayEditor_GetMarkerModel() { return g_editor.marker; }
MODEL_INSTANCE* PlayEditor_GetRingModel() { return g_editor.ring; }

// ---- Court helpers ----

void PlayEditor_MoveCursor(VECTOR4* point, float speed, ANGLE16 angle, float dt, int32_t wide)
{
    // Squaring the speed gives finer control at small tilts. At 1/60 s a full tilt moves the point
    // 15 cm, while half speed moves it 0.25 x 15 = 3.75 cm.
    const float step = speed * speed * dt * kCursorSpeed;
    const float radians = static_cast<float>(angle) * MATH_ANGLE_TO_RADIANS;
    point->x += std::sin(radians) * step;
    point->z += std::cos(radians) * step;
    // Wide extends x on both sides, to 1080.2, but z at the far end alone, to 1737.36; the lower z
    // limit stays 0 either way.
    const float extra = wide ? PLAYEDITOR_CURSOR_WIDE : 0.0f;
    point->x = std::clamp(point->x, -(PLAYEDITOR_CURSOR_X + extra), PLAYEDITOR_CURSOR_X + extra);
    point->z = std::clamp(point->z, 0.0f, PLAYEDITOR_CURSOR_Z + extra);
}

// Height is ignored, so points at different y over the same floor spot are 0 apart.
float PlayEditor_FloorDistance(const VECTOR4* a, const VECTOR4* b)
{
    const float dx = a->x - b->x, dz = a->z - b->z;
    return std::sqrt(dx * dx + dz * dz);
}

void PlayEditor_ReadStick(float* speed, ANGLE16* angle)
{
    const int32_t pad = PlayEditor_GetPad();
    // Clamping up to 0.2 makes the dead zone: anything below it yields speed 0, and the rest is
    // stretched to 0-1, so a magnitude of 0.6 gives 0.5. Without a pad the speed is 0 and the
    // angle is just the view heading.
    const float magnitude = std::clamp(pad >= 0 ? Pad_GetStickMagnitude(pad, 0) : 0.0f, 0.2f, 1.0f);
    if (speed != nullptr) *speed = (magnitude - 0.2f) / 0.8f;
    if (angle != nullptr) *angle = static_cast<ANGLE16>((pad >= 0 ? Pad_GetStickAngle(pad, 0) : 0) + g_editor.heading);
}

void PlayEditor_MoveCursor(VECTOR4* point, float dt, int32_t wide)
{
    float speed = 0.0f;
    ANGLE16 angle = 0;
    PlayEditor_ReadStick(&speed, &angle);
    PlayEditor_MoveCursor(point, speed, angle, dt, wide);
}

int32_t PlayEditor_GetPad()
{
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    return menu != nullptr ? Menu_GetPad(menu) : -1;
}

// ---- Menus, prompts and hints ----

int32_t PlayEditor_ShowPopup(const POPUP_OPTION* choices, int32_t prompt, uint32_t title)
{
    // The prompt is set before the popup blocks for its answer and is not restored afterwards, so
    // a caller that wants its old prompt back must set it again.
    g_editor.prompt = prompt;
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(title), choices, nullptr, nullptr, 1, -1, nullptr, 0, 0);
    Popup_Release(&popup);
    return answer;
}

void PlayEditor_SetPrompt(int32_t prompt) { g_editor.prompt = prompt; }
int32_t PlayEditor_GetPrompt() { return g_editor.prompt; }

void PlayEditor_ShowHint(int32_t bit)
{
    // With no bit set, the search below would never find one to stop at. For a real bit the
    // position picks the text: 0x10 is bit 4, giving PLAYEDITOR_HINT_TEXT0 + 8. Were several bits
    // passed, the lowest would decide.
    if (bit == 0) return;
    int32_t index = 0;
    while (!((bit >> index) & 1)) ++index;
    Popup_ShowMessage(nullptr, TEXT_HANDLE(PLAYEDITOR_HINT_TEXT0 + 2u * static_cast<uint32_t>(index)), -1);
}

void PlayEditor_MarkHint(int32_t bit)
{
    if (g_editor.hintWord == PLAYEDITOR_HINT_DONE || (g_editor.hintWord & bit) || bit == 0) return;
    g_editor.hintWord |= bit;
    PlayEditor_ShowHint(bit);
}

int32_t PlayEditor_IsWalkthroughRunning()
{
    // DONE needs its own test because -1 contains the ASKED bit too.
    return g_editor.hintWord != PLAYEDITOR_HINT_DONE && (g_editor.hintWord & PLAYEDITOR_HINT_ASKED) ? 1 : 0;
}

int32_t PlayEditor_HasHint(int32_t bit) { return (g_editor.hintWord & bit) == bit ? 1 : 0; }

TEXT_HANDLE PlayEditor_PositionLabel(int32_t slot)
{
    return slot >= 0 && slot < PLAY_PLAYERS ? TEXT_HANDLE(kPositionLabels[slot]) : TEXT_HANDLE();
}

// ---- Selection ----

void PlayEditor_SelectSet(PLAY_REF set)
{
    g_editor.selectedSet = set;
    // The search starts after the selected play, so selecting the set that play already belongs to
    // moves on to the set's next play. The selection becomes 0 when the set has no plays.
    g_editor.selectedPlay = PlayEditor_NextPlayOfSet(g_editor.selectedPlay, set);
}

void PlayEditor_SelectPlay(PLAY_REF play)
{
    g_editor.selectedPlay = play;
    const PLAY_DATA* record = play != 0 ? Play_Get(play) : nullptr;
    // The set follows the play. Clearing the play, or choosing one that does not resolve, leaves
    // the selected set as it was.
    if (record != nullptr) g_editor.selectedSet = record->set;
}

PLAY_REF PlayEditor_GetSelectedSet() { return g_editor.selectedSet; }
PLAY_REF PlayEditor_GetSelectedPlay() { return g_editor.selectedPlay; }
PLAY_REF PlayEditor_NextSet(PLAY_REF ref, int32_t way) { return Step(kSetOrder, ref, way, true); }
PLAY_REF PlayEditor_NextPlay(PLAY_REF ref, int32_t way) { return Step(kPlayOrder, ref, way, false); }
PLAY_REF PlayEditor_NextPlayOfSet(PLAY_REF ref, PLAY_REF set) { return StepOfSet(ref, set, 1); }
PLAY_REF PlayEditor_PrevPlayOfSet(PLAY_REF ref, PLAY_REF set) { return StepOfSet(ref, set, -1); }

// ---- Drawing ----

void PlayEditor_DrawRing(const VECTOR4* position, const VECTOR4* colour)
{
    MODEL_INSTANCE* ring = g_editor.ring;
    if (ring == nullptr || position == nullptr || colour == nullptr) return;
    PlaceModel(ring, position, 0.0f, 0);
    Marker_DrawModel(ring, ColourWord(*colour));
}

void PlayEditor_DrawMarker(int32_t slot, const VECTOR4* position, int32_t selected, int32_t hasBall)
{
    MODEL_INSTANCE* marker = g_editor.marker;
    if (marker == nullptr || position == nullptr) return;
    // One marker instance serves all slots, so the ball node has to be shown or hidden afresh on
    // each call; otherwise it would keep the state of the slot drawn before.
    for (uint32_t i = 0; i < marker->nodeCount; ++i) {
        SCENE_NODE& node = marker->nodes[i];
        if (node.nameHash != PLAYEDITOR_BALL_NODE) continue;
        node.flags = hasBall ? node.flags & ~static_cast<uint32_t>(NODE_HIDDEN) : node.flags | NODE_HIDDEN;
    }
    // Each slot gets its own height, from 3.2 for slot 0 to 3.6 for slot 4, so markers on the same
    // spot do not lie in one plane. The heading turns them with the view.
    PlaceModel(marker, position, 3.2f + 0.1f * static_cast<float>(slot), g_editor.heading);
    Marker_DrawModel(marker, selected ? kMarkerSelected : kMarkerNormal);
    SCENE_NODE* label = Scene_FindTextByName(marker, PLAYEDITOR_MARKER_LABEL_NODE);
    if (label == nullptr) return;  // a marker without a text node shows no position
    SCENE_TEXT_FIELD field;
    Scene_ReadTextAttributes(marker, label, &field);
    const TEXT_HANDLE format(PLAYEDITOR_MARKER_LABEL_TEXT), name = PlayEditor_PositionLabel(slot);
    // The argument list holds the address of name, so name must stay alive until the text has been
    // formatted.
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TEXT_HANDLE text;
    TextHandle_MakeFormatted(&text, &format, args);
    Menu_SetItemText(&field, text);
    TextHandle_Release(&text);
}

int32_t PlayEditor_NextSlot(int32_t slot) { return slot >= PLAY_PLAYERS - 1 ? 0 : slot + 1; }

int32_t PlayEditor_PickInDirection(const VECTOR4* spots, int32_t current, int32_t direction, ANGLE16 heading)
{
    if (current < 0 || current >= PLAY_PLAYERS) return current;
    // Screen directions on the floor: right of the view, left, back toward the camera, forward.
    static const ANGLE16 kTurn[4] = {16384, -16384, 32768, 0};
    if (direction < 0 || direction > 3) return current;
    // With heading 0, direction 0 wants angle 16384, which is +x. A spot diagonally ahead at 8192
    // is 8192 off and qualifies; one straight ahead at 0 is 16384 off and does not. The cones are
    // wider than a quarter turn, so a diagonal spot can be reached by two directions.
    const ANGLE16 wanted = heading + kTurn[direction];
    int32_t order[PLAY_PLAYERS - 1];
    int32_t n = 0;
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i)
        if (i != current) order[n++] = i;
    // Nearest first, so the loop below returns the closest spot inside the cone, not the best
    // aligned one. The stable sort settles equal distances in favour of the lower slot.
    std::stable_sort(order, order + n, [&](int32_t a, int32_t b) {
        return PlayEditor_FloorDistance(&spots[a], &spots[current]) < PlayEditor_FloorDistance(&spots[b], &spots[current]);
    });
    for (int32_t k = 0; k < n; ++k) {
        const VECTOR4& s = spots[order[k]];
        const ANGLE16 toward = Math_Atan2ToAngle(s.x - spots[current].x, s.z - spots[current].z);
        // Going through 16 bits folds the difference into -32768..32767, so angles on either side
        // of the wrap compare as close. For 32000 against -32000 the difference 64000 becomes
        // -1536, which is inside the cone.
        const int16_t off = static_cast<int16_t>(static_cast<uint16_t>(toward - wanted));
        if (off >= -kPickCone && off <= kPickCone) return order[k];
    }
    return current;
}

// ---- Legend and glyphs ----

namespace {

// The buttons a legend may name, in the order of their glyph texts.
constexpr uint32_t kGlyphButtons[] = {0x4, 0x8, 0x10, 0x20, 0x100, 0x200, 0x40, 0x80, 0x400, 0x800, 0x2000, 0x1000, 0x2};
static_assert(sizeof kGlyphButtons / sizeof kGlyphButtons[0] == 13);

constexpr float kLegendWidth = 200.0f;
constexpr float kLegendLine = 20.0f;
constexpr float kLegendMargin = 10.0f;
constexpr float kLegendTextX = 40.0f;  // the entry's text right of its glyph
constexpr uint32_t kLegendTextColour = 0xffffffffu;

void DrawLegendText(TEXT_HANDLE text, float x, float y)
{
    if (text.word == 0) return;
    const VECTOR4 at = {x, y, 0.0f, 1.0f};
    Gui_DrawTextAt(text, &at, 0, 1.0f, 1.0f, 0, kLegendTextColour, 0);
}

}  // namespace

// The row number selects the text, so reordering kGlyphButtons changes the glyphs: 0x2000 is row
// 10 and gives PLAYEDITOR_GLYPH_TEXT0 + 20. The match is exact, so a combination of buttons gets
// the unknown glyph.
TEXT_HANDLE PlayEditor_ButtonGlyph(uint32_t flag)
{
    for (uint32_t i = 0; i < sizeof kGlyphButtons / sizeof kGlyphButtons[0]; ++i)
        if (kGlyphButtons[i] == flag) return TEXT_HANDLE(PLAYEDITOR_GLYPH_TEXT0 + 2u * i);
    return TEXT_HANDLE(PLAYEDITOR_UNKNOWN_GLYPH_TEXT);
}

int32_t PlayEditor_DrawLegend(float x, float y, const PLAYEDITOR_LEGEND_ENTRY* legend)
{
    if (legend == nullptr) return 0;
    int32_t lines = 0;
    while (lines < PLAYEDITOR_LEGEND_LINES && legend[lines].button != 0) ++lines;
    // The height covers the lines plus a margin above and below: three entries give 20 x 3 + 20 =
    // 80. An empty legend still draws a box 20 high, whereas a null one draws nothing.
    Gui_DrawSolidQuad(PLAYEDITOR_LEGEND_BOX_COLOUR, x - kLegendMargin, y - kLegendMargin, 0.0f, kLegendWidth,
                      kLegendLine * static_cast<float>(lines) + 2.0f * kLegendMargin);
    for (int32_t i = 0; i < lines; ++i) {
        const float lineY = y + kLegendLine * static_cast<float>(i);
        DrawLegendText(PlayEditor_ButtonGlyph(legend[i].button), x, lineY);
        DrawLegendText(legend[i].text, x + kLegendTextX, lineY);
    }
    return lines;
}

// ---- Walkthrough and exit menu ----

namespace {

bool Confirm() { return Popup_AskYesNo(nullptr, TEXT_HANDLE(PLAYEDITOR_EXIT_CONFIRM_TEXT), -1) != 0; }

// The working playbook into a team record: the first empty one, else the one the user picks
// (cancelling keeps both).
bool SaveToTeam()
{
    int32_t team = Playbook_FindEmptyTeam();
    if (team < 0) {
        POPUP_OPTION choices[4] = {};  // two team records, the cancel row, the end
        // The array has four places, so at most two team rows may be written here; the cancel row
        // and the terminator take the next two.
        const int32_t n = Playbook_BuildTeamChoices(choices);
        choices[n] = POPUP_OPTION{TEXT_HANDLE(PLAYEDITOR_TEAM_CHOICE_CANCEL_TEXT), static_cast<int32_t>(PLAYBOOK_CHOICE_NONE)};
        choices[n + 1] = POPUP_OPTION{TEXT_HANDLE(), 0};
        team = PlayEditor_ShowPopup(choices, 27, PLAYEDITOR_TEAM_CHOICE_TITLE);
        // Catches the cancel row as well as a dismissed popup, before anything is overwritten.
        if (!Playbook_IsValidTeam(team)) return false;
    }
    Playbook_CopyWorkingToTeam(team);
    return true;
}

}  // namespace

void PlayEditor_SkipWalkthrough(MENU_CONTROLLER* menu)
{
    g_editor.hintWord = PLAYEDITOR_HINT_DONE;
    if (menu != nullptr) QuickNav_Close(menu);
}

int32_t PlayEditor_ExitMenu()
{
    static const POPUP_OPTION kRows[] = {{TEXT_HANDLE(PLAYEDITOR_EXIT_LEAVE_TEXT), PLAYEDITOR_EXIT_LEAVE},
                                         {TEXT_HANDLE(PLAYEDITOR_EXIT_CLEAR_TEXT), PLAYEDITOR_EXIT_CLEAR},
                                         {TEXT_HANDLE(PLAYEDITOR_EXIT_SAVE_TEXT), PLAYEDITOR_EXIT_SAVE},
                                         {TEXT_HANDLE(), 0}};
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    switch (PlayEditor_ShowPopup(kRows, 28, 0)) {
    case PLAYEDITOR_EXIT_LEAVE:
        if (!Confirm()) return 1;
        if (menu != nullptr) Menu_Pop(menu);
        return 0;
    case PLAYEDITOR_EXIT_CLEAR:
        // Acts on whichever playbook is current, which PlayEditor_Open made the working copy.
        if (Confirm()) Playbook_Clear(PLAYBOOK_Get(Playbook_GetCurrentIndex()));
        return 1;
    case PLAYEDITOR_EXIT_SAVE: {
        const PLAYBOOK* book = PLAYBOOK_Get(Playbook_GetCurrentIndex());
        // Plays alone are counted, so a playbook that holds sets but no play is turned away as
        // well.
        if (book == nullptr || book->playCount <= 0) {
            Popup_ShowMessage(nullptr, TEXT_HANDLE(PLAYEDITOR_NOTHING_TO_SAVE_TEXT), -1);
            return 1;
        }
        // The working playbook must be in a team record before the save screen opens, so a
        // cancelled team choice skips that screen. The editor stays open in both cases.
        if (SaveToTeam() && menu != nullptr) Menu_Push(menu, &MemoryCard_MenuSaveCustomPlaybook);
        return 1;
    }
    default: return 1;
    }
}

// ---- Names for the play text ----

namespace {

char g_identifier[PLAYEDITOR_IDENTIFIER_UNITS];

// A name cleaned into an identifier at `out`: letters upper-cased, digits kept, anything else "_".
int32_t CleanName(const char16_t* name, char* out, int32_t room)
{
    int32_t n = 0;
    // room includes the terminator, so at most room - 1 characters are written and longer names
    // are cut. A null name gives an empty string. The result is the length without the terminator:
    // "Horn 2b" becomes "HORN_2B" and returns 7.
    for (; name != nullptr && name[n] != 0 && n < room - 1; ++n) {
        const char16_t c = name[n];
        if (c >= u'a' && c <= u'z')
            out[n] = static_cast<char>(c - u'a' + 'A');
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            out[n] = static_cast<char>(c);
        else
            out[n] = '_';
    }
    out[n] = 0;
    return n;
}

// Returns the length written, or -1 for a set that is built-in, does not resolve or has no name;
// on -1 the buffer is untouched. "2-3 Zone" becomes "SET_2_3_ZONE", the prefix keeping the
// identifier from starting with a digit.
int32_t WriteSetIdentifier(PLAY_REF set, char* out, int32_t room)
{
    const PLAY_SET* record = PlayRef_IsCustom(set) ? Set_Get(set) : nullptr;
    if (record == nullptr || record->name == nullptr) return -1;
    int32_t at = 0;
    if (record->name[0] >= u'0' && record->name[0] <= u'9') {
        std::memcpy(out, "SET_", 4);
        at = 4;
    }
    return at + CleanName(record->name, out + at, room - at);
}

const char* Null()
{
    // Seven bytes cover the six characters and the terminator.
    std::memcpy(g_identifier, "<null>", 7);
    return g_identifier;
}

}  // namespace

const char* PlayEditor_SetIdentifier(PLAY_REF set)
{
    return WriteSetIdentifier(set, g_identifier, PLAYEDITOR_IDENTIFIER_UNITS) < 0 ? Null() : g_identifier;
}

const char* PlayEditor_PlayIdentifier(PLAY_REF play)
{
    const PLAY_DATA* record = PlayRef_IsCustom(play) ? Play_Get(play) : nullptr;
    if (record == nullptr) return Null();
    // The set's part goes first into the shared buffer and the play's name is appended: "Horn" and
    // "Down 1" give "HORN_DOWN_1". A custom play on a built-in set fails here and yields "<null>".
    int32_t at = WriteSetIdentifier(record->set, g_identifier, PLAYEDITOR_IDENTIFIER_UNITS);
    if (at < 0) return Null();
    // A set name that already fills the buffer leaves at = 63, so the separator is skipped and
    // CleanName, with room for one character, writes just the terminator.
    if (at < PLAYEDITOR_IDENTIFIER_UNITS - 1) g_identifier[at++] = '_';
    CleanName(record->name, g_identifier + at, PLAYEDITOR_IDENTIFIER_UNITS - at);
    return g_identifier;
}

int32_t PlayEditor_IsPractice() { return PlayEditor_IsSession(); }
