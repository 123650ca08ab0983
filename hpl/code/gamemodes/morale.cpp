/*
 * Tracks a player's morale, role, role level and personality in packed bits of his record and
 * turns them into changes of ratings, chemistry, value and contract interest. Games, daily drift
 * and boosts move morale by small steps, while a role change moves it by a share of its present
 * value; these writes all go through Morale_Set. Role and rating band together pick the rows of
 * the post-game table, which Morale_ExpectedMinutes also reads backwards to find the minutes a
 * player wants. The daily step lives on by queuing its own next event.
 */
#include "hpl/code/gamemodes/morale.h"
#include "common/code/roster/seasonqueries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/ratings/teamlineup.h"
#include "hpl/code/gamemodes/injuries.h"
#include "core/maths.h"

namespace {

// BANDS serves both as the number of roles and as the number of rating bands, so a post-game row
// is found at role * BANDS + rating band. A new role would change both dimensions.
enum : int32_t {
    BANDS = int32_t(ROLE_COUNT),
    MINUTE_BANDS = 6,
    MORALE_BANDS = 8,
    POSITIONS = 5,
    SEASON_FIELD_GAMES = 0,
    SEASON_FIELD_MINUTES = 2,
    TEAM_COUNTER_MINUTES = 18,
    ACTIVE_PLAYERS = 12,
};

// Gate of the morale effects. Morale_ChemistryContribution asks the chemistry option instead, and
// the plain field accessors ask nothing.
bool Active() { return GameMode_GetType() == LEAGUE_MODE_FRANCHISE && Franchise_IsMoraleOptionOn(); }

int32_t Rating(const PLAYER_RECORD* p) { return RosterPlayer_GetOverallRating(p); }

// Post-game deltas: started, bench, then the six minute bands; one row per role and rating band.
struct POST_GAME_ROW {
    // The member order must match the columns of the table below; minutes is indexed by the result
    // of MinutesBand.
    int8_t started, bench, minutes[MINUTE_BANDS];
};
//                                                   start bench  0   1   2   3   4   5
constexpr POST_GAME_ROW kPostGame[BANDS * BANDS] = {
    {0, -1, {-2, -2, -1, 1, 2, 4}},   {0, -1, {-3, -3, -2, 1, 2, 3}},   {0, -2, {-4, -2, -2, -1, 1, 2}},
    {0, -2, {-5, -3, -2, -1, 1, 2}},  {0, -4, {-6, -5, -3, -2, 1, 1}},  // starter
    {3, 0, {-3, -2, -1, 3, 4, 5}},    {2, 0, {-4, -2, -1, 2, 3, 4}},    {1, 0, {-5, -3, -1, 1, 1, 2}},
    {1, 0, {-6, -3, -2, 0, 1, 2}},    {0, 0, {-7, -3, -2, -1, 0, 1}},   // sixth man
    {5, 0, {-1, 1, 2, 2, 3, 4}},      {3, 0, {-1, -1, 1, 2, 3, 4}},     {2, 0, {-2, -1, 1, 1, 2, 3}},
    {1, 0, {-6, -5, -1, 1, 1, 2}},    {1, 0, {-8, -6, -3, -2, 0, 2}},   // rotation
    {5, 0, {-1, 1, 2, 4, 5, 6}},      {2, 0, {-1, 0, 1, 2, 3, 4}},      {1, 0, {-1, 0, 1, 1, 2, 3}},
    {1, 0, {-2, 0, 0, 0, 1, 2}},      {0, 0, {-6, -5, -3, -1, 1, 3}},   // development
    {6, 0, {-1, 1, 2, 3, 4, 5}},      {4, 0, {-1, 2, 2, 2, 3, 4}},      {2, 0, {-1, 1, 2, 2, 3, 4}},
    {1, 0, {-2, 0, 1, 1, 2, 3}},      {0, 0, {-6, -3, -2, -1, 0, 1}},   // reserve
};
static_assert(sizeof(kPostGame) / sizeof(kPostGame[0]) == BANDS * BANDS);

// Reaction to a role change: [personality][old role][new role].
constexpr float kReaction[4][ROLE_COUNT][ROLE_COUNT] = {
    {{0.0f, -0.2f, -0.35f, -0.3f, -0.65f}, {0.15f, 0.0f, -0.2f, -0.3f, -0.6f}, {0.35f, 0.2f, 0.0f, -0.15f, -0.5f},
     {0.45f, 0.3f, 0.1f, 0.0f, -0.35f}, {0.65f, 0.45f, 0.3f, 0.2f, 0.0f}},
    {{0.0f, -0.1f, -0.25f, -0.2f, -0.4f}, {0.1f, 0.0f, -0.1f, -0.2f, -0.35f}, {0.2f, 0.1f, 0.0f, -0.05f, -0.3f},
     {0.3f, 0.2f, 0.0f, 0.0f, -0.2f}, {0.4f, 0.3f, 0.2f, 0.1f, 0.0f}},
    {{0.0f, -0.15f, -0.3f, -0.25f, -0.5f}, {0.15f, 0.0f, -0.15f, -0.25f, -0.4f}, {0.25f, 0.15f, 0.0f, -0.1f, -0.35f},
     {0.35f, 0.25f, 0.0f, 0.0f, -0.25f}, {0.5f, 0.35f, 0.25f, 0.15f, 0.0f}},
    {{0.0f, -0.3f, -0.45f, -0.4f, -0.75f}, {0.25f, 0.0f, -0.25f, -0.35f, -0.65f}, {0.4f, 0.3f, 0.0f, -0.2f, -0.5f},
     {0.5f, 0.4f, 0.15f, 0.0f, -0.4f}, {0.75f, 0.5f, 0.4f, 0.25f, 0.0f}},
};
// Greatest random shift either way for each personality, added to the reaction: 0.03 moves a
// reaction of -0.25 to somewhere between -0.28 and -0.22.
constexpr float kReactionNoise[4] = {0.15f, 0.03f, 0.07f, 0.15f};

// Chemistry share: [personality][rating group][morale group].
constexpr float kChemistry[4][4][4] = {
    {{0.14f, 0.13f, -0.2f, -0.8f}, {0.1f, 0.09f, -0.12f, -0.4f}, {0.08f, 0.07f, -0.05f, -0.09f}, {0.04f, 0.03f, -0.03f, -0.06f}},
    {{0.06f, 0.08f, -0.1f, -0.35f}, {0.04f, 0.08f, -0.08f, -0.15f}, {0.02f, 0.04f, -0.04f, -0.1f}, {0.01f, 0.03f, -0.03f, -0.08f}},
    {{0.06f, 0.04f, -0.15f, -0.4f}, {0.04f, 0.02f, -0.09f, -0.2f}, {0.02f, 0.01f, -0.04f, -0.1f}, {0.01f, 0.01f, -0.03f, -0.08f}},
    {{0.15f, 0.12f, -0.3f, -0.9f}, {0.11f, 0.11f, -0.15f, -0.5f}, {0.09f, 0.08f, -0.06f, -0.1f}, {0.07f, 0.04f, -0.04f, -0.07f}},
};

// Promised-role interest change: [role row][rating band of the offer table].
constexpr float kPromised[5][8] = {
    {0.85f, 0.65f, 0.65f, 0.35f, 0.25f, 0.1f, 0.1f, 0.0f},    // 0 or other
    {0.65f, 0.4f, 0.4f, 0.1f, 0.1f, -0.2f, -0.4f, -0.85f},   // 1
    {0.5f, 0.35f, 0.2f, 0.0f, -0.15f, -0.6f, -0.6f, -0.9f},  // 2
    {0.2f, 0.1f, 0.0f, -0.25f, -0.25f, -0.75f, -0.75f, -0.75f},
    {0.15f, 0.1f, 0.0f, -0.1f, -0.5f, -1.0f, -1.0f, -1.0f},
};

// Rating modifiers by morale band (100, 91-99, 81-90, 71-80, 56-70, 41-55, 21-40, 0-20): a few
// profiles, each attribute of each position taking one of them.
constexpr int8_t kProfiles[6][MORALE_BANDS] = {
    {0, 0, 0, 0, 0, 0, 0, 0},          // unaffected
    {0, 0, 0, 0, 0, -1, -2, -5},       // mild
    {1, 1, 1, 0, -1, -3, -6, -10},     // effort
    {3, 1, 1, 0, -1, -2, -5, -8},      // confidence
    {0, 0, 0, 0, 0, 0, -1, -2},        // slight
    {2, 1, 0, 0, 0, -1, -3, -6},       // focus
};
// Profile of attributes 0..51 for each position; attributes 19-21, 25, 28, 29, 32 and 34 up are unaffected.
constexpr uint8_t kAttributeProfile[POSITIONS][MORALE_ATTRIBUTES] = {
    {1, 5, 5, 5, 1, 1, 4, 1, 1, 2, 3, 1, 3, 5, 1, 1, 4, 2, 1, 0, 0, 0, 1, 2, 4, 0, 1, 4, 0, 0, 1, 2, 0, 4},
    {1, 5, 5, 3, 1, 1, 4, 1, 1, 2, 3, 1, 3, 5, 1, 1, 4, 2, 1, 0, 0, 0, 1, 2, 4, 0, 1, 4, 0, 0, 1, 2, 0, 4},
    {1, 5, 3, 5, 1, 2, 4, 1, 1, 2, 1, 1, 3, 5, 1, 1, 4, 2, 1, 0, 0, 0, 1, 2, 4, 0, 1, 4, 0, 0, 1, 2, 0, 4},
    {1, 3, 1, 5, 2, 2, 4, 1, 1, 2, 1, 1, 3, 5, 2, 1, 4, 2, 2, 0, 0, 0, 1, 2, 4, 0, 2, 4, 0, 0, 1, 2, 0, 4},
    {1, 3, 1, 5, 2, 2, 4, 1, 1, 2, 1, 1, 3, 5, 2, 1, 4, 2, 2, 0, 0, 0, 1, 2, 4, 0, 2, 4, 0, 0, 1, 2, 0, 4},
};

// The result is a column of kProfiles, with the best morale first, so these limits and the profile
// columns must change together.
int32_t MoraleBand(int32_t m)
{
    if (m >= 100) return 0;
    if (m >= 91) return 1;
    if (m >= 81) return 2;
    if (m >= 71) return 3;
    if (m >= 56) return 4;
    if (m >= 41) return 5;
    if (m >= 21) return 6;
    return 7;
}

// Expects minutes already scaled to a 48-minute game. 18 falls in band 2 and 19 in band 3; the
// kMinutes table in Morale_ExpectedMinutes repeats these limits.
int32_t MinutesBand(int32_t m)
{
    if (m <= 0) return 0;
    if (m <= 7) return 1;
    if (m <= 18) return 2;
    if (m <= 27) return 3;
    if (m <= 36) return 4;
    return 5;
}

// The range check makes the result fit for indexing roleChangesLeft; -1 stands for a team without
// a user slot.
int32_t SlotOfTeam(const TEAM_RECORD* team)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    return slot >= 0 && slot < FRANCHISE_SLOTS ? slot : -1;
}

