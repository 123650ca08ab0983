/*
 * Ties each side of a game to a VIP block held in a user profile, and supplies the helpers that
 * turn play into small counters and draw choices back out of them. Vip_BindTeams sets the style
 * classes, then lets Vip_BindSide choose a record and its mode, so it has to run before Vip_Update
 * records and plays back. Both sides' records and the style classes sit in g_core. Positions,
 * times, scores and ratings are reduced to feet or bands, the Count functions add to tables, and
 * the Draw functions pick an entry in proportion to its count.
 */
#include "basketball/code/ai/vip.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/vip_local.h"
#include "basketball/code/ai/vipplay.h"
#include "basketball/code/ai/viprecorder.h"
#include "basketball/code/ai/vipstats.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/roster/ratingslots.h"

namespace vip {

// Zeroed storage makes every actor read as style class 0 until Vip_BindTeams fills the array with
// 6.
CORE g_core = {};

CORE& Core() { return g_core; }

}  // namespace vip

using namespace vip;
using teamplay::Pos;

namespace {

// Types 0 to 6 bind apart from practice; for others Vip_BindSide leaves the side without a record.
bool GameTypeBinds(int32_t type) { return type >= 0 && type <= 6 && type != GAME_TYPE_PRACTICE; }

// A side's VIP profile is played back while it is a signed-in slot or a profile loaded from a file.
bool InUse(PROFILE_SLOT* profile)
{
    // A negative slot index means the profile is not one of the slots, so the loaded-file owner
    // decides instead.
    if (profile == nullptr) return false;
    const int32_t slot = Profile_GetSlotIndex(profile);
    return slot >= 0 ? Profile_IsSlotActive(slot) != 0 : LoadedProfile_GetOwner(profile) != LOADED_PROFILE_NONE;
}

// Only the index is reset; the ring's entries stay. The false result lets Vip_RepairRecord note
// that something was changed.
template <typename RING>
bool FixIndex(RING& ring)
{
    if (ring.next >= 0 && ring.next < RING::kSize) return true;
    ring.next = 0;
    return false;
}

// A class field of `bits` bits at `shift` held to 0..6; false when it was out of range.
bool FixClass(uint32_t* word, int32_t shift)
{
    // Example: with shift 4 the word 0x93 holds class 9, which is out of range, so it becomes 0x63
    // and the low field keeps its 3.
    const uint32_t c = (*word >> shift) & 0xFu;
    if (c < VIP_STYLE_CLASSES) return true;
    *word = (*word & ~(0xFu << shift)) | (6u << shift);
    return false;
}

// The class is the low four bits. The high four are kept, so 0x2F becomes 0x26.
bool FixClassByte(uint8_t* b)
{
    if ((*b & 0xFu) < VIP_STYLE_CLASSES) return true;
    *b = static_cast<uint8_t>((*b & 0xF0u) | 6u);
    return false;
}

// Never returns 0, so callers can divide by it. With all counts 0 each share is 0 and WalkDraw
// answers -1.
float Total(const int32_t* counts, int32_t n)
{
    float t = 0.0f;
    for (int32_t i = 0; i < n; ++i) t += static_cast<float>(counts[i]);
    return t > 0.0f ? t : 1.0f;
}

// Walks the sorted list subtracting shares until the draw falls within one; -1 for none. With
// `stopAtZero` an entry of no share ends the walk (the dribble forms).
int32_t WalkDraw(int32_t* counts, int32_t* indices, int32_t n, int32_t looked)
{
    // The indices have to travel with the counts, since the walk returns the original index and
    // not the sorted place.
    SortDescending(counts, indices, n);
    const float total = Total(counts, n);
    float u = teamplay::Uniform();
    for (int32_t i = 0; i < n && i < looked; ++i) {
        const float share = static_cast<float>(counts[i]) / total;
        // The list is in descending order, so after one empty entry the rest are empty too and the
        // walk can end.
        if (!(share > 0.0f)) return -1;
        // Example: counts 6, 3, 1 give shares 0.6, 0.3, 0.1. A draw of 0.7 passes the first,
        // leaves about 0.1 and takes the second. Rounding can leave a remainder past the last
        // share, so callers must accept -1 even when there are counts.
        if (u <= share) return indices[i];
        u -= share;
    }
    return -1;
}

}  // namespace

