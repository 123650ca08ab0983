#include "tools/anim/movespackage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmupdate.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/stealdispatch.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/contactpair.h"
#include "basketball/code/ai/jumpballmove.h"
#include "basketball/code/ai/dribblegait.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "basketball/code/ai/dribblestyle.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/ftstyle.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/pairedsteal.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/shotbranch.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/waitmove.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "hpl/code/gamemodes/dunkclips.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "basketball/code/ai/shotstyle.h"
#include "basketball/code/ai/streetspecial.h"
#include "tools/archive/archive.h"
#include "tools/rig/people.h"
#include "tools/scene/scene.h"
#include "zqresource/resource.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kToFloor = 0.15f;    // s from the release to the floor touch
constexpr float kBackInHand = 0.3f;  // s from the release to the catch
constexpr float kDribbleHandHeight = 90.0f;  // cm: where the dribbling hand meets the ball
constexpr float kPassHandHeight = 120.0f;    // cm: the hands at a pass's release

int16_t Eighths(float cm) { return static_cast<int16_t>(std::lround(std::clamp(cm * 8.0f, -32767.0f, 32767.0f))); }

// The root's height on the spec's rise: two half-parabolas meeting at the top.
float RiseAt(const MOVES_CLIP_SPEC& s, float t)
{
    if (!(s.rise > 0.0f) || t <= s.riseFrom || t >= s.riseTo) return 0.0f;
    const float span = t < s.riseTop ? s.riseTop - s.riseFrom : s.riseTo - s.riseTop;
    if (!(span > 0.0f)) return s.rise;
    const float k = (t - s.riseTop) / span;
    return s.rise * (1.0f - k * k);
}

// The rig's joints a stride turns, by number: each leg's thigh and knee, the arms' shoulders and
// elbows, and the spine.
enum : uint32_t {
    kThighA = 2, kKneeA = 3, kThighB = 6, kKneeB = 7, kSpine = 9,
    kShoulderA = 12, kElbowA = 13, kShoulderB = 18, kElbowB = 19,
};
constexpr float kGaitSpeed = 30.0f;      // cm/s: a root slower than this stands
constexpr float kFullGaitSpeed = 450.0f; // cm/s: a sprint swings the limbs their widest

CLIP_WRITER_QUAT AboutX(float radians) { return {std::cos(radians * 0.5f), std::sin(radians * 0.5f), 0.0f, 0.0f}; }

// A clip whose root travels steps its legs and swings its arms: a whole number of strides over a
// looping clip, so the loop meets itself, each stride as long as the speed makes it. A turn of
// +x tips a joint's child back (the body faces +z): a leg swings forward on a negative turn and its
// knee bends back on a positive one, an arm swings against the leg of its side and its elbow
// bends forward. Legs 1-4 and arm 16-20 are the -x side. The arm that holds the ball stays still.
void AddGait(const MOVES_CLIP_SPEC& spec, CLIP_WRITER_CLIP* c)
{
    if (!(spec.speed >= kGaitSpeed) || spec.rise > 0.0f || c->frames < 2) return;
    const float a = std::clamp(spec.speed / kFullGaitSpeed, 0.25f, 1.0f);
    const float stride = 100.0f + 0.3f * spec.speed;  // cm of travel a stride (two steps)
    const float strides = std::max(1.0f, std::round(spec.speed * c->duration / stride));
    const float swing = 0.55f * a, knee = 0.25f + 0.9f * a, arm = 0.45f * a, elbow = 0.35f + 0.5f * a;
    const bool arms = spec.handToken == 0;
    for (uint32_t f = 0; f < c->frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(c->frames - 1);
        const float p = kTwoPi * strides * t;
        const float sa = std::sin(p), sb = -sa;
        auto add = [&](uint32_t joint, float radians) { c->entries[joint].rotations.push_back(AboutX(radians)); };
        add(kThighA, swing * sa);
        add(kKneeA, 0.1f + knee * std::max(0.0f, std::sin(p - 0.6f)));
        add(kThighB, swing * sb);
        add(kKneeB, 0.1f + knee * std::max(0.0f, std::sin(p + kTwoPi * 0.5f - 0.6f)));
        add(kSpine, 0.12f * a);
        if (!arms) continue;
        add(kShoulderA, -arm * sb);
        add(kElbowA, -elbow);
        add(kShoulderB, -arm * sa);
        add(kElbowB, -elbow);
    }
}

struct COLLECTED {
    std::vector<MOVES_CLIP_SPEC> specs;
    std::unordered_map<uint64_t, size_t> index;
};

uint64_t Key(NAME_HASH name, NAME_HASH type) { return (static_cast<uint64_t>(type) << 32) | name; }

void Collect(void* user, NAME_HASH name, NAME_HASH type)
{
    auto* c = static_cast<COLLECTED*>(user);
    if (c->index.count(Key(name, type)) != 0) return;
    MOVES_CLIP_SPEC s;
    s.name = name;
    s.type = type == ANM_TYPE_MULTIPLE_ACTOR ? CLIP_WRITER_MULTIPLE : CLIP_WRITER_SINGLE;
    c->index[Key(name, type)] = c->specs.size();
    c->specs.push_back(s);
}

// The stand clip the binders fall back on is there whether or not a binder asked for it.
void AddStandClip(COLLECTED* c)
{
    Collect(c, Hash_Narrow(MOVES_STAND_CLIP_NAME), ANM_TYPE_SINGLE_ACTOR);
    MOVES_CLIP_SPEC& s = c->specs[c->index[Key(Hash_Narrow(MOVES_STAND_CLIP_NAME), ANM_TYPE_SINGLE_ACTOR)]];
    s.duration = 2.0f;
    s.looping = 1;
    s.attribute = 0x10u;
}

