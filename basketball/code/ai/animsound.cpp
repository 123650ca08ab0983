/*
 * Turns gameplay events and animation tokens into named sound cues, and tells the audio how and
 * where to place the listener. Triggers choose a cue name and a parameter and pass through a few
 * helpers, which hash the name and call Cue_Play; cues tied to an actor or ball also get a
 * callback that keeps reading the source's position. One state record shared by the whole module
 * holds two limiter timers, advanced by AnimSound_Update, and the number of footstep cues still
 * running, lowered as cues finish. Call AnimSound_Reset once the shared random generator has its
 * game seed, because the audio generator is seeded from it.
 */
#include "basketball/code/ai/animsound.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/gameplaycamera.h"
#include "common/code/audio/audioevent.h"
#include "common/code/content/cue.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/director/sequences.h"
#include "common/code/camera/camera.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/gamequeries.h"
#include "gfx/view.h"
#include "core/maths.h"
#include "core/hash.h"
#include "core/random.h"

namespace {

// Least time between two grunts that go through the limiter, in the units of the dt given to
// AnimSound_Update. The timer is shared, so one player's grunt also holds back another's.
constexpr float kGruntGap = 0.6f;
constexpr float kCatchGap = 0.2f;
constexpr float kFarPass = 609.6f;
constexpr int32_t kRimGrabToken = 147;
constexpr int32_t kRimReleaseToken = 148;
constexpr int32_t kFirstNonPlayerKind = 10;
// A mask for MoveFlags: either of its two bits is enough to make a dribble sound hard.
constexpr uint32_t kHardDribbleMoves = 0x800200u;
constexpr uint32_t kStartMoveFlag = 0x40u;
constexpr float kIntroListenerDelay = 1.5f;  // seconds of the opening intro before its own mix
constexpr float kNearSidelineX = -762.0f;

ANIMSOUND_STATE g_sound;
// The sounds draw from the audio's own generator: whether a squeak or a grunt plays never changes
// the play that the shared generator decides.
uint64_t Next64() { return Rand_Next64(AudioEvent_GetRandom()); }
float NextFloat() { return Rand_NextFloat(AudioEvent_GetRandom()); }

// The game's start seeds the audio's generator from the shared one as the game's seed left it,
// read from a copy so the game's own sequence does not move.
uint32_t GameSeed()
{
    RANDOM_GENERATOR copy = *Rand_GetGlobal();
    // The upper half of the 64-bit draw, mixed with a constant, becomes the seed. The same game
    // seed therefore gives the same run of audio choices.
    return static_cast<uint32_t>(Rand_Next64(&copy) >> 32) ^ 0xA0D10u;
}

// Follow callback for cues on an actor. Either output may be null, and an actor without motion
// leaves both untouched. The cue receives the bare actor pointer, so the actor must stay valid for
// as long as the cue can call back.
void FollowActor(void* data, VECTOR4* position, VECTOR4* velocity)
{
    const COURT_ACTOR* actor = static_cast<const COURT_ACTOR*>(data);
    if (actor->motion == nullptr) return;
    if (position != nullptr) *position = actor->motion->current.position;
    if (velocity != nullptr) *velocity = actor->motion->current.velocity;
}

void FollowBall(void* data, VECTOR4* position, VECTOR4* velocity)
{
    const BALL_RECORD* ball = static_cast<const BALL_RECORD*>(data);
    if (ball->physics == nullptr) return;
    if (position != nullptr) *position = ball->physics->position;
    if (velocity != nullptr) *velocity = ball->physics->velocity;
}

// Needs a non-null actor, which callers check first. An actor without motion still plays, but with
// no starting position or velocity.
void Play(const char16_t* name, COURT_ACTOR* actor, float parameter, CUE_DONE_CALLBACK done = nullptr, void* doneData = nullptr)
{
    const VECTOR4* at = actor->motion != nullptr ? &actor->motion->current.position : nullptr;
    const VECTOR4* v = actor->motion != nullptr ? &actor->motion->current.velocity : nullptr;
    Cue_Play(at, v, Hash_WideNoCase(name), parameter, FollowActor, actor, done, doneData);
}

// Full 3D speed, vertical part included, unlike HorizontalSpeed. A ball without physics counts as
// standing still, so the rim, net and backboard triggers choose their soft cue for it.
float Speed(const BALL_RECORD* ball)
{
    if (ball->physics == nullptr) return 0.0f;
    const VECTOR4& v = ball->physics->velocity;
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

const ANM_CLIP* CurrentClip(COURT_ACTOR* actor)
{
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0);
    return c != nullptr ? Anm_GetChannelClip(c) : nullptr;
}

// The current move's kind word, read as a bit mask. It is 0 when there is no move, so mask tests
// on it simply fail.
uint32_t MoveFlags(const COURT_ACTOR* actor)
{
    const MOVE_STATE* ms = actor->moveState;
    return ms != nullptr && ms->current != nullptr ? ms->current->kind : 0;
}

int32_t HasToken(COURT_ACTOR* actor, int32_t type)
{
    const ANM_CLIP* clip = CurrentClip(actor);
    return clip != nullptr && Anm_FindClipToken(clip, type) != nullptr ? 1 : 0;
}

void FootstepDone(void*)
{
    // AnimSound_Reset zeroes the count without stopping cues, so a footstep from before the reset
    // can finish later. Without this guard the count would go negative and let more than the
    // maximum overlap.
    if (g_sound.footsteps > 0) --g_sound.footsteps;
}

// One chance in two, then the grunt limiter.
void GruntByChance(COURT_ACTOR* actor, const char16_t* name)
{
    // A null actor uses no random draw. A grunt that wins the draw can still be refused by the
    // limiter.
    if (actor == nullptr || (Next64() & 1u) != 0) return;
    AnimSound_PlayGrunt(actor, name, 1.0f);
}

// Ignores y and drops the fraction, so 49.9 becomes 49 and still passes a test for at most 49.
int32_t HorizontalSpeed(const VECTOR4& v) { return static_cast<int32_t>(std::sqrt(v.x * v.x + v.z * v.z)); }

// The cue of each animation token from 144 on; null where the token has a rule of its own.
const char16_t* const kTokenCues[] = {
    nullptr,                       // 144 a fall with a squeak
    u"Player:Dunk-Soft",           // 145
    u"Player:Dunk-Complete",       // 146
    u"Player:Rim-Grab",            // 147
    u"Player:Rim-Release",         // 148
    u"Player:Footstep-RunStop",    // 149
    u"Player:Footstep-Walk",       // 150 through the footstep limiter
    u"Player:Footstep-Run",        // 151 through the footstep limiter
    u"Player:Footstep-DunkStep",   // 152
    u"Player:Footstep-Jog",        // 153
    u"Player:Collide-Hard",        // 154
    u"Player:Collide-Soft",        // 155
    u"Player:Collide-Limb",        // 156
    u"Player:Slap-Foul",           // 157
    u"Player:Clap",                // 158 for the camera's subject only
    u"Player:Catch-Rebound",       // 159
    u"Player:Grunt-Power",         // 160
    u"Player:Collision-Reaction",  // 161
};
// AnimSound_GetTokenCue indexes the table by token minus the first token. A missing or extra row
// would shift cues or read past the end, so a change of range has to change both together.
static_assert(sizeof(kTokenCues) / sizeof(kTokenCues[0]) == ANIMSOUND_LAST_TOKEN - ANIMSOUND_FIRST_TOKEN + 1);

}  // namespace

