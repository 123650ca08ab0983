/*
 * Runs the animation scripts that drive an actor's channels, one instruction per call.
 * Anm_RunScriptOp splits an instruction into an opcode word, a modifier word and operand words,
 * points the channel at the next instruction, then calls the handler for the opcode. Handlers take
 * their operands in stream order and work mainly through the shared ANIM_CHANNEL: rows, times,
 * registers, mode and state bits. Clip starts go through Plan, which settles what the actor's
 * instance shows for that channel, and AniScript_BeginTransition, which starts the channel's
 * timers. Script conditions that need the rest of the game go through the numbered callback table.
 */
#include "basketball/code/ai/anmscript.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/anklebreaker.h"

#include <bit>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmscript_local.h"
#include "basketball/code/ai/anmscriptop.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/takecharge.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribbleframe.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/anmsteer.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/shotscript.h"
#include "basketball/code/ai/screenmove.h"
#include "core/maths.h"
#include "core/random.h"
#include "common/code/roster/playerrec.h"

namespace {

constexpr float kEndMargin = 0.16666667f;  // a clip that does not loop plays to 1/6 s before its end
// 60 / 30.48 is about 1.9685, so 10 cm per tick (600 cm/s) becomes about 19.7 ft/s.
constexpr float kCmPerTickToFeet = 60.0f / 30.48f;  // cm per 1/60 s to feet per second
// With this value OpBranchOnTime treats a missing token as already passed: minus infinity is below
// the current time, so the "reached" test jumps and the "still ahead" test does not.
constexpr float kMissingTokenTime = -INFINITY;
// Used by OpCrossFadeTo when the decoded blend time is not a positive finite number. OpPlay takes
// 0 for a blend time that is not finite.
constexpr float kDefaultCrossFade = 0.2f;

// Float registers can hold any bit pattern a script stores through OpSetRegister, NaN and infinity
// included, so times and durations are tested before use.
bool Finite(float v) { return std::isfinite(v); }
// On a prediction channel start tokens are not dispatched, OpEnd reports nothing to the move code,
// and the wait, halt and branch-unless instructions are passed over.
bool OnPrediction(const ANIM_CHANNEL* ch) { return (ch->stateFlags & ANIM_STATE_PREDICTION) != 0; }
bool IsPlayer(const COURT_ACTOR* actor) { return actor != nullptr && actor->kind == ACTOR_KIND_PLAYER; }
// A null clip, or a duration that is zero, negative or not finite, counts as 0, so callers can
// clamp against the result and need only test it above 0 before dividing.
float Duration(const ANM_CLIP* clip) { return clip != nullptr && Finite(clip->duration) && clip->duration > 0.0f ? clip->duration : 0.0f; }
bool Cyclic(const ANM_CLIP* clip) { return clip != nullptr && (clip->flags & ANM_CLIP_LOOPING) != 0; }
bool Mirrored(const ANM_CLIP* clip) { return clip != nullptr && (clip->flags & ANM_CLIP_MIRRORED) != 0; }

// The latest time PLAY and PLAY_TO go to.
float Limit(const ANM_CLIP* clip)
{
    // A looping clip may be played to its very end. Otherwise a 2.0 s clip gives 1.8333, and a
    // clip of 1/6 s or less gives 0.
    const float d = Duration(clip);
    if (Cyclic(clip)) return d;
    return d > kEndMargin ? d - kEndMargin : 0.0f;
}

// Clamp to [0, hi]; not a time gives 0.
float ClampTime(float t, float hi)
{
    // Written as a negated test so that NaN lands here too, as well as zero and negative times.
    if (!(t > 0.0f)) return 0.0f;
    return t < hi ? t : hi;
}

// Each caller picks what a missing token means: 0 for a start time, the clip's duration for token
// 34, a very large time for tokens 36 and 37, minus infinity for a time branch.
float TokenTime(const ANM_CLIP* clip, int32_t type, float missing)
{
    const ANM_TOKEN* k = Anm_FindClipToken(clip, type);
    return k != nullptr ? k->time : missing;
}

// During a cross-fade the incoming clip is pendingRow and its time is kept in segmentEndTime, so
// handlers that record what is being left read those two in place of clipRow and time.
bool CrossFading(const ANIM_CHANNEL* ch) { return Anm_IsCrossFading(ch) != 0; }

// The channel of this actor (the copy's for a copy channel: the copy is the actor then).
ANIM_CHANNEL* Channel(COURT_ACTOR* actor, int32_t n) { return Anm_GetPlayerChannel(actor, n); }

// The flag is the answer of the last OpTestCallback, unless a mode-bit instruction has changed it
// since.
bool Condition(COURT_ACTOR* actor, const ANIM_CHANNEL* ch)
{
    (void)actor;
    return (ch->modeFlags & ANIM_MODE_CONDITION) != 0;
}

// Gives 0 for an actor without a move state. OpBranchByHand treats 0 like hand bit 0x1, while the
// row choice in AniScript_DecodePlayOperands takes its first row.
uint32_t HandBits(const COURT_ACTOR* actor)
{
    return actor->moveState != nullptr ? static_cast<uint32_t>(actor->moveState->moveFlags & MOVE_FLAG_HAND_MASK) : 0u;
}

// False for anything that is not a player, true for a player without a roster record.
bool RosterFlagClear(const COURT_ACTOR* actor)
{
    if (!IsPlayer(actor)) return false;
    const PLAYER_RECORD* player = Actor_GetRosterPlayer(actor);  // none: not flagged
    return player == nullptr || RosterPlayer_IsFlagged(player) == 0;
}

// OpPlayTo divides durations by the channel's rate, so a script rate must not be zero or negative:
// 0 becomes 0.001, and a rate that is not finite becomes 1.
float ClampRate(float r)
{
    if (!Finite(r)) return 1.0f;
    return Math_ClampFloat(r, 0.001f, 100.0f);
}

// ---- Starting clips on the instance ----

struct SLOT_PLAN {
    // The second clip may be null, which means the plan has a single clip. Times and rates belong
    // to the clip of the same name.
    const ANM_CLIP* first;
    const ANM_CLIP* second;
    float firstTime, secondTime;
    float firstRate, secondRate;
    // The weight of the second clip, taken from slot B as it stands so that starting a clip on one
    // channel keeps the present mix.
    float weight;
    // False when a start on this channel must not turn the actor. OpPlay then drops the turn it
    // worked out.
    bool turns;
};

float SecondWeight(const COURT_ACTOR* actor)
{
    return actor->instance != nullptr ? actor->instance->slotB->weight : 0.0f;
}

// What the instance plays for this channel's clip at `time`.
SLOT_PLAN Plan(COURT_ACTOR* actor, ANIM_CHANNEL* ch, const ANM_CLIP* clip, float time)
{
    // Starts from the channel's own clip as the first clip, at the asked time and the channel's
    // rate. The switch then adds or replaces clips according to the channel.
    SLOT_PLAN p = {clip, nullptr, time, 0.0f, ch->rate, 1.0f, SecondWeight(actor), true};
    switch (ch->channelIndex) {
    // Channel 1 is the layer. Channel 0's clip keeps the first place at its own time and rate, so
    // starting a layer clip does not restart the main one, and the layer's clip goes second.
    case 1: {
        ANIM_CHANNEL* main = Channel(actor, 0);
        p.first = main != nullptr ? Anm_GetChannelPlayingClip(main) : nullptr;
        p.firstTime = main != nullptr ? main->time : 0.0f;
        p.firstRate = main != nullptr ? main->rate : 1.0f;
        p.second = clip;
        p.secondTime = time;
        p.secondRate = ch->rate;
        break;
    }
    // Channel 2 plays its clip alone at rate 1, with no mix weight and no turn.
    case 2:
        p.firstRate = 1.0f;
        p.weight = 0.0f;
        p.turns = false;
        break;
    default:
        // A second clip held by the channel itself wins over the clip on the layer channel. With
        // neither, the second clip stays null.
        if (ch->secondClip != nullptr) {
            p.second = ch->secondClip;
            p.secondTime = ch->secondTime;
            p.secondRate = ch->secondRate;
        } else if (ANIM_CHANNEL* layer = Channel(actor, 1)) {
            p.second = Anm_GetChannelPlayingClip(layer);
            p.secondTime = layer->time;
            p.secondRate = layer->rate;
        }
        break;
    }
    if (p.first == nullptr && ch->channelIndex == 1) {  // the layer needs a first clip to mix with
        p.first = p.second;
        p.firstTime = p.secondTime;
        p.firstRate = p.secondRate;
        p.second = nullptr;
    }
    return p;
}

// Dispatches the tokens at or before the start time, which a clip begun part way in would
// otherwise jump over. The loop stops at the first later token, so it relies on tokens being in
// time order: with tokens at 0, 0.2 and 0.5 and a start of 0.2, the first two fire.
void FireStartTokens(COURT_ACTOR* actor, const ANIM_CHANNEL* ch, const ANM_CLIP* clip, float start)
{
    if ((ch->modeFlags & ANIM_MODE_FIRE_TOKENS) == 0 || OnPrediction(ch)) return;
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k)) {
        if (k->time > start) break;
        Anm_DispatchToken(k, clip, actor);
    }
}

