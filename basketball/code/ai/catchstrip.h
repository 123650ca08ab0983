// Three small contact move families. The catch strip: while a receiver waits for the ball in a
// catch pair his defender reaches in with a paired clip drawn from the pair's strip entries, the
// pass is re-aimed at the defender's hand and the ball is his when the contact fires. The
// recovery: a handler who lost the ball to a touch plays one of eight clips by where the ball
// goes. The scripted contact of control modes 81 and 82: scripts on a player and on a partner
// nearby. Also the token step that tests a player's hands against a loose ball.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/moveframe.h"
#include "core/hash.h"

struct BALL_SPHERE_HIT;
struct ANM_CLIP;
struct BALL_RECORD;
struct COURT_ACTOR;
struct MOTION_RECORD;
struct MOVE_DESCRIPTOR;
struct MOVE_STATE;
struct STRIP_ENTRY;
struct VECTOR4;

enum : int32_t {
    STRIPPED_RECEIVER_KIND = 0x0C,
    STRIPPING_DEFENDER_KIND = 0x23,
    RECOVERY_KIND = 0x25,
    SCRIPTED_CONTACT_KIND = 0x4D,
    RECOVERY_CLIPS = 8,
    SCRIPTED_CONTACT_ROW_A = 336,  // mode 81
    SCRIPTED_CONTACT_ROW_B = 337,  // mode 82
    SCRIPTED_PARTNER_ROW = 338,
};

enum : uint32_t {
    STRIP_PASS_SIDE_A = 0x1,  // the hand mask 0x6000; exchanged with B for the mirrored set
    STRIP_PASS_SIDE_B = 0x2,  // the hand mask 0x180000
    STRIP_DIRECT_MASK = 0x80,  // the mask goes to the contact record without the callback
};

constexpr float STRIP_ALIGN_WINDOW = 0.2f;
constexpr float LOOSE_BALL_TOUCH_REACH = 45.72f;

struct STRIP_CHOICE {
    const STRIP_ENTRY* entry;
    int32_t mirrored;
    uint32_t flags;  // the variant's pass-type flags
    COURT_ACTOR* passer;
    float startTime;  // into the set: its contact time less the time left before the catch
};

// Both strip moves' parameter block: the other player and the root alignment (the defender's).
struct STRIP_PARAMS {
    COURT_ACTOR* other;
    MOVE_ROOT_WINDOW alignment;
};
static_assert(sizeof(STRIP_PARAMS) == 24);

extern const MOVE_DESCRIPTOR MoveDesc_StrippedReceiver;
extern const MOVE_DESCRIPTOR MoveDesc_StrippingDefender;
extern const MOVE_DESCRIPTOR MoveDesc_Recovery;
extern const MOVE_DESCRIPTOR MoveDesc_ScriptedContact;
extern const MOVE_DESCRIPTOR MoveDesc_ScriptedPartner;

// ---- Catch strip ----
int32_t Mvs_TryCatchStrip(COURT_ACTOR* receiver, COURT_ACTOR* defender);
int32_t Mvs_ChooseCatchStrip(COURT_ACTOR* receiver, COURT_ACTOR* defender, STRIP_CHOICE* choice);
int32_t Mvs_StartCatchStrip(COURT_ACTOR* receiver, COURT_ACTOR* defender, const STRIP_CHOICE* choice);
int32_t Mvs_IsStrippedReceiver(COURT_ACTOR* actor);
// The defender's contact callback: 1 taken, 2 refused.
int32_t Mvs_StripBallContact(COURT_ACTOR* defender, BALL_RECORD* ball, const VECTOR4* newPosition = nullptr,
                    const VECTOR4* previousPosition = nullptr, BALL_SPHERE_HIT* hit = nullptr);
void Mvs_AimPassAtStrip(VECTOR4* target, const STRIP_CHOICE* choice, COURT_ACTOR* receiver, COURT_ACTOR* defender,
                        float time);
void Mvs_StripUpdate(COURT_ACTOR* actor);
void Mvs_StripAnimOver(COURT_ACTOR* actor);
void Mvs_StripEnd(COURT_ACTOR* actor, intptr_t incoming);
// A variant's pass-type flags with bits 0 and 1 exchanged.
uint32_t Mvs_MirrorStripFlags(uint32_t flags);

// ---- Loose-ball touch (the ball-contact token step) ----
void Mvs_HandsTouchLooseBall(COURT_ACTOR* actor);

// ---- Recovery ----
void Mvs_StartRecovery(COURT_ACTOR* actor);
const ANM_CLIP* Mvs_ChooseRecoveryClip(COURT_ACTOR* actor);
void Mvs_RecoveryStart(COURT_ACTOR* actor);
void Mvs_RecoveryAnimOver(COURT_ACTOR* actor);
void Mvs_RecoveryEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_SetMoveFlag800(MOVE_STATE* state);
void Mvs_ClearMoveFlag800(MOVE_STATE* state);
void Mvs_ClearMotionSlot(MOTION_RECORD* motion);
// The clips: 0, 1 the shot fake's (handed, other); 2, 3 airborne (turned one way, the other);
// 4, 5 a ball above the body with the dribble left; 6, 7 the rest. Bound by name.
void Mvs_SetRecoveryClip(int32_t index, const ANM_CLIP* clip);
int32_t Mvs_BindRecoveryClips(NAME_HASH package);

// ---- Scripted contact ----
void Mvs_ScriptedContactStart(COURT_ACTOR* actor);
void Mvs_ScriptedContactUpdate(COURT_ACTOR* actor);
void Mvs_ScriptedPartnerStart(COURT_ACTOR* actor);
void Mvs_ScriptedPartnerUpdate(COURT_ACTOR* actor);
void Mvs_ScriptedContactEnd(COURT_ACTOR* actor, intptr_t incoming);
