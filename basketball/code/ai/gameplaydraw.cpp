/*
 * Turns the live court actors into pose and cloth data for the render models, then draws the
 * markers, plates, arrows and rings that belong to them. For a player the data goes from actor to
 * draw request to render state to player model, while the other kinds go straight from their actor
 * list to a pose call of their own. The busy query splits views in two: a main view (not busy)
 * consumes the cloth clocks and the sweat time, and a busy view reads poses but leaves those
 * counters alone. Actors must therefore be handed over before the sweat time is cleared, and once
 * per main view. Markers are chosen by a layer mask, so separate calls can draw separate layers
 * from the same rules.
 */
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/playrun.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/ai/gameplaydraw.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/balldemand.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/cameralayer.h"
#include "common/code/animation/control.h"
#include "basketball/code/floormarkers.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/lineup.h"
#include "basketball/code/mascot.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/refereemodel.h"
#include "common/code/animation/motion.h"
#include "common/code/camera/camera.h"
#include "common/code/content/lens.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/bhvqueries.h"
#include "common/code/camera/cameramen.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamemodehooks.h"
#include "common/code/overlay2/overlayscene.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/coach.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/reboundtarget.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/expressions.h"
#include "common/code/content/faceanim.h"
#include "basketball/code/clipboardslots.h"
#include "basketball/code/playerindicators.h"