// Caps the stored count at the size of the players array, so walks over the list stay inside it.
// The 0 for a null team lets callers loop without a check of their own.
int32_t ListCount(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    return team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
}

// Five bits starting at bit 10, so the value runs from 0 to 31.
int32_t SeasonsInLeague(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 10) & 0x1Fu); }

// Whole minutes only: 70 minutes in 3 games give 23. Without a game the divisor is 1, which avoids
// a division by zero.
int32_t MinutesPerGame(const PLAYER_RECORD* p)
{
    const int32_t games = static_cast<int32_t>(RosterPlayer_GetCurrentSeasonStat(p, SEASON_FIELD_GAMES));
    const int32_t minutes = static_cast<int32_t>(RosterPlayer_GetCurrentSeasonStat(p, SEASON_FIELD_MINUTES));
    return minutes / (games < 1 ? 1 : games);
}

// The first two season counters together make the games played. Before the first game a full 48
// minutes is assumed, so no division by zero occurs.
int32_t TeamMinutesPerGame(const TEAM_RECORD* team)
{
    const int32_t games = team->seasonCounters[0] + team->seasonCounters[1];
    if (games <= 0) return 48;
    return team->seasonCounters[TEAM_COUNTER_MINUTES] / games;
}

bool IsLineupStarter(const TEAM_RECORD* team, const PLAYER_RECORD* p)
{
    for (uint32_t k = 0; k < TEAM_LINEUP_GROUP_SIZE; ++k)
        if (team->lineup[0][k] == p) return true;
    return false;
}

