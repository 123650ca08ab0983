// Franchise staff: skill levels, asking salaries and contracts of the staff records the roster
// image shares among all teams, hiring and firing, generation of new people, the head coach's job
// security through the season, and the scouting trips a user slot's scout provides.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct STAFF_RECORD;
struct MENU_CONTROLLER;

enum : int32_t {
    STAFF_HEAD_COACH = 0,
    STAFF_SECOND_COACH = 1,
    STAFF_SPECIALIST = 2,
    STAFF_TRAINER = 3,
    STAFF_SCOUT = 4,
    STAFF_GENERAL_MANAGER = 5,
    STAFF_OWNER = 6,
    STAFF_STATE_EMPLOYED = 0,
    STAFF_STATE_LET_GO = 1,
    STAFF_STATE_LEAVING = 2,
    CALENDAR_EVENT_JOB_SECURITY = 22,
    CALENDAR_EVENT_REVIEW_DECEMBER = 31,
    CALENDAR_EVENT_REVIEW_FEBRUARY = 32,
    CALENDAR_EVENT_REVIEW_MARCH = 33,
};

// The fields of a staff record the franchise keeps.
int32_t Staff_GetState(const STAFF_RECORD* staff);
int32_t Staff_GetSkill(const STAFF_RECORD* staff, int32_t which);  // 0 A, 1 B, 2 C
void Staff_SetSkill(STAFF_RECORD* staff, int32_t which, int32_t level);
int32_t Staff_GetContractYears(const STAFF_RECORD* staff);
// More years on the member's contract (at most 255 in all).
void Staff_ExtendContract(STAFF_RECORD* staff, int32_t years);
int32_t Staff_GetJobSecurity(const STAFF_RECORD* staff);
void Staff_SetJobSecurity(STAFF_RECORD* staff, int32_t security);
int32_t Staff_GetSalary(const STAFF_RECORD* staff);
// The career stage, 4 (early) down to 0 (late), and the seasons of the career so far.
int32_t Staff_GetCareerStage(const STAFF_RECORD* staff);
int32_t Staff_GetCareerYears(const STAFF_RECORD* staff);

struct STAFF_OFFER {
    STAFF_RECORD* staff;
    TEAM_RECORD* team;
    int32_t salary;
    int32_t role;
    int32_t years;
};

int32_t Staff_AskingSalary(const STAFF_RECORD* staff, int32_t role);
int32_t Staff_AskingSalaryForActiveTeam(const STAFF_RECORD* staff, int32_t role);
int32_t Staff_BasePrice(int32_t role);
// The team's rank 1..30 by team rating (1 the best).
int32_t Staff_TeamRank(const TEAM_RECORD* team);
// The team's staff budget left: the budget less the salaries it pays its staff.
int32_t Finance_GetStaffRoom(const TEAM_RECORD* team);
void Staff_Hire(const STAFF_OFFER* offer, STAFF_RECORD* replaced);
void Staff_Release(STAFF_RECORD* staff);
void Staff_ReSign(STAFF_RECORD* staff);
void Staff_FillVacancies(TEAM_RECORD* team, const STAFF_RECORD* replaced);
void Staff_FireHeadCoach(TEAM_RECORD* team, STAFF_RECORD* coach);
int32_t Staff_OfferContract(const STAFF_OFFER* offer, STAFF_RECORD* replaced, MENU_CONTROLLER* menu);
void Staff_Generate(STAFF_RECORD* staff, int32_t role);
void Staff_RegenerateLeaving();
STAFF_RECORD* Staff_HasExpiring(const TEAM_RECORD* team, int32_t n);
int32_t Staff_AnyLeaving();
int32_t Staff_CheapCandidateExists(const STAFF_RECORD* staff, int32_t role);
// Once a season: skills and career stage move by the member's stage (franchise generator).
void Staff_ProgressSkills();
// The season's end: career years grow, contracts run down a year (the general managers' stay),
// and members let go whose contracts ran out are free.
void Staff_SeasonEndYears();
// Head coaches out of contract may leave by their career length; someone free always does.
void Staff_SeasonEndRetirements();

// ---- Job security of head coaches ----
int32_t Staff_DailySecurity(PACKED_DATE date, int32_t parameter, void* menu);
int32_t Staff_ReviewSecurityDec(PACKED_DATE date, int32_t teamId, void* menu);
int32_t Staff_ReviewSecurityFeb(PACKED_DATE date, int32_t teamId, void* menu);
int32_t Staff_ReviewSecurityMar(PACKED_DATE date, int32_t teamId, void* menu);
void Staff_PlayoffSecurityBonus(TEAM_RECORD* team);
// Moves the head coach's security by delta (0..7): news at 1, firing at 0 for a computer team.
void Staff_ChangeSecurity(TEAM_RECORD* team, int32_t delta);

// ---- Scouting ----
void Scouting_SetTrips(const TEAM_RECORD* team, int32_t slot);
int32_t Scouting_GetTrips(int32_t slot);
int32_t Scouting_Spend(PLAYER_RECORD* player, int32_t slot);
void Scouting_ForgetSlot(int32_t slot);
void Scouting_ForgetTeam(const TEAM_RECORD* team, int32_t slot);