namespace {

constexpr float kIconLift = 45.72f;   // cm above the head joint's point
constexpr float kHeadPoint = 15.24f;  // cm up the head joint
constexpr int32_t kLineupRateFull = 60;
constexpr uint32_t kDrillNoPassRing = 16;
constexpr int32_t kLinkArrow = 6;  // the coach link's arrows: the driven player's, then the play target's

// Null-tolerant, like the two helpers below that build on it: an actor without a control record
// has no flags and controller -1, the same answer as a player no user drives.
CONTROL_RECORD* Control(const COURT_ACTOR* a) { return a != nullptr ? a->control : nullptr; }
uint32_t ControlFlags(const COURT_ACTOR* a) { return Control(a) != nullptr ? Control(a)->stateBits : 0; }
int32_t ControllerIndex(const COURT_ACTOR* a) { return Control(a) != nullptr ? Control(a)->controllerIndex : -1; }
// Reads through the pointer unchecked, unlike the helpers above, so it is for actors just met in a
// list walk.
bool Hidden(const COURT_ACTOR* a) { return (a->flags & ACTOR_HIDDEN) != 0; }
// The face block his head is posed from: the live face's, or the replay's written back into it.
const float* FaceRecordOf(const COURT_ACTOR* a)
{
    const FACE_BLOCK* b = Expr_GetFaceBlock(a);
    return reinterpret_cast<const float*>(b);
}

int32_t Phase() { return Game_GetPhase(); }
bool PhaseIn(std::initializer_list<int32_t> phases)
{
    const int32_t p = Phase();
    for (int32_t q : phases)
        if (p == q) return true;
    return false;
}

// Shared by the indicator layers and the link icons, so both go dark in the same phases.
bool NoIndicatorPhase() { return PhaseIn({0, 2, 3, 10, 14}); }

// The on-court list: every player of both sides, in list order.
COURT_ACTOR* FirstOnCourt() { return Actor_GetOnCourtPlayers(); }
COURT_ACTOR* NextOnCourt(const COURT_ACTOR* a) { return Actor_NextInKindList(a); }

// A bound on every list walk: a damaged list never loops the draw.
constexpr int32_t kListGuard = 64;

bool OnHomeSide(const COURT_ACTOR* a)
{
    // The side comes from bits 3 and 4 of the roster word, not from the actor's team: 0x08 gives
    // (8 >> 3) & 3 = 1, not home. An actor without a roster player counts as home.
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
    return p == nullptr || ((p->word32 >> 3) & 3u) == 0;
}

// A player with a controller of his own is never a prompt here, whatever the control code answers
// for him.
bool IsPrompt(const COURT_ACTOR* a) { return ControllerIndex(a) == -1 && Control_IsPromptPlayer(a) != 0; }

void CopyAnim(const COURT_ACTOR* a, float* blockA, float* blockB)
{
    // Cleared first, so an actor without animation yields two zero blocks and not stale memory.
    // The two offsets count floats, not bytes, from the start of the instance, so they must follow
    // any change to that layout.
    std::memset(blockA, 0, PLAYER_DRAW_ANIM_FLOATS * sizeof(float));
    std::memset(blockB, 0, PLAYER_DRAW_ANIM_FLOATS * sizeof(float));
    if (a->instance == nullptr) return;
    const float* record = reinterpret_cast<const float*>(a->instance);
    std::memcpy(blockA, record + PLAYER_DRAW_ANIM_A, PLAYER_DRAW_ANIM_FLOATS * sizeof(float));
    std::memcpy(blockB, record + PLAYER_DRAW_ANIM_B, PLAYER_DRAW_ANIM_FLOATS * sizeof(float));
}

// The actor's two animation blocks as hand poses; false without animation.
bool HandPoses(const COURT_ACTOR* a, ANM_POSE_ENTRY* hands)
{
    // The copy below writes raw floats over the entries, so a pose entry of another size would be
    // overrun or left partly filled. The caller must supply room for two entries.
    static_assert(sizeof(ANM_POSE_ENTRY) == PLAYER_DRAW_ANIM_FLOATS * sizeof(float));
    if (a->instance == nullptr) return false;
    CopyAnim(a, reinterpret_cast<float*>(&hands[0]), reinterpret_cast<float*>(&hands[1]));
    return true;
}

// The side's coach toggle 1 is off (toggle 2, on by default for a side a person plays, is not
// asked: read in its place, it kept every user's player unmarked).
bool SideCoachToggleOff(const COURT_ACTOR* a)
{
    // An actor without a team is answered for side 0.
    return CoachSettings_GetToggle(a->team != nullptr ? a->team->sideIndex : 0, 1) == 0;
}

QUATERNION Heading(const COURT_ACTOR* a)
{
    // The identity turn, which an actor without motion keeps.
    QUATERNION q{1.0f, 0.0f, 0.0f, 0.0f};
    if (a->motion != nullptr) Math_QuatRotateY(&q, a->motion->current.facing);
    return q;
}

VECTOR4 Position(const COURT_ACTOR* a)
{
    return a->motion != nullptr ? a->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

// His head joint's place: the arrow over him points down at it.
VECTOR4 HeadPoint(const COURT_ACTOR* a)
{
    // Without matrices the answer is the origin and no failure is reported. With them, row 3 of
    // the joint matrix is its translation.
    if (a->jointMatrices == nullptr) return VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    const MATRIX4& h = a->jointMatrices[ACTOR_JOINT_HEAD];
    return VECTOR4{h.m[3][0], h.m[3][1], h.m[3][2], 1.0f};
}

}  // namespace

// Gives the floor point under a player: midway between two of his joints in x and z, with y left
// at 0 so that a lifted foot does not raise the marker. Joints at x 100 and 140 give 120. The
// origin is written first, so a null actor or one without matrices still leaves a valid point in
// out.
VECTOR4* Indicator_GetPosition(const COURT_ACTOR* actor, VECTOR4* out)
{
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (actor == nullptr || actor->jointMatrices == nullptr) return out;
    const MATRIX4& a = actor->jointMatrices[ACTOR_JOINT_FOOT_A];
    const MATRIX4& b = actor->jointMatrices[4];
    out->x = (a.m[3][0] + b.m[3][0]) * 0.5f;
    out->z = (a.m[3][2] + b.m[3][2]) * 0.5f;
    return out;
}

VECTOR4* Indicator_GetIconPosition(const COURT_ACTOR* actor, VECTOR4* out)
{
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (actor == nullptr || actor->jointMatrices == nullptr) return out;
    const MATRIX4& h = actor->jointMatrices[ACTOR_JOINT_HEAD];
    // (0, 15.24, 0, 1) through the head joint's matrix.
    out->x = kHeadPoint * h.m[1][0] + h.m[3][0];
    // The 15.24 runs along the joint's own up axis and leans with the head, while the lift is
    // added to world height. An upright head puts the icon 15.24 + 45.72 = 60.96 above the joint;
    // a head lying level, whose up axis has no height, puts it just 45.72 above.
    out->y = kHeadPoint * h.m[1][1] + h.m[3][1] + kIconLift;
    out->z = kHeadPoint * h.m[1][2] + h.m[3][2];
    return out;
}

// Picks the controller an actor's marker is drawn for: his own if he has one, else for a prompt
// player the spare controller of his side (0 home, 1 away). Any other actor gives -1, which
// callers must be ready for.
int32_t Indicator_GetController(const COURT_ACTOR* actor)
{
    const int32_t index = ControllerIndex(actor);
    if (index != -1) return index;
    if (actor != nullptr && Control_IsPromptPlayer(actor)) return Game_GetSpareController(OnHomeSide(actor) ? 0 : 1);
    return -1;
}

int32_t Indicator_IsVisible(const COURT_ACTOR* actor, int32_t holds)
{
    // In special events, sub-types 3 and 4 show no indicators at all, and sub-type 5 hides them
    // from whoever holds a prop.
    if (GameSettings_GetGameType() == GAME_TYPE_SPECIAL_EVENT) {
        const int32_t sub = GameSettings_GetSubType();
        if (sub == 3 || sub == 4) return 0;
        if (sub == 5 && holds) return 0;
    }
    const ACTOR_PLAYER_TAIL* tail = Actor_GetPlayerTail(const_cast<COURT_ACTOR*>(actor));
    const float now = Gameplay_GetTime();
    // An indicator time already past means steady, not hidden, and so does an actor without a
    // player tail. A time equal to now still blinks.
    if (tail == nullptr || tail->indicatorTime < now) return 1;
    // Blinking until the indicator time: on in every other half-period.
    const int32_t step = static_cast<int32_t>(std::floor(now * Game_GetIndicatorBlinkRate() * 2.0f));
    // Odd half-periods show. At a rate of 4.5 there are 9 half-periods a second: time 1.05 gives
    // floor(9.45) = 9 and is on, time 1.12 gives floor(10.08) = 10 and is off.
    return (step & 1) != 0 ? 1 : 0;
}

// Gathers what the render side needs from one actor. The joint matrices are passed as a pointer
// into the actor, so the request must be used while they stand; the animation blocks are copied.
// With busy at 0 the call also changes the actor: it takes the model's cloth clock and restart
// flag and zeroes them.
void Gameplay_FillDrawRequest(COURT_ACTOR* actor, int32_t busy, PLAYER_DRAW_REQUEST* out)
{
    // Fields that a branch below skips must read 0. A bench actor relies on this for his player
    // flag and head event kind.
    std::memset(static_cast<void*>(out), 0, sizeof(*out));
    const int32_t paused = CameraHooks_IsMarkingActive() != 0;
    out->drawMode = paused ? 2 : 1;
    if (actor->flags & ACTOR_CLOSE_UP) {
        const bool forced = GameSettings_GetGameType() == GAME_TYPE_STREET ||
                            (Game_IsSpecialEventType() && GameSettings_GetSubType() == 2);
        // The conditional covers the whole "or": a close-up is mode 4 while marking is active, or
        // for a court player in the forced game types, and 3 otherwise. A bench actor in a street
        // game gets 3 unless marking is active.
        out->drawMode = paused || (forced && actor->kind == ACTOR_KIND_PLAYER) ? 4 : 3;
    }
    out->secondJoints = Actor_LendLocalJoints(actor);
    out->jointMatrices = actor->jointMatrices;
    ACTOR_MODEL_BLOCK* model = Actor_GetModelBlock(actor);
    if (model != nullptr) {
        for (int32_t i = 0; i < PLAYER_MODEL_HANDLES; ++i) out->handles[i] = model->handles[i];
        // Must be read before the reset below. With 0.033 on the clock, a main view sends 0.033
        // here and leaves the model at 0; a busy view sends the same 0.033 and leaves it running.
        out->clockBefore = model->clock;
        out->clockReset = model->resetFlag;
        if (!busy) {
            // Handed over once a main view, then counted again from 0.
            model->resetFlag = 0;
            model->clock = 0.0f;
        }
        // Read after the reset, so it is 0 in a main view and equals clockBefore in a busy one.
        out->clock = model->clock;
    }
    out->eventHandler = actor->eventHandlers[1];
    out->faceRecord = FaceRecordOf(actor);
    CopyAnim(actor, out->animA, out->animB);
    if (const ACTOR_PLAYER_TAIL* tail = Actor_GetPlayerTail(actor)) {
        out->userView = !Camera_IsGameplayCameraActive() && Lineup_GetRate() != kLineupRateFull ? 1 : 0;
        const BALL_RECORD* ball = Ball_GetGameBall();
        const COURT_ACTOR* holder = ball != nullptr ? Ball_GetHolder(ball) : nullptr;
        // The last holder counts just while nobody holds the ball: during a pass the passer keeps
        // the mark until another actor becomes the holder.
        const bool lastHolder = holder == nullptr && ball != nullptr && ball->lastHolder == actor;
        out->ball = out->userView && (holder == actor || lastHolder) ? 1 : 0;
        out->headEventKind = tail->headEventKind;
        out->headEventTimer = tail->headEventTimer;
        out->headEventPosition = tail->headEventPosition;
        out->headEventDirection = tail->headEventDirection;
        out->lastWord = tail->lastWord;
        out->playerFlag = 1;
    } else if (const ACTOR_BENCH_TAIL* bench = Actor_GetBenchTail(actor)) {
        // Timer and position are filled but the kind stays 0, so a bench actor's request never
        // switches the droplets on.
        out->headEventTimer = bench->headEventTimer;
        out->headEventPosition = bench->headEventPosition;
    }
}

// Translates a request into the render model's terms without touching the actor, which lets a
// caller change single fields afterwards, as the replay hand-over does.
void Gameplay_MakeRenderState(const PLAYER_DRAW_REQUEST* request, float sweatStep, PLAYER_RENDER_STATE* out)
{
    *out = PLAYER_RENDER_STATE{};
    // Modes 1 and 2 both count as no close-up, so active marking alone does not change the
    // placement. A bench actor in mode 3 gets placement 2, a court player in mode 3 gets 4.
    const int32_t closeUp = request->drawMode == 3 || request->drawMode == 4;
    // On court: 3, or 4 in a close-up; on the bench: 1, or 2 (its detailed uniform) in a close-up.
    out->placement = request->playerFlag ? (closeUp ? 4 : 3) : (closeUp ? 2 : 1);
    out->tableSelect = request->playerFlag;
    out->localPose = request->secondJoints;
    out->worldJoints = request->jointMatrices;
    out->sweatStep = sweatStep;
    out->jerseyCloth = request->handles[0];
    out->shortsCloth = request->handles[1];
    out->accessoryCloth = request->handles[2];
    // Taken from clockBefore because the request's other clock is already 0 in a main view, and
    // the cloth would not advance.
    out->clothStep = request->clockBefore;
    out->clothRestart = request->clockReset;
    out->faceRecord = request->faceRecord;
    // The copies below count bytes by the destination, so the source blocks must be exactly as
    // large.
    static_assert(sizeof(out->leftHand) == sizeof(request->animA));
    std::memcpy(out->leftHand, request->animA, sizeof out->leftHand);
    std::memcpy(out->rightHand, request->animB, sizeof out->rightHand);
    out->sweatEnable = 1;
    // The head event is the sweat burst: its kind the style, its timer the phase.
    out->dropletsEnable = request->headEventKind != 0 ? 1 : 0;
    // Kind 0 gives no droplets, kind 1 droplets with the flag off, kind 2 droplets with the flag
    // on.
    out->dropletsFlag = request->headEventKind == 2 ? 1 : 0;
    out->dropletsPhase = request->headEventTimer;
    out->dropletsPosition = request->headEventPosition;
    out->dropletsVelocity = request->headEventDirection;
}

namespace {
// A court actor's player as the render models know him: his game copy.
GAME_PLAYER* GamePlayerOf(COURT_ACTOR* actor)
{
    // The cast is taken just for a record that has an index in the game data. Any other record, or
    // an actor without a roster player, gives null, and that null is passed on to the model
    // update.
    PLAYER_RECORD* p = Actor_GetRosterPlayer(actor);
    return p != nullptr && GameData_GetPlayerIndex(p) >= 0 ? reinterpret_cast<GAME_PLAYER*>(p) : nullptr;
}

// Runs one player through request, state and model update. In a main view it uses up his cloth
// clock, so a second call in the same view would send a step of 0.
void HandOver(COURT_ACTOR* a, int32_t busy, float sweatStep)
{
    PLAYER_DRAW_REQUEST request;
    Gameplay_FillDrawRequest(a, busy, &request);
    PLAYER_RENDER_STATE state;
    Gameplay_MakeRenderState(&request, sweatStep, &state);
    PlayerModel_Update(GamePlayerOf(a), &state);
}
}  // namespace

void Gameplay_HandOverReplayed(COURT_ACTOR* actor, float clothStep, int32_t restart)
{
    if (actor == nullptr) return;
    PLAYER_DRAW_REQUEST request;
    Gameplay_FillDrawRequest(actor, 1, &request);  // busy: the live clocks are the game's own
    PLAYER_RENDER_STATE state;
    Gameplay_MakeRenderState(&request, 0.0f, &state);
    // Set after the translation, which has just filled both fields from the live clocks; the
    // caller's step and restart replace them. The sweat step is 0, so a replayed pose adds no
    // sweat time.
    state.clothStep = clothStep;
    state.clothRestart = restart;
    PlayerModel_Update(GamePlayerOf(actor), &state);
}

// Hands over all the actors of one view, then draws the overlays. Models are fed in every view,
// busy or not, because each view needs the poses; the rings, link icons and play art belong to the
// main view alone.
void Gameplay_DrawPlayerIndicators()
{
    const int32_t busy = GameQuery_IsBusy();
    // The gameplay time since the last main view's hand-over is each player's sweat time.
    const float sweatStep = busy ? 0.0f : PlayerModels_GetSweatTime();
    int32_t guard = 0;
    for (COURT_ACTOR* a = FirstOnCourt(); a != nullptr && guard < kListGuard; a = NextOnCourt(a), ++guard) {
        if (Hidden(a)) continue;
        HandOver(a, busy, sweatStep);
    }
    if (!busy) PlayerIndicators_NoteSceneView();
    Gameplay_DrawIndicatorLayer(INDICATOR_LAYERS_HAND_OVER);
    if (Game_ShowsBench()) {
        guard = 0;
        for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr && guard < kListGuard; a = Actor_NextInKindList(a), ++guard) {
            if (Hidden(a)) continue;
            HandOver(a, busy, sweatStep);
        }
    }
    // Cleared after both the court and the bench walks, because all these players share the step
    // read at the top. Clearing it sooner would change nothing for this view, but skipping it
    // would count the same time again in the next.
    if (!busy) PlayerModels_ClearSweatTime();
    Referees_SubmitModels();
    HeadCoaches_SubmitModels();
    AssistantCoaches_SubmitModels();
    Cheerleaders_SubmitModels();
    Mascot_SubmitModels();
    Cameramen_SubmitModels();
    MopBoys_SubmitModels();
    GameMode_SpectatorsFeedModels();
    GameMode_AnnouncersFeedModels();
    Ball_PrepareDraw();
    Props_UpdateTransforms();
    if (busy) return;
    Gameplay_DrawPassTargetRing();
    Gameplay_DrawLinkIcons();
    PlayArt_Draw();
    PlayEditor_Draw();
    // The training drills' markers are the growth training's props, drawn by its frame update.
}

