/*
 * Chooses recorded plays for themed highlight packages and turns the choice into a reel. A rule
 * table says which plays count; scoring a rule against players, pairs or teams finds its best
 * subject, which is cached until the cache is cleared. Building fills one shared list in g_package
 * from that subject, and the package reel then takes its clips from the list in order, so a list
 * must be built before the reel is created and left alone while it plays. Further down, the clip
 * start and end times are worked out from sub-entries or game events, and the replay wipes are
 * picked. The last function hooks these parts into the reel's slots.
 */
#include "basketball/code/highlightpackage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "common/code/content/highlight.h"
#include "common/code/menus/eventstore.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/clipstore.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/resourceref.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/roster/ratingslots.h"
#include "common/code/roster/seasonqueries.h"

// Presentation blocks are copied out of a REEL_MARKER by size and later read back through a cast
// to REEL_MARKER, so the two layouts have to stay the same length.
static_assert(sizeof(REEL_MARKER) == PACKAGE_PRESENTATION_WORDS * 4, "a presentation block is a sub-entry");

namespace {

// ---- The rule table ----

int32_t BuildBestRecent(TEAM_RECORD*, GAME_PLAYER*, GAME_PLAYER*, int32_t, int32_t build, int32_t count);

// A criterion that counts plays. Zero for the type or for a role means it is not tested, so C(2,
// 0, 2, 0) asks for at least two plays with a participant of role 2, whatever their type. A least
// number of 0 can't block the rule, but its plays still count towards the total.
constexpr PACKAGE_CRITERION C(int32_t min, int32_t type, int32_t roleA, int32_t roleB)
{
    return PACKAGE_CRITERION{1, nullptr, 0.0f, min, type, roleA, roleB};
}
// A chance criterion selects no plays: CriterionMatches turns it away, and with a least number of
// 0 it can't stop the rule from passing. Its one effect is the bonus draw when the list is built.
constexpr PACKAGE_CRITERION Chance(float chance) { return PACKAGE_CRITERION{1, nullptr, chance, 0, 0, 0, 0}; }
// Hands the rule to its own builder, which is called with build 0 to ask whether it can deliver
// and with build 1 to fill the list. List building looks for a builder in the first criterion
// only, so it has to stand there.
constexpr PACKAGE_CRITERION Own(PACKAGE_BUILDER builder) { return PACKAGE_CRITERION{1, builder, 0.0f, 0, 0, 0, 0}; }

//                       title        kind period min  criteria
const PACKAGE_RULE kRules[PACKAGE_RULE_COUNT] = {
    {0, 0, 0, 0, {}},
    {0xF4AE9D53u, 1, 0, 1, {Own(BuildBestRecent)}},
    {0x59F353E3u, 1, 1, 2, {Own(Package_BuildMixed)}},
    {0x7BC16E61u, 1, 0, 2, {Own(Package_BuildMixed)}},
    {0xA234F25Du, 1, 0, 1, {Own(Package_BuildFlagged)}},
    {0xDAC82DC5u, 1, 0, 2, {C(2, 0, 2, 0)}},
    {0x21EC91A5u, 4, 0, 2, {C(2, 0, 2, 0)}},
    {0x21EC91A5u, 4, 1, 2, {C(2, 0, 2, 0)}},
    {0x2CC48D1Du, 2, 0, 3, {C(4, 0, 2, 0), Chance(0.7f)}},
    {0x2CC48D1Du, 2, 1, 3, {C(4, 0, 2, 0), Chance(0.7f)}},
    {0x48A3BC01u, 2, 0, 3, {C(1, 9, 0, 0), C(0, 10, 0, 0), Chance(0.7f)}},
    {0x56166C6Du, 2, 0, 3, {C(0, 8, 0, 0), Chance(0.7f)}},
    {0x56166C6Du, 2, 1, 3, {C(0, 8, 0, 0), Chance(0.7f)}},
    {0x999A57EFu, 4, 0, 3, {C(0, 9, 0, 0), C(0, 10, 0, 0)}},
    {0x212B6423u, 2, 0, 3, {C(3, 7, 0, 0), Chance(0.3f)}},
    {0xF6AEFC2Bu, 2, 0, 3, {C(3, 10, 0, 0), Chance(0.7f)}},
    {0xF6AEFC2Bu, 2, 1, 3, {C(3, 10, 0, 0), Chance(0.7f)}},
    {0x55CE85B5u, 4, 0, 3, {C(3, 10, 0, 0)}},
    {0x55CE85B5u, 4, 1, 3, {C(3, 10, 0, 0)}},
    {0xB99BF5E3u, 2, 0, 3, {C(3, 0, 6, 0)}},
    {0xB99BF5E3u, 2, 1, 3, {C(3, 0, 6, 0)}},
    {0x0A9940BDu, 2, 0, 3, {C(3, 0, 5, 0), Chance(0.2f)}},
    {0x0A9940BDu, 2, 1, 3, {C(3, 0, 5, 0), Chance(0.2f)}},
    {0x237E455Fu, 4, 0, 3, {C(3, 0, 5, 0)}},
    {0x55F98605u, 4, 0, 3, {C(3, 0, 17, 0)}},
    {0xF3C21927u, 2, 0, 3, {C(3, 0, 17, 0), Chance(0.5f)}},
    {0xF3C21927u, 2, 1, 3, {C(3, 0, 17, 0), Chance(0.5f)}},
    {0xAB06F6C3u, 2, 0, 3, {C(3, 0, 5, 14)}},
    {0xA06155DDu, 2, 0, 3, {C(3, 18, 0, 0)}},
    {0xA06155DDu, 2, 1, 3, {C(3, 18, 0, 0)}},
    {0x000E4B05u, 2, 0, 3, {C(3, 19, 0, 0)}},
    {0x000E4B05u, 2, 1, 3, {C(3, 19, 0, 0)}},
    {0xF967192Bu, 2, 0, 3, {C(0, 18, 0, 0), C(0, 19, 0, 0)}},
    {0xF44F0593u, 4, 0, 3, {C(0, 18, 0, 0), C(0, 19, 0, 0)}},
    {0xF44F0593u, 4, 1, 3, {C(0, 18, 0, 0), C(0, 19, 0, 0)}},
    {0x57CA535Fu, 2, 0, 3, {C(1, 0, 2, 0), C(1, 0, 6, 0), Chance(0.3f)}},
    {0xA15C3237u, 2, 0, 3, {C(1, 0, 2, 0), C(1, 0, 5, 0), Chance(0.3f)}},
    {0x59B9B2A7u, 2, 0, 3, {C(1, 0, 2, 0), C(1, 18, 0, 0), Chance(0.3f)}},
    {0x3F1D8581u, 2, 0, 3, {C(1, 0, 2, 0), C(1, 19, 0, 0), Chance(0.3f)}},
    {0x88563183u, 2, 0, 3, {C(3, 0, 3, 0), Chance(0.6f)}},
    {0x88563183u, 2, 1, 3, {C(3, 0, 3, 0), Chance(0.6f)}},
    {0x92E8FD6Fu, 4, 0, 3, {C(3, 0, 3, 0)}},
    {0x92E8FD6Fu, 4, 1, 3, {C(3, 0, 3, 0)}},
    {0x4713103Bu, 2, 0, 3, {C(3, 0, 7, 0)}},
    {0xE40531EBu, 4, 0, 3, {C(3, 0, 7, 0)}},
    {0xE40531EBu, 4, 1, 3, {C(3, 0, 7, 0)}},
    {0x432C5B7Fu, 2, 0, 4, {C(1, 0, 2, 0), C(1, 0, 6, 0), C(1, 18, 0, 0), C(1, 19, 0, 0), Chance(0.8f)}},
    {0x432C5B7Fu, 2, 1, 4, {C(1, 0, 2, 0), C(1, 0, 6, 0), C(1, 18, 0, 0), C(1, 19, 0, 0), Chance(0.8f)}},
    {0x7A46EFF9u, 2, 0, 1, {C(0, 0, 2, 0), C(0, 18, 0, 0), C(0, 19, 0, 0), C(0, 0, 5, 0), Chance(0.8f)}},
    {0xCB19C263u, 3, 0, 3, {C(3, 0, 2, 5)}},
    {0x4352FEF1u, 3, 0, 3, {C(1, 0, 2, 0)}},
    {0x406A7173u, 3, 0, 3, {C(1, 18, 0, 0), C(1, 19, 0, 0)}},
    {0xC48A2D83u, 3, 0, 3, {C(1, 18, 0, 0)}},
    {0xF1C3C62Bu, 4, 0, 3, {C(0, 7, 12, 0), C(0, 8, 12, 0)}},
    {0xF1C3C62Bu, 4, 1, 3, {C(0, 7, 12, 0), C(0, 8, 12, 0)}},
    {0xF791968Bu, 2, 0, 3, {C(1, 20, 0, 0), C(1, 21, 0, 0)}},
    {0xB238DA67u, 2, 0, 3, {C(3, 20, 0, 0)}},
    {0x50D26C61u, 4, 0, 3, {C(3, 20, 0, 0)}},
    {0xF791968Bu, 4, 0, 3, {C(3, 21, 0, 0)}},
    {0xE7E950D9u, 1, 0, 1, {Own(Package_BuildTeamTopPlays)}},
};
static_assert(sizeof(kRules) / sizeof(kRules[0]) == PACKAGE_RULE_COUNT);

// The remembered answer of one rule's subject search. All zero means not searched yet, which is
// why clearing the cache can be a plain memset.
struct SUBJECT_CACHE {
    // Set apart from found so that a search without a result is remembered too and not repeated on
    // the next question.
    int32_t computed;
    int32_t found;
    TEAM_RECORD* team;
    GAME_PLAYER* playerA;
    GAME_PLAYER* playerB;
};

// The one package of the module: the list, what it was built for, and its display. Since the reel
// reads its clip times from here by clip index, the order of entries and the order of the reel's
// clips have to agree.
struct PACKAGE_STATE {
    PACKAGE_ENTRY entries[PACKAGE_LIST_MAX];
    int32_t count;
    int32_t rule;
    // The subject of the last HighlightPackage_BuildFor. Single entries may carry other players or
    // teams, as a mixed package does.
    TEAM_RECORD* team;
    GAME_PLAYER* playerA;
    GAME_PLAYER* playerB;
    int32_t displayed;
    void* displayObject;
    float displayValue;
    // The reel last made by PackageReel_Create. Its destructor clears the whole state, this
    // pointer included, but only while it still points to that reel.
    HIGHLIGHT_PACKAGE_REEL* reel;
};

PACKAGE_STATE g_package;
// Shared by all calls of ReplayWipe_GetResource, which hand out its address. The next call
// overwrites it, so a caller has to use the result before asking for another wipe.
RESOURCE_REF g_wipe;

// The replay wipes: their overlay layouts and sound cues.
constexpr char16_t kWipeOutCue[] = u"Ambient: Replay Wipe Out";
constexpr char16_t kFinalsWipeCue[] = u"Ambient: Finals Replay Wipe";
constexpr char16_t kPlayoffsWipeCue[] = u"Ambient: Playoffs Replay Wipe";
// The arena sponsor's halftime logo wipe plays its own cue.
constexpr char16_t kSponsorWipeCue[] = u"Ambient: Halftime Sponsor Wipe";
constexpr uint32_t kWipeStreet = 0xFA2FCB26u;
constexpr uint32_t kWipeOut = 0x7A8E4B96u;
constexpr uint32_t kWipeSponsor = 0xB29CD92Fu;
constexpr uint32_t kWipeExhibition = 0xF30C3F13u;
constexpr uint32_t kWipeFinals = 0xF47EF103u;
constexpr uint32_t kWipePlayoffs = 0x1B972C87u;
constexpr uint32_t kClipboardFlash = 0x96FFFFFFu;
SUBJECT_CACHE g_subjects[PACKAGE_RULE_COUNT];

// Row 0 is the blank row and counts as no rule, so a rule number of 0 can stand for none
// throughout.
bool ValidRule(int32_t rule) { return rule > 0 && rule < PACKAGE_RULE_COUNT; }
// A play a package may show: recorded, and its clip there to load (in a lock-step game only the
// clips every console saved).
bool PlayValid(int32_t play) { return ReelEntry_IsValid(play) && ClipStore_IsClipAvailable(play); }
// The play's attribute list holds the attribute (a sub-entry of that kind).
bool HasAttribute(int32_t play, int32_t attribute)
{
    for (int32_t k = 0; k < ReelEntry_GetMarkerCount(play); ++k)
        if (ReelEntry_GetMarker(play, k)->a == attribute) return true;
    return false;
}
bool InList(int32_t i) { return i >= 0 && i < g_package.count; }
// Reel entries past HIGHLIGHT_MAX_ENTRIES are not looked at. The loops over plays go through this
// bound.
int32_t PlayCount() { return std::min<int32_t>(ReelEntry_GetCount(), HIGHLIGHT_MAX_ENTRIES); }
// One draw scaled onto the span from a to b: a draw of 0.25 makes R(0.5f, 1.5f) give 0.75. It
// takes from the shared generator, so adding or removing a call shifts the draws that come after
// it.
float R(float a, float b) { return a + Rand_GlobalNextFloat() * (b - a); }

GAME_PLAYER* ParticipantPlayerOfRole(int32_t play, int32_t role)
{
    // A negative index means the play has no participant of that role; the null that results is
    // then compared with the subject like another player would be.
    const int32_t k = ReelEntry_FindParticipant(play, role);
    return k >= 0 ? ReelEntry_GetParticipantPlayer(play, k) : nullptr;
}

TEAM_RECORD* ParticipantTeamOfRole(int32_t play, int32_t role)
{
    const int32_t k = ReelEntry_FindParticipant(play, role);
    return k >= 0 ? ReelEntry_GetParticipantTeam(play, k) : nullptr;
}

// ---- Matching ----

bool SubjectFits(int32_t kind, const GAME_PLAYER* who, const TEAM_RECORD* team, GAME_PLAYER* a, GAME_PLAYER* b,
                 TEAM_RECORD* subjectTeam)
{
    // Which side of the comparison matters depends on the kind: players for a player or a pair,
    // the team for a team. Rules without a subject land in the default and take the play from
    // whoever made it.
    switch (kind) {
    case PACKAGE_KIND_PLAYER: return who == a;
    case PACKAGE_KIND_PAIR: return who == a || who == b;
    case PACKAGE_KIND_TEAM: return team == subjectTeam;
    default: return true;
    }
}

// Whether one play satisfies one criterion for the given subject. Every named condition has to
// hold together: for C(3, 0, 5, 14) the play needs participants of both role 5 and role 14, and
// each of them has to fit the subject.
bool CriterionMatches(const PACKAGE_RULE& r, const PACKAGE_CRITERION& c, int32_t play, TEAM_RECORD* team,
                      GAME_PLAYER* a, GAME_PLAYER* b)
{
    if (!c.present) return false;
    // A rule with its own builder takes every play here, before the validity check; callers that
    // count plays therefore test PlayValid themselves.
    if (c.builder != nullptr) return true;
    if (c.bonusChance > 0.0f) return false;
    if (!PlayValid(play)) return false;
    if (r.thisPeriodOnly && !Package_IsPlayInPeriod(play, 1)) return false;
    if (c.playType != 0 && ReelEntry_GetValue(play) != c.playType) return false;
    if (c.roleA != 0 && !ReelEntry_HasParticipant(play, c.roleA)) return false;
    if (c.roleB != 0 && !ReelEntry_HasParticipant(play, c.roleB)) return false;
    // The play's own player and team are compared only when the criterion names a type. With roles
    // alone the subject is tested through the participants below, so a play credited to someone
    // else can still count for him.
    if (c.playType != 0 && !SubjectFits(r.subjectKind, ReelEntry_GetPlayer(play), ReelEntry_GetTeam(play), a, b, team))
        return false;
    for (const int32_t role : {c.roleA, c.roleB}) {
        if (role == 0) continue;
        if (!SubjectFits(r.subjectKind, ParticipantPlayerOfRole(play, role), ParticipantTeamOfRole(play, role), a, b, team))
            return false;
    }
    return true;
}

// The criteria are alternatives here, while PackageRule_Score demands that each one reaches its
// least number. A play that meets two criteria is still one match.
bool MatchesAny(const PACKAGE_RULE& r, int32_t play, TEAM_RECORD* team, GAME_PLAYER* a, GAME_PLAYER* b)
{
    for (const PACKAGE_CRITERION& c : r.criteria)
        if (CriterionMatches(r, c, play, team, a, b)) return true;
    return false;
}

// The test of one criterion over the whole reel. Unused places in the criteria array pass, so that
// a rule with two criteria is not held back by the empty rest.
bool CriterionPasses(const PACKAGE_RULE& r, int32_t rule, const PACKAGE_CRITERION& c, TEAM_RECORD* team,
                     GAME_PLAYER* a, GAME_PLAYER* b)
{
    if (!c.present) return true;
    // Build 0 and count 0 make this a question only; the builder must leave the list as it is.
    if (c.builder != nullptr) return c.builder(team, a, b, rule, 0, 0) != 0;
    int32_t n = 0;
    for (int32_t play = 0; play < PlayCount(); ++play)
        if (PlayValid(play) && CriterionMatches(r, c, play, team, a, b)) ++n;
    return n >= c.minMatches;
}

// Guards against a subject of the wrong shape before plays are counted. A rule without a subject
// wants all three null, and a player rule refuses a second player, so a pair can't score on it.
bool KindFits(int32_t kind, TEAM_RECORD* team, GAME_PLAYER* a, GAME_PLAYER* b)
{
    switch (kind) {
    case PACKAGE_KIND_NONE: return team == nullptr && a == nullptr && b == nullptr;
    case PACKAGE_KIND_PLAYER: return a != nullptr && b == nullptr;
    case PACKAGE_KIND_PAIR: return a != nullptr && b != nullptr;
    case PACKAGE_KIND_TEAM: return team != nullptr;
    default: return false;
    }
}

// ---- The game's players ----

int32_t SideOf(const GAME_PLAYER* p)
{
    const int32_t i = GameData_GetPlayerIndex(&p->copy);
    // The index alone doesn't tell the side, so the player at that index of side 1 is compared
    // with p itself. Whoever is not found there counts as side 0, a player without an index
    // included.
    return i >= 0 && GameData_GetPlayer(1, i) == p ? 1 : 0;
}

int32_t PlayersOfSide(int32_t side, GAME_PLAYER** out, int32_t most)
{
    int32_t n = 0;
    // Walks the players of both sides and keeps those of one. The bound on n protects the caller's
    // array, and players beyond it are dropped.
    for (GAME_PLAYER* p = GameData_GetPlayers(); p != nullptr && n < most; p = GameData_GetNextPlayer(p))
        if (SideOf(p) == side) out[n++] = p;
    return n;
}

TEAM_RECORD* TeamOfSide(int32_t side) { return side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// ---- List helpers ----

bool Listed(int32_t play)
{
    for (int32_t i = 0; i < g_package.count; ++i)
        if (g_package.entries[i].reelEntry == play) return true;
    return false;
}

// The best unlisted valid play that passes `accept`; -1 when none.
template <typename F>
int32_t BestUnlisted(int32_t mode, F&& accept)
{
    int32_t best = -1;
    for (int32_t play = 0; play < PlayCount(); ++play) {
        // The list check keeps a play from being picked twice in one package, and accept runs last
        // because it is the costlier test.
        if (!PlayValid(play) || Listed(play) || !accept(play)) continue;
        // PackageList_BetterPlay settles equal values in favour of the higher index, so the result
        // doesn't depend on the order of this loop.
        if (best < 0 || PackageList_BetterPlay(play, best, mode)) best = play;
    }
    return best;
}

}  // namespace

// ---- Rules ----

const PACKAGE_RULE* PackageRule_Get(int32_t rule) { return ValidRule(rule) ? &kRules[rule] : nullptr; }

// How well the rule suits this subject: the number of plays that match it, or 0 when it can't be
// offered. The checks run from the shape of the subject over the criteria to the total, and a
// failure at one of them ends the scoring.
int32_t PackageRule_Score(TEAM_RECORD* team, GAME_PLAYER* a, GAME_PLAYER* b, int32_t rule)
{
    if (!ValidRule(rule)) return 0;
    const PACKAGE_RULE& r = kRules[rule];
    if (!KindFits(r.subjectKind, team, a, b)) return 0;
    for (const PACKAGE_CRITERION& c : r.criteria)
        if (!CriterionPasses(r, rule, c, team, a, b)) return 0;
    int32_t count = 0;
    for (int32_t play = 0; play < PlayCount(); ++play) {
        if (!PlayValid(play)) continue;
        // Counts plays, not criteria met, so two criteria matched by the same play add one to the
        // score.
        if (MatchesAny(r, play, team, a, b)) ++count;
        if (r.subjectKind == PACKAGE_KIND_PAIR) {
            const bool first = MatchesAny(r, play, team, a, nullptr);
            const bool second = MatchesAny(r, play, team, nullptr, b);
            if (first != second) return 0;
        }
    }
    // Too few plays count as none: with minClips 3, two matches give 0 and three give 3.
    return count >= r.minClips ? count : 0;
}

int32_t PackageRule_Matches(TEAM_RECORD* team, GAME_PLAYER* a, GAME_PLAYER* b, int32_t rule)
{
    return PackageRule_Score(team, a, b, rule) > 0 ? 1 : 0;
}

uint32_t PackageRule_GetTitle(uint32_t* text, int32_t rule)
{
    // Row 0 and numbers outside the table give title 0, and the text pointer may be null when only
    // the return value is wanted.
    const uint32_t id = ValidRule(rule) ? kRules[rule].title : 0;
    if (text != nullptr) *text = id;
    return id;
}

// Scores every candidate the rule's kind allows and keeps the highest in the cache. It always
// searches anew and overwrites the old answer; Subject is the way in that reuses it.
int32_t PackageRule_FindSubject(int32_t rule)
{
    if (!ValidRule(rule)) return 0;
    SUBJECT_CACHE& cache = g_subjects[rule];
    const PACKAGE_RULE& r = kRules[rule];
    int32_t best = 0;
    TEAM_RECORD* team = nullptr;
    GAME_PLAYER* a = nullptr;
    GAME_PLAYER* b = nullptr;
    // Takes a candidate with a strictly higher score, or on a tie with one half chance against the
    // one held so far. A score of 0 is never taken. Of three equal candidates the last ends up
    // chosen half the time and the first two a quarter each.
    auto consider = [&](int32_t score, TEAM_RECORD* t, GAME_PLAYER* pa, GAME_PLAYER* pb, bool homeToss) {
        bool take = score > best;
        if (!take && score == best && score > 0)
            take = homeToss ? Rand_GlobalNextFloat() < 0.5f : (Rand_GlobalNext64() & 1u) != 0;
        if (take) {
            best = score;
            team = t;
            a = pa;
            b = pb;
        }
    };
    switch (r.subjectKind) {
    // There is nobody to choose between, so the cache only records that the rule works and keeps
    // its three pointers null.
    case PACKAGE_KIND_NONE: best = PackageRule_Score(nullptr, nullptr, nullptr, rule); break;
    case PACKAGE_KIND_PLAYER:
        for (int32_t side = 0; side < 2; ++side) {
            GAME_PLAYER* players[32];
            const int32_t n = PlayersOfSide(side, players, 32);
            for (int32_t i = 0; i < n; ++i) consider(PackageRule_Score(nullptr, players[i], nullptr, rule), nullptr, players[i], nullptr, side == 0);
        }
        break;
    case PACKAGE_KIND_PAIR:
        // Pairs are formed within one side only, and with j starting after i each two players are
        // scored once, the one earlier in the list as player A.
        for (int32_t side = 0; side < 2; ++side) {
            GAME_PLAYER* players[32];
            const int32_t n = PlayersOfSide(side, players, 32);
            for (int32_t i = 0; i < n; ++i)
                for (int32_t j = i + 1; j < n; ++j)
                    consider(PackageRule_Score(nullptr, players[i], players[j], rule), nullptr, players[i], players[j], false);
        }
        break;
    case PACKAGE_KIND_TEAM:
        consider(PackageRule_Score(TeamOfSide(0), nullptr, nullptr, rule), TeamOfSide(0), nullptr, nullptr, false);
        consider(PackageRule_Score(TeamOfSide(1), nullptr, nullptr, rule), TeamOfSide(1), nullptr, nullptr, false);
        break;
    default: break;
    }
    // Marked as computed even when nothing scored. Plays recorded later don't change the answer
    // until PackageRules_ClearCache runs.
    cache.computed = 1;
    cache.found = best > 0 ? 1 : 0;
    cache.team = team;
    cache.playerA = a;
    cache.playerB = b;
    return cache.found;
}

namespace {

// The cached subject, searched for on the first question. Null covers both a bad rule number and a
// rule that found nobody.
const SUBJECT_CACHE* Subject(int32_t rule)
{
    if (!ValidRule(rule)) return nullptr;
    if (!g_subjects[rule].computed) PackageRule_FindSubject(rule);
    return g_subjects[rule].found ? &g_subjects[rule] : nullptr;
}

}  // namespace

// The first call may run the search; the second finds the cache filled, so both see the same
// subject even where a tie was settled by chance.
TEAM_RECORD* PackageRule_GetSubjectTeam(int32_t rule) { return Subject(rule) != nullptr ? Subject(rule)->team : nullptr; }
GAME_PLAYER* PackageRule_GetSubjectPlayerA(int32_t rule) { return Subject(rule) != nullptr ? Subject(rule)->playerA : nullptr; }
GAME_PLAYER* PackageRule_GetSubjectPlayerB(int32_t rule) { return Subject(rule) != nullptr ? Subject(rule)->playerB : nullptr; }
// After this the next question about a rule searches again, and a tie may then fall to a different
// subject.
void PackageRules_ClearCache() { std::memset(g_subjects, 0, sizeof g_subjects); }

// ---- Building ----

int32_t PackageList_BetterPlay(int32_t a, int32_t b, int32_t mode)
{
    // An unusable play never wins and loses to a usable one. This comes before the modes, so that
    // no score or clock is read for a play that can't be shown.
    if (!PlayValid(a)) return 0;
    if (!PlayValid(b)) return 1;
    float va = 0.0f, vb = 0.0f;
    switch (mode) {
    case 0:
        va = ReelEntry_GetScore(a);
        vb = ReelEntry_GetScore(b);
        break;
    // Mode 1 goes by index alone, the later play first.
    case 1: return a > b ? 1 : 0;
    default: {
        // The other modes charge a tenth of a point for each second of game clock since the play.
        // A play of score 5 from 20 seconds ago is worth 3 and loses to a fresh one of score 4.
        const float now = GameClock_GetElapsedCapped();
        va = ReelEntry_GetScore(a) - (now - ReelEntry_GetClockCapped(a)) * 0.1f;
        vb = ReelEntry_GetScore(b) - (now - ReelEntry_GetClockCapped(b)) * 0.1f;
        break;
    }
    }
    // Equal values fall to the later play. That gives two different plays a definite order,
    // without which picking the best would depend on the order of the search.
    if (va != vb) return va > vb ? 1 : 0;
    return a > b ? 1 : 0;
}

int32_t PackageList_AddBestRecent(int32_t add, int32_t n)
{
    // Newest first: an older play replaces the best only with a higher value.
    int32_t best = -1;
    for (int32_t play = PlayCount() - 1; play >= 0; --play) {
        if (!PlayValid(play)) continue;
        if (best < 0 || PackageList_BetterPlay(play, best, 2)) best = play;
    }
    if (best < 0) return 0;
    // Without add the function only answers whether there is a play to show. With it the same play
    // goes in n times, or until the list is full.
    if (add)
        for (int32_t i = 0; i < n && g_package.count < PACKAGE_LIST_MAX; ++i) PackageList_Append(best);
    return 1;
}

// Fills the list for a given subject in stages: the least number for each criterion, the best of
// the rest, a swap round for variety, the sort, and the bonus play. It adds to what is already
// listed, so callers clear the list first.
int32_t PackageList_BuildForSubject(TEAM_RECORD* team, GAME_PLAYER* a, GAME_PLAYER* b, int32_t rule, int32_t mode,
                                    int32_t maxClips)
{
    if (!ValidRule(rule)) return 0;
    const PACKAGE_RULE& r = kRules[rule];
    // A builder of the rule's own replaces all the stages below. Its yes or no is dropped, and the
    // caller gets the length of the list.
    if (r.criteria[0].builder != nullptr) {
        r.criteria[0].builder(team, a, b, rule, 1, maxClips);
        return g_package.count;
    }
    maxClips = std::min<int32_t>(maxClips, PACKAGE_LIST_MAX);
    bool bonus = false;
    for (const PACKAGE_CRITERION& c : r.criteria) {
        if (!c.present || !(c.bonusChance > 0.0f)) continue;
        // The draw is made up front because a won bonus also limits the normal clips: a request
        // for 20 becomes 15, and the bonus play comes on top. A request below 15 stays as it is.
        if (Rand_GlobalNextFloat() < c.bonusChance) {
            bonus = true;
            maxClips = std::min(maxClips, 15);
            break;
        }
    }
    // Minimums first: each criterion gets its least number of plays.
    for (int32_t k = 0; k < PACKAGE_CRITERIA; ++k) {
        const PACKAGE_CRITERION& c = r.criteria[k];
        if (!c.present || c.builder != nullptr || c.bonusChance > 0.0f) continue;
        // Counts over the whole list, so a play added for an earlier criterion also serves this
        // one when it matches, and fewer new plays are needed.
        auto picked = [&] {
            int32_t n = 0;
            for (int32_t i = 0; i < g_package.count; ++i)
                if (CriterionMatches(r, c, g_package.entries[i].reelEntry, team, a, b)) ++n;
            return n;
        };
        while (picked() < c.minMatches && g_package.count < PACKAGE_LIST_MAX) {
            const int32_t play = BestUnlisted(mode, [&](int32_t p) { return CriterionMatches(r, c, p, team, a, b); });
            // Running out of plays is not an error here; the stage below still tries to reach
            // minClips.
            if (play < 0) break;
            // The criterion knows which roles it asked for, so they are stored directly instead of
            // being looked up among the participants.
            PackageList_AddWithRoles(play, c.roleA, c.roleB, a, b, team);
        }
    }
    // Then the best of the rest; plays repeat in list order when too few are left for minClips.
    const int32_t goal = std::min<int32_t>(std::max(maxClips, r.minClips), PACKAGE_LIST_MAX);
    int32_t cursor = 0;
    while (g_package.count < goal) {
        const int32_t play = BestUnlisted(mode, [&](int32_t p) { return MatchesAny(r, p, team, a, b); });
        if (play >= 0) {
            PackageList_Add(play, a, b, team, rule);
            continue;
        }
        // With nothing listed there is nothing to repeat, and the copying below needs at least one
        // entry.
        if (g_package.count == 0) return 0;
        if (g_package.count >= r.minClips) break;
        // Copied by value because source and target lie in the same array. The cursor advances as
        // fast as the list grows and so stays behind its end: two plays with minClips 4 become
        // first, second, first, second.
        const PACKAGE_ENTRY again = g_package.entries[cursor++];
        g_package.entries[g_package.count++] = again;
    }
    // A pair alternates its players, a team spreads its plays over players, where the list allows.
    auto playerOf = [](int32_t i) { return ReelEntry_GetPlayer(g_package.entries[i].reelEntry); };
    // Replacing entry i's play by p keeps every criterion that would lose a match above its least.
    auto keepsMinimums = [&](int32_t i, int32_t p) {
        // Only a criterion met by the old play and not by the new one can lose a match. The count
        // includes the old play, so it has to be above the least number: three matches with a
        // least of 3 refuse the exchange, four allow it.
        for (const PACKAGE_CRITERION& c : r.criteria) {
            if (!c.present || c.builder != nullptr || c.bonusChance > 0.0f) continue;
            if (!CriterionMatches(r, c, g_package.entries[i].reelEntry, team, a, b) || CriterionMatches(r, c, p, team, a, b))
                continue;
            int32_t n = 0;
            for (int32_t k = 0; k < g_package.count; ++k)
                if (CriterionMatches(r, c, g_package.entries[k].reelEntry, team, a, b)) ++n;
            if (n <= c.minMatches) return false;
        }
        return true;
    };
    if (r.subjectKind == PACKAGE_KIND_PAIR) {
        for (int32_t i = 1; i < g_package.count; ++i) {
            // After a play of A the next should be B's; after B's, or a play of neither, it should
            // be A's.
            GAME_PLAYER* expected = playerOf(i - 1) == a ? b : a;
            // The search starts at i itself, so an entry that already fits is swapped with itself
            // and stays.
            int32_t j = i;
            while (j < g_package.count && playerOf(j) != expected) ++j;
            if (j < g_package.count) {
                PackageList_Swap(i, j);
                continue;
            }
            // No later entry of the wanted player is left, so an unlisted play of his may replace
            // this one, provided the least numbers survive it.
            const int32_t p = BestUnlisted(mode, [&](int32_t q) {
                return ReelEntry_GetPlayer(q) == expected && MatchesAny(r, q, team, a, b);
            });
            if (p >= 0 && keepsMinimums(i, p)) PackageList_Set(i, p, a, b, team, rule);
        }
    } else if (r.subjectKind == PACKAGE_KIND_TEAM) {
        // Brings a play by a different player forward whenever two neighbours share one. If the
        // rest of the list is all by the same player, it is left as it stands.
        for (int32_t i = 1; i < g_package.count; ++i) {
            int32_t j = i;
            while (j < g_package.count && playerOf(j) == playerOf(i - 1)) ++j;
            if (j < g_package.count) PackageList_Swap(i, j);
        }
        // A team package aims for three different players, or as many as it has entries when there
        // are fewer.
        const int32_t wanted = std::min<int32_t>(g_package.count, 3);
        for (int32_t round = 0; round < PACKAGE_LIST_MAX; ++round) {
            GAME_PLAYER* tracked[3] = {nullptr, nullptr, nullptr};
            int32_t times[3] = {0, 0, 0};
            int32_t distinct = 0;
            for (int32_t i = 0; i < g_package.count; ++i) {
                int32_t t = 0;
                while (t < distinct && tracked[t] != playerOf(i)) ++t;
                // Three players are tracked at most. A fourth ends with t at 3 and is not counted,
                // which does no harm because the goal is met by then.
                if (t == distinct && distinct < 3) tracked[distinct++] = playerOf(i);
                if (t < distinct) ++times[t];
            }
            if (distinct >= wanted) break;
            // Only a player with two or more entries can give one up, or the exchange would lose a
            // player while gaining one. On equal numbers the player met first in the list gives
            // way.
            int32_t most = -1;
            for (int32_t t = 0; t < distinct; ++t)
                if (times[t] >= 2 && (most < 0 || times[t] > times[most])) most = t;
            if (most < 0) break;
            const int32_t p = BestUnlisted(mode, [&](int32_t q) {
                for (int32_t t = 0; t < distinct; ++t)
                    if (ReelEntry_GetPlayer(q) == tracked[t]) return false;
                return MatchesAny(r, q, team, a, b);
            });
            // The second entry of that player is the one replaced; his first stays in the package.
            int32_t second = -1;
            for (int32_t i = 0, seen = 0; i < g_package.count && second < 0; ++i)
                if (playerOf(i) == tracked[most] && ++seen == 2) second = i;
            if (p < 0 || second < 0 || !keepsMinimums(second, p)) break;
            // The new play belongs to a player not tracked so far, so every round adds one
            // different player and the loop soon ends.
            PackageList_Set(second, p, a, b, team, rule);
        }
    }
    // The list ends up in order of reel index. The passes before this therefore decide which plays
    // are in the package, and the sort decides how they follow each other.
    PackageList_Sort();
    // Comes after the sort so that the bonus play stays last. It needs a player, so a team package
    // doesn't get one even when the draw was won.
    if (bonus && a != nullptr) return Package_AddBonusPlay(a);
    return g_package.count;
}

// ---- The list ----

namespace {

// One entry's play: its reel entry, players and team, and the play type the reel gives it.
void Fill(PACKAGE_ENTRY& e, int32_t reelEntry, GAME_PLAYER* a, GAME_PLAYER* b, TEAM_RECORD* team)
{
    // Roles and presentation block are not touched. A fresh entry from Push has them blank; an
    // entry that is being replaced keeps its old ones unless they are written afterwards.
    e.reelEntry = reelEntry;
    e.playerA = a;
    e.playerB = b;
    e.team = team;
    e.playType = ReelEntry_GetValue(reelEntry);
}

// A fresh entry at the list's end; null when the list is full.
PACKAGE_ENTRY* Push()
{
    if (g_package.count >= PACKAGE_LIST_MAX) return nullptr;
    // The count goes up before the entry is filled, so callers find the new entry at count - 1.
    // The pointer stays good because the array doesn't move.
    PACKAGE_ENTRY* e = &g_package.entries[g_package.count++];
    *e = PACKAGE_ENTRY{};
    return e;
}

}  // namespace

int32_t PackageList_Add(int32_t reelEntry, GAME_PLAYER* a, GAME_PLAYER* b, TEAM_RECORD* team, int32_t rule)
{
    PACKAGE_ENTRY* e = Push();
    if (e == nullptr) return 0;
    Fill(*e, reelEntry, a, b, team);
    PackageList_FindRoles(g_package.count - 1, rule);
    return 1;
}

int32_t PackageList_AddWithRoles(int32_t reelEntry, int32_t roleA, int32_t roleB, GAME_PLAYER* a, GAME_PLAYER* b,
                                 TEAM_RECORD* team)
{
    PACKAGE_ENTRY* e = Push();
    if (e == nullptr) return 0;
    Fill(*e, reelEntry, a, b, team);
    e->roleA = roleA;
    e->roleB = roleB;
    return 1;
}

// Leaves players, team and roles blank. The getters for player A and the team then fall back on
// the play's own, and the clip gets its default times.
int32_t PackageList_Append(int32_t reelEntry)
{
    PACKAGE_ENTRY* e = Push();
    if (e == nullptr) return 0;
    Fill(*e, reelEntry, nullptr, nullptr, nullptr);
    return 1;
}

void PackageList_Set(int32_t i, int32_t reelEntry, GAME_PLAYER* a, GAME_PLAYER* b, TEAM_RECORD* team, int32_t rule)
{
    if (!InList(i)) return;
    Fill(g_package.entries[i], reelEntry, a, b, team);
    PackageList_FindRoles(i, rule);
}

// These setters ignore an index outside the list and change one field only. A new reel entry set
// this way keeps the play type of the old one.
void PackageList_SetReelEntry(int32_t i, int32_t v) { if (InList(i)) g_package.entries[i].reelEntry = v; }
void PackageList_SetPlayerA(int32_t i, GAME_PLAYER* p) { if (InList(i)) g_package.entries[i].playerA = p; }
void PackageList_SetPlayerB(int32_t i, GAME_PLAYER* p) { if (InList(i)) g_package.entries[i].playerB = p; }
void PackageList_SetTeam(int32_t i, TEAM_RECORD* t) { if (InList(i)) g_package.entries[i].team = t; }
void PackageList_SetRoleA(int32_t i, int32_t v) { if (InList(i)) g_package.entries[i].roleA = v; }
void PackageList_SetRoleB(int32_t i, int32_t v) { if (InList(i)) g_package.entries[i].roleB = v; }

void PackageList_SetPresentation(int32_t i, const int32_t* block)
{
    if (!InList(i) || block == nullptr) return;
    // Copies the full size of the block, so the caller has to supply that many words; a
    // REEL_MARKER is exactly that long.
    std::memcpy(g_package.entries[i].presentation, block, sizeof g_package.entries[i].presentation);
    // An entry with a presentation counts as no plain play of its type, which lets AddBestValued
    // list the same play once more on its own. Callers that want the type, such as the bonus play,
    // have to set it after this call.
    g_package.entries[i].playType = 0;
}

void PackageList_Swap(int32_t i, int32_t j)
{
    if (InList(i) && InList(j)) std::swap(g_package.entries[i], g_package.entries[j]);
}

// Empties the list but keeps the rule, the subject, the display and the reel pointer.
// PackageList_Reset drops those too.
void PackageList_Clear()
{
    for (PACKAGE_ENTRY& e : g_package.entries) e = PACKAGE_ENTRY{};
    g_package.count = 0;
}

// The reel pointer is only forgotten, not freed. A reel destroyed afterwards no longer matches it
// and leaves the state alone.
void PackageList_Reset() { g_package = PACKAGE_STATE{}; }

void PackageList_Sort()
{
    // Stable, because a short package may hold the same play more than once and such copies should
    // keep their order.
    std::stable_sort(g_package.entries, g_package.entries + g_package.count,
                     [](const PACKAGE_ENTRY& x, const PACKAGE_ENTRY& y) { return x.reelEntry < y.reelEntry; });
}

void PackageList_FindRoles(int32_t i, int32_t rule)
{
    if (!InList(i)) return;
    PACKAGE_ENTRY& e = g_package.entries[i];
    // An entry without a player of its own is matched by the player who made the play.
    const GAME_PLAYER* a = e.playerA != nullptr ? e.playerA : ReelEntry_GetPlayer(e.reelEntry);
    const PACKAGE_RULE* r = PackageRule_Get(rule);
    int32_t found = 0;
    // Takes the first two fitting participants in the play's own order: the first sets role A, the
    // second role B. Where none fits, the roles stay as they were.
    for (int32_t k = 0; k < ReelEntry_GetParticipantCount(e.reelEntry) && found < 2; ++k) {
        GAME_PLAYER* who = ReelEntry_GetParticipantPlayer(e.reelEntry, k);
        const int32_t role = ReelEntry_GetParticipantKind(e.reelEntry, k);
        if (who == nullptr) continue;
        // Under a rule only roles its criteria name are taken. A rule that goes by type alone, as
        // C(3, 18, 0, 0), names none, so its clips keep role 0 and use the default times. Without
        // a rule, as for rule 0, any role of the player will do.
        if (r != nullptr) {
            bool named = false;
            for (const PACKAGE_CRITERION& c : r->criteria) named |= c.present && role != 0 && (c.roleA == role || c.roleB == role);
            if (!named) continue;
        }
        if (who != a && (e.playerB == nullptr || who != e.playerB)) continue;
        if (found++ == 0)
            e.roleA = role;
        else
            e.roleB = role;
    }
}

int32_t PackageList_GetCount() { return g_package.count; }
// Index 0 is also a real play, so a caller can't tell it from an entry outside the list by this
// value and should check the count.
int32_t PackageList_GetReelEntry(int32_t i) { return InList(i) ? g_package.entries[i].reelEntry : 0; }
int32_t PackageList_GetPlayType(int32_t i) { return InList(i) ? g_package.entries[i].playType : 0; }
int32_t PackageList_GetRoleA(int32_t i) { return InList(i) ? g_package.entries[i].roleA : 0; }
int32_t PackageList_GetRoleB(int32_t i) { return InList(i) ? g_package.entries[i].roleB : 0; }
const int32_t* PackageList_GetPresentation(int32_t i) { return InList(i) ? g_package.entries[i].presentation : nullptr; }
int32_t PackageList_GetPresentationFirst(int32_t i) { return InList(i) ? g_package.entries[i].presentation[0] : 0; }
int32_t PackageList_GetPresentationSixth(int32_t i) { return InList(i) ? g_package.entries[i].presentation[5] : 0; }

GAME_PLAYER* PackageList_GetPlayerA(int32_t i)
{
    if (!InList(i)) return nullptr;
    return g_package.entries[i].playerA != nullptr ? g_package.entries[i].playerA : ReelEntry_GetPlayer(g_package.entries[i].reelEntry);
}

GAME_PLAYER* PackageList_GetPlayerB(int32_t i) { return InList(i) ? g_package.entries[i].playerB : nullptr; }

TEAM_RECORD* PackageList_GetTeam(int32_t i)
{
    if (!InList(i)) return nullptr;
    return g_package.entries[i].team != nullptr ? g_package.entries[i].team : ReelEntry_GetTeam(g_package.entries[i].reelEntry);
}

int32_t PackageList_Contains(int32_t reelEntry) { return Listed(reelEntry) ? 1 : 0; }

void PackageList_Update(float) {}

// ---- Packages ----

int32_t HighlightPackage_Build(int32_t rule, int32_t mode, int32_t maxClips)
{
    // The subject comes from the cache. When there is none, three nulls go on, which is also the
    // normal case for a rule without a subject.
    const SUBJECT_CACHE* s = Subject(rule);
    return HighlightPackage_BuildFor(s != nullptr ? s->team : nullptr, s != nullptr ? s->playerA : nullptr,
                                     s != nullptr ? s->playerB : nullptr, rule, mode, maxClips);
}

int32_t HighlightPackage_BuildFor(TEAM_RECORD* team, GAME_PLAYER* a, GAME_PLAYER* b, int32_t rule, int32_t mode,
                                  int32_t maxClips)
{
    if (ReelEntry_GetCount() == 0) return 0;
    // In an online game no list is built here; the answer only says whether the clip store is up.
    if (InputSync_IsOnline()) return ClipStore_IsInitialised() ? 1 : 0;
    // Has to come before the list is filled. A package reel reads its clip times from this list by
    // index, and its destructor clears the whole package state, which would take a newly built
    // list with it.
    HighlightReel_StopCurrent();
    PackageList_Clear();
    const int32_t n = PackageList_BuildForSubject(team, a, b, rule, mode, std::min<int32_t>(maxClips, PACKAGE_LIST_MAX));
    // Recorded after the building, and read again when a wipe is chosen, where rule 2 gets a
    // treatment of its own.
    g_package.rule = rule;
    g_package.team = team;
    g_package.playerA = a;
    g_package.playerB = b;
    return n;
}

void HighlightPackage_Play(int32_t rule)
{
    // Mode 2 prefers recent plays, and a request of 0 leaves the length to the rule's own
    // minimums. Nothing plays when the list stays empty or no reel could be made.
    if (HighlightPackage_Build(rule, 2, 0) > 0 && PackageReel_Create(nullptr) != nullptr) HighlightPackage_PlayReel();
}

void HighlightPackage_PlayReel()
{
    HIGHLIGHT_REEL* reel = HighlightReel_GetCurrent();
    if (reel != nullptr && g_package.count > 0) HighlightReel_Play(reel);
}

int32_t HighlightPackage_HasEntries() { return g_package.count > 0 ? 1 : 0; }
int32_t HighlightPackage_GetRule() { return g_package.rule; }
TEAM_RECORD* HighlightPackage_GetTeam() { return g_package.team; }
GAME_PLAYER* HighlightPackage_GetPlayerA() { return g_package.playerA; }
GAME_PLAYER* HighlightPackage_GetPlayerB() { return g_package.playerB; }

void HighlightPackage_SetDisplay(void* object, float value)
{
    // The object is only kept as a pointer for others to read back; nothing here owns or frees it.
    // The display lasts until it is cleared, which the package reel does at the end of its last
    // clip.
    g_package.displayed = 1;
    g_package.displayObject = object;
    g_package.displayValue = value;
}

void HighlightPackage_ClearDisplay()
{
    g_package.displayed = 0;
    g_package.displayObject = nullptr;
    g_package.displayValue = 0.0f;
}

int32_t HighlightPackage_IsDisplayed() { return g_package.displayed; }
void* HighlightPackage_GetDisplayObject() { return g_package.displayObject; }
float HighlightPackage_GetDisplayValue() { return g_package.displayValue; }

float HighlightPackage_GetReelSpeed()
{
    HIGHLIGHT_REEL* reel = HighlightReel_GetCurrent();
    return reel != nullptr ? reel->speed : 0.0f;
}

// ---- The package reel ----

HIGHLIGHT_PACKAGE_REEL::HIGHLIGHT_PACKAGE_REEL() { Package_SetTransition(this, 0); }

HIGHLIGHT_PACKAGE_REEL::~HIGHLIGHT_PACKAGE_REEL()
{
    // Ends the reel while the object is still a whole package reel. From the base class
    // destructor, virtual calls would no longer reach this class.
    EndForDestruction();
    // A newer reel may have taken the place in the meantime; then the list belongs to that one and
    // must survive.
    if (g_package.reel == this) {
        g_package = PACKAGE_STATE{};
    }
}

// The clip index doubles as the index in the package list, which holds because PackageReel_Create
// adds the clips in list order.
float HIGHLIGHT_PACKAGE_REEL::GetClipStart() { return Package_GetClipStart(clipIndex); }
float HIGHLIGHT_PACKAGE_REEL::GetClipEnd() { return Package_GetClipEnd(clipIndex); }

void HIGHLIGHT_PACKAGE_REEL::OnClipEnd(int32_t i)
{
    if (i >= clipCount - 1) HighlightPackage_ClearDisplay();
}

void HIGHLIGHT_PACKAGE_REEL::OnLastClip() { Package_SetTransition(this, 1); }

HIGHLIGHT_REEL* PackageReel_Create(HIGHLIGHT_REEL* existing)
{
    if (g_package.count == 0) return nullptr;
    HIGHLIGHT_REEL* current = HighlightReel_GetCurrent();
    // A reel anywhere from opening to closing is left to finish, and the caller gets null instead
    // of a second reel.
    if (current != nullptr && current->state >= HIGHLIGHT_REEL_OPENING && current->state <= HIGHLIGHT_REEL_CLOSING) return nullptr;
    if (existing == nullptr && current != nullptr) {
        // The package reel already holds the list; any other reel would be left current and lost
        // under the new one.
        if (current == g_package.reel) return current;
        HighlightReel_StopCurrent();
    }
    if (existing == nullptr) {
        void* memory = Main_GetGameHeap()->Alloc(sizeof(HIGHLIGHT_PACKAGE_REEL), 16, 0, u"highlightpackage", __LINE__);
        if (memory == nullptr) return nullptr;
        // Built in place in memory from the game heap, so it can't be released with a plain
        // delete. The constructor already asks for the opening wipe.
        g_package.reel = new (memory) HIGHLIGHT_PACKAGE_REEL();
    }
    // Read anew, because a reel may have been stopped or created since the first look.
    current = HighlightReel_GetCurrent();
    if (current != nullptr)
        for (int32_t i = 0; i < g_package.count; ++i) HighlightReel_AddClip(current, g_package.entries[i].reelEntry);
    return current;
}

HIGHLIGHT_REEL* PackageReel_Get() { return g_package.reel; }

// ---- Presentation ----

int32_t Package_GetPlayPeriod(int32_t play)
{
    const float length = Game_GetPeriodLength();
    // Written as a negation so that a length that is not a number is caught as well, before the
    // division.
    if (!(length > 0.0f)) return 1;
    // A play at the very end of a period belongs to it: the capped clock stops there.
    const float t = ReelEntry_GetClockCapped(play);
    // With periods of 720 seconds, a play at 721 falls in period 2. One at exactly 720 first comes
    // out as 2 too, and the line below takes it back to 1.
    int32_t period = static_cast<int32_t>(t / length) + 1;
    if (period > 1 && t <= static_cast<float>(period - 1) * length) --period;
    return period;
}

int32_t Package_IsPlayInPeriod(int32_t play, int32_t thisPeriodOnly)
{
    if (!thisPeriodOnly) return 1;
    const int32_t current = Game_GetPeriod();
    const int32_t p = Package_GetPlayPeriod(play);
    // Once a period is over, the one before the current number counts as well: with period 3
    // current in that phase, plays of 2 and 3 both pass.
    return p == current || (Game_GetPhase() == PHASE_PERIOD_OVER && p == current - 1) ? 1 : 0;
}

int32_t Package_BuildFlagged(TEAM_RECORD*, GAME_PLAYER*, GAME_PLAYER*, int32_t, int32_t build, int32_t count)
{
    // The newest play with attribute 20 anywhere in its attribute list.
    int32_t newest = -1;
    // Runs from the newest play back and stops at the first hit.
    for (int32_t play = PlayCount() - 1; play >= 0 && newest < 0; --play)
        if (PlayValid(play) && HasAttribute(play, 20)) newest = play;
    if (newest < 0) return 0;
    if (build)
        for (int32_t i = 0; i < count && g_package.count < PACKAGE_LIST_MAX; ++i) PackageList_Append(newest);
    return 1;
}

// Appends the play with the player's highest-ranked sub-entry of kind 1, whether or not that play
// is already listed. Without such a sub-entry, or with a full list, the package stays as it was;
// the count is returned either way.
int32_t Package_AddBonusPlay(GAME_PLAYER* player)
{
    int32_t bestPlay = -1;
    const REEL_MARKER* best = nullptr;
    int32_t seen = 0;
    for (int32_t play = 0; play < PlayCount(); ++play) {
        if (!PlayValid(play)) continue;
        for (int32_t k = 0; k < ReelEntry_GetMarkerCount(play); ++k) {
            const REEL_MARKER* m = ReelEntry_GetMarker(play, k);
            // The sub-entry holds the player's address as a 32-bit number, so the address is cut
            // to the same width for the comparison. This relies on pointers of 32 bits.
            if (m->a != 1 || m->b != static_cast<int32_t>(reinterpret_cast<intptr_t>(player))) continue;
            if (best == nullptr || m->e > best->e) {
                best = m;
                bestPlay = play;
                // A new highest value restarts the count of ties. After that the second equal one
                // is taken with chance 1/2 and the third with 1/3, which gives equal ones the same
                // chance without storing them.
                seen = 1;
            } else if (m->e == best->e && Rand_GlobalNextFloat() * static_cast<float>(++seen) < 1.0f) {
                best = m;
                bestPlay = play;
            }
        }
    }
    if (best != nullptr && PackageList_Append(bestPlay)) {
        const int32_t i = g_package.count - 1;
        PackageList_SetPresentation(i, reinterpret_cast<const int32_t*>(best));
        // Must follow the copying of the presentation, which sets the type to 0.
        g_package.entries[i].playType = ReelEntry_GetValue(bestPlay);
        g_package.entries[i].playerA = player;
        g_package.entries[i].team = player != nullptr ? (SideOf(player) ? Game_GetAwayTeam() : Game_GetHomeTeam()) : nullptr;
        // A role other than 0 marks the entry as featured, so that its clip is timed by the copied
        // sub-entry and not by the default of the play.
        g_package.entries[i].roleA = 1;
    }
    return g_package.count;
}

float Package_BufferTimeAt(float gameTime)
{
    const float duration = ReplayBuffer_GetDuration(Replay_GetBuffer(0));
    // The end of the buffer is the present moment. With 30 seconds held and the clock at 100, a
    // game time of 90 lies at 20; a time of 60 would lie at -10, is no longer held, and gives -1.
    const float t = duration - (GameClock_GetElapsed() - gameTime);
    return t >= 0.0f && t <= duration ? t : -1.0f;
}

namespace {

// The sub-entry the entry features: its copy in the presentation block, else the play's first of
// its role for the entry's player (role 1) or team.
const REEL_MARKER* SubEntryFor(int32_t entry)
{
    const PACKAGE_ENTRY& e = g_package.entries[entry];
    const int32_t role = e.roleA;
    // A blank block starts with 0, which would match a role of 0. The caller therefore asks only
    // for entries that have a role.
    if (e.presentation[0] == role) return reinterpret_cast<const REEL_MARKER*>(e.presentation);
    for (int32_t k = 0; k < ReelEntry_GetMarkerCount(e.reelEntry); ++k) {
        const REEL_MARKER* m = ReelEntry_GetMarker(e.reelEntry, k);
        if (m->a != role) continue;
        if (role == 1 && m->b == static_cast<int32_t>(reinterpret_cast<intptr_t>(PackageList_GetPlayerA(entry)))) return m;
        if (role != 1 && m->c == static_cast<int32_t>(reinterpret_cast<intptr_t>(PackageList_GetTeam(entry)))) return m;
    }
    return nullptr;
}

}  // namespace

float Package_GetClipStart(int32_t entry)
{
    if (!InList(entry)) return 0.0f;
    const PACKAGE_ENTRY& e = g_package.entries[entry];
    // Entries without a role, or whose sub-entry can't be found, fall back on the default start
    // for their play.
    const REEL_MARKER* m = e.roleA != 0 ? SubEntryFor(entry) : nullptr;
    if (m == nullptr) return Play_GetDefaultClipStart(e.reelEntry);
    const float duration = ReplayBuffer_GetDuration(Replay_GetBuffer(0));
    const float s = std::max(0.0f, Package_BufferTimeAt(m->start));
    float end = Package_BufferTimeAt(m->end);
    // An end that is not in the buffer is taken as the buffer's own end.
    if (end < 0.0f) end = duration;
    const float d = m->end - m->start;
    // Under 2.5 seconds the sub-entry is shown from its start. A longer one is cut to a random
    // length of at least 2.5 seconds before its end: start 10, end 16 and a draw of 0.5 give 16 -
    // (2.5 + 1.75) = 11.75.
    if (d < 2.5f) return s;
    return end - (2.5f + Rand_GlobalNextFloat() * (d - 2.5f));
}

float Package_GetClipEnd(int32_t entry)
{
    if (!InList(entry)) return 0.0f;
    const PACKAGE_ENTRY& e = g_package.entries[entry];
    if (e.roleA == 0) return Play_GetDefaultClipEnd(e.reelEntry);
    HIGHLIGHT_REEL* reel = HighlightReel_GetCurrent();
    const float end = reel != nullptr ? reel->clipEnd : ReplayBuffer_GetDuration(Replay_GetBuffer(0));
    // Runs one to two seconds past the end the current reel has for the clip, or past the buffer's
    // length when there is no reel.
    return end + 1.0f + Rand_GlobalNextFloat();
}

namespace {

// The play's game event: the newest in the history at or before the play was recorded (a clip's
// own history once the clip is loaded).
GAME_EVENT* PlayEvent(int32_t play)
{
    if (!PlayValid(play)) return nullptr;
    const float at = ReelEntry_GetClock(play);
    GAME_EVENT* e = EventLog_FindLatest();
    while (e != nullptr && e->realTime > at) e = EventLog_FindOlderEvent(e);
    return e;
}

// An event's time in the live buffer, at least 0.
float EventTime(const GAME_EVENT* e) { return std::max(0.0f, Package_BufferTimeAt(e->realTime)); }

// Two events without a player are not taken as the same player's.
bool SamePlayer(const GAME_EVENT* a, const GAME_EVENT* b) { return a->player1 != nullptr && a->player1 == b->player1; }

int32_t SideOfRecord(const PLAYER_RECORD* record)
{
    const int32_t i = GameData_GetPlayerIndex(record);
    // The null test is needed on its own: the address of the copy inside a null player would not
    // reliably compare as null.
    return i >= 0 && GameData_GetPlayer(1, i) != nullptr && &GameData_GetPlayer(1, i)->copy == record ? 1 : 0;
}

// The next type-2 event after e in its possession; null when none.
GAME_EVENT* NextInPossession(const GAME_EVENT* e)
{
    return EventLog_FindNextInPossession(EventLog_GetEventPossession(e), 2, e);
}

}  // namespace

// Where a play's clip begins when nothing is featured in it: a random lead before its event, or
// before what led up to it, depending on the play type. Without an event the clip starts with the
// buffer.
float Play_GetDefaultClipStart(int32_t play)
{
    GAME_EVENT* e = PlayEvent(play);
    if (e == nullptr) return 0.0f;
    const float t = EventTime(e);
    const int32_t type = ReelEntry_GetValue(play);
    // The lead for types not handled below. The draw is made for the others too, and their branch
    // then draws again.
    float start = t - (1.5f + Rand_GlobalNextFloat());
    if (type >= 4 && type <= 6) {
        start = t - R(0.5f, 1.5f);
    } else if ((type >= 7 && type <= 10) || type == 15) {
        // From what set the shot up: the pass of an alley-oop, a screen, a move of the shooter's
        // own, else a moment before the shot.
        GAME_EVENT* lob = HasAttribute(play, 5) ? EventLog_FindPreviousOfType(19, e) : nullptr;
        GAME_EVENT* before10 = EventLog_FindPreviousOfType(10, e);
        GAME_EVENT* before108 = EventLog_FindPreviousOfType(108, e);
        // The order of these tests is the order of preference, from the play's own pass to
        // whatever the player did before. The time limits keep an old event of the right type from
        // stretching the clip.
        if (lob != nullptr) {
            start = EventTime(lob) - R(0.5f, 1.5f);
        } else if (before10 != nullptr && e->realTime - before10->realTime < 5.0f) {
            start = EventTime(before10) - R(0.5f, 1.5f);
        } else if (before108 != nullptr && SamePlayer(before108, e) && e->realTime - before108->realTime < 4.0f) {
            start = EventTime(before108) - R(1.0f, 2.0f);
        } else {
            const GAME_EVENT* earliest = nullptr;
            // Follows the unbroken run of events by the same player back through the last five
            // seconds; the first event of someone else ends it. The oldest of the run becomes the
            // start.
            for (GAME_EVENT* x = EventLog_FindOlderEvent(e); x != nullptr && SamePlayer(x, e) && e->realTime - x->realTime < 5.0f;
                 x = EventLog_FindOlderEvent(x))
                earliest = x;
            start = earliest != nullptr ? EventTime(earliest) - R(0.0f, 1.0f) : t - R(0.5f, 2.0f);
        }
    } else if (type == 12 || type == 13 || (type >= 16 && type <= 21)) {
        start = t - R(2.5f, 3.5f);
    }
    // An event close to the start of the buffer may put the lead before it: event at 1.2 with a
    // lead of 3 gives -1.8, which becomes 0.
    return std::max(0.0f, start);
}

float Play_GetDefaultClipEnd(int32_t play)
{
    const float duration = ReplayBuffer_GetDuration(Replay_GetBuffer(0));
    GAME_EVENT* e = PlayEvent(play);
    if (e == nullptr) return duration;
    const float t = EventTime(e);
    float end = duration;
    switch (ReelEntry_GetValue(play)) {
    case 4:
    case 5:
    case 6:
        // Ends shortly after the next type-2 event of the same possession. When there is none, end
        // keeps the buffer's duration.
        if (GAME_EVENT* next = NextInPossession(e)) end = EventTime(next) + R(0.5f, 1.5f);
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 15:
        if (GAME_EVENT* next = NextInPossession(e)) end = EventTime(next) + R(0.5f, 1.0f);
        break;
    case 12:
    case 13: end = t + R(1.5f, 2.5f); break;
    case 16:
    case 18:
    case 19: {
        GAME_EVENT* next = NextInPossession(e);
        // Checks next first, so the line that uses its time is reached only with an event there. A
        // follow-up by the same side within five seconds is kept in the clip; otherwise a fixed
        // span after the play is shown.
        const bool sameSide = next != nullptr && next->player1 != nullptr && e->player1 != nullptr &&
                              SideOfRecord(next->player1) == SideOfRecord(e->player1);
        end = sameSide && next->realTime - e->realTime < 5.0f ? EventTime(next) + R(0.5f, 1.0f) : t + R(2.5f, 3.5f);
        break;
    }
    case 20:
    case 21: end = t + R(2.5f, 3.5f); break;
    case 17: end = t + R(2.0f, 3.0f); break;
    default: break;
    }
    // The added tails can reach past what is recorded, so the end is held at the buffer's
    // duration.
    return std::min(duration, end);
}

float Play_GetEventTime(int32_t play, int32_t type, float offset)
{
    // A play that can't be used is not refused: the newest event of the history serves as the
    // starting point.
    GAME_EVENT* e = PlayValid(play) ? PlayEvent(play) : EventLog_FindLatest();
    if (e == nullptr) return 0.0f;
    if (e->type != type) {
        // Looks forward first and then back, except for type 19, which is only sought before the
        // event.
        GAME_EVENT* next = type != 19 ? EventLog_FindNextOfType(type, e) : nullptr;
        e = next != nullptr ? next : EventLog_FindPreviousOfType(type, e);
    }
    return e != nullptr ? EventTime(e) + offset : 0.0f;
}

RESOURCE_REF* ReplayWipe_GetResource(int32_t kind)
{
    RESOURCE_REF& wipe = g_wipe;
    // Cleared before each choice, so a kind that is not handled returns an empty reference and not
    // the previous wipe. The pointer returned is never null.
    ResourceRef_Clear(&wipe);
    auto set = [&](const char16_t* cue, uint32_t layout) { ResourceRef_Init(&wipe, cue, layout, 1.0f); };
    // Tested first, so this game mode overrides the package and the kind.
    if (GameSettings_GetGameType() == 7 && GameSettings_GetSubType() == 4) {
        set(kWipeOutCue, kWipeStreet);
        return &wipe;
    }
    // Rule 2 is the mixed package limited to the current period. For kind 1, the one set at a
    // package reel's last clip, it uses the sponsor wipe when the game stands at period 3.
    if (g_package.rule == 2 && kind == 1) {
        if (Game_GetPeriod() == 3)
            set(kSponsorWipeCue, kWipeSponsor);
        else
            set(kWipeOutCue, kWipeOut);
        return &wipe;
    }
    switch (kind) {
    case 0:
    case 2: {
        const TEAM_RECORD* home = GameSettings_GetHomeTeam();
        const TEAM_RECORD* away = GameSettings_GetAwayTeam();
        // Only this pairing, with these two teams in these places, gets the wipe without a sound
        // cue. The cases after it go from the most special to the ordinary.
        if (GameSettings_GetGameType() == 0 && home != nullptr && away != nullptr && home->teamId == 16 && away->teamId == 15)
            set(nullptr, kWipeExhibition);
        else if (SeasonQuery_IsFinalsGame())
            set(kFinalsWipeCue, kWipeFinals);
        else if (SeasonQuery_IsEarlyRoundGame())
            set(kPlayoffsWipeCue, kWipePlayoffs);
        else
            set(kWipeOutCue, kind == 0 ? kWipeStreet : kWipeOut);
        break;
    }
    case 1:
    case 3: set(kWipeOutCue, kWipeOut); break;
    default: break;
    }
    return &wipe;
}

// Called with kind 0 when a package reel is constructed and with kind 1 at its last clip, so the
// clipboard is looked at afresh both times.
void Package_SetTransition(HIGHLIGHT_REEL* reel, int32_t kind)
{
    if (reel == nullptr) return;
    // Over the open coaching clipboard a light flash stands in for the wipe.
    if (GameQuery_IsCoachClipboardOpen())
        HighlightReel_SetFade(reel, kClipboardFlash, 0.5f, 0.0f);
    else
        HighlightReel_SetWipe(reel, ReplayWipe_GetResource(kind));
}

// Only the low byte counts, so 0x102 asks for rule 2.
void HighlightPackage_CmdPlay(uint32_t rule) { HighlightPackage_Play(static_cast<int32_t>(rule & 0xFFu)); }

namespace {

int32_t BuildBestRecent(TEAM_RECORD*, GAME_PLAYER*, GAME_PLAYER*, int32_t, int32_t build, int32_t count)
{
    return PackageList_AddBestRecent(build, count);
}

// The value of a play for the mixed package: its type weighs its interest score.
float MixedValue(int32_t play)
{
    // The weights are drawn at each call, so a play is worth something different every time it is
    // looked at. A type 7 play of score 2 comes out between 12 and 20. Types without a case are
    // worth 0.
    const float score = ReelEntry_GetScore(play);
    switch (ReelEntry_GetValue(play)) {
    case 7: return score * R(6.0f, 10.0f);
    case 8: return score * R(5.0f, 8.0f);
    case 9: return score * R(1.0f, 9.0f);
    case 10: return score * R(3.0f, 9.0f);
    case 18:
    case 19: return score * R(4.0f, 9.0f);
    case 20: return 0.1f;
    default: return 0.0f;
    }
}

// The best-valued play of the period not yet listed as a plain play of its type; the first
// strictly higher value wins.
bool AddBestValued(int32_t thisPeriod)
{
    int32_t best = -1;
    float bestValue = 0.0f;
    for (int32_t play = 0; play < PlayCount(); ++play) {
        if (!PlayValid(play) || !Package_IsPlayInPeriod(play, thisPeriod)) continue;
        // Compares the type as well as the play. A featured entry has type 0 and so doesn't stop
        // its play from being listed once as a plain one.
        bool listed = false;
        for (int32_t i = 0; i < g_package.count; ++i)
            listed |= g_package.entries[i].reelEntry == play && g_package.entries[i].playType == ReelEntry_GetValue(play);
        if (listed) continue;
        const float v = MixedValue(play);
        // The first candidate is taken whatever it is worth, so plays of value 0 still fill the
        // list when nothing better is left.
        if (best < 0 || v > bestValue) {
            best = play;
            bestValue = v;
        }
    }
    return best >= 0 && PackageList_Append(best);
}

bool SubEntryUsed(const REEL_MARKER& m)
{
    // Entries without a role are skipped, because their blank block says nothing about a
    // sub-entry.
    for (int32_t i = 0; i < g_package.count; ++i)
        if (g_package.entries[i].roleA != 0 && g_package.entries[i].presentation[5] == m.d) return true;
    return false;
}

// A play featuring a sub-entry of role k (1 a player, 2 a team, 3 a team moment), the
// sub-entry's player and team taking the entry.
bool AddRolePlay(int32_t role, int32_t thisPeriod)
{
    // Two featured entries in a row already: a third player clip would crowd the plain plays out.
    const bool crowded = g_package.count >= 2 && g_package.entries[g_package.count - 1].roleA != 0 &&
                         g_package.entries[g_package.count - 2].roleA != 0;
    bool roleThreeListed = false;
    for (int32_t i = 0; i < g_package.count; ++i) roleThreeListed |= g_package.entries[i].roleA == 3;
    // A package has room for one entry of role 3.
    if (role == 3 && roleThreeListed) return false;
    int32_t bestPlay = -1;
    const REEL_MARKER* best = nullptr;
    float bestValue = 0.0f;
    int32_t seen = 0;
    for (int32_t play = 0; play < PlayCount(); ++play) {
        if (!PlayValid(play) || !Package_IsPlayInPeriod(play, thisPeriod)) continue;
        for (int32_t k = 0; k < ReelEntry_GetMarkerCount(play); ++k) {
            const REEL_MARKER* m = ReelEntry_GetMarker(play, k);
            // A sub-entry that is already featured is passed over, though another one of the same
            // play may still be used.
            if (m->a != role || SubEntryUsed(*m)) continue;
            bool take = false;
            float value = 0.0f;
            if (role == 1) {
                auto* who = reinterpret_cast<GAME_PLAYER*>(static_cast<intptr_t>(m->b));
                bool listedForPlay = false;
                for (int32_t i = 0; i < g_package.count; ++i)
                    listedForPlay |= g_package.entries[i].reelEntry == play && g_package.entries[i].playerA == who;
                // A player already listed for this play, a crowded list or no player gives 0,
                // which ranks the candidate low without ruling it out. Otherwise the rating
                // decides, with up to ten points of chance either way.
                value = listedForPlay || crowded || who == nullptr
                            ? 0.0f
                            : RosterRating_GetOverallRaw(&who->copy) * 100.0f + R(-10.0f, 10.0f);
                take = best == nullptr || m->e > best->e || value > bestValue;
            } else if (role == 2) {
                bool teamListed = false;
                for (int32_t i = 0; i < g_package.count; ++i)
                    teamListed |= g_package.entries[i].roleA == 2 &&
                                  g_package.entries[i].team == reinterpret_cast<TEAM_RECORD*>(static_cast<intptr_t>(m->c));
                // A team that isn't featured yet beats one that is, and chance settles between
                // equals, the same way as for the bonus play.
                value = teamListed ? 0.0f : 1.0f;
                if (best == nullptr || value > bestValue) {
                    take = true;
                    seen = 1;
                } else if (value == bestValue) {
                    take = Rand_GlobalNextFloat() * static_cast<float>(++seen) < 1.0f;
                }
            } else {
                // A sub-entry without a team can't fill the entry's team below. Among the rest
                // each one has the same chance, the n-th being taken with 1/n.
                if (m->c == 0) continue;
                take = Rand_GlobalNextFloat() * static_cast<float>(++seen) < 1.0f;
            }
            if (take) {
                best = m;
                bestPlay = play;
                bestValue = value;
            }
        }
    }
    if (best == nullptr || !PackageList_Append(bestPlay)) return false;
    const int32_t i = g_package.count - 1;
    PackageList_SetPresentation(i, reinterpret_cast<const int32_t*>(best));
    g_package.entries[i].playerA = reinterpret_cast<GAME_PLAYER*>(static_cast<intptr_t>(best->b));
    g_package.entries[i].team = reinterpret_cast<TEAM_RECORD*>(static_cast<intptr_t>(best->c));
    // Set last, and the mark by which other code knows a featured entry: it keeps its place in the
    // final ordering and is timed by its sub-entry.
    g_package.entries[i].roleA = role;
    return true;
}

}  // namespace

// Alternates by chance between plain plays and featured ones until the list is full or nothing
// more can be added. The requested count is not used, and the subject is ignored.
int32_t Package_BuildMixed(TEAM_RECORD*, GAME_PLAYER*, GAME_PLAYER*, int32_t rule, int32_t build, int32_t)
{
    const int32_t thisPeriod = ValidRule(rule) ? kRules[rule].thisPeriodOnly : 0;
    int32_t passing = 0;
    for (int32_t play = 0; play < PlayCount(); ++play)
        if (PlayValid(play) && Package_IsPlayInPeriod(play, thisPeriod)) ++passing;
    // As a question it touches neither the list nor the generator; three usable plays of the
    // period are enough.
    if (!build) return passing >= 3 ? 1 : 0;
    while (g_package.count < PACKAGE_LIST_MAX) {
        bool bestFirst = Rand_GlobalNextFloat() < 0.6f;
        // For the last place the plain play has to win twice: 0.6 times 0.75, so a featured entry
        // is tried there a little more often than not.
        if (bestFirst && g_package.count == PACKAGE_LIST_MAX - 1) bestFirst = Rand_GlobalNextFloat() < 0.75f;
        bool added = false;
        if (bestFirst) {
            added = AddBestValued(thisPeriod);
        } else {
            // Each pass tries a role not tried before, so the inner loop ends after three at most.
            bool tried[4] = {false, false, false, false};
            while (!added && !(tried[1] && tried[2] && tried[3])) {
                // On the first pass role 1 has 70 per cent, roles 2 and 3 have 15 each. Once a
                // role has failed, its share goes to those still open.
                const float r = Rand_GlobalNextFloat();
                int32_t role = 3;
                if (!tried[1] && (r <= 0.7f || (tried[2] && tried[3])))
                    role = 1;
                else if (!tried[2] && (r <= 0.85f || tried[3]))
                    role = 2;
                tried[role] = true;
                added = AddRolePlay(role, thisPeriod);
            }
            // No featured entry could be made, so a plain play is tried before the list is given
            // up as finished.
            if (!added) added = AddBestValued(thisPeriod);
        }
        if (!added) break;
    }
    // The plain plays in time order among themselves; the featured entries keep their places.
    int32_t plain[PACKAGE_LIST_MAX];
    int32_t n = 0;
    for (int32_t i = 0; i < g_package.count; ++i)
        if (g_package.entries[i].roleA == 0) plain[n++] = i;
    // An insertion sort over the places of the plain plays only. With plain 9, featured 4, plain
    // 2, the outer two change places and the result is 2, 4, 9.
    for (int32_t x = 1; x < n; ++x)
        for (int32_t y = x; y > 0 && g_package.entries[plain[y]].reelEntry < g_package.entries[plain[y - 1]].reelEntry; --y)
            std::swap(g_package.entries[plain[y]], g_package.entries[plain[y - 1]]);
    return g_package.count > 0 ? 1 : 0;
}

int32_t Package_BuildTeamTopPlays(TEAM_RECORD*, GAME_PLAYER*, GAME_PLAYER*, int32_t, int32_t build, int32_t count)
{
    TEAM_RECORD* home = Game_GetHomeTeam();
    TEAM_RECORD* away = Game_GetAwayTeam();
    // On a level score the margin is not above 0, so the away team takes the leader's part.
    const bool homeLeads = Game_GetScoreMargin(TeamAI_GetHomeRecord()) > 0;
    TEAM_RECORD* leader = homeLeads ? home : away;
    TEAM_RECORD* other = homeLeads ? away : home;
    // The question is answered by scoring rule 6 for either team, which leaves the list alone.
    // Rule 6 has ordinary criteria, so this can't call back into this builder.
    if (!build) return PackageRule_Matches(leader, nullptr, nullptr, 6) || PackageRule_Matches(other, nullptr, nullptr, 6) ? 1 : 0;
    struct SLOT {
        int32_t play;
        TEAM_RECORD* side;
    } slots[3] = {{0, nullptr}, {0, nullptr}, {0, nullptr}};
    int32_t filled = 0;
    // The list serves as working space for each of the searches below. Building only adds, so it
    // must be emptied before every one, and the finds are kept in slots.
    PackageList_Clear();
    PackageList_BuildForSubject(leader, nullptr, nullptr, 6, 0, count);
    for (int32_t i = 0; i < g_package.count && filled < 3; ++i) slots[filled++] = {g_package.entries[i].reelEntry, leader};
    PackageList_Clear();
    PackageList_BuildForSubject(other, nullptr, nullptr, 6, 0, count);
    // When the leader has filled all three slots, the other team's first listed play can take the
    // first slot, but only with a strictly higher score.
    if (filled == 3) {
        if (g_package.count > 0 && ReelEntry_GetScore(g_package.entries[0].reelEntry) > ReelEntry_GetScore(slots[0].play))
            slots[0] = {g_package.entries[0].reelEntry, other};
    } else {
        for (int32_t i = 0; i < g_package.count && filled < 3; ++i) slots[filled++] = {g_package.entries[i].reelEntry, other};
    }
    PackageList_Clear();
    // Still open slots go to single players who satisfy rule 32, a rule about plays of type 18 or
    // 19, with one play for each player until three are found.
    for (GAME_PLAYER* p = GameData_GetPlayers(); p != nullptr && filled < 3; p = GameData_GetNextPlayer(p)) {
        PackageList_Clear();
        if (PackageList_BuildForSubject(nullptr, p, nullptr, 32, 0, count) > 0)
            slots[filled++] = {g_package.entries[0].reelEntry, TeamOfSide(SideOf(p))};
    }
    PackageList_Clear();
    // Rule 0 means no rule, so the role search accepts any role the play's own player had in it.
    for (const SLOT& s : slots) PackageList_Add(s.play, nullptr, nullptr, s.side, 0);
    return filled == 3 ? 1 : 0;
}

// The kit's reels reach the packages, and the director, the commentary and the recorder of the
// game they play over, through their slots.
void HighlightPackage_InstallSlots()
{
    HIGHLIGHT_REEL_SLOTS* s = HighlightReel_GetSlots();
    s->updateDirector = GameDirector_Update;
    s->updateCommentary = Commentary_Update;
    s->restartRecorderSlots = [] {
        Replay_ClearPlayerSlots();
        Replay_SetRefreshTime(0.0f);
    };
    // Clearing the subjects lets plays recorded since then take part in the next search.
    s->clearPackageRules = PackageRules_ClearCache;
    s->createPackageReel = PackageReel_Create;
    s->clipStart = Play_GetDefaultClipStart;
    s->clipEnd = Play_GetDefaultClipEnd;
    // The reels know the players as roster records: the package lists hold their game copies.
    s->buildPackageFor = [](TEAM_RECORD* team, PLAYER_RECORD* a, PLAYER_RECORD* b, int32_t rule, int32_t mode, int32_t maxClips) {
        // The casts treat each record pointer as the address of a GAME_PLAYER, so only the copies
        // held by the game's players may come in this way.
        return HighlightPackage_BuildFor(team, reinterpret_cast<GAME_PLAYER*>(a), reinterpret_cast<GAME_PLAYER*>(b), rule, mode,
                                         maxClips);
    };
    s->playPackageReel = [] {
        if (HighlightPackage_HasEntries()) HighlightPackage_PlayReel();
    };
    s->replayWipe = ReplayWipe_GetResource;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kReelSlots = (HighlightPackage_InstallSlots(), true);

}  // namespace
