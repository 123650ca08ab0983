/*
 * Runs the teams' staff: prices, contracts, hiring and release, skill drift, the head coach's job
 * security and the scouting trips. The state lives in the roster's STAFF_RECORDs, found by
 * scanning the record list, and in the teams' staff slots, which point at those records; a change
 * of job has to keep both in step, which Staff_Hire and Staff_Release do. Security changes from
 * the daily check, the reviews and the playoff bonus go through Staff_ChangeSecurity, which can
 * fire a coach and fill the gap at once. At a season's end contracts count down, some members are
 * marked as leaving, and Staff_RegenerateLeaving turns a marked record into a new person.
 */
#include "hpl/code/gamemodes/staff.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/transactions.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/leaguetables.h"
#include "core/maths.h"

namespace {

// The BYTE_ values index STAFF_RECORD::bytes28; the others are counts and limits. Portraits run
// from 512 to 567.
enum : int32_t {
    BYTE_SKILL_A = 0,
    BYTE_SKILL_B = 1,
    BYTE_SKILL_C = 2,
    BYTE_STAGE = 3,
    BYTE_YEARS = 4,
    BYTE_SECURITY = 5,
    BYTE_CAREER = 6,
    ROLES_WITH_SKILLS = 5,
    PORTRAIT_FIRST = 512,
    PORTRAITS = 56,
    SECURITY_MAX = 7,
    SECURITY_ON_HIRING = 4,
    NO_TEAM = 0xFFFF,
};

// The row is the role and the column the skill level, 0 to 4, so a level has to be clamped before
// it is used as an index.
constexpr int32_t kAsk[ROLES_WITH_SKILLS][5] = {
    {334000, 750000, 1000000, 1400000, 2000000},  // head coach, per skill
    {125000, 175000, 250000, 400000, 666000},     // second coach, per skill
    {100000, 275000, 500000, 750000, 1000000},
    {300000, 450000, 600000, 800000, 1000000},
    {100000, 350000, 750000, 1200000, 2000000},
};

// A member let go under contract keeps the old team's id, so the id alone does not tell who can be
// hired; the state has to be tested too.
bool Free(const STAFF_RECORD* m) { return m->teamId == NO_TEAM || m->word12 == STAFF_STATE_LET_GO; }

// Still finds the old team of a member let go with years left, since his team id stays until the
// contract runs out or another team hires him.
TEAM_RECORD* TeamOf(const STAFF_RECORD* m)
{
    if (m == nullptr || m->teamId == NO_TEAM) return nullptr;
    return Roster_FindTeamById(m->teamId, nullptr);
}

STAFF_RECORD* Holder(const TEAM_RECORD* team, int32_t role) { return team != nullptr ? RosterTeam_FindStaff(team, static_cast<uint32_t>(role), 0) : nullptr; }

bool IsUserRun(const TEAM_RECORD* team) { return team != nullptr && GameMode_IsUserTeam(team); }

// Sweeps all teams rather than trusting teamId, so that no slot keeps pointing at a member who is
// about to move or leave.
void ClearSlotsOf(STAFF_RECORD* m)
{
    for (int32_t t = 0; t < Roster_GetTeamCount(); ++t) {
        TEAM_RECORD* team = Roster_GetTeam(t);
        for (uint32_t k = 0; team != nullptr && k < TEAM_STAFF_SLOTS; ++k)
            if (team->staff[k] == m) team->staff[k] = nullptr;
    }
}

// One of the two weakest teams of the league (ranks 29 and 30 of a full league).
bool AmongWeakestTwo(const TEAM_RECORD* team)
{
    // Counts the teams present, so a smaller league works too. Tied teams share the better rank:
    // if three of 30 tie for last, each ranks 28, below the threshold of 29, and none of them
    // qualifies.
    int32_t teams = 0;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) teams += GameMode_GetTeam(t) != nullptr ? 1 : 0;
    return team != nullptr && teams >= 2 && Staff_TeamRank(team) >= teams - 1;
}

// No null test here: the caller must have a coach.
int32_t Security(const STAFF_RECORD* coach) { return coach->bytes28[BYTE_SECURITY]; }