// Draws the layers named in the mask for each player who qualifies and returns how many markers
// were drawn, not how many players: one player can add four. A busy view draws nothing and returns
// 0.
int32_t Gameplay_DrawIndicatorLayer(int32_t layers)
{
    if (GameQuery_IsBusy()) return 0;
    const uint32_t homeControl = TeamAI_GetControlRecord(0)->flags, awayControl = TeamAI_GetControlRecord(1)->flags;
    // The flags of both sides are pooled, so bit 0 or bit 1 on either side is enough to allow
    // indicators for all players.
    const bool h0 = ((homeControl | awayControl) & 1u) != 0, h1 = ((homeControl | awayControl) & 2u) != 0;
    const int32_t phase = Phase();
    int32_t drawn = 0;
    int32_t guard = 0;
    for (COURT_ACTOR* a = FirstOnCourt(); a != nullptr && guard < kListGuard; a = NextOnCourt(a), ++guard) {
        if (Hidden(a)) continue;
        const bool cpu = ControllerIndex(a) == -1;
        const bool prompt = cpu && Control_IsPromptPlayer(a);
        const int32_t holds = Actor_HoldsProp(a) ? 1 : 0;
        const bool tired = PhaseIn({6, 7, 8, 9, 11, 15}) && Actor_IsTired(a);
        const uint32_t flags = ControlFlags(a);
        // A user's player goes on regardless. A player without a controller needs a reason: the
        // controlled flag, a prompt, a held prop, or being tired in one of the listed phases.
        if (cpu && (flags & CONTROL_FLAG_CONTROLLED) == 0 && !prompt && !tired && !holds) continue;
        if (!Indicator_IsVisible(a, holds)) continue;
        if (NoIndicatorPhase()) continue;
        // These tests do not depend on the player, so when one fails the whole call draws nothing.
        if (!(h0 || h1) || GameQuery_IsPaused() || DepthOfField_IsEnabled() || Game_IsPresentationHeld() == 1) continue;
        VECTOR4 at;
        Indicator_GetPosition(a, &at);
        // Drawn ahead of the tests below, so a replay, a held overlay or a running practice play
        // drops the other three layers but not this one.
        if ((layers & INDICATOR_LAYER_CONTROL_MARKER) && (flags & CONTROL_FLAG_CONTROLLED)) {
            Indicator_DrawControlMarker(&at);
            ++drawn;
        }
        const bool replaying = Replay_IsPlaybackActive() || HighlightReel_IsActive();
        const bool practicePlay = GameSettings_GetGameType() == GAME_TYPE_PRACTICE && GameSettings_GetPracticeMode() == 4 &&
                                  PlayEditor_IsRunningPlay();
        // The pause screens hold the overlays; the markers stay off under them too.
        if (OverlayScene_IsHeld() || replaying || practicePlay) continue;
        // Narrower than the first test: a player without a controller who came in just by being
        // tired or by the controlled flag stops here. The rest go on while their side's coach
        // toggle 1 is off.
        if (!(!cpu || holds || prompt) || !SideCoachToggleOff(a)) continue;
        const GAME_STATE* game = Game_GetState();
        const int32_t freeThrow = phase == PHASE_FREE_THROWS && game != nullptr && game->call.player == a ? 1 : 0;
        PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(a);
        // A free-throw shooter shows his rating as a fraction, 80 giving 0.8, or 0 without a game
        // record. Anyone else shows the chance of a shot from his present distance to the basket.
        const float chance = freeThrow ? (record != nullptr ? static_cast<float>(AI_GetRating03(record)) * 0.01f : 0.0f)
                                       : AI_GetShotChanceFromRatings(a, Actor_GetDistToTargetBasket(a));
        // May be the spare controller of a prompt player, or -1 for a computer player holding the
        // ball. The latter gets the arrow and plate but no ring.
        const int32_t controller = Indicator_GetController(a);
        if (layers & INDICATOR_LAYER_PLAYER_MARKER) {
            // Over his head, under his plate: at his feet his own body, drawn after it, hid it.
            const VECTOR4 over = HeadPoint(a);
            PlayerIndicators_DrawPlayerArrow(&over, controller, -1);
            ++drawn;
        }
        if (layers & INDICATOR_LAYER_PLAYER_PLATE) {
            VECTOR4 head;
            Indicator_GetIconPosition(a, &head);
            PlayerIndicators_DrawNamePlate(&head, Actor_GetRosterPlayer(a), controller, cpu ? 0 : 1, chance);
            ++drawn;
        }
        if ((layers & INDICATOR_LAYER_CONTROLLER_RING) && controller != -1 && !freeThrow) {
            PlayerIndicators_DrawControllerRing(&at, controller);
            ++drawn;
        }
    }
    return drawn;
}

