/*
 * Moves injuries through the league's days: a calendar handler queues its own next run, then takes
 * team players and free agents one by one through healing, recovery or, for a healthy team player
 * in season, the chance of a new injury. Type and days left are written by PlayerInjury_Set, which
 * applies the rules of the current mode and, when told to announce, starts the news. A new injury
 * is stored before the line-up popup and the inbox message, because both read it back from the
 * player record. The popups for an injury and for a return depend on the same flag of the user
 * slot. Other code reaches part of this through a table of function pointers filled during static
 * initialisation.
 */
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/offseason.h"
#include "common/code/roster/seasonqueries.h"

#include "basketball/code/ai/injury.h"
#include "basketball/code/lineup.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/menus/simcentral.h"
#include "common/code/txt/texthandle.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/seasontexts.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/ratings/formulas.h"
#include "basketball/code/ai/gameplayer.h"
#include "hpl/code/gamemodes/franchise.h"

// The roster's follow-up test (its header's injury-type count clashes with the gameplay table's).
int32_t PlayerInjury_TypeHasFollowUp(const PLAYER_RECORD* player);

namespace {

// Two names share NEWS_SUBJECT_PLAIN; they stay apart because new injuries go through
// News_PostHeadline3 or 5 and returns through News_PostHeadline6.
enum : uint32_t {
    NEWS_INJURY_ORDINARY = NEWS_SUBJECT_PLAIN,
    NEWS_INJURY_SEASON_ENDING = NEWS_SUBJECT_SEASON_ENDING,
    NEWS_RETURN_MATTERS_OPPONENT = NEWS_SUBJECT_RETURN_MATTERS_VS,
    NEWS_RETURN_MATTERS = NEWS_SUBJECT_RETURN_MATTERS,
    NEWS_RETURN_OPPONENT = NEWS_SUBJECT_PLAIN,
    NEWS_RETURN = NEWS_SUBJECT_RETURN,
};

// The day limits are inclusive lower bounds for news (8 and 14) and for the long inbox message
// (91). TRAINER_GRADES sizes the factor table and bounds the grade that indexes it, so the two
// must change together.
enum : int32_t {
    RATING_DURABILITY = 25,
    NEWS_ALWAYS_DAYS = 14,
    NEWS_STAR_DAYS = 8,
    INBOX_LONG_DAYS = 91,
    PROMPT_REASON_RETURN = 3,
    PROMPT_REASON_RETURN_FROM_OUT = 4,
    PHASE_SEASON_END = 11,
    TRAINER_GRADES = 6,
};

// Ratings below 50 count as 50, so the first, steepest stretch of the durability curve is reached
// only at its end: the chance before trainer and slider lies between 0.005 (at 50) and 0.00055 (at
// 99).
int32_t ClampRating(int32_t v) { return v < 50 ? 50 : v > 99 ? 99 : v; }

// The daily chance by durability, piecewise linear between its keys.
float DurabilityChance(float durability)
{
    // Keys must rise strictly: the search stops at the first key not below the value, and the gap
    // between neighbours is the divisor. Durability 65 falls between 50 and 80, halfway, and gives
    // 0.005 - 0.0035 x 15 / 30 = 0.00325.
    static const float kKeys[][2] = {{0.0f, 0.015f}, {50.0f, 0.005f}, {80.0f, 0.0015f}, {90.0f, 0.001f}, {100.0f, 0.0005f}};
    constexpr int32_t n = sizeof(kKeys) / sizeof(kKeys[0]);
    if (durability <= kKeys[0][0]) return kKeys[0][1];
    for (int32_t i = 1; i < n; ++i)
        if (durability <= kKeys[i][0])
            return kKeys[i - 1][1] + (kKeys[i][1] - kKeys[i - 1][1]) * (durability - kKeys[i - 1][0]) / (kKeys[i][0] - kKeys[i - 1][0]);
    return kKeys[n - 1][1];
}

// Counts injuries a player plays through as well, so they too use up the roster's allowance. Both
// type and days must be set; a type left over with no days does not count.
int32_t CountInjured(const TEAM_RECORD* team)
{
    int32_t n = 0;
    for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        if (team->players[i] != nullptr && team->players[i]->injuryType != 0 && team->players[i]->injuryDays != 0) ++n;
    return n;
}

// Both ends can be drawn: for 3 and 5 the remainder of 3 is 0 to 2, giving 3 to 5. A reversed
// range collapses to its low end, which also keeps the divisor from being zero.
int32_t RandomIn(int32_t low, int32_t high)
{
    if (high < low) high = low;
    return low + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(high - low + 1));
}

