/*
 * Builds the presentation around an action replay: it chooses the wipe, the plate and the followed
 * player, animates replay camera 0, and issues the draw passes of the replayed scene. Most of it
 * works on one shared record, g_present, which the setup calls fill, the per-frame updates
 * advance, the draw calls read and the finish hook partly clears. The player and kind must be set
 * before the wipe is asked for, because the choice depends on both and is then kept. Plates are
 * scenes drawn through the menu system, whose callbacks return here for the time, texts and
 * materials. Static objects register the overlay callbacks and a camera hook at start-up.
 */
#include "hpl/code/game/replaypresent.h"
#include "basketball/code/crowdlayers.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "basketball/code/gamemodehooks.h"
#include "common/code/content/fade.h"
#include "basketball/code/specialevents.h"
#include "common/code/camera/camera.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "basketball/code/ai/gameplay.h"

#include "hpl/code/gamemodes/dunkprops.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstring>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"
#include "common/code/animation/control.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/broadcastcameras.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "hpl/code/overlay/leaguecells.h"
#include "common/code/display/display.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rostertext.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/camera/replaycamera.h"
#include "common/code/content/contentutil.h"
#include "common/code/content/lens.h"
#include "common/code/director/sequence.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "hpl/code/game/actionreplay.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replaycampresets.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/shell/resourceref.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/gameloop.h"
#include "common/code/arena/effects.h"
#include "common/code/arena/lensflare.h"
#include "basketball/code/gamestate.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/portrait.h"
#include "common/code/overlay2/overlaytext.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "common/code/menus/recordfields.h"
#include "zqresource/resource.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/finalsprops.h"
#include "hpl/code/game/gamedraw.h"
#include "basketball/code/highlightclips.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "common/code/arena/courtfloor.h"
#include "basketball/code/crowdpedestrians.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/arena/floorsco.h"
#include "common/code/arena/playershadow.h"
#include "basketball/code/sideline.h"
#include "common/code/arena/stadium.h"

