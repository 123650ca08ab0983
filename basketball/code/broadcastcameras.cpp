/*
 * Picks and runs the game camera for each broadcast user and turns its output into that user's
 * view. Start registers the cameras and settles the picks for the game mode and court level.
 * Update then turns a pick into a camera number, through a cycle if it names one, applies the
 * stored settings, runs the camera and builds the view axes. Stop puts back the picks the court
 * level replaced and releases the instances. g_manager.user is shared state that names the user
 * being worked on, so it has to be set before registering, updating or releasing.
 */
#include "basketball/code/broadcastcameras.h"
#include "basketball/code/ai/playedit/playeditor.h"

#include <cmath>
#include <cstring>

#include "common/code/camera/replaycamera.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/fixedcameras.h"
#include "basketball/code/playercameras.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/trackingcamera.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/display/display.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/arena/stadium.h"
#include "common/code/gamemodes/gamesettings.h"
#include "gfx/frametiming.h"
#include "gfx/view.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/drill.h"

namespace {

constexpr int32_t kPacingRequester = 3;
constexpr int32_t kControllers = 14;
// Must stay the index of the FAMILY_COACH_EYE row in kRows, since Update tests the number and not
// the family.
constexpr int32_t kCoachEye = 17;

enum FAMILY : int32_t {
    FAMILY_TRACKING,
    FAMILY_FIXED_ANGLE,
    FAMILY_RAIL,
    FAMILY_PLAYER,
    FAMILY_TEAM_FIT,
    FAMILY_COACH_EYE,
    FAMILY_COACH_SIDE,
    FAMILY_BACKCOURT,
};

// One row per camera number. The sliders and flags are only the default settings; family picks the
// register call, and maxLevel is the highest court level at which Registration leaves the camera
// as a pick.
struct CAMERA_ROW {
    int32_t family;
    int32_t sliderA, sliderB;
    int32_t flag3, flag4, flag5;
    int32_t maxLevel;
};

//  family               sliders flags 3-5 level
constexpr CAMERA_ROW kRows[BROADCAST_CAMERA_COUNT] = {
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 0},  // 0 cycling
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 0},
    {FAMILY_TRACKING,    5, 5, 0, 0, 0, 0},
    {FAMILY_FIXED_ANGLE, 6, 8, 1, 1, 1, 5},
    {FAMILY_FIXED_ANGLE, 5, 6, 1, 1, 1, 3},
    {FAMILY_FIXED_ANGLE, 6, 4, 0, 1, 1, 3},
    {FAMILY_FIXED_ANGLE, 7, 6, 0, 1, 1, 3},
    {FAMILY_TRACKING,    5, 5, 0, 1, 1, 2},
    {FAMILY_TRACKING,    5, 5, 0, 1, 1, 2},  // 8 fallback of levels 0 to 2
    {FAMILY_FIXED_ANGLE, 5, 5, 1, 1, 1, 2},
    {FAMILY_TRACKING,    5, 5, 0, 1, 1, 4},  // 10 fallback of level 3
    {FAMILY_FIXED_ANGLE, 5, 5, 1, 1, 1, 4},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 3},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 3},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 0},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 2},
    {FAMILY_TRACKING,    5, 5, 0, 1, 1, 0},
    {FAMILY_COACH_EYE,   5, 5, 1, 0, 0, 2},
    {FAMILY_TRACKING,    5, 5, 0, 0, 0, 3},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 3},
    {FAMILY_TRACKING,    5, 5, 0, 0, 0, 3},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 2},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 4},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 0},
    {FAMILY_TRACKING,    5, 5, 0, 0, 0, 3},
    {FAMILY_TRACKING,    5, 5, 0, 0, 0, 0},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 4},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 4},  // 27 fallback of level 4
    {FAMILY_TRACKING,    5, 5, 0, 0, 0, 0},
    {FAMILY_TRACKING,    5, 5, 0, 0, 0, 0},
    {FAMILY_TRACKING,    5, 5, 0, 0, 0, 0},
    {FAMILY_COACH_SIDE,  5, 5, 1, 0, 0, 2},
    {FAMILY_PLAYER,      5, 5, 0, 0, 1, 5},
    {FAMILY_TEAM_FIT,    5, 5, 0, 1, 1, 2},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 3},  // 34-37 cycling
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 0},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 0},
    {FAMILY_TRACKING,    5, 5, 0, 0, 1, 0},
    {FAMILY_RAIL,        5, 5, 0, 0, 1, 0},
    {FAMILY_RAIL,        5, 5, 0, 0, 1, 0},
    {FAMILY_RAIL,        5, 5, 0, 0, 1, 0},
    {FAMILY_BACKCOURT,   5, 5, 0, 0, 0, 5},
};