// Healthy counts as playing through. A type without a table row counts as out, so an unknown
// injury keeps the player off the floor.
bool PlaysThrough(int32_t type)
{
    if (type == 0) return true;
    const INJURY_TYPE_ROW* row = Injury_GetTypeRow(type);
    return row != nullptr && row->continues != 0;
}

bool InFranchise() { return GameMode_GetType() == LEAGUE_MODE_FRANCHISE; }

// The news of a new injury: long ones always, middling ones of stars, short ones never.
void PostInjuryNews(PLAYER_RECORD* player)
{
    const int32_t days = player->injuryDays;
    // With these limits 14 days or more is always news, 8 to 13 days only for a player rated above
    // 0.93, and 7 days or fewer never.
    const bool news = days >= NEWS_ALWAYS_DAYS || (days >= NEWS_STAR_DAYS && RosterPlayer_GetOverallRatingRaw(player) > 0.93f);
    if (!news) return;
    TEAM_RECORD* team = player->team;
    // An injury he plays through ends here: it can neither be called season-ending nor lead to a
    // later injury report.
    if (PlaysThrough(player->injuryType)) {
        News_PostHeadline5(player, team, NEWS_INJURY_ORDINARY);
        return;
    }
    // The schedule's last entry stands for the end of the season. With 20 days to go, a 20-day
    // injury is still ordinary and a 21-day one is season-ending; with an empty schedule 0 days
    // are left.
    const SCHEDULE_GAME* last = Schedule_GetCount() > 0 ? Schedule_GetGameByIndex(Schedule_GetCount() - 1) : nullptr;
    const int32_t left = last != nullptr ? Date_DaysBetween(GameMode_GetCurrentDate(), last->date) : 0;
    const bool seasonEnding = GameMode_GetPhase() == LEAGUE_PHASE_REGULAR_SEASON && left < days;
    News_PostHeadline3(player, team, seasonEnding ? NEWS_INJURY_SEASON_ENDING : NEWS_INJURY_ORDINARY);
    if (PlayerInjury_TypeHasFollowUp(player)) {
        // The report comes 3 to 5 days from today. The event carries the player's id, which is how
        // PlayerInjury_ClearFollowUp finds it again.
        const int32_t after = 3 + static_cast<int32_t>(Rand_GlobalNext64() % 3u);
        Calendar_AddEvent(CALENDAR_EVENT_INJURY_REPORT, player->playerId, Date_AddDays(GameMode_GetCurrentDate(), after), 0);
    }
}

// The user slot whose ask-on-injury flag speaks for the team; -1 when the team has none.
int32_t AskSlotOf(const TEAM_RECORD* team)
{
    // Only this branch can yield -1; the other modes always answer with slot 0, so their callers
    // go on to read that slot's flag.
    if (InFranchise()) return Franchise_GetUserSlotOfTeam(team);
    if (GameMode_GetType() == LEAGUE_MODE_PLAYOFFS) {
        // The playoffs screens follow the cursor: it comes round to the team, at most once.
        for (int32_t i = 0; i < Playoffs_GetUserTeamCount() && Playoffs_GetCursorUserTeam() != team; ++i) Playoffs_NextUserTeam();
    }
    return 0;
}

// The answer "auto" gives the user's team the same two steps, in the same order, that
// Injury_RollDaily runs for a computer team.
void RebuildKeeping(TEAM_RECORD* team)
{
    Lineup_Reset(team, 0);
    Lineup_DistributeMinutes(team, 1, 0);
}

// In any other phase Injury_DailyEvent passes inSeason as 0: injured players go on healing, but
// nobody is newly hurt.
bool InSeasonPhase()
{
    const int32_t phase = GameMode_GetPhase();
    return phase == 0 || phase == PHASE_SEASON_END || phase == LEAGUE_PHASE_REGULAR_SEASON || phase == LEAGUE_PHASE_PLAYOFFS;
}

}  // namespace