// Judges the record so far: 12-20 is 0.375 and costs lowPenalty, 20-30 is exactly 0.4 and changes
// nothing, 31-19 is 0.62 and earns one point. A team without games counts as 0.0.
void Review(PACKED_DATE, int32_t teamId, int32_t lowPenalty)
{
    TEAM_RECORD* team = Roster_FindTeamById(static_cast<uint32_t>(teamId), nullptr);
    if (team == nullptr) return;
    const int32_t w = team->seasonCounters[0], l = team->seasonCounters[1];
    const float f = w + l > 0 ? static_cast<float>(w) / static_cast<float>(w + l) : 0.0f;
    if (f < 0.4f) Staff_ChangeSecurity(team, -lowPenalty);
    if (f > 0.6f) Staff_ChangeSecurity(team, 1);
}

}  // namespace

int32_t Staff_GetState(const STAFF_RECORD* m) { return m != nullptr ? m->word12 : 0; }
// Returns 0 for a null member or a bad index, which is also the lowest real level, so callers
// cannot tell the two apart.
int32_t Staff_GetSkill(const STAFF_RECORD* m, int32_t which) { return m != nullptr && which >= 0 && which < 3 ? m->bytes28[which] : 0; }
void Staff_SetSkill(STAFF_RECORD* m, int32_t which, int32_t level)
{
    if (m != nullptr && which >= 0 && which < 3) m->bytes28[which] = static_cast<uint8_t>(Math_ClampInt(level, 0, 4));
}
int32_t Staff_GetContractYears(const STAFF_RECORD* m) { return m != nullptr ? m->bytes28[BYTE_YEARS] : 0; }

// Adds years and cannot shorten a contract. The sum is held to 255 because the count is stored in
// one byte.
void Staff_ExtendContract(STAFF_RECORD* m, int32_t years)
{
    if (m == nullptr || years <= 0) return;
    m->bytes28[BYTE_YEARS] = static_cast<uint8_t>(Math_ClampInt(m->bytes28[BYTE_YEARS] + years, 0, 255));
}
int32_t Staff_GetJobSecurity(const STAFF_RECORD* m) { return m != nullptr ? m->bytes28[BYTE_SECURITY] : 0; }
int32_t Staff_GetCareerStage(const STAFF_RECORD* m) { return m != nullptr ? m->bytes28[BYTE_STAGE] : 0; }
int32_t Staff_GetCareerYears(const STAFF_RECORD* m) { return m != nullptr ? m->bytes28[BYTE_CAREER] : 0; }
// Writes the value alone: no headline and no firing at 0. Staff_ChangeSecurity is the path with
// those consequences.
void Staff_SetJobSecurity(STAFF_RECORD* m, int32_t security)
{
    if (m != nullptr) m->bytes28[BYTE_SECURITY] = static_cast<uint8_t>(Math_ClampInt(security, 0, SECURITY_MAX));
}
int32_t Staff_GetSalary(const STAFF_RECORD* m) { return m != nullptr ? static_cast<int32_t>(m->word24) : 0; }

// Coaches are paid for three skills, the other roles for skill A alone. A head coach with levels
// 1, 2 and 4 asks 750000 + 1000000 + 2000000 = 3750000.
int32_t Staff_AskingSalary(const STAFF_RECORD* m, int32_t role)
{
    if (m == nullptr || role < 0 || role >= ROLES_WITH_SKILLS) return 0;
    const int32_t* table = kAsk[role];
    if (role <= STAFF_SECOND_COACH)
        return table[Math_ClampInt(m->bytes28[BYTE_SKILL_A], 0, 4)] + table[Math_ClampInt(m->bytes28[BYTE_SKILL_B], 0, 4)] +
               table[Math_ClampInt(m->bytes28[BYTE_SKILL_C], 0, 4)];
    return table[Math_ClampInt(m->bytes28[BYTE_SKILL_A], 0, 4)];
}