void AnimSound_Reset()
{
    g_sound = ANIMSOUND_STATE{};
    Rand_Seed(AudioEvent_GetRandom(), GameSeed());
}

const ANIMSOUND_STATE* AnimSound_GetState() { return &g_sound; }

void AnimSound_Update(float dt)
{
    // Written as a negated test so that a NaN dt is rejected along with zero and negative ones; a
    // NaN added to the timers would stay there.
    if (!(dt > 0.0f)) return;
    g_sound.gruntTimer += dt;
    g_sound.catchTimer += dt;
    // The timers above run in every phase, while the squeak checks below need live play.
    if (Game_GetPhase() != PHASE_LIVE) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->motion == nullptr || (a->moveState != nullptr && Mvs_GetRecentMark(a->moveState) != 0)) continue;
        const int32_t s0 = HorizontalSpeed(a->motion->previous.velocity);
        const int32_t s1 = HorizontalSpeed(a->motion->current.velocity);
        // Compares the previous and current motion states without scaling by dt. Going from 210 to
        // 40 is a drop of 170 that ends at 49 or less, so a stop squeak gets a 0.3 chance; 210 to
        // 60 ends too fast and 190 to 45 drops only 145. The other branch mirrors this for sudden
        // starts, unless the move carries the start flag.
        if (s1 <= 49 && s0 - s1 >= 150)
            AnimSound_ShoeSqueak(a, 0.3f, 0.0f, 0.0f);
        else if (s0 <= 49 && (MoveFlags(a) & kStartMoveFlag) == 0 && s1 - s0 >= 150)
            AnimSound_ShoeSqueak(a, 0.0f, 0.3f, 0.0f);
    }
}