float Injury_GetTrainerFactor(const TEAM_RECORD* team)
{
    // Indexed by the trainer's first level. Grade 0 raises the chance by a tenth; grade 5 makes it
    // zero whatever the durability and the slider, because the factor multiplies their sum.
    static const float kByGrade[TRAINER_GRADES] = {1.1f, 1.0f, 0.9f, 0.75f, 0.5f, 0.0f};
    const STAFF_RECORD* trainer = team != nullptr ? RosterTeam_FindStaff(team, INJURY_TRAINER_ROLE, 0) : nullptr;
    // Without a trainer (or with a grade past the table) a team gets the ordinary chance.
    if (trainer == nullptr) return 1.0f;
    const int32_t grade = Staff_GetFirstLevel(trainer);
    return grade >= 0 && grade < TRAINER_GRADES ? kByGrade[grade] : 1.0f;
}

int32_t Injury_GetRosterAllowance(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    // With 12 players or fewer the result is zero or negative. Injury_RollDaily compares with >=,
    // so such a team gets no new injury even when nobody is hurt; 14 players allow 2.
    return team->playerCount > 15 ? 3 : team->playerCount - 12;
}

float Injury_GetDailyChance(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    // Only the low seven bits of the stored byte are used as the rating. The player must not be
    // null here, while a null team simply gets the trainer factor 1.0.
    const float durability = static_cast<float>(ClampRating(player->ratings[RATING_DURABILITY] & 0x7F));
    // The slider is added before the trainer factor, so a good trainer dampens both. Durability
    // 80, grade 2 and a slider value of 0.01 give 0.9 x (0.0015 + 0.001) = 0.00225.
    float chance = Injury_GetTrainerFactor(team) * (DurabilityChance(durability) + Franchise_InjurySliderValue() * 0.1f);
    return chance < 0.0f ? 0.0f : chance > 1.0f ? 1.0f : chance;
}

void Injury_RollDaily(PLAYER_RECORD* player, TEAM_RECORD* team, MENU_CONTROLLER* menu)
{
    if (player == nullptr || team == nullptr || GameSettings_GetInjuries() == 0) return;
    // The allowance is tested for each player anew, so an injury struck earlier in the same daily
    // pass already counts against his teammates.
    if (CountInjured(team) >= Injury_GetRosterAllowance(team)) return;
    // The strict comparison makes a chance of 0 mean never.
    if (!(Rand_GlobalNextFloat() < Injury_GetDailyChance(player, team))) return;
    const int32_t type = Injury_PickType();
    const INJURY_TYPE_ROW* row = Injury_GetTypeRow(type);
    if (type == 0 || row == nullptr) return;
    const int32_t days = RandomIn(row->minDays, row->maxDays);
    // Must come before the popup, the line-up rebuild and the message, which work from the stored
    // injury. Announcing also keeps the full length and may post news.
    PlayerInjury_Set(player, type, days, 1);
    // This second record is untouched when the injury heals, so the latest injury can still be
    // looked up afterwards.
    PlayerInjury_SetLastInjury(player, type, days);
    if (GameMode_IsUserTeam(team)) {
        // The result can be ignored: with inGame 0 the call returns 0 on every path.
        PlayerInjury_AskUser(player, team, menu, 0);
    } else {
        Lineup_Reset(team, 0);
        Lineup_DistributeMinutes(team, 1, 0);
    }
    PlayerInjury_PostMessage(player, team);
}