int32_t Gameplay_DrawControllerRings() { return Gameplay_DrawIndicatorLayer(INDICATOR_LAYER_CONTROLLER_RING); }
int32_t Gameplay_DrawPlayerPlates() { return Gameplay_DrawIndicatorLayer(INDICATOR_LAYER_PLAYER_PLATE); }

// Tells whether a ball's rebound marker should show yet. One user's player whose own delay has run
// out after the landing time is enough, and with no user on court it never shows.
int32_t Ball_IsMarkerDue(const BALL_RECORD* ball)
{
    if (ball == nullptr) return 0;
    const float now = Gameplay_GetTime();
    int32_t guard = 0;
    for (COURT_ACTOR* a = FirstOnCourt(); a != nullptr && guard < kListGuard; a = NextOnCourt(a), ++guard) {
        if (ControllerIndex(a) == -1 || a->behaviours == nullptr) continue;
        // The delay is added to the landing time: a delay of 0.5 on a landing at 12.0 makes the
        // marker due once the time is past 12.5. A negative delay would show it before the
        // landing.
        if (a->behaviours->reboundTime + ball->landingTime < now) return 1;
    }
    return 0;
}

void Gameplay_DrawMarkers()
{
    int32_t guard = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && guard < kListGuard; b = Ball_GetNext(b), ++guard) {
        if (b->reboundSpotState != 0 && Ball_IsMarkerDue(b)) ReboundTarget_Draw(&b->reboundSpot);
    }
    Gameplay_DrawPassIcons();
    Gameplay_DrawTeammateIcons();
}