// Holds every camera number once, with 33 placed right after 8. ReleaseAll walks it backwards, so
// a number left out here would be neither registered nor released.
constexpr int32_t kRegistrationOrder[BROADCAST_CAMERA_COUNT] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  33, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 39, 40, 41};

// Indexed by court level. Each entry's own maxLevel must reach its level, or the replacement would
// be as unfit as the pick it replaces: 8 allows 2, while 10 and 27 allow 4.
constexpr int32_t kLevelFallback[5] = {8, 8, 8, 10, 27};

// Presentation intervals by group (ordinary, computer-only, dunk contest) and number: every
// camera presents each frame.
constexpr int32_t kPacingGroups = 3;
// The array is wrapped in a struct because a function cannot return a bare array, and MakePacing
// has to return the table at compile time.
struct PACING_TABLE {
    int32_t intervals[kPacingGroups][BROADCAST_CAMERA_COUNT];
};
constexpr PACING_TABLE MakePacing()
{
    PACING_TABLE t{};
    for (auto& row : t.intervals) {
        for (int32_t& v : row) v = 1;
    }
    return t;
}
constexpr PACING_TABLE kPacing = MakePacing();

// number is the camera number that stands for the cycle, and count says how many entries are in
// use. An entry gives the camera to show, its least time in seconds and an optional condition for
// leaving it.
struct CYCLE_ROW {
    int32_t number;
    int32_t count;
    BROADCAST_CAMERA_CYCLE_ENTRY entries[BROADCAST_CYCLE_ENTRIES];
};

// Rows run parallel to g_cycles, index for index. Entries must name plain cameras, because Update
// looks up a cycle only once: a pick of 34 shows 20 for 2 seconds, then 12 for at least 100, then
// 13 for at least 25, and starts over.
const CYCLE_ROW kCycleRows[BROADCAST_CAMERA_CYCLES] = {
    {0, 5, {{14, 200, nullptr}, {38, 60, nullptr}, {8, 200, nullptr}, {2, 30, nullptr}, {1, 30, nullptr}}},
    {34, 3, {{20, 2, nullptr}, {12, 100, BroadcastCameras_CanCutNow}, {13, 25, BroadcastCameras_CanCutNow}}},
    {35,
     4,
     {{8, 240, BroadcastCameras_CanCutNow},
      {14, 40, BroadcastCameras_CanCutNow},
      {8, 240, BroadcastCameras_CanCutNow},
      {16, 40, BroadcastCameras_CanCutNow}}},
    {36,
     5,
     {{14, 60, BroadcastCameras_CanCutNow},
      {39, 30, BroadcastCameras_CanCutNow},
      {14, 60, BroadcastCameras_CanCutNow},
      {16, 40, nullptr},
      {14, 60, BroadcastCameras_CanCutNow}}},
    {37,
     8,
     {{8, 50, BroadcastCameras_CanCutNow},
      {40, 30, BroadcastCameras_CanCutNow},
      {23, 5, BroadcastCameras_CanCutNow},
      {8, 40, BroadcastCameras_CanCutNow},
      {12, 20, BroadcastCameras_CanCutNow},
      {31, 15, nullptr},
      {8, 50, BroadcastCameras_CanCutNow},
      {1, 6, nullptr}}},
};

struct BROADCAST_MANAGER {
    CAMERA_VIEW views[BROADCAST_CAMERA_USERS];
    int32_t current[BROADCAST_CAMERA_USERS];
    // Raised only while user 0 registers. Update and Registration use count - 1 as the highest
    // number allowed.
    int32_t count;
    BROADCAST_CAMERA cameras[BROADCAST_CAMERA_COUNT];
    // The user that Register, UpdateCamera and GetCurrentSettings work on. Code that changes it
    // puts it back afterwards, to 0 or to the earlier value.
    int32_t user;
    int32_t level;
    float idleTime;
    // Latch that lets GetView stop the stadium flight once per Start.
    int32_t introCleared;
    int32_t started;
};

// Picks and per-camera settings outlive games; the manager's state is rebuilt at every start.
struct BROADCAST_PICKS {
    BROADCAST_CAMERA_USER users[BROADCAST_CAMERA_USERS];
    BROADCAST_CAMERA_SETTINGS settings[BROADCAST_CAMERA_USERS][BROADCAST_CAMERA_COUNT];
    // 1 until a camera is chosen in the menu. While it is 1, DefaultPicks also rewrites the four
    // picks kept per game mode.
    int32_t defaultsFlag;
};