// One plus the number of teams rated strictly higher, so 1 is the best.
int32_t Staff_TeamRank(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    const float mine = RosterTeam_GetBlendedRating0(team);
    int32_t rank = 1;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* other = GameMode_GetTeam(t);
        if (other != nullptr && other != team && RosterTeam_GetBlendedRating0(other) > mine) ++rank;
    }
    return rank;
}

int32_t Staff_AskingSalaryForActiveTeam(const STAFF_RECORD* m, int32_t role)
{
    const TEAM_RECORD* active = Franchise_GetActiveTeam();
    if (m == nullptr) return 0;
    // A member already working for the active team is quoted at his present salary; one the team
    // has let go is priced afresh from his skills.
    if (active != nullptr && m->teamId == active->teamId && m->word12 != STAFF_STATE_LET_GO) return Staff_GetSalary(m);
    int32_t x = Staff_AskingSalary(m, role);
    // A head coach asks half again as much to take over one of the two weakest teams.
    if (role == STAFF_HEAD_COACH && AmongWeakestTwo(active)) {
        // The cheapest head coach goes from 1002000 to 1503000. The half and the step to a
        // multiple of 5 both round up.
        x += (x + 1) / 2;
        x = (x + 4) / 5 * 5;
    }
    return x;
}

// Prices a member whose skills are all 0, the least the role can cost. NO_TEAM is set by hand
// because a zeroed id could match the active team and return the blank's salary of 0.
int32_t Staff_BasePrice(int32_t role)
{
    STAFF_RECORD blank{};
    blank.teamId = NO_TEAM;
    return Staff_AskingSalaryForActiveTeam(&blank, role);
}

// Adds up records by team id instead of walking the slots, so members let go with years left still
// weigh on the budget although they hold no slot. The result can be negative.
int32_t Finance_GetStaffRoom(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    int32_t paid = 0;
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        const STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m != nullptr && m->teamId == team->teamId && m->role < STAFF_GENERAL_MANAGER) paid += Staff_GetSalary(m);
    }
    return Franchise_GetFinanceValue(FINANCE_STAFF_BUDGET) - paid;
}

// Writes the contract into the record, then finds a slot on the team. Whoever held that slot is
// not updated here, so the caller has to release him first, as Staff_OfferContract does.
void Staff_Hire(const STAFF_OFFER* offer, STAFF_RECORD* replaced)
{
    if (offer == nullptr || offer->staff == nullptr) return;
    STAFF_RECORD* m = offer->staff;
    TEAM_RECORD* team = offer->team;
    // Comes first, so that a member who moves does not stay in his old slot as well.
    ClearSlotsOf(m);
    m->word12 = STAFF_STATE_EMPLOYED;
    m->teamId = team != nullptr ? team->teamId : uint16_t{NO_TEAM};
    m->word24 = static_cast<uint32_t>(offer->salary);
    m->bytes28[BYTE_YEARS] = static_cast<uint8_t>(Math_ClampInt(offer->years, 0, 255));
    m->bytes28[BYTE_SECURITY] = SECURITY_ON_HIRING;
    if (team == nullptr) return;
    int32_t at = -1;
    // Slot choice in order: the one already held by this role, then the first empty one.
    // Specialists skip the first step, so a new one does not push out another.
    for (uint32_t k = 0; k < TEAM_STAFF_SLOTS && at < 0 && offer->role != STAFF_SPECIALIST; ++k)
        if (team->staff[k] != nullptr && team->staff[k]->role == offer->role) at = static_cast<int32_t>(k);
    for (uint32_t k = 0; k < TEAM_STAFF_SLOTS && at < 0; ++k)
        if (team->staff[k] == nullptr) at = static_cast<int32_t>(k);
    // Reached with at still below 0 only when no slot was empty, which is why the pointers are
    // used here without a null test.
    for (uint32_t k = 0; k < TEAM_STAFF_SLOTS && at < 0 && offer->role == STAFF_SPECIALIST; ++k)
        if (team->staff[k]->role == STAFF_SPECIALIST && team->staff[k]->word12 == STAFF_STATE_LET_GO)
            at = static_cast<int32_t>(k);
    if (at < 0) return;
    team->staff[at] = m;
    // Staff_ReSign and Staff_FillVacancies pass no replaced member, so their hires post no
    // headline and log nothing here.
    if (offer->role == STAFF_HEAD_COACH && replaced != nullptr && replaced != m) {
        News_PostHeadline12(m, replaced, team, NEWS_SUBJECT_PLAIN);
        TransactionLog_AddStaffHire(team, m);
    }
}