void Indicator_DrawPassIconAbove(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t variant)
{
    if (passer == nullptr || receiver == nullptr || GameQuery_IsPaused()) return;
    // Just the passer's flags are tested here. The team walk below tests each receiver for hidden
    // before it calls.
    if (passer->flags & (ACTOR_HIDDEN | ACTOR_SET_ASIDE)) return;
    VECTOR4 at;
    Indicator_GetIconPosition(receiver, &at);
    PlayerIndicators_DrawPassArrow(&at, Indicator_GetController(passer), variant);
}

void Gameplay_DrawPassIcons()
{
    if (PhaseIn({1, 2, 3, 6})) return;
    COURT_ACTOR* passer = nullptr;
    int32_t guard = 0;
    for (COURT_ACTOR* a = FirstOnCourt(); a != nullptr && guard < kListGuard; a = NextOnCourt(a), ++guard) {
        // No early exit, so if several players carry the flag the last in the list is the passer.
        if ((ControlFlags(a) & CONTROL_FLAG_PASSER) && (ControllerIndex(a) != -1 || IsPrompt(a))) passer = a;
    }
    COURT_ACTOR* excluded = passer;
    // Normally the passer is left out of his own targets. On a dead ball with his side on offense
    // the inbounder is left out instead, so the passer himself can carry an icon.
    if (passer != nullptr && Phase() == PHASE_DEAD_BALL && Player_IsOnOffense(passer)) excluded = Ctrl_GetInbounder();
    if (Game_GetPassIconSwitch(0) == 0) return;
    if (passer != nullptr) {
        guard = 0;
        for (COURT_ACTOR* t = passer->team != nullptr ? passer->team->onCourt : nullptr; t != nullptr && guard < kListGuard;
             t = Actor_NextSameSide(t), ++guard) {
            if (t == excluded || Hidden(t)) continue;
            Indicator_DrawPassIconAbove(passer, t, 0);
        }
        // A passer settles the matter even if no teammate was marked; the alternate pair below is
        // for when nobody has the passer flag.
        return;
    }
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* receiver = nullptr;
    if (Pass_GetAlternatePair(&holder, &receiver) && holder != nullptr && receiver != nullptr)
        Indicator_DrawPassIconAbove(holder, receiver, 1);
}

