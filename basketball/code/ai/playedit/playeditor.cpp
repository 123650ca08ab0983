#include "basketball/code/ai/playedit/playeditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/playdata.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/shellgame.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/view.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kSourcePath = u"basketball/code/ai/playedit/playeditor";
constexpr int32_t kSourceLine = 1;
constexpr int32_t kGameTypePractice = 4;
constexpr int32_t kPickCone = 10012;  // 55 degrees
constexpr float kCursorSpeed = 900.0f;
// The editor's camera looks down on the attacking half from behind the half-court line.
constexpr VECTOR4 kFocus = {0.0f, 0.0f, 708.0f, 1.0f};
constexpr VECTOR4 kEye = {0.0f, 2005.0f, -450.0f, 1.0f};

struct PLAY_EDITOR {
    bool open;
    PlayEditor::EditorMode* stack[PLAYEDITOR_STACK_DEPTH];
    int32_t top;  // -1 when empty
    PLAY_DATA* scratchPlay;
    PLAYBOOK_SET* scratchSet;
    int32_t hintWord;
    int32_t savedHintWord;
    ANGLE16 heading;
    MODEL_INSTANCE* marker;
    MODEL_INSTANCE* ring;
};
PLAY_EDITOR g_editor = {false, {}, -1, nullptr, nullptr, 0, 0, 0, nullptr, nullptr};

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

// An empty custom set on the spots of the first built-in set (where a new set starts).
void ResetScratchSet()
{
    PLAYBOOK_SET* s = g_editor.scratchSet;
    if (s == nullptr) return;
    TextHandle_Release(&s->set.text);
    std::memset(static_cast<void*>(s), 0, sizeof *s);
    s->set.name = s->nameBuffer;
    const PLAY_SET* first = PlaySet_GetBuiltIn(0);
    if (first != nullptr) {
        s->set.ballSlot = first->ballSlot;
        std::memcpy(s->set.spots, first->spots, sizeof s->set.spots);
    }
}

// The menu layer's buttons as the editor's input flags: primary is accept and secondary back
// (unless the camera button is down), the directions the four pick directions.
uint32_t InputFlags()
{
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    if (menu == nullptr) return 0;
    const uint32_t b = Menu_GetPadButtons(menu, Menu_GetPad(menu), 0);
    uint32_t flags = b & 0x83f0u;  // the other buttons keep their bits
    if (b & MENU_BUTTON_SELECT) flags |= PLAYEDITOR_INPUT_CAMERA;
    if (!(flags & PLAYEDITOR_INPUT_CAMERA)) {
        if ((b & MENU_BUTTON_PRIMARY) == MENU_BUTTON_PRIMARY) flags |= PLAYEDITOR_INPUT_ACCEPT;
        if ((b & MENU_BUTTON_SECONDARY) == MENU_BUTTON_SECONDARY) flags |= PLAYEDITOR_INPUT_BACK;
    }
    if (b & MENU_BUTTON_RIGHT) flags |= 0x400u;
    if (b & MENU_BUTTON_LEFT) flags |= 0x800u;
    if (b & MENU_BUTTON_UP) flags |= 0x1000u;
    if (b & MENU_BUTTON_DOWN) flags |= 0x2000u;
    return flags;
}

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
        g_editor.hintWord |= 1;
    else
        g_editor.hintWord = PLAYEDITOR_HINT_DONE;  // declined for good: the profile keeps it
}

PROFILE_SLOT* CurrentProfile()
{
    const int32_t slot = Profile_GetCurrentSlotIndex();
    return slot >= 0 ? Profile_GetSlot(slot) : nullptr;
}

}  // namespace

