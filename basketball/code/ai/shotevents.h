// Shot entries: the shooting moves, the ball's flight code and the game state report every stage
// of a shot here (its start, the release, touches in the air, the rim and the board, a miss or a
// basket), and each entry tells the interested modules in a fixed order and posts the shot events.
// They also run the free-throw sequence as far as it depends on a shot's outcome and credit the
// points of a basket. They share the hub state of the ball entries (the last scorer, the touch of
// the ball in the air).
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;

// The ball was touched by a player in the air after its release (the landing mark holds 0x800).
constexpr uint32_t BALL_FLAG_AIR_TOUCHED = 0x40000;

// The goaltending cylinder over the rim: a falling ball strictly between these heights and
// within this radius (times the ball-size factor) of the basket point may still be touched.
constexpr float EVT_CYLINDER_LOW = 304.8f;
constexpr float EVT_CYLINDER_HIGH = 329.184f;
constexpr float EVT_CYLINDER_RADIUS = 11.811f;

// The free-throw continuation by call kind (0-7): 1 puts the ball live at the release of a free
// throw while more remain.
int32_t EVT_FreeThrowContinues(int32_t kind);

void EVT_ShotStarted(BALL_RECORD* ball, COURT_ACTOR* shooter);
void EVT_JumpshotStarted(COURT_ACTOR* shooter);
// a: the make chance, b: the strongest contest, defender: who contested, d: a contact on the shot.
void EVT_BallReleased(BALL_RECORD* ball, COURT_ACTOR* shooter, float a, float b, COURT_ACTOR* defender, int32_t d);
int32_t EVT_ShotPossessionHandOff(COURT_ACTOR* shooter);
void EVT_FreeThrowLive();
void EVT_ClearDeadBallIntentions();
void EVT_ShotMissed(BALL_RECORD* ball, int32_t a);
int32_t EVT_IsCloseLateGame(COURT_ACTOR* player);
void EVT_ShotMade(BALL_RECORD* ball, int32_t value);
void EVT_FreeThrowMade(COURT_ACTOR* shooter, int32_t technical);
void EVT_TwoPointerMade(COURT_ACTOR* shooter, BALL_RECORD* ball);
void EVT_ThreePointerMade(COURT_ACTOR* shooter);
void EVT_ShotFake(COURT_ACTOR* player);
void EVT_ShotFakeEnd(COURT_ACTOR* player);
void EVT_RimHit(BALL_RECORD* ball, const VECTOR4* point, float x);
void EVT_BackboardHit(BALL_RECORD* ball, const VECTOR4* point, float x);
void EVT_RimRattle();
void EVT_BallBounce(BALL_RECORD* ball);
void EVT_BallTouched(BALL_RECORD* ball, COURT_ACTOR* actor);
void EVT_BallTouchedInAir(BALL_RECORD* ball, COURT_ACTOR* player, const VECTOR4* vector, int32_t kind);
void EVT_ResetBallTouch(BALL_RECORD* ball);
// The touch kinds of a shot's touch in the air: a hand that blocks it, a defender's body.
enum : int32_t { EVT_TOUCH_BLOCK = 1, EVT_TOUCH_BODY = 2 };
// A shot met by an opponent's block: its touch in the air (the block the statistics credit when
// it misses). A teammate's touch or a ball that is no shot is no block.
void EVT_ShotBlocked(COURT_ACTOR* blocker, BALL_RECORD* ball);
// 1 when a tip may send the ball toward the basket: live play with time on the clock, no free
// throw, the tipper on the offence and on the shooter's side.
int32_t Evt_IsTipInAllowed(COURT_ACTOR* tipper, BALL_RECORD* ball);
// 1 when the touch of a falling ball within the cylinder over the rim is allowed.
int32_t EVT_IsInRimCylinder(const BALL_RECORD* ball, int32_t attackDirection);
void EVT_TipOutcome(COURT_ACTOR* player, int32_t kind);
void EVT_PostUp(COURT_ACTOR* player, COURT_ACTOR* defender);
void EVT_PostUpEnd(COURT_ACTOR* player);

// ---- The shooting moves' stages ----
// The release timing was graded (1-7; 0 shows nothing): the practice games show the grade.
void EVT_ShotTiming(COURT_ACTOR* shooter, int32_t grade);
void EVT_ShotHang(COURT_ACTOR* shooter);
void EVT_ShotGather(COURT_ACTOR* shooter);
void EVT_ShotOver(COURT_ACTOR* shooter, COURT_ACTOR* defender);
void EVT_PostMove(COURT_ACTOR* player);
// A shot is tried (a, the help value; flags, the challenge's shot flags).
void EVT_ShotAttempt(COURT_ACTOR* player, int32_t a, int32_t flags);
// A finish at the basket (a, the help value; b, the challenge's finish word).
void EVT_DriveFinish(COURT_ACTOR* player, int32_t a, int32_t b);
void EVT_FinishReaction(COURT_ACTOR* player, int32_t flag);

// ---- The rim, the board and tips ----
void EVT_RimHitAgain(BALL_RECORD* ball, const VECTOR4* point, float x);
void EVT_RimSound(BALL_RECORD* ball);
void EVT_ClearShotIntentions();
void EVT_Tip(COURT_ACTOR* player, COURT_ACTOR* other);
void EVT_TipIn(COURT_ACTOR* player);
void EVT_BallBatted(COURT_ACTOR* player);
void EVT_BallTipped(COURT_ACTOR* tipper, COURT_ACTOR* player);
// A player's scoring statistics were counted.
void EVT_ScoringStat(COURT_ACTOR* player);

struct BALL_BODY;
// The ball flight's own reports (never while it predicts): the ball passed the top of its arc,
// came to rest rolling on the floor, left the net after a basket, or a dunk popped off the rim.
void EVT_BallApex();
void EVT_BallSettled();
void EVT_BallLeftNet();
void EVT_DunkRimOut(BALL_RECORD* ball, const BALL_BODY* body, float speed);

// The message overlay of the practice games and its text parameter.
constexpr uint32_t EVT_MESSAGE_OVERLAY = 597058183u;
constexpr uint32_t EVT_MESSAGE_TEXT_KEY = 724990059u;
// The text of a release-timing grade (0: none).
uint32_t EVT_ShotTimingText(int32_t grade);
