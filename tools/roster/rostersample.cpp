// The sample league and the full-size league built with the roster writer.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/teamrec.h"
#include "tools/roster/rosterwriter.h"
#include "tools/roster/sampleclubs.h"

namespace {

const char16_t* const kFirstNames[] = {u"Aaron", u"Ben", u"Carl", u"Dan", u"Eli", u"Finn", u"Gus", u"Hal",
                                       u"Ian", u"Jay", u"Kai", u"Lou", u"Max"};
// The recorded last names: the first thirteen for the records of even blocks of thirteen (the
// first club's), the next thirteen for the odd blocks (the second club's), so no two clubs' rosters
// share a recorded last name.
const char16_t* const kLastNames[] = {u"Abbott", u"Baker", u"Cole",   u"Dunn",  u"Ellis", u"Ford",  u"Grant",
                                      u"Hale",   u"Irwin", u"Jones",  u"Kerr",  u"Lane",  u"Moss",
                                      u"Archer", u"Bishop", u"Crane", u"Dale",  u"Easton", u"Frost", u"Gale",
                                      u"Hardy",  u"Innes", u"Joyce",  u"Keane", u"Lowe",  u"Mercer"};
// Last names of the players past the spoken ones (no announcer has recorded them), and the
// staff's; none of them is in the spoken table.
const char16_t* const kOtherLastNames[] = {
    u"Ashby",   u"Bramwell", u"Carver",  u"Dorsey", u"Eastman",  u"Fenwick", u"Garland", u"Holloway",
    u"Ingram",  u"Jessop",   u"Kimball", u"Lowell", u"Marsh",    u"Norwood", u"Oakley",  u"Pryor",
    u"Quimby",  u"Radley",   u"Sutton",  u"Tolland", u"Upshaw",  u"Vance",   u"Whitlock", u"Yardley",
    u"Alcott",  u"Brennan",  u"Cresswell", u"Darrow", u"Emery",  u"Fairley", u"Gresham"};
constexpr int32_t kOtherLastNameCount = sizeof(kOtherLastNames) / sizeof(kOtherLastNames[0]);

// A player past the spoken ones: a table first name and another last name, in turn.
std::u16string OtherLastName(int32_t i) { return kOtherLastNames[i % kOtherLastNameCount]; }
const char16_t* OtherFirstName(int32_t i) { return kFirstNames[(i / kOtherLastNameCount + i) % ROSTER_SAMPLE_NAMES]; }

constexpr int32_t kNameCount = ROSTER_SAMPLE_NAMES;
static_assert(sizeof(kFirstNames) / sizeof(kFirstNames[0]) == kNameCount);
constexpr int32_t kLastNameCount = ROSTER_SAMPLE_LAST_NAMES;
static_assert(sizeof(kLastNames) / sizeof(kLastNames[0]) == kLastNameCount);
static_assert(kLastNameCount == 2 * kNameCount, "a set of thirteen for each of the two blocks");

// A spoken record's last name: its place in the block of thirteen, from the block's set.
const char16_t* SpokenLastName(int32_t i) { return kLastNames[i % kNameCount + kNameCount * ((i / kNameCount) % 2)]; }

// A league club's rotation minutes by list place: five starters and five bench players share the
// 240 minutes of a game (five places for 48 minutes); the last three sit out.
constexpr int32_t kSampleTeamPlayers = 13;
constexpr uint8_t kRotationMinutes[kSampleTeamPlayers] = {35, 34, 33, 32, 30, 20, 18, 15, 13, 10, 0, 0, 0};
constexpr int32_t RotationTotal()
{
    int32_t total = 0;
    for (uint8_t m : kRotationMinutes) total += m;
    return total;
}
static_assert(RotationTotal() == 240, "a club's rotation fills the game's minutes");

uint32_t PackDate(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute)
{
    return ((year - 2000u) << 25) | (month << 21) | (day << 16) | ((hour * 60u + minute) << 5);
}

std::u16string Numbered(const char16_t* stem, int32_t n)
{
    std::u16string s(stem);
    std::string digits = std::to_string(n);
    s.append(digits.begin(), digits.end());
    return s;
}

// ---- Ratings and bodies by position ----
// Positions 0 to 4: point guard, shooting guard, small forward, power forward, centre. A player's
// second position is a neighbour of his first.
constexpr uint8_t kSecondPosition[5] = {1, 0, 3, 4, 3};

// A small deterministic scramble, so that neighbouring records differ without a pattern a player
// would see (the same record always gets the same numbers).
uint32_t Scramble(uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    h ^= h >> 13;
    return h;
}
// Evenly in [-range, range].
int32_t Jitter(int32_t i, int32_t salt, int32_t range)
{
    return static_cast<int32_t>(Scramble(static_cast<uint32_t>(i), static_cast<uint32_t>(salt)) % static_cast<uint32_t>(2 * range + 1)) - range;
}

// How good a player is, 0 to 1: by his place in his club of thirteen (the starters first, the last
// three deep on the bench), with one star a club; the pool, the draft records and the reference
// players sit around the bench's level.
float PlayerQuality(uint32_t table, int32_t i)
{
    constexpr int32_t kClub = 13;
    const float spread = 0.06f * static_cast<float>(Jitter(i, 101, 10)) / 10.0f;
    if (table != ROSTER_TABLE_PLAYERS) return 0.5f + spread;
    const int32_t place = i % kClub, club = i / kClub;
    if (place == (2 * club + 1) % 5) return 0.95f + spread / 2.0f;  // the club's star
    if (place < 5) return 0.68f + spread;
    if (place < 10) return 0.48f + spread;
    return 0.32f + spread;
}

// The ratings a position plays to: the mean of an average player of each position. Ids missing
// here rate alike at every position. Shooting, handling and speed fall from the guards to the
// centre; finishing at the rim, the post, rebounds, blocks and strength rise.
struct POSITION_RATING {
    int32_t id;
    uint8_t mean[5];
};
constexpr POSITION_RATING kPositionRatings[] = {
    {0, {60, 62, 68, 74, 78}},   // close shot
    {1, {74, 76, 72, 64, 56}},   // medium shot
    {2, {78, 82, 72, 56, 46}},   // three-point shot
    {3, {80, 80, 76, 70, 62}},   // free throw
    {4, {74, 74, 74, 70, 66}},   // lay-up
    {5, {52, 60, 72, 80, 84}},   // dunk
    {7, {70, 70, 68, 64, 60}},   // shooting under a hand
    {8, {70, 70, 68, 64, 60}},   // shot-kind skill
    {10, {82, 74, 66, 56, 50}},  // ball handling
    {11, {84, 70, 66, 60, 54}},  // passing
    {14, {50, 54, 62, 74, 80}},  // post offence
    {15, {50, 52, 60, 72, 82}},  // shot blocking
    {16, {54, 56, 62, 72, 78}},  // inside defence
    {18, {76, 72, 68, 60, 54}},  // steals
    {19, {84, 80, 74, 64, 56}},  // speed
    {20, {86, 85, 84, 82, 80}},  // stamina: professionals last most of a game
    {23, {50, 54, 62, 74, 80}},  // offensive rebounds
    {24, {54, 58, 66, 78, 84}},  // defensive rebounds
    {30, {74, 72, 70, 64, 58}},  // on-ball defence
    {31, {82, 78, 72, 62, 56}},  // quickness
    {33, {54, 58, 66, 76, 84}},  // strength
};
// How often a player looks for his shot in each band (raw 0-99, not held to 50): at the rim, from
// mid-range and from beyond the arc. Below 10 beyond the arc keeps a player off the perimeter.
constexpr POSITION_RATING kShotTendencies[] = {
    {35, {50, 54, 64, 80, 92}},
    {36, {58, 60, 58, 48, 32}},
    {37, {62, 70, 50, 24, 3}},
};
constexpr int32_t kFreeThrowId = 3;
constexpr int32_t kAverageRating = 66;

uint8_t ClampByte(int32_t v, int32_t low) { return static_cast<uint8_t>(v < low ? low : (v > 99 ? 99 : v)); }

void SetRatings(PLAYER_RECORD* p, int32_t position, float quality, int32_t i)
{
    // Quality moves every skill by up to 14 either way; a star gains a little more as a scorer.
    const int32_t lift = static_cast<int32_t>((quality - 0.5f) * 28.0f + (quality >= 0.5f ? 0.5f : -0.5f));
    for (int32_t r = 0; r < static_cast<int32_t>(PLAYER_RATING_COUNT); ++r)
        p->ratings[r] = ClampByte(kAverageRating + lift + Jitter(i, r, 5), 45);
    for (const POSITION_RATING& pr : kPositionRatings) {
        // A few players shoot free throws badly whatever else they do well.
        const int32_t range = pr.id == kFreeThrowId ? 10 : 5;
        p->ratings[pr.id] = ClampByte(pr.mean[position] + lift + Jitter(i, pr.id, range), 45);
    }
    for (const POSITION_RATING& pr : kShotTendencies) p->ratings[pr.id] = ClampByte(pr.mean[position] + Jitter(i, pr.id, 6), 0);
}

// Height in cm and weight in pounds by position, the taller players of a position the heavier.
constexpr float kMeanHeight[5] = {188.0f, 196.0f, 203.0f, 208.0f, 213.0f};
constexpr float kMeanWeight[5] = {190.0f, 208.0f, 225.0f, 240.0f, 255.0f};
void SetBody(PLAYER_RECORD* p, int32_t position, int32_t i)
{
    const int32_t tall = Jitter(i, 201, 4);
    p->height = kMeanHeight[position] + static_cast<float>(tall);
    p->weight = kMeanWeight[position] + static_cast<float>(3 * tall + Jitter(i, 202, 8));
}

}  // namespace