// Takes the member out of his slot in both cases. With years left he stays on the old team's books
// as let go, with id and salary kept; with none left he becomes a free agent at once.
void Staff_Release(STAFF_RECORD* m)
{
    if (m == nullptr) return;
    ClearSlotsOf(m);
    if (m->bytes28[BYTE_YEARS] > 0) {
        m->word12 = STAFF_STATE_LET_GO;
    } else {
        m->teamId = NO_TEAM;
        m->word24 = 0;
        m->bytes28[BYTE_YEARS] = 0;
    }
}

// Gives one more year at the price his present skills ask, and sets his security back to the
// hiring value.
void Staff_ReSign(STAFF_RECORD* m)
{
    if (m == nullptr) return;
    // Team and price are read before the release, because releasing a member whose contract has
    // run out wipes his team id.
    TEAM_RECORD* team = TeamOf(m);
    const int32_t role = m->role;
    const int32_t ask = Staff_AskingSalary(m, role);
    Staff_Release(m);
    const STAFF_OFFER offer{m, team, ask, role, 1};
    Staff_Hire(&offer, nullptr);
}

// Goes through the five skilled roles: a holder whose contract is at 0 is re-signed, an empty role
// gets the best affordable free member. With no candidate the role stays vacant.
void Staff_FillVacancies(TEAM_RECORD* team, const STAFF_RECORD* replaced)
{
    if (team == nullptr) return;
    for (int32_t role = 0; role < ROLES_WITH_SKILLS; ++role) {
        STAFF_RECORD* holder = Holder(team, role);
        if (holder != nullptr) {
            if (holder->bytes28[BYTE_YEARS] == 0) Staff_ReSign(holder);
            continue;
        }
        // Read again for each role, since the hire just made has used up part of the room.
        const int32_t budget = Finance_GetStaffRoom(team);
        STAFF_RECORD* choice = nullptr;
        int32_t choiceAsk = 0;
        for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
            STAFF_RECORD* c = Roster_GetRecord68(i);
            if (c == nullptr || c == replaced || c->role != role || !Free(c)) continue;
            // Example with 500 to spend and asks of 800, 600, 300 and 450 in list order: 800 is
            // taken as the first, 600 and 300 replace it as cheaper while the choice is over
            // budget, then 450 wins as the dearest that fits.
            const int32_t ask = Staff_AskingSalary(c, role);
            // The most the budget buys, else the cheapest there is.
            if (choice == nullptr || (budget < choiceAsk && ask < choiceAsk) || (ask <= budget && ask > choiceAsk)) {
                choice = c;
                choiceAsk = ask;
            }
        }
        if (choice == nullptr) continue;
        const STAFF_OFFER offer{choice, team, choiceAsk, role, 1};
        Staff_Hire(&offer, nullptr);
    }
}

// Does nothing for a team run by a user: those coaches are not dismissed automatically.
void Staff_FireHeadCoach(TEAM_RECORD* team, STAFF_RECORD* coach)
{
    if (team == nullptr || coach == nullptr || IsUserRun(team)) return;
    // Logged before the release, while the record still holds his team id and salary.
    TransactionLog_AddStaffRelease(team, coach);
    Staff_Release(coach);
    // The released coach is free by now, so he is passed along to keep him from being hired
    // straight back.
    Staff_FillVacancies(team, coach);
    if (STAFF_RECORD* next = Holder(team, STAFF_HEAD_COACH)) News_PostHeadline12(next, coach, team, NEWS_SUBJECT_PLAIN);
}