void Injury_DailyUpdate(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t inSeason, PACKED_DATE date, MENU_CONTROLLER* menu)
{
    (void)date;
    if (player == nullptr) return;
    const int32_t days = player->injuryDays;
    if (days > 0) {
        // Two cases skip this countdown and heal the player at once: his last day, and injuries
        // switched off in the settings, however many days remain.
        if (GameSettings_GetInjuries() != 0 && days != 1) {
            int32_t type = player->injuryType;
            // Late in a long injury it may turn into its milder follow-up.
            const INJURY_TYPE_ROW* row = Injury_GetTypeRow(type);
            const INJURY_TYPE_ROW* follow = row != nullptr && row->linked != 0 ? Injury_GetTypeRow(row->linked) : nullptr;
            // Draws a length from the follow-up's range and switches once it covers the days left.
            // For a range of 5 to 10, nothing happens with 11 days left, the chance is one in six
            // at 10, and the switch is certain at 5. Only the type changes; the countdown goes on.
            if (follow != nullptr && RandomIn(follow->minDays, follow->maxDays) >= days - 1) type = row->linked;
            // Quiet on purpose of the last argument: announcing here would overwrite the injury's
            // full length with the days left.
            PlayerInjury_Set(player, type, days - 1, 0);
            return;
        }
        // Read before the injury is cleared below, since the headline and the prompt's reason both
        // still need it.
        const bool wasOut = !PlaysThrough(player->injuryType);
        if (team != nullptr) {
            // The search starts tomorrow, so a game on the day of recovery is not named as the one
            // he returns for. The opponent stays null when no game is found.
            const SCHEDULE_GAME* next = Schedule_FindNextGameOfTeam(Date_NextDay(date), team);
            TEAM_RECORD* opponent = nullptr;
            if (next != nullptr) {
                TEAM_RECORD* home = ScheduleGame_GetHomeTeam(next);
                opponent = home == team ? ScheduleGame_GetAwayTeam(next) : home;
            }
            const int32_t phase = GameMode_GetPhase();
            // In the playoffs the news needs an opponent, so a player whose team has no further
            // game returns without a headline.
            if (phase == PHASE_SEASON_END || phase == LEAGUE_PHASE_REGULAR_SEASON || (phase == LEAGUE_PHASE_PLAYOFFS && opponent != nullptr)) {
                const bool matters = wasOut || RosterPlayer_GetPositionScore(player, player->position) > 0.9f;
                const uint32_t headline = matters ? (opponent != nullptr ? NEWS_RETURN_MATTERS_OPPONENT : NEWS_RETURN_MATTERS)
                                                  : (opponent != nullptr ? NEWS_RETURN_OPPONENT : NEWS_RETURN);
                News_PostHeadline6(player, team, opponent, headline);
            }
        }
        // The injury is cleared before any line-up work below, so that he is healthy when the
        // line-up is rebuilt. The announce flag is 0 because the return has its own headline
        // above.
        PlayerInjury_Set(player, 0, 0, 0);
        player->returnDay = static_cast<uint16_t>(Date_GetDayOfEpoch(date));
        if (team == nullptr) return;
        if (GameMode_IsUserTeam(team)) {
            if (inSeason == 0) return;
            const int32_t slot = InFranchise() ? Franchise_GetUserSlotOfTeam(team) : 0;
            // The same flag as for the injury popup: a user who turned that off gets the plain
            // reset below instead of a return prompt.
            if (slot >= 0 && Franchise_GetPreGamePrompt(slot) != 0) {
                Franchise_SetActiveTeam(team);
                Franchise_PromptLineup(team, menu, wasOut ? PROMPT_REASON_RETURN_FROM_OUT : PROMPT_REASON_RETURN, player);
                return;
            }
            Lineup_Reset(team, 0);
            return;
        }
        Lineup_Reset(team, 0);
        // Back from his injury he may crowd the roster past its limit: the team waives its weakest.
        if (InFranchise()) Franchise_TrimComputerRoster(team);
        // Minutes are dealt out last because the trim may have changed who is on the roster.
        Lineup_DistributeMinutes(team, 1, 0);
        return;
    }
    // Reached only with no days left, so a player who is still healing or has just recovered
    // cannot be hurt again on the same day.
    if (team != nullptr && inSeason != 0) Injury_RollDaily(player, team, menu);
}

int32_t Injury_DailyEvent(PACKED_DATE date, int32_t parameter, void* menu)
{
    // The event runs once, so it keeps itself going by queuing tomorrow's with the same parameter;
    // without this line healing and new injuries would stop after today.
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, parameter, Date_NextDay(date), 0);
    MENU_CONTROLLER* controller = static_cast<MENU_CONTROLLER*>(menu);
    const int32_t teams = GameMode_GetLeagueTeamCount();
    for (int32_t t = 0; t < teams; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        // A team with no game from today through the next 20 days is treated as out of season,
        // whatever the league phase.
        const int32_t ahead = Schedule_CountTeamGamesInRange(date, Date_AddDays(date, INJURY_SEASON_LOOKAHEAD_DAYS), team) > 0 ? 1 : 0;
        const int32_t inSeason = ahead != 0 && InSeasonPhase() ? 1 : 0;
        for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
            Injury_DailyUpdate(team, team->players[i], inSeason, date, controller);
    }
    // Free agents go through the same update with no team and inSeason 0: they heal, but get no
    // return news, no line-up work and no new injury.
    for (int32_t b = 0; b < Roster_GetPoolBlockCount(); ++b) {
        ROSTER_POOL_BLOCK* pool = Roster_GetPoolBlock(b);
        for (int32_t i = 0; pool != nullptr && i < pool->count && i < int32_t(ROSTER_POOL_CAPACITY); ++i)
            Injury_DailyUpdate(nullptr, pool->players[i], 0, date, controller);
    }
    return 1;
}