// ---- Playing ----

void AnimSound_PlayOnActor(const char16_t* name, COURT_ACTOR* actor, float parameter)
{
    if (name == nullptr || actor == nullptr) return;
    Play(name, actor, parameter);
}

void AnimSound_PlayOnObject(const char16_t* name, BALL_RECORD* ball, float parameter)
{
    if (name == nullptr || ball == nullptr) return;
    const VECTOR4* at = ball->physics != nullptr ? &ball->physics->position : nullptr;
    const VECTOR4* v = ball->physics != nullptr ? &ball->physics->velocity : nullptr;
    Cue_Play(at, v, Hash_WideNoCase(name), parameter, FollowBall, ball, nullptr, nullptr);
}

void AnimSound_PlayGlobal(const char16_t* name)
{
    // No position, velocity or follow callback, so the cue is not tied to a place on the court.
    Cue_Play(nullptr, nullptr, Hash_WideNoCase(name), 0.0f, nullptr, nullptr, nullptr, nullptr);
}

void AnimSound_PlayFootstep(const char16_t* name, COURT_ACTOR* actor)
{
    // The cap covers the footsteps of all actors together, not each actor's own.
    if (actor == nullptr || g_sound.footsteps >= ANIMSOUND_MAX_FOOTSTEPS) return;
    // The count rises only for a cue that started; one that could not start was called back at once.
    const int32_t before = g_sound.footsteps;
    // The slot is taken before the call because the done callback may run inside Cue_Play. From 3
    // the count goes to 4; if a failed start already called back, it is 3 again and the check
    // below leaves it alone, otherwise 4 > 3 gives the slot back. Lowering it without that check
    // could release another cue's slot.
    ++g_sound.footsteps;
    const VECTOR4* at = actor->motion != nullptr ? &actor->motion->current.position : nullptr;
    if (Cue_Play(at, nullptr, Hash_WideNoCase(name), 0.0f, FollowActor, actor, FootstepDone, nullptr) == nullptr &&
        g_sound.footsteps > before)
        --g_sound.footsteps;
}

void AnimSound_PlayGrunt(COURT_ACTOR* actor, const char16_t* name, float parameter)
{
    // Grunts sent straight to AnimSound_PlayOnActor neither wait for this gap nor restart it.
    if (g_sound.gruntTimer < kGruntGap) return;
    if (actor != nullptr) Play(name, actor, parameter);
    g_sound.gruntTimer = 0.0f;
}