BROADCAST_MANAGER g_manager;
BROADCAST_PICKS g_picks;
BROADCAST_CAMERA_CYCLE g_cycles[BROADCAST_CAMERA_CYCLES];

// Changes only the stored copies. A running camera gets them at the next Update, which applies the
// settings before each camera update.
void DefaultSettings()
{
    for (auto& user : g_picks.settings) {
        for (int32_t n = 0; n < BROADCAST_CAMERA_COUNT; ++n) {
            BROADCAST_CAMERA_SETTINGS& s = user[n];
            s = BROADCAST_CAMERA_SETTINGS{};
            s.words[BROADCAST_SETTING_SLIDER_A] = kRows[n].sliderA;
            s.words[BROADCAST_SETTING_SLIDER_B] = kRows[n].sliderB;
            s.words[BROADCAST_SETTING_KEEP_HEIGHT] = kRows[n].flag3;
            s.words[BROADCAST_SETTING_HALF_COURT] = kRows[n].flag4;
            s.words[BROADCAST_SETTING_FOLLOW] = kRows[n].flag5;
        }
    }
}

// After a menu choice has cleared defaultsFlag, only the current number and the side and computer
// picks go back to defaults; the special, other, dunk and shootout picks stay as chosen.
void DefaultPicks()
{
    for (BROADCAST_CAMERA_USER& u : g_picks.users) {
        u.words[BROADCAST_USER_CURRENT] = 8;
        u.words[BROADCAST_USER_PICK_SIDE] = 8;
        u.words[BROADCAST_USER_PICK_COMPUTER] = 0;
        if (g_picks.defaultsFlag) {
            u.words[BROADCAST_USER_PICK_SPECIAL] = 10;
            u.words[BROADCAST_USER_PICK_OTHER] = 8;
            u.words[BROADCAST_USER_PICK_DUNK] = 27;
            u.words[BROADCAST_USER_PICK_SHOOTOUT] = 32;
        }
    }
}

bool InitPicks()
{
    g_picks = BROADCAST_PICKS{};
    // Has to be set before DefaultPicks: the line above has just zeroed it, and with 0 the four
    // mode picks would all stay at camera 0.
    g_picks.defaultsFlag = 1;
    DefaultPicks();
    DefaultSettings();
    return true;
}

// Fills the picks during static initialisation, so menus can read and change them before the first
// Start. It must stay below g_picks, because variables in one source file are initialised in order
// of definition.
const bool g_picksReady = InitPicks();

bool ValidNumber(int32_t n) { return n >= 0 && n < BROADCAST_CAMERA_COUNT; }

// Brings a number into 0 to 41, the rows of kRows: -3 becomes 0, 40 stays 40 and 99 becomes 41.
int32_t ClampPick(int32_t n) { return n < 0 ? 0 : (n > 40 ? 41 : n); }

bool IsDunkContest() { return GameType_Is7Sub4Or5() != 0; }
bool IsShootout() { return GameType_Is7Sub3() != 0; }

int32_t GameType() { return GameSettings_GetRecord()->gameType; }

// True when at least one controller slot has a nonzero side. This decides between the side pick
// and the computer pick throughout.
bool ControllerOnSide()
{
    for (int32_t i = 0; i < kControllers; ++i) {
        if (GameSettings_GetControllerSide(i) != 0) return true;
    }
    return false;
}

// Returns null for an ordinary camera number, which is how callers tell a cycle from a camera.
BROADCAST_CAMERA_CYCLE* CycleOf(int32_t number)
{
    for (int32_t i = 0; i < BROADCAST_CAMERA_CYCLES; ++i) {
        if (kCycleRows[i].number == number) return &g_cycles[i];
    }
    return nullptr;
}

// Puts each cycle back on its first entry with no time elapsed. Until this has run, the counts are
// 0 and AdvanceCycles skips the cycles.
void ResetCycles()
{
    for (int32_t i = 0; i < BROADCAST_CAMERA_CYCLES; ++i) {
        BROADCAST_CAMERA_CYCLE& c = g_cycles[i];
        c = BROADCAST_CAMERA_CYCLE{};
        c.count = kCycleRows[i].count;
        for (int32_t e = 0; e < c.count; ++e) c.entries[e] = kCycleRows[i].entries[e];
        c.current = c.currentCopy = c.entries[0].number;
    }
}