// ---- A player's injury record ----

int32_t PlayerInjury_GetType(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    // Only a franchise looks at the days. In other modes a type with 0 days is still an injury,
    // matching PlayerInjury_Set, which keeps such a pair outside franchise and online leagues.
    if (InFranchise() && player->injuryDays == 0) return 0;
    return player->injuryType;
}

int32_t PlayerInjury_GetDays(const PLAYER_RECORD* player) { return player != nullptr ? player->injuryDays : 0; }
int32_t PlayerInjury_GetLastInjuryType(const PLAYER_RECORD* player) { return player != nullptr ? player->lastInjuryType : 0; }
int32_t PlayerInjury_GetLastInjuryDays(const PLAYER_RECORD* player) { return player != nullptr ? player->lastInjuryDays : 0; }
int32_t PlayerInjury_GetReturnDay(const PLAYER_RECORD* player) { return player != nullptr ? player->returnDay : 0; }

void PlayerInjury_Set(PLAYER_RECORD* player, int32_t type, int32_t days, int32_t announce)
{
    if (player == nullptr) return;
    // Days are stored in 16 bits and the type in 8. Too many days are held at 65535, while a type
    // out of range becomes 0, meaning healthy, rather than wrapping to another injury.
    if (days < 0) days = 0;
    if (days > 0xFFFF) days = 0xFFFF;
    if (type < 0 || type > 0xFF) type = 0;
    const int32_t mode = GameMode_GetType();
    // Each mode decides differently what healthy means: no days in a franchise, no type or no days
    // online, no type elsewhere. In a franchise any injury with days left, the daily countdown
    // included, also cancels trades for the player.
    if (mode == LEAGUE_MODE_FRANCHISE) {
        if (days == 0) type = 0;
        else Trade_CancelForPlayer(player);
    } else if (mode == LEAGUE_MODE_ONLINE) {
        // Without a current online league the record is left exactly as it was.
        if (OnlineLeague_HasCurrent() == 0) return;
        if (type == 0 || days == 0) type = days = 0;
    } else if (type == 0) {
        days = 0;
    }
    // Old values are taken before the write, since the news test below compares against them.
    const int32_t oldDays = player->injuryDays;
    const int32_t oldType = player->injuryType;
    player->injuryType = static_cast<uint8_t>(type);
    player->injuryDays = static_cast<uint16_t>(days);
    // Online the length follows every change, even with announce 0, and no news is made.
    if (mode == LEAGUE_MODE_ONLINE) {
        player->injuryLength = static_cast<uint16_t>(days);
        return;
    }
    if (announce == 0) return;
    player->injuryLength = static_cast<uint16_t>(days);
    // News needs another type or more days than before. The same injury set from 10 days to 8 is
    // silent; a different type with 8 days is passed on to PostInjuryNews, which applies its own
    // limits.
    if (type == 0 || (days <= oldDays && type == oldType)) return;
    PostInjuryNews(player);
}

void PlayerInjury_SetLastInjury(PLAYER_RECORD* player, int32_t type, int32_t days)
{
    if (player == nullptr) return;
    if (days < 0) days = 0;
    if (days > 0xFFFF) days = 0xFFFF;
    if (InFranchise()) {
        // In a franchise the days decide, and 0 clears both fields; in the other modes, handled at
        // the end, the type decides and days are kept only beside a type other than 0.
        if (days == 0) {
            player->lastInjuryType = 0;
            player->lastInjuryDays = 0;
            return;
        }
        Trade_CancelForPlayer(player);
        player->lastInjuryType = static_cast<uint8_t>(type);
        player->lastInjuryDays = static_cast<uint16_t>(days);
        return;
    }
    player->lastInjuryType = static_cast<uint8_t>(type);
    player->lastInjuryDays = static_cast<uint16_t>(type != 0 ? days : 0);
}