void RosterWriter_SetSampleTeamTuning(TEAM_RECORD* team)
{
    for (uint8_t& b : team->bytes256) b = 50;
}

void RosterWriter_SetSampleCoachProfile(STAFF_RECORD* coach, int32_t s)
{
    for (int32_t k = 0; k < 5; ++k) coach->floats36[k] = 0.35f + 0.1f * static_cast<float>((s + k) % 4);
    for (int32_t k = 0; k < 6; ++k) coach->bytes56[k] = static_cast<uint8_t>(35 + 10 * ((2 * s + k) % 4));
}

void RosterWriter_SetSamplePlayer(PLAYER_RECORD* p, uint32_t table, int32_t i)
{
    const int32_t position = i % 5;
    p->position = static_cast<uint8_t>(position);
    p->position2 = kSecondPosition[position];
    SetBody(p, position, i);
    SetRatings(p, position, PlayerQuality(table, i), i);
}

namespace {

void FillPlayer(ROSTER_WRITER* w, uint32_t table, int32_t i, int32_t colleges, int32_t extensions)
{
    PLAYER_RECORD* p = w->As<PLAYER_RECORD>(table, i);
    p->headId = static_cast<uint16_t>(ROSTER_SAMPLE_FIRST_HEAD + static_cast<uint32_t>(i) % ROSTER_SAMPLE_HEADS);
    p->word120 |= static_cast<uint32_t>(RosterWriter_HeadSkinTone(p->headId)) << 3;  // his head's skin tone
    p->playerId = static_cast<uint16_t>((table == ROSTER_TABLE_PLAYERS ? 1000 : 5000) + i);
    RosterWriter_SetSamplePlayer(p, table, i);
    p->word52 = 3u << 27;                        // born in March
    p->word56 = 12u | (1985u + i % 15u) << 5;     // on the 12th
    p->word48 = static_cast<uint16_t>((i % 99) << 7);
    // The league's first three ball handlers dribble in styles of their own (bits 26 to 30; the
    // signature moves know them by their ids, 1000 to 1002); everyone else in set 0.
    constexpr uint32_t kOwnStyles[3] = {4, 8, 12};
    if (table == ROSTER_TABLE_PLAYERS && i < 3) p->word192 |= kOwnStyles[i] << 26;
    // Every record of the main table holds a player (and so keeps a season history) unless a
    // builder makes it a free created slot.
    if (table == ROSTER_TABLE_PLAYERS) p->flags = PLAYER_FLAG_IN_USE;
    for (int32_t s = 0; s < 23; ++s) p->seasonSlots[s] = -1;
    p->contract[0] = 1000000 + 10000 * i;
    const bool spoken = i < ROSTER_SAMPLE_SPOKEN_PLAYERS;
    w->RefString(table, i, 0, w->AddString(spoken ? std::u16string(SpokenLastName(i)) : OtherLastName(i)));
    w->RefString(table, i, 4, w->AddString(spoken ? kFirstNames[(i / kNameCount) % kNameCount] : OtherFirstName(i)));
    if (colleges > 0) w->RefRecord(table, i, 12, ROSTER_TABLE_COLLEGES, i % colleges);
    if (extensions > 0 && i < extensions) w->RefRecord(table, i, 20, ROSTER_TABLE_PLAYER_EXT, i);
}

void FillTeam(ROSTER_WRITER* w, int32_t t, uint16_t teamId, uint32_t kind, int32_t firstPlayer, int32_t players,
              int32_t arena, int32_t staff)
{
    TEAM_RECORD* team = w->As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
    team->teamId = teamId;
    team->leagueIndex = static_cast<uint16_t>(t);
    team->kind = kind;
    team->teamNumber = teamId;
    team->playerCount = static_cast<uint8_t>(players);
    // The club's colour, and a darker shade of it as the second colour.
    const uint32_t colour = SampleClub_Colour(teamId);
    for (int32_t c = 0; c < 3; ++c) {
        team->colour[c] = static_cast<uint8_t>(colour >> (16 - 8 * c));
        team->bytes183[c] = static_cast<uint8_t>(team->colour[c] / 2);
    }
    w->RefString(ROSTER_TABLE_TEAMS, t, 144, w->AddString(SampleClub_Of(teamId).city));
    w->RefString(ROSTER_TABLE_TEAMS, t, 148, w->AddString(SampleClub_Of(teamId).shortName));
    w->RefString(ROSTER_TABLE_TEAMS, t, 208, w->AddString(SampleClub_Of(teamId).club));
    if (arena >= 0) w->RefRecord(ROSTER_TABLE_TEAMS, t, 160, ROSTER_TABLE_ARENAS, arena);
    if (staff >= 0) w->RefRecord(ROSTER_TABLE_TEAMS, t, 268, ROSTER_TABLE_STAFF, staff);
    RosterWriter_SetSampleTeamTuning(team);
    for (int32_t i = 0; i < players; ++i) {
        w->RefRecord(ROSTER_TABLE_TEAMS, t, 4u * i, ROSTER_TABLE_PLAYERS, firstPlayer + i);
        w->RefRecord(ROSTER_TABLE_PLAYERS, firstPlayer + i, 16, ROSTER_TABLE_TEAMS, t);
        if (i < 5) w->RefRecord(ROSTER_TABLE_TEAMS, t, 312u + 4u * i, ROSTER_TABLE_PLAYERS, firstPlayer + i);
    }
}

// A created player's names are kept in buffers of PLAYER_NAME_CHARS characters, which resets
// and imports write up to their end.
void SetBufferedNames(ROSTER_WRITER* w, int32_t i)
{
    std::u16string last = OtherLastName(i);
    std::u16string first = OtherFirstName(i);
    last.resize(PLAYER_NAME_CHARS - 1, u'\0');
    first.resize(PLAYER_NAME_CHARS - 1, u'\0');
    w->RefString(ROSTER_TABLE_PLAYERS, i, 0, w->AddString(last));
    w->RefString(ROSTER_TABLE_PLAYERS, i, 4, w->AddString(first));
}

void FillCommon(ROSTER_WRITER* w, int32_t arenas, int32_t colleges, int32_t staff)
{
    uint8_t* signature = w->SetCount(ROSTER_TABLE_SIGNATURE, 1);
    for (uint32_t i = 0; i < SIGNATURE_SIZE; ++i) signature[i] = static_cast<uint8_t>(0xA0 + i);

    w->SetCount(ROSTER_TABLE_ARENAS, arenas);
    for (int32_t a = 0; a < arenas; ++a) {
        ARENA_RECORD* arena = w->As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, a);
        arena->arenaId = static_cast<uint16_t>(1 + a);
        arena->kind = static_cast<uint8_t>(a == 1 ? 3 : 0);
        arena->rimReaction = arena->kind == 0 ? 1u : 0u;
        for (uint32_t s = 0; s < ARENA_STRING_COUNT; ++s)
            w->RefString(ROSTER_TABLE_ARENAS, a, 4u * s, w->AddString(Numbered(s == 0 ? u"Arena " : u"arena text ", a)));
    }
    w->SetCount(ROSTER_TABLE_COLLEGES, colleges);
    for (int32_t c = 0; c < colleges; ++c) {
        w->As<COLLEGE_RECORD>(ROSTER_TABLE_COLLEGES, c)->collegeId = static_cast<uint16_t>(100 + c);
        w->RefString(ROSTER_TABLE_COLLEGES, c, 0, w->AddString(Numbered(u"College ", c)));
    }
    w->SetCount(ROSTER_TABLE_STAFF, staff);
    for (int32_t s = 0; s < staff; ++s) {
        STAFF_RECORD* coach = w->As<STAFF_RECORD>(ROSTER_TABLE_STAFF, s);
        coach->role = 0;
        coach->teamId = 0xFFFF;
        RosterWriter_SetSampleCoachProfile(coach, s);
        w->RefString(ROSTER_TABLE_STAFF, s, 0, w->AddString(kFirstNames[s % kNameCount]));
        w->RefString(ROSTER_TABLE_STAFF, s, 4, w->AddString(kOtherLastNames[(kOtherLastNameCount - 1 - s % kOtherLastNameCount)]));
    }
    w->SetCount(ROSTER_TABLE_GROUPS, 1);
    w->RefString(ROSTER_TABLE_GROUPS, 0, 0, w->AddString(u"General"));
    w->SetCount(ROSTER_TABLE_FIRST_NAMES, kNameCount);
    for (int32_t n = 0; n < kNameCount; ++n) {
        w->RefString(ROSTER_TABLE_FIRST_NAMES, n, 0, w->AddString(kFirstNames[n]));
        w->As<NAME_ENTRY>(ROSTER_TABLE_FIRST_NAMES, n)->word4 = static_cast<uint32_t>(ROSTER_SAMPLE_FIRST_NAME_SPEECH + n);
    }
    // The name tables are searched by halving: the last names go in sorted, each keeping the
    // speech id of its place in kLastNames.
    std::vector<int32_t> order(kLastNameCount);
    for (int32_t n = 0; n < kLastNameCount; ++n) order[n] = n;
    std::sort(order.begin(), order.end(), [](int32_t a, int32_t b) { return std::u16string(kLastNames[a]) < std::u16string(kLastNames[b]); });
    w->SetCount(ROSTER_TABLE_LAST_NAMES, kLastNameCount);
    for (int32_t row = 0; row < kLastNameCount; ++row) {
        w->RefString(ROSTER_TABLE_LAST_NAMES, row, 0, w->AddString(kLastNames[order[row]]));
        w->As<NAME_ENTRY>(ROSTER_TABLE_LAST_NAMES, row)->word4 = static_cast<uint32_t>(ROSTER_SAMPLE_LAST_NAME_SPEECH + order[row]);
    }
    for (uint32_t k = ROSTER_TABLE_THRESHOLD0; k <= ROSTER_TABLE_THRESHOLD4; ++k) {
        w->SetCount(k, 13);
        for (int32_t level = 0; level < 13; ++level) {
            uint8_t* r = w->Record(k, level);
            for (uint32_t b = 0; b < GRADE_THRESHOLD_SIZE; ++b)
                r[b] = static_cast<uint8_t>(40 + level * 4 + (k - ROSTER_TABLE_THRESHOLD0));
        }
    }
    w->SetCount(ROSTER_TABLE_EDITED_NAMES, 8);
    w->SetStringArea(2048);
}

}  // namespace