bool BothCoachesExist()
{
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_HEAD_COACH) ++n;
    }
    return n >= 2;
}

// Lets the family's own code fill in the descriptor d. Tracking, fixed-angle and rail cameras
// share one implementation per family, so they also need the getter that belongs to the number.
void RegisterFamily(int32_t number, BROADCAST_CAMERA* d, const BROADCAST_CAMERA_SETTINGS* settings)
{
    switch (kRows[number].family) {
        case FAMILY_TRACKING: TrackingCamera_Register(d, TrackingCamera_GetterOf(number), settings); break;
        case FAMILY_FIXED_ANGLE: FixedAngleCamera_Register(d, FixedAngleCamera_GetterOf(number), settings); break;
        case FAMILY_RAIL: RailCamera_Register(d, RailCamera_GetterOf(number), settings); break;
        case FAMILY_PLAYER: PlayerCamera_Register(d, settings); break;
        case FAMILY_TEAM_FIT: TeamFitCamera_Register(d, settings); break;
        case FAMILY_COACH_EYE: CoachEyeCamera_Register(d, settings); break;
        case FAMILY_COACH_SIDE: CoachSideCamera_Register(d, settings); break;
        case FAMILY_BACKCOURT: BackcourtBroadcastCamera_Register(d, settings); break;
        default: break;
    }
}

void SetUpView(CAMERA_VIEW* view)
{
    Viewport_Setup(view);
    float volume[8];
    // Only elements 2 and 6 are replaced. The other six keep what Viewport_Setup gave them, so
    // that call has to come first.
    std::memcpy(volume, view->volume, sizeof volume);
    volume[2] = -55.0f;
    volume[6] = -90000.0f;
    View_SetVolume(view, volume);
}

// Rebuilds the camera table for both users, then works out the picks for this game. The picks come
// second because they are limited by the count that registering produces.
void Registration()
{
    for (CAMERA_VIEW& v : g_manager.views) SetUpView(&v);
    g_manager.count = 0;
    g_manager.current[0] = g_manager.current[1] = 0;
    for (int32_t u = 0; u < BROADCAST_CAMERA_USERS; ++u) {
        g_manager.user = u;
        for (int32_t number : kRegistrationOrder) {
            // User 0 starts from an empty descriptor. The next user starts from the stored one,
            // and Register then takes only its second instance from it.
            BROADCAST_CAMERA d = u == 0 ? BROADCAST_CAMERA{} : g_manager.cameras[number];
            RegisterFamily(number, &d, &g_picks.settings[u][number]);
            BroadcastCameras_Register(number, &d);
        }
    }
    g_manager.user = 0;
    const int32_t type = GameType();
    const bool drill = Drill_IsActive() != 0;
    // The game settings carry no court-level flag yet: the raised-court levels stay at 3.
    g_manager.level = (type == 4 || type == 7 || type == 8 || drill) ? 3 : 0;
    for (int32_t u = 0; u < BROADCAST_CAMERA_USERS; ++u) {
        int32_t* w = g_picks.users[u].words;
        // The side pick is rebuilt from the pick kept for the game mode. The dunk contest is
        // tested first, then the shootout, then special events.
        w[BROADCAST_USER_PICK_SIDE] = IsDunkContest()           ? w[BROADCAST_USER_PICK_DUNK]
                                      : IsShootout()            ? w[BROADCAST_USER_PICK_SHOOTOUT]
                                      : Game_IsSpecialEventType() ? w[BROADCAST_USER_PICK_SPECIAL]
                                                                : w[BROADCAST_USER_PICK_OTHER];
        if (w[BROADCAST_USER_PICK_SIDE] > g_manager.count - 1) w[BROADCAST_USER_PICK_SIDE] = g_manager.count - 1;
        // Comes after the upper limit on purpose: with no camera registered, count - 1 is -1 and
        // this raises it to 0.
        if (w[BROADCAST_USER_PICK_SIDE] < 0) w[BROADCAST_USER_PICK_SIDE] = 0;
        if (w[BROADCAST_USER_PICK_COMPUTER] > g_manager.count - 1) w[BROADCAST_USER_PICK_COMPUTER] = g_manager.count - 1;
        // Cleared before the replacements below, so that in Stop a value other than
        // BROADCAST_CAMERA_NONE means a pick was replaced in this game.
        w[BROADCAST_USER_SAVED_SIDE] = w[BROADCAST_USER_SAVED_COMPUTER] = BROADCAST_CAMERA_NONE;
        const int32_t level = g_manager.level;
        const int32_t fallback = kLevelFallback[level > 4 ? 4 : level];
        // At level 3 the default computer pick 0, whose maxLevel is 0, is saved and becomes 10. At
        // level 0 this never applies, since no maxLevel is below 0.
        if (level > kRows[ClampPick(w[BROADCAST_USER_PICK_COMPUTER])].maxLevel) {
            w[BROADCAST_USER_SAVED_COMPUTER] = w[BROADCAST_USER_PICK_COMPUTER];
            w[BROADCAST_USER_PICK_COMPUTER] = fallback;
        }
        if (level > kRows[ClampPick(w[BROADCAST_USER_PICK_SIDE])].maxLevel) {
            w[BROADCAST_USER_SAVED_SIDE] = w[BROADCAST_USER_PICK_SIDE];
            w[BROADCAST_USER_PICK_SIDE] = fallback;
        }
        // The low sideline of the raised courts is kept for them.
        if (w[BROADCAST_USER_PICK_SIDE] == 27 && level != 4) {
            // Camera 27 has maxLevel 4 and so passes the test above. Here it becomes 8 at level 0
            // and 10 at level 3.
            w[BROADCAST_USER_SAVED_SIDE] = 27;
            w[BROADCAST_USER_PICK_SIDE] = fallback;
        }
    }
    ResetCycles();
}

}  // namespace