// How fast a running clip's root goes, by a word of its name (cm/s, and the clip's length).
struct PACE {
    const char* word;
    float speed, duration;
};
constexpr PACE kPaces[] = {{"walk", 150.0f, 1.0f}, {"sprint", 560.0f, 0.6f}, {"def_run", 400.0f, 0.7f}, {"", 430.0f, 0.7f}};

// The locomotion tables' clips, shaped by the role their table gives them.
void ShapeMotionClip(void* user, const char* name, int32_t role, float speed, int32_t angle)
{
    auto* c = static_cast<COLLECTED*>(user);
    if (name == nullptr) return;
    Collect(c, Hash_Narrow(name), ANM_TYPE_SINGLE_ACTOR);
    MOVES_CLIP_SPEC& s = c->specs[c->index[Key(Hash_Narrow(name), ANM_TYPE_SINGLE_ACTOR)]];
    s.speed = 0.0f;
    s.turn = s.direction = 0;
    s.looping = 0;
    s.attribute = 0;
    switch (role) {
    case MOTION_ROLE_IDLE: s.duration = 2.0f; s.attribute = 0x10u; break;
    case MOTION_ROLE_STANCE_CHANGE: s.duration = 0.4f; s.attribute = 0x10u; break;
    case MOTION_ROLE_TURN_IN_PLACE: s.duration = 0.8f; s.turn = angle; s.attribute = 0x10u; break;
    case MOTION_ROLE_START: s.duration = 0.5f; s.speed = 200.0f; s.direction = angle; s.turn = angle; break;
    case MOTION_ROLE_STOP: s.duration = 0.5f; s.speed = 80.0f; s.turn = angle; break;
    case MOTION_ROLE_SLIDE: s.duration = 0.8f; s.speed = 250.0f; s.direction = angle; s.looping = 1; break;
    case MOTION_ROLE_SLIDE_STEP: s.duration = 0.4f; s.speed = 200.0f; s.direction = angle; break;
    case MOTION_ROLE_DRIBBLE_HAND_B:
    case MOTION_ROLE_DRIBBLE_HAND_A:
        // A bounce each half second; the gaits loop, the moves play through once.
        s.duration = 1.0f;
        s.speed = speed;
        s.turn = angle;
        // A turn-round carries the ball toward where the handler turns to from his first step.
        if (angle >= 24576 || angle <= -24576) {
            s.direction = angle;
            s.straight = 1;
        }
        // The hand token that leaves the ball in the role's hand (hand B is move flag 0x2).
        s.handToken = role == MOTION_ROLE_DRIBBLE_HAND_B ? 21 : 20;
        s.bounces = {0.2f, 0.7f};
        s.handHeight = kDribbleHandHeight;
        s.looping = std::strncmp(name, "gait_", 5) == 0 ? 1 : 0;
        break;
    default:
        for (const PACE& p : kPaces) {
            if (std::strstr(name, p.word) == nullptr) continue;
            s.speed = p.speed;
            s.duration = p.duration;
            break;
        }
        s.looping = 1;
        break;
    }
}

MOVES_CLIP_SPEC& SpecOf(COLLECTED* c, const char* name)
{
    Collect(c, Hash_Narrow(name), ANM_TYPE_SINGLE_ACTOR);
    MOVES_CLIP_SPEC& s = c->specs[c->index[Key(Hash_Narrow(name), ANM_TYPE_SINGLE_ACTOR)]];
    s.speed = 0.0f;
    s.turn = s.direction = 0;
    s.looping = 0;
    s.attribute = 0;
    s.tokens.clear();
    return s;
}

// A jump at the toss: take-off (36), the hand at the ball (18) at the top of a half-metre rise,
// the landing (37); the tipping hand raised above the head.
void ShapeJumpBallClip(void* user, const char* name, int32_t, int32_t second)
{
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    s.duration = 1.2f;
    s.tokens = {{36, 0.35f, {}}, {18, second ? 0.62f : 0.6f, {}}, {37, 0.95f, {}}};
    s.rise = 50.0f;
    s.riseFrom = 0.35f;
    s.riseTop = second ? 0.62f : 0.6f;
    s.riseTo = 0.95f;
    s.handHeight = 220.0f;
}

// A drawn foul: the shooter jumps into the defender of the row's region and lets the ball go on
// the way up; take-off (36), release (17) and landing (37) on a half-metre rise, with the jump
// shot's clip class so that the release shoots. The defender stands at a body's contact in the
// region's direction (region 4 straight ahead, each region on an eighth turn further round),
// facing the shooter.
void ShapeDrawnFoulSet(void* user, const char* name, int32_t, int32_t region)
{
    auto* c = static_cast<COLLECTED*>(user);
    Collect(c, Hash_Narrow(name), ANM_TYPE_MULTIPLE_ACTOR);
    MOVES_CLIP_SPEC& s = c->specs[c->index[Key(Hash_Narrow(name), ANM_TYPE_MULTIPLE_ACTOR)]];
    s.duration = 1.0f;
    s.attribute = 0x1000u;
    s.tokens = {{36, 0.2f, {}}, {17, 0.45f, {}}, {37, 0.8f, {}}};
    s.rise = 40.0f;
    s.riseFrom = 0.2f;
    s.riseTop = 0.5f;
    s.riseTo = 0.8f;
    s.handHeight = 220.0f;
    const int32_t angle = ((4 - region) * 8192) & 0xFFFF;
    const float radians = static_cast<float>(angle) * kTwoPi / 65536.0f;
    constexpr float kContact = 76.2f;
    s.partnerX = kContact * std::sin(radians);
    s.partnerZ = kContact * std::cos(radians);
    s.partnerHeading = static_cast<int16_t>(angle + 32768);
}