void PlayEditor::CameraMode::Update(uint32_t input, float dt)
{
    // The orbit of the editor camera follows the pad; without a camera object there is none.
    (void)input;
    (void)dt;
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

int32_t PlayEditor_IsEditing()
{
    const PlayEditor::EditorMode* top = PlayEditor_GetTopMode();
    return PlayEditor_IsSession() && (top == nullptr || top->kind != PLAYEDITOR_MODE_RUN_PLAY) ? 1 : 0;
}

int32_t PlayEditor_IsWalkthroughDone() { return g_editor.hintWord == PLAYEDITOR_HINT_DONE ? 1 : 0; }
int32_t PlayEditor_GetHintWord() { return g_editor.hintWord; }
void PlayEditor_SetHintWord(int32_t word) { g_editor.hintWord = word; }
int32_t PlayEditor_IsOpen() { return g_editor.open ? 1 : 0; }

// ---- Gameplay hooks ----

void PlayEditor_Open()
{
    if (!PlayEditor_IsSession() || g_editor.open) return;
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    if (menu != nullptr && Menu_GetPad(menu) >= 0) GameSettings_SetControllerSide(Menu_GetPad(menu), 0);
    Playbook_OpenWorkingCopy();
    Playbook_UseWorkingCopy();
    g_editor.scratchPlay = TakeRecord<PLAY_DATA>();
    if (g_editor.scratchPlay != nullptr) g_editor.scratchPlay->name = g_editor.scratchPlay->nameBuffer;
    g_editor.scratchSet = TakeRecord<PLAYBOOK_SET>();
    ResetScratchSet();

    LOADING_THREAD* loading = Loading_GetManager();
    Loading_LoadStaticContext(loading, &Context(), PLAYEDITOR_PACKAGE, PLAYEDITOR_FILE_NAME, nullptr, nullptr, nullptr,
                              nullptr, nullptr, kSourcePath, kSourceLine);
    Loading_WaitIdle(loading);
    // A model the archive lacks is simply not drawn.
    g_editor.marker = FindModel(PLAYEDITOR_MARKER_MODEL);
    g_editor.ring = FindModel(PLAYEDITOR_RING_MODEL);

    g_editor.heading = 0;
    PROFILE_SLOT* profile = CurrentProfile();
    g_editor.hintWord = profile != nullptr ? Profile_GetPlayEditorHint(profile) : g_editor.savedHintWord;
    g_editor.top = -1;
    g_editor.open = true;
}

void PlayEditor_Close()
{
    if (!g_editor.open) return;
    g_editor.savedHintWord = g_editor.hintWord;
    PROFILE_SLOT* profile = CurrentProfile();
    if (profile != nullptr) Profile_SetPlayEditorHint(profile, g_editor.hintWord);
    while (g_editor.top >= 0) g_editor.stack[g_editor.top--]->Exit();
    Playbook_CloseWorkingCopy();
    if (g_editor.scratchSet != nullptr) TextHandle_Release(&g_editor.scratchSet->set.text);
    if (g_editor.scratchPlay != nullptr) TextHandle_Release(&g_editor.scratchPlay->text);
    GiveBack(g_editor.scratchSet);
    GiveBack(g_editor.scratchPlay);
    g_editor.scratchSet = nullptr;
    g_editor.scratchPlay = nullptr;
    g_editor.marker = g_editor.ring = nullptr;
    Loading_UnloadByName(Loading_GetManager(), nullptr, PLAYEDITOR_PACKAGE, nullptr);
    g_editor.open = false;
}

void PlayEditor_Update(float dt)
{
    if (!g_editor.open || !PlayEditor_IsSession()) return;
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    if (menu != nullptr && menu->popup != nullptr) return;
    if (g_editor.hintWord != PLAYEDITOR_HINT_DONE && !(g_editor.hintWord & 1)) AskWalkthrough();
    const uint32_t input = InputFlags();
    PlayEditor::EditorMode* top = PlayEditor_GetTopMode();
    if (input & PLAYEDITOR_INPUT_CAMERA) {
        if (top != nullptr && top->kind == PLAYEDITOR_MODE_CAMERA) {
            PlayEditor_PopMode();
        } else if (top == nullptr || top->kind != PLAYEDITOR_MODE_RUN_PLAY) {
            PlayEditor_PushMode(&Camera());
        }
        top = PlayEditor_GetTopMode();
    }
    if (top != nullptr) top->Update(input, dt);
}

void PlayEditor_Draw()
{
    if (!g_editor.open) return;
    for (int32_t i = g_editor.top; i >= 0; --i)
        if (g_editor.stack[i]->Draw(50.0f, 70.0f)) break;
}

void PlayEditor_SetupView(CAMERA_VIEW* view)
{
    View_LookAt(view, &kEye, &kFocus);
    g_editor.heading = Math_Atan2ToAngle(kFocus.x - kEye.x, kFocus.z - kEye.z);
}

ANGLE16 PlayEditor_GetHeading() { return g_editor.heading; }

// ---- The mode stack ----

void PlayEditor_PushMode(PlayEditor::EditorMode* mode)
{
    if (mode == nullptr || g_editor.top + 1 >= PLAYEDITOR_STACK_DEPTH) return;
    if (g_editor.top >= 0) g_editor.stack[g_editor.top]->Activate(0);
    g_editor.stack[++g_editor.top] = mode;
    mode->Enter();
}

void PlayEditor_PopMode()
{
    if (g_editor.top < 0) return;
    PlayEditor::EditorMode* leaving = g_editor.stack[g_editor.top];
    leaving->Activate(0);
    leaving->Exit();
    g_editor.stack[g_editor.top--] = nullptr;
    if (g_editor.top >= 0) g_editor.stack[g_editor.top]->Activate(1);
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
    const float step = speed * speed * dt * kCursorSpeed;
    const float radians = static_cast<float>(angle) * MATH_ANGLE_TO_RADIANS;
    point->x += std::sin(radians) * step;
    point->z += std::cos(radians) * step;
    const float extra = wide ? PLAYEDITOR_CURSOR_WIDE : 0.0f;
    point->x = std::clamp(point->x, -(PLAYEDITOR_CURSOR_X + extra), PLAYEDITOR_CURSOR_X + extra);
    point->z = std::clamp(point->z, 0.0f, PLAYEDITOR_CURSOR_Z + extra);
}

float PlayEditor_FloorDistance(const VECTOR4* a, const VECTOR4* b)
{
    const float dx = a->x - b->x, dz = a->z - b->z;
    return std::sqrt(dx * dx + dz * dz);
}

int32_t PlayEditor_NextSlot(int32_t slot) { return slot >= PLAY_PLAYERS - 1 ? 0 : slot + 1; }

int32_t PlayEditor_PickInDirection(const VECTOR4* spots, int32_t current, int32_t direction, ANGLE16 heading)
{
    if (current < 0 || current >= PLAY_PLAYERS) return current;
    // Screen directions on the floor: right of the view, left, back toward the camera, forward.
    static const ANGLE16 kTurn[4] = {16384, -16384, 32768, 0};
    if (direction < 0 || direction > 3) return current;
    const ANGLE16 wanted = heading + kTurn[direction];
    int32_t order[PLAY_PLAYERS - 1];
    int32_t n = 0;
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i)
        if (i != current) order[n++] = i;
    std::stable_sort(order, order + n, [&](int32_t a, int32_t b) {
        return PlayEditor_FloorDistance(&spots[a], &spots[current]) < PlayEditor_FloorDistance(&spots[b], &spots[current]);
    });
    for (int32_t k = 0; k < n; ++k) {
        const VECTOR4& s = spots[order[k]];
        const ANGLE16 toward = Math_Atan2ToAngle(s.x - spots[current].x, s.z - spots[current].z);
        const int16_t off = static_cast<int16_t>(static_cast<uint16_t>(toward - wanted));
        if (off >= -kPickCone && off <= kPickCone) return order[k];
    }
    return current;
}