void Gameplay_DrawTeammateIcons()
{
    if (PhaseIn({1, 2, 3}) || GameQuery_IsPaused()) return;
    COURT_ACTOR* leader = nullptr;
    int32_t guard = 0;
    for (COURT_ACTOR* a = FirstOnCourt(); a != nullptr && guard < kListGuard; a = NextOnCourt(a), ++guard) {
        // The leader needs a controller of his own; a prompt player does not qualify here, unlike
        // the passer above.
        if ((ControlFlags(a) & CONTROL_FLAG_LEADER) && ControllerIndex(a) != -1) leader = a;
    }
    if (leader == nullptr || Game_GetPassIconSwitch(1) == 0) return;
    if (leader->flags & (ACTOR_HIDDEN | ACTOR_SET_ASIDE)) return;
    const int32_t controller = ControllerIndex(leader);
    guard = 0;
    for (COURT_ACTOR* t = leader->team != nullptr ? leader->team->onCourt : nullptr; t != nullptr && guard < kListGuard;
         t = Actor_NextSameSide(t), ++guard) {
        if (t == leader) continue;
        VECTOR4 at;
        Indicator_GetIconPosition(t, &at);
        PlayerIndicators_DrawTeammateArrow(&at, controller);
    }
}

// Draws two unrelated sets of arrows: one over the player driven through a coach's link, and one
// over each player awaiting the ball from a user's holder. The first set ending without a match
// does not stop the second.
void Gameplay_DrawLinkIcons()
{
    if (NoIndicatorPhase()) return;
    int32_t guard = 0;
    for (COURT_ACTOR* a = FirstOnCourt(); a != nullptr && guard < kListGuard; a = NextOnCourt(a), ++guard) {
        const int32_t controller = ControllerIndex(a);
        if (controller == -1 || a->team == nullptr) continue;
        const int32_t side = a->team->sideIndex;
        // A link needs the side's clipboard active and assigned to this same controller.
        if (ClipboardSlots_TeamState(side) == 0 || ClipboardSlots_Slot(side) != controller) continue;
        COURT_ACTOR* driven = nullptr;
        int32_t inner = 0;
        for (COURT_ACTOR* b = FirstOnCourt(); b != nullptr && inner < kListGuard; b = NextOnCourt(b), ++inner) {
            // Both sides are searched and the last player with the controlled flag wins.
            if (ControlFlags(b) & CONTROL_FLAG_CONTROLLED) driven = b;
        }
        if (driven != nullptr && SideCoachToggleOff(a)) {
            VECTOR4 at;
            Indicator_GetIconPosition(driven, &at);
            PlayerIndicators_DrawControllerArrow(kLinkArrow, &at, Indicator_GetController(a));
        }
        // The first matching controller ends the search, so at most one link arrow is drawn, even
        // if the toggle kept it from showing.
        break;
    }
    COURT_ACTOR* holder = Ball_GetGameBall() != nullptr ? Ball_GetHolder(Ball_GetGameBall()) : nullptr;
    if (holder == nullptr || holder->kind != ACTOR_KIND_PLAYER || ControllerIndex(holder) == -1 ||
        (ControlFlags(holder) & CONTROL_FLAGS_FROM_0X80) != 0)
        return;
    guard = 0;
    for (COURT_ACTOR* b = FirstOnCourt(); b != nullptr && guard < kListGuard; b = NextOnCourt(b), ++guard) {
        if (b == holder) continue;
        // A teammate calling for the ball in his ball-demand move awaits the pass.
        if (!Mvs_IsDemandingBall(b) && !Bhv_IsPlayTarget(b)) continue;
        VECTOR4 at;
        Indicator_GetIconPosition(b, &at);
        // Arrow 7, with the holder's controller rather than that of the player it stands over.
        PlayerIndicators_DrawControllerArrow(kLinkArrow + 1, &at, Indicator_GetController(holder));
    }
}