// Clears the instance pointers without calling release, so live cameras must go through Stop or
// ReleaseAll first. Picks and settings return to their defaults as well.
void BroadcastCameras_Reset()
{
    g_manager = BROADCAST_MANAGER{};
    InitPicks();
    ResetCycles();
}

void BroadcastCameras_Start()
{
    g_manager.user = 0;
    g_manager.idleTime = 0.0f;
    g_manager.introCleared = 0;
    ReplayCameras_Init();
    FramePacing_RequestInterval(kPacingRequester, 1, 0);
    Registration();
    CameraSubject_Refresh();
    BroadcastCameras_SetCutRequest(0);
    // Set last, because Update does nothing while it is 0 and so never sees a half-built table.
    g_manager.started = 1;
}

// Undoes the court-level replacements, so they last for one game only, then releases the cameras.
void BroadcastCameras_Stop()
{
    FramePacing_RequestInterval(kPacingRequester, 1, 0);
    for (BROADCAST_CAMERA_USER& u : g_picks.users) {
        if (u.words[BROADCAST_USER_SAVED_SIDE] != BROADCAST_CAMERA_NONE) {
            u.words[BROADCAST_USER_PICK_SIDE] = u.words[BROADCAST_USER_SAVED_SIDE];
        }
        if (u.words[BROADCAST_USER_SAVED_COMPUTER] != BROADCAST_CAMERA_NONE) {
            u.words[BROADCAST_USER_PICK_COMPUTER] = u.words[BROADCAST_USER_SAVED_COMPUTER];
        }
        u.words[BROADCAST_USER_SAVED_SIDE] = u.words[BROADCAST_USER_SAVED_COMPUTER] = BROADCAST_CAMERA_NONE;
    }
    BroadcastCameras_ReleaseAll();
    g_manager.started = 0;
}

// Returns 1 when the descriptor is taken and 0 when it is refused. The current user decides how
// much of it is stored.
int32_t BroadcastCameras_Register(int32_t number, const BROADCAST_CAMERA* descriptor)
{
    if (!ValidNumber(number) || descriptor == nullptr) return 0;
    if (g_manager.user == 0) {
        if (g_manager.count >= BROADCAST_CAMERA_COUNT) return 0;
        g_manager.cameras[number] = *descriptor;
        // Counts calls and not distinct numbers, so each number should be registered once per
        // Start.
        ++g_manager.count;
        return 1;
    }
    // Copying the whole descriptor here could overwrite what user 0 registered, so only the second
    // user's instance is taken.
    g_manager.cameras[number].instance[1] = descriptor->instance[1];
    return 1;
}

// Releases in the reverse of registration, last user and last camera first. Released pointers are
// set to null, so a second call finds nothing to release.
void BroadcastCameras_ReleaseAll()
{
    for (int32_t u = BROADCAST_CAMERA_USERS - 1; u >= 0; --u) {
        g_manager.user = u;
        for (int32_t i = BROADCAST_CAMERA_COUNT - 1; i >= 0; --i) {
            BROADCAST_CAMERA& c = g_manager.cameras[kRegistrationOrder[i]];
            if (c.release != nullptr && c.instance[u] != nullptr) c.release(c.instance[u]);
            c.instance[u] = nullptr;
        }
    }
    g_manager.user = 0;
    g_manager.count = 0;
}