namespace {

constexpr int32_t kSequenceGroupReplay = 4;
constexpr int32_t kSequenceGroupSpeech = 11;
// A clip counts as finished once this little of it remains, so the playback time never has to land
// exactly on the duration.
constexpr float kHighlightEndMargin = 0.01f;
constexpr int32_t kPlayerSlots = 36;  // 18 a side
constexpr const char16_t* kWipeInDefault = u"Ambient: Replay Outline Wipe";
constexpr const char16_t* kWipeInPortrait = u"Ambient: Replay Player Portrait";
constexpr const char16_t* kWipeInOther = u"Ambient: Replay Wipe In";
constexpr const char16_t* kWipeOutCue = u"Ambient: Replay Wipe Out";
constexpr const char16_t* kLineUpCue = u"Ambient: Starting Lineup Out";

// The wipe layouts by kind; 8 and above are none.
const uint32_t kWipeLayouts[REPLAY_WIPE_KINDS] = {
    Hash_Narrow("replay_wipe_m4"), Hash_Narrow("general_wipe"), 0x53ACAFCCu, 0x0582F6B4u,
    0xE33F1FE2u,                   0xAB8461F2u,                 0x413EA29Au, 0xAE1EBD71u,
};

// Only the first count entries hold keys, in strictly rising time order. The use switch is
// separate from the keys: a track can keep its keys and still leave the camera alone.
struct TRACK {
    int32_t use;
    int32_t count;
    float time[REPLAY_TRACK_KEYS];
    float value[REPLAY_TRACK_KEYS];
    // For the position tracks, the eye component as it stood when the track was loaded. Adding the
    // keys to this, and not to the current eye, keeps the offset from piling up frame after frame.
    // The focal track does not read it, since its keys are absolute values.
    float base;
};

// The fields have different lifetimes. Replay_FinishHook clears what belongs to one replay, while
// shownPortrait, endController, the extra scenes and the track keys carry over until they are set
// again or Replay_InitPresentation resets the whole record.
struct PRESENTATION {
    int32_t kind;
    PLAYER_RECORD* player;
    float plateClock, plateHold;
    // Indexed by Replay_GetPlayerSlot. An entry is set when a player-plate replay of that player
    // finishes, and Replay_SetPlayerToFollow reads it to avoid showing the same plate again.
    uint8_t shownPortrait[kPlayerSlots];
    // The two chosen flags latch the decisions, so that asking for the wipe several times in one
    // replay neither draws a new random number nor sets up a wipe that is already running again.
    int32_t wipeKind, wipeChosen, wipeOutChosen;
    RESOURCE_REF wipe;
    int32_t specialMode;
    int32_t extraShown[2];
    // Drawing goes by the scene's name; the pointer serves to tell whether the scene was found
    // when it was asked for.
    MODEL_INSTANCE* extra[2];  // the extra scenes while shown
    float extraClock;
    TRACK focal, position[3];
    int32_t plateFlag, drawing;
    const CONTROL_RECORD* endController;  // null: every pad
    int32_t markerShown;
    float markerTime;
    MODEL_INSTANCE* plate;  // the plate scene of the replay kind, or null
    float plateTime;        // where the plate scene's timeline stands
    TEXTURE_RECORD* capturedImage;
};

PRESENTATION g_present;

// ---- Camera track presets: keys of (time mode, event type, offset, percentage, value) ----
struct FOCAL_KEY {
    // In mode 1 only percent counts. In the other mode, 0 in these tables, only eventType and
    // offset count. The fields that play no part are left at 0.
    int32_t mode, eventType;
    float offset, percent, focal;
};
struct FOCAL_PRESET {
    int32_t count;
    FOCAL_KEY keys[5];
};
// Preset 1 follows a made basket in; the others frame the replay's course by percentages.
constexpr FOCAL_PRESET kFocalPresets[REPLAY_FOCAL_PRESETS] = {
    {5, {{0, 1, 0.0f, 0, 800}, {0, 1, 0.35f, 0, 300}, {0, 1, 0.9f, 0, 200}, {1, 0, 0, 80, 120}, {1, 0, 0, 100, 60}}},
    {2, {{1, 0, 0, 0, 40}, {1, 0, 0, 100, 80}}},
    {2, {{1, 0, 0, 0, 80}, {1, 0, 0, 100, 40}}},
    {3, {{1, 0, 0, 0, 40}, {1, 0, 0, 50, 120}, {1, 0, 0, 100, 40}}},
    {2, {{1, 0, 0, 0, 60}, {1, 0, 0, 100, 150}}},
    {2, {{1, 0, 0, 0, 150}, {1, 0, 0, 100, 60}}},
    {2, {{1, 0, 0, 0, 30}, {1, 0, 0, 100, 50}}},
    {2, {{1, 0, 0, 0, 50}, {1, 0, 0, 100, 30}}},
    {3, {{1, 0, 0, 0, 100}, {1, 0, 0, 30, 100}, {1, 0, 0, 100, 50}}},
    {3, {{1, 0, 0, 0, 50}, {1, 0, 0, 70, 50}, {1, 0, 0, 100, 100}}},
    {2, {{1, 0, 0, 0, 200}, {1, 0, 0, 100, 100}}},
    {2, {{1, 0, 0, 0, 100}, {1, 0, 0, 100, 200}}},
    {2, {{0, 10, -1.0f, 0, 60}, {0, 10, 0.5f, 0, 180}}},
    {2, {{0, 9, -1.0f, 0, 60}, {0, 9, 0.5f, 0, 180}}},
    {2, {{1, 0, 0, 0, 45}, {1, 0, 0, 100, 45}}},
    {2, {{1, 0, 0, 0, 70}, {1, 0, 0, 100, 70}}},
    {2, {{1, 0, 0, 0, 90}, {1, 0, 0, 100, 90}}},
};
static_assert(sizeof(kFocalPresets) / sizeof(kFocalPresets[0]) == REPLAY_FOCAL_PRESETS);

// x, y and z are offsets from the eye's position at loading, not court positions. x is mirrored by
// the attack direction, y never is, and z depends on the eye mode.
struct POSITION_KEY {
    int32_t mode, eventType;
    float offset, percent, x, y, z;
};
struct POSITION_PRESET {
    int32_t count;
    POSITION_KEY keys[3];
};
// Each preset opens with a zero offset, so the move starts from the shot's own eye point without a
// jump. With the second one, x is 150 from the start point halfway through the replay and 300 at
// its end, negated when the attack direction is -1.
constexpr POSITION_PRESET kPositionPresets[REPLAY_POSITION_PRESETS] = {
    {2, {{1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 100, 0, 150, 0}}},
    {2, {{1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 100, 300, 0, 0}}},
    {2, {{1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 100, -300, 0, 0}}},
    {2, {{1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 100, 0, 0, 300}}},
    {3, {{1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 50, 0, 100, -200}, {1, 0, 0, 100, 0, 0, 0}}},
};
static_assert(sizeof(kPositionPresets) / sizeof(kPositionPresets[0]) == REPLAY_POSITION_PRESETS);

// A key's time: a share of the replay, or the time of the latest event of its type.
float KeyTime(int32_t mode, int32_t eventType, float offset, float percent)
{
    // In a 5 s replay a key at 80 percent falls at 5 * 80 * 0.01 = 4 s.
    if (mode == 1) return Replay_GetDuration() * percent * 0.01f;
    REPLAY_SUBJECT s;
    REPLAY_BUFFER* b = Replay_GetPlaybackBuffer();
    // A negative time is the signal for "no such moment", and AddKey drops it. A preset whose
    // event is not found therefore loses those keys only and still plays its percentage keys.
    if (!Replay_GetSubject(eventType, &s) || b == nullptr) return -1.0f;
    // The tag is looked up by the 32 bits of the event's time as they are stored, not by a number
    // converted from it.
    const float t = ReplayBuffer_GetTagTime(b, std::bit_cast<uint32_t>(s.timeTag));
    return t >= 0.0f ? t + offset : -1.0f;
}

// Drops a key that does not fit instead of sorting it in. Take focal preset 1 in a 5 s replay with
// the basket tagged at 4.2 s: the event keys land at 4.2, 4.55 and 5.1, so the percentage keys at
// 4.0 and 5.0 are both refused. Demanding strictly later times also means Evaluate never divides
// by a zero interval.
void AddKey(TRACK* t, float time, float value)
{
    if (time < 0.0f || t->count >= REPLAY_TRACK_KEYS) return;
    if (t->count > 0 && !(time > t->time[t->count - 1])) return;  // keys run forward in time
    t->time[t->count] = time;
    t->value[t->count] = value;
    ++t->count;
}

// Linear between neighbouring keys, holding the first value before the first key and the last
// value after the last. With focal preset 2 in a 10 s replay the keys are 40 at 0 s and 80 at 10
// s, so 2.5 s gives u = 0.25 and a value of 50.
float Evaluate(const TRACK& t, float time)
{
    if (t.count == 0) return 0.0f;
    if (time <= t.time[0]) return t.value[0];
    for (int32_t i = 1; i < t.count; ++i) {
        if (time <= t.time[i]) {
            const float u = (time - t.time[i - 1]) / (t.time[i] - t.time[i - 1]);
            return t.value[i - 1] + (t.value[i] - t.value[i - 1]) * u;
        }
    }
    return t.value[t.count - 1];
}

// Writes values worked out from the replay's current time alone, so it can run any number of times
// in a frame, and the camera follows when the replay time jumps. A track without keys is skipped
// even when its use flag is set; otherwise Evaluate's 0 would replace the lens value.
void ApplyTracks()
{
    REPLAY_CAMERA* c = ReplayCamera_Get(0);
    const float now = Replay_GetCurrentTime();
    if (g_present.focal.use && g_present.focal.count > 0) {
        c->shot.lensValue = Evaluate(g_present.focal, now);
        c->shotFocal = c->shot.lensValue;
    }
    float* offset[3] = {&c->shot.eyeVector.x, &c->shot.eyeVector.y, &c->shot.eyeVector.z};
    for (int32_t i = 0; i < 3; ++i)
        if (g_present.position[i].use && g_present.position[i].count > 0)
            *offset[i] = g_present.position[i].base + Evaluate(g_present.position[i], now);
}

void ChooseWipeIn()
{
    // Decided once per replay. Replay_SetReplayKind and Replay_FinishHook release the latch.
    if (g_present.wipeChosen) return;
    g_present.wipeChosen = 1;
    const int32_t kind = g_present.kind;
    int32_t w = 0;
    if (kind == REPLAY_KIND_NUMBER_PLATE) {
        w = 4;
    } else if (kind == REPLAY_KIND_PLAYER_PLATE && g_present.wipeKind != REPLAY_WIPE_NONE) {
        // With a player, a draw from 0.6 to just under 0.7 meets neither branch and leaves wipe 0.
        // For evenly spread draws that is wipe 3 six times in ten, wipe 2 three times and wipe 0
        // once. Without a player the result stays 0, but the number is still drawn, so the common
        // random sequence moves on either way.
        const float r = Rand_NextFloat(Main_CommonRandom());
        if (r < 0.6f && g_present.player != nullptr) {
            w = 3;
        } else if (r >= 0.7f && g_present.player != nullptr) {
            w = 2;
        }
    }
    // A wipe cleared beforehand stays cleared: NONE overrides whatever the kind asked for above.
    if (g_present.wipeKind == REPLAY_WIPE_NONE) w = REPLAY_WIPE_NONE;
    g_present.wipeKind = w;
    if (w < REPLAY_WIPE_KINDS) {
        ResourceRef_Init(&g_present.wipe, nullptr, kWipeLayouts[w], 0.0f);
    } else {
        ResourceRef_Clear(&g_present.wipe);
    }
}

// The two extra scenes the director shows over a replay: the first runs on its own clock, the
// second is a still.
constexpr const char16_t* kExtraScenes[2] = {u"replay_extra_scene1", u"replay_extra_scene2"};

// The plate scene a replay kind shows (kinds 5 to 7 hold a plate of none; the others show none).
const char16_t* PlateSceneName(int32_t kind)
{
    switch (kind) {
    case REPLAY_KIND_PLAYER_PLATE: return u"replay_plate_club";
    case REPLAY_KIND_FULL_PLAYER_PLATE: return u"replay_plate_player";
    case REPLAY_KIND_IMAGE_PLATE: return u"replay_plate_image";
    case REPLAY_KIND_NUMBER_PLATE: return u"replay_plate_number";
    default: return nullptr;
    }
}

// Passes a null name through as a null scene, so a kind that has no plate ends up with a null
// plate, which stops both the timeline in Replay_UpdatePlates and the drawing in DrawPlate.
MODEL_INSTANCE* FindScene(const char16_t* name)
{
    if (name == nullptr) return nullptr;
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), RESOURCE_TYPE_SCNE, nullptr, 0}));
}

}  // namespace

