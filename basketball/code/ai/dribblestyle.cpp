/*
 * Turns an action code from 42 to 52 in the slot's model state into a dribble move for the ball
 * holder, and owns the style table that many of these moves draw on. The action function checks
 * the holder, code, rating, facing and buttons, then fills the shared move request from a style
 * entry or the main dribble table, or starts a script. The code is cleared when a move starts and
 * otherwise stays for a later frame. The style table is built on first use, and its clips must be
 * bound from a package before a styled move has anything to play.
 */
#include "basketball/code/ai/dribblestyle.h"
#include "basketball/code/ai/pad.h"

#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/maths.h"

using namespace dribble;

namespace {

constexpr int32_t kLeastRating = 60;  // for codes other than 51 and 52
constexpr float kFacingWindow = 180.0f;
constexpr float kCode45Window = 115.0f;
constexpr float kCode52Speed = 150.0f;
constexpr int32_t kCode52Low = 70;
constexpr int32_t kCode52High = 88;
constexpr int32_t kScriptedMove = 305;
constexpr int32_t kStartToken = 13;
constexpr uint32_t kStyledFlags = 0x91;

// The code's move and mode: a style entry (0 and up) or a table key pair.
struct ACTION_CODE {
    int32_t entry;  // -1: a table key
    int32_t mode;
};
// Indexed by code - 42, so the row order must stay in step with the range test in
// PlayerMotionDribbler_DoAnkleBreaker. Code 46 is row 4: style entry 2, mode 9.
constexpr ACTION_CODE kCodes[11] = {
    {0, 7},   // 42
    {1, 11},  // 43
    {0, 7},   // 44
    {-1, 3},  // 45: keys 101 / 102
    {2, 9},   // 46
    {7, 10},  // 47
    {5, 5},   // 48
    {6, 8},   // 49
    {-1, 0},  // 50: nothing
    {-1, 3},  // 51: the scripted move
    {-1, 4},  // 52: rating-tiered keys
};

// Placeholder style sets: each entry's two clips named after its entry and one of three
// flavours, so sets that share a flavour share clips. Timing and turns vary by entry.
struct STYLE_MODULE {
    // Storage for the strings the entries' clip names point to, so it has to live as long as the
    // sets. The longest name, such as drb_style_2_7_a, is 15 characters.
    char names[3][DRIBBLE_STYLE_ENTRIES][2][24];
    DRIBBLE_STYLE sets[DRIBBLE_STYLE_SETS];
    int32_t built;
};
STYLE_MODULE g_style;

// Degrees with the ball in hand B; the other hand uses the negative, so entry 0 turns 90 or -90.
constexpr int32_t kEntryTurn[DRIBBLE_STYLE_ENTRIES] = {90, 180, 45, 0, 0, 135, 60, 30};

// The functions here that read the table call this first. The built flag also protects the bound
// clips, since a second pass would set their pointers back to null.
void Build()
{
    if (g_style.built) return;
    g_style.built = 1;
    for (int32_t f = 0; f < 3; ++f)
        for (int32_t e = 0; e < DRIBBLE_STYLE_ENTRIES; ++e)
            for (int32_t h = 0; h < 2; ++h)
                std::snprintf(g_style.names[f][e][h], sizeof g_style.names[f][e][h], "drb_style_%d_%d_%c", f, e, h == 0 ? 'b' : 'a');
    for (int32_t s = 0; s < DRIBBLE_STYLE_SETS; ++s) {
        DRIBBLE_STYLE& set = g_style.sets[s];
        set.unused = 0.0f;
        // Set 4 takes flavour 1: speed 1.05, commit time 0.30 s, and the same clip names as sets 1
        // and 7.
        const int32_t f = s % 3;
        for (int32_t e = 0; e < DRIBBLE_STYLE_ENTRIES; ++e) {
            DRIBBLE_STYLE_ENTRY& x = set.entries[e];
            x.speed = 1.0f + 0.05f * static_cast<float>(f);
            x.turnHandB = kEntryTurn[e];
            x.turnOther = -kEntryTurn[e];
            x.startTime = 0.0f;
            x.endTime = -1.0f;  // to the clip's end
            x.commitTime = 0.25f + 0.05f * static_cast<float>(f);
            x.clipHandB = {g_style.names[f][e][0], nullptr};
            x.clipOther = {g_style.names[f][e][1], nullptr};
            // PlayerMotion_FillStyledMove turns this flag into the request's rowWord.
            x.flags = (e == 0 || e == 1) ? DRIBBLE_STYLE_OTHER_HAND : 0u;
        }
    }
}



// A human's pad must map a button to one of the two move functions.
bool PadHasMoveButtons(const COURT_ACTOR* actor)
{
    // A zero means the action has a button, so one zero is enough. The control must not be null;
    // the caller tests that earlier in the same condition.
    return Pad_IsActionUnbound(actor->control->controllerIndex, 13) == 0 ||
           Pad_IsActionUnbound(actor->control->controllerIndex, 9) == 0;
}

}  // namespace