// The partner's direction less that of its place in the clip set: the turn that lines the pair up.
int32_t FacePartnerAngle(COURT_ACTOR* actor, const ANIM_CHANNEL* ch)
{
    // Without a partner the answer is the present facing, which amounts to no turn.
    COURT_ACTOR* partner = actor->contact != nullptr ? actor->contact->partner : nullptr;
    if (partner == nullptr) return Anm_GetActorFacing(actor);
    // The arguments swap with the variant so that a pair shares one direction: when two partners
    // name each other and one has variant 0 and the other does not, both make the same call.
    const int32_t toPartner =
        ch->variant != 0 ? Actor_GetAngleToActor(partner, actor) : Actor_GetAngleToActor(actor, partner);
    const ANM_CLIP_SET* set = Anm_GetChannelVariantSet(ch);
    int32_t offset = 0;
    if (set != nullptr && set->count > 1)
        offset = Math_Atan2ToAngle(set->entries[1].offsetX, set->entries[1].offsetZ);
    // The cast wraps the difference into the signed half-turn range: 28672 - (-8192) = 36864
    // becomes -28672.
    return static_cast<int16_t>(toPartner - offset);
}

// ---- Opcode handlers ----

void OpSetClip(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    // Puts a row on the channel at once, with no blend. Modifier 0x1 keeps the present row (0 if
    // there is none) and only moves the time of what is playing, 0x2 takes the direct row, and
    // otherwise the row is an operand.
    int32_t row;
    if ((mods & 0x1) != 0)
        row = ch->clipRow == ANIM_ROW_NONE ? 0 : ch->clipRow;
    else if ((mods & 0x2) != 0)
        row = ANIM_ROW_DIRECT;
    else
        row = ops.Int();
    const bool fading = CrossFading(ch);
    ch->previousRow = fading ? ch->pendingRow : row;
    ch->previousTime = fading ? ch->segmentEndTime : ch->time;
    ch->clipRow = row;
    // Looked up after clipRow is stored, because the lookup goes by the channel's clipRow.
    const ANM_CLIP* clip = Anm_GetChannelClip(ch);
    // With 0x4 the clip starts at the start-time register and the segment runs to the clip's end.
    // Otherwise both time and segment end are 0.
    if ((mods & 0x4) != 0) {
        ch->time = ch->segmentStartTime = ClampTime(ch->startTimeRegister, Duration(clip));
        ch->segmentEndTime = Duration(clip);
    } else {
        ch->time = ch->segmentEndTime = 0.0f;
    }
    ch->waitFrames = 0;
    // Drops any cross-fade target and blend source, which belong to what was shown before.
    ch->pendingRow = ch->blendSourceChannel = -1;
    ANM_INSTANCE* in = actor->instance;
    if (in == nullptr) return;
    const SLOT_PLAN p = Plan(actor, ch, clip, ch->time);
    if (p.first == nullptr) return;  // a row whose clip is not loaded leaves the shown clip
    // Without 0x1 the clips are started on the instance. With it the clips already in the slots
    // stay and only their times are written below.
    if ((mods & 0x1) == 0) {
        Anm_StartActorAnimSynced(actor, p.first, p.second, p.firstTime, p.secondTime, p.firstRate, p.secondRate, p.weight,
                                 0);
        return;
    }
    // The layer's clip lives in slot B and other channels' clips in slot A. Slot B can be empty,
    // so its clip is tested before its time is set.
    if (ch->channelIndex == 1) {
        if (in->slotB->clip != nullptr) in->slotB->time = ch->time;
    } else {
        in->slotA->time = ch->time;
        if (in->slotB->clip != nullptr && p.second != nullptr) in->slotB->time = p.secondTime;
    }
}

// Makes the decoded row the channel's clip straight away and leaves the smoothing to the
// instance's blend. OpCrossFadeTo, by contrast, keeps the old row in clipRow and puts the new one
// in pendingRow.
void OpPlay(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ANISCRIPT_PLAY_OPERANDS d;
    // Must run before the channel's fields change: the stride, current-time and fraction starts
    // are worked out from the clip and time still playing. The return value is the number of words
    // used, which moves the reader on.
    ops.at += AniScript_DecodePlayOperands(ch, actor, mods, ops.at, ops.Left(), &d);
    const bool fading = CrossFading(ch);
    ch->previousRow = fading ? ch->pendingRow : ch->clipRow;
    ch->previousTime = fading ? ch->segmentEndTime : ch->time;
    ch->clipRow = d.row;
    ch->pendingRow = ch->blendSourceChannel = -1;
    const ANM_CLIP* clip = Anm_GetChannelClip(ch);
    // The decoder clamps to the whole clip, and this clamps again to the playable part: a start of
    // 1.95 in a 2.0 s clip that does not loop becomes 1.8333.
    ch->time = ch->segmentEndTime = ClampTime(d.startTime, Limit(clip));
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    // A request to face the partner is used once. It becomes an ordinary pending turn, which is
    // consumed below.
    if (root != nullptr && root->facePartner != 0) {
        root->facePartner = 0;
        root->pendingTurnAngle = FacePartnerAngle(actor, ch);
        root->pendingTurn = 1;
    }
    FireStartTokens(actor, ch, clip, ch->time);
    int32_t turn = 0;
    // Read after the start tokens have been dispatched, so a turn set while they ran is part of
    // this play.
    if (root != nullptr && root->pendingTurn != 0) {
        // The 16-bit cast picks the shorter way round: from facing 61440 to 4096 the raw
        // difference is -57344, which wraps to 8192, an eighth of a turn.
        turn = static_cast<int16_t>(root->pendingTurnAngle - Anm_GetActorFacing(actor));
        root->pendingTurn = 0;
    }
    const SLOT_PLAN p = Plan(actor, ch, clip, ch->time);
    // The pending turn has been cleared by now, so on a channel that does not turn it is lost, not
    // kept for the next play.
    if (!p.turns) turn = 0;
    if (p.first != nullptr)
        Anm_PlayActorAnimEx(actor, p.first, p.second, p.firstTime, p.secondTime, Finite(d.blendTime) ? d.blendTime : 0.0f,
                        p.firstRate, p.secondRate, turn, turn != 0 ? 1 : 0, p.weight, 0);
    if (root != nullptr) {
        // The two ends of the root's height change: where the actor is now, and the new clip's
        // root height at its start time, scaled to the actor.
        root->crossFadeStartHeight = actor->motion != nullptr ? actor->motion->current.position.y : 0.0f;
        root->crossFadeTargetHeight = clip != nullptr ? Anm_GetClipRootHeight(clip, ch->time) * actor->scale : 0.0f;
    }
    // The duration is read back from the instance after the play call, so the channel's blend-in
    // clock follows the instance's blend and not the operand. It is 0 without an instance.
    AniScript_BeginTransition(ch, ANIM_STATE_BLEND_IN, actor->instance != nullptr ? actor->instance->blendDuration : 0.0f,
                              0.0f);
}