std::vector<int32_t> RosterWriter_SampleNameSpeechIds()
{
    std::vector<int32_t> ids;
    for (int32_t n = 0; n < kNameCount; ++n) ids.push_back(ROSTER_SAMPLE_FIRST_NAME_SPEECH + n);
    for (int32_t n = 0; n < kLastNameCount; ++n) ids.push_back(ROSTER_SAMPLE_LAST_NAME_SPEECH + n);
    return ids;
}

std::vector<std::pair<int32_t, std::u16string>> RosterWriter_SampleNameSpeechTexts()
{
    std::vector<std::pair<int32_t, std::u16string>> texts;
    for (int32_t n = 0; n < kNameCount; ++n) texts.push_back({ROSTER_SAMPLE_FIRST_NAME_SPEECH + n, kFirstNames[n]});
    for (int32_t n = 0; n < kLastNameCount; ++n) texts.push_back({ROSTER_SAMPLE_LAST_NAME_SPEECH + n, kLastNames[n]});
    return texts;
}

std::vector<std::pair<uint32_t, std::u16string>> RosterWriter_SampleTeamSpeechTexts()
{
    std::vector<std::pair<uint32_t, std::u16string>> texts;
    for (int32_t id = 1; id <= SAMPLE_CLUBS; ++id) texts.push_back({static_cast<uint32_t>(id), SampleClub_Of(id).club});
    return texts;
}