// ---- Binding and modes ----

void Vip_ClearRecord(VIP_BLOCK* record)
{
    // The wipe takes the mode and name with it, so Vip_BindSide writes those afterwards. The size
    // is the mark by which a later bind recognises a block of this layout.
    if (record == nullptr) return;
    std::memset(record, 0, sizeof *record);
    Vip_ResetStats(record);
    record->size = VIP_BLOCK_SIZE;
}

// Returns 1 only if nothing had to be changed, and 0 for null. The results are joined with &=,
// which does not short-circuit, so repair goes on through the whole record after the first bad
// value.
int32_t Vip_RepairRecord(VIP_BLOCK* r)
{
    if (r == nullptr) return 0;
    bool sound = true;
    for (VIP_POSSESSION_LOG& log : r->possessions) {
        sound &= FixIndex(log);
        for (VIP_POSSESSION& p : log.entries) {
            for (VIP_ACTION& a : p.actions) sound &= FixClassByte(&a.styleClass);
        }
    }
    for (VIP_ADVANCE_RING& ring : r->advances) {
        sound &= FixIndex(ring);
        for (VIP_ADVANCE& a : ring.entries) {
            // The low three bits may hold 0 to 5; 6 and 7 fall back to 0 and the other bits stay.
            if ((a.bits & 7u) > 5u) {
                a.bits &= ~7u;
                sound = false;
            }
        }
    }
    for (VIP_PASS_RING& ring : r->passes) {
        sound &= FixIndex(ring);
        for (VIP_PASS& p : ring.entries) {
            sound &= FixClass(&p.bits, 0);
            sound &= FixClass(&p.bits, 4);
            // A two-bit field at bit 12 where 3 is not a valid value; it falls back to 0.
            if (((p.bits >> 12) & 3u) == 3u) {
                p.bits &= ~(3u << 12);
                sound = false;
            }
        }
    }
    sound &= FixIndex(r->shots);
    for (VIP_SHOT& s : r->shots.entries) {
        sound &= FixClassByte(&s.styleClass);
        // The type is the low five bits, 0 to 27. Masking with 0xE0 sets it to 0 and keeps the
        // upper three bits.
        if ((s.type & 0x1Fu) > 27u) {
            s.type &= 0xE0u;
            sound = false;
        }
    }
    sound &= FixIndex(r->drives);
    for (VIP_DRIVE& d : r->drives.entries) sound &= FixClass(&d.a, 0);
    for (VIP_POST_RING* ring : {&r->posts, &r->isolations}) {
        sound &= FixIndex(*ring);
        for (VIP_POST& p : ring->entries) sound &= FixClass(&p.bits, 0);
    }
    VIP_GAME_SUMMARY& g = r->stats.summary;
    if ((g.shotCount & 0xFFu) > VIP_SUMMARY_SHOTS) {
        g.shotCount = VIP_SUMMARY_SHOTS;
        sound = false;
    }
    if (r->mode != 0 && r->mode != VIP_MODE_RECORDING && r->mode != VIP_MODE_PLAYBACK) {
        r->mode = 0;
        sound = false;
    }
    return sound ? 1 : 0;
}

// Here the side is numbered as the controller settings number it, 1 for home and 2 for away, while
// Vip_BindSide takes 0 and 1. The result is a slot index, or -1 when the side has no controller
// with a profile or has two or more controllers.
int32_t Vip_GetSideProfile(int32_t side)
{
    int32_t found = -1;
    int32_t bound = 0;
    for (int32_t slot = 0; slot < GAMEPLAY_CONTROLLER_SLOTS; ++slot) {
        if (GameSettings_GetControllerSide(slot) != side) continue;
        ++bound;
        if (found < 0 && Profile_GetSlot(slot) != nullptr) found = slot;
    }
    return bound < 2 ? found : -1;
}