// A lower level means a higher standing: 0 for the team's best or a rating above 90, 1 for 83 to
// 90, 2 below that. Morale_StarterStatus later turns levels 0 and 1 into extra minutes.
int32_t StarterLevel(const PLAYER_RECORD* p, bool best)
{
    const int32_t r = Rating(p);
    if (best || r > 90) return 0;
    return r >= 83 ? 1 : 2;
}

}  // namespace

// ---- Fields ----

int32_t Morale_Get(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<int32_t>(p->word28 & 0x7Fu) : 0; }
int32_t Morale_GetLastMonth(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<int32_t>(p->byte31 & 0x7Fu) : 0; }
void Morale_NoteLastMonth(PLAYER_RECORD* p)
{
    if (p != nullptr) p->byte31 = static_cast<uint8_t>((p->byte31 & 0x80u) | (p->word28 & 0x7Fu));
}
// Three bits can hold values up to 7, beyond the last role, so code that indexes a table by role
// clamps the result first.
int32_t Morale_GetRole(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<int32_t>(p->word32 & 7u) : ROLE_RESERVE; }
int32_t Morale_GetRoleLevel(const PLAYER_RECORD* p) { return p != nullptr ? (p->small156[4] >> 5) & 7 : 0; }
// Two bits give 0..3, which is why the four-row personality tables are indexed without a range
// check.
int32_t Morale_GetPersonality(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<int32_t>((p->word32 >> 3) & 3u) : 0; }

void Morale_SetPersonality(PLAYER_RECORD* p, int32_t personality)
{
    if (p != nullptr) p->word32 = (p->word32 & ~(3u << 3)) | (static_cast<uint32_t>(personality & 3) << 3);
}

void Morale_SetRole(PLAYER_RECORD* p, int32_t role, int32_t level)
{
    if (p == nullptr) return;
    // The role is clamped but the level is only masked to three bits: role 9 is stored as 4, while
    // level 8 wraps to 0.
    p->word32 = (p->word32 & ~7u) | static_cast<uint32_t>(Math_ClampInt(role, 0, ROLE_COUNT - 1));
    p->small156[4] = static_cast<uint8_t>((p->small156[4] & 0x1Fu) | ((level & 7) << 5));
}

int32_t Morale_RatingBand(int32_t r)
{
    if (r <= 60) return 0;
    if (r <= 69) return 1;
    if (r <= 79) return 2;
    if (r <= 89) return 3;
    return 4;
}

void Morale_Set(PLAYER_RECORD* p, int32_t morale)
{
    if (p == nullptr) return;
    morale = Math_ClampInt(morale, 0, 100);
    // The hook receives the clamped new value while the record still holds the old one, so the
    // order of these two statements matters to a hook that compares them.
    RosterPlayer_OnMoraleChange(p, morale);
    p->word28 = static_cast<uint16_t>((p->word28 & ~0x7Fu) | static_cast<uint32_t>(morale));
}