void RosterWriter_AddScheduleTemplates(ROSTER_WRITER* w, int32_t teams)
{
    // Each team meets another in turn, every other evening from 1 November at half past seven; the long season's table then leaves room for the playoff
    // and tournament games the league modes add.
    const struct {
        uint32_t table;
        int32_t games;
        int32_t slots;
    } tables[3] = {
        {ROSTER_TABLE_SCHEDULE0, ROSTER_SAMPLE_LONG_SEASON, ROSTER_SAMPLE_SCHEDULE_SLOTS},
        {ROSTER_TABLE_SCHEDULE0 + 1, ROSTER_SAMPLE_MIDDLE_SEASON, ROSTER_SAMPLE_MIDDLE_SEASON},
        {ROSTER_TABLE_SCHEDULE0 + 2, ROSTER_SAMPLE_SHORT_SEASON, ROSTER_SAMPLE_SHORT_SEASON},
    };
    static const uint32_t kMonthDays[6] = {30, 31, 31, 28, 31, 30};  // November 2008 to April 2009
    for (const auto& t : tables) {
        w->SetCount(t.table, t.slots);
        for (int32_t g = 0; g < t.slots; ++g) {
            SCHEDULE_GAME* game = w->As<SCHEDULE_GAME>(t.table, g);
            if (g >= t.games) {
                game->home = -1;
                game->away = -1;
                continue;
            }
            uint32_t day = static_cast<uint32_t>(2 * g), month = 0;
            while (month < 5 && day >= kMonthDays[month]) day -= kMonthDays[month++];
            const uint32_t year = month < 2 ? 2008 : 2009;
            game->date = PackDate(year, (10 + month) % 12, 1 + day, 19, 30);
            const int32_t rounds = teams > 1 ? teams - 1 : 1;
            game->home = static_cast<int16_t>(g % teams);
            game->away = static_cast<int16_t>((g + 1 + (g / teams) % rounds) % teams);
        }
    }
}

