// The benchmarks time the frame as the program runs it: the test builds' checks of the avoidance
// walks' shared copy and of the distances and angles handed to the steer, of the referees'
// obstacles, of the kept foot tests, of the steps left out for quiet actors against the actors (a
// second walk each), of the kept rows of near touch takers, of the look walk's view of the ball,
// of the locomotion update's one guard answer and of the faces' kept curve cursors stay off.
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/avoid.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/refbehave.h"
#include "common/code/content/faceanim.h"

namespace {

const bool kCheckOff = (Avoid_SetTableCheck(false), Ref_SetObstacleCheck(false), Mvs_SetFootTestCheck(false),
                        Motion_SetQuietCheck(false), Contact_SetNearRowCheck(false), Look_SetBallViewCheck(false),
                        PlayerMotion_SetGuardCheck(false), FaceAnim_SetCursorCheck(false), true);

}  // namespace