// The holder's clip opens his reach window with three tokens 45 while he keeps the ball; the
// defender's reaches in, strips (18), takes (39) and hands over (94); a bite lunges a step.
// A double team: the handler, his own defender a trap's gap in front of him and the helper the
// same gap to his side, both facing him.
void ShapeDoubleTeamSet(void* user, const char* name, int32_t participants)
{
    auto* c = static_cast<COLLECTED*>(user);
    Collect(c, Hash_Narrow(name), ANM_TYPE_MULTIPLE_ACTOR);
    MOVES_CLIP_SPEC& s = c->specs[c->index[Key(Hash_Narrow(name), ANM_TYPE_MULTIPLE_ACTOR)]];
    s.duration = 1.0f;
    s.participants = participants;
    s.partnerX = 0.0f;
    s.partnerZ = 91.44f;
    s.partnerHeading = 32768;
    s.thirdX = 91.44f;
    s.thirdZ = 0.0f;
    s.thirdHeading = -16384;
    s.tokens = {{23, 0.0f, {}}};  // the handler keeps the ball in his hands through it
    // The pass out and the throw off the defender let the ball go (the release token) on the way.
    if (std::strncmp(name, "dteam_pass_", 11) == 0 || std::strncmp(name, "dteam_throw_", 12) == 0) s.tokens.push_back({16, 0.4f, {}});
}

void ShapePairedClip(void* user, const char* name, int32_t role, int32_t mirrored)
{
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    s.mirrored = mirrored;
    s.handHeight = 100.0f;
    switch (role) {
    case PAIRED_CLIP_HOLDER:
        s.duration = 1.0f;
        s.speed = 120.0f;
        s.tokens = {{21, 0.0f, {}}, {45, 0.2f, {}}, {45, 0.4f, {}}, {45, 0.6f, {}}};
        break;
    case PAIRED_CLIP_DEFENDER:
        s.duration = 1.0f;
        s.speed = 80.0f;
        s.tokens = {{18, 0.45f, {}}, {19, 0.5f, {}}, {39, 0.55f, {}}, {94, 0.8f, {}}};
        break;
    default:
        s.duration = 0.8f;
        s.speed = 150.0f;
        break;
    }
}

// Two actors' ball clips: a bounce from one hand to the partner's, or both hands to the head and
// back to a hand.
void ShapePartnerClip(void* user, const char* name, int32_t index, int32_t mirrored)
{
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    s.duration = 1.0f;
    s.mirrored = mirrored;
    s.handHeight = 100.0f;
    if (index % 16 < 8)
        s.tokens = {{21, 0.0f, {}}, {24, 0.35f, {}}, {49, 0.6f, {}}, {20, 0.9f, {}}};
    else
        s.tokens = {{22, 0.0f, {}}, {23, 0.3f, {}}, {24, 0.5f, {}}, {50, 0.7f, {}}, {21, 0.9f, {}}};
}

// A grab of a free ball: the hand meets it (the catch token, 19) halfway through. Every other
// row is a close pick-up (a still stance, clip class 0x10) that may start right at the ball; the
// rest step in toward it. The catch heights run from the floor to above the head, so that a ball
// at rest, bouncing or dropping finds a row. The held ball hangs 15.8 cm under the hand, so the
// lowest hands are a ball's radius higher still: the ball they pick up rests on the floor, not in it.
void ShapeGrabClip(void* user, const char* name, int32_t row, int32_t mirrored)
{
    static constexpr float kHeights[4] = {28.0f, 45.0f, 95.0f, 150.0f};
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    const bool close = row % 2 == 0;
    s.duration = 0.8f;
    s.mirrored = mirrored;
    s.attribute = close ? 0x10u : 0u;
    s.speed = close ? 0.0f : 200.0f;
    s.handHeight = kHeights[(row / 2) % 4];
    s.tokens = {{19, 0.4f, {}}};
}

// A block or a tip: take-off (36), the hands at the ball (the contact token, 19) at the top of the
// jump and the landing (37). Both hands are held up in front; the rows differ in how high and how
// far out they meet the ball and in whether the jump carries the blocker forward, so that a shot's
// rising or falling path finds a row within reach of a defender beside the shooter or at the rim.
void ShapeBlockClip(void* user, const char* name, int32_t table, int32_t row, int32_t mirrored)
{
    static constexpr float kBlockHands[4] = {235.0f, 255.0f, 275.0f, 295.0f};
    static constexpr float kTipHands[2] = {240.0f, 262.0f};
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    s.mirrored = mirrored;
    if (table == 0) {
        s.duration = 1.0f;
        s.tokens = {{36, 0.15f, {}}, {19, 0.45f, {}}, {37, 0.8f, {}}};
        s.rise = 65.0f;
        s.riseFrom = 0.15f;
        s.riseTop = 0.45f;
        s.riseTo = 0.8f;
        s.handHeight = kBlockHands[row % 4];
        s.handReach = (row / 4) % 2 == 0 ? 30.0f : 50.0f;
        s.speed = (row / 8) % 2 == 0 ? 0.0f : 150.0f;
    } else {
        s.duration = 0.9f;
        s.tokens = {{36, 0.1f, {}}, {19, 0.35f, {}}, {37, 0.7f, {}}};
        s.rise = 55.0f;
        s.riseFrom = 0.1f;
        s.riseTop = 0.35f;
        s.riseTo = 0.7f;
        s.handHeight = kTipHands[row % 2];
        s.handReach = 35.0f;
    }
}