void Replay_InitPresentation()
{
    // Resets everything, including the portrait marks and the end controller that
    // Replay_FinishHook leaves in place.
    g_present = PRESENTATION{};
    ResourceRef_Clear(&g_present.wipe);
    ReplayCamPresets_Bind();
    Replay_InitController();
}

// ---- Player to follow ----

void Replay_SetPlayerToFollow(int32_t kind, PLAYER_RECORD* player, int32_t keepKind)
{
    g_present.player = player;
    const int32_t slot = Replay_GetPlayerSlot(player);
    // A player's club plate appears once: after a finished replay has marked the slot, a further
    // request becomes a plain replay with wipe 0, still following the player. A non-zero keepKind
    // forces the plate anyway. The null test has to come with the slot test, because a null player
    // also yields slot 0.
    if (kind == REPLAY_KIND_PLAYER_PLATE && player != nullptr && g_present.shownPortrait[slot] && !keepKind) {
        g_present.kind = REPLAY_KIND_PLAIN;
        g_present.wipeKind = 0;
        g_present.plate = nullptr;
        return;
    }
    g_present.kind = kind;
    // Setting 4 here also replaces a NONE left by Replay_ClearWipe, so a number plate gets its
    // wipe back. Other kinds keep whatever wipe value was there, NONE included, and ChooseWipeIn
    // respects it.
    if (kind == REPLAY_KIND_NUMBER_PLATE) g_present.wipeKind = 4;
    g_present.plateHold = kind >= 5 && kind <= 7 ? 3.0f : 0.0f;
    g_present.plateClock = 0.0f;
    g_present.plate = FindScene(PlateSceneName(kind));
    g_present.plateTime = 0.0f;
    // The image plate shows the last frame of live play: the arena screen's copy of it, which no
    // replayed scene renews while the plate fills the screen.
    g_present.capturedImage = kind == REPLAY_KIND_IMAGE_PLATE ? ScreenTarget_Get() : nullptr;
}

int32_t Replay_HasPlayerToFollow() { return g_present.player != nullptr ? 1 : 0; }
PLAYER_RECORD* Replay_GetPlayerToFollow() { return g_present.player; }
int32_t Replay_GetReplayKind() { return g_present.kind; }

// Home players take 0 to 17 and away players 18 to 35 in roster order: the third player on the
// away roster gets 18 + 2 = 20. Null, and a player not found among the first 18, also give 0, the
// slot of the first home player, so the result alone does not tell these apart.
int32_t Replay_GetPlayerSlot(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const bool away = Replay_IsAwayPlayer(player) != 0;
    TEAM_RECORD* team = away ? Game_GetAwayTeam() : Game_GetHomeTeam();
    int32_t i = 0;
    for (PLAYER_RECORD* p = team != nullptr ? RosterTeam_GetFirstPlayer(team) : nullptr; p != nullptr && i < 18;
         p = RosterTeam_GetNextPlayer(team, p), ++i)
        if (p == player) return (away ? 18 : 0) + i;
    return 0;
}

void Replay_SetFollowedPlayer(PLAYER_RECORD* player) { g_present.player = player; }

// Keeps the pointer, not a copy, and the finish hook does not drop it. The record must stay valid
// until another one is set or the presentation is initialised again.
void Replay_SetEndController(const CONTROL_RECORD* record) { g_present.endController = record; }

int32_t Replay_MayEnd(int32_t controller)
{
    const CONTROL_RECORD* r = g_present.endController;
    // A record with a negative controller index counts as no record, and then every pad may end
    // the replay.
    if (r == nullptr || r->controllerIndex < 0) return 1;
    // Compares sides, not pads, so a second pad on the same side as the recorded one may end the
    // replay too.
    return GameSettings_GetControllerSide(controller) == GameSettings_GetControllerSide(r->controllerIndex) ? 1 : 0;
}

// ---- Subjects ----

namespace {

// Clears the result before testing the event, so a caller that ignores the return value still
// finds an empty subject with valid at 0. The event's fields are copied out one by one; out itself
// must not be null.
int32_t FillSubject(const GAME_EVENT* e, REPLAY_SUBJECT* out)
{
    *out = REPLAY_SUBJECT{};
    if (e == nullptr) return 0;
    out->valid = 1;
    out->type = e->type;
    out->timeTag = e->gameTime;
    out->position = {e->x, e->y, e->z, e->w};
    out->player1 = e->player1;
    out->player2 = e->player2;
    return 1;
}

}  // namespace

// Searches the current possession first, then the one before it if the log still holds it. That
// way an event that ended the last possession is still found after the next has begun. A negative
// possession, meaning none, finds nothing.
int32_t Replay_GetSubject(int32_t eventType, REPLAY_SUBJECT* out)
{
    const int32_t p = EventLog_GetPossession();
    GAME_EVENT* e = p >= 0 ? EventLog_FindInPossession(p, eventType) : nullptr;
    if (e == nullptr && p > 0 && EventLog_IsInWindow(p - 1)) e = EventLog_FindInPossession(p - 1, eventType);
    return FillSubject(e, out);
}

int32_t Replay_GetDirectorSubject(REPLAY_SUBJECT* out) { return FillSubject(GameDirector_CurrentGameEvent(), out); }

// ---- Replay camera 0 against the target ----

namespace {

// Slot 0's target point with x and z in the replay's attack direction.
VECTOR4 DirectedTarget()
{
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    Replay_GetTargetPoint(&p, nullptr);
    // Multiplying by the direction puts the target in the frame of the attacking side. With a
    // direction of -1, a target at x 100, z -500 becomes -100, 500, while the height stays as it
    // is.
    const float dir = static_cast<float>(Replay_GetAttackDirection());
    return {p.x * dir, p.y, p.z * dir, 0.0f};
}

}  // namespace

// Turns the eye from a point into an offset, with w 0 and the matching eye mode;
// Replay_OffsetToTarget does the reverse with w 1. An eye at height 300 against a target at 100
// becomes an offset of 200. Neither function checks the current eye mode, so each must find the
// eye in the form the other leaves: calling one twice would move the eye by the target twice.
void Replay_OffsetFromTarget()
{
    REPLAY_CAMERA* c = ReplayCamera_Get(0);
    const VECTOR4 t = DirectedTarget();
    VECTOR4& e = c->shot.eyeVector;
    e = {e.x - t.x, e.y - t.y, e.z - t.z, 0.0f};
    c->shot.eyeMode = REPLAY_EYE_OFFSET;
}