void RosterWriter_BuildSample(ROSTER_WRITER* w)
{
    // Players: 0-12 team id 5, 13-25 team id 15, 26-29 the pool, 30-31 created-player slots, then
    // the free records a draft class is drawn into.
    const int32_t players = ROSTER_SAMPLE_PLAYERS + ROSTER_SAMPLE_FREE_RECORDS, colleges = 3;
    FillCommon(w, 2, colleges, 3);
    w->As<STAFF_RECORD>(ROSTER_TABLE_STAFF, 0)->teamId = 5;
    w->As<STAFF_RECORD>(ROSTER_TABLE_STAFF, 1)->teamId = 15;
    w->SetCount(ROSTER_TABLE_PLAYER_EXT, players);
    w->SetCount(ROSTER_TABLE_PLAYERS, players);
    for (int32_t i = 0; i < players; ++i) FillPlayer(w, ROSTER_TABLE_PLAYERS, i, colleges, players);
    for (int32_t i = 30; i < 32; ++i) {
        w->As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i)->flags = 1;
        SetBufferedNames(w, i);
    }
    // A free record holds nobody until the draft makes a prospect of it.
    for (int32_t i = ROSTER_SAMPLE_PLAYERS; i < players; ++i) w->As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i)->flags = 0;
    for (uint32_t i = 0; i < ROSTER_SAMPLE_BIOS; ++i) w->As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, static_cast<int32_t>(i))->bioId = static_cast<uint16_t>(i + 1);
    w->SetCount(ROSTER_TABLE_SECOND_PLAYERS, 5);
    for (int32_t i = 0; i < 5; ++i) FillPlayer(w, ROSTER_TABLE_SECOND_PLAYERS, i, colleges, 0);

    w->SetCount(ROSTER_TABLE_TEAMS, 3);
    FillTeam(w, 0, 5, 0, 0, kSampleTeamPlayers, 0, 0);
    FillTeam(w, 1, 15, 0, kSampleTeamPlayers, kSampleTeamPlayers, 1, 1);
    FillTeam(w, 2, 900, TEAM_KIND_CREATED, 0, 0, -1, 2);
    // The clubs' founding years and retired numbers, which the team history shows.
    w->As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 0)->words548[0] = 1946;
    w->As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 0)->word172 = 3;
    w->As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 1)->words548[0] = 1968;
    // The league's players are under contract for two to four more seasons at their salary, with
    // up to nine seasons in the league; the pool's free agents have none.
    for (int32_t i = 0; i < 26; ++i) {
        PLAYER_RECORD* p = w->As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
        const uint32_t years = 2u + static_cast<uint32_t>(i % 3);
        p->word336 |= (years << 15) | (static_cast<uint32_t>(i % 10) << 10);
        for (uint32_t y = 1; y < years; ++y) p->contract[y] = p->contract[0];
    }

    w->SetCount(ROSTER_TABLE_POOL, 1);
    w->As<ROSTER_POOL_BLOCK>(ROSTER_TABLE_POOL, 0)->count = 4;
    for (int32_t i = 0; i < 4; ++i) w->RefRecord(ROSTER_TABLE_POOL, 0, 4u + 4u * i, ROSTER_TABLE_PLAYERS, 26 + i);

    w->SetCount(ROSTER_TABLE_UNIFORMS, SAMPLE_UNIFORMS);
    for (int32_t u = 0; u < SAMPLE_UNIFORMS; ++u) {
        UNIFORM_RECORD* uniform = w->As<UNIFORM_RECORD>(ROSTER_TABLE_UNIFORMS, u);
        uniform->teamNumber = static_cast<uint16_t>(SampleUniform_TeamId(u));
        uniform->away = static_cast<uint8_t>(u % 2);
        w->RefString(ROSTER_TABLE_UNIFORMS, u, 8, w->AddString(Numbered(u"uniform", u)));
    }

    RosterWriter_AddScheduleTemplates(w, 2);
    // Season lines to hand out: every player's current and playoff lines of a few seasons.
    w->SetCount(ROSTER_TABLE_SEASON_STATS, 8 * players);
    // One name the user typed, in the string area and on the edited-name list.
    w->RefString(ROSTER_TABLE_EDITED_NAMES, 0, 0, w->AddString(u"Zed", true));
}

