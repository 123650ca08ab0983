// Help defence: a second defender stepping in on the ball handler's drive (and planting for the
// charge when the driver runs into him and he is willing), and the screener's defender showing
// beside a screen, then picking up the ball handler while his own defender is caught on it and
// switching when that defender is too far out of position. Both hold the team's help-table entry
// while they run.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;

enum : int32_t {
    HELP_MODE_DRIVE = 1,
    HELP_MODE_SCREEN = 2,
    HELP_ANGLE_PARAMETER = 10923,  // a sixth of a turn
    SCREEN_PHASE_SHOW = 0,
    SCREEN_PHASE_PICK_UP = 1,
};

constexpr float HELP_REVIEW_AFTER = 0.75f;
constexpr float HELP_KEEP_REACH = 243.84f;
constexpr float HELP_MAN_NEAR_BASKET = 228.6f;
constexpr float SCREEN_SHOW_GAP = 137.16f;
constexpr float SCREEN_PICK_UP_TIME = 0.9f;
constexpr float SCREEN_BACK_IN_PLACE = 76.2f;  // the caught defender's detour that ends the help

struct HELP_FRAME {
    float distance;
    COURT_ACTOR* handler;  // X
    COURT_ACTOR* matched;  // X's defender at the push
    COURT_ACTOR* screener;
    float time;  // the drive help's review time; the screen help's pick-up end
    int32_t angleParameter;
    int32_t phase;
    int32_t willing;  // the drive help takes the charge
};

extern const BHV_STATE HelpOnDrive;
extern const BHV_STATE ScreenHelp;

// The help frame (the running one when already helping on the drive); null while he contests
// a shot or when nothing could be pushed.
HELP_FRAME* Bhv_StartHelpOnDrive(COURT_ACTOR* defender, COURT_ACTOR* handler);
// A drive help running is returned as it is; otherwise a further screen help frame.
HELP_FRAME* Bhv_StartScreenHelp(COURT_ACTOR* defender, COURT_ACTOR* handler, COURT_ACTOR* screener);
int32_t Bhv_MayStartHelpOnDrive(COURT_ACTOR* defender);
int32_t Bhv_IsHelpingOnDrive(COURT_ACTOR* defender);
int32_t Bhv_IsScreenHelping(COURT_ACTOR* defender);
int32_t Def_CanTakeCharge(COURT_ACTOR* driver, COURT_ACTOR* defender);
// The chance that a drive helper is willing to take the charge.
float Def_ChargeWillingness(COURT_ACTOR* defender);
// The switch threshold by the pair's position compatibility (0, 1, 2; held to that range).
float Def_ScreenSwitchThreshold(int32_t compatibility);

int32_t Bhv_HelpOnDriveUpdate(COURT_ACTOR* defender, int32_t* data);
void Bhv_HelpOnDriveExit(COURT_ACTOR* defender, int32_t* data);
int32_t Bhv_ScreenHelpUpdate(COURT_ACTOR* defender, int32_t* data);
void Bhv_ScreenHelpExit(COURT_ACTOR* defender, int32_t* data);