constexpr float kInboundRunSpeed = 300.0f;  // cm/s

// A pass: the ball leaves the hands at chest height (the release token, 16) a third of the way
// through, so that a bounce pass has height to come down from.
void ShapePassClip(void* user, const char* name, int32_t table, int32_t, int32_t mirror)
{
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    s.duration = 1.0f;
    s.mirrored = mirror;
    s.attribute = 0x400u;  // a pass clip
    s.handHeight = kPassHandHeight;
    s.tokens = {{16, 0.3f, {}}};
    if (table != PASS_TABLE_INBOUND_RUN) return;
    // The inbound run: some 2.4 m of running out over the baseline, the lead foot planted (14)
    // just before the ball goes back into the court.
    s.speed = kInboundRunSpeed;
    s.straight = 1;
    s.tokens = {{14, 0.8f, {}}, {16, 0.85f, {}}};
}

// The shots the animation scripts play (a script row of a shot family poses the catalogue clip of
// its own row): take-off (36), release (17) and landing (37) on a half-metre rise, with the clip
// class the release asks for, so the ball leaves the hand.
struct SHOT_FAMILY {
    const char16_t* stem;
    uint32_t attribute;  // the clip class: 0x1000 jump shot, 0x2000 layup, 0x4000 dunk
};
constexpr SHOT_FAMILY kShotFamilies[] = {
    {u"jumpshot", 0x1000u}, {u"layup", 0x2000u},           {u"close_shot", 0x2000u},
    {u"under_basket_shot", 0x2000u}, {u"contact_shot", 0x2000u}, {u"dunk_", 0x4000u},
};

bool StartsWith(const char16_t* text, const char16_t* stem)
{
    int32_t i = 0;
    while (text != nullptr && stem[i] != 0 && text[i] == stem[i]) ++i;
    return text != nullptr && stem[i] == 0;
}

void ShapeShotClips(COLLECTED* c)
{
    for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row) {
        const char16_t* text = Anm_GetScriptNameText(row);
        const SHOT_FAMILY* family = nullptr;
        for (const SHOT_FAMILY& f : kShotFamilies)
            if (StartsWith(text, f.stem)) family = &f;
        const NAME_HASH name = family != nullptr ? Anm_GetCatalogueClipName(row) : 0;
        if (name == 0) continue;
        Collect(c, name, ANM_TYPE_SINGLE_ACTOR);
        MOVES_CLIP_SPEC& s = c->specs[c->index[Key(name, ANM_TYPE_SINGLE_ACTOR)]];
        s.duration = 1.0f;
        s.speed = 0.0f;
        s.turn = s.direction = 0;
        s.looping = 0;
        s.attribute = family->attribute;
        s.tokens = {{36, 0.3f, {}}, {17, 0.55f, {}}, {37, 0.85f, {}}};
        s.rise = 50.0f;
        s.riseFrom = 0.3f;
        s.riseTop = 0.55f;
        s.riseTo = 0.85f;
        s.handHeight = 230.0f;
    }
}

// Shapes a binder's single clip when the package holds it (rows the binder does not ask for stay
// out).
template <typename SHAPE> void ShapeIfListed(COLLECTED* c, NAME_HASH name, int32_t mirrored, SHAPE shape)
{
    const auto it = c->index.find(Key(name, ANM_TYPE_SINGLE_ACTOR));
    if (it == c->index.end()) return;
    MOVES_CLIP_SPEC& s = c->specs[it->second];
    s.speed = 0.0f;
    s.turn = s.direction = 0;
    s.looping = 0;
    s.mirrored = mirrored;
    s.tokens.clear();
    shape(s);
}

// A swipe: the reaching hand out in front at the handler's waist, its probe open (43) to closed
// (44) around the hand point (39), so a reach that meets the handler's arm or body is judged.
void ShapeSwipeClips(COLLECTED* c)
{
    char name[32];
    for (int32_t i = 0; i < SWIPE_ROWS; ++i) {
        for (int32_t side = 0; side < 2; ++side) {
            std::snprintf(name, sizeof(name), side == 0 ? "swipe_%02d" : "swipe_%02d_m", i + 1);
            ShapeIfListed(c, Hash_Narrow(name), side, [](MOVES_CLIP_SPEC& s) {
                s.duration = 0.8f;
                s.handHeight = 100.0f;
                s.handReach = 55.0f;
                s.tokens = {{43, 0.2f, {}}, {39, 0.35f, {}}, {44, 0.55f, {}}};
            });
        }
    }
}

// The inbounder's run along the baseline (the script rows of that family pose the catalogue clip
// of their own row): a stride held on the spot, the ball at the chest; the locomotion's root
// speed carries him along the line the stick gives.
void ShapeBaselineRunClips(COLLECTED* c)
{
    for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row) {
        if (!StartsWith(Anm_GetScriptNameText(row), u"inbounder_run_baseline")) continue;
        const NAME_HASH name = Anm_GetCatalogueClipName(row);
        if (name == 0) continue;
        Collect(c, name, ANM_TYPE_SINGLE_ACTOR);
        MOVES_CLIP_SPEC& s = c->specs[c->index[Key(name, ANM_TYPE_SINGLE_ACTOR)]];
        s.duration = 0.7f;
        s.speed = 0.0f;
        s.turn = s.direction = 0;
        s.looping = 1;
        s.attribute = 0;
        s.handHeight = 120.0f;
    }
}