void Vip_BindSide(int32_t side)
{
    if (side != 0 && side != 1) return;
    // Unbinding first means each early return below leaves the side with no record instead of the
    // previous game's.
    g_core.sides[side].record = nullptr;
    if (!GameTypeBinds(GameSettings_GetGameType())) return;
    VIP_BLOCK* record = nullptr;
    int32_t mode = 0;
    PROFILE_SLOT* chosen = side == 0 ? GameSettings_GetHomeSideProfile() : GameSettings_GetAwaySideProfile();
    int32_t bound = 0;
    int32_t slotOfSide = -1;
    // Keeps the last matching slot, which is used only when bound is 1 and so is the side's single
    // controller.
    for (int32_t slot = 0; slot < GAMEPLAY_CONTROLLER_SLOTS; ++slot) {
        if (GameSettings_GetControllerSide(slot) != side + 1) continue;
        ++bound;
        slotOfSide = slot;
    }
    PROFILE_SLOT* profile = nullptr;
    // A chosen profile in use wins over the controllers, so its side plays back and does not
    // record. Recording needs exactly one controller on the side, as two users would mix their
    // habits in one block.
    if (InUse(chosen)) {
        profile = chosen;
        mode = VIP_MODE_PLAYBACK;
    } else if (bound == 1 && (profile = Profile_GetSlot(slotOfSide)) != nullptr) {
        mode = VIP_MODE_RECORDING;
    }
    if (profile == nullptr) return;
    record = Profile_GetRecordVipBlock(profile);
    // The size is checked before the repair, because the repair reads the block by the current
    // layout. When recording, a repaired block is kept and added to.
    if (record->size != VIP_BLOCK_SIZE) {
        Vip_ClearRecord(record);
    } else if (!Vip_RepairRecord(record) && mode == VIP_MODE_PLAYBACK) {
        // a damaged VIP is not played back from half-repaired tables
        Vip_ClearRecord(record);
    }
    // Must follow the clearing above, which would set the mode back to 0.
    record->mode = mode;
    if (mode == VIP_MODE_RECORDING) {
        const char16_t* name = Profile_GetName(profile);
        int32_t i = 0;
        // At most 15 characters are copied, and the rest of the 16 is zeroed, so the name is
        // always terminated and no tail of a longer old name remains.
        for (; i < 15 && name != nullptr && name[i] != 0; ++i) record->name[i] = name[i];
        for (; i < 16; ++i) record->name[i] = 0;
    }
    g_core.sides[side].record = record;
}

void Vip_BindTeams()
{
    // Class 6 is the fallback, so an index that belongs to neither side's court nor bench list
    // reads as 6.
    std::memset(g_core.styleClass, 6, sizeof g_core.styleClass);
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
        for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            if (a->index >= 0 && a->index < kMaxActors) g_core.styleClass[a->index] = static_cast<uint8_t>(Vip_ComputeStyleClass(a));
        }
        for (COURT_ACTOR* a = team != nullptr ? team->bench : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            if (a->index >= 0 && a->index < kMaxActors) g_core.styleClass[a->index] = static_cast<uint8_t>(Vip_ComputeStyleClass(a));
        }
    }
    // Both records are bound before the recorder is reset, the tables built and the statistics
    // reset; keep that order.
    Vip_BindSide(0);
    Vip_BindSide(1);
    Vip_ResetRecorder();
    Vip_BuildTables();
    VipStats_ResetBoth();
}

VIP_BLOCK* TeamAI_GetVipRecord(const TEAM_AI_RECORD* team) { return RecordOf(team); }