void RosterWriter_BuildCreatedTeams(ROSTER_WRITER* w)
{
    // Players: 0-12 team id 5, 13-21 created team 800, 22-30 free created-team player slots.
    const int32_t players = 31, colleges = 3;
    FillCommon(w, 2, colleges, 5);
    STAFF_RECORD* staff = w->As<STAFF_RECORD>(ROSTER_TABLE_STAFF, 0);
    staff[0].teamId = 5;
    staff[1].word12 = 2;  // held by team 800
    staff[1].bytes28[0] = 4;
    staff[1].floats36[0] = 0.75f;
    staff[3].role = 1;
    staff[3].word12 = 2;
    staff[3].word64 = 77;
    staff[4].role = 1;
    w->SetCount(ROSTER_TABLE_PLAYER_EXT, players);
    w->SetCount(ROSTER_TABLE_PLAYERS, players);
    for (int32_t i = 0; i < players; ++i) FillPlayer(w, ROSTER_TABLE_PLAYERS, i, colleges, 13);
    for (int32_t i = 13; i < players; ++i) {
        PLAYER_RECORD* p = w->As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
        p->flags = static_cast<uint16_t>(PLAYER_FLAG_TEAM_SLOT | (i < 22 ? PLAYER_FLAG_IN_USE : 0u));
        p->weight += 0.5f;
        SetBufferedNames(w, i);
    }
    w->SetCount(ROSTER_TABLE_SECOND_PLAYERS, 5);
    for (int32_t i = 0; i < 5; ++i) FillPlayer(w, ROSTER_TABLE_SECOND_PLAYERS, i, colleges, 0);

    w->SetCount(ROSTER_TABLE_TEAMS, 3);
    FillTeam(w, 0, 5, 0, 0, 13, 0, 0);
    FillTeam(w, 1, 800, TEAM_KIND_CREATED, 13, 9, 1, 1);
    FillTeam(w, 2, 801, TEAM_KIND_CREATED, 0, 0, -1, -1);
    w->RefRecord(ROSTER_TABLE_TEAMS, 1, 268u + 4u * 3u, ROSTER_TABLE_STAFF, 3);
    // A bench group that names two of the players; the rest of the line-up stays empty.
    w->RefRecord(ROSTER_TABLE_TEAMS, 1, 332u, ROSTER_TABLE_PLAYERS, 20);
    w->RefRecord(ROSTER_TABLE_TEAMS, 1, 340u, ROSTER_TABLE_PLAYERS, 21);
    for (int32_t t = 1; t < 3; ++t) {
        TEAM_RECORD* team = w->As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
        team->leagueIndex = 0x7FFF;
        team->teamNumber = TEAM_CREATED_NUMBER;
        team->seasonCounters[0] = 12;
        team->seasonCounters[1] = 30;
        team->bytes256[3] = static_cast<uint8_t>(7 * t);
        team->float252 = 0.25f * static_cast<float>(t);
    }
    // A created team's strings live in buffers of 16, 4 and 12 characters.
    const std::u16string names[3][3] = {{u"Sky Hawks", u"SKY", u"Hawks"}, {u"New team", u"NEW", u"Team"}, {}};
    for (int32_t t = 1; t < 3; ++t) {
        std::u16string n1 = names[t - 1][0], n2 = names[t - 1][1], n3 = names[t - 1][2];
        n1.resize(15, u'\0');
        n2.resize(3, u'\0');
        n3.resize(11, u'\0');
        w->RefString(ROSTER_TABLE_TEAMS, t, 144, w->AddString(n1));
        w->RefString(ROSTER_TABLE_TEAMS, t, 148, w->AddString(n2));
        w->RefString(ROSTER_TABLE_TEAMS, t, 208, w->AddString(n3));
    }
    w->SetCount(ROSTER_TABLE_POOL, 1);
    w->RefString(ROSTER_TABLE_EDITED_NAMES, 0, 0, w->AddString(u"Zed", true));
}

namespace {

// Appends `add` zeroed records to a table, keeping the records before them; the old count.
int32_t GrowTable(ROSTER_WRITER* w, uint32_t table, int32_t add)
{
    const int32_t before = w->Count(table) > 0 ? w->Count(table) : 0;
    std::vector<uint8_t> kept(static_cast<size_t>(before) * Roster_GetTableStride(table));
    if (before > 0) std::memcpy(kept.data(), w->Record(table, 0), kept.size());
    w->SetCount(table, before + add);
    if (before > 0) std::memcpy(w->Record(table, 0), kept.data(), kept.size());
    return before;
}

}  // namespace

void RosterWriter_AddIdentityArenas(ROSTER_WRITER* w)
{
    // The arenas of the ten created-team identities follow the league's own: "s800" .. "s809".
    const int32_t before = GrowTable(w, ROSTER_TABLE_ARENAS, 10);
    for (int32_t n = 0; n < 10; ++n) {
        ARENA_RECORD* arena = w->As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, before + n);
        arena->arenaId = static_cast<uint16_t>(800 + n);
        arena->rimReaction = 1;
        std::u16string name = u"s80";
        name += static_cast<char16_t>(u'0' + n);
        for (uint32_t s = 0; s < ARENA_STRING_COUNT; ++s)
            w->RefString(ROSTER_TABLE_ARENAS, before + n, 4u * s, w->AddString(s == 0 ? name : Numbered(u"arena text ", 800 + n)));
    }
}

void RosterWriter_AddPracticeArena(ROSTER_WRITER* w)
{
    const int32_t at = GrowTable(w, ROSTER_TABLE_ARENAS, 1);
    ARENA_RECORD* arena = w->As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, at);
    arena->arenaId = ROSTER_PRACTICE_ARENA_ID;
    arena->kind = 1;
    arena->rimReaction = 1;
    for (uint32_t s = 0; s < ARENA_STRING_COUNT; ++s)
        w->RefString(ROSTER_TABLE_ARENAS, at, 4u * s, w->AddString(s == 0 ? std::u16string(u"Practice Gym") : Numbered(u"arena text ", ROSTER_PRACTICE_ARENA_ID)));
}