// The final steps onto a spot cover ground (the step stretches a clip's travel to the distance
// left) straight toward the spot while the body turns through the row's angle to the final
// facing, to the left or the right; the turns in place keep their own shape.
void ShapeStepClips(COLLECTED* c)
{
    for (int32_t t = 0; t < STEP_TABLES; ++t) {
        if (t == STEP_TABLE_TURN_IN_PLACE) continue;
        for (int32_t r = 0; r < Mvs_GetStepRowCount(t); ++r) {
            const STEP_ROW* row = Mvs_GetStepRow(t, r);
            for (int32_t side = 0; side < 2; ++side) {
                const NAME_HASH name = row->clip[side];
                if (name == 0) continue;
                Collect(c, name, ANM_TYPE_SINGLE_ACTOR);
                MOVES_CLIP_SPEC& s = c->specs[c->index[Key(name, ANM_TYPE_SINGLE_ACTOR)]];
                s.duration = 1.0f;
                s.speed = 120.0f;
                s.looping = 0;
                const int32_t angle = static_cast<int32_t>(std::min<uint32_t>(row->angle, 0x8000u));
                s.turn = side == STEP_SIDE_LEFT ? -angle : angle;
                s.direction = 0;
                s.straight = 1;
            }
        }
    }
}

// A catch: the hands meet the ball (the catch token, 19) early in the clip, in front of the
// body at the row's height (low, middle or high), and hold it there to the end.
void ShapeCatchClip(void* user, NAME_HASH name, uint32_t rowFlags, int32_t mirrored)
{
    auto* c = static_cast<COLLECTED*>(user);
    Collect(c, name, ANM_TYPE_SINGLE_ACTOR);
    MOVES_CLIP_SPEC& s = c->specs[c->index[Key(name, ANM_TYPE_SINGLE_ACTOR)]];
    s.duration = 0.8f;
    s.mirrored = mirrored;
    s.handHeight = (rowFlags & CATCH_ROW_HIGH) ? 190.0f : (rowFlags & CATCH_ROW_MIDDLE) ? 145.0f : 120.0f;
    s.tokens = {{19, 0.3f, {}}};
}

// The standing catch clip ends a referee's catch, so that he walks off with the ball.
void ShapeCatchClips(COLLECTED* c)
{
    Mvs_ForEachCatchClip(ShapeCatchClip, c);
    MOVES_CLIP_SPEC& s = SpecOf(c, "catch_stand");
    s.duration = 1.0f;
    s.attribute = CATCH_CLIP_REFEREE_ENDS;
}

// The waiting clips are still stances; the referees' stances walk on one looping clip of a brisk
// pace (a walking class clip).
void ShapeWaitClips(COLLECTED* c)
{
    Wait_ForEachClipName(
        [](void* user, const char* name) {
            MOVES_CLIP_SPEC& w = SpecOf(static_cast<COLLECTED*>(user), name);
            w.duration = 2.0f;
            w.attribute = 0x10u;
        },
        c);
    MOVES_CLIP_SPEC& s = SpecOf(c, WAIT_WALK_CLIP_NAME);
    s.duration = 1.0f;
    s.speed = 250.0f;
    s.looping = 1;
    s.attribute = 0x100u;
}

// The street specials: the handler beats his man with the ball meeting him at the contact token
// (12) past the clip's middle; a counter clip takes over from its own contact token, earlier on.
void ShapeStreetSpecialClip(void* user, const char* name, int32_t counter)
{
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    s.duration = counter ? 1.2f : 1.6f;
    s.speed = counter ? 0.0f : 60.0f;
    s.tokens = {{12, counter ? 0.5f : 0.8f, {}}};
}

// The dunk contest's parts: a self-toss that lets the ball go up (16); a running gather; a finish
// that rises to the rim with the take-off (36) late enough for the timing meter, the rim (27 and
// its contact 28, hanging 29 and letting go 30) and the landing (37); the failures and collisions
// are plain clips. The rim tokens' cue marks (147, 148) keep the ordinary dunk's sounds off.
void ShapeDunkClip(void* user, const char* name, int32_t kind)
{
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    const size_t n = std::strlen(name);
    s.mirrored = n > 2 && name[n - 2] == '_' && name[n - 1] == 'm' ? 1 : 0;
    s.handHeight = 140.0f;
    switch (kind) {
    case DUNK_CLIP_TOSS:
        s.duration = 1.0f;
        s.tokens = {{16, 0.45f, {}}};
        break;
    case DUNK_CLIP_GATHER:
        s.duration = 0.9f;
        s.speed = 450.0f;
        s.tokens = {{19, 0.3f, {}}};
        break;
    case DUNK_CLIP_FINISH:
        s.duration = 1.5f;
        s.speed = 150.0f;
        s.handHeight = 280.0f;
        s.rise = 90.0f;
        s.riseFrom = 1.1f;
        s.riseTop = 1.38f;
        s.riseTo = 1.5f;
        s.tokens = {{12, 1.2f, {}}, {17, 1.1f, {}}, {36, 1.35f, {}}, {27, 1.38f, {}}, {28, 1.38f, {}},
                    {147, 1.38f, {}}, {29, 1.38f, {}}, {148, 1.45f, {}}, {30, 1.45f, {}}, {37, 1.5f, {}}};
        break;
    default:
        s.duration = 1.0f;
        break;
    }
}