void Replay_OffsetToTarget()
{
    REPLAY_CAMERA* c = ReplayCamera_Get(0);
    const VECTOR4 t = DirectedTarget();
    VECTOR4& e = c->shot.eyeVector;
    e = {e.x + t.x, e.y + t.y, e.z + t.z, 1.0f};
    c->shot.eyeMode = REPLAY_EYE_FIXED;
}

// Only the low 16 bits count, read as a signed number: 0xFF38 is -200, which an attack direction
// of -1 turns into a z of 200. x and y are left alone.
void Replay_SetCameraValue(uint32_t word)
{
    const float v = static_cast<float>(static_cast<int16_t>(word & 0xFFFFu));
    ReplayCamera_Get(0)->shot.eyeVector.z = v * static_cast<float>(Replay_GetAttackDirection());
}

COURT_ACTOR* Replay_ActorOfPlayer(const PLAYER_RECORD* player) { return player != nullptr ? Player_GetActor(player) : nullptr; }

// 0 covers home players, a null player and anyone whose team is not the away team. Code that takes
// 0 to mean the home side depends on this.
int32_t Replay_IsAwayPlayer(const PLAYER_RECORD* player)
{
    return player != nullptr && Game_GetTeamOfPlayer(player) == Game_GetAwayTeam() ? 1 : 0;
}

// ---- Hooks ----

void Replay_SetReplayKind(int32_t specialMode)
{
    // This is the special mode, a field apart from g_present.kind, which is not touched. The
    // tracks are switched off here, so a track preset has to be loaded after this call, not
    // before.
    g_present.specialMode = specialMode;
    g_present.focal.use = 0;
    for (TRACK& t : g_present.position) t.use = 0;
    g_present.wipeChosen = 0;
    g_present.wipeOutChosen = 0;
}

// Answers 1 or -1 and never 0, so the result must be tested by its sign or value; used as a plain
// condition it would always be true.
int32_t Replay_IsAllowed()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // The replay option at 0 turns action replays off.
    if (s->replayPresentation == 0 || s->gameType == 9) return -1;
    if (s->gameType == 7 && s->subType == 4) return DunkContest_GetState() == DUNK_STATE_REPLAY ? 1 : -1;
    return 1;
}

// In special mode 1 the request is handed to the dunk contest as a replay step and refused with 0;
// in any other mode it is granted with no side effect.
int32_t Replay_SpecialEndRequest()
{
    if (g_present.specialMode != 1) return 1;
    GameMode_DunkContestOnDunkEvent(nullptr, DUNK_EVENT_REPLAY_STEP);
    return 0;
}

int32_t Replay_IsAnnouncerSilent() { return Commentary_IsSpeaking() ? 0 : 1; }
void Replay_MarkFailed() {}  // the controller keeps the failure for the director's variables

void Replay_StopSpeech()
{
    // The deferred start is cancelled before speech is stopped, so that a waiting line cannot
    // begin after the stop.
    Commentary_CancelDeferredStart();
    Commentary_StopSpeech();
    Director_StopSequenceGroup(kSequenceGroupSpeech);
}

void Replay_CloseClipboards()
{
    CoachClipboard_CloseAll();
    // Lifts a kind below PLAIN up to it but leaves a higher kind, and with it a plate already
    // chosen, as it is.
    g_present.kind = std::max(g_present.kind, static_cast<int32_t>(REPLAY_KIND_PLAIN));
}

void Replay_WipeInHook()
{
    // Suspended under the wipe's own reason and resumed under the same one in Replay_WipeOutHook,
    // so the two hooks must come in pairs.
    Replay_SuspendRecording(REPLAY_SUSPEND_WIPE);
    // Reads the wipe without choosing one. Replay_GetWipe(0) or Replay_GetWipeLength has to run
    // first, or the cue follows the value left from before the choice.
    const int32_t w = g_present.wipeKind;
    Cue_PlayByName(w == 0 ? kWipeInDefault : w == 2 || w == 3 ? kWipeInPortrait : kWipeInOther);
    g_present.plateClock = 0.0f;
    g_present.plateTime = 0.0f;
}

void Replay_WipeOutHook()
{
    Replay_ResumeRecording(REPLAY_SUSPEND_WIPE);
    Cue_PlayByName(kWipeOutCue);
}

void Replay_LineUpHook()
{
    Cue_PlayByName(kLineUpCue);
    Stadium_RequestCourtSideReset();
    Replay_ClearPlayerSlots();
}

void Replay_EndHook()
{
    if (DepthOfField_IsEnabled()) DepthOfField_Reset();
    Game_ResetPlayerModelClocks();  // the court players' models and cloth start over from the live pose
    // Needs the special mode still set, so this hook must run before Replay_FinishHook, which
    // clears it.
    if (g_present.specialMode == 1) GameMode_DunkContestOnDunkEvent(nullptr, DUNK_EVENT_END_OF_TURN);
    GameDirector_PostEvent(REPLAY_END_EVENT);
}

void Replay_FinishHook()
{
    // The mark must be made before the lines below, because they clear both the kind and the
    // player it is based on.
    if (g_present.kind == REPLAY_KIND_PLAYER_PLATE && g_present.player != nullptr)
        g_present.shownPortrait[Replay_GetPlayerSlot(g_present.player)] = 1;
    g_present.kind = REPLAY_KIND_NONE;
    g_present.wipeKind = 0;
    g_present.plate = nullptr;
    g_present.player = nullptr;
    g_present.wipeChosen = 0;
    g_present.wipeOutChosen = 0;
    g_present.specialMode = 0;
    g_present.capturedImage = nullptr;
}

void Replay_GetPopupFrameOffset(VECTOR4* out)
{
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    // The translation sits in the fourth row of the node's local matrix. With no court side, or
    // one without nodes, the result stays at the origin.
    MODEL_INSTANCE* courtSide = Stadium_GetState()->courtSide;
    if (courtSide == nullptr || courtSide->nodeCount == 0) return;
    const SCENE_NODE* n = Model_GetNodeAt(courtSide, 0);
    *out = VECTOR4{n->local.m[3][0], n->local.m[3][1], n->local.m[3][2], 1.0f};
}

int32_t Replay_ShowsPopupFrame() { return g_present.kind >= 3 && g_present.kind <= 8 ? 0 : 1; }

int32_t Replay_IsLiveHidden()
{
    const int32_t s = Replay_GetState();
    return s == REPLAY_STATE_WIPE_IN || s == REPLAY_STATE_WIPE_ENDING ? 1 : 0;
}

int32_t Replay_FrameTimeHook(float step)
{
    if (g_present.extraShown[0]) g_present.extraClock += step;
    return 0;
}