void Gameplay_DrawPassTargetRing()
{
    // An active drill can switch the ring off by its flag 16; outside a drill the flag is not
    // asked.
    if (Drill_IsActive() && Drill_HasFlags(kDrillNoPassRing)) return;
    COURT_ACTOR* target = Game_GetPassTarget();
    if (target == nullptr) return;
    VECTOR4 at;
    Indicator_GetPosition(target, &at);
    PlayerIndicators_DrawBaseRing(&at, INDICATOR_GREY);
}

// ---- Per-kind hand-overs ----

int32_t Gameplay_GetHandPoses(const COURT_ACTOR* actor, ANM_POSE_ENTRY* hands) { return HandPoses(actor, hands) ? 1 : 0; }

void Referees_SubmitModels()
{
    ANM_POSE_ENTRY hands[2];
    int32_t guard = 0;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr && guard < kListGuard; r = Actor_NextInKindList(r), ++guard) {
        if (Hidden(r)) continue;
        // The two animation blocks are the hand poses; an actor without animation gives none.
        const bool posed = HandPoses(r, hands);
        // The model number is the actor's listLinkA, not his place in the list, so a hidden
        // referee does not shift the others.
        Referee_SetPose(static_cast<int32_t>(r->listLinkA), Actor_LendLocalJoints(r), r->jointMatrices, posed ? &hands[0] : nullptr,
                        posed ? &hands[1] : nullptr);
    }
}