// Replaces the pointer only: the block's mode and contents stay as they are, and a team that is
// neither side is ignored.
void TeamAI_SetVipRecord(const TEAM_AI_RECORD* team, VIP_BLOCK* record)
{
    const int32_t s = SideOf(team);
    if (s >= 0) g_core.sides[s].record = record;
}

int32_t Vip_GetMode(const VIP_BLOCK* record) { return record != nullptr ? record->mode : 0; }

int32_t Vip_IsPlaybackSide(const TEAM_AI_RECORD* team)
{
    const VIP_BLOCK* r = RecordOf(team);
    return r != nullptr && r->mode == VIP_MODE_PLAYBACK ? 1 : 0;
}

int32_t Vip_IsRecordingSide(const TEAM_AI_RECORD* team)
{
    const VIP_BLOCK* r = RecordOf(team);
    return r != nullptr && r->mode == VIP_MODE_RECORDING ? 1 : 0;
}

void Vip_Update()
{
    Vip_RecordFrame();
    Vip_PlaybackStep();
}

// Only the pointers are dropped, after the statistics have shut down. The blocks live in the
// profiles and are not freed here.
void Vip_Shutdown()
{
    VipStats_Shutdown();
    g_core.sides[0].record = nullptr;
    g_core.sides[1].record = nullptr;
}

// ---- Geometry and bands ----

int32_t Vip_CmToFeet(float cm)
{
    if (!std::isfinite(cm)) return 0;
    const float f = cm / 30.48f;
    // Halves round away from zero on both sides, so mirrored points pack to mirrored values: 45.72
    // cm is 1.5 feet and gives 2, and -45.72 gives -2. The clamp keeps the result within an int8_t
    // for Vip_PackPoint.
    const float r = f < 0.0f ? -std::floor(-f + 0.5f) : std::floor(f + 0.5f);
    return r > 127.0f ? 127 : (r < -128.0f ? -128 : static_cast<int32_t>(r));
}

float Vip_FeetToCm(int32_t feet) { return static_cast<float>(feet) * 30.48f; }

int32_t Vip_GetOffenceDirection()
{
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* offence = g != nullptr ? g->offence : nullptr;
    return teamplay::Direction(offence);
}

// Multiplying by the offence's direction stores the point relative to the attack, so a habit
// learned at one end applies at the other. With direction -1, z = 610 cm is stored as -20;
// unpacked with direction 1 it becomes -609.6. Height is lost, and each axis is rounded to a whole
// foot.
void Vip_PackPoint(const VECTOR4* point, int8_t out[2])
{
    const int32_t d = Vip_GetOffenceDirection();
    out[0] = static_cast<int8_t>(Vip_CmToFeet(static_cast<float>(d) * point->x));
    out[1] = static_cast<int8_t>(Vip_CmToFeet(static_cast<float>(d) * point->z));
}

void Vip_PackActorPos(const COURT_ACTOR* actor, int8_t out[2])
{
    const VECTOR4 p = Pos(actor);
    Vip_PackPoint(&p, out);
}

VECTOR4 Vip_UnpackPoint(const int8_t packed[2])
{
    const float d = static_cast<float>(Vip_GetOffenceDirection());
    return VECTOR4{d * Vip_FeetToCm(packed[0]), 0.0f, d * Vip_FeetToCm(packed[1]), 1.0f};
}

int32_t Vip_IsInFrontCourt(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return 0;
    // 304.8 cm is 10 feet, measured from the middle of the court towards the basket the player's
    // team attacks.
    return Pos(actor).z * static_cast<float>(teamplay::Direction(actor->team)) > 304.8f ? 1 : 0;
}

int32_t Vip_IsDriveRange(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return 0;
    const VECTOR4 p = Pos(actor);
    // The spot lies at the end this team attacks. The range runs from 12 to 31 feet from it, both
    // limits excluded.
    const float bz = 1272.54f * static_cast<float>(teamplay::Direction(actor->team));
    const float d = std::sqrt(p.x * p.x + (p.z - bz) * (p.z - bz));
    return d > 365.76f && d < 944.88f ? 1 : 0;
}