// Fades to the decoded row. clipRow stays on the clip being left and the new row waits in
// pendingRow until the cross-fade is dealt with elsewhere.
void OpCrossFadeTo(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ANISCRIPT_PLAY_OPERANDS d;
    ops.at += AniScript_DecodePlayOperands(ch, actor, mods, ops.at, ops.Left(), &d);
    ch->previousRow = CrossFading(ch) ? ch->pendingRow : ch->clipRow;
    ch->blendSourceChannel = -1;
    ch->pendingRow = d.row;
    const ANM_CLIP* clip = Anm_GetChannelPendingClip(ch);
    // For the length of the fade segmentEndTime holds the incoming clip's time, which is what
    // OpSetClip, OpPlay and AniScript_SyncRootHeading read when they interrupt a fade.
    ch->segmentEndTime = ch->time = ch->previousTime = ClampTime(d.startTime, Limit(clip));
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    if (root != nullptr) {
        // A pending turn goes straight into the facing here, because the play call below is given
        // no turn.
        if (root->pendingTurn != 0) {
            Anm_SetActorFacing(actor, static_cast<ANGLE16>(root->pendingTurnAngle));
            root->pendingTurn = 0;
        }
        // Has to come before the play call: on a channel's first start it reads the clip and time
        // still in slot A, which the play call may replace.
        AniScript_SyncRootHeading(ch, actor);
        const float height = actor->motion != nullptr ? actor->motion->current.position.y : 0.0f;
        root->crossFadeStartHeight = height;
        // An actor above the ground in one of these modes keeps its height as the target, so a
        // fade begun in mid-jump does not pull it to the clip's root height. At height 80 the
        // target is 80.
        const bool keep = height > 0.0f && (ch->modeFlags & (ANIM_MODE_SET_HEIGHT_ONCE | ANIM_MODE_AIRBORNE)) != 0;
        root->crossFadeTargetHeight =
            keep ? height : (clip != nullptr ? Anm_GetClipRootHeight(clip, ch->time) * actor->scale : 0.0f);
    }
    // The layer blends the shown pose into the new clip over the cross-fade.
    const float duration = Finite(d.blendTime) && d.blendTime > 0.0f ? d.blendTime : kDefaultCrossFade;
    const SLOT_PLAN p = Plan(actor, ch, clip, ch->time);
    if (p.first != nullptr)
        Anm_PlayActorAnimEx(actor, p.first, p.second, p.firstTime, p.secondTime, duration, p.firstRate, p.secondRate, 0, 0,
                        p.weight, 0);
    AniScript_BeginTransition(ch, ANIM_STATE_CROSSFADE, duration, 0.0f);
}

// The move code may put a new script on the channel during this call, so a caller that goes on to
// change the channel has to check for that, as OpEnd does.
void NotifyAnimationOver(COURT_ACTOR* actor, ANIM_CHANNEL* ch)
{
    if (actor->moveState == nullptr) return;
    Mvs_AnimOver(actor->moveState, actor, Anm_GetChannelClip(ch));
}

// Lets a channel other than 0 fade towards what another channel shows. Both operands are read
// before anything is decided, and channel 0 merely clears its blend source, as it has nothing to
// fade to.
void OpBlendFromChannel(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const int32_t source = ops.Int();
    const float duration = ops.Float();
    if ((mods & 0x1) != 0) NotifyAnimationOver(actor, ch);
    if (ch->channelIndex == 0) {
        ch->blendSourceChannel = -1;
        return;
    }
    ch->blendSourceChannel = source;
    ch->pendingRow = -1;
    // The channel's own clip is on its way out, so its start tokens are turned off along with its
    // segment and blend-in.
    ch->modeFlags &= ~ANIM_MODE_FIRE_TOKENS;
    ch->stateFlags &= ~(ANIM_STATE_SEGMENT | ANIM_STATE_BLEND_IN);
    Anm_PlayActorAnimEx(actor, nullptr, nullptr, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 0.0f, 0);
    // A missing or unusable duration means 0 here, not the default cross-fade.
    AniScript_BeginTransition(ch, ANIM_STATE_CROSSFADE, Finite(duration) && duration > 0.0f ? duration : 0.0f, 0.0f);
    Anm_AdvanceChannelClip(actor, ch);
    // No wait: the script carries on with the next instruction.
    ch->waitFrames = 0;
}

// The rates of the instance's slots for a segment played at `speed`.
void SetSegmentRates(COURT_ACTOR* actor, ANIM_CHANNEL* ch, float speed)
{
    ANM_INSTANCE* in = actor->instance;
    if (in == nullptr) return;
    const bool twoSlots = in->slotB->clip != nullptr;
    // With one clip, or on channel 2, the speed goes straight to slot A. With two clips both
    // speeds are handed over together with the present mix weight.
    if (ch->channelIndex == 2 || !twoSlots) {
        if (ch->channelIndex != 1 || !twoSlots) in->slotA->rate = speed;
        return;
    }
    if (ch->channelIndex == 1) {
        const ANIM_CHANNEL* main = Channel(actor, 0);
        float mainSpeed = 1.0f;
        // The main clip's speed is worked out from its own segment: 0.5 to 1.5 in 2 s is 0.5. It
        // is 1 when channel 0 has no timed segment.
        if (main != nullptr && main->segmentDuration > 0.0f)
            mainSpeed = std::fabs(main->segmentEndTime - main->segmentStartTime) / main->segmentDuration;
        Anm_SetMixWeight(in, mainSpeed, speed, in->slotB->weight);
    } else {
        Anm_SetMixWeight(in, speed, ch->secondRate, in->slotB->weight);
    }
}

// Moves the channel from its present time to the target over the duration and makes the script
// wait. Without a positive finite duration no segment begins, but the end time and the wait are
// still set.
void StartSegment(COURT_ACTOR* actor, ANIM_CHANNEL* ch, float target, float duration)
{
    ch->segmentEndTime = target;
    ch->segmentStartTime = ch->time;
    if (Finite(duration) && duration > 0.0f) {
        AniScript_BeginTransition(ch, ANIM_STATE_SEGMENT, 0.0f, duration);
        // The speed is signed, so a target behind the present time gives a negative rate. From 0.2
        // to 0.8 in 0.3 s is 2.
        SetSegmentRates(actor, ch, (target - ch->time) / duration);
    }
    ch->waitFrames = 1;
    // A channel started in this same frame is advanced here at once, not left at its start time
    // until the next.
    if (ch->startedThisFrame != 0) Anm_AdvanceChannelClip(actor, ch);
}

// Plays the current clip to a target time. The target and the duration are chosen separately by
// modifiers, each from an operand, a register, or the clip or flight. Operand words come in the
// order target, duration, row tests, so the reads must stay in that order.
void OpPlayTo(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const ANM_CLIP* clip = Anm_GetChannelPlayingClip(ch);
    float target;
    if ((mods & 0x1) != 0) {
        const ANM_TOKEN* k = Anm_FindClipToken(clip, ops.Int());
        if (k == nullptr) return;  // no such token: the instruction is passed over
        target = k->time;
    } else if ((mods & 0x2) != 0) {
        // Token 34 marks the end for this choice, and the clip's full duration stands in when it
        // is missing.
        target = TokenTime(clip, 34, Duration(clip));
    } else if ((mods & 0x80) != 0) {
        target = ch->floatRegisters[3];
    } else if ((mods & 0x100) != 0) {
        target = ch->floatRegisters[4];
    } else if ((mods & 0x200) != 0) {
        target = ch->floatRegisters[5];
    } else if ((mods & 0x400) != 0) {
        target = ch->floatRegisters[6];
    } else {
        target = ops.Float();
    }
    target = ClampTime(target, Limit(clip));
    const ANIM_ROOT_RECORD* root = ch->rootRecord;
    // The duration is divided by the rate below, and one tied to a flight has to last exactly as
    // long as the flight, so the rate is set to 1. It is stored on the channel, so later
    // instructions see it too.
    if ((ch->modeFlags & ANIM_MODE_AIRBORNE) != 0 || (mods & 0x8) != 0 || ((mods & 0x10) != 0 && root == nullptr))
        ch->rate = 1.0f;
    float duration;
    if ((mods & 0x4) != 0) {
        // As long as the distance in clip time, which is normal speed at rate 1. From 0.5 to 1.5
        // at rate 2 it comes to 0.5 s after the division.
        duration = std::fabs(target - ch->time);
    } else if ((mods & 0x8) != 0) {
        // Flight state is in the root record. A channel without one asks channel 0, and itself if
        // there is no channel 0.
        ANIM_CHANNEL* owner = root != nullptr ? ch : Channel(actor, 0);
        duration = AniScript_FlightTime(actor, owner != nullptr ? owner : ch);
    } else if ((mods & 0x10) != 0) {
        // Without a root record the length is a single frame at 60 per second.
        duration = root != nullptr ? root->airborneDuration : 1.0f / 60.0f;
    } else if ((mods & 0x20) != 0) {
        duration = ch->floatRegisters[0];
    } else if ((mods & 0x40) != 0) {
        duration = ch->floatRegisters[3];
    } else {
        duration = ops.Float();
    }
    duration /= ch->rate;
    // Two row tests: 0x2000 passes over the instruction unless the row matches, and 0x4000 does so
    // when it matches and also clears the wait. A rate already set to 1 above stays that way.
    if ((mods & 0x2000) != 0 && ops.Int() != ch->clipRow) return;
    if ((mods & 0x4000) != 0 && ops.Int() == ch->clipRow) {
        ch->waitFrames = 0;
        return;
    }
    StartSegment(actor, ch, target, duration);
}