void AnimSound_GetObjectPosition(const BALL_RECORD* ball, VECTOR4* out)
{
    *out = ball != nullptr && ball->physics != nullptr ? ball->physics->position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

void AnimSound_PlayOnActorWithCallback(const char16_t* name, COURT_ACTOR* actor, CUE_DONE_CALLBACK callback, void* argument)
{
    if (name == nullptr || actor == nullptr) return;
    Play(name, actor, 0.0f, callback, argument);
}

// ---- The listener ----

int32_t AnimSound_GetListenerMode()
{
    // The order sets the priority: a saved replay wins over a running intro or highlight reel.
    // During the first 1.5 seconds of the intro the second test fails, so the period and phase
    // below decide, giving 3 in period 1's intro or warm-up phase and 1 otherwise.
    if (Replay_IsSavedReplayPlaying()) return 1;
    if ((Intro_IsRunning() && Intro_Get()->time > kIntroListenerDelay) || HighlightReel_IsPlaying()) return 2;
    const int32_t phase = Game_GetPhase();
    if (Game_GetPeriod() == 1 && (phase == PHASE_INTRO || phase == PHASE_WARMUP)) return 3;
    return 1;
}

void AnimSound_GetListenerPosition(VECTOR4* out)
{
    if (out == nullptr) return;
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    // An instant replay without a view keeps the default origin and does not fall back to the live
    // camera.
    if (GameQuery_IsInstantReplayActive()) {
        if (CAMERA_VIEW* view = GameQuery_GetInstantReplayView()) View_GetEye(view, out);
    } else if (GameQuery_IsLoaded()) {
        const int32_t phase = Game_GetPhase();
        const bool onBall =
            phase == PHASE_TIPOFF || phase == PHASE_DEAD_BALL || phase == PHASE_LIVE || phase == PHASE_FREE_THROWS;
        if (onBall) {
            // On the near sideline abreast of the ball.
            AnimSound_GetObjectPosition(Ball_GetGameBall(), out);
            // Only z is kept from the ball: a ball at (300, 250, 900) puts the listener at (-762,
            // 0, 900). With no ball or no physics, z is 0.
            out->x = kNearSidelineX;
            out->y = 0.0f;
        } else if (const VECTOR4* eye = Camera_GetEye()) {
            *out = *eye;
        }
    }
    // The eye position may have been copied whole, so w is set again to keep the result a point.
    out->w = 1.0f;
}

int32_t AnimSound_GetListenerHeading()
{
    // Unlike the position, the heading of a replay without a view falls through to the live
    // camera.
    if (GameQuery_IsInstantReplayActive()) {
        if (CAMERA_VIEW* view = GameQuery_GetInstantReplayView()) {
            VECTOR4 forward{};
            View_GetCameraAxes(view, nullptr, &forward, nullptr, nullptr);
            // The cast wraps a negative angle into the unsigned 16-bit turn, so -0x4000 becomes
            // 0xC000.
            return static_cast<uint16_t>(Math_Atan2ToAngle(forward.x, forward.z));
        }
    }
    if (GameQuery_IsLoaded()) return static_cast<uint16_t>(Camera_GetHeading());
    return 0x8000;
}

// ---- Triggers ----

void AnimSound_SubHorn() { AnimSound_PlayGlobal(u"Ambient:Horn-Sub"); }
void AnimSound_PeriodHorn() { AnimSound_PlayGlobal(u"Ambient:Horn-Sub"); }
void AnimSound_PlayerFall(COURT_ACTOR* a) { AnimSound_PlayOnActor(u"Player:Fall-Hard", a, 0.0f); }

void AnimSound_PlayerFallGrunt(COURT_ACTOR* a)
{
    AnimSound_PlayOnActor(u"Player:Fall-Hard", a, 0.0f);
    AnimSound_PlayOnActor(u"Player:Grunt-Collision-Hard", a, 0.0f);
}

void AnimSound_CollisionHard(COURT_ACTOR* a) { AnimSound_PlayOnActor(u"Player:Collision-Hard", a, 0.0f); }
void AnimSound_CollisionSoft(COURT_ACTOR* a) { AnimSound_PlayOnActor(u"Player:Collision-Soft", a, 0.0f); }
void AnimSound_GruntEffort(COURT_ACTOR* a) { AnimSound_PlayOnActor(u"Player:Grunt-Effort-Hard", a, 0.0f); }
void AnimSound_HandSlap(COURT_ACTOR* a) { AnimSound_PlayOnActor(u"Player:Hand-Slap", a, 0.0f); }
void AnimSound_SwatBall(BALL_RECORD* b) { AnimSound_PlayOnObject(u"Ball:Player-Swat-Ball", b, 0.0f); }
void AnimSound_StealBall(COURT_ACTOR* a) { AnimSound_PlayOnActor(u"Player:Steal-Ball", a, 0.0f); }
void AnimSound_HandRebound(COURT_ACTOR* a) { AnimSound_PlayOnActor(u"Player:Hand-Rebound", a, 0.0f); }

void AnimSound_RimGrab(COURT_ACTOR* a)
{
    // A clip that carries its own rim token sounds it through AnimSound_OnToken, so playing it
    // here too would double the cue. Rim release follows the same rule.
    if (a != nullptr && !HasToken(a, kRimGrabToken)) AnimSound_PlayOnActor(u"Player:Rim-Grab", a, 0.0f);
}

void AnimSound_RimRelease(COURT_ACTOR* a)
{
    if (a != nullptr && !HasToken(a, kRimReleaseToken)) AnimSound_PlayOnActor(u"Player:Rim-Release", a, 0.0f);
}

void AnimSound_BallBounce(BALL_RECORD* ball)
{
    if (ball == nullptr) return;
    COURT_ACTOR* holder = Ball_GetHolder(ball);
    // A bounce under a player's control sounds from the player and varies at random between 0.7
    // and 1.0. It does not use the bounce count.
    if (holder != nullptr && holder->kind == ACTOR_KIND_PLAYER) {
        const float parameter = 0.7f + 0.3f * NextFloat();
        const char16_t* name = (MoveFlags(holder) & kHardDribbleMoves) != 0 ? u"Ball:Bounce-Hard" : u"Ball:Bounce-Soft";
        AnimSound_PlayOnActor(name, holder, parameter);
        return;
    }
    // A loose ball fades with each floor bounce: 1.0 at 0, 0.9 at 1, 0.6 at 4, then halving from
    // 0.5 at 5 down to 1/65536 at 20. Later bounces stay at that floor, which also keeps the shift
    // at 16 or less.
    const int32_t b = ball->floorBounces;
    float parameter = 1.0f / 65536.0f;
    if (b <= 4)
        parameter = 1.0f - 0.1f * static_cast<float>(b);
    else if (b <= 20)
        parameter = 1.0f / static_cast<float>(1u << (b - 4));
    AnimSound_PlayOnObject(b <= 1 ? u"Ball:Bounce-Hard" : u"Ball:Bounce-Soft", ball, parameter);
}

void AnimSound_CollisionGruntChance(COURT_ACTOR* a)
{
    if (a != nullptr && Next64() % 4u == 0) AnimSound_PlayOnActor(u"Player:Grunt-Collision-Hard", a, 0.0f);
}

void AnimSound_Steal(COURT_ACTOR* a, int32_t stealFlag)
{
    if (a == nullptr || !stealFlag) return;
    AnimSound_PlayOnActor(u"Player:Steal-Ball", a, 0.0f);
    AnimSound_PlayOnActor(u"Player:Grunt-Effort-Hard", a, 0.0f);
}

void AnimSound_Pass(COURT_ACTOR* passer, BALL_RECORD* ball, const VECTOR4* target)
{
    if (passer == nullptr || target == nullptr || passer->motion == nullptr) return;
    const VECTOR4& at = passer->motion->current.position;
    const float dx = target->x - at.x, dy = target->y - at.y, dz = target->z - at.z;
    // Exactly kFarPass counts as far. A far pass sounds from the passer and a close one from the
    // ball, so a null ball silences just the close pass.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= kFarPass) {
        AnimSound_PlayOnActor(u"Player:Grunt-Effort-Hard", passer, 0.0f);
        AnimSound_PlayOnActor(u"Player:Pass-Far", passer, 0.0f);
    } else {
        AnimSound_PlayOnObject(u"Player:Pass-Close", ball, 0.0f);
    }
}

