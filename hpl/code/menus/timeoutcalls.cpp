/*
 * Lets a side call a timeout, and keeps one module-wide point together with its presentation
 * record. The timeout functions find the side from the controller's pad, check what it has left
 * and pass the call to the game, one of them after asking in a popup. The point's setters just
 * store a mode, a place, a followed pointer or a record value; TrackedPoint_Update turns the mode
 * into a spring target and moves the smoothed point. The spring is started by TrackedPoint_Reset
 * or TrackedPoint_Retarget, so one of them has to run before the first update.
 */
#include "hpl/code/menus/timeoutcalls.h"

#include <cmath>

#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/referees.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rostertext.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/leaguemenutexts.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

enum : int32_t { CHOICE_FULL = 1, CHOICE_SHORT = 2 };

// The state a game starts from: a point at the court's centre, lit from above, on a spring that
// settles within a few frames.
const TRACKED_POINT_STATE kDefault = [] {
    TRACKED_POINT_STATE s{};
    s.mode = TRACKED_POINT_FIXED;
    s.fixed = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    s.current = s.fixed;
    s.record.start = VECTOR4{0.0f, 900.0f, 0.0f, 1.0f};
    s.record.end = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    s.record.colour = 0x00FFF4E0u;
    s.record.strength = 1.0f;
    s.record.radius = 600.0f;
    s.previous = s.record;
    // For a spring of unit mass, critical damping is 2 * sqrt(60), about 15.49, so 15.5 settles
    // without a visible overshoot. Change the two values together.
    s.stiffness = 60.0f;
    s.damping = 15.5f;
    return s;
}();

TRACKED_POINT_STATE g_point = kDefault;

TEAM_AI_RECORD* SideOf(MENU_CONTROLLER* c)
{
    const int32_t side = GameSettings_GetControllerSide(Menu_GetPad(c));
    if (side == 1) return TeamAI_GetHomeRecord();
    if (side == 2) return TeamAI_GetAwayRecord();
    return nullptr;
}

// The mode picks which stored pointer counts. With no pointer for the mode the fixed place is
// used, so there is a target in every mode.
VECTOR4 Target()
{
    const VECTOR4* followed = g_point.mode == TRACKED_POINT_FOLLOW         ? g_point.followed
                              : g_point.mode == TRACKED_POINT_FOLLOW_OTHER ? g_point.followedOther
                                                                           : nullptr;
    return followed != nullptr ? *followed : g_point.fixed;
}

// Puts the spring and the smoothed point on the present target at once, so the point jumps there
// instead of gliding.
void StartSpring()
{
    const VECTOR4 target = Target();
    Spring_Init(&g_point.spring, &target.x, g_point.stiffness, g_point.damping);
    g_point.current = target;
}

// The ends are the records themselves, not a rounding away from them.
float Lerp(float a, float b, float t) { return t <= 0.0f ? a : (t >= 1.0f ? b : a + (b - a) * t); }

// The result's w is set to 1 whatever the inputs hold, which keeps it a position.
VECTOR4 LerpPoint(const VECTOR4& a, const VECTOR4& b, float t)
{
    return VECTOR4{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), 1.0f};
}

uint32_t LerpColour(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (int32_t shift : {16, 8, 0}) {
        const float x = static_cast<float>((a >> shift) & 0xFFu) / 255.0f;
        const float y = static_cast<float>((b >> shift) & 0xFFu) / 255.0f;
        const float v = std::fmin(std::fmax(Lerp(x, y, t), 0.0f), 1.0f);
        out |= static_cast<uint32_t>(v * 255.0f + 0.5f) << shift;
    }
    return out;
}

}  // namespace

// ---- Timeouts ----
void Timeout_RequestFromPause(MENU_CONTROLLER* c)
{
    TEAM_AI_RECORD* team = SideOf(c);
    if (team == nullptr || team->gameState == nullptr) return;
    const int32_t full = TeamGame_GetFullTimeouts(team->gameState);
    const int32_t twenty = TeamGame_GetTwentyTimeouts(team->gameState);
    const int32_t total = full + twenty;
    if (total <= 0 || (full <= 0 && twenty <= 0)) return;
    TEXT_HANDLE name = RosterTeam_GetNameText1(team->sideIndex == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam());
    const TEXT_HANDLE format(LMTEXT_TIMEOUT_INFO);
    // The arguments hold the addresses of these locals, so the name is released further down,
    // after the text has been used.
    TEXT_ARGLIST<4> args = {{0, 4}, {TextArg(&name), TextArg(&total), TextArg(&full), TextArg(&twenty)}};
    TEXT_HANDLE message;
    TextHandle_MakeFormatted(&message, &format, args);
    // At most two entries are filled, so the last one stays zero and ends the list.
    POPUP_OPTION options[3] = {};
    int32_t n = 0;
    // Kinds with none left are not offered. With 0 full and 1 short the short one moves up to
    // index 0, which is why the answer is compared by choice value and not by index.
    if (full > 0) options[n++] = POPUP_OPTION{TEXT_HANDLE(LMTEXT_TIMEOUT_FULL), CHOICE_FULL};
    if (twenty > 0) options[n++] = POPUP_OPTION{TEXT_HANDLE(LMTEXT_TIMEOUT_SHORT), CHOICE_SHORT};
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t choice = Popup_Show(&popup, message, options, nullptr, c, 1, Menu_GetPad(c), nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&message);
    TextHandle_Release(&name);
    if (choice != CHOICE_FULL && choice != CHOICE_SHORT) return;
    // The game is resumed before the timeout is called, and only once the user has really chosen a
    // kind.
    if (Game_IsPaused()) SlideOnNav_ResumeGame(c);
    Game_CallTimeout(team, choice == CHOICE_FULL ? TIMEOUT_FULL : TIMEOUT_TWENTY, 0);
}