// ---- Post-game and daily ----

void Morale_PostGameUpdate(PLAYER_RECORD* p, float minutes, float gameMinutes, int32_t started)
{
    if (p == nullptr || !Active() || gameMinutes <= 0.0f) return;
    // Minutes are scaled to a 48-minute game so that shorter games use the same bands: 10 of 20
    // minutes count as 24, which is band 3.
    const int32_t m = static_cast<int32_t>(std::lround(minutes / gameMinutes * 48.0f));
    const int32_t role = Math_ClampInt(Morale_GetRole(p), 0, ROLE_COUNT - 1);
    const POST_GAME_ROW& row = kPostGame[role * BANDS + Morale_RatingBand(Rating(p))];
    // A starter by role rated 85 uses row 3. With 24 scaled minutes he gets 0 - 1 = -1 if he
    // started and -2 - 1 = -3 if he came off the bench.
    int32_t delta = (started ? row.started : row.bench) + row.minutes[MinutesBand(m)];
    // An injured player feels half of it, gains included. Halves round away from zero, so -3
    // becomes -2.
    if (PlayerInjury_GetType(p) != 0) delta = static_cast<int32_t>(std::lround(delta * 0.5));
    int32_t morale = Morale_Get(p) + delta;
    if (morale < 0) morale = 0;
    if (morale > 99) morale = 100;
    Morale_Set(p, morale);
}

int32_t Morale_DailyUpdate(PACKED_DATE date, int32_t, void*)
{
    const int32_t phase = GameMode_GetPhase();
    // Leaving here queues no further event, so the daily chain ends outside the regular season and
    // playoffs, or with the option off, until the event is added again from elsewhere.
    if (!Active() || (phase != LEAGUE_PHASE_REGULAR_SEASON && phase != LEAGUE_PHASE_PLAYOFFS)) return 1;
    // Chance, by personality, that an unhappy player loses a point on a given day.
    static constexpr float kDrop[4] = {0.6f, 0.3f, 0.4f, 0.8f};
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        // The first entries of the player list, 12 at most, count as the active roster; whoever
        // stands at this index or later is treated as left out.
        const int32_t active = Math_ClampInt(RosterTeam_GetPlayerCount(team), 0, ACTIVE_PLAYERS);
        for (int32_t i = 0; i < ListCount(team); ++i) {
            PLAYER_RECORD* p = team->players[i];
            if (p == nullptr) continue;
            // The random number is drawn only for unhappy players, so reordering these conditions
            // would change the sequence of the global generator.
            if (Morale_IsUnhappy(p) && Rand_GlobalNextFloat() < kDrop[Morale_GetPersonality(p)] && Morale_Get(p) > 0)
                Morale_Set(p, Morale_Get(p) - 1);
            // Good players kept out of the active roster lose heart.
            if (i >= active && PlayerInjury_IsPlayerAvailable(p)) {
                // This comes on top of the drop above: an unhappy, available player rated 95
                // outside the active roster can lose 3 points in a day. Morale_Set stops the fall
                // at 0.
                const int32_t r = Rating(p);
                if (r > 90)
                    Morale_Set(p, Morale_Get(p) - 2);
                else if (r >= 81)
                    Morale_Set(p, Morale_Get(p) - 1);
            }
        }
    }
    Calendar_AddEvent(CALENDAR_EVENT_MORALE_DAILY, 0, Date_NextDay(date), 0);
    return 1;
}

// Holds the role against the rating: 90 and up expects to start, 80 to 89 accepts sixth man too,
// 70 to 79 accepts anything but reserve. Below 70, each of the five defined roles is accepted.
int32_t Morale_IsUnhappy(const PLAYER_RECORD* p)
{
    if (p == nullptr) return 0;
    const int32_t r = Rating(p), role = Morale_GetRole(p);
    if (r >= 90) return role != ROLE_STARTER ? 1 : 0;
    if (r >= 80) return role != ROLE_STARTER && role != ROLE_SIXTH_MAN ? 1 : 0;
    if (r >= 70) return role == ROLE_RESERVE ? 1 : 0;
    return role > ROLE_RESERVE ? 1 : 0;
}

// ---- Roles ----