void AnimSound_CatchTimed(BALL_RECORD* ball)
{
    // The gap applies to this entry alone; AnimSound_Catch and AnimSound_CatchBySpeed neither test
    // nor restart the timer.
    if (ball == nullptr || g_sound.catchTimer < kCatchGap) return;
    AnimSound_PlayOnObject(u"Player:Catch-Hard", ball, 0.0f);
    g_sound.catchTimer = 0.0f;
}

void AnimSound_DunkComplete(COURT_ACTOR* a) { AnimSound_PlayOnActor(u"Player:Dunk-Complete", a, 0.0f); }
void AnimSound_GruntOvertop(COURT_ACTOR* a) { GruntByChance(a, u"Player:Grunt-Overtop"); }
void AnimSound_GruntEffort2(COURT_ACTOR* a) { GruntByChance(a, u"Player:Grunt-Effort-Hard2"); }
void AnimSound_GruntEffortChance(COURT_ACTOR* a) { GruntByChance(a, u"Player:Grunt-Effort-Hard"); }
void AnimSound_GruntExert(COURT_ACTOR* a) { GruntByChance(a, u"Player:Grunt-Exert"); }
void AnimSound_Catch(BALL_RECORD* b) { AnimSound_PlayOnObject(u"Player:Catch-Hard", b, 0.0f); }
void AnimSound_Whistle() { AnimSound_PlayGlobal(u"Ref:Whistle"); }

void AnimSound_ShotClockHorn()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    if (type != 7 && type != 8) AnimSound_PlayGlobal(u"Ambient:Horn-24sec");
}

void AnimSound_ShotClockTickAny()
{
    // Truncation makes the window run from 1.0 to just under 5.0: 4.9 ticks, 0.9 does not. Each
    // call in the window plays a tick, so the caller sets the pace.
    const int32_t seconds = static_cast<int32_t>(Game_GetShotClock());
    if (seconds >= 1 && seconds <= 4) AnimSound_PlayGlobal(u"Ambient:Shot-Clock");
}

void AnimSound_ShotClockTick()
{
    if (GameSettings_GetRecord()->gameType != 4) AnimSound_ShotClockTickAny();
}