int32_t PlayerMotionDribble_GetStyleIndex(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    // A word of 0x14000000 gives 5. The five bits can hold 0 to 31 but there are 22 sets, so 22 to
    // 31 fall back to 0 and the result is always a valid index.
    const int32_t index = static_cast<int32_t>((player->word192 & DRIBBLE_STYLE_MASK) >> DRIBBLE_STYLE_SHIFT);
    return index < DRIBBLE_STYLE_SETS ? index : 0;
}

const DRIBBLE_STYLE* PlayerMotionDribble_GetStyle(int32_t index)
{
    Build();
    return index >= 0 && index < DRIBBLE_STYLE_SETS ? &g_style.sets[index] : nullptr;
}

// Writes the shared request in place. Fields it does not set, such as pastCommit, keep their old
// values, and the action function clears that one itself.
int32_t PlayerMotion_FillStyledMove(int32_t n, COURT_ACTOR* actor)
{
    // 1-2.
    if (n < 0 || n > 7) return 0;
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    if (q == nullptr) return 0;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    // The index is in range even for a null roster player, which is why the style is used without
    // a null test.
    const DRIBBLE_STYLE* style = PlayerMotionDribble_GetStyle(PlayerMotionDribble_GetStyleIndex(record != nullptr ? record->rosterPlayer : nullptr));
    const DRIBBLE_STYLE_ENTRY& e = style->entries[n];
    // 3. The clip of the ball's hand, and the hand it leaves the ball in.
    const bool handB = HasMoveFlag(actor, kHandB);
    const bool other = (e.flags & DRIBBLE_STYLE_OTHER_HAND) != 0;
    const MOTION_CLIP& clip = handB ? e.clipHandB : e.clipOther;
    // May be null when no clip was bound. The fill still returns 1, so the caller has to test
    // q->clip.
    q->clip = clip.clip;
    q->variantList = 0;
    q->variantGroup = nullptr;
    // 1 is hand B and 2 the other hand. Starting in hand B, an entry with the other-hand flag
    // gives 2 and one without it gives 1.
    q->rowWord = handB ? (other ? 2 : 1) : (other ? 1 : 2);
    // 4-5.
    const float length = ClipLength(q->clip);
    q->speed = e.speed;
    q->startTime = (e.flags & DRIBBLE_STYLE_START_TOKEN) != 0 ? TokenTime(q->clip, kStartToken, e.startTime) : e.startTime;
    q->endTime = e.endTime < 0.0f ? length : Math_ClampFloat(e.endTime, 0.0f, length);
    q->commitTime = e.commitTime;
    q->turnDegrees = handB ? e.turnHandB : e.turnOther;
    q->handMode = 0;
    q->windowLeft = q->windowRight = 60.0f;
    // While pending or running is set, PlayerMotionDribble_ChooseFlickMove refuses to start a
    // flick over this request.
    q->pending = 1;
    q->running = 0;
    q->flags = kStyledFlags;
    // 6.
    const int32_t facing = Anm_GetActorFacing(actor);
    // The turn is laid off from the basket's direction and stored relative to his facing. With a
    // turn of 90 degrees, the basket at 30 and a facing of 350, the sum of -230 wraps to 130.
    q->playHeading = Signed16(Degrees(static_cast<float>(q->turnDegrees)) + Actor_GetAngleToTargetBasket(actor) - facing);
    return 1;
}