int32_t Vip_GetTimeBand(float seconds) { return seconds <= 8.0f ? 0 : (seconds <= 16.0f ? 1 : 2); }

// Margins from -9 to 10 fall in band 1, so the middle band is not symmetric about 0.
int32_t Vip_GetScoreBand(int32_t margin) { return margin < -9 ? 0 : (margin < 11 ? 1 : 2); }

// Lower bands mean higher ratings. The two choices differ in size: 0 to 2 when which is 0, and 0
// to 3 otherwise, so a table indexed by the result must allow for that.
int32_t Vip_GetRatingBand(const COURT_ACTOR* player, int32_t which)
{
    if (which == 0) {
        const int32_t r = teamplay::Rating(player, 6);
        return r >= 85 ? 0 : (r >= 70 ? 1 : 2);
    }
    const int32_t r = teamplay::Rating(player, 12);
    return r >= 90 ? 0 : (r >= 80 ? 1 : (r >= 70 ? 2 : 3));
}

int32_t Vip_GetOverallBand(const COURT_ACTOR* player)
{
    const PLAYER_RECORD* p = player != nullptr ? Actor_GetRosterPlayer(player) : nullptr;
    // A player without a roster record counts as 50 and lands in band 3.
    const int32_t r = Math_ClampInt(p != nullptr ? p->ratings[3] : 50, 50, 99);
    return r >= 90 ? 0 : (r >= 80 ? 1 : (r >= 70 ? 2 : 3));
}

int32_t Vip_GetPotentialBand(const COURT_ACTOR* player)
{
    const PLAYER_RECORD* p = player != nullptr ? Actor_GetRosterPlayer(player) : nullptr;
    const float v = p != nullptr ? RosterRating_GetOffense(p) : 0.0f;
    return v >= 0.9f ? 0 : (v >= 0.8f ? 1 : (v >= 0.7f ? 2 : 3));
}

// The result stays within 1 to 63, so it fits in six bits. 12.4 gives 12, 70 gives 63, and a
// negative or non-finite time gives 1.
int32_t Vip_GetSecondsLeft()
{
    const float t = Ctrl_GetPossessionTimeLeft();
    const int32_t s = std::isfinite(t) ? static_cast<int32_t>(std::floor(std::fabs(t) + 0.5f)) * (t < 0.0f ? -1 : 1) : 1;
    return s < 1 ? 1 : (s > 63 ? 63 : s);
}

// Builds a six-bit mask of where opponents stand ahead of the player: three sectors with two
// distance steps each. The values 0 to 63 match the row range that Vip_CountMoveChoice and
// Vip_DrawMoveChoice accept.
int32_t Vip_GetCoverageMask(const COURT_ACTOR* player)
{
    if (player == nullptr || player->motion == nullptr || player->team == nullptr) return 0;
    const VECTOR4 p = Pos(player);
    const int32_t facing = player->motion->current.facing;
    int32_t mask = 0;
    TEAM_AI_RECORD* other = player->team->opponent;
    for (COURT_ACTOR* o = other != nullptr ? other->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o)) {
        if (teamplay::Excluded(o)) continue;
        const VECTOR4 q = Pos(o);
        const float dx = q.x - p.x;
        const float dz = q.z - p.z;
        // Each step is 8 feet, so opponents 16 feet away or more are left out.
        const int32_t step = static_cast<int32_t>(std::sqrt(dx * dx + dz * dz) / 243.84f);
        if (step >= 2) continue;
        // Narrowing to 16 bits wraps the difference to the shorter way round: 100 minus 65000
        // becomes 636, not -64900.
        const int32_t angle = static_cast<int16_t>(static_cast<uint16_t>(Math_Atan2ToAngle(dx, dz) - facing));
        if (angle < -10923 || angle > 10923) continue;
        // With 65536 units to a turn, the view is about 60 degrees to each side and the middle
        // sector about 20 to each side. An opponent 300 cm straight ahead has step 1 and sector 1,
        // so bit 3 is set.
        const int32_t sector = angle <= -3641 ? 0 : (angle <= 3641 ? 1 : 2);
        mask |= 1 << (step + 2 * sector);
    }
    return mask;
}