void Replay_UpdateHighlightInput(MENU_CONTROLLER* controller)
{
    const REPLAY_CONTROLLER* r = Replay_GetController();
    if (!r->highlight) return;
    bool pressed = false;
    // Goes through every slot without stopping at the first press, so that each pressed button is
    // consumed and none is left for the menu underneath once this one closes.
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        if ((InputSync_GetPressedButtons(slot, 0) & MENU_BUTTON_PRIMARY) == 0) continue;
        InputSync_ConsumeButtons(slot, 0, MENU_BUTTON_PRIMARY);
        pressed = true;
    }
    const bool atEnd = Replay_GetDuration() - Replay_GetCurrentTime() <= kHighlightEndMargin;
    // Carries on only while nothing is pressed, the replay is playing and more than the end margin
    // remains. A 6 s clip thus closes at about 5.99 s, and a replay that has left the playing
    // state closes at once.
    if (!pressed && r->state == REPLAY_STATE_PLAYING && !atEnd) return;
    Director_StopSequenceGroup(kSequenceGroupReplay);
    if (controller != nullptr) Menu_Pop(controller);
    Commentary_CancelDeferredStart();
    Commentary_StopSpeech();
    Director_StopSequenceGroup(kSequenceGroupSpeech);
}

// ---- Wipes ----

RESOURCE_REF* Replay_GetWipe(int32_t out)
{
    // One reference serves both directions. Once the out wipe has been chosen it replaces the in
    // wipe, and asking for the in wipe again returns the out wipe as long as the in choice is
    // latched.
    if (out == 0) {
        ChooseWipeIn();
    } else if (!g_present.wipeOutChosen) {
        Replay_ChooseWipeOut();
    }
    return &g_present.wipe;
}

void Replay_ChooseWipeOut()
{
    g_present.wipeOutChosen = 1;
    // The way out uses layout 1 whatever the way in was, unless the wipe was cleared; then there
    // is none on the way out either.
    if (g_present.wipeKind != REPLAY_WIPE_NONE) {
        g_present.wipeKind = 1;
        ResourceRef_Init(&g_present.wipe, nullptr, kWipeLayouts[1], 0.0f);
    }
    g_present.plateClock = 0.0f;
}

// Makes the choice first, so the length can be asked for before the wipe starts. It measures the
// wipe currently held, which after Replay_ChooseWipeOut is the out wipe. No layout means a length
// of 0.
float Replay_GetWipeLength()
{
    ChooseWipeIn();
    return g_present.wipe.layoutId != 0 ? ResourceRef_GetLength(&g_present.wipe) : 0.0f;
}

void Replay_StartWipe(int32_t out)
{
    RESOURCE_REF* w = Replay_GetWipe(out);
    if (w->layoutId != 0) ResourceRef_Play(w);
}

void Replay_ClearWipe()
{
    // NONE, not 0, is stored because 0 is a real wipe. Both choosers leave NONE in place, so the
    // wipe stays off until a new player and kind, the finish hook or a full reset changes it.
    g_present.wipeKind = REPLAY_WIPE_NONE;
    ResourceRef_Clear(&g_present.wipe);
}

int32_t Replay_GetWipeKind() { return g_present.wipeKind; }
int32_t Replay_IsWipeDone() { return ResourceRef_IsDone(&g_present.wipe); }

// ---- Flash, marker and plates ----

void Replay_DrawFlash(float time)
{
    if (time < 0.0f || time > REPLAY_FLASH_SECONDS) return;
    // Half a sine wave: alpha is 0 at both ends and 255 in the middle. A quarter of the way in,
    // sin(45 degrees) gives about 180. At the very end rounding can bring the sine just below
    // zero, and the clamp matters there because converting a negative float to an unsigned integer
    // is undefined.
    const float a = 255.0f * std::sin(3.14159265f * time / REPLAY_FLASH_SECONDS);
    ScreenFade_Draw((static_cast<uint32_t>(std::clamp(a, 0.0f, 255.0f)) << 24) | 0x00FFFFFFu);
}

void Replay_ShowMarker(void*)
{
    g_present.markerShown = 1;
    g_present.markerTime = 0.0f;
}

void Replay_HideMarker() { g_present.markerShown = 0; }
int32_t Replay_IsMarkerShown() { return g_present.markerShown; }

void Replay_UpdateMarker(float step)
{
    if (g_present.markerShown) g_present.markerTime += step;
}

void Replay_UpdatePlates(float step)
{
    // The arena runs on under a replay: its fan props, lens flares and the broadcast cycles.
    FanProps_ClearFlag();
    LensFlare_Update(step);
    BroadcastCameras_AdvanceCycles(step);
    g_present.plateClock += step;
    const int32_t state = Replay_GetState();
    // The plate's timeline stands still in these two states while plateClock above runs on, so the
    // plate does not play away unseen behind a wipe.
    if (g_present.plate != nullptr && state != REPLAY_STATE_WIPE_IN && state != REPLAY_STATE_WIPE_ENDING) {
        if (g_present.kind == 6) {
            g_present.plateTime = std::min(g_present.plateClock, 3.5f);
        } else if (g_present.kind == 7) {
            g_present.plateTime = std::min(g_present.plateClock, 1.2f);
        } else {
            g_present.plateTime += step;
        }
    }
    if (g_present.specialMode == 1) {
        DunkProps_Update(step);
        DunkOverlay_Update(step);
    }
}

namespace {

// The club plate loops while more than 2 s of the replay remain and plays out for the last two.
constexpr float kClubLoopStart = 0.83f, kClubLoopEnd = 9.13f, kClubExitFrom = 4.83f, kClubExitMargin = 2.0f;
constexpr float kWideShift = -60.0f;

// These values travel as the first user word of an object binding and come back in PlateObject,
// where they select what the material gets.
enum : uint32_t { PLATE_LOGO, PLATE_COLOUR, PLATE_PORTRAIT, PLATE_IMAGE, PLATE_FIXED };
constexpr NAME_HASH kPlateColourParam = 0x9015351Fu;
constexpr NAME_HASH kFixedPackage = 0xFFCD81D9u, kFixedTexture = 0x6A35CE1Fu;

TEAM_RECORD* PlayerClub(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    return Replay_IsAwayPlayer(player) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

TEXTURE_RECORD* Texture(NAME_HASH package, NAME_HASH name)
{
    return static_cast<TEXTURE_RECORD*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, RESOURCE_TYPE_TXTR, nullptr, 0}));
}

TEXTURE_RECORD* SideLogo(bool home) { return Texture(Hash_Wide(home ? u"HOME" : u"AWAY"), Hash_Wide(u"logo")); }

// A null texture is bound as well and the layer mask set to 0, so a picture that cannot be found
// leaves the material blank instead of showing the one from an earlier plate.
void BindBase(MATERIAL* m, TEXTURE_RECORD* texture)
{
    if (m == nullptr) return;
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
    Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
}

void PlateTime(void* a)
{
    auto* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(a);
    LayoutElem_SetTime(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element), g_present.plateTime);
}

void PlateText(void* a)
{
    auto* call = static_cast<LAYOUT_TEXT_CONTEXT*>(a);
    // The word is the text's name hash, placed there by DrawSceneElement. The return value is not
    // needed: for a name that is not handled, the text is simply left as it was.
    if (call->text != nullptr) Replay_GetPlateText(call->user.words[0], call->text);
}