int32_t PlayerMotionDribbler_DoAnkleBreaker(COURT_ACTOR* actor)
{
    // 1.
    if (actor == nullptr || Ball_GetHolderPlayer() != actor) return 0;
    // Refreshed first, because the facing, stick, speed, hand and hotspot tests below read it.
    DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    if (c == nullptr || r == nullptr || q == nullptr || model == nullptr) return 0;
    const int32_t rating = Rating06(actor);
    const int32_t code = model->actionCode;
    // Codes outside the family (or 50) are not this action's and stay where they are.
    if (code < 42 || code > 52 || code == 50) return 0;
    // These two codes pass the rating and button checks, but the facing and running-move checks
    // still apply to them.
    const bool scripted = code == 51 || code == 52;
    // 2-4.
    if (rating < kLeastRating && Game_GetPhase() != PHASE_WARMUP && !scripted) return 0;
    if (Abs16(c->facingToBasket) > Degrees(kFacingWindow)) return 0;
    // The button mapping matters only for a pad whose option A is not 2, with turbo up and a code
    // from the style entries. The null test has to stay first, as the later terms read the
    // control.
    if (actor->control != nullptr && actor->control->controllerIndex >= 0 &&
        GameSettings_GetControllerOptionA(actor->control->controllerIndex) != 2 && (ControlFlags(actor) & kTurboBit) == 0 &&
        code != 45 && !scripted && !PadHasMoveButtons(actor))
        return 0;
    // 5. A running move in the ankle-breaker family holds new codes until it commits.
    const int32_t mode = r->state;
    // Code 46 may break into mode 7 before it commits. With a commit time of 0.30 s, a move at
    // 0.20 s holds the new code and one at 0.35 s lets it through, unless the hotspot is set,
    // which holds it at any time.
    if (q->running && mode >= DRIBBLE_MODE_ANKLE_FIRST && mode <= DRIBBLE_MODE_ANKLE_LAST && !(mode == 7 && code == 46) &&
        (q->commitTime > PlayingTime(actor) || c->hotspot))
        return 0;
    // 6-7.
    const ACTION_CODE& what = kCodes[code - 42];
    bool setUp = false;
    if (what.entry >= 0) {
        setUp = PlayerMotion_FillStyledMove(what.entry, actor) != 0;
    } else if (code == 45) {
        // With the stick further than this from the basket, setUp stays false and the code waits
        // in the slot.
        if (Abs16(c->stickToBasket) <= Degrees(kCode45Window)) setUp = PlayerMotionDribble_ChooseDribbleMove(actor, c->handB ? 101 : 102) != 0;
    } else if (code == 51) {
        // The script must start before the request is filled, since the clip, variant set and
        // start time are read back from what is then playing. The request is marked running at
        // once, and the branch returns without the dribble end and heading calls made further
        // down.
        Anm_StartScript(actor, kScriptedMove, 0);
        PlayerMotion_SetState(actor, what.mode, 1);
        q->running = 1;
        r->scriptFlag = 0;
        const ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, 0);
        q->clip = PlayingClip(actor);
        q->variantGroup = ch != nullptr ? ch->directVariantSet : nullptr;
        q->startTime = PlayingTime(actor);
        q->endTime = ClipLength(q->clip);
        q->flags = 0x80;
        q->turnDegrees = q->handMode = q->keepHand = 0;
        model->actionCode = 0;
        return 1;
    } else {  // 52
        const bool b = c->handB != 0;
        int32_t key;
        // A rating equal to a limit falls in the lower tier. In hand B, a rating of 80 gives key
        // 89 at speed 200 and 95 at speed 100; a rating of 70 at speed 100 gives 93.
        if (c->speed > kCode52Speed) key = rating > kCode52Low ? (b ? 89 : 90) : (b ? 91 : 92);
        else if (rating > kCode52High) key = b ? 97 : 98;
        else if (rating > kCode52Low) key = b ? 95 : 96;
        else key = b ? 93 : 94;
        setUp = PlayerMotionDribble_ChooseDribbleMove(actor, key) != 0;
    }
    // 8. Nothing to play yet: the code stays for the next frame.
    if (!setUp || q->clip == nullptr) return 1;
    // 9.
    q->pastCommit = 0;
    // Waits until the move is known to have a clip, so a failed set-up leaves the current dribble
    // running.
    Mvs_EndDribble(actor, "PlayerMotionDribbler_DoAnkleBreaker", 10622);
    // Both headings take the same facing, so the move starts with no difference between them.
    PlayerMotion_SetFacingHeading(actor, static_cast<ANGLE16>(c->facing));
    PlayerMotion_SetWantedHeading(actor, static_cast<ANGLE16>(c->facing));
    if (code == 52) model->commitDone = 0;
    PlayerMotion_SetState(actor, what.mode, 1);
    // Left set, the code would ask for the same move again on a later frame.
    model->actionCode = 0;
    return 1;
}

// Walks the names by flavour, not by set, so 3 x 8 x 2 = 48 clips are visited once each; going
// through the 22 sets would repeat them.
void PlayerMotionDribble_ForEachStyleClip(MOTION_CLIP_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    Build();
    for (int32_t f = 0; f < 3; ++f)
        for (int32_t e = 0; e < DRIBBLE_STYLE_ENTRIES; ++e)
            for (int32_t h = 0; h < 2; ++h)
                visit(user, g_style.names[f][e][h], h == 0 ? MOTION_ROLE_DRIBBLE_HAND_B : MOTION_ROLE_DRIBBLE_HAND_A, 250.0f,
                      Degrees(static_cast<float>(h == 0 ? kEntryTurn[e] : -kEntryTurn[e])));
}

int32_t PlayerMotionDribble_BindStyleClips(uint32_t package)
{
    Build();
    int32_t found = 0;
    for (DRIBBLE_STYLE& set : g_style.sets)
        for (DRIBBLE_STYLE_ENTRY& e : set.entries) {
            // The result is stored even when it is null, so binding a package that lacks a clip
            // drops the pointer from an earlier one.
            e.clipHandB.clip = Mvs_FindMoveClip(package, e.clipHandB.name);
            e.clipOther.clip = Mvs_FindMoveClip(package, e.clipOther.name);
            // Counts entry slots, not distinct clips: sets that share a flavour count the same
            // clip again, up to 22 x 8 x 2 = 352.
            found += (e.clipHandB.clip != nullptr) + (e.clipOther.clip != nullptr);
        }
    return found;
}