// Like OpPlayTo, but the duration comes from the flight under way, so the clip can arrive with the
// landing. It does nothing on a channel without a root record.
void OpPlayToInFlight(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    if (root == nullptr) return;
    const ANM_CLIP* clip = Anm_GetChannelPlayingClip(ch);
    float target;
    if ((mods & 0x1) != 0) {
        const ANM_TOKEN* k = Anm_FindClipToken(clip, ops.Int());
        if (k == nullptr) return;
        target = k->time;
    } else if ((mods & 0x2) != 0) {
        target = TokenTime(clip, 34, Duration(clip));
    } else if ((mods & 0x20) != 0) {
        target = ch->floatRegisters[3];
    } else if ((mods & 0x40) != 0) {
        target = ch->floatRegisters[4];
    } else if ((mods & 0x80) != 0) {
        target = ch->floatRegisters[5];
    } else if ((mods & 0x100) != 0) {
        target = ch->floatRegisters[6];
    } else {
        target = ops.Float();
    }
    target = ClampTime(target, Limit(clip));
    ch->rate = 1.0f;
    // Flight time still to go. The negated test also turns NaN into 0.
    float left = root->airborneDuration - root->airborneClock;
    if (!(left > 0.0f)) left = 0.0f;
    float duration;
    if ((mods & 0x4) != 0) {
        duration = left;
        // The flight clock has run out. On the ground there is nothing to time against, so the
        // script waits a frame without a segment. Still above it, a new flight time is worked out.
        if (!(duration > 0.0f)) {
            if (!(root->heightOffset > 0.0f)) {
                ch->waitFrames = 1;
                return;
            }
            duration = AniScript_FlightTime(actor, ch);
        }
    } else if ((mods & 0x8) != 0) {
        ops.Word();  // carried, not used
        duration = ch->floatRegisters[6];
    } else if ((mods & 0x10) != 0) {
        // Tokens 36 and 37 bracket the airborne part of the clip, and the target's place between
        // them gives the share of the flight. With tokens at 0.4 and 0.9, a target of 0.65 and a
        // 0.8 s flight, the share is 0.5 and the duration 0.4 s, cut to the time left. With both
        // tokens missing the share is 0 and no segment starts.
        const float up = TokenTime(clip, 36, ANM_LARGEST_TIME);
        const float down = TokenTime(clip, 37, ANM_LARGEST_TIME);
        const float span = down - up;
        const float share = Finite(span) && span != 0.0f ? (target - up) / span : 0.0f;
        duration = Math_MinFloat(share * root->airborneDuration, left);
    } else {
        // The operand is a share of the whole flight, not of what is left: 0.5 of 0.8 s is 0.4 s,
        // again no longer than the time left.
        duration = Math_MinFloat(ops.Float() * root->airborneDuration, left);
    }
    ch->segmentEndTime = target;
    ch->segmentStartTime = ch->time;
    if (Finite(duration) && duration > 0.0f) {
        AniScript_BeginTransition(ch, ANIM_STATE_SEGMENT, 0.0f, duration);
        const float speed = std::fabs(target - ch->time) / duration;
        SetSegmentRates(actor, ch, speed);
    }
    ch->waitFrames = 1;
    if (ch->startedThisFrame != 0) Anm_AdvanceChannelClip(actor, ch);
}

// Serves three opcodes, so the opcode word decides whether bits are set, replaced or cleared. With
// modifier 0x1 a second operand names another channel of the actor to change.
void OpModeBits(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t value = ops.Word();
    ANIM_CHANNEL* target = ch;
    if ((mods & 0x1) != 0) target = Channel(actor, ops.Int());
    if (target == nullptr) return;
    switch (AniScript_OpCode(word0)) {
    case ANISCRIPT_SET_MODE_BITS: target->modeFlags |= value; break;
    // Only the low half is replaced: 0x00050003 with value 0x0010 becomes 0x00050010.
    case ANISCRIPT_SET_MODE_WORD: target->modeFlags = (target->modeFlags & 0xFFFF0000u) | value; break;
    default: target->modeFlags &= ~value; break;
    }
}

void OpNop(COURT_ACTOR*, ANIM_CHANNEL*, uint32_t, uint32_t, ANISCRIPT_OPERANDS&) {}

void OpClearScriptState(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS&)
{
    ch->stateFlags &= ~(ANIM_STATE_SCRIPT_A | ANIM_STATE_SCRIPT_B);
}

void OpSetScriptStateBit(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS&)
{
    ch->stateFlags |= ANIM_STATE_SCRIPT_B;
}

void OpJump(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops) { AniScript_Jump(ch, ops.Word()); }

// Stops a channel's script: Anm_RunScriptOp does nothing while script is null. The high half of
// modeFlags is kept, and the rate goes back to 1 so that the next script is not scaled by this
// one.
void Halt(ANIM_CHANNEL* ch)
{
    ch->userBits = 0;
    ch->modeFlags &= 0xFFFF0000u;
    ch->stateFlags = (ch->stateFlags | ANIM_STATE_HALTED) & ~(ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE | ANIM_STATE_BLEND_IN);
    ch->script = nullptr;
    ch->rate = 1.0f;
}

// Ends the script. The move code is told first, since it may answer with a new script. If it does
// not, root motion is applied and the channels are halted.
void OpEnd(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS&)
{
    const MOVE_STATE* ms = actor->moveState;
    // The end is reported only while the move that started this channel is still the current one,
    // so a script left over from an earlier move cannot end the new one.
    if (!OnPrediction(ch) && (mods & 0x1) == 0 && ms != nullptr && ch->startMove == ms->current) {
        const uint32_t* next = ch->script;
        const int32_t started = ch->startedThisFrame;
        NotifyAnimationOver(actor, ch);
        // script already pointed past this instruction before the call, so a change means a new
        // script was put in. startedThisFrame going from 0 to set catches a start that leaves the
        // pointer equal. Halting now would kill that script.
        if (ch->script != next || (started == 0 && ch->startedThisFrame != 0)) return;  // a new script runs here
    }
    if ((ch->stateFlags & ANIM_STATE_NO_FLUSH) == 0) {
        // Applied before the halt clears the channel's script, flags and rate, so the movement of
        // the step used so far is not dropped.
        Anm_ApplyChannelRootMotion(actor, ch, nullptr, ch->stepUsed);
        for (int32_t i = 0; i < ANIM_CHANNELS_PER_PLAYER; ++i) {
            ANIM_CHANNEL* c = Channel(actor, i);
            // Ending channel 0 halts all the actor's channels, while ending another halts just
            // that one.
            if (c == nullptr || (ch->channelIndex != 0 && c != ch)) continue;
            c->modeFlags &= 0xFFFF0000u & ~(0x1u | ANIM_MODE_SET_HEIGHT_ONCE | ANIM_MODE_DROP_HORIZONTAL_ONCE |
                                             ANIM_MODE_FIRE_TOKENS);
            Halt(c);
        }
        if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    }
    // With no script left to steer the root, its step callback and flight velocity go as well.
    if (ANIM_ROOT_RECORD* root = ch->rootRecord) {
        root->stepCallback = nullptr;
        root->velocityX = root->velocityY = root->velocityZ = 0.0f;
    }
    // Also reached when the no-flush state skipped the block above. In that case this channel
    // alone stops and no root motion is applied.
    Halt(ch);
}

// The flight clock and the airborne mode are left as they are.
void OpStopFlightVelocity(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS&)
{
    if (ANIM_ROOT_RECORD* root = ch->rootRecord) root->velocityX = root->velocityY = root->velocityZ = 0.0f;
}

// A rising velocity starts the flight clock over the flight time.
void StartFlight(COURT_ACTOR* actor, ANIM_CHANNEL* ch)
{
    // Callers have checked that the channel has a root record and have stored the new vertical
    // velocity before the flight time is asked for.
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    root->airborneClock = 0.0f;
    root->airborneDuration = AniScript_FlightTime(actor, ch);
    ch->modeFlags |= ANIM_MODE_AIRBORNE;
}

// Sets all three velocity components from operands, or from float registers 0 to 2 with modifier
// 0x2. Modifier 0x1 converts them from cm per tick.
void OpSetFlightVelocity(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    if (root == nullptr) return;
    float v[3];
    for (int32_t i = 0; i < 3; ++i) v[i] = (mods & 0x2) != 0 ? ch->floatRegisters[i] : ops.Float();
    if ((mods & 0x1) != 0)
        for (float& c : v) c *= kCmPerTickToFeet;
    root->velocityX = v[0];
    root->velocityY = v[1];
    root->velocityZ = v[2];
    // Without vertical velocity there is no flight to time: the horizontal values stay as given
    // and modifier 0x4 has no effect.
    if (root->velocityY == 0.0f) return;
    StartFlight(actor, ch);
    // With 0x4 the horizontal values are distances to cover by landing: 6 over a 0.75 s flight
    // becomes a velocity of 8.
    if ((mods & 0x4) != 0 && root->airborneDuration > 0.0f) {
        root->velocityX /= root->airborneDuration;
        root->velocityZ /= root->airborneDuration;
    }
}