void PlateObject(void* a)
{
    auto* call = static_cast<LAYOUT_NODE_CONTEXT*>(a);
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    const PLAYER_RECORD* player = g_present.player;
    if (m == nullptr) return;
    switch (call->user.words[0]) {
    // Without a player this falls back to the home logo.
    case PLATE_LOGO: BindBase(m, SideLogo(player == nullptr || Replay_IsAwayPlayer(player) == 0)); break;
    case PLATE_COLOUR:
        if (const TEAM_RECORD* club = PlayerClub(player)) {
            uint32_t colour = TeamColour_PrimaryLinear(club);
            const MATERIAL_PARAM_HANDLE h = Material_FindParam(m, kPlateColourParam);
            // Keeps the top byte the material already has and takes only the colour from the club:
            // a parameter of 0x80112233 and a club colour of 0xFF445566 give 0x80445566. If the
            // parameter is not found, the club's own top byte is used.
            if (h.record != nullptr) colour = (MaterialParam_Get(h) & 0xFF000000u) | (colour & 0x00FFFFFFu);
            Material_SetColor(m, kPlateColourParam, colour);
        }
        break;
    case PLATE_PORTRAIT:
        if (player != nullptr) BindBase(m, Portrait_GetTexture(u"PORTRAIT", player));
        break;
    case PLATE_IMAGE: BindBase(m, g_present.capturedImage); break;
    case PLATE_FIXED: BindBase(m, Texture(kFixedPackage, kFixedTexture)); break;
    default: break;
    }
}

// The plate's texts and materials by kind, as its scene names them.
struct PLATE_OBJECT {
    const char16_t* material;
    // A name, when there is one, wins over the hash. An entry with neither is an empty place and
    // is skipped.
    NAME_HASH hash;  // for the materials named by hash only
    uint32_t what;
};
struct PLATE_BINDINGS {
    int32_t kind;
    // Shorter lists are filled up with nulls, which DrawSceneElement skips: the player plate names
    // four texts and leaves two places empty.
    const char16_t* texts[6];
    PLATE_OBJECT objects[3];
};
// Each text name listed here is handled by Replay_GetPlateText. A new name needs a case there as
// well, or its text will never be filled in.
constexpr PLATE_BINDINGS kPlateBindings[] = {
    {REPLAY_KIND_PLAYER_PLATE,
     {u"text_team1city", u"text_team1name", u"text_playername", u"text_playernameshadow"},
     {{u"team1logo", 0, PLATE_LOGO}, {u"team1color", 0, PLATE_COLOUR}, {nullptr, 0xFD85206Fu, PLATE_FIXED}}},
    {REPLAY_KIND_FULL_PLAYER_PLATE,
     {u"team1city", u"team1cityshadow", u"team1name1", u"team1nameshadow", u"player1name", u"player1nameshadow"},
     {{u"player1portrait", 0, PLATE_PORTRAIT}, {u"team1logo", 0, PLATE_LOGO}}},
    {REPLAY_KIND_IMAGE_PLATE, {}, {{nullptr, 0x597DA53Eu, PLATE_IMAGE}, {u"team1logo", 0, PLATE_LOGO}}},
    {REPLAY_KIND_NUMBER_PLATE, {u"number1", u"player1", u"number", u"player"},
     {{u"team1logo", 0, PLATE_LOGO}, {u"player1photo", 0, PLATE_PORTRAIT}}},
};

const PLATE_BINDINGS* BindingsOf(int32_t kind)
{
    for (const PLATE_BINDINGS& b : kPlateBindings)
        if (b.kind == kind) return &b;
    return nullptr;
}

// One scene drawn as a layout element on the menu system: its timeline from the time binding, its
// texts and materials from the plate's bindings.
void DrawSceneElement(const char16_t* scene, const VECTOR4& offset, MENU_CALLBACK time, const PLATE_BINDINGS* b)
{
    // The layout is built, drawn and reset within one call. The 10 reserved below equals the most
    // bindings this function can add: one for time, six texts and three objects. Longer arrays in
    // PLATE_BINDINGS would need a larger figure.
    DYNAMIC_LAYOUT d;
    DynamicLayout_Init(&d);
    DynamicLayout_Reserve(&d, 1, 10, 0);
    if (LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, scene, &offset)) {
        if (time != nullptr) DynamicLayout_AddElementBinding(&d, e, time, 0, 0, 0);
        if (b != nullptr) {
            for (const char16_t* text : b->texts)
                if (text != nullptr) DynamicLayout_AddTextBinding(&d, e, Hash_Wide(text), PlateText, Hash_Wide(text), 0, 0);
            for (const PLATE_OBJECT& o : b->objects)
                if (o.material != nullptr || o.hash != 0)
                    DynamicLayout_AddObjectBinding(&d, e, o.material != nullptr ? Hash_Wide(o.material) : o.hash, PlateObject, o.what, 0, 0);
        }
    }
    DynamicLayout_Draw(&d, Main_GetMenuSystem());
    DynamicLayout_Reset(&d);
}

void DrawPlate(int32_t kind)
{
    const char16_t* scene = PlateSceneName(kind);
    if (scene == nullptr || g_present.plate == nullptr) return;
    if (kind == REPLAY_KIND_PLAYER_PLATE) {
        const float remaining = Replay_GetDuration() - Replay_GetCurrentTime();
        // A reference, so the jumps below stay in effect for the next update. With 5 s left, a
        // plate that has reached 9.13 goes back to 0.83 and loops. With 1.9 s left, one standing
        // at 6.0 jumps to 9.13 to play its exit, while one at 3.0 runs on until it passes 4.83 and
        // jumps then.
        float& t = g_present.plateTime;
        if (remaining > kClubExitMargin && t >= kClubLoopEnd) {
            t = kClubLoopStart;
        } else if (remaining <= kClubExitMargin && t > kClubExitFrom && t < kClubLoopEnd) {
            t = kClubLoopEnd;
        }
    }
    const PLATE_BINDINGS* b = BindingsOf(kind);
    if (b == nullptr) return;
    const VECTOR4 offset = {kind == REPLAY_KIND_PLAYER_PLATE && Display_IsWidescreen() ? kWideShift : 0.0f, 0.0f, 0.0f, 0.0f};
    DrawSceneElement(scene, offset, PlateTime, b);
}

void ExtraTime(void* a)
{
    auto* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(a);
    LayoutElem_SetTime(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element), g_present.extraClock);
}

void DrawExtraScenes()
{
    if (g_present.extraShown[0]) DrawSceneElement(kExtraScenes[0], VECTOR4{0.0f, 0.0f, 0.0f, 0.0f}, ExtraTime, nullptr);
    if (g_present.extraShown[1]) DrawSceneElement(kExtraScenes[1], VECTOR4{0.0f, 0.0f, 0.0f, 0.0f}, nullptr, nullptr);
}

// Takes over the handle passed by value and releases it after assigning, so the caller must
// neither use nor release it afterwards. This is what lets the name functions' results be passed
// in directly.
void Assign(TEXT_HANDLE* out, TEXT_HANDLE value)
{
    TextHandle_Assign(out, &value, 1);
    TextHandle_Release(&value);
}

}  // namespace