void AnimSound_ShoeSqueak(COURT_ACTOR* a, float stop, float spin, float cut)
{
    if (a == nullptr) return;
    if (NextFloat() < stop)
        AnimSound_PlayOnActor(u"Player:Shoe-Squeak-Stop", a, 0.0f);
    else if (NextFloat() < spin)
        AnimSound_PlayOnActor(u"Player:Shoe-Squeak-Spin", a, 0.0f);
    else if (NextFloat() < cut)
        AnimSound_PlayOnActor(u"Player:Shoe-Squeak-Cut", a, 0.0f);
}

void AnimSound_CatchBySpeed(BALL_RECORD* ball)
{
    if (ball == nullptr) return;
    const float speed = Speed(ball);
    AnimSound_PlayOnObject(speed <= 762.0f ? u"Player:Catch-Hard" : u"Player:Catch-Soft", ball, speed);
}

void AnimSound_FallWithSqueak(COURT_ACTOR* a)
{
    if (a == nullptr) return;
    AnimSound_PlayOnActor(u"Player:Fall-Hard", a, 0.0f);
    AnimSound_ShoeSqueak(a, 0.3f, 0.3f, 0.3f);
}

void AnimSound_Shoot(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    if (shooter == nullptr || ball == nullptr) return;
    AnimSound_PlayOnActor(u"Player:Shoot", shooter, Speed(ball));
    // The one-in-three draw is made only for shots with the flag, so other shots leave the audio
    // generator where it was.
    if ((ball->flags & BALL_FLAG_BEYOND_ARC) != 0 && Next64() % 3u == 0)
        AnimSound_PlayOnActor(u"Player:Grunt-Effort-Hard", shooter, 0.0f);
}

void AnimSound_HitRim(BALL_RECORD* ball)
{
    if (ball == nullptr) return;
    // A new shot may not have counted its first contact yet: it is at least the first.
    const int32_t n = ball->rimContacts > 1 ? ball->rimContacts : 1;
    // The parameter falls as 1/n, from 1 on the first contact to 1/6 on the sixth; later contacts
    // are silent.
    if (n > 6) return;
    AnimSound_PlayOnObject(Speed(ball) <= 800.0f ? u"Ball:Hit-Rim-Soft" : u"Ball:Hit-Rim-Hard", ball,
                           1.0f / static_cast<float>(n));
}

void AnimSound_InNet(BALL_RECORD* ball)
{
    if (ball == nullptr) return;
    const float speed = Speed(ball);
    AnimSound_PlayOnObject(speed <= 80.0f ? u"Ball:In-Net-Soft" : u"Ball:In-Net-Hard", ball, speed);
}

void AnimSound_HitBackboard(BALL_RECORD* ball)
{
    if (ball == nullptr) return;
    const float speed = Speed(ball);
    AnimSound_PlayOnObject(speed <= 800.0f ? u"Ball:Hit-Backboard-Soft" : u"Ball:Hit-Backboard-Hard", ball, speed);
}

// Null means either a type outside the table or token 144, which has no single cue, so callers
// must handle it.
const char16_t* AnimSound_GetTokenCue(int32_t type)
{
    if (type < ANIMSOUND_FIRST_TOKEN || type > ANIMSOUND_LAST_TOKEN) return nullptr;
    return kTokenCues[type - ANIMSOUND_FIRST_TOKEN];
}

void AnimSound_OnToken(COURT_ACTOR* actor, int32_t type)
{
    // Actors of kind 10 and above make no token sounds, even when their clips carry the tokens.
    if (actor == nullptr || actor->kind >= kFirstNonPlayerKind) return;
    switch (type) {
    case 144: AnimSound_FallWithSqueak(actor); return;
    case 150:
    case 151: AnimSound_PlayFootstep(AnimSound_GetTokenCue(type), actor); return;
    case 158:
        if (actor == CameraGameplay_GetSubject()) AnimSound_PlayOnActor(AnimSound_GetTokenCue(type), actor, 0.0f);
        return;
    default:
        if (const char16_t* name = AnimSound_GetTokenCue(type)) AnimSound_PlayOnActor(name, actor, 0.0f);
        return;
    }
}

void AnimSound_InstallQueries()
{
    // This also runs from a static initialiser below, so GameQuery_Get must already work before
    // main starts. Running it again just stores the same pointer.
    GameQuery_Get()->listenerMode = AnimSound_GetListenerMode;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (AnimSound_InstallQueries(), true);

}  // namespace