void Morale_AssignTeamRoles(TEAM_RECORD* team, int32_t mode)
{
    // ListCount accepts a null team, so it may run before the check on the next line.
    const int32_t n = ListCount(team);
    if (team == nullptr || n < 5) return;
    // Mode 1 scales the minutes of short games by a whole factor: a team average of 12 minutes
    // gives 4, so a player's 6 minutes count as 24.
    const int32_t scale = mode == 1 ? 48 / (TeamMinutesPerGame(team) > 0 ? TeamMinutesPerGame(team) : 48) : 1;
    // One ranking measure for both modes, used for the best player and for each pick below.
    auto score = [&](const PLAYER_RECORD* p) { return mode == 1 ? MinutesPerGame(p) : Rating(p); };
    bool assigned[TEAM_PLAYER_SLOTS] = {};
    // The best player of the whole roster (the later one on equal scores).
    int32_t best = -1;
    for (int32_t i = 0; i < n; ++i)
        if (team->players[i] != nullptr && (best < 0 || score(team->players[i]) >= score(team->players[best]))) best = i;
    // Starters come from the first line-up group, whatever their score. The best player gets level
    // 0 by this route only if he stands in that group.
    for (int32_t i = 0; i < n; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr || !IsLineupStarter(team, p)) continue;
        Morale_SetRole(p, ROLE_STARTER, StarterLevel(p, i == best));
        assigned[i] = true;
    }
    // The role r only moves downwards, from sixth man to rotation to reserve, as the picks get
    // weaker. The development role is given to single players without moving r.
    int32_t r = ROLE_SIXTH_MAN, sixth = 0, rotation = 0, development = 0;
    for (;;) {
        int32_t pick = -1;
        // Takes the highest remaining score, the later player on a tie. Each round marks one
        // player as assigned, so the outer loop ends once nobody is left.
        for (int32_t i = 0; i < n; ++i)
            if (!assigned[i] && team->players[i] != nullptr && (pick < 0 || score(team->players[i]) >= score(team->players[pick])))
                pick = i;
        if (pick < 0) break;
        assigned[pick] = true;
        PLAYER_RECORD* p = team->players[pick];
        const int32_t s = score(p) * scale;
        // The first pick is a sixth man unconditionally. The second stays one only with a rating
        // of 80 or more, or with at least 20 scaled minutes in mode 1; a third is not possible.
        if (r == ROLE_SIXTH_MAN && sixth >= 1) {
            const bool secondSixth = sixth == 1 && (mode == 0 ? Rating(p) > 79 : s > 19);
            if (!secondSixth) r = ROLE_ROTATION;
        }
        // With two sixth men, one rotation player is placed before weakness counts; with one sixth
        // man, two are. After three rotation players the rest are reserves even if they are
        // strong.
        if (r == ROLE_ROTATION && rotation >= 1 && (sixth > 1 || rotation > 1)) {
            const bool weak = mode == 0 ? Rating(p) < 70 : s < 5;
            if (rotation > 2 || weak) r = ROLE_RESERVE;
        }
        int32_t role = r;
        // Young players rated 75 or less are diverted here, two at most. They do not add to the
        // rotation count, so the place they would have taken stays open for the next pick.
        if ((r == ROLE_ROTATION || r == ROLE_RESERVE) && development < 2 && RosterPlayer_GetAge(p) <= 25 && Rating(p) <= 75) {
            role = ROLE_DEVELOPMENT;
            ++development;
        } else if (r == ROLE_SIXTH_MAN) {
            ++sixth;
        } else if (r == ROLE_ROTATION) {
            ++rotation;
        }
        Morale_SetRole(p, role, Morale_PickRoleLevel(p, role, team));
    }
}

int32_t Morale_SuggestRole(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    if (player == nullptr) return ROLE_RESERVE;
    const int32_t a = Rating(player);
    const PLAYER_RECORD* p = nullptr;
    // The yardstick is the starter at the player's own position, who may be the player himself. A
    // position outside the line-up leaves it null.
    if (team != nullptr && player->position < TEAM_LINEUP_GROUP_SIZE) p = team->lineup[0][player->position];
    // The low and high marks start at the opposite ends so that the first sixth man found sets
    // both. The player himself is skipped below, so his present role does not count against him.
    int32_t sixthCount = 0, sixthLow = 100, sixthHigh = 0, developmentCount = 0;
    for (int32_t i = 0; i < ListCount(team); ++i) {
        const PLAYER_RECORD* o = team->players[i];
        if (o == nullptr || o == player) continue;
        if (Morale_GetRole(o) == ROLE_SIXTH_MAN) {
            ++sixthCount;
            sixthLow = std::min(sixthLow, Rating(o));
            sixthHigh = std::max(sixthHigh, Rating(o));
        }
        developmentCount += Morale_GetRole(o) == ROLE_DEVELOPMENT ? 1 : 0;
    }
    // An 80 behind an 85 starter, with sixth men rated 78 and 82, becomes a sixth man because he
    // beats the weaker one. With sixth men rated 81 and 82 he would go to the rotation.
    int32_t role;
    if (a < 70)
        role = ROLE_RESERVE;
    else if (a < 75)
        role = sixthCount == 0 || sixthHigh < a ? ROLE_SIXTH_MAN : ROLE_ROTATION;
    else if (p != nullptr && Rating(p) >= a)
        role = p == player ? ROLE_STARTER : (sixthCount < 2 || sixthLow < a ? ROLE_SIXTH_MAN : ROLE_ROTATION);
    else
        role = ROLE_STARTER;
    // A second look at the two lower outcomes, using the same age, rating and two-player limits as
    // the team-wide assignment.
    if ((role == ROLE_ROTATION || role == ROLE_RESERVE) && developmentCount <= 1 && RosterPlayer_GetAge(player) <= 25 &&
        a <= 75)
        role = ROLE_DEVELOPMENT;
    return role;
}