// Stores the choice for the current game mode, where the next Registration finds it. With a game
// loaded or paused it also changes the active pick, so the next Update uses it.
void BroadcastCameras_SelectFromMenu(int32_t number, int32_t user)
{
    if (user < 0 || user >= BROADCAST_CAMERA_USERS) return;
    const int32_t n = ClampPick(number);
    int32_t* w = g_picks.users[user].words;
    // As Update compares against this word, an ordinary camera chosen here raises no cut request.
    // A cycle still does: 34 is stored, Update arrives at 20, and the two differ.
    w[BROADCAST_USER_CURRENT] = n;
    const int32_t type = GameType();
    if (IsDunkContest()) {
        w[BROADCAST_USER_PICK_DUNK] = n;
    } else if (IsShootout()) {
        w[BROADCAST_USER_PICK_SHOOTOUT] = n;
    } else if (type == 7 || type == 8) {
        w[BROADCAST_USER_PICK_SPECIAL] = n;
    } else {
        w[BROADCAST_USER_PICK_OTHER] = n;
    }
    g_picks.defaultsFlag = 0;
    if (GameQuery_IsLoaded() || GameQuery_IsPaused()) {
        // Only the pick now in use changes: the side pick if a controller is on a side, else the
        // computer pick.
        w[ControllerOnSide() ? BROADCAST_USER_PICK_SIDE : BROADCAST_USER_PICK_COMPUTER] = n;
    }
}

void BroadcastCameras_ResetSettings()
{
    DefaultPicks();
    DefaultSettings();
}

// Stores the settings for the camera this user now sees and applies them at once. The current user
// is switched around the callback and then restored, so a call made in the middle of other work
// leaves that work's user alone.
void BroadcastCameras_SetCameraSettings(int32_t user, const BROADCAST_CAMERA_SETTINGS* settings)
{
    if (user < 0 || user >= BROADCAST_CAMERA_USERS || settings == nullptr) return;
    const int32_t number = g_manager.current[user];
    if (!ValidNumber(number)) return;
    g_picks.settings[user][number] = *settings;
    BROADCAST_CAMERA& c = g_manager.cameras[number];
    const int32_t saved = g_manager.user;
    g_manager.user = user;
    if (c.applySettings != nullptr && c.instance[user] != nullptr) c.applySettings(c.instance[user], settings);
    g_manager.user = saved;
}

// Moves all cycles on, including those nobody is watching, so a cycle may be partway through when
// it is picked.
void BroadcastCameras_AdvanceCycles(float dt)
{
    for (BROADCAST_CAMERA_CYCLE& c : g_cycles) {
        if (c.count <= 0) continue;
        c.time += dt;
        const BROADCAST_CAMERA_CYCLE_ENTRY& e = c.entries[c.index];
        // Both tests must pass. While the condition refuses, time keeps growing and the cut comes
        // on the first call that allows it.
        if (c.time >= e.seconds && (e.condition == nullptr || e.condition() != 0)) {
            c.index = c.index + 1 >= c.count ? 0 : c.index + 1;
            // Time beyond the entry's length is dropped, not carried over, and a call moves at
            // most one entry however large dt is.
            c.time = 0.0f;
            c.current = c.currentCopy = c.entries[c.index].number;
        }
    }
}

// Allows a cycle to cut only during a dead ball, outside live play and the whistle.
int32_t BroadcastCameras_CanCutNow()
{
    const GAME_STATE* s = Game_GetState();
    if (!s->deadBall) return 0;
    const int32_t phase = s->phase;
    if (phase == PHASE_LIVE || phase == PHASE_WHISTLE) return 0;
    // A dead ball that follows a timeout or a whistle never allows a cut, however long it lasts.
    if (phase == PHASE_DEAD_BALL && (s->previousPhase == PHASE_TIMEOUT || s->previousPhase == PHASE_WHISTLE)) return 0;
    // Other dead balls must have lasted 1.4 seconds: at 1.0 the answer is still 0.
    if (phase == PHASE_DEAD_BALL && s->phaseTime < 1.4f) return 0;
    return 1;
}