int32_t PlayerInjury_IsPlayerAvailable(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    if (!PlaysThrough(PlayerInjury_GetType(player))) return 0;
    // The game record adds injuries of the game being played, which may not be in the season
    // record yet. Without a game record the season's injury alone decides.
    const PLAYER_GAME_RECORD* game = static_cast<const PLAYER_GAME_RECORD*>(player->gameRecord);
    return game == nullptr || game->injuryState != INJURY_STATE_OUT ? 1 : 0;
}

void PlayerInjury_PostMessage(PLAYER_RECORD* player, TEAM_RECORD* team)
{
    if (player == nullptr || team == nullptr || GameMode_GetType() == LEAGUE_MODE_ONLINE) return;
    // Copied into int32_t because the inbox adders read an int32_t through the pointer, while the
    // record's fields are narrower.
    const int32_t days = player->injuryDays;
    const int32_t type = player->injuryType;
    const bool through = PlaysThrough(type);
    if (GameMode_IsUserTeam(team)) {
        // The order of the entries is the order of the message's arguments. The user's own team
        // needs no team name, unlike the league message below, which puts it third.
        const INBOX_ARG_ENTRY args[] = {{&days, Inbox_AddIntArg}, {&type, Inbox_AddTextIndexArg}, {player, Inbox_AddPlayerArg}};
        // For an injury that keeps him out, 90 days still count as short and 91 as long.
        const int32_t kind = through ? INBOX_TYPE_INJURED_TEAMCANPLAY : days < INBOX_LONG_DAYS ? INBOX_TYPE_INJURED_TEAMSHORT : INBOX_TYPE_INJURED_TEAMLONG;
        Inbox_Post(kind, team, args, 3);
        return;
    }
    if (through) return;
    const char16_t* name = team->name1 != nullptr ? team->name1 : u"";
    const INBOX_ARG_ENTRY args[] = {{&days, Inbox_AddIntArg}, {&type, Inbox_AddTextIndexArg}, {name, Inbox_AddStringArg}, {player, Inbox_AddPlayerArg}};
    // No team means the message goes to all user slots, as it is league news about somebody else's
    // player.
    Inbox_Post(INBOX_TYPE_INJURED_PLAYER, nullptr, args, 4);
}