int32_t Morale_PickRoleLevel(const PLAYER_RECORD* player, int32_t role, const TEAM_RECORD*)
{
    if (player == nullptr) return 0;
    // The team's best player is not known here, so level 0 needs a rating above 90.
    if (role == ROLE_STARTER) return StarterLevel(player, false);
    const int32_t count = RoleVariant_CountEntries(static_cast<uint32_t>(role));
    // Levels are drawn evenly from 0 to k. With 4 entries k is 3, but a rotation player of 30 or
    // younger with at most 8 seasons gets 2, which leaves out the last entry. Keeping k at 0 or
    // more keeps the divisor from becoming zero.
    int32_t k = count - 1;
    if (role == ROLE_ROTATION && RosterPlayer_GetAge(player) <= 30 && SeasonsInLeague(player) <= 8) k = count - 2;
    if (k < 0) k = 0;
    return static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(k + 1));
}

int32_t Morale_CheckRoleAllowed(int32_t role, const PLAYER_RECORD* player, MENU_CONTROLLER* menu)
{
    // Only the development role has conditions. A null menu makes the check silent, with the same
    // result.
    if (role != ROLE_DEVELOPMENT || player == nullptr) return 1;
    if (RosterPlayer_GetAge(player) <= 25 && Rating(player) < 76) return 1;
    if (menu != nullptr) Popup_ShowMessage(menu, MORALE_TEXT_ROLE_REFUSED | 1u, 0);
    return 0;
}

int32_t Morale_ChangeRole(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t role, int32_t level, int32_t spend,
                          MENU_CONTROLLER* menu, int32_t commit, int32_t* outMorale)
{
    if (player == nullptr || role < 0 || role >= ROLE_COUNT) return 0;
    if (!Morale_CheckRoleAllowed(role, player, menu)) return 0;
    const int32_t oldRole = Morale_GetRole(player), oldLevel = Morale_GetRoleLevel(player);
    const bool same = oldRole == role && oldLevel == level;
    // Only a user's team gets a slot; for others the spend flag has no effect and the change is
    // not limited.
    const int32_t slot = team != nullptr && GameMode_IsUserTeam(team) ? SlotOfTeam(team) : -1;
    if (!same && spend && slot >= 0) {
        // An empty allowance refuses a preview as well, leaving *outMorale untouched. The count
        // itself falls only on commit.
        int32_t& left = Franchise_GetState()->roleChangesLeft[slot];
        if (left <= 0) return 0;
        if (commit) left -= 1;
    }
    const int32_t personality = Morale_GetPersonality(player);
    // The reaction is a share of present morale. With personality 1, going from starter to
    // rotation gives -0.25, so morale 80 becomes 60 before noise. Morale 0 stays 0 whatever the
    // new role.
    float f = kReaction[personality][Math_ClampInt(oldRole, 0, ROLE_COUNT - 1)][role];
    // A change of level alone has a reaction of zero and feels just this noise. Each call draws
    // anew, so a preview and the later commit may give different values.
    if (!same) f += kReactionNoise[personality] * (2.0f * Rand_GlobalNextFloat() - 1.0f);
    const int32_t morale = Morale_Get(player);
    int32_t next = morale + static_cast<int32_t>(std::trunc(f * static_cast<float>(morale)));
    if (next < 0) next = 0;
    if (next > 99) next = 100;
    // Morale is written before the role, so the change hook in Morale_Set still finds the old role
    // in the record.
    if (commit && !same) {
        Morale_Set(player, next);
        Morale_SetRole(player, role, level);
    }
    if (outMorale != nullptr) *outMorale = next;
    return 1;
}

// Without spend this only asks whether a change is left. A team that has no user slot gets 0 and
// no message, unlike in Morale_ChangeRole, where it is not limited.
int32_t Morale_UseRoleChange(TEAM_RECORD* team, MENU_CONTROLLER* menu, int32_t spend)
{
    const int32_t slot = SlotOfTeam(team);
    if (slot < 0) return 0;
    int32_t& left = Franchise_GetState()->roleChangesLeft[slot];
    if (left <= 0) {
        if (menu != nullptr) Popup_ShowMessage(menu, MORALE_TEXT_NO_CHANGES_LEFT | 1u, 0);
        return 0;
    }
    if (spend) left -= 1;
    return 1;
}

int32_t Morale_CountRole(const TEAM_RECORD* team, int32_t role)
{
    int32_t n = 0;
    for (int32_t i = 0; i < ListCount(team); ++i) n += team->players[i] != nullptr && Morale_GetRole(team->players[i]) == role ? 1 : 0;
    return n;
}

// Needs at least five starters, one sixth man and two rotation players; development and reserve
// players are not required.
int32_t Morale_RolesComplete(const TEAM_RECORD* team)
{
    return Morale_CountRole(team, ROLE_STARTER) > 4 && Morale_CountRole(team, ROLE_SIXTH_MAN) >= 1 &&
                   Morale_CountRole(team, ROLE_ROTATION) > 1
               ? 1
               : 0;
}

int32_t Morale_GetRoleChanges(const TEAM_RECORD* team)
{
    const int32_t slot = SlotOfTeam(team);
    return slot >= 0 ? Franchise_GetState()->roleChangesLeft[slot] : 0;
}

// The value is stored unchecked, and a team without a user slot is ignored.
void Morale_SetRoleChanges(const TEAM_RECORD* team, int32_t value)
{
    const int32_t slot = SlotOfTeam(team);
    if (slot >= 0) Franchise_GetState()->roleChangesLeft[slot] = value;
}