int32_t Vip_GetStyleClass(const COURT_ACTOR* player)
{
    if (player == nullptr || player->index < 0 || player->index >= kMaxActors) return 6;
    return g_core.styleClass[player->index] < VIP_STYLE_CLASSES ? g_core.styleClass[player->index] : 6;
}

// The first test that passes wins, so the order matters: handling 85 with post 90 is 0, not 1.
// Handling 78 with post 72 fails the first four tests and gives 4.
int32_t Vip_ComputeStyleClass(const COURT_ACTOR* player)
{
    if (player == nullptr || Actor_GetGamePlayer(player) == nullptr) return 6;
    const int32_t handling = teamplay::Rating(player, 6);
    const int32_t post = teamplay::Rating(player, 13);
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(player);
    const int32_t overall = p != nullptr ? p->ratings[3] : 50;
    if (handling >= 85) return 0;                   // playmaker
    if (post >= 85) return 1;                       // post scorer
    if (handling >= 75 && post < 70) return 2;      // slasher
    if (post >= 75 && handling < 70) return 3;      // big man
    if (handling >= 65 && post >= 65) return 4;     // all-round
    if (overall >= 70) return 5;                    // role player
    return 6;
}

// ---- Counters and draws ----

void Vip_CountByte(uint8_t* counters, int32_t n, int32_t index)
{
    if (counters == nullptr || index < 0 || index >= n) return;
    // The event that meets a full counter only triggers the halving and is not itself added.
    // Counters 254, 100, 3 become 127, 50, 1, and a count of 1 drops to 0.
    if (counters[index] >= 254) {
        // 255 is never stored: the whole group halves, keeping its ratios
        for (int32_t i = 0; i < n; ++i) counters[i] = static_cast<uint8_t>(counters[i] >> 1);
        return;
    }
    ++counters[index];
}

// The first number counts attempts and the second hits. Both are halved together before the first
// can overflow, so the hit rate is kept.
void Vip_CountPair(int32_t* pair, int32_t hit)
{
    if (pair == nullptr) return;
    if (pair[0] > 2147483645) {
        pair[0] /= 2;
        pair[1] /= 2;
    }
    ++pair[0];
    if (hit) ++pair[1];
}

void Vip_CountMoveChoice(VIP_MOVE_TABLE* table, int32_t row, int32_t kind, float seconds)
{
    if (table == nullptr || row < 0 || row >= 64 || kind < 0 || kind >= 8) return;
    Vip_CountByte(table->counts[row], 8, kind);
    // The choice above is counted even when the time is unusable; only the average skips it. An
    // average of 2.0 over 3 times, given 4.0, becomes 2.5.
    if (seconds > 0.0f && std::isfinite(seconds)) {
        if (table->count > 2147483645) table->count /= 2;
        const float n = static_cast<float>(table->count);
        table->average = (table->average * n + seconds) / (n + 1.0f);
        ++table->count;
    }
}

void Vip_CountCatchOutcome(VIP_MOVE_TABLE* table, int32_t row, int32_t kind, float distance)
{
    if (table == nullptr || row < 0 || row >= 8 || kind < 0 || kind >= 8) return;
    Vip_CountByte(table->counts[row], 8, kind);
    // The average distance in feet is one byte for each row, starting at byte 512 of the table.
    // Vip_DrawCatchOutcome reads the same byte, so the two offsets must change together.
    uint8_t* average = reinterpret_cast<uint8_t*>(table) + 512 + row;
    // Read after the count went up, so the old average weighs n - 1. With average 10, n = 4 and 18
    // feet the result is (18 + 30) / 4 = 12; fractions are cut off.
    const int32_t n = table->counts[row][kind];
    int32_t feet = Vip_CmToFeet(distance);
    feet = Math_ClampInt(feet, 0, 50);
    *average = static_cast<uint8_t>((feet + *average * (n - 1 > 0 ? n - 1 : 0)) / (n > 0 ? n : 1));
}

