// The dunk contest's presentation: the constant clip tables the announcer and the contestants play
// from (resolved at the move system's start), the balanced choice that plays every variant of a
// class once before any repeats, and the small scripted moves through which the clips play.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct SCENE;
struct SCENE_ROW;

enum : uint32_t {
    DUNK_CLIP_PAIR_FIRST = 0x1,   // the name is a paired resource: its first clip
    DUNK_CLIP_PAIR_SECOND = 0x2,  // its second clip
    DUNK_CLIP_OUTSIDE_ONLY = 0x40,  // a walk played only outside the dunk set-up and window
    DUNK_CLIP_INSIDE_ONLY = 0x80,   // a walk played only inside them
    DUNK_CLIP_NEAR_SIDE = 0x100,    // a reaction to a dunker near the basket
    DUNK_CLIP_FAR_CORNER = 0x200,   // to one low in a far corner
    DUNK_CLIP_WITH_BALL = 0x400,
    DUNK_CLIP_PLACEHOLDER = 0x800,  // never resolved
    DUNK_CLIP_POSITIVE_SIDE = 0x1000,
    DUNK_CLIP_NEGATIVE_SIDE = 0x2000,
    // The walk's direction classes.
    DUNK_WALK_AHEAD = 4,
    DUNK_WALK_BEHIND = 8,
    DUNK_WALK_LEFT = 16,
    DUNK_WALK_RIGHT = 32,
    DUNK_WALK_MASK_OUTSIDE = 188,
    DUNK_WALK_MASK_INSIDE = 124,
};

struct DUNK_CLIP_ROW {
    const char16_t* name;
    uint32_t flags;  // the bits above and the selection classes
    float valueA;    // by table: an angle in degrees, a key or a time
    float valueB;
    const ANM_CLIP* clip;  // resolved at the move system's start
    int32_t uses;          // picks since the class was last reset
};
static_assert(sizeof(DUNK_CLIP_ROW) == 24);

// The twenty tables, in the order they resolve.
enum DUNK_CLIP_TABLE : int32_t {
    DUNK_TABLE_ANNOUNCER_TURN,
    DUNK_TABLE_ANNOUNCER_WALK,
    DUNK_TABLE_ANNOUNCER_INTRO,
    DUNK_TABLE_ANNOUNCER_TURN_TO,
    DUNK_TABLE_ANNOUNCER_CLOSING,
    DUNK_TABLE_ANNOUNCER_GESTURE,
    DUNK_TABLE_ANNOUNCER_REACTION,
    DUNK_TABLE_DUNKER_INTRO,
    DUNK_TABLE_BENCH_POSITIVE,
    DUNK_TABLE_BENCH_NEGATIVE,
    DUNK_TABLE_LOSING,
    DUNK_TABLE_BENCH_IDLE,
    DUNK_TABLE_CELEBRATION_0,
    DUNK_TABLE_CELEBRATION_1,
    DUNK_TABLE_CELEBRATION_2,
    DUNK_TABLE_SUPPORT,
    DUNK_TABLE_SUPPORT_WITH_BALL,
    DUNK_TABLE_SUPPORT_SINGLE,
    DUNK_TABLE_SUPPORT_PAIR,
    DUNK_TABLE_ASSISTANT,
    DUNK_CLIP_TABLES,
};

enum : int32_t {
    DUNK_PLACEMENT_KINDS = 4,
    DUNK_PLACEMENT_ROWS = 6,  // the largest kind's
    DUNK_DUNKER_IDLES = 4,
    DUNK_BENCH_MOVE_CLIPS = 3,
    DUNK_PAIRED_ANNOUNCER_ROWS = 10,
    DUNK_CONTACT_ROWS = 6,
};

// A paired announcer clip: a two-person set, the first clip his, the second his partner's.
struct DUNK_PAIRED_ROW {
    const char16_t* name;
    int32_t keyA;  // the scene
    int32_t keyB;  // its variant
};

// A celebration contact, right (0) and left (1): the clip, and what its contact (token 82) looks
// like in the clip's own frame, found at the move system's start.
struct DUNK_CONTACT_ROW {
    const char16_t* names[2];
    float speed;
    const ANM_CLIP* clips[2];
    int32_t usable[2];  // a clip with a contact token and travel through it
    float contactTime[2];
    VECTOR4 contact[2];        // where the contact happens
    int32_t contactFacing[2];  // ANGLE16: the way he moves into it
    int32_t clipFacing[2];     // ANGLE16: the root's own facing then
};