// The dunk contest's presentation: still clips in place, the announcer's turns through their
// angle, his walks along theirs, the celebration contacts walking up, and the pairs as two-person
// sets.
void ShapePresentClip(void* user, const char* name, int32_t kind, float degrees)
{
    auto* c = static_cast<COLLECTED*>(user);
    if (kind == DUNK_CLIP_PRESENT_PAIRED) {
        const NAME_HASH hash = Hash_Narrow(name);
        Collect(c, hash, ANM_TYPE_MULTIPLE_ACTOR);
        MOVES_CLIP_SPEC& s = c->specs[c->index[Key(hash, ANM_TYPE_MULTIPLE_ACTOR)]];
        s.duration = 2.0f;
        s.partnerX = 91.44f;
        s.partnerZ = 0.0f;
        s.partnerHeading = -0x4000;
        return;
    }
    MOVES_CLIP_SPEC& s = SpecOf(c, name);
    const int32_t angle = static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f));
    switch (kind) {
    case DUNK_CLIP_PRESENT_TURN:
        s.duration = 1.2f;
        s.turn = angle;
        s.attribute = 0x10u;
        break;
    case DUNK_CLIP_PRESENT_WALK:
        s.duration = 1.6f;
        s.speed = 120.0f;
        s.direction = angle;
        s.straight = 1;
        break;
    case DUNK_CLIP_PRESENT_CONTACT: {
        // A few steps up to the other person, meeting him (token 82) part way.
        const size_t n = std::strlen(name);
        s.mirrored = n > 2 && name[n - 2] == '_' && name[n - 1] == 'm' ? 1 : 0;
        s.duration = 1.0f;
        s.speed = 90.0f;
        s.direction = angle;
        s.straight = 1;
        s.tokens = {{82, 0.6f, {}}};
        break;
    }
    default: s.duration = 1.5f; break;
    }
}

// The contest's group clips: the announcer (the first) stands still through a short talk while the
// others stand in the kind's formation round him, the row's along a line before him. A set whose rows cast a ball holder gives every
// clip the ball in both hands, which the ones without it ignore.
void ShapeGroupClip(void* user, const char* name, int32_t kind, int32_t roles, int32_t ballRole)
{
    auto* c = static_cast<COLLECTED*>(user);
    const NAME_HASH hash = Hash_Narrow(name);
    Collect(c, hash, ANM_TYPE_MULTIPLE_ACTOR);
    MOVES_CLIP_SPEC& s = c->specs[c->index[Key(hash, ANM_TYPE_MULTIPLE_ACTOR)]];
    if (ballRole >= 0) s.tokens = {{BALL_TOKEN_BOTH, 0.0f, {}}};
    if (kind == DUNK_GROUP_HAND_OVER) return;  // the paired clip as it is laid out
    constexpr float kFacing = 121.92f, kRowGap = 152.4f, kAside = 91.44f;
    s.duration = 2.4f;
    s.participants = roles;
    switch (kind) {
    case DUNK_GROUP_ROW: {
        const float middle = static_cast<float>(roles - 2) * 0.5f;
        float* xs[3] = {&s.partnerX, &s.thirdX, &s.fourthX};
        float* zs[3] = {&s.partnerZ, &s.thirdZ, &s.fourthZ};
        int32_t* hs[3] = {&s.partnerHeading, &s.thirdHeading, &s.fourthHeading};
        for (int32_t k = 0; k + 1 < roles && k < 3; ++k) {
            *xs[k] = (middle - static_cast<float>(k)) * kRowGap;
            *zs[k] = kFacing;
            *hs[k] = 0x8000;
        }
        break;
    }
    case DUNK_GROUP_CHALLENGE:
        // The champion beside him, the challenger before them both.
        s.partnerX = 2.0f * kAside;
        s.partnerZ = 0.0f;
        s.partnerHeading = 0;
        s.thirdX = kAside;
        s.thirdZ = kFacing + 30.48f;
        s.thirdHeading = 0x8000;
        break;
    default:  // face to face
        s.partnerX = 0.0f;
        s.partnerZ = kFacing;
        s.partnerHeading = 0x8000;
        break;
    }
}

// The shooting styles' signature shots and the shot sets' release, set-up and follow-through clips.
void ShapeShotStyleClip(void* user, const char* name)
{
    SpecOf(static_cast<COLLECTED*>(user), name).duration = 1.2f;
}

// The free-throw styles: a short settling step onto the line, a still idle and routine with the
// ball at the waist, the aim with the ball raised, and the shot: up on the toes, the ball away at
// the release (17, the free-throw clip class) and the shooter free to move on at token 4. The
// front foot's reach at the release and the settling step's travel set the shooter's spot.
void ShapeFreeThrowClip(void* user, const char* name, int32_t part, int32_t leftHanded)
{
    MOVES_CLIP_SPEC& s = SpecOf(static_cast<COLLECTED*>(user), name);
    s.mirrored = leftHanded;
    s.footA = -8.0f;
    s.footB = 18.0f;
    switch (part) {
    case FT_STYLE_WALK:
        s.duration = 0.8f;
        s.speed = 5.0f;  // 4 cm over the clip
        s.handHeight = 100.0f;
        break;
    case FT_STYLE_IDLE:
        s.duration = 2.0f;
        s.looping = 1;
        s.attribute = 0x10u;
        s.handHeight = 100.0f;
        break;
    case FT_STYLE_ROUTINE:
        s.duration = 1.6f;
        s.attribute = 0x10u;
        s.handHeight = 90.0f;
        break;
    case FT_STYLE_AIM:
        s.duration = 1.0f;
        s.attribute = 0x10u;
        s.handHeight = 130.0f;
        s.tokens = {{33, 0.1f, {}}};
        break;
    default:
        s.duration = 1.2f;
        s.attribute = 0x8000000u;
        s.handHeight = 220.0f;
        s.tokens = {{33, 0.1f, {}}, {17, 0.55f, {}}, {4, 0.9f, {}}};
        s.rise = 6.0f;
        s.riseFrom = 0.4f;
        s.riseTop = 0.55f;
        s.riseTo = 0.75f;
        break;
    }
}