// With modifier 0x2 float register 0 scales all the axes. Modifier 0x4 leaves the vertical
// velocity alone, though its operand word is still read so that the third factor is taken from the
// right place.
void OpScaleFlightVelocity(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    if (root == nullptr) return;
    float f[3];
    for (int32_t i = 0; i < 3; ++i) f[i] = (mods & 0x2) != 0 ? ch->floatRegisters[0] : ops.Float();
    root->velocityX *= f[0];
    if ((mods & 0x4) == 0) root->velocityY *= f[1];
    root->velocityZ *= f[2];
    if (root->velocityY != 0.0f && root->velocityY != 1.0f) StartFlight(actor, ch);
}

// Modifier 0x1 goes back to the channel's base rate, 0x2 takes float register 6, and otherwise the
// rate is an operand.
void OpSetRate(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    float r;
    if ((mods & 0x1) != 0)
        r = ch->baseRate;
    else if ((mods & 0x2) != 0)
        r = ch->floatRegisters[6];
    else
        r = ops.Float();
    ch->rate = ClampRate(r);
}

// Changes the vertical velocity and keeps the horizontal one. A value of 0 stores it without
// starting a flight.
void OpSetRiseVelocity(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    if (root == nullptr) return;
    float vy = (mods & 0x2) != 0 ? ch->floatRegisters[0] : ops.Float();
    if ((mods & 0x1) != 0) vy *= kCmPerTickToFeet;
    root->velocityY = vy;
    if (vy != 0.0f) StartFlight(actor, ch);
}

// Sets a horizontal velocity from a speed and an angle in degrees measured from a reference
// heading. The vertical velocity is not touched and no flight starts.
void OpSetGroundVelocity(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    if (root == nullptr) return;
    float speed = 0.0f;
    bool fromRegister = false;
    // The lowest set bit of bits 0 to 7 picks the float register. With none set the speed is an
    // operand.
    for (int32_t i = 0; i < 8; ++i)
        if ((mods & (1u << i)) != 0) {
            speed = ch->floatRegisters[i];
            fromRegister = true;
            break;
        }
    if (!fromRegister) speed = ops.Float();
    if ((mods & 0x40000) != 0) speed *= kCmPerTickToFeet;
    float angle;
    if ((mods & 0x8000) != 0)
        angle = static_cast<float>(ch->intRegisters[0]);
    else if ((mods & 0x10000) != 0)
        angle = static_cast<float>(ch->intRegisters[1]);
    else if ((mods & 0x20000) != 0)
        angle = static_cast<float>(ch->intRegisters[2]);
    else
        angle = ops.Float();
    // The condition flag swaps the side, so one instruction serves left and right: 30 becomes -30.
    if ((mods & 0x100000) != 0 && Condition(actor, ch)) angle = -angle;
    // The row test is the last operand, so speed and angle have been read by now. On another row
    // the velocity stays unchanged.
    if ((mods & 0x80000) != 0 && ops.Int() != ch->clipRow) return;
    int32_t reference = AniScript_ReferenceHeading(actor, mods & 0x7F00);
    // Modifier 0x4000 moves along the reference heading itself. An angle operand is still part of
    // the instruction and has been read.
    if ((mods & 0x4000) != 0) angle = 0.0f;
    // Heading 0 points along +z: with reference 0 and 90 degrees the sine is 1 and the cosine 0,
    // so the whole speed goes to x. The mask below wraps the sum into one turn.
    const int32_t h = reference + Math_DegreesToAngle(angle);
    float s, c;
    Math_AngleToSinCos(static_cast<ANGLE16>(h & 0xFFFF), &s, &c);
    root->velocityX = s * speed;
    root->velocityZ = c * speed;
}

// Only records the turn. The next OpPlay or OpCrossFadeTo on the channel carries it out.
void OpFaceBasket(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const float degrees = ops.Float();
    ANIM_ROOT_RECORD* root = ch->rootRecord;
    if (root == nullptr) return;
    root->pendingTurnAngle = static_cast<int16_t>(Actor_GetAngleToTargetBasket(actor) + Math_DegreesToAngle(degrees));
    root->pendingTurn = 1;
}

// Writes the hand bits of the move flags: modifier 0x1 gives bit 0x2, 0x2 gives bit 0x1, 0x4 gives
// both, and no modifier gives 0x2.
void OpSetHand(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    if ((mods & 0x8) != 0 && ops.Int() != ch->clipRow) return;
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    uint64_t bits = 0;
    if ((mods & 0x1) != 0) bits |= 0x2;
    if ((mods & 0x2) != 0) bits |= 0x1;
    if ((mods & 0x4) != 0) bits |= 0x3;
    if ((mods & 0x7) == 0) bits = 0x2;
    // The mask is widened to 64 bits before it is inverted, so flags above bit 31 are kept.
    ms->moveFlags = (ms->moveFlags & ~static_cast<uint64_t>(MOVE_FLAG_HAND_MASK)) | bits;
}

// Up to three targets, for hand bit 0x2, for 0x1 or no bits, and for both bits. A set modifier bit
// means that target is left out of the operands: with modifiers 0x2 only the first and third words
// are present, and hand 0x1 falls through.
void OpBranchByHand(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    bool has[3];
    uint32_t target[3];
    for (int32_t i = 0; i < 3; ++i) {
        has[i] = (mods & (1u << i)) == 0;
        target[i] = has[i] ? ops.Word() : 0;
    }
    const uint32_t hand = HandBits(actor);
    int32_t pick;
    if (hand == 0x3)
        pick = 2;
    else if ((hand & 0x2) != 0)
        pick = 0;
    else
        pick = 1;
    if (has[pick]) AniScript_Jump(ch, target[pick]);
}

// The first target is for a flagged player or an actor that is not a player, the second for an
// unflagged player. As in OpBranchByHand, a set modifier bit means the word is absent.
void OpBranchByPlayerFlag(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const bool hasA = (mods & 0x1) == 0, hasB = (mods & 0x2) == 0;
    const uint32_t a = hasA ? ops.Word() : 0;
    const uint32_t b = hasB ? ops.Word() : 0;
    if (RosterFlagClear(actor)) {
        if (hasB) AniScript_Jump(ch, b);
    } else if (hasA) {
        AniScript_Jump(ch, a);
    }
}

struct CALLBACK_ARGS {
    int32_t slot, a, b, c;
};
// Takes four words: the slot, then three arguments. Handlers with words of their own read them
// before or after this call, as the instruction lays them out.
CALLBACK_ARGS ReadCallback(ANISCRIPT_OPERANDS& ops)
{
    CALLBACK_ARGS k;
    k.slot = ops.Int();
    k.a = ops.Int();
    k.b = ops.Int();
    k.c = ops.Int();
    return k;
}
int32_t Call(COURT_ACTOR* actor, const CALLBACK_ARGS& k) { return AniScript_CallCallback(k.slot, actor, k.a, k.b, k.c); }

void OpCallCallback(COURT_ACTOR* actor, ANIM_CHANNEL*, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    Call(actor, ReadCallback(ops));
}

void OpBranchIfCallback(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const CALLBACK_ARGS k = ReadCallback(ops);
    const uint32_t target = ops.Word();
    if (Call(actor, k) != 0) AniScript_Jump(ch, target);
}

void OpBranchUnlessCallback(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const CALLBACK_ARGS k = ReadCallback(ops);
    const uint32_t target = ops.Word();
    // The callback is not run on a prediction channel and the script falls through. The operands
    // have been read, but script was already set to the next instruction, so this is a plain
    // return.
    if (OnPrediction(ch)) return;
    if (Call(actor, k) == 0) AniScript_Jump(ch, target);
}

// Compares truth, not value: an expected 5 and a result of 1 agree. The answer is kept in the
// condition flag for later instructions, such as a play that picks between two rows.
void OpTestCallback(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const int32_t expect = ops.Int();
    const CALLBACK_ARGS k = ReadCallback(ops);
    const bool holds = (expect != 0) == (Call(actor, k) != 0);
    if (holds)
        ch->modeFlags |= ANIM_MODE_CONDITION;
    else
        ch->modeFlags &= ~ANIM_MODE_CONDITION;
}