int32_t Staff_OfferContract(const STAFF_OFFER* offer, STAFF_RECORD* replaced, MENU_CONTROLLER* menu)
{
    if (offer == nullptr || offer->staff == nullptr || offer->team == nullptr) return 0;
    const bool active = offer->team == Franchise_GetActiveTeam();
    // A member the team let go and still pays can be taken back without the price tests below.
    const bool ownFormer = offer->staff->word12 == STAFF_STATE_LET_GO && offer->staff->teamId == offer->team->teamId;
    // Breaking a running contract on the active team needs a yes from the player. With a null menu
    // the answer is ignored and the hire goes on.
    if (replaced != nullptr && replaced->bytes28[BYTE_YEARS] > 0 && active &&
        !Franchise_AskConfirm(FRANCHISE_TEXT_LEAVE_JOB_ASK | 1u, menu) && menu != nullptr)
        return 0;
    if (!ownFormer) {
        const int32_t m = Staff_BasePrice(offer->role);
        // Only an offer above the role's minimum price has to fit the budget, so a team with no
        // room left can still fill a post at that price.
        if (offer->salary > m && offer->salary > Finance_GetStaffRoom(offer->team)) return 0;
        const int32_t a = Staff_AskingSalary(offer->staff, offer->role);
        if (offer->salary < a || offer->years <= 0) return 0;
        if (offer->role == STAFF_HEAD_COACH && AmongWeakestTwo(offer->team) && offer->salary < a * 3 / 2) return 0;
    }
    // Release before hire: it empties the old holder's slot, which the new member can then take.
    Staff_Release(replaced);
    Staff_Hire(offer, replaced);
    return 1;
}

// Overwrites the record in place with a new, unattached person. Skills start at 0 and are drawn
// only if the pool already has another minimum-price candidate for the role, so a cheap choice
// remains.
void Staff_Generate(STAFF_RECORD* m, int32_t role)
{
    if (m == nullptr) return;
    m->role = static_cast<uint8_t>(role);
    m->teamId = NO_TEAM;
    m->word12 = STAFF_STATE_EMPLOYED;
    m->word24 = 0;
    std::memset(m->bytes28, 0, sizeof m->bytes28);
    // Names from the roster's name tables; entries of origin 0 only.
    auto draw = [](int32_t count, NAME_ENTRY* (*get)(int32_t)) -> char16_t* {
        // Gives up after 64 draws and returns null, in which case the record keeps the name it
        // had.
        for (int32_t tries = 0; count > 0 && tries < 64; ++tries) {
            NAME_ENTRY* e = get(static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(count)));
            if (e != nullptr && e->word4 == 0 && e->name != nullptr) return e->name;
        }
        return nullptr;
    };
    if (char16_t* first = draw(Roster_GetFirstNameCount(), Roster_GetFirstName)) m->firstName = first;
    if (char16_t* last = draw(Roster_GetLastNameCount(), Roster_GetLastName)) m->lastName = last;
    m->word64 = PORTRAIT_FIRST + static_cast<uint32_t>(Rand_GlobalNext64() % PORTRAITS);
    const bool cheap = Staff_CheapCandidateExists(m, role) != 0;
    if (role <= STAFF_SECOND_COACH) {
        if (!cheap) return;  // the pool lacks a minimum-price member: this one is one
        for (int32_t b : {BYTE_SKILL_A, BYTE_SKILL_B, BYTE_SKILL_C, BYTE_STAGE})
            m->bytes28[b] = static_cast<uint8_t>(Rand_GlobalNext64() % 5u);
        return;
    }
    if (role < ROLES_WITH_SKILLS) {
        if (cheap) {
            const float r = Rand_GlobalNextFloat();
            // Levels 0, 1 and 2 come up 25% of the time each, level 3 15% and level 4 10%.
            m->bytes28[BYTE_SKILL_A] = r < 0.25f ? 0 : r < 0.5f ? 1 : r < 0.75f ? 2 : r < 0.9f ? 3 : 4;
        }
        m->bytes28[BYTE_STAGE] = static_cast<uint8_t>(Rand_GlobalNext64() % 5u);
    }
}