void RosterWriter_AddSigningSlots(ROSTER_WRITER* w, int32_t count)
{
    const int32_t before = GrowTable(w, ROSTER_TABLE_PLAYERS, count);
    for (int32_t i = before; i < before + count; ++i) {
        PLAYER_RECORD* p = w->As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
        p->flags = PLAYER_FLAG_TEAM_SLOT;
        p->playerId = static_cast<uint16_t>(1000 + i);  // a signed copy keeps the slot's own id
        for (int32_t s = 0; s < 23; ++s) p->seasonSlots[s] = -1;
        SetBufferedNames(w, i);
    }
}

void RosterWriter_FlagNameEntries(ROSTER_WRITER* w)
{
    for (int32_t c = 0; c < w->Count(ROSTER_TABLE_COLLEGES); c += 2) {
        const uint16_t flagged = 0x8000u;
        std::memcpy(w->Record(ROSTER_TABLE_COLLEGES, c) + 12, &flagged, sizeof flagged);
    }
}

void RosterWriter_BuildLarge(ROSTER_WRITER* w, int32_t players)
{
    const int32_t colleges = 200, teams = 30, perTeam = 13;
    FillCommon(w, teams, colleges, teams);
    w->SetCount(ROSTER_TABLE_PLAYER_EXT, players);
    w->SetCount(ROSTER_TABLE_PLAYERS, players);
    for (int32_t i = 0; i < players; ++i) FillPlayer(w, ROSTER_TABLE_PLAYERS, i, colleges, players);
    w->SetCount(ROSTER_TABLE_SECOND_PLAYERS, 50);
    for (int32_t i = 0; i < 50; ++i) FillPlayer(w, ROSTER_TABLE_SECOND_PLAYERS, i, colleges, 0);
    w->SetCount(ROSTER_TABLE_TEAMS, teams);
    for (int32_t t = 0; t < teams; ++t) FillTeam(w, t, static_cast<uint16_t>(1 + t), 0, t * perTeam, perTeam, t, t);
    w->SetCount(ROSTER_TABLE_POOL, 1);
    int32_t pooled = 0;
    for (int32_t i = teams * perTeam; i < players && pooled < static_cast<int32_t>(ROSTER_POOL_CAPACITY); ++i, ++pooled)
        w->RefRecord(ROSTER_TABLE_POOL, 0, 4u + 4u * pooled, ROSTER_TABLE_PLAYERS, i);
    w->As<ROSTER_POOL_BLOCK>(ROSTER_TABLE_POOL, 0)->count = pooled;
    w->SetCount(ROSTER_TABLE_SCHEDULE0, 1230);
    for (int32_t g = 0; g < 1230; ++g) {
        SCHEDULE_GAME* game = w->As<SCHEDULE_GAME>(ROSTER_TABLE_SCHEDULE0, g);
        game->date = PackDate(2008, 10 + g / 600, 1 + g % 28, 19, 0) | static_cast<uint32_t>(g % 16);
        game->home = static_cast<int16_t>(g % teams);
        game->away = static_cast<int16_t>((g + 1) % teams);
    }
    w->SetCount(ROSTER_TABLE_EDITED_NAMES, 64);
}

namespace {

// A team's home and away uniforms at records `first` and `first` + 1, wearing the sample
// uniform pictures `picture` and `picture` + 1.
void AddHomeAndAwayUniforms(ROSTER_WRITER* w, int32_t first, uint16_t teamId, int32_t picture)
{
    for (int32_t away = 0; away < 2; ++away) {
        UNIFORM_RECORD* uniform = w->As<UNIFORM_RECORD>(ROSTER_TABLE_UNIFORMS, first + away);
        uniform->teamNumber = teamId;
        uniform->away = static_cast<uint8_t>(away);
        w->RefString(ROSTER_TABLE_UNIFORMS, first + away, 8, w->AddString(Numbered(u"uniform", picture + away)));
    }
}

}  // namespace

void RosterWriter_AddStreetTeams(ROSTER_WRITER* w)
{
    const int32_t teams = GrowTable(w, ROSTER_TABLE_TEAMS, 2);
    const int32_t uniforms = GrowTable(w, ROSTER_TABLE_UNIFORMS, 4);
    static const char16_t* const kNames[2] = {u"Street Home", u"Street Away"};
    for (int32_t side = 0; side < 2; ++side) {
        const uint16_t id = static_cast<uint16_t>(ROSTER_STREET_HOME_ID + side);
        // Empty until a street game fills it with the picks: no players, arena or staff of its own.
        FillTeam(w, teams + side, id, side == 0 ? ROSTER_KIND_STREET_HOME : ROSTER_KIND_STREET_AWAY, 0, 0, -1, -1);
        w->RefString(ROSTER_TABLE_TEAMS, teams + side, 144, w->AddString(kNames[side]));
        w->RefString(ROSTER_TABLE_TEAMS, teams + side, 208, w->AddString(kNames[side]));
        AddHomeAndAwayUniforms(w, uniforms + 2 * side, id, 2 * side);
    }
}