void BroadcastCameras_Update(float dt)
{
    if (PlayEditor_IsSession() || !g_manager.started) return;
    BroadcastCameras_AdvanceCycles(dt);
    const bool computerOnly = !ControllerOnSide();
    for (int32_t u = 0; u < BROADCAST_CAMERA_USERS; ++u) {
        // Leaves the loop and not the function, so the user is still reset and the idle time still
        // counted below.
        if (!GameQuery_IsLoaded() && !GameQuery_IsPaused()) break;
        g_manager.user = u;
        int32_t* w = g_picks.users[u].words;
        int32_t number = computerOnly ? w[BROADCAST_USER_PICK_COMPUTER] : w[BROADCAST_USER_PICK_SIDE];
        // Resolved before the checks below, so they also apply to the camera that a cycle has
        // reached.
        if (const BROADCAST_CAMERA_CYCLE* cycle = CycleOf(number)) number = cycle->current;
        // The coach's eye needs both coaches on the floor.
        if (number == kCoachEye && !BothCoachesExist()) number = kLevelFallback[0];
        // With nothing registered this gives -1, which the next line skips.
        if (number >= g_manager.count) number = g_manager.count - 1;
        if (!ValidNumber(number)) continue;
        // Must be compared before the word is overwritten. Only user 0's change of camera asks for
        // a cut.
        if (u == 0 && number != w[BROADCAST_USER_CURRENT]) BroadcastCameras_SetCutRequest(1);
        w[BROADCAST_USER_CURRENT] = number;
        g_manager.current[u] = number;
        BROADCAST_CAMERA& c = g_manager.cameras[number];
        // Applied on each update, so edits made through GetSettings reach the camera without a
        // further call.
        if (c.applySettings != nullptr && c.instance[u] != nullptr) c.applySettings(c.instance[u], &g_picks.settings[u][number]);
        BroadcastCameras_UpdateCamera(number, dt);
        if (u == 0 && !InputSync_IsOnline()) {
            FramePacing_RequestInterval(kPacingRequester, kPacing.intervals[BroadcastCameras_GetPacingGroup()][number], 0);
        }
    }
    g_manager.user = 0;
    if (!GameQuery_IsPaused()) g_manager.idleTime += dt;
}

// Runs one camera for the current user and turns its base, offset, target and field of view into
// view axes. A camera without an update function or an instance leaves the view untouched.
void BroadcastCameras_UpdateCamera(int32_t number, float dt)
{
    if (!ValidNumber(number)) return;
    const int32_t u = g_manager.user;
    g_manager.current[u] = number;
    BROADCAST_CAMERA& c = g_manager.cameras[number];
    if (c.update == nullptr || c.instance[u] == nullptr) return;
    BROADCAST_CAMERA_OUTPUT* block = &c.output[u];
    c.update(block, c.instance[u], dt);
    // The offset moves the eye but does not turn the view, since the direction below is taken from
    // base to lookAt.
    VECTOR4 eye = CameraVec_Add(block->base, block->eyeOffset);
    eye.w = 1.0f;
    CAMERA_VIEW* view = &g_manager.views[u];
    Viewport_SetFov(view, block->fov);
    VECTOR4 forward = CameraVec_Sub(block->lookAt, block->base);
    forward.w = 0.0f;
    // Returning here keeps the last axes, so one bad camera output does not reach the view. The
    // field of view has already been set.
    if (!CameraVec_IsFinite(forward) || !CameraVec_IsFinite(eye)) return;
    Math_Vec4Normalize(&forward, &forward);
    // The eye offset also serves as the upward hint. Looking along (0,0,-1) with an offset of
    // (0,1,0) gives right (1,0,0) and up (0,1,0).
    VECTOR4 lift = CameraVec_Sub(eye, block->base);
    lift.w = 0.0f;
    VECTOR4 right = CameraVec_Cross(forward, lift);
    right.w = 0.0f;
    Math_Vec4Normalize(&right, &right);
    // Looking straight along the eye offset leaves no side axis: keep the last view.
    if (right.x == 0.0f && right.y == 0.0f && right.z == 0.0f) return;
    // Crossing again makes up perpendicular to forward even when the offset leans toward the
    // target.
    VECTOR4 up = CameraVec_Cross(right, forward);
    up.w = 0.0f;
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
}