void Morale_ResetRoleChangesOfSlot(int32_t slot)
{
    if (slot >= 0 && slot < FRANCHISE_SLOTS) Franchise_GetState()->roleChangesLeft[slot] = FRANCHISE_ROLE_CHANGES;
}

void Morale_ResetRoleChanges()
{
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) Morale_ResetRoleChangesOfSlot(slot);
}

void Morale_TrainingBoost(PLAYER_RECORD* p)
{
    if (p == nullptr || !Active()) return;
    // Indexed by role: the smaller the role, the more training lifts the player, from 1 for a
    // starter to 4 for a reserve.
    static constexpr int32_t kBoost[ROLE_COUNT] = {1, 2, 3, 3, 4};
    Morale_Set(p, std::min(100, Morale_Get(p) + kBoost[Math_ClampInt(Morale_GetRole(p), 0, ROLE_COUNT - 1)]));
}

// The value is handed back unchanged in each case; the effect is the morale written along the way,
// larger for most roles when the flag is set.
int32_t Morale_MenuBoost(int32_t value, int32_t flag, PLAYER_RECORD* p)
{
    if (p == nullptr || !Active()) return value;
    static constexpr int32_t kWith[ROLE_COUNT] = {2, 2, 3, 5, 5}, kWithout[ROLE_COUNT] = {0, 1, 2, 3, 3};
    const int32_t role = Math_ClampInt(Morale_GetRole(p), 0, ROLE_COUNT - 1);
    Morale_Set(p, std::min(100, Morale_Get(p) + (flag ? kWith[role] : kWithout[role])));
    return value;
}

// ---- Effects ----

int32_t Morale_AttributeModifier(const PLAYER_RECORD* p, int32_t attribute)
{
    if (p == nullptr || attribute < 0 || attribute >= MORALE_ATTRIBUTES || !Active()) return 0;
    // An unknown position falls back to the row of position 0.
    const int32_t position = p->position < POSITIONS ? p->position : 0;
    // For position 0, attribute 3 follows profile 5: morale 50 is band 5 and gives -1, morale 100
    // is band 0 and gives +2.
    return kProfiles[kAttributeProfile[position][attribute]][MoraleBand(Morale_Get(p))];
}

// The ratings are changed in place and nothing records that it happened, so a second call on the
// same record adds the modifiers again.
void Morale_ApplyAttributeModifiers(PLAYER_RECORD* p)
{
    if (p == nullptr || !Active()) return;
    for (int32_t a = 0; a < int32_t(PLAYER_RATING_COUNT); ++a) {
        const int32_t d = Morale_AttributeModifier(p, a);
        // Clamping before the cast keeps a low rating from wrapping round to a high one in its
        // single byte.
        if (d != 0) p->ratings[a] = static_cast<uint8_t>(Math_ClampInt(p->ratings[a] + d, 0, 255));
    }
}

float Morale_ChemistryContribution(const PLAYER_RECORD* p)
{
    if (p == nullptr || !Franchise_IsChemistryOptionOn()) return 0.0f;
    const int32_t r = Rating(p), m = Morale_Get(p);
    // Group 0 is the best in both rating and morale, and stars weigh most: with personality 0 and
    // morale 15, a player rated 92 contributes -0.8 and one rated 65 only -0.06.
    const int32_t rg = r >= 90 ? 0 : r >= 80 ? 1 : r >= 70 ? 2 : 3;
    const int32_t mg = m >= 90 ? 0 : m >= 65 ? 1 : m >= 20 ? 2 : 3;
    return kChemistry[Morale_GetPersonality(p)][rg][mg];
}

float Morale_ValueFactor(const PLAYER_RECORD* p, float value)
{
    if (p == nullptr || !Active()) return value;
    const int32_t m = Morale_Get(p);
    // The first two limits are exclusive and the last two inclusive: morale 45 to 60 gives 0.9, 61
    // to 70 gives 0.95, and from 71 the value is untouched.
    if (m < 20) return value * 0.7f;
    if (m < 45) return value * 0.8f;
    if (m <= 60) return value * 0.9f;
    if (m <= 70) return value * 0.95f;
    return value;
}

int32_t Morale_AdjustInterestForMorale(const PLAYER_RECORD* p, int32_t interest)
{
    if (p == nullptr || !Active()) return interest;
    const int32_t m = Morale_Get(p);
    // Interest is lowered below morale 85 and raised from there on: 50 at morale 45 becomes 35.
    const double f = m < 40 ? 0.35 : m < 50 ? 0.7 : m < 65 ? 0.85 : m < 75 ? 0.9 : m < 85 ? 0.98 : m < 95 ? 1.05 : 1.1;
    return static_cast<int32_t>(std::lround(interest * f));
}

int32_t Morale_AdjustInterestForRole(int32_t promisedRole, const PLAYER_RECORD* p, int32_t interest)
{
    if (p == nullptr || !Active()) return interest;
    const int32_t d = Rating(p);
    const int32_t band = d <= 60 ? 0 : d <= 65 ? 1 : d <= 70 ? 2 : d <= 75 ? 3 : d <= 80 ? 4 : d <= 85 ? 5 : d <= 90 ? 6 : 7;
    // Row 0 covers the starter role and also any number outside the five roles.
    const int32_t row = promisedRole >= 1 && promisedRole <= 4 ? promisedRole : 0;
    // Taking the absolute value lets the table's sign alone decide the direction. Interest -40 for
    // a player rated 60 who is promised role 2 (factor 0.5) rises by 20 to -20.
    return interest + static_cast<int32_t>(std::lround(std::abs(interest) * kPromised[row][band]));
}