// A lane box-out on the last free throw: the defender backs a step into the offence player, who
// stands behind him facing the same way; the four packages of a pair differ in length and push.
void ShapeFtLaneSets(COLLECTED* c)
{
    char name[48];
    for (int32_t pair = 0; pair < FT_LANE_PAIRS; ++pair)
        for (int32_t i = 0; i < FT_LANE_PACKAGES; ++i) {
            Mvs_FtLanePackageName(pair, i, name, sizeof name);
            const NAME_HASH hash = Hash_Narrow(name);
            Collect(c, hash, ANM_TYPE_MULTIPLE_ACTOR);
            MOVES_CLIP_SPEC& s = c->specs[c->index[Key(hash, ANM_TYPE_MULTIPLE_ACTOR)]];
            s.duration = 1.2f + 0.2f * static_cast<float>(i);
            s.speed = 20.0f + 5.0f * static_cast<float>(i);
            s.direction = 32768;  // backwards
            s.straight = 1;
            s.partnerX = 0.0f;
            s.partnerZ = -60.96f;
            s.partnerHeading = 0;
            s.handHeight = 150.0f;
        }
}

}  // namespace

std::vector<MOVES_CLIP_SPEC> MovesPackage_Specs()
{
    COLLECTED c;
    Mvs_ListMoveClipNames(Collect, &c);
    AddStandClip(&c);
    PlayerMotion_ForEachMotionClip(ShapeMotionClip, &c);
    PlayerMotion_ForEachPairClip(ShapeMotionClip, &c);
    PlayerMotionDribble_ForEachTableClip(ShapeMotionClip, &c);
    PlayerMotionDribble_ForEachStyleClip(ShapeMotionClip, &c);
    PlayerMotionDribble_ForEachSignatureClip(ShapeMotionClip, &c);
    PlayerMotion_ForEachGaitClip(ShapeMotionClip, &c);
    Mvs_ForEachJumpBallClip(ShapeJumpBallClip, &c);
    Mvs_ForEachPairedStealClip(ShapePairedClip, &c);
    Mvs_ForEachDoubleTeamSet(ShapeDoubleTeamSet, &c);
    BallTrack_ForEachPartnerClip(ShapePartnerClip, &c);
    Mvs_ForEachPassClip(ShapePassClip, &c);
    Mvs_ForEachGrabClip(ShapeGrabClip, &c);
    Mvs_ForEachBlockClip(ShapeBlockClip, &c);
    Mvs_ForEachDrawnFoulSet(ShapeDrawnFoulSet, &c);
    ShapeShotClips(&c);
    ShapeBaselineRunClips(&c);
    ShapeStepClips(&c);
    ShapeCatchClips(&c);
    ShapeSwipeClips(&c);
    ShapeWaitClips(&c);
    FreeThrowStyle_ForEachClip(ShapeFreeThrowClip, &c);
    ShapeFtLaneSets(&c);
    StreetSpecial_ForEachClip(ShapeStreetSpecialClip, &c);
    ShotStyle_ForEachClip(ShapeShotStyleClip, &c);
    DunkCon_ForEachClipName(ShapeDunkClip, &c);
    DunkCon_ForEachPresentationClip(ShapePresentClip, &c);
    DunkCon_ForEachGroupClip(ShapeGroupClip, &c);
    // The feeder's toss to the cart: a pass clip that lets the ball go (16) as he comes round.
    for (const char* name : TURN_TOSS_CLIP_NAMES) {
        MOVES_CLIP_SPEC& s = SpecOf(&c, name);
        s.duration = 0.9f;
        s.attribute = 0x400u;
        s.tokens = {{16, 0.45f, {}}};
    }
    return c.specs;
}