// A placement row: where a person starts a scene's clip.
struct DUNK_PLACEMENT_ROW {
    const char16_t* name;
    float x, y, z;
    int32_t turn;  // ANGLE16
    int32_t placed;
};

// The table's rows (writable: resolution and use counts); null for a table outside the twenty.
DUNK_CLIP_ROW* DunkCon_GetTable(int32_t table, int32_t* count);
const DUNK_PLACEMENT_ROW* DunkCon_GetPlacementRows(int32_t kind, int32_t* count);

// Among the rows whose flags under the mask equal the value and that are unused, one at random;
// when none is left the class's uses are reset and the choice is tried once more. Returns the row
// index, -1 when the class has no row.
int32_t DunkCon_PickBalanced(uint32_t classMask, uint32_t classValue, DUNK_CLIP_ROW* rows, int32_t count);

// Resolves the presentation tables and the placement clips in the package (the dunk move's tables
// resolve beside them); the remembered placement is forgotten.
void DunkCon_ResolvePresentation(uint32_t package);
// The dunker's idle of the row for a hand (0 right, 1 left); null when missing.
const ANM_CLIP* DunkCon_GetDunkerIdle(int32_t row, int32_t column);
// A new contest: every variant unplayed, no placement remembered.
void DunkCon_ResetPresentation();
// Every name the presentation plays, with its kind for the package writer (DUNK_CLIP_PRESENT_*)
// and, for the turning and walking clips, their angle in degrees.
enum : int32_t { DUNK_CLIP_PRESENT_STILL = 10, DUNK_CLIP_PRESENT_TURN, DUNK_CLIP_PRESENT_WALK, DUNK_CLIP_PRESENT_PAIRED, DUNK_CLIP_PRESENT_CONTACT };
void DunkCon_ForEachPresentationClip(void (*visit)(void* user, const char* name, int32_t kind, float degrees), void* user);

// ---- The scripted moves ----
extern const MOVE_DESCRIPTOR DUNK_PRESENT_CLIP_MOVE;  // kind 0x3E
extern const MOVE_DESCRIPTOR DUNK_PRESENT_TURN_MOVE;
extern const MOVE_DESCRIPTOR DUNK_PRESENT_TURN_TO_MOVE;
extern const MOVE_DESCRIPTOR DUNK_PRESENT_WALK_MOVE;
extern const MOVE_DESCRIPTOR DUNK_PRESENT_BENCH_MOVE;
extern const MOVE_DESCRIPTOR DUNK_PRESENT_CONTACT_MOVE;

// 1 when the clip move started (a null clip or a locked actor: 0). A negative blend is 1/3 s.
int32_t DunkCon_PlayActorClip(COURT_ACTOR* actor, const ANM_CLIP* clip, float speed, float blend);
// The same, facing the target (when given) and carried so that it stands at the position (when
// given) by the clip time.
int32_t DunkCon_PlayActorClipAt(COURT_ACTOR* actor, COURT_ACTOR* target, float speed, const VECTOR4* position, float time,
                                const ANM_CLIP* clip);
int32_t DunkCon_IsInClipMove(const COURT_ACTOR* actor);
int32_t DunkCon_IsInTurnToMove(const COURT_ACTOR* actor);
int32_t DunkCon_IsInBenchMove(const COURT_ACTOR* actor);
// Any of the presentation's moves.
int32_t DunkCon_IsInPresentationMove(const COURT_ACTOR* actor);

// ---- The announcer ----
int32_t DunkCon_AnnouncerTurn(COURT_ACTOR* actor, ANGLE16 wanted);
int32_t DunkCon_AnnouncerWalk(COURT_ACTOR* actor, const VECTOR4& mark);
// Turns toward the target (the dunker when one is up, else the attacked basket).
int32_t DunkCon_AnnouncerTurnTo(COURT_ACTOR* actor, const VECTOR4& target);
int32_t DunkCon_AnnouncerIntro(COURT_ACTOR* actor);
int32_t DunkCon_AnnouncerGesture(COURT_ACTOR* actor, int32_t category, int32_t variant);
int32_t DunkCon_AnnouncerReact(COURT_ACTOR* announcer, COURT_ACTOR* dunker);
// The walk class for a mark at the angle off the facing (ANGLE16, wrapped).
uint32_t DunkCon_WalkClass(int32_t off);
// How far from the target the best of his walking clips toward it would leave him (cm); FLT_MAX
// when no clip of the walk's class fits without carrying him past it. The clip, when asked for.
float DunkCon_AnnouncerWalkPath(COURT_ACTOR* actor, const VECTOR4& target, const ANM_CLIP** clip = nullptr);
// The paired clip of the scene and variant: the announcer plays the first, the partner (when
// given) the second, facing each other. 1 when the announcer's started.
int32_t DunkCon_PlayPairedAnnouncerClip(int32_t keyA, int32_t keyB, COURT_ACTOR* partner);
const DUNK_PAIRED_ROW* DunkCon_GetPairedRows(int32_t* count);