float Morale_RoleFactor(const PLAYER_RECORD* p)
{
    switch (Morale_GetRole(p)) {
    case ROLE_STARTER: return 1.5f;
    case ROLE_SIXTH_MAN: return 1.0f;
    case ROLE_ROTATION: return 0.8f;
    // Development and reserve share this factor, as does a null player, whose role reads as
    // reserve.
    default: return 0.6f;
    }
}

TEXT_HANDLE* Morale_GetText(TEXT_HANDLE* out, const PLAYER_RECORD* p)
{
    // One entry for each 5 points of morale: 40 / 5 = 8 is the first "morale40-54" entry, and 100
    // reaches the last one, at index 20.
    static const char* const kBands[21] = {
        "morale0-19",  "morale0-19",  "morale0-19",  "morale0-19",  "morale20-39", "morale20-39", "morale20-39",
        "morale20-39", "morale40-54", "morale40-54", "morale40-54", "morale55-69", "morale55-69", "morale55-69",
        "morale70-79", "morale70-79", "morale80-89", "morale80-89", "morale90-99", "morale90-99", "morale100"};
    if (p == nullptr) {
        TEXT_HANDLE empty;
        return TextHandle_Assign(out, &empty, 1);
    }
    // The seven stored bits could hold more than 100, so the index is capped at the last entry.
    const int32_t band = std::min(20, Morale_Get(p) / 5);
    // This selector is built from the player's own data instead of a random draw, so he keeps the
    // same one until his weight, age or seasons change.
    const int32_t n = static_cast<int32_t>(std::trunc(p->weight)) + RosterPlayer_GetAge(p) + SeasonsInLeague(p);
    uint32_t id = 0;
    StringRes_PickText(&id, FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_MORALE, Hash_Narrow(kBands[band]),
                       Hash_Narrow(Morale_IsUnhappy(p) ? "unhappy" : "happy"), n < 0 ? 0 : n);
    // An id still at 0 means no text was picked, and the fallback text is used instead.
    TEXT_HANDLE source = id != 0 ? id : (NEWS_TEXT_FALLBACK | 1u), first, last;
    TextHandle_MakeFromString(&first, RosterPlayer_GetGivenNameString(p), -1);
    TextHandle_MakeFromString(&last, RosterPlayer_GetFamilyNameString(p), -1);
    // The arguments point at the two name handles, so these must not be released before the
    // formatting below is done.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&last)}};
    TextHandle_AssignFormatted(out, &source, args);
    TextHandle_Release(&first);
    TextHandle_Release(&last);
    return out;
}

int32_t Morale_StarterStatus(const PLAYER_RECORD* p)
{
    // The line-ups add it to a starter's default minutes in every mode; roles are the franchise's.
    if (p == nullptr || GameMode_GetType() != LEAGUE_MODE_FRANCHISE || Morale_GetRole(p) != ROLE_STARTER) return 0;
    // Extra minutes by level: 6 for level 0, 3 for level 1, none for the others. The morale option
    // is not asked, only the game type.
    const int32_t level = Morale_GetRoleLevel(p);
    return level == 0 ? 6 : level == 1 ? 3 : 0;
}

int32_t Morale_ExpectedMinutes(const PLAYER_RECORD* p)
{
    if (p == nullptr) return 0;
    const int32_t rating = Rating(p);
    const POST_GAME_ROW& row = kPostGame[Math_ClampInt(Morale_GetRole(p), 0, ROLE_COUNT - 1) * BANDS + Morale_RatingBand(rating)];
    // Searches for the first minute band that does not cost this role and rating morale; a row
    // with no such band gives 0.
    int32_t i = 0;
    while (i < MINUTE_BANDS && row.minutes[i] < 0) ++i;
    if (i == 0 || i >= MINUTE_BANDS) return 0;
    // Each entry from band 2 on is the upper limit of the band before, so the base is the edge at
    // which playing time stops hurting.
    static constexpr int32_t kMinutes[MINUTE_BANDS] = {0, 0, 7, 18, 27, 36};
    // A starter rated 85 at level 1 finds band 4: 27 + 5 (35 * 0.15, rounded) = 32, and 3 more
    // when uninjured in a franchise makes 35.
    int32_t m = kMinutes[i] + static_cast<int32_t>(std::lround((rating - 50) * 0.15));
    if (PlayerInjury_GetType(p) == 0) m += Morale_StarterStatus(p);
    return std::min(48, m);
}

void Morale_InstallSeasonQueries()
{
    // Only two function pointers are stored, so running this more than once gives the same result.
    SEASON_QUERIES* s = SeasonQuery_Get();
    s->starterStatus = Morale_StarterStatus;
    s->expectedMinutes = Morale_ExpectedMinutes;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kSeasonQueries = (Morale_InstallSeasonQueries(), true);

}  // namespace