void RosterWriter_AddAllStars(ROSTER_WRITER* w)
{
    // The clubs play in different conferences: the second club's group is of the other class.
    w->As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 1)->state = ROSTER_SAMPLE_SECOND_CONFERENCE_GROUP;
    const int32_t teams = GrowTable(w, ROSTER_TABLE_TEAMS, 2);
    const int32_t uniforms = GrowTable(w, ROSTER_TABLE_UNIFORMS, 4);
    static const char16_t* const kCities[2] = {u"East", u"West"};
    static const char16_t* const kShort[2] = {u"EAS", u"WES"};
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t t = teams + side;
        const uint16_t id = static_cast<uint16_t>(ROSTER_ALL_STAR_FIRST_ID + side);
        // Last season's stars until the calendar names this season's: the first twelve of the
        // conference's club, who keep their club as their team.
        FillTeam(w, t, id, ROSTER_KIND_ALL_STARS_A + static_cast<uint32_t>(side), 0, 0, side, -1);
        TEAM_RECORD* team = w->As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
        team->playerCount = ROSTER_ALL_STAR_PLAYERS;
        team->byte168 = ROSTER_ALL_STAR_GROUP;
        team->state = ROSTER_ALL_STAR_GROUP;
        for (int32_t i = 0; i < ROSTER_ALL_STAR_PLAYERS; ++i) {
            const int32_t p = kSampleTeamPlayers * side + i;
            w->RefRecord(ROSTER_TABLE_TEAMS, t, 4u * static_cast<uint32_t>(i), ROSTER_TABLE_PLAYERS, p);
            if (i < 5) w->RefRecord(ROSTER_TABLE_TEAMS, t, 312u + 4u * static_cast<uint32_t>(i), ROSTER_TABLE_PLAYERS, p);
        }
        w->RefString(ROSTER_TABLE_TEAMS, t, 144, w->AddString(kCities[side]));
        w->RefString(ROSTER_TABLE_TEAMS, t, 148, w->AddString(kShort[side]));
        w->RefString(ROSTER_TABLE_TEAMS, t, 208, w->AddString(u"All-Stars"));
        AddHomeAndAwayUniforms(w, uniforms + 2 * side, id, 2 * side);
    }
    // The all-star game: an evening without a game in the middle of each preset season, the first
    // squad at home. Its entry goes in date order.
    const int32_t games[3] = {ROSTER_SAMPLE_LONG_SEASON, ROSTER_SAMPLE_MIDDLE_SEASON, ROSTER_SAMPLE_SHORT_SEASON};
    for (int32_t k = 0; k < 3; ++k) {
        const uint32_t table = ROSTER_TABLE_SCHEDULE0 + static_cast<uint32_t>(k);
        const int32_t at = games[k] / 2;
        if (k != 0) GrowTable(w, table, 1);
        const int32_t count = w->Count(table);
        for (int32_t g = count - 1; g > at; --g)
            *w->As<SCHEDULE_GAME>(table, g) = *w->As<SCHEDULE_GAME>(table, g - 1);
        SCHEDULE_GAME* star = w->As<SCHEDULE_GAME>(table, at);
        const SCHEDULE_GAME* before = w->As<SCHEDULE_GAME>(table, at - 1);
        *star = SCHEDULE_GAME{};
        // Games come every other evening: the day after the one before is free.
        const uint32_t dayField = (before->date >> 16) & 0x1Fu;
        const uint32_t monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const uint32_t month = (before->date >> 21) & 0xFu, year = 2000u + (before->date >> 25);
        star->date = dayField < monthDays[month] ? before->date + (1u << 16)
                                                 : PackDate(month == 11 ? year + 1 : year, (month + 1) % 12, 1, 19, 30);
        star->home = ROSTER_ALL_STAR_HOME_INDEX;
        star->away = ROSTER_ALL_STAR_HOME_INDEX + 1;
    }
}

void RosterWriter_AddRotations(ROSTER_WRITER* w, int32_t teams)
{
    for (int32_t t = 0; t < teams; ++t) {
        for (int32_t i = 0; i < kSampleTeamPlayers; ++i) {
            PLAYER_RECORD* p = w->As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, kSampleTeamPlayers * t + i);
            p->word48 = static_cast<uint16_t>((p->word48 & ~0x7Fu) | kRotationMinutes[i]);
        }
    }
}

namespace {

// Three reference players a position: the five there, then a weak one (ratings 45-55) and a
// strong one (85-95) of each, so the league's players fall inside the fitted range.
constexpr int32_t kReferencePlayers = 15;
void AddReferencePlayers(ROSTER_WRITER* w)
{
    const int32_t before = GrowTable(w, ROSTER_TABLE_SECOND_PLAYERS, kReferencePlayers - w->Count(ROSTER_TABLE_SECOND_PLAYERS));
    for (int32_t i = before; i < kReferencePlayers; ++i) {
        FillPlayer(w, ROSTER_TABLE_SECOND_PLAYERS, i, w->Count(ROSTER_TABLE_COLLEGES), 0);
        PLAYER_RECORD* p = w->As<PLAYER_RECORD>(ROSTER_TABLE_SECOND_PLAYERS, i);
        const int32_t base = i < before + 5 ? 45 : 85;
        for (int32_t r = 0; r < 50; ++r) p->ratings[r] = static_cast<uint8_t>(base + (r * 7 + i) % 11);
    }
}

}  // namespace

void RosterWriter_BuildSampleFolder(ROSTER_WRITER* w)
{
    RosterWriter_BuildSample(w);
    // Ratings as the league plays them: each club's rotation, and reference players enough for
    // every position's ratings to be fitted to a range.
    RosterWriter_AddRotations(w, 2);
    AddReferencePlayers(w);
    // Creation in the sample league: the identities' arenas (then the franchise's practice gym), the
    // records team signings copy into and the name-table entries a created player's row offers.
    RosterWriter_AddIdentityArenas(w);
    RosterWriter_AddPracticeArena(w);
    RosterWriter_AddSigningSlots(w, 15);
    RosterWriter_FlagNameEntries(w);
    RosterWriter_AddStreetTeams(w);
    RosterWriter_AddAllStars(w);
}

std::vector<uint16_t> RosterWriter_ArenaIds(ROSTER_WRITER* w)
{
    std::vector<uint16_t> ids;
    for (int32_t a = 0; a < w->Count(ROSTER_TABLE_ARENAS); ++a) ids.push_back(w->As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, a)->arenaId);
    return ids;
}