void Staff_RegenerateLeaving()
{
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m == nullptr || m->word12 != STAFF_STATE_LEAVING) continue;
        if (m->teamId != NO_TEAM) {
            m->bytes28[BYTE_YEARS] = 0;
            // Clears the team's slot before the record is reused; otherwise the slot would point
            // at the newly generated person.
            Staff_Release(m);
        }
        Staff_Generate(m, m->role);
    }
}

STAFF_RECORD* Staff_HasExpiring(const TEAM_RECORD* team, int32_t n)
{
    for (uint32_t k = 0; team != nullptr && k < TEAM_STAFF_SLOTS; ++k) {
        STAFF_RECORD* m = team->staff[k];
        // n counts from 0 and drops only on a match, because && stops earlier for the rest: n = 1
        // passes over the first expired contract and returns the second.
        if (m != nullptr && m->bytes28[BYTE_YEARS] == 0 && n-- == 0) return m;
    }
    return nullptr;
}

int32_t Staff_AnyLeaving()
{
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        const STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m != nullptr && m->teamId != NO_TEAM && m->word12 == STAFF_STATE_LEAVING) return 1;
    }
    return 0;
}

int32_t Staff_CheapCandidateExists(const STAFF_RECORD* staff, int32_t role)
{
    const int32_t base = Staff_BasePrice(role);
    const TEAM_RECORD* active = Franchise_GetActiveTeam();
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        const STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m == nullptr || m == staff || m->role != role || !Free(m)) continue;
        // Also leaves out members the active team has let go, since they keep its id.
        if (active != nullptr && m->teamId == active->teamId) continue;
        if (Staff_AskingSalary(m, role) <= base) return 1;
    }
    return 0;
}

// Stages 0 and 1 lose skill and 2 to 4 gain it. At stage 4 each skill has a 50% chance to rise by
// one level, and then the stage itself a 30% chance to drop to 3.
void Staff_ProgressSkills()
{
    static constexpr float kStage[5] = {0.0f, 0.08f, 0.05f, 0.25f, 0.30f};  // by stage 0..4
    static constexpr float kSkill[5] = {0.35f, 0.15f, 0.15f, 0.35f, 0.50f};
    static constexpr int32_t kDirection[5] = {-1, -1, 1, 1, 1};
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m == nullptr || m->role >= ROLES_WITH_SKILLS) continue;
        const int32_t s = Math_ClampInt(m->bytes28[BYTE_STAGE], 0, 4);
        auto step = [&](int32_t byte) {
            if (Franchise_RandomFloat() < kSkill[s]) m->bytes28[byte] = static_cast<uint8_t>(Math_ClampInt(m->bytes28[byte] + kDirection[s], 0, 4));
        };
        if (m->role <= STAFF_SECOND_COACH) {
            step(BYTE_SKILL_B);
            step(BYTE_SKILL_C);
        }
        step(BYTE_SKILL_A);
        // Comes last, so the skill steps above use the old stage. The chance of 0.0 at stage 0
        // keeps s - 1 from going below zero.
        if (Franchise_RandomFloat() < kStage[s]) m->bytes28[BYTE_STAGE] = static_cast<uint8_t>(s - 1);
    }
}

// ---- Job security ----

void Staff_ChangeSecurity(TEAM_RECORD* team, int32_t delta)
{
    STAFF_RECORD* coach = Holder(team, STAFF_HEAD_COACH);
    if (coach == nullptr || delta == 0) return;
    const int32_t before = Security(coach);
    const int32_t after = Math_ClampInt(before + delta, 0, SECURITY_MAX);
    coach->bytes28[BYTE_SECURITY] = static_cast<uint8_t>(after);
    // The warning is posted only when the value falls to exactly 1; a drop from 3 straight to 0
    // skips it. At 0 the coach goes at once, unless a user runs the team.
    if (after == 1 && after < before) News_PostHeadline11(coach, team, NEWS_SUBJECT_PLAIN);
    if (after == 0 && !IsUserRun(team)) Staff_FireHeadCoach(team, coach);
}