// ---- The group clips ----
// Scenes that two to four people play together through the group scenes: the announcer before
// the row, before the dunker after his score, with the champion before the challenger, and his
// hand-over to the challenger. The announcer leads each (role 0); the others take the roles in
// the order given.
enum DUNK_GROUP_KIND : int32_t {
    DUNK_GROUP_ROW,        // the announcer and one to three of the row
    DUNK_GROUP_DUNKER,     // the announcer and the dunker
    DUNK_GROUP_CHALLENGE,  // the announcer, the champion and the challenger
    DUNK_GROUP_HAND_OVER,  // the announcer and the challenger, one clip a mood
    DUNK_GROUP_KINDS,
};
enum : int32_t { DUNK_GROUP_ROWS = 25 };
// The kind's scene rows (their clip sets resolved at the move system's start); null outside the kinds.
const SCENE_ROW* DunkCon_GetGroupRows(int32_t kind, int32_t* count);
// The kind's group clip for the cast (cast[0] the announcer; count people), staged where they stand
// and brought within reach of the court's lines; the hand-over's variant is the mood. Returns how
// badly they stand for it (the group scenes' misalignment cost), SCENE_NONE when none fits.
float DunkCon_ChooseGroupClip(int32_t kind, COURT_ACTOR* const* cast, int32_t count, int32_t variant, SCENE* out);
// Where a member of the chosen clip starts it: his spot and the facing its clip begins in.
void DunkCon_GetGroupStart(const SCENE* clip, int32_t role, VECTOR4* spot, int32_t* facing);
// Every group clip set, with its kind, roles and the role that may hold a ball (-1 none), for the
// package writer. The hand-over's are the announcer's paired clips of the hand-over scene.
void DunkCon_ForEachGroupClip(void (*visit)(void* user, const char* name, int32_t kind, int32_t roles, int32_t ballRole),
                              void* user);

// ---- The contestants and helpers ----
int32_t DunkCon_PlayBench(COURT_ACTOR* actor, int32_t losing);
int32_t DunkCon_PlayBenchIdle(COURT_ACTOR* actor);
int32_t DunkCon_PlayCelebration(COURT_ACTOR* actor, int32_t set);
int32_t DunkCon_PlaySupport(COURT_ACTOR* actor);
int32_t DunkCon_PlaySupportWithBall(COURT_ACTOR* actor);
int32_t DunkCon_PlaySupportOnce(COURT_ACTOR* actor);
int32_t DunkCon_PlaySupportPair(COURT_ACTOR* actor);
int32_t DunkCon_PlayAssistantReaction(COURT_ACTOR* actor, const VECTOR4& target);
int32_t DunkCon_PlayDunkerIntro(COURT_ACTOR* actor);
// Places the actor with a placement row of the kind (a fresh pick unless reusing).
int32_t DunkCon_PlacePerson(COURT_ACTOR* actor, int32_t kind, int32_t reuse);
int32_t DunkCon_PlacementIsPlaced(int32_t kind);
int32_t DunkCon_GetPlacementIndex();
// Ends the dunker's introduction clip: he stands where it left him.
void DunkCon_FinishIntroduction(COURT_ACTOR* actor);
// A bench move clip (0..2), turned to the side the ball is held on; while it runs, people at the
// holder's front lean, the nearer the more (DunkCon_GetLean, 0..1).
int32_t DunkCon_StartBenchMove(COURT_ACTOR* actor, int32_t index);
float DunkCon_GetLean(const COURT_ACTOR* actor);
// The celebration contacts' clips and their contact geometry, from the package.
void DunkCon_PrepareCelebrationContacts(uint32_t package);
const DUNK_CONTACT_ROW* DunkCon_GetContactRow(int32_t row);
// After a made dunk: when someone stands where a contact clip would meet him, the best fitting
// one plays on the dunker. 1 when one started.
int32_t DunkCon_TryCelebrationContact(COURT_ACTOR* actor);
int32_t DunkCon_IsInContactMove(const COURT_ACTOR* actor);