// The script stays on this instruction and the channel waits a frame.
void Rewind(ANIM_CHANNEL* ch, const uint32_t* instruction)
{
    ch->script = instruction;
    // Leaves nothing of this frame's step, so the channel does not run on past the instruction it
    // is held at.
    ch->stepRemaining = 0.0f;
    ch->waitFrames = 1;
}

// Finds the start again from the end. The size is in bytes: a callback wait with two leading words
// and four operands is 24 bytes, so it begins 6 words before the end.
const uint32_t* InstructionOf(const ANISCRIPT_OPERANDS& ops, uint32_t word0)
{
    return ops.end - AniScript_OpSize(word0) / 4;
}

// Asks the callback again each time the channel comes back to this instruction, until it returns
// nonzero. Prediction goes on as if the wait were over.
void OpWaitForCallback(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t, uint32_t word0, ANISCRIPT_OPERANDS& ops)
{
    const CALLBACK_ARGS k = ReadCallback(ops);
    if (OnPrediction(ch)) return;
    if (Call(actor, k) == 0) Rewind(ch, InstructionOf(ops, word0));
}

// Starts a script position on another channel of the actor, which first becomes a copy of this
// one. A missing channel, or this channel itself, is ignored.
void OpStartOnChannel(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t target = ops.Word();
    const int32_t n = ops.Int();
    ANIM_CHANNEL* other = Channel(actor, n);
    if (other == nullptr || other == ch) return;
    // With modifier 0x1 nothing is copied: the other channel is redirected if it has a script
    // running, and is otherwise left alone.
    if ((mods & 0x1) != 0) {
        if (other->script != nullptr) AniScript_Jump(other, target);
        return;
    }
    Anm_CopyChannel(actor, ch->channelIndex, n);
    // Cleared after the copy, so the other channel is made from this one while its segment and
    // fades are still marked.
    ch->stateFlags &= ~(ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE | ANIM_STATE_BLEND_IN);
    AniScript_Jump(other, target);
    other->scriptClock = 0.0f;
}

void OpCopyChannel(COURT_ACTOR* actor, ANIM_CHANNEL*, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const int32_t a = ops.Int();
    const int32_t b = ops.Int();
    Anm_CopyChannel(actor, a, b);
}

// The jump comes after the copy: if this channel is the one copied to, copying later could replace
// the jump target with the source's script position.
void OpCopyChannelAndJump(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const int32_t a = ops.Int();
    const int32_t b = ops.Int();
    const uint32_t target = ops.Word();
    Anm_CopyChannel(actor, a, b);
    AniScript_Jump(ch, target);
}

// Works on channel 0, whichever channel runs the instruction, and on the running channel if there
// is no channel 0.
void OpClearAnchors(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS&)
{
    ANIM_CHANNEL* main = Channel(actor, 0);
    if (main == nullptr) main = ch;
    main->modeFlags &= ~(ANIM_MODE_ANCHOR_IN_BLEND_ONLY | ANIM_MODE_ANCHOR_HEIGHT | ANIM_MODE_ANCHOR_GROUND);
}

// Takes a target and then a list of rows filling the rest of the instruction. It serves two
// opcodes: with rows 3 and 7 and the channel on row 7, the if-row form jumps and the other does
// not.
void OpBranchOnRow(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t word0, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t target = ops.Word();
    bool found = false;
    while (ops.Left() > 0)
        if (ops.Int() == ch->clipRow) found = true;
    const bool wantFound = AniScript_OpCode(word0) == ANISCRIPT_BRANCH_IF_ROW;
    if (found == wantFound) AniScript_Jump(ch, target);
}

void OpBranchOnTime(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t target = ops.Word();
    float value;
    if ((mods & 0x1) != 0)
        value = TokenTime(Anm_GetChannelPlayingClip(ch), ops.Int(), kMissingTokenTime);
    else
        value = ops.Float();
    const float now = Anm_GetChannelTime(ch);
    bool jump = false;
    // Modifier 0x2 jumps while the given time is still ahead, 0x4 once it has been reached, and
    // both include an equal time. With neither bit the branch is never taken.
    if ((mods & 0x2) != 0)
        jump = value >= now;
    else if ((mods & 0x4) != 0)
        jump = value <= now;
    if (jump) AniScript_Jump(ch, target);
}

// Replaces the low half of the user bits and keeps the high half.
void OpSetUserBits(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ch->userBits = (ch->userBits & 0xFFFF0000u) | ops.Word();
}

void OpClearUserBits(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ch->userBits &= ~ops.Word();
}

void OpBranchIfUserBits(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t target = ops.Word();
    const uint32_t mask = ops.Word();
    if ((ch->userBits & mask) != 0) AniScript_Jump(ch, target);
}

// Holds the channel on this instruction without ending the script: it runs again each time and
// rewinds to itself, until something else moves the channel on. Prediction passes over it.
void OpHalt(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t word0, ANISCRIPT_OPERANDS& ops)
{
    if (OnPrediction(ch)) return;
    Rewind(ch, InstructionOf(ops, word0));
    ch->stepUsed = 0.0f;
}

// There is one return address, so calls do not nest: a second call before the return overwrites
// the first.
void OpCall(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t target = ops.Word();
    ch->returnAddress = ops.end;
    AniScript_Jump(ch, target);
}

void OpReturn(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t, uint32_t, ANISCRIPT_OPERANDS&)
{
    // The start of the script bank stands for "no call pending". It is put back after a return, so
    // a second return without a call simply goes on to the next instruction.
    const uint32_t* sentinel = reinterpret_cast<const uint32_t*>(Anm_GetScriptBank());
    if (ch->returnAddress == sentinel || ch->returnAddress == nullptr) return;
    ch->script = ch->returnAddress;
    ch->returnAddress = sentinel;
}

// The one register bit of bits 0-7 (integers) or 8-15 (floats); -1 none.
int32_t RegisterBit(uint32_t mods, int32_t shift)
{
    // The lowest set bit wins if there are several. Modifiers 0x0400 with shift 8 give register 2.
    for (int32_t i = 0; i < 8; ++i)
        if ((mods & (1u << (i + shift))) != 0) return i;
    return -1;
}

void OpBranchOnRegister(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t target = ops.Word();
    const uint32_t raw = ops.Word();
    bool gt = false, lt = false, eq = false;
    const int32_t fi = RegisterBit(mods, 8);
    const int32_t ii = RegisterBit(mods, 0);
    // Compared as floats only when a float register is named and neither the counter nor an
    // integer register is. The same operand word is read as float bits or as an integer to match.
    if ((mods & 0x10000) == 0 && ii < 0 && fi >= 0) {
        const float r = ch->floatRegisters[fi];
        const float v = std::bit_cast<float>(raw);
        gt = r > v;
        lt = r < v;
        eq = r == v;
    } else {
        const int32_t r = (mods & 0x10000) != 0 ? ch->counterRegister : (ii >= 0 ? ch->intRegisters[ii] : 0);
        const int32_t v = static_cast<int32_t>(raw);
        gt = r > v;
        lt = r < v;
        eq = r == v;
    }
    // The relation bits combine: greater and equal together make "at least". With a NaN the first
    // three relations are false and "not equal" is true.
    const bool jump = ((mods & 0x20000) != 0 && gt) || ((mods & 0x40000) != 0 && lt) || ((mods & 0x80000) != 0 && eq) ||
                      ((mods & 0x100000) != 0 && !eq);
    if (jump) AniScript_Jump(ch, target);
}

void OpSetRegister(COURT_ACTOR*, ANIM_CHANNEL* ch, uint32_t mods, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t raw = ops.Word();
    // The counter is set as it stands, before the mirroring below is looked at.
    if ((mods & 0x10000) != 0) {
        ch->counterRegister = static_cast<int32_t>(raw);
        return;
    }
    // For a value with a side to it: with 0x40000 a 30 is stored as -30 while a mirrored clip
    // plays, so a script can be written for the unmirrored clip.
    const bool negate = (mods & 0x40000) != 0 && Mirrored(Anm_GetChannelPlayingClip(ch));
    const int32_t ii = RegisterBit(mods, 0);
    if (ii >= 0) {
        const int32_t v = static_cast<int32_t>(raw);
        ch->intRegisters[ii] = negate ? -v : v;
        return;
    }
    const int32_t fi = RegisterBit(mods, 8);
    if (fi < 0) return;
    float v = std::bit_cast<float>(raw);
    // The operand word is replaced by the present vertical velocity, or 0 without a root record.
    if ((mods & 0x20000) != 0) v = ch->rootRecord != nullptr ? ch->rootRecord->velocityY : 0.0f;
    ch->floatRegisters[fi] = negate ? -v : v;
}

// Every operand word is passed over (the reader's end is the next instruction).
void OpSkip(COURT_ACTOR*, ANIM_CHANNEL*, uint32_t, uint32_t, ANISCRIPT_OPERANDS&) {}