int32_t Staff_DailySecurity(PACKED_DATE date, int32_t, void*)
{
    FRANCHISE_STATE* s = Franchise_GetState();
    // Outside the regular season the marks are wiped for the next one and no further event is
    // added, so the daily chain ends here.
    if (GameMode_GetPhase() != LEAGUE_PHASE_REGULAR_SEASON) {
        std::memset(s->jobSecurityMarks, 0, sizeof s->jobSecurityMarks);
        return 1;
    }
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        int32_t d = 0;
        // The mark lets the penalty for two or more unhappy stars strike a team once a season
        // instead of every day.
        if (s->jobSecurityMarks[t] == 0) {
            int32_t unhappyStars = 0;
            for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i) {
                const PLAYER_RECORD* p = team->players[i];
                if (p != nullptr && Morale_Get(p) < 40 && RosterPlayer_GetOverallRatingRaw(p) > 0.85f) ++unhappyStars;
            }
            if (unhappyStars >= 2) {
                s->jobSecurityMarks[t] = 1;
                d = -2;
            }
        }
        const SCHEDULE_GAME* today = Schedule_FindTeamGameOnDay(date, team);
        // Streaks count only on a day with a finished game; otherwise the same streak would be
        // charged again on each idle day.
        if (today != nullptr && (today->flags & SCHEDULE_FLAG_FINAL) != 0) {
            const int32_t losses = GameMode_GetLossStreak(team, date), wins = GameMode_GetWinStreak(team, date);
            const int32_t played = team->seasonCounters[0] + team->seasonCounters[1];
            if (losses == 10) d -= 2;
            if (losses < played && wins == 10) d += 1;
            // A winless start costs extra. A coach starting at 4 falls to 3 at 0-5 and to 0 at
            // 0-8, if nothing else moves his security.
            if (losses == played) {
                if (losses == 10) d -= 6;
                if (losses == 8) d -= 3;
                if (losses == 5) d -= 1;
            }
        }
        Staff_ChangeSecurity(team, d);
        const int32_t month = Date_GetMonth(date), day = static_cast<int32_t>(Date_GetDay(date));
        // Months count from 0 here: 11, 1 and 2 go with the December, February and March reviews.
        // Each team's review falls 1 to 21 days after the 15th, so they are spread out.
        if (day == 15 && (month == 11 || month == 1 || month == 2)) {
            const int32_t event = month == 11 ? CALENDAR_EVENT_REVIEW_DECEMBER
                                  : month == 1 ? CALENDAR_EVENT_REVIEW_FEBRUARY
                                               : CALENDAR_EVENT_REVIEW_MARCH;
            const int32_t later = static_cast<int32_t>(Rand_GlobalNext64() % 21u) + 1;
            Calendar_AddEvent(event, team->teamId, Date_AddDays(date, later), 0);
        }
    }
    // Books the next run of this check; without it the check would stop after one day.
    Calendar_AddEvent(CALENDAR_EVENT_JOB_SECURITY, 0, Date_WithEndOfDayTime(Date_NextDay(date)), 0);
    return 1;
}

int32_t Staff_ReviewSecurityDec(PACKED_DATE date, int32_t teamId, void*)
{
    // The first review costs a losing team's coach 2 points, the two later ones 1.
    Review(date, teamId, 2);
    return 1;
}
int32_t Staff_ReviewSecurityFeb(PACKED_DATE date, int32_t teamId, void*)
{
    Review(date, teamId, 1);
    return 1;
}
int32_t Staff_ReviewSecurityMar(PACKED_DATE date, int32_t teamId, void*)
{
    Review(date, teamId, 1);
    return 1;
}

// Rewards weaker teams only: one rated 0.85 or more gets nothing.
void Staff_PlayoffSecurityBonus(TEAM_RECORD* team)
{
    if (team != nullptr && RosterTeam_GetBlendedRating0(team) < 0.85f) Staff_ChangeSecurity(team, 2);
}

// ---- Scouting ----

void Scouting_SetTrips(const TEAM_RECORD* team, int32_t slot)
{
    // Trips by the scout's skill, so level 2 gives 10. Without a scout the slot keeps the number
    // it had.
    static constexpr int32_t kTrips[5] = {6, 8, 10, 12, 14};
    const STAFF_RECORD* scout = Holder(team, STAFF_SCOUT);
    if (scout == nullptr || slot < 0 || slot >= FRANCHISE_SLOTS) return;
    Franchise_GetState()->scoutingTrips[slot] = kTrips[Math_ClampInt(scout->bytes28[BYTE_SKILL_A], 0, 4)];
}