int32_t Vip_DrawCatchOutcome(const VIP_MOVE_TABLE* table, int32_t row, int32_t* outCount, float* outDistance)
{
    if (table == nullptr || row < 0 || row >= 8) return -1;
    int32_t counts[8], indices[8];
    for (int32_t i = 0; i < 8; ++i) {
        counts[i] = table->counts[row][i];
        indices[i] = i;
    }
    const int32_t k = WalkDraw(counts, indices, 8, 8);
    if (k < 0) return -1;
    // Taken from the table, because the local counts were reordered by the draw. On -1 neither
    // output is written.
    if (outCount != nullptr) *outCount = table->counts[row][k];
    if (outDistance != nullptr) *outDistance = Vip_FeetToCm(reinterpret_cast<const uint8_t*>(table)[512 + row]);
    return k;
}

int32_t Vip_DrawMoveChoice(const VIP_MOVE_TABLE* table, int32_t row, int32_t* outCount)
{
    if (table == nullptr || row < 0 || row >= 64) return -1;
    int32_t counts[8], indices[8];
    for (int32_t i = 0; i < 8; ++i) {
        counts[i] = table->counts[row][i];
        indices[i] = i;
    }
    const int32_t k = WalkDraw(counts, indices, 8, 8);
    if (k >= 0 && outCount != nullptr) *outCount = table->counts[row][k];
    return k;
}

int32_t Vip_DrawBallHandling(const uint8_t* block)
{
    if (block == nullptr) return -1;
    int32_t counts[8], indices[8];
    for (int32_t i = 0; i < 8; ++i) {
        // Entries 5 and 6 are never drawn; zeroing them before the total shares their chance among
        // the other six.
        counts[i] = i == 5 || i == 6 ? 0 : block[i];
        indices[i] = i;
    }
    // Looking at six entries is enough, since at most six can be non-zero after sorting.
    return WalkDraw(counts, indices, 8, 6);
}

int32_t Vip_DrawDriveMove(const COURT_ACTOR* player, const uint8_t* counters)
{
    if (counters == nullptr) return -1;
    // With either of these flags set, moves 1, 2 and 5 are out of the draw. If only those have
    // counts, the result is -1.
    const bool used = player != nullptr && player->moveState != nullptr && (player->moveState->moveFlags & 0x30u) != 0;
    int32_t counts[6], indices[6];
    for (int32_t i = 0; i < 6; ++i) {
        counts[i] = used && (i == 1 || i == 2 || i == 5) ? 0 : counters[i];
        indices[i] = i;
    }
    return WalkDraw(counts, indices, 6, 6);
}

int32_t Vip_GetByte(uint32_t word, int32_t i) { return i >= 0 && i < 4 ? static_cast<int32_t>((word >> (8 * i)) & 0xFFu) : 0; }

// Byte 0 is the lowest, and only the value's low eight bits are stored. Setting byte 2 of
// 0x11223344 to 0xAA gives 0x11AA3344.
uint32_t Vip_SetByte(uint32_t word, int32_t value, int32_t i)
{
    if (i < 0 || i >= 4) return word;
    return (word & ~(0xFFu << (8 * i))) | ((static_cast<uint32_t>(value) & 0xFFu) << (8 * i));
}

uint32_t Vip_MarkByteUnset(uint32_t word, int32_t i) { return Vip_SetByte(word, 255, i); }

// 255 stands for unset, so it cannot be kept as a real value. An index outside 0 to 3 reads as 0
// and therefore reports set.
int32_t Vip_IsByteSet(uint32_t word, int32_t i) { return Vip_GetByte(word, i) != 255 ? 1 : 0; }
