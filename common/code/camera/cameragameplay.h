// The gameplay cameras: the behaviour that a position stage runs in its gameplay mode. The user
// picks one of 19 camera types; each names one of eight framing behaviours (rows of a table of
// four functions) and a tuning record per display aspect. The behaviour object smooths its goals
// through three springs and hands an output block to the pipeline. Beside it: the camera type
// table, availability and menu cycling, the tuning modifiers, the camera selection per kind of
// game and the 60-byte camera settings block of the save data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/content/spring.h"
#include "core/maths.h"

struct CAMERA_STATE;
struct CAMERA_SLOT;
struct COURT_ACTOR;

enum : int32_t {
    CAMERA_TYPE_COUNT = 19,
    CAMERA_BEHAVIOUR_COUNT = 8,
    CAMERA_TYPE_SETTINGS = 6,  // zoom step, height step, four option flags
    CAMERA_SETTING_ZOOM = 0,
    CAMERA_SETTING_HEIGHT = 1,
    CAMERA_SETTING_OPTION1 = 2,
    CAMERA_SETTING_OPTION2 = 3,
    CAMERA_SETTING_OPTION3 = 4,
    CAMERA_SETTING_OPTION4 = 5,
    CAMERA_CONTEXT_COUNT = 5,
    CAMERA_SETTINGS_SIZE = 60,
    CAMERA_SUBMODE_COUNT = 6,
};

// What the behaviour proposes each frame: the position stage takes eye and up, the focus takes
// target and velocity (subject code 2), the lens the focal length (its mode 3).
struct alignas(16) CAMERA_GAMEPLAY_OUTPUT {
    alignas(16) VECTOR4 target;
    alignas(16) VECTOR4 targetVelocity;
    alignas(16) VECTOR4 eye;
    alignas(16) VECTOR4 up;
    float focalLength;
};

// A tuning modifier: two input ramps over components of a point, a three-value curve over their
// product, and an operation on one output component.
struct CAMERA_MODIFIER {
    int32_t enabled;
    int32_t operation;  // 0 set, 1 set to value + input, 2 add, 3 multiply, 4 min, 5 max
    int32_t componentA;  // 0 the constant 1; 1 or 2 x, 3 y, 4 z
    float lowA, highA;
    int32_t componentB;
    float lowB, highB;
    int32_t outputComponent;  // 1 or 2 x, 3 y, 4 z; 0 or 5 none
    float curve[3];
};
static_assert(sizeof(CAMERA_MODIFIER) == 48);

// A modifier in a behaviour's tuning record: which working value it writes comes first.
struct CAMERA_TUNING_MODIFIER {
    int32_t selector;
    CAMERA_MODIFIER modifier;
};
static_assert(sizeof(CAMERA_TUNING_MODIFIER) == 52);

// A gameplay camera's limits: what the camera menu may set its settings to.
struct GAMEPLAY_CAMERA_LIMITS {
    int32_t presentationInterval;
    int32_t availability;  // 0 always, 1 normal games, 5 special modes, 8 never, else an arena kind
    int32_t zoomMin, zoomMax;
    int32_t heightMin, heightMax;
    int32_t optionEnabled[4];  // options 1 to 4 may be switched by the user
};

class CAMERA_GAMEPLAY_BASE {
public:
    virtual void AdvanceTime(float dt);
    virtual void UpdateSubMode(float dt);
    virtual ~CAMERA_GAMEPLAY_BASE() = default;
    virtual void Snap();
    // Output block to its start values, springs on it, then the user's current camera type.
    virtual void Begin();
    virtual void GetFollowPoint(VECTOR4* point, VECTOR4* velocity);
    // The row's update, the snap completed, and eye, target and velocity into out.
    virtual void Update(const CAMERA_STATE* in, CAMERA_STATE* out, float dt);

    int32_t cameraType;
    int32_t behaviour;
    void* tuning;  // the row's own layout; rows fill defaults into it at Init
    const GAMEPLAY_CAMERA_LIMITS* info;
    const int32_t* defaults;
    int32_t* settings;
    VECTOR_SPRING targetSpring;
    VECTOR_SPRING eyeSpring;
    FLOAT_SPRING focalSpring;
    CAMERA_GAMEPLAY_OUTPUT output;
    int32_t snap;
    int32_t side;
    int32_t previousSide;
    int32_t closeUp;  // the basketball camera's half-court flag
    float elapsed;
    int32_t subMode;
    float subModeTime;
    float subModeDuration;
    CAMERA_SLOT* owner;  // the slot of the latest update (null before)
};