namespace {

void SubmitCoaches(COURT_ACTOR* list, int32_t homeModel)
{
    // One pair is reused for each coach in turn, so the pointers passed below hold that coach's
    // poses just until the next one is read.
    ANM_POSE_ENTRY hands[2];
    int32_t guard = 0;
    for (COURT_ACTOR* c = list; c != nullptr && guard < kListGuard; c = Actor_NextInKindList(c), ++guard) {
        if (Hidden(c)) continue;
        const bool posed = HandPoses(c, hands);
        const int32_t away = c->team != nullptr && c->team->sideIndex != 0;
        // The number is the list's base plus the side: head coaches take 0 home and 1 away,
        // assistants 2 and 3. A coach without a team counts as home.
        Coach_SetPose(homeModel + (away ? 1 : 0), Actor_LendLocalJoints(c), c->jointMatrices, posed ? &hands[0] : nullptr,
                      posed ? &hands[1] : nullptr, FaceRecordOf(c));
    }
}

}  // namespace

void HeadCoaches_SubmitModels() { SubmitCoaches(Actor_GetHeadCoachList(), 0); }
void AssistantCoaches_SubmitModels() { SubmitCoaches(Actor_GetAssistantList(), 2); }

void Cheerleaders_SubmitModels()
{
    int32_t index = 0, guard = 0;
    // The index steps in the loop header, so a hidden cheerleader still uses up her number and the
    // others keep their models. The cameramen and mop boys are counted the same way.
    for (COURT_ACTOR* c = Actor_GetCheerleaderList(); c != nullptr && guard < kListGuard; c = Actor_NextInKindList(c), ++guard, ++index) {
        if (Hidden(c)) continue;
        const VECTOR4 at = Position(c);
        const QUATERNION heading = Heading(c);
        // Both the instance and its pose may be absent; null is then passed in place of the joint
        // entries.
        const ANM_POSE_ENTRY* joints = c->instance != nullptr && c->instance->pose != nullptr ? c->instance->pose->entry : nullptr;
        Cheerleader_SetPose(index, c->secondJoints, Actor_LendJoints(c), &at, &heading, joints);
    }
}

void Mascot_SubmitModels()
{
    int32_t guard = 0;
    for (COURT_ACTOR* m = Actor_GetMascotList(); m != nullptr && guard < kListGuard; m = Actor_NextInKindList(m), ++guard) {
        if (!Hidden(m)) Mascot_SetPose(Actor_LendLocalJoints(m), m->jointMatrices);
    }
}

void Cameramen_SubmitModels()
{
    int32_t index = 0, guard = 0;
    for (COURT_ACTOR* c = Actor_GetCameramanList(); c != nullptr && guard < kListGuard; c = Actor_NextInKindList(c), ++guard, ++index) {
        if (!Hidden(c)) Cameraman_Place(index, c->jointMatrices);
    }
}

void MopBoys_SubmitModels()
{
    int32_t index = 0, guard = 0;
    for (COURT_ACTOR* m = Actor_GetMopBoyList(); m != nullptr && guard < kListGuard; m = Actor_NextInKindList(m), ++guard, ++index) {
        if (!Hidden(m)) Mopboy_SetPose(index, Actor_LendLocalJoints(m), m->jointMatrices);
    }
}