// Indexed by opcode, so the order is part of the script format: moving an entry changes what
// existing scripts do. Opcodes that differ only slightly share a handler, which tells them apart
// by the opcode word.
constexpr ANISCRIPT_HANDLER kHandlers[ANISCRIPT_OPCODE_COUNT] = {
    OpSetClip,           OpCrossFadeTo,          OpPlay,
    OpBlendFromChannel,  OpPlayTo,               OpPlayToInFlight,
    OpModeBits,          OpModeBits,             OpModeBits,
    OpNop,               OpClearScriptState,     OpJump,
    OpEnd,               AniScript_OpJumpToRim,  AniScript_OpJumpToRelease,
    OpStopFlightVelocity, OpSetFlightVelocity,   OpScaleFlightVelocity,
    OpSetRate,           OpSetRiseVelocity,      OpSetGroundVelocity,
    AniScript_OpTurn,    OpFaceBasket,           OpSetScriptStateBit,
    OpSetHand,           OpBranchByHand,         OpBranchByPlayerFlag,
    OpCallCallback,      OpBranchIfCallback,     OpBranchUnlessCallback,
    OpTestCallback,      OpWaitForCallback,      OpStartOnChannel,
    OpCopyChannel,       OpCopyChannelAndJump,   AniScript_OpAnchorJoints,
    AniScript_OpAnchorJoints, AniScript_OpAnchorJoints, OpClearAnchors,
    OpBranchOnRow,       OpBranchOnRow,          OpBranchOnTime,
    OpSetUserBits,       OpClearUserBits,        OpBranchIfUserBits,
    AniScript_OpBranchOnAngle, AniScript_OpBranchOnSector, OpHalt,
    OpCall,              OpReturn,               OpBranchOnRegister,
    OpSetRegister,       OpSkip,                 AniScript_OpSlideToBasketDistance,
    AniScript_OpBasketDistanceRamp, AniScript_OpSlideByApproachAngle, AniScript_OpSlideToContactPoint,
};
// Fails when the opcode count moves away from 57. A new opcode also needs its handler added above,
// since an entry left out of a sized array is a null pointer.
static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == 57);

}  // namespace

// ---- Callbacks ----

int32_t Mvs_ScriptFalse(COURT_ACTOR*, int32_t, int32_t, int32_t) { return 0; }

namespace {

// Indexed by the slot number in the script's operands, so entries must keep their places. Slot 0
// also answers for slot numbers outside the table.
constexpr ANISCRIPT_CALLBACK kCallbacks[ANISCRIPT_CALLBACK_SLOTS] = {
    Mvs_ScriptFalse,
    Mvs_ScriptFakeIfReleasedEarly,
    Mvs_ScriptMarkAutoRelease,
    Mvs_ScriptCheckReleaseWindow,
    Mvs_ScriptIsStickTowardBasket,
    Mvs_ScriptIsDefenderInSector,
    PlayerMotion_IsBallInSector,
    PlayerMotion_IsHeadingOnSide,
    Mvs_ScriptIsNearBasketSector,
    Mvs_ScriptIsOnAttackSide,
    Mvs_ScriptSetShotClass,
    Rand_InRange,
    Rating_IsInTier,
    Mvs_ScriptSetAirborneLaunch,
    PlayerMotion_ScriptRestart,
    PlayerMotion_SetScriptLock,
    PlayerMotion_IsStickInSector,
    PlayerMotion_SetHeadingByType,
    PlayerMotion_SetTurnRate,
    PlayerMotion_SetClipLimit,
    PlayerMotion_SetClipSpeed,
    PlayerMotion_TestDribble,
    PlayerMotion_TestBallSide,
    PlayerMotion_SetStayInBounds,
    PlayerMotion_Compare,
    Mvs_ScriptAlignToPartner,
    PlayerMotion_SetScriptFlag,
    Mvs_ScriptChooseUpAndUnder,
    Mvs_ScriptPostDecision,
    Mvs_ScriptDisableReleaseTiming,
    PlayerMotion_SetHeadingFreeze,
    PlayerMotionDribble_ScriptSetHand,
    Mvs_AnkleSetFollowUp,
    Mvs_AnkleSwapStyleClip,
    PlayerMotion_IsSpecialMode,
    Mvs_ScriptSetDriftCorrection,
    Mvs_ScriptTestBasketSide,
    Mvs_MarkShotChannel,
    PlayerMotionDribble_ScriptIsHand2,
    PlayerMotionDribble_ScriptIsHand1,
    PlayerMotion_IsWantedNear,
    Mvs_ScriptApplySignatureStyle,
    Mvs_ScriptTestRequestSide,
    Mvs_ScriptMarkContestDone,
    PlayerMotion_CompareRating,
    Mvs_SetAnkleBroken,
    PlayerMotion_IsSkillBetween,
    Mvs_ScriptSetHeadingByBasketAngle,
    Mvs_SetChargeReadyTime,
    Mvs_ScriptClampRootHeading,
    PlayerMotionDribble_ScriptIsFaceAwayMode,
    Mvs_AnkleDrawA,
    Mvs_AnkleDrawB,
    Mvs_AnkleDrawFall,
    Mvs_AnkleDrawDefender,
    Mvs_IsAnkleButtonFree,
    PlayerMotionDribble_ScriptSetClipByPlayer,
    PlayerMotionDribble_ScriptIsInFrontCourt,
    PlayerMotionDribble_ScriptIsPlayer,
    PlayerMotionDribble_ScriptSetDribbleUsed,
    GameMode_DunkMoveScriptCallback60,
    GameMode_DunkMoveScriptCallback61,
    Mvs_ScriptIsPostSideOne,
    ANISCRIPT_StopDribbling,
    Mvs_ScriptKeepBehindArc,
};
static_assert(sizeof(kCallbacks) / sizeof(kCallbacks[0]) == 65);

}  // namespace

const ANISCRIPT_CALLBACK* AniScript_CallbackTable() { return kCallbacks; }

// An unknown slot becomes slot 0, which returns 0: a branch-if then falls through, a branch-unless
// jumps, and a wait keeps waiting.
int32_t AniScript_CallCallback(int32_t slot, COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c)
{
    if (slot < 0 || slot >= ANISCRIPT_CALLBACK_SLOTS) slot = 0;
    return AniScript_CallbackTable()[slot](actor, a, b, c);
}

// ---- The interpreter ----

void AniScript_Jump(ANIM_CHANNEL* ch, uint32_t offset) { Anm_JumpToScriptOffset(static_cast<int32_t>(offset), ch); }

// Runs a single instruction and does nothing on a channel without a script. Callers decide how
// many to run, from the channel's wait and step fields.
void Anm_RunScriptOp(COURT_ACTOR* actor, ANIM_CHANNEL* channel)
{
    if (channel == nullptr || channel->script == nullptr) return;
    const uint32_t* instruction = channel->script;
    // A bank script that runs off the end of the area (the check does not ask for a last END)
    // stops there rather than reading past it.
    const uint8_t* area = Anm_GetScriptArea();
    const uint32_t areaSize = Anm_GetScriptAreaSize();
    const uint8_t* at = reinterpret_cast<const uint8_t*>(instruction);
    // Only a script inside the bank area is measured. A pointer exactly at the area's end counts
    // as inside, so that it is stopped with 0 bytes left.
    if (area != nullptr && at >= area && at <= area + areaSize) {
        const uint32_t left = areaSize - static_cast<uint32_t>(at - area);
        // The two leading words need 8 bytes, and that is tested first so that the size is not
        // read from beyond the area.
        if (left < 8u || AniScript_OpSize(instruction[0]) > left) {
            channel->script = nullptr;
            return;
        }
    }
    const uint32_t word0 = instruction[0];
    const uint32_t modifiers = instruction[1];
    ANISCRIPT_OPERANDS ops = {instruction + 2, instruction + 2 + AniScript_OpCount(word0)};
    // The next instruction unless the handler jumps, rewinds or stops.
    channel->script = ops.end;
    const uint32_t op = AniScript_OpCode(word0);
    // An opcode past the table (no checked bank holds one) is passed over like SKIP.
    if (op >= ANISCRIPT_OPCODE_COUNT) return;
    kHandlers[op](actor, channel, modifiers, word0, ops);
}