// Returns 1 only when out has been written. On 0 (no player, no club or an unknown node) out is
// untouched. Several nodes share one text because a plate draws the same words again as a shadow.
int32_t Replay_GetPlateText(NAME_HASH node, TEXT_HANDLE* out)
{
    const PLAYER_RECORD* player = g_present.player;
    const TEAM_RECORD* club = PlayerClub(player);
    if (out == nullptr || player == nullptr) return 0;
    if (node == Hash_Wide(u"text_team1city") || node == Hash_Wide(u"team1city") || node == Hash_Wide(u"team1cityshadow")) {
        if (club == nullptr) return 0;
        Assign(out, RosterTeam_GetNameText2(club));
        return 1;
    }
    if (node == Hash_Wide(u"text_team1name") || node == Hash_Wide(u"team1name1") || node == Hash_Wide(u"team1nameshadow")) {
        if (club == nullptr) return 0;
        Assign(out, RosterTeam_GetNameText1(club));
        return 1;
    }
    if (node == Hash_Wide(u"text_playername") || node == Hash_Wide(u"text_playernameshadow") || node == Hash_Wide(u"player1name") ||
        node == Hash_Wide(u"player1nameshadow") || node == Hash_Wide(u"player1") || node == Hash_Wide(u"player")) {
        TEXT_HANDLE name;
        PlayerName_FormatFull(&name, player);
        Assign(out, name);
        return 1;
    }
    if (node == Hash_Wide(u"number1") || node == Hash_Wide(u"number")) {
        // The number is a seven-bit field starting at bit 7, so it ranges from 0 to 127: a word of
        // 0x0B80 shifted right by 7 gives 23.
        LeagueCell_FormatNumber(out, (player->word48 >> 7) & 0x7F, 0);
        return 1;
    }
    return 0;
}

void Replay_DrawPlates()
{
    if (g_present.specialMode == 1) {
        DunkOverlay_Draw();
    } else {
        DrawPlate(g_present.kind);
    }
    DrawExtraScenes();
}

TEXTURE_RECORD* Replay_GetPlateImage() { return g_present.capturedImage; }

float Replay_GetPlateTime() { return g_present.plate != nullptr ? g_present.plateTime : -1.0f; }

void Replay_SetPlateFlag(uint32_t value) { g_present.plateFlag = (value & 0xFFu) == 1 ? 1 : 0; }
void Replay_ShowExtraScene1()
{
    // Looked up again on each request. If the scene is not found, the shown flag and the clock
    // keep their values. Replay_FinishHook does not hide the extra scenes, so whoever shows one
    // must also hide it.
    g_present.extra[0] = FindScene(kExtraScenes[0]);
    if (g_present.extra[0] == nullptr) return;
    g_present.extraShown[0] = 1;
    g_present.extraClock = 0.0f;
}
void Replay_ShowExtraScene2()
{
    g_present.extra[1] = FindScene(kExtraScenes[1]);
    if (g_present.extra[1] != nullptr) g_present.extraShown[1] = 1;
}
void Replay_HideExtraScene1()
{
    g_present.extraShown[0] = 0;
    g_present.extraClock = 0.0f;
}
void Replay_HideExtraScene2() { g_present.extraShown[1] = 0; }

// ---- The replayed scene ----

void Replay_DrawScene(REPLAY_BUFFER* buffer)
{
    // Full-screen plates hide the arena: the buffer is not played in that view either.
    if (g_present.kind == 3 || g_present.kind == 4) return;
    // Raised before the streams play, so that code they reach can already ask
    // Replay_IsDrawingScene. Every way out from here on has to lower it again. The return above
    // comes before this and also leaves capturedImage alone, which a full-screen plate still
    // needs.
    g_present.drawing = 1;
    // The streams apply their records: poses and balls reach their models here, so the live
    // game's hand-over (and its live ball) stays out of the replayed scene.
    if (buffer != nullptr) ReplayBuffer_Play(buffer);
    // Without pictures (a headless run) the streams still play, and nothing is drawn of them, as
    // in the live scene.
    if (!Gfx_ArePicturesDrawn()) {
        g_present.capturedImage = nullptr;
        g_present.drawing = 0;
        return;
    }
    // The pre-pass: what the live scene's reflection stage prepares.
    Basket_DrawModule(0);
    Game_DrawArenaPeople(0);
    Player_DrawPass(2);
    Shadow_Game_DrawModule();
    Player_DrawPass(4);
    FloorSCO_Draw();
    Crowd_PreDrawModule();
    // The pre-pass ends here. What follows is drawn between this call and
    // FrameBufferEffect_EndScene, so an early return in between would leave the effect's scene
    // open.
    FrameBufferEffect_BeginScene();
    for (int32_t pass : {0, 2, 3}) FinalsProps_DrawPass(pass);
    Floor_DrawModule();  // the court floor is a module of its own beside the stadium
    Crowd_DrawModule();
    CrowdPedestrian_DrawModule();
    SidelineGame_DrawModule();
    Stadium_DrawReplayModule();
    Effects_DrawReplay();
    LensFlare_DrawLights();
    for (int32_t pass : {2, 3}) Game_DrawArenaPeople(pass);
    Ball_DrawModule();
    Basket_DrawModule(1);
    Player_DrawPass(1);
    Player_DrawPass(6);
    Shadow_DrawGroundShadows();
    Basket_DrawModule(2);
    Ball_DrawBasketReflection();
    for (int32_t pass : {1, 0}) {
        DunkProps_Draw(pass);
        GameMode_ShootoutDraw3D(pass);
    }
    FrameBufferEffect_EndScene();
    // Drawing a replayed scene can renew the arena screen, so its copy no longer counts as the
    // last live frame. With the pointer gone, an image plate material is blanked by BindBase.
    g_present.capturedImage = nullptr;
    g_present.drawing = 0;
}

int32_t Replay_IsDrawingScene() { return g_present.drawing; }

// ---- Camera tracks and presets ----

void Replay_LoadFocalTrack(uint32_t preset)
{
    TRACK& t = g_present.focal;
    // Cleared before the range check, so preset 0, or one past the table, leaves an empty track
    // that is switched off. The camera then keeps its last lens value.
    t = TRACK{};
    const uint32_t p = preset & 0xFFu;
    if (p < 1 || p > static_cast<uint32_t>(REPLAY_FOCAL_PRESETS)) return;  // switches the track off
    const FOCAL_PRESET& f = kFocalPresets[p - 1];
    for (int32_t i = 0; i < f.count; ++i) {
        const FOCAL_KEY& k = f.keys[i];
        // Key times are fixed at loading, so the replay's duration and the events must be known by
        // now; later changes to either do not move the keys.
        AddKey(&t, KeyTime(k.mode, k.eventType, k.offset, k.percent), k.focal);
    }
    t.use = 1;
    // Applied at once, so the camera takes the track's value without waiting for the next update.
    ApplyTracks();
}