CLIP_WRITER_CLIP MovesPackage_Clip(const MOVES_CLIP_SPEC& spec)
{
    CLIP_WRITER_CLIP c;
    c.rate = MOVES_CLIP_RATE;
    // A duration of 0 makes a single pose of no length.
    const float wanted = spec.duration >= 0.0f && std::isfinite(spec.duration) ? spec.duration : 1.0f;
    const uint32_t steps = static_cast<uint32_t>(std::lround(wanted * MOVES_CLIP_RATE));
    c.frames = steps + 1;
    c.duration = static_cast<float>(steps) / static_cast<float>(MOVES_CLIP_RATE);
    c.flags = (spec.looping ? ANM_CLIP_LOOPING : 0u) | (spec.turn != 0 ? ANM_CLIP_TURN_FROM_ROOT : 0u) |
              (spec.mirrored ? ANM_CLIP_MIRRORED : 0u);
    c.attribute = spec.attribute;
    // Every joint of the players' skeleton, without tracks: the pose is the rig's own; only the
    // root moves. A clip of fewer entries would leave the skeleton's other joints to the sampler's
    // shape-channel walk, which clears them.
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    // The root walks forward at the spec's speed while its heading turns evenly: each step goes
    // along the heading at the step's middle.
    const float stepLength = spec.speed / static_cast<float>(MOVES_CLIP_RATE);
    float x = 0.0f, z = 0.0f;
    for (uint32_t f = 0; f <= steps; ++f) {
        const float k = steps > 0 ? static_cast<float>(f) / static_cast<float>(steps) : 0.0f;
        c.root.push_back({Eighths(x), Eighths(RiseAt(spec, static_cast<float>(f) / static_cast<float>(MOVES_CLIP_RATE))), Eighths(z),
                          static_cast<int16_t>(std::lround(static_cast<float>(spec.turn) * k / 8.0f))});
        const float mid = static_cast<float>(spec.direction) +
                          (spec.straight || steps == 0 ? 0.0f : (static_cast<float>(f) + 0.5f) / static_cast<float>(steps)) *
                              static_cast<float>(spec.turn);
        const float radians = mid * kTwoPi / 65536.0f;
        x += stepLength * std::sin(radians);
        z += stepLength * std::cos(radians);
    }
    if (spec.turn == 0) {
        const float radians = static_cast<float>(spec.direction) * kTwoPi / 65536.0f;
        c.velocityX = spec.speed * std::sin(radians);
        c.velocityZ = spec.speed * std::cos(radians);
    }
    // The ball in the hand from the start; each bounce lets it go, meets the floor and takes it
    // back in the same hand.
    if (spec.handToken != 0) {
        c.tokens.push_back({spec.handToken, 0.0f, {}});
        for (float t : spec.bounces) {
            if (!(t >= 0.0f) || !(t + kBackInHand <= c.duration + 1e-4f)) continue;
            c.tokens.push_back({24, t, {}});
            c.tokens.push_back({49, t + kToFloor, {}});
            c.tokens.push_back({spec.handToken, std::min(t + kBackInHand, c.duration), {}});
        }
    }
    const bool ownLimbs = spec.handHeight > 0.0f || spec.footA != 0.0f || spec.footB != 0.0f;
    if (!ownLimbs) AddGait(spec, &c);
    // A joint's translation moves it from its place on the rig, and the chains above the hands
    // and feet keep the rig's turns, so a place about the root is its offset from the bind place.
    auto placeAt = [&](uint32_t joint, float x, float y, float z) {
        const VECTOR4 bind = PlayerRig_BindPosition(joint);
        c.entries[joint].translations.assign(c.frames, CLIP_WRITER_VEC3{x - bind.x, y - bind.y, z - bind.z});
    };
    if (spec.handHeight > 0.0f) {
        // Both hands in front at the spec's height.
        placeAt(20, 22.0f, spec.handHeight, spec.handReach);
        placeAt(14, -22.0f, spec.handHeight, spec.handReach);
    }
    if (spec.footA != 0.0f || spec.footB != 0.0f) {
        placeAt(4, -12.0f, 0.0f, spec.footA);
        placeAt(8, 12.0f, 0.0f, spec.footB);
    }
    for (const CLIP_WRITER_TOKEN& t : spec.tokens)
        if (t.time >= 0.0f && t.time <= c.duration) c.tokens.push_back(t);
    std::stable_sort(c.tokens.begin(), c.tokens.end(),
                     [](const CLIP_WRITER_TOKEN& a, const CLIP_WRITER_TOKEN& b) { return a.time < b.time; });
    return c;
}

void MovesPackage_Add(ARCHIVE_WRITER* archive, uint32_t block, const std::vector<MOVES_CLIP_SPEC>& specs)
{
    for (const MOVES_CLIP_SPEC& s : specs) {
        const CLIP_WRITER_CLIP first = MovesPackage_Clip(s);
        if (s.type != CLIP_WRITER_MULTIPLE) {
            ClipWriter_Add(archive, block, s.name, CLIP_WRITER_SINGLE, ClipWriter_Write(first));
            continue;
        }
        // The partners play the same travel and turn; where they stand are the set's entry words.
        const size_t participants = static_cast<size_t>(std::clamp(s.participants, 2, 4));
        std::vector<uint8_t> bytes = ClipWriter_WriteSet(std::vector<CLIP_WRITER_CLIP>(participants, first));
        auto place = [&](size_t k, float x, float z, int32_t heading) {
            ANM_CLIP_SET_ENTRY e{};
            std::memcpy(&e, bytes.data() + 4 + k * sizeof(ANM_CLIP_SET_ENTRY), sizeof e);
            e.offsetX = x;
            e.offsetZ = z;
            e.heading = heading;
            std::memcpy(bytes.data() + 4 + k * sizeof(ANM_CLIP_SET_ENTRY), &e, sizeof e);
        };
        place(1, s.partnerX, s.partnerZ, s.partnerHeading);
        if (participants >= 3) place(2, s.thirdX, s.thirdZ, s.thirdHeading);
        if (participants >= 4) place(3, s.fourthX, s.fourthZ, s.fourthHeading);
        ClipWriter_Add(archive, block, s.name, CLIP_WRITER_MULTIPLE, bytes);
    }
}

SCENE_DESC MovesPackage_RigScene()
{
    SCENE_DESC d;
    d.name = std::u16string(ANM_RIG_MODEL_NAME, ANM_RIG_MODEL_NAME + std::strlen(ANM_RIG_MODEL_NAME));
    d.endTime = 1.0f;
    SCENE_MESH mesh;
    mesh.name = d.name;
    mesh.radius = 110.0f;
    for (uint32_t j = 0; j < PLAYER_RIG_JOINTS; ++j) {
        SCENE_BONE b;
        b.name = d.name + u"_" + std::u16string(PLAYER_RIG_TABLE[j].name);
        b.parent = PLAYER_RIG_TABLE[j].parent;
        for (int k = 0; k < 3; ++k) b.offset[k] = PLAYER_RIG_TABLE[j].offset[k];
        b.bindPosition = PlayerRig_BindPosition(j);
        mesh.bones.push_back(b);
    }
    d.meshes.push_back(mesh);
    SCENE_NODE_DESC node;
    node.name = d.name;
    node.meshName = d.name;
    d.nodes.push_back(node);
    return d;
}

std::vector<uint8_t> MovesPackage_WriteArchive(const std::vector<MOVES_CLIP_SPEC>& specs)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    MovesPackage_Add(&w, dram, specs);
    return w.WriteStatic();
}