// Reads the operands shared by OpPlay and OpCrossFadeTo and returns how many words they took. The
// words come in the order blend time, start, added token, row or rows. A choice that uses a
// register takes no word, so the order of the reads here is the instruction's layout.
uint32_t AniScript_DecodePlayOperands(ANIM_CHANNEL* ch, COURT_ACTOR* actor, uint32_t m, const uint32_t* operands,
                                      uint32_t count, ANISCRIPT_PLAY_OPERANDS* out)
{
    ANISCRIPT_OPERANDS ops = {operands, operands + count};
    // 1. Blend time.
    float blend;
    if ((m & 0x1) != 0)
        blend = ch->blendTimeRegister;
    else if ((m & 0x4000) != 0)
        blend = ch->floatRegisters[0];
    else if ((m & 0x8000) != 0)
        blend = ch->floatRegisters[1];
    else if ((m & 0x10000) != 0)
        blend = ch->floatRegisters[2];
    else
        blend = ops.Float();
    // 2. Start time: its kind now, its value once the new clip is known.
    enum { START_VALUE, START_TOKEN, START_STRIDE, START_NOW, START_FRACTION, START_RANDOM } kind = START_VALUE;
    float start = 0.0f;
    int32_t startToken = -1;
    if ((m & 0x2) != 0) {
        start = ch->startTimeRegister;
    } else if ((m & 0x20000) != 0) {
        start = ch->floatRegisters[3];
    } else if ((m & 0x40000) != 0) {
        start = ch->floatRegisters[4];
    } else if ((m & 0x80000) != 0) {
        start = ch->floatRegisters[5];
    } else if ((m & 0x4) != 0) {
        kind = START_TOKEN;
        startToken = ops.Int();
    } else if ((m & 0x10) != 0) {
        kind = START_STRIDE;
    } else if ((m & 0x20) != 0) {
        kind = START_NOW;
    } else if ((m & 0x40) != 0) {
        kind = START_FRACTION;
    } else if ((m & 0x80) != 0) {
        kind = START_RANDOM;
    } else {
        // With 0x100 a token comes before the value and the start is measured from it: token at
        // 0.4 and value 0.1 give 0.5. A missing token counts as 0.
        if ((m & 0x100) != 0) startToken = ops.Int();
        start = ops.Float();
    }
    const int32_t addToken = (m & 0x8) != 0 ? ops.Int() : -1;
    // 3. Row.
    int32_t row;
    if ((m & 0x200) != 0) {
        row = ANIM_ROW_DIRECT;
    } else if ((m & (0x400 | 0x800 | 0x1000 | 0x2000)) == 0) {
        if ((m & 0x100000) != 0)
            row = ch->intRegisters[0];
        else if ((m & 0x200000) != 0)
            row = ch->intRegisters[1];
        else if ((m & 0x2000000) != 0)
            row = ch->clipRow;
        else
            row = ops.Int();
    } else {
        // Two rows are given and one is picked. They come from integer registers 0 and 1 when
        // 0x1000 is joined by both register bits, and otherwise from two operand words.
        int32_t a, b;
        if ((m & 0x1000) != 0 && (m & 0x300000) == 0x300000) {
            a = ch->intRegisters[0];
            b = ch->intRegisters[1];
        } else {
            a = ops.Int();
            b = ops.Int();
        }
        // The second row is taken when the condition flag is set, when integer register 0 is 1,
        // when the player is not flagged, or when hand bit 0x1 stands alone, depending on the
        // modifier.
        bool second;
        if ((m & 0x1000) != 0) {
            second = (ch->modeFlags & ANIM_MODE_CONDITION) != 0;
        } else if ((m & 0x2000) != 0) {
            second = ch->intRegisters[0] == 1;
        } else if ((m & 0x800) != 0) {
            second = RosterFlagClear(actor);
        } else {
            const uint32_t hand = HandBits(actor);
            second = (hand & 0x1) != 0 && (hand & 0x2) == 0;
        }
        row = second ? b : a;
    }
    // 4. Variant.
    if (row != ANIM_ROW_DIRECT) {
        // Stored on the channel and not in the result, because the clip lookup below depends on
        // it. The direct row leaves the variant as it was.
        if ((m & 0x400000) != 0)
            ch->variant = 0;
        else if ((m & 0x800000) != 0)
            ch->variant = 1;
        else if ((m & 0x1000000) != 0)
            ch->variant = 2;
        else
            ch->variant = 0;
        if (row < 0) row = 0;
    }
    // 5. The start on the new clip.
    const int32_t keepRow = ch->clipRow;
    // Borrows clipRow to look up the new clip and puts it back before the playing clip is read.
    // The caller still needs the old row to record what it leaves.
    ch->clipRow = row;
    const ANM_CLIP* clip = Anm_GetChannelClip(ch);
    ch->clipRow = keepRow;
    const ANM_CLIP* current = Anm_GetChannelPlayingClip(ch);
    const float now = Anm_GetChannelTime(ch);
    switch (kind) {
    case START_TOKEN: start = TokenTime(clip, startToken, 0.0f); break;
    case START_STRIDE:
        // Starts the new clip at the stride phase the current one has reached, so the feet carry
        // on in step. Without both clips it starts at 0.
        start = current != nullptr && clip != nullptr ? Anm_TransferPhase(clip, current, now) : 0.0f;
        break;
    case START_NOW: start = now; break;
    case START_FRACTION: {
        // Keeps the same fraction of the clip: 0.5 into a 2.0 s clip is 0.25, which starts a 1.2 s
        // clip at 0.3.
        const float d = Duration(current);
        const float f = d > 0.0f ? Math_MinFloat(now / d, 1.0f) : 0.0f;
        start = f * Duration(clip);
        break;
    }
    // Anywhere in the first 95% of the new clip, so a random start does not land at its very end.
    case START_RANDOM: start = Rand_GlobalNextFloat() * 0.95f * Duration(clip); break;
    default:
        if (startToken >= 0) start += TokenTime(clip, startToken, 0.0f);
        break;
    }
    // Added on top of whichever kind of start was chosen.
    if (addToken >= 0) start += TokenTime(clip, addToken, 0.0f);
    out->blendTime = blend;
    out->startTime = ClampTime(start, Duration(clip));
    out->row = row;
    return static_cast<uint32_t>(ops.at - operands);
}

// Marks a transition and restarts its clock. A blend-in has its own timer, but a cross-fade and a
// segment share segmentElapsed and segmentDuration, so starting one takes over the other's timing.
// A segment's length is the last argument, and the other kinds use the one before it.
void AniScript_BeginTransition(ANIM_CHANNEL* ch, uint32_t kind, float duration, float otherDuration)
{
    ch->stateFlags |= kind;
    ch->segmentElapsed = 0.0f;
    if (kind == ANIM_STATE_BLEND_IN) {
        ch->blendInElapsed = 0.0f;
        ch->blendInDuration = duration;
    } else if (kind == ANIM_STATE_CROSSFADE) {
        ch->segmentDuration = duration;
    } else if (kind == ANIM_STATE_SEGMENT) {
        ch->segmentDuration = otherDuration;
    }
}

// Carries the turn in the root of the clip being left over to the actor's facing, so the next clip
// starts from the way the body points. Does nothing without an instance or a clip to leave.
void AniScript_SyncRootHeading(ANIM_CHANNEL* ch, COURT_ACTOR* actor)
{
    ANM_INSTANCE* in = actor->instance;
    if (in == nullptr) return;
    const ANM_CLIP* leaving;
    float at;
    // On the first start the channel has no history of its own, so the clip and time come from
    // slot A. This applies once, as the flag is cleared.
    if (ch->firstStart != 0) {
        leaving = in->slotA->clip;
        at = in->slotA->time;
        ch->firstStart = 0;
    } else if (CrossFading(ch) && ch->pendingRow != ANIM_ROW_NONE) {
        leaving = Anm_GetChannelPendingClip(ch);
        at = ch->segmentEndTime;
    } else {
        leaving = Anm_GetChannelPreviousClip(ch);
        at = ch->previousTime;
    }
    if (leaving == nullptr) return;
    const int32_t angle = Anm_GetClipRootAngle(leaving, ClampTime(at, Duration(leaving)));
    // The two cases differ in the heading the root angle is added to: the actor's facing, which
    // then also becomes the instance's heading, or the heading the instance already has. The sum
    // wraps at one turn: 61440 + 8192 gives 4096.
    if ((ch->modeFlags & ANIM_MODE_TURN_APPLIED) != 0 || (leaving->flags & ANM_CLIP_TURN_FROM_ROOT) != 0) {
        const ANGLE16 facing = Anm_GetActorFacing(actor);
        Anm_SetInstanceHeading(in, facing);
        Anm_SetActorFacing(actor, static_cast<ANGLE16>((facing + angle) & 0xFFFF));
    } else {
        Anm_SetActorFacing(actor, static_cast<ANGLE16>((in->heading + angle) & 0xFFFF));
    }
}