int32_t PlayerInjury_AskUser(PLAYER_RECORD* player, TEAM_RECORD* team, MENU_CONTROLLER* menu, int32_t inGame)
{
    if (player == nullptr || team == nullptr) return 0;
    const int32_t slot = AskSlotOf(team);
    // With the flag off, or no user slot for the team, nothing is touched: no popup, and the
    // injured player is not taken out of the line-up here.
    if (slot < 0 || Franchise_GetPreGamePrompt(slot) == 0) return 0;
    if (InFranchise()) Franchise_SetActiveTeam(team);
    const bool through = PlaysThrough(player->injuryType);
    // Done before the popup opens, so he is out of the line-up whatever the user answers, even
    // "later".
    if (!through) {
        Lineup_RemovePlayer(team, player, 1);
        Lineup_Reset(team, 1);
    }
    // This chooses only the wording and the options. A popup between games also takes the in-game
    // form while a simulation stop is requested or a game is loaded, but the "auto" answer below
    // goes by inGame alone.
    const bool inGameForm = inGame != 0 || Franchise_GetSimStopRequest() != 0 || Game_IsLoaded() != 0;
    // Each option list ends with an empty text handle. The order here is the order handed to the
    // popup, while the switch works on the answer values, so entries can be moved without touching
    // it.
    static const POPUP_OPTION kBetweenThrough[] = {{TEXT_HANDLE(INJURY_TEXT_KEEP), INJURY_ANSWER_KEEP},
                                                   {TEXT_HANDLE(INJURY_TEXT_AUTO), INJURY_ANSWER_AUTO},
                                                   {TEXT_HANDLE(INJURY_TEXT_ROTATION), INJURY_ANSWER_ROTATION},
                                                   {TEXT_HANDLE(INJURY_TEXT_NEVER_ASK), INJURY_ANSWER_NEVER_ASK},
                                                   {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kBetweenOut[] = {{TEXT_HANDLE(INJURY_TEXT_AUTO), INJURY_ANSWER_AUTO},
                                               {TEXT_HANDLE(INJURY_TEXT_ROTATION), INJURY_ANSWER_ROTATION},
                                               {TEXT_HANDLE(INJURY_TEXT_NEVER_ASK), INJURY_ANSWER_NEVER_ASK},
                                               {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kInGameThrough[] = {{TEXT_HANDLE(INJURY_TEXT_AUTO), INJURY_ANSWER_AUTO},
                                                  {TEXT_HANDLE(INJURY_TEXT_KEEP), INJURY_ANSWER_KEEP},
                                                  {TEXT_HANDLE(INJURY_TEXT_LATER), INJURY_ANSWER_LATER},
                                                  {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kInGameOut[] = {{TEXT_HANDLE(INJURY_TEXT_AUTO), INJURY_ANSWER_AUTO},
                                              {TEXT_HANDLE(INJURY_TEXT_LATER), INJURY_ANSWER_LATER},
                                              {TEXT_HANDLE(), 0}};
    const POPUP_OPTION* options = inGameForm ? (through ? kInGameThrough : kInGameOut) : (through ? kBetweenThrough : kBetweenOut);

    TEXT_HANDLE name, teamName = RosterTeam_GetNameText1(team), injury = RosterPlayer_GetInjuryNameText(player);
    PlayerName_FormatFull(&name, player);
    // A local copy, because the argument list keeps addresses; all the values named there must
    // live until the message has been formatted.
    const int32_t days = player->injuryDays;
    TEXT_HANDLE note(through ? INJURY_TEXT_PLAYS_THROUGH : INJURY_TEXT_OUT);
    const TEXT_HANDLE format(inGameForm ? INJURY_TEXT_ASK_IN_GAME : INJURY_TEXT_ASK);
    TEXT_ARGLIST<5> args = {{0, 5}, {TextArg(&name), TextArg(&teamName), TextArg(&injury), TextArg(&days), TextArg(&note)}};
    TEXT_HANDLE message;
    TextHandle_MakeFormatted(&message, &format, args);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    // The message must outlive the popup, so the texts are released only after the answer is in. A
    // null menu is allowed and uses pad 0.
    const int32_t answer = Popup_Show(&popup, message, options, nullptr, menu, 1, menu != nullptr ? Menu_GetPad(menu) : 0, nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&message);
    TextHandle_Release(&name);
    TextHandle_Release(&teamName);
    TextHandle_Release(&injury);
    switch (answer) {
    case INJURY_ANSWER_KEEP: return 0;
    case INJURY_ANSWER_AUTO:
        // During a game the line-up is left alone and 1 tells the caller that the computer should
        // handle it; this is the only path that returns 1.
        if (inGame != 0) return 1;
        RebuildKeeping(team);
        return 0;
    case INJURY_ANSWER_ROTATION:
        // Asks the running simulation to stop, so that the user can work in the rotation menu.
        // Until the request is cleared, further injury popups use the in-game form.
        Franchise_SetSimStopRequest(1);
        if (menu != nullptr) Menu_Push(menu, InFranchise() ? &TeamRotationMenu_Franchise : &TeamRotationMenu);
        return 0;
    case INJURY_ANSWER_LATER: SimCentral_RequestRotation(); return 0;
    default:
        // Never ask, and a popup closed without an answer.
        Lineup_Reset(team, 0);
        Franchise_SetPreGamePrompt(slot, 0);
        return 0;
    }
}

// Stores the same pointers each time, so the early run from the static initialiser and the later
// one from start-up do not disturb each other. SeasonQuery_Get must therefore already work during
// static initialisation.
void Injuries_InstallSeasonQueries()
{
    SEASON_QUERIES* s = SeasonQuery_Get();
    s->injuryType = PlayerInjury_GetType;
    s->injuryDays = PlayerInjury_GetDays;
    s->setInjury = PlayerInjury_Set;
    s->setLastInjury = PlayerInjury_SetLastInjury;
    s->isPlayerAvailable = PlayerInjury_IsPlayerAvailable;
    s->injuryDailyEvent = Injury_DailyEvent;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kSeasonQueries = (Injuries_InstallSeasonQueries(), true);

}  // namespace

void PlayerInjury_ClearFollowUp(const PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    // Goes on past the first match, so that several reports for the same player are covered. The
    // events are marked done rather than removed, and other players' reports stay pending.
    for (int32_t n = 0; CALENDAR_EVENT* e = Calendar_FindEvent(CALENDAR_EVENT_INJURY_REPORT, n); ++n)
        if (e->parameter == static_cast<int32_t>(player->playerId)) e->done = 1;
}