// The basketball gameplay camera: the half-court flag and the sub-mode from the phase and the
// ball (the court's slots; the base behaviour's while they are empty), and a presentation
// interval request each update.
class CAMERA_GAMEPLAY : public CAMERA_GAMEPLAY_BASE {
public:
    void AdvanceTime(float dt) override;
    void UpdateSubMode(float dt) override;
    void Update(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

// A behaviour row: whether a type may be offered, its own follow point, its set-up when a type
// is set, and one frame.
struct CAMERA_BEHAVIOUR_ROW {
    int32_t (*IsAvailable)(int32_t type, const void* tuning);
    void (*GetFollowPoint)(CAMERA_GAMEPLAY_BASE* behaviour, VECTOR4* point, VECTOR4* velocity);
    void (*Init)(CAMERA_GAMEPLAY_BASE* behaviour);
    void (*Update)(CAMERA_GAMEPLAY_BASE* behaviour, const CAMERA_STATE* in, CAMERA_STATE* out, float dt);
};
// The behaviour rows and their tuning follow the court's players and ball: the court fills these
// slots (GameplayBehaviour_InstallRows). An empty slot has no row (a camera of that behaviour
// keeps its place) and no tuning.
struct CAMERA_GAMEPLAY_ROWS {
    const CAMERA_BEHAVIOUR_ROW* (*getRow)(int32_t row);
    void* (*getTuning)(int32_t type, int32_t widescreen);
    // The basketball camera's time and sub-mode from the phase and the ball; empty, the base
    // behaviour's.
    void (*advanceTime)(CAMERA_GAMEPLAY_BASE* behaviour, float dt);
    void (*updateSubMode)(CAMERA_GAMEPLAY_BASE* behaviour, float dt);
    // The camera context of a special kind of game (2 a drill, 3 the dunk contest, 4 the
    // three-point shootout); empty or 0, the game's own context.
    int32_t (*specialContext)();
    // A type was picked: its broadcast camera (-1 none) takes over once the subjects follow.
    void (*selected)(int32_t broadcastNumber);
    // The settings went back to their defaults: so do the broadcast cameras'.
    void (*settingsReset)();
    // The subjects the camera follows go at a game's start and end.
    void (*clearSubjects)();
};
CAMERA_GAMEPLAY_ROWS* CameraGameplay_GetRowSlots();  // the live record the court writes into
// Row 0 to 7; null outside.
const CAMERA_BEHAVIOUR_ROW* CameraBehaviour_GetRow(int32_t row);

// Stores the mode and restarts its clock only when it differs.
void CameraGameplay_SetSubMode(CAMERA_GAMEPLAY_BASE* behaviour, int32_t mode);
// The type's records for the display aspect, the row's Init, then a snap. A type outside 0 to 18
// counts as 0.
void CameraGameplay_SetType(CAMERA_GAMEPLAY_BASE* behaviour, int32_t type);

// ---- Camera types ----

int32_t CameraType_IsAvailable(int32_t type);
int32_t CameraType_Next(int32_t type);
int32_t CameraType_Previous(int32_t type);
uint32_t CameraType_GetName(int32_t type);
uint32_t CameraType_GetMenuText(int32_t type);
int32_t CameraType_GetBehaviour(int32_t type);
// Null outside 0 to 18.
const GAMEPLAY_CAMERA_LIMITS* CameraType_GetInfo(int32_t type);
int32_t* CameraType_GetSettings(int32_t type);
const int32_t* CameraType_GetDefaults(int32_t type);
void CameraType_RestoreDefaults(int32_t type);
// The type's tuning record for a 4:3 (widescreen 0) or 16:9 display.
void* CameraType_GetTuning(int32_t type, int32_t widescreen);
// The step as a fraction 0 to 1 of the type's range (0 when the range is empty).
float CameraType_StepFraction(const CAMERA_GAMEPLAY_BASE* behaviour, int32_t setting);

void CameraModifier_Apply(const CAMERA_MODIFIER* modifier, const VECTOR4* input, VECTOR4* output);
void CameraModifier_ApplyScalar(const CAMERA_MODIFIER* modifier, const VECTOR4* input, float* scalar);

// ---- Camera selection ----

// 2 while a drill runs, 3 the dunk contest, 4 the three-point shootout, 2 game type 4 or a special
// event, 1 with no user profile active, else 0.
int32_t CameraSelect_GetContext();
int32_t CameraSelect_IsNormalContext();
int32_t CameraType_IsAllowed(int32_t type);
void CameraSelect_InitForGame();
// The live types and subjects cleared at a game's end.
void CameraSelect_ClearForGame();
// Nothing to cycle: no game is played in an auto-cycling context.
void CameraSelect_UpdateAutoCycle();
// While held (the camera settings screen is open) the timed auto-cycle stays where it is.
void Camera_HoldAutoCycle(int32_t hold);
void CameraSelect_Validate();
int32_t CameraSelect_GetCurrentType();
int32_t CameraSelect_GetUserType();
int32_t CameraSelect_GetContextType();
void CameraSelect_SetContextType(int32_t type);
void Camera_SelectGameplayCamera(int32_t type);
// The broadcast camera a type hands over, -1 for none.
int32_t CameraType_GetBroadcastNumber(int32_t type);

int32_t CameraSettings_GetSaveSize();
void CameraSettings_Save(void* out);
// A block whose type count is not 19 keeps the per-type settings; stored values outside a type's
// limits are clamped and unknown flag bits dropped.
void CameraSettings_Load(const void* in);
void CameraSettings_Reset();
// The broadcast switch: on, the broadcast cameras stand in for the gameplay camera from the next
// game's start (on by default; kept in the settings block).
void CameraSettings_SetBroadcastView(int32_t on);
int32_t CameraSettings_GetBroadcastView();

// Follow inputs outside these are replaced.
void CameraGameplay_SanitizeFollowInputs(VECTOR4* point, VECTOR4* velocity);
// The holder's position, where it came from and where it heads: all three must agree for the
// play to count as set up in the front court.
void CameraGameplay_GetReferencePoints(const COURT_ACTOR* holder, VECTOR4 out[3]);