void Replay_LoadPositionTrack(uint32_t preset)
{
    for (TRACK& t : g_present.position) t = TRACK{};
    const uint32_t p = preset & 0xFFu;
    if (p < 1 || p > static_cast<uint32_t>(REPLAY_POSITION_PRESETS)) return;
    const POSITION_PRESET& pp = kPositionPresets[p - 1];
    const float dir = static_cast<float>(Replay_GetAttackDirection());
    REPLAY_CAMERA* c = ReplayCamera_Get(0);
    // An offset from the target (eye mode 2) is already in the attack direction along z.
    const float zDir = c->shot.eyeMode == REPLAY_EYE_OFFSET ? 1.0f : dir;
    // Taken from the eye as it stands, so the shot, including any change between point and offset,
    // must be set up before loading. The old track has already written its offset into the eye, so
    // a preset loaded in mid-move carries on from the point reached.
    g_present.position[0].base = c->shot.eyeVector.x;
    g_present.position[1].base = c->shot.eyeVector.y;
    g_present.position[2].base = c->shot.eyeVector.z;
    for (int32_t i = 0; i < pp.count; ++i) {
        const POSITION_KEY& k = pp.keys[i];
        const float time = KeyTime(k.mode, k.eventType, k.offset, k.percent);
        // All three axes receive the same times, so a key is accepted or dropped on all of them
        // together and they stay in step.
        AddKey(&g_present.position[0], time, k.x * dir);
        AddKey(&g_present.position[1], time, k.y);
        AddKey(&g_present.position[2], time, k.z * zDir);
    }
    for (TRACK& t : g_present.position) t.use = 1;
    ApplyTracks();
}

void Replay_UpdateCameraTracks(float step)
{
    // The crowd goes on moving and sounding while the live game waits, except under the
    // highlight editor, which plays its own clip.
    if (!HighlightCreate_IsActive()) Crowd_Update(step);
    ApplyTracks();
}

const REPLAY_CAMERA_SHOT* Replay_GetCameraPreset(int32_t index) { return ReplayCamPresets_Get(index); }

// ---- Overlay callbacks of the player to follow ----

namespace {

constexpr uint32_t kFollowFirstName = 0x33DC7877u;
constexpr uint32_t kFollowLastName = 0xD3748DEAu;
constexpr uint32_t kFollowNumber = 0x53670200u;
constexpr uint32_t kFollowPosition = 0x8B21947Cu;
constexpr uint32_t kFollowTeamName = 0x451D0490u;
constexpr uint32_t kFollowCity = 0x7C21BA40u;

// Reads through the context without a null test; both callers check it before they get here.
ZQTEXT2* FollowTarget(void* a) { return static_cast<ZQTEXT2*>(static_cast<LAYOUT_TEXT_CONTEXT*>(a)->drawRecord); }

void FollowPlayerText(void* a, uint32_t id)
{
    PLAYER_RECORD* player = Replay_GetPlayerToFollow();
    if (player == nullptr || a == nullptr) return;
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Player(&player)}};
    OverlayText_Format(FollowTarget(a), args, id);
}

void FollowTeamText(void* a, uint32_t id)
{
    PLAYER_RECORD* player = Replay_GetPlayerToFollow();
    if (player == nullptr || a == nullptr) return;
    TEAM_RECORD* team = Replay_IsAwayPlayer(player) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Team(&team)}};
    OverlayText_Format(FollowTarget(a), args, id);
}

// The texture on the item's base sampler; the item shows only while there is one.
void FollowBind(void* a, TEXTURE_RECORD* texture)
{
    // Accepts a null context and an item without a material; both leave everything unchanged.
    MATERIAL* m = a != nullptr ? static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(a)->object) : nullptr;
    if (m == nullptr) return;
    Material_SetLayerMask(m, texture != nullptr ? 0xFFFFFFFFu : 0u);
    Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
}

void ActionReplay_PlayerToFollowFirstName(void* a) { FollowPlayerText(a, kFollowFirstName); }
void ActionReplay_PlayerToFollowLastName(void* a) { FollowPlayerText(a, kFollowLastName); }
void ActionReplay_PlayerToFollowNumber(void* a) { FollowPlayerText(a, kFollowNumber); }
void ActionReplay_PlayerToFollowPosition(void* a) { FollowPlayerText(a, kFollowPosition); }
void ActionReplay_PlayerToFollowTeamName(void* a) { FollowTeamText(a, kFollowTeamName); }
void ActionReplay_PlayerToFollowCity(void* a) { FollowTeamText(a, kFollowCity); }

void ActionReplay_PlayerToFollowPortrait(void* a)
{
    const PLAYER_RECORD* player = Replay_GetPlayerToFollow();
    if (player != nullptr) FollowBind(a, Portrait_GetTexture(u"PORTRAIT", player));
}

// By the player's side; without a player, the team with the ball when that is the home team.
void ActionReplay_PlayerToFollowTeamLogo(void* a)
{
    const PLAYER_RECORD* player = Replay_GetPlayerToFollow();
    bool home;
    if (player != nullptr) {
        home = Replay_IsAwayPlayer(player) == 0;
    } else {
        const GAME_STATE* state = Game_GetState();
        // Without a game state or a team on offence this is false, so the away logo is shown.
        home = state != nullptr && state->offence != nullptr && state->offence == TeamAI_GetHomeRecord();
    }
    FollowBind(a, static_cast<TEXTURE_RECORD*>(Resource_Query(
                      Resource_GetGlobal(), 0,
                      RESOURCE_KEY{RESOURCE_CLASS_DRAM, Hash_Wide(home ? u"HOME" : u"AWAY"), Hash_Wide(u"logo"),
                                   RESOURCE_TYPE_TXTR, nullptr, 0})));
}

// The constructor of the one static object below does the registering, before main runs. The order
// between static objects of different source files is not fixed, so MenuCallback_Register must not
// depend on another file's objects having been constructed. The strings are the names the
// callbacks are found by; changing one cuts that link.
struct REGISTER_FOLLOW_CALLBACKS {
    REGISTER_FOLLOW_CALLBACKS()
    {
        MenuCallback_Register(u"ActionReplay_PlayerToFollowFirstName", ActionReplay_PlayerToFollowFirstName);
        MenuCallback_Register(u"ActionReplay_PlayerToFollowLastName", ActionReplay_PlayerToFollowLastName);
        MenuCallback_Register(u"ActionReplay_PlayerToFollowNumber", ActionReplay_PlayerToFollowNumber);
        MenuCallback_Register(u"ActionReplay_PlayerToFollowPosition", ActionReplay_PlayerToFollowPosition);
        MenuCallback_Register(u"ActionReplay_PlayerToFollowTeamName", ActionReplay_PlayerToFollowTeamName);
        MenuCallback_Register(u"ActionReplay_PlayerToFollowCity", ActionReplay_PlayerToFollowCity);
        MenuCallback_Register(u"ActionReplay_PlayerToFollowPortrait", ActionReplay_PlayerToFollowPortrait);
        MenuCallback_Register(u"ActionReplay_PlayerToFollowTeamLogo", ActionReplay_PlayerToFollowTeamLogo);
    }
} g_registerFollowCallbacks;

}  // namespace

namespace {

// The camera director holds its shots through the dunk contest's introductions: it reads the
// contest's state as the special event's.
int32_t SpecialSubState()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // Covers subtypes 4 and 5, while Replay_IsAllowed treats only 4 specially. Any other game
    // reports 0.
    return s->gameType == 7 && (s->subType == 4 || s->subType == 5) ? DunkContest_GetState() : 0;
}

// The constant exists for its initialiser: the comma expression installs the hook during static
// initialisation and then yields true as the value to store.
const bool kCameraHook = (Camera_GetGameHooks()->specialSubState = SpecialSubState, true);

}  // namespace