int32_t Scouting_GetTrips(int32_t slot) { return slot >= 0 && slot < FRANCHISE_SLOTS ? Franchise_GetState()->scoutingTrips[slot] : 0; }

int32_t Scouting_Spend(PLAYER_RECORD* player, int32_t slot)
{
    if (player == nullptr || slot < 0 || slot >= FRANCHISE_SLOTS) return 0;
    int32_t& trips = Franchise_GetState()->scoutingTrips[slot];
    if (trips <= 0) return 0;
    // A player already marked for this slot is not charged a second time.
    if (player->userSlots[slot] == 0) {
        --trips;
        player->userSlots[slot] = 1;
    }
    return 1;
}

namespace {
// A negative slot wipes the marks of all users, a valid one just its own; anything past the range
// is ignored.
void Forget(PLAYER_RECORD* p, int32_t slot)
{
    if (p == nullptr) return;
    if (slot < 0)
        std::memset(p->userSlots, 0, sizeof p->userSlots);
    else if (slot < FRANCHISE_SLOTS)
        p->userSlots[slot] = 0;
}
}  // namespace

// Covers team rosters and the player pool, since scouted players can be in either.
void Scouting_ForgetSlot(int32_t slot)
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) Scouting_ForgetTeam(GameMode_GetTeam(t), slot);
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) Forget(Roster_GetPoolPlayer(i), slot);
}

void Scouting_ForgetTeam(const TEAM_RECORD* team, int32_t slot)
{
    for (int32_t i = 0; team != nullptr && i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        Forget(team->players[i], slot);
}

void Staff_SeasonEndYears()
{
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m == nullptr) continue;
        // Stops at 255, because the byte would otherwise wrap to 0 and make a veteran a beginner.
        if (m->bytes28[BYTE_CAREER] < 255) ++m->bytes28[BYTE_CAREER];
        if (m->role == STAFF_GENERAL_MANAGER) continue;
        if (m->bytes28[BYTE_YEARS] > 0) --m->bytes28[BYTE_YEARS];
        // A let-go member whose old contract has now run out leaves the team's books. An employed
        // one at 0 years keeps his team and counts as expiring.
        if (m->word12 == STAFF_STATE_LET_GO && m->bytes28[BYTE_YEARS] == 0) {
            m->teamId = NO_TEAM;
            m->word12 = STAFF_STATE_EMPLOYED;
            m->word24 = 0;
        }
    }
}

void Staff_SeasonEndRetirements()
{
    static constexpr float kLeave[9] = {0.0f, 0.10f, 0.20f, 0.25f, 0.25f, 0.45f, 0.60f, 0.75f, 1.0f};
    bool anyLeft = false;
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m == nullptr || m->role != STAFF_HEAD_COACH || m->teamId == NO_TEAM || m->word12 != STAFF_STATE_EMPLOYED) continue;
        // A contract in its last year still reads 1 until Staff_SeasonEndYears has run, so that
        // countdown has to come first.
        if (m->bytes28[BYTE_YEARS] != 0) continue;
        // No chance up to 8 career years, 0.10 at 9, 0.45 at 13 and 1.0 from 16 on.
        const float p = kLeave[Math_ClampInt(m->bytes28[BYTE_CAREER] - 8, 0, 8)];
        if (Rand_GlobalNextFloat() < p) {
            m->word12 = STAFF_STATE_LEAVING;
            anyLeft = true;
        }
    }
    // Someone always leaves, so that the free pool is renewed every year.
    for (int32_t i = 0; !anyLeft && i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m != nullptr && m->role < STAFF_GENERAL_MANAGER && Free(m)) {
            // Takes the first free member in record order and marks him only;
            // Staff_RegenerateLeaving makes the actual change.
            m->word12 = STAFF_STATE_LEAVING;
            anyLeft = true;
        }
    }
}