// Asks nobody: the game's own rule check comes first, then one timeout of either kind is enough,
// and the choice of kind is left to the game.
void Timeout_AutoRequest(MENU_CONTROLLER* c)
{
    TEAM_AI_RECORD* team = SideOf(c);
    if (team == nullptr || team->gameState == nullptr || !Game_CanCallTimeout(team)) return;
    const int32_t total = TeamGame_GetFullTimeouts(team->gameState) + TeamGame_GetTwentyTimeouts(team->gameState);
    if (total >= 1) Game_CallTimeout(team, TIMEOUT_EITHER, 0);
}

// ---- The tracked point ----
const TRACKED_POINT_STATE* TrackedPoint_GetState() { return &g_point; }

// A null point still ends the following and returns to the last fixed place.
void TrackedPoint_SetFixed(const VECTOR4* point)
{
    g_point.mode = TRACKED_POINT_FIXED;
    if (point != nullptr) g_point.fixed = *point;
}

// A null object leaves the point where it was.
void TrackedPoint_FollowObject(const VECTOR4* position)
{
    if (position == nullptr) return;
    g_point.mode = TRACKED_POINT_FOLLOW;
    // The address is kept and read again at every update, so the object must outlive the following
    // or the mode must be changed first.
    g_point.followed = position;
}

void TrackedPoint_FollowOther(const VECTOR4* position)
{
    if (position == nullptr) return;
    g_point.mode = TRACKED_POINT_FOLLOW_OTHER;
    g_point.followedOther = position;
}

void TrackedPoint_SetStart(const VECTOR4* point)
{
    if (point != nullptr) g_point.record.start = *point;
}
void TrackedPoint_SetEnd(const VECTOR4* point)
{
    if (point != nullptr) g_point.record.end = *point;
}
// The top byte is dropped to keep the 0x00RRGGBB form.
void TrackedPoint_SetColour(uint32_t colour) { g_point.record.colour = colour & 0x00FFFFFFu; }
void TrackedPoint_SetStrength(float strength) { g_point.record.strength = strength; }
void TrackedPoint_SetRadius(float radius) { g_point.record.radius = radius; }

void TrackedPoint_SaveRecord(TRACKED_POINT_RECORD* out)
{
    if (out != nullptr) *out = g_point.record;
}

int32_t TrackedPoint_RecordSize() { return TRACKED_POINT_RECORD_BYTES; }

// The default state carries no started spring, so the spring is set up again right after the copy.
void TrackedPoint_Reset()
{
    g_point = kDefault;
    StartSpring();
}

void TrackedPoint_Retarget() { StartSpring(); }

// The target is read anew each time, so a followed object that moves pulls the point along behind
// it.
void TrackedPoint_Update(float dt)
{
    const VECTOR4 target = Target();
    g_point.spring.target[0] = target.x;
    g_point.spring.target[1] = target.y;
    g_point.spring.target[2] = target.z;
    g_point.spring.target[3] = target.w;
    Spring_Step(&g_point.spring, dt);
    g_point.current = VECTOR4{g_point.spring.position[0], g_point.spring.position[1], g_point.spring.position[2],
                              g_point.spring.position[3]};
    // Copied last, so until the next update any difference between the two records is what the
    // setters changed since this one.
    g_point.previous = g_point.record;
}

void TrackedPoint_Snapshot(TRACKED_POINT_LIGHT* out)
{
    if (out == nullptr) return;
    const TRACKED_POINT_RECORD& r = g_point.record;
    // Place and direction come from the record, not from the smoothed point. The default start at
    // height 900 above an end at 0 gives a length of 900 and the direction (0, -1, 0).
    out->position = r.start;
    const float dx = r.end.x - r.start.x, dy = r.end.y - r.start.y, dz = r.end.z - r.start.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Start and end at one place give a light straight down rather than a division by zero.
    out->direction = length > 0.0f ? VECTOR4{dx / length, dy / length, dz / length, 0.0f} : VECTOR4{0.0f, -1.0f, 0.0f, 0.0f};
    out->colour = r.colour;
    out->strength = r.strength;
    out->radius = r.radius;
    out->mode = g_point.mode;
    out->following = g_point.mode != TRACKED_POINT_FIXED ? 1 : 0;
}

TRACKED_POINT_RECORD TrackedPoint_Blend(const TRACKED_POINT_RECORD* a, const TRACKED_POINT_RECORD* b, float t)
{
    // With one record missing the other is returned unblended; with both missing the result is all
    // zero.
    if (a == nullptr || b == nullptr) return a != nullptr ? *a : (b != nullptr ? *b : TRACKED_POINT_RECORD{});
    TRACKED_POINT_RECORD out = *a;
    out.start = LerpPoint(a->start, b->start, t);
    out.end = LerpPoint(a->end, b->end, t);
    out.colour = LerpColour(a->colour, b->colour, t);
    out.strength = Lerp(a->strength, b->strength, t);
    out.radius = Lerp(a->radius, b->radius, t);
    return out;
}