// A pause always shows the broadcast view. Otherwise a stadium flight or a highlight reel takes
// over with replay view 0. A user out of range is treated as user 0.
CAMERA_VIEW* BroadcastCameras_GetView(int32_t user)
{
    if (user < 0 || user >= BROADCAST_CAMERA_USERS) user = 0;
    if (GameQuery_IsPaused() || (!Stadium_IsFlightPlaying() && !HighlightReel_IsActive())) {
        // Runs once per Start, on the first unpaused call outside the play editor that returns a
        // broadcast view.
        if (!PlayEditor_IsSession() && !GameQuery_IsPaused() && !g_manager.introCleared) {
            g_manager.introCleared = 1;
            Stadium_StopFlight();
        }
        return &g_manager.views[user];
    }
    return ReplayCamera_GetView(0);
}

int32_t BroadcastCameras_GetHeading()
{
    const int32_t n = g_manager.current[0];
    return ValidNumber(n) ? g_manager.cameras[n].output[0].heading : 0;
}

// Only the low byte counts: 1 and 0x101 both select mode 2, and 2 selects mode 0.
void BroadcastCameras_SetPlayerModelMode(uint32_t flag) { PlayerModels_SetVisibilityMode((flag & 0xFFu) == 1 ? 2 : 0); }

void BroadcastCameras_FlipReplayEyeOffset()
{
    REPLAY_CAMERA* c = ReplayCamera_Get(0);
    if (c == nullptr) return;
    // A direction of -1 turns 120 into -120. The result is then cut to a 16-bit whole number, so
    // the offset has to stay within -32768 to 32767.
    const float z = c->shot.eyeVector.z * static_cast<float>(Camera_GetPlayDirection());
    // A non-finite offset has no whole number: it goes back to 0.
    c->shot.eyeVector.z = std::isfinite(z) ? static_cast<float>(static_cast<int16_t>(Math_FloatToInt(z))) : 0.0f;
}

int32_t BroadcastCameras_GetCurrentUser() { return g_manager.user; }
int32_t BroadcastCameras_GetCurrentNumber(int32_t user)
{
    return user >= 0 && user < BROADCAST_CAMERA_USERS ? g_manager.current[user] : 0;
}
int32_t BroadcastCameras_GetCount() { return g_manager.count; }
// Hands out the live words, so writes through the pointer skip the clamping that SetPick does.
BROADCAST_CAMERA_USER* BroadcastCameras_GetUser(int32_t user)
{
    return user >= 0 && user < BROADCAST_CAMERA_USERS ? &g_picks.users[user] : nullptr;
}
void BroadcastCameras_SetPick(int32_t user, int32_t word, int32_t number)
{
    if (user < 0 || user >= BROADCAST_CAMERA_USERS || word < 0 || word >= BROADCAST_USER_WORDS) return;
    g_picks.users[user].words[word] = ClampPick(number);
}
BROADCAST_CAMERA_SETTINGS* BroadcastCameras_GetSettings(int32_t user, int32_t number)
{
    if (user < 0 || user >= BROADCAST_CAMERA_USERS || !ValidNumber(number)) return nullptr;
    return &g_picks.settings[user][number];
}
// Depends on the current user, which is 0 except while another user's camera is being registered,
// updated or released.
const BROADCAST_CAMERA_SETTINGS* BroadcastCameras_GetCurrentSettings()
{
    const int32_t u = g_manager.user;
    const int32_t n = g_manager.current[u];
    return ValidNumber(n) ? &g_picks.settings[u][n] : nullptr;
}
BROADCAST_CAMERA* BroadcastCameras_GetDescriptor(int32_t number)
{
    return ValidNumber(number) ? &g_manager.cameras[number] : nullptr;
}
const BROADCAST_CAMERA_CYCLE* BroadcastCameras_GetCycle(int32_t number) { return CycleOf(number); }
// Gives the row of kPacing to use. The dunk contest is tested first, so it stays group 2 even when
// no controller is on a side.
int32_t BroadcastCameras_GetPacingGroup()
{
    if (IsDunkContest()) return 2;
    if (!ControllerOnSide() && (GameQuery_IsLoaded() || GameQuery_IsPaused())) return 1;
    return 0;
}
int32_t BroadcastCameras_IsComputerOnly() { return ControllerOnSide() ? 0 : 1; }
int32_t BroadcastCameras_GetCourtLevel() { return g_manager.level; }
// Settings take effect at once in a loaded or paused game that only the computer plays, and blend
// over 1.25 seconds otherwise.
float BroadcastCameras_SettingsBlendTime()
{
    return (GameQuery_IsLoaded() || GameQuery_IsPaused()) && !ControllerOnSide() ? 0.0f : 1.25f;
}
int32_t BroadcastCameras_IsStarted() { return g_manager.started; }
