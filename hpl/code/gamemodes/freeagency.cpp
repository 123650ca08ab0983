/*
 * Runs free agency and contract renewal for the franchise. The free agents are copied from the
 * roster pool into a list sorted by value, and teams walk that list to find a player, open an
 * offer, and then submit it or sign at once. Submitted offers wait in the shared contract offer
 * table, where the daily calendar event counts them down, settles them and schedules the next day.
 * Before unsigned players are released, computer teams and users who handed the job over try to
 * keep their own. Other passes fill short rosters without regard to validation. Lists are
 * snapshots: a signing must also be struck from the list in use.
 */
#include "hpl/code/gamemodes/freeagency.h"

#include <cstring>

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/ratings/formulas.h"

namespace {

enum : int32_t {
    LEAGUE_TEAMS = FRANCHISE_TEAMS,
    POSITIONS = 5,
    ANY_POSITION = CONTRACT_ANY_POSITION,
    PHASE_FREE_AGENCY = 8,
    PHASE_LATE_FREE_AGENCY = 10,
    ROSTER_FULL = 15,
    ROSTER_FILLED = 12,
    HEALTHY_TO_KEEP = 10,
    MINUTES_PER_GAME = 240,
    // The newcomer counts as if he played 24 minutes beside the team's own minutes, which are
    // capped at 240 in Team_GetFitGain.
    FIT_WEIGHT = 24,
    // Player record bits the releases clear or set.
    CONTRACT_LENGTH_BITS = 7u << 5,  // word 432
    REFUSES_BIT = 1u << 3,           // word 432
    OPTION_KIND_BITS = 3u << 12,     // word 136
    NO_TRADE_BIT = 1u << 0,          // word 192
};

// Per user slot: its roster changed today, and it had fewer than 15 players when the day began.
int32_t g_changed[FRANCHISE_SLOTS];
int32_t g_short[FRANCHISE_SLOTS];

float Draw() { return Rand_GlobalNextFloat(); }
bool HandedOver() { return Franchise_GetState()->freeAgency != 0; }
bool SingleUser() { return Franchise_CountUserTeams() == 1; }
bool IsUser(const TEAM_RECORD* team) { return team != nullptr && Franchise_IsUserTeam(team) != 0; }
int32_t Count(const TEAM_RECORD* team) { return Franchise_GetTeamPlayerCount(team); }

// Walks the whole roster on each call, so the loops that test it again after a signing see the new
// player.
int32_t CountAt(const TEAM_RECORD* team, int32_t position)
{
    int32_t n = 0;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        n += p->position == position ? 1 : 0;
    return n;
}

// A refused or closed offer does not block a team from approaching the same player again; an offer
// in any other used state does. A null offer counts as not live, so the result of a failed search
// can be passed straight in.
bool Live(const CONTRACT_OFFER* o)
{
    return o != nullptr && o->state != OFFER_FREE && o->state != OFFER_REFUSED && o->state != OFFER_CLOSED;
}

// Closes the gap and keeps the sort order. Indices behind the removed entry shift down by one, so
// a caller walking the list must stop or adjust its index; FreeAgency_OfferBestAvailable returns
// right after calling this.
void Forget(FREE_AGENT_LIST* list, const PLAYER_RECORD* player)
{
    for (int32_t i = 0; i < list->count; ++i)
        if (list->entries[i].player == player) {
            std::memmove(&list->entries[i], &list->entries[i + 1], sizeof(FREE_AGENT_ENTRY) * static_cast<uint32_t>(list->count - i - 1));
            --list->count;
            return;
        }
}

// Computer teams get slot -1 and are ignored. The flag is read at the end of the day's processing,
// so several signings by one user lead to a single lineup prompt.
void MarkChanged(const TEAM_RECORD* team)
{
    const int32_t slot = IsUser(team) ? Franchise_GetUserSlotOfTeam(team) : -1;
    if (slot >= 0 && slot < FRANCHISE_SLOTS) g_changed[slot] = 1;
}

// The caller owns the returned handle and must release it. The name handle is needed only while
// the text is formatted and is released here.
TEXT_HANDLE PlayerMessage(uint32_t id, const PLAYER_RECORD* player)
{
    TEXT_HANDLE name{}, out{};
    const char16_t* chars = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
    TextHandle_MakeFromString(&name, chars != nullptr ? chars : u"", -1);
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&name);
    return out;
}

void Tell(MENU_CONTROLLER* menu, uint32_t id, const PLAYER_RECORD* player)
{
    TEXT_HANDLE text = PlayerMessage(id, player);
    Franchise_ShowInfo(text, menu);
    TextHandle_Release(&text);
}

// Signs a validated offer, or closes it and lets the player choose among the rest.
void SignOrChoose(CONTRACT_OFFER* o, MENU_CONTROLLER* menu, int32_t lastDay, bool allowed)
{
    TEAM_RECORD* team = o->team;
    // An accepted offer is validated again at the moment of signing. When the user has declined,
    // `allowed` is false and the validation is not run at all.
    if (allowed && Contract_ValidateOffer(o, 1, menu, IsUser(team) ? 0 : 1)) {
        Contract_Sign(o, menu, IsUser(team) ? 0 : 1);
        MarkChanged(team);
        return;
    }
    // The offer is closed before the player chooses, so it is no longer a live offer by then; it
    // is still passed on to start the choice.
    Contract_CloseOffer(o);
    Contract_ChooseAmongOffers(o, menu, lastDay);
}

// Offers until the team holds `wanted` players at the position (an offer made counts) or its
// roster is full; stops at the first offer that finds nobody.
void OfferUntil(int32_t computer, FREE_AGENT_LIST* list, TEAM_RECORD* team, int32_t position, int32_t wanted,
                MENU_CONTROLLER* menu, int32_t signNow)
{
    // A submitted offer may leave the roster unchanged for days, so `made` stands in for the
    // players still expected. With one player there, two wanted and the first offer pending, the
    // test goes from 1 + 0 to 1 + 1 and the loop ends after one offer.
    for (int32_t made = 0; CountAt(team, position) + made < wanted && Count(team) + made < ROSTER_FULL; ++made)
        if (!FreeAgency_OfferBestAvailable(computer, list, team, position, 0.0f, menu, signNow)) return;
}

// Settles a renewal one way or the other: interest above 100 signs, below 75 leaves, and between
// them it is a draw. Interest 80 signs when the draw is under 0.80. A player who does not sign is
// marked as leaving, which keeps Contract_BestResignCandidate from returning him again.
void Decide(CONTRACT_OFFER* o)
{
    const int32_t interest = Contract_GetInterest(o);
    const bool signs = interest > 100 || (interest >= 75 && Draw() < static_cast<float>(interest) / 100.0f);
    if (signs) {
        Contract_Sign(o, nullptr, 1);
    } else {
        Player_SetWillLeave(o->player, 1);
        Contract_ClearOffer(o);
    }
}

// Touches only players with no contract years left. It lifts the marks that the renewal passes use
// to skip players already dealt with.
void ClearLeaving(const TEAM_RECORD* team)
{
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (Player_GetContractYearsLeft(p) == 0) Player_SetWillLeave(p, 0);
}

float EvaluationRating(const PLAYER_RECORD* player) { return Franchise_PlayerValue(player); }

}  // namespace

// Insertion sort while copying. The comparisons are strict, so equal ratings keep their pool
// order. Once the list is full, the remaining pool players are left out whatever their rating.
void FreeAgency_SortedPool(FREE_AGENT_LIST* out, int32_t worstFirst)
{
    out->count = 0;
    out->worstFirst = worstFirst != 0 ? 1 : 0;
    for (int32_t i = 0; i < Roster_GetPoolCount() && out->count < FREE_AGENT_LIST_CAPACITY; ++i) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (p == nullptr) continue;
        const FREE_AGENT_ENTRY e{p, EvaluationRating(p)};
        int32_t at = out->count;
        while (at > 0 && (worstFirst ? out->entries[at - 1].rating > e.rating : out->entries[at - 1].rating < e.rating)) {
            out->entries[at] = out->entries[at - 1];
            --at;
        }
        out->entries[at] = e;
        ++out->count;
    }
}

// Returns 1 after one signing or one submitted offer, and 0 when nobody on the list suits. "Best"
// depends on the list: with a list sorted worst first, the same walk takes the lowest rated player
// who meets the minimum.
int32_t FreeAgency_OfferBestAvailable(int32_t computer, FREE_AGENT_LIST* list, TEAM_RECORD* team, int32_t position,
                                      float minimum, MENU_CONTROLLER* menu, int32_t signNow)
{
    if (list == nullptr || team == nullptr) return 0;
    const int32_t phase = GameMode_GetPhase();
    const int32_t kind = phase == PHASE_FREE_AGENCY || phase == PHASE_LATE_FREE_AGENCY ? OFFER_FREE_AGENT : OFFER_SEASON_FREE_AGENT;
    for (int32_t i = 0; i < list->count; ++i) {
        PLAYER_RECORD* p = list->entries[i].player;
        // In a best-first list everyone after this entry is rated no higher, so the search can
        // end. In a worst-first list better players are still to come, so the entry is only
        // skipped.
        if (list->entries[i].rating < minimum) {
            if (!list->worstFirst) break;
            continue;
        }
        if (position != ANY_POSITION && p->position != position) continue;
        if (Live(Contract_FindOffer(p, team))) continue;  // closed offers may be opened again
        CONTRACT_OFFER* o = Contract_OpenOffer(p, team, kind, 0, 0, menu);
        if (o == nullptr) continue;
        if (o->state != OFFER_OPEN) {
            Contract_FillOffer(o, p, team, kind, 0, 0);
            o->state = OFFER_OPEN;
        }
        // The result matters only when the offer is to be submitted; with `signNow` the player is
        // signed either way.
        const bool valid = Contract_ValidateOffer(o, 0, menu, computer) != 0;
        if (signNow) {
            // A roster that must be filled takes the player whatever the cap says.
            Contract_Sign(o, menu, computer);
            Forget(list, p);
            MarkChanged(team);
            return 1;
        }
        if (!valid) {
            Contract_ClearOffer(o);
            continue;
        }
        if (Contract_SubmitOffer(o, menu, computer)) {
            // Submitting can put the player on the team immediately. Only then is he struck from
            // the list; while his offer is merely pending he stays on it, so other teams can bid
            // for him too.
            if (RosterPlayer_FindTeam(p) == team) {
                Forget(list, p);
                MarkChanged(team);
            }
            return 1;
        }
    }
    return 0;
}

// `d` is the chance of going after a player rated 0.79 or more, `b` of filling an empty position,
// `c` of adding a second man there, and `e` of seeking an upgrade at a position. With the computer
// free agency option off, only the empty positions are handled.
void FreeAgency_RunComputerTeams(MENU_CONTROLLER* menu, int32_t signNow, float b, float c, float d, float e, int32_t computer)
{
    static FREE_AGENT_LIST list;  // a thousand entries: kept off the stack
    FreeAgency_SortedPool(&list, 0);
    int32_t order[LEAGUE_TEAMS];
    for (int32_t i = 0; i < LEAGUE_TEAMS; ++i) order[i] = i;
    // Shuffles the team order by swapping each place with a random one from itself to the end.
    // Teams share one list and signed players drop out of it, so a fixed order would favour the
    // same teams each time.
    for (int32_t i = 0; i < LEAGUE_TEAMS; ++i) {
        const int32_t j = i + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(LEAGUE_TEAMS - i));
        const int32_t t = order[i];
        order[i] = order[j];
        order[j] = t;
    }
    const bool option = Contract_IsComputerFreeAgencyOn() != 0;
    // User teams take part only in the main free agency phase and only when free agency has been
    // handed over.
    const bool usersToo = GameMode_GetPhase() == PHASE_FREE_AGENCY && HandedOver();
    for (const int32_t t : order) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || (IsUser(team) && !usersToo)) continue;
        if (option && Count(team) < ROSTER_FULL && Draw() < d)
            FreeAgency_OfferBestAvailable(computer, &list, team, ANY_POSITION, 0.79f, menu, signNow);
        // Empty positions are handled before second men, so roster places go first to positions
        // with nobody. The roster size is tested once, before the five positions.
        if (Count(team) < Contract_RequiredRosterSize())
            for (int32_t position = 0; position < POSITIONS; ++position)
                if (CountAt(team, position) == 0 && Draw() < b) OfferUntil(computer, &list, team, position, 1, menu, signNow);
        if (option && Count(team) < ROSTER_FULL)
            for (int32_t position = 0; position < POSITIONS; ++position)
                if (CountAt(team, position) < 2 && Draw() < c) OfferUntil(computer, &list, team, position, 2, menu, signNow);
        if (!option || Count(team) >= ROSTER_FULL) continue;
        for (int32_t position = 0; position < POSITIONS; ++position) {
            // The -1 start values lie below real ratings. With nobody at the position the
            // threshold becomes -1.05, which lets any rated player through.
            float best = -1.0f, second = -1.0f;
            int32_t there = 0;
            for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
                if (p->position != position) continue;
                ++there;
                const float r = RosterPlayer_GetOverallRatingRawAdjusted(p, team, 0);
                if (r > best) second = best, best = r;
                else if (r > second) second = r;
            }
            if (Draw() >= e) continue;
            float threshold;
            // A best man above 0.9 is left alone and the target becomes improving on the second:
            // 0.92 and 0.70 give a threshold of 0.735. With no second man, or a second also above
            // 0.9, nothing is sought. Otherwise the best man is the mark, so 0.80 asks for at
            // least 0.84.
            if (best > 0.9f) {
                if (there < 2 || second > 0.9f) continue;
                threshold = second * 1.05f;
            } else {
                threshold = best * 1.05f;
            }
            FreeAgency_OfferBestAvailable(computer, &list, team, position, threshold, menu, signNow);
        }
    }
}

// One calendar day of free agency. Each run schedules the next, so returning before the end, as
// happens outside the main free agency phase, breaks the chain. `argument` carries the menu
// controller.
int32_t FreeAgency_ProcessDay(PACKED_DATE date, int32_t day, void* argument)
{
    MENU_CONTROLLER* menu = static_cast<MENU_CONTROLLER*>(argument);
    const bool last = day == FREE_AGENCY_LAST_DAY || day + 1 >= FREE_AGENCY_DAYS;
    // Comes before the phase test, so the final day marks free agency as finished even when the
    // phase has already moved on.
    if (day == FREE_AGENCY_LAST_DAY || day >= FREE_AGENCY_DAYS - 1) FreeAgency_SetFinished();
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        g_changed[slot] = 0;
        const TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        // Taken before any signing today. The question to the user further down depends on the
        // roster as the day began, not on what earlier offers in the table have since added.
        g_short[slot] = team != nullptr && Count(team) < ROSTER_FULL ? 1 : 0;
    }
    if (GameMode_GetPhase() != PHASE_FREE_AGENCY) return 1;
    // The closing call with FREE_AGENCY_LAST_DAY only settles what is outstanding; computer teams
    // make no new offers then.
    if (day != FREE_AGENCY_LAST_DAY) FreeAgency_RunComputerTeams(menu, 0, 1.0f, 0.5f, 0.85f, 0.75f, 1);
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        CONTRACT_OFFER* o = Contract_GetOffer(i);
        const bool user = IsUser(o->team);
        switch (o->state) {
        case OFFER_REFUSED:
            // Moving to closed makes the notice appear once, since the next day's run no longer
            // finds the offer refused.
            o->state = OFFER_CLOSED;
            if (user && !HandedOver()) Tell(menu, FREE_AGENCY_TEXT_REFUSED, o->player);
            break;
        case OFFER_ACCEPTED_WAITING:
            // A count of 2 drops to 1 and 0 on two daily runs and the offer is acted on in the
            // third. The last day ignores the count, because no later run would settle the offer.
            if (o->daysToDecision > 0 && !last) {
                --o->daysToDecision;
            } else {
                const int32_t slot = Franchise_GetUserSlotOfTeam(o->team);
                bool yes = true;
                // Only a user whose roster was short this morning and who runs free agency himself
                // is asked. For everyone else `yes` stays true and validation alone decides.
                if (slot >= 0 && slot < FRANCHISE_SLOTS && g_short[slot] && !HandedOver()) {
                    TEXT_HANDLE question = PlayerMessage(CONTRACT_TEXT_ASK_SIGN, o->player);
                    yes = Franchise_AskConfirm(question, menu) != 0;
                    TextHandle_Release(&question);
                }
                SignOrChoose(o, menu, last ? 1 : 0, yes);
            }
            break;
        case OFFER_ACCEPTED: SignOrChoose(o, menu, last ? 1 : 0, true); break;
        case OFFER_SUBMITTED:
            if (o->daysToDecision == 0 || last) Contract_ChooseAmongOffers(o, menu, last ? 1 : 0);
            else --o->daysToDecision;
            break;
        default: break;
        }
    }
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) Contract_GetOffer(i)->userSubmitted = 0;
    // Prompts come after the whole offer table is settled, so a user arranges the lineup once with
    // the day's signings in place.
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
        if (g_changed[slot])
            if (TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot)) Franchise_PromptLineup(team, menu, 0, nullptr);
    if (!last) Calendar_AddEvent(CALENDAR_EVENT_FREE_AGENCY_DAY, day + 1, Date_AddDays(date, 1), 0);
    return 1;
}

// Renewal has to come first: whoever still has no contract years after it is released. Users who
// did not hand over contracts, by the `computer` argument or their own setting, get no automatic
// renewals here.
void FreeAgency_ReleaseUnsigned(int32_t computer)
{
    for (int32_t t = 0; t < LEAGUE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        const bool user = IsUser(team);
        const int32_t slot = user ? Franchise_GetUserSlotOfTeam(team) : -1;
        const bool handed = slot >= 0 && slot < FRANCHISE_SLOTS && (computer != 0 || Franchise_GetSetting(FRANCHISE_SETTING_CONTRACTS, slot) != 0);
        if (!user || handed) Contract_ResignForTeam(team);
        bool lost = false;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr;) {
            PLAYER_RECORD* next = RosterTeam_GetNextPlayer(team, p);
            if (Player_GetContractYearsLeft(p) == 0) {
                // The old contract's length, option and no-trade bits are cleared before the
                // release, so they do not go with him into the pool.
                p->word432 &= ~CONTRACT_LENGTH_BITS;
                p->word136 &= ~OPTION_KIND_BITS;
                p->word192 &= ~NO_TRADE_BIT;
                // Applies only when a single user team exists: a player released by that team with
                // morale below 35 is flagged.
                if (user && SingleUser() && Morale_Get(p) < 35) p->word432 |= REFUSES_BIT;
                Franchise_ReleasePlayer(team, p, 1);
                lost = true;
                next = RosterTeam_GetFirstPlayer(team);  // the list closed up: walk it again
            }
            p = next;
        }
        // Done once after all releases, so the minutes of everyone who left are shared out
        // together, and only for user teams that lost someone.
        if (lost && user) Lineup_DistributeMinutes(team, 1, 0);
    }
}

// Brings a roster up to 12 from a worst-first list, so it takes the lowest rated free agents.
// Signing is immediate and does not depend on validation. It stops short of 12 if the pool has
// nobody left to sign.
void FreeAgency_FillRoster(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    static FREE_AGENT_LIST list;
    FreeAgency_SortedPool(&list, 1);
    bool tried[POSITIONS] = {};
    for (int32_t round = 0; round < POSITIONS && Count(team) < ROSTER_FILLED; ++round) {
        int32_t fewest = -1;
        // Picks the untried position with the fewest players, the lower index winning ties. Each
        // round marks one of the five as tried, so an untried one exists in every round and
        // `fewest` is never -1 below.
        for (int32_t position = 0; position < POSITIONS; ++position)
            if (!tried[position] && (fewest < 0 || CountAt(team, position) < CountAt(team, fewest))) fewest = position;
        tried[fewest] = true;
        FreeAgency_OfferBestAvailable(1, &list, team, fewest, 0.0f, nullptr, 1);
    }
    while (Count(team) < ROSTER_FILLED && FreeAgency_OfferBestAvailable(1, &list, team, ANY_POSITION, 0.0f, nullptr, 1)) {
    }
}

// Uses one best-first list for all teams, in league order, so earlier teams get the better
// players. Each signing removes the player from the list, which is also what ends the loops when
// the supply runs out.
void FreeAgency_FillComputerRosters(MENU_CONTROLLER* menu)
{
    static FREE_AGENT_LIST list;
    FreeAgency_SortedPool(&list, 0);
    for (int32_t t = 0; t < LEAGUE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || IsUser(team)) continue;
        for (int32_t position = 0; position < POSITIONS; ++position)
            while (CountAt(team, position) == 0 && FreeAgency_OfferBestAvailable(1, &list, team, position, 0.0f, menu, 1)) {
            }
        // Two limits apply: a team at 15 with only 11 healthy men under contract stops there,
        // since the roster limit wins over the wish for 12.
        while (Contract_CountHealthyUnderContract(team) < ROSTER_FILLED && Count(team) < ROSTER_FULL &&
               FreeAgency_OfferBestAvailable(1, &list, team, ANY_POSITION, 0.0f, menu, 1)) {
        }
    }
}

// Considers computer teams with a roster place free. The first such team is taken even if its room
// is negative, so null means that no computer team has a place. Equal room keeps the lower team
// index.
TEAM_RECORD* FreeAgency_TeamWithMostRoom()
{
    TEAM_RECORD* best = nullptr;
    int32_t room = 0;
    for (int32_t t = 0; t < LEAGUE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || IsUser(team) || Count(team) >= ROSTER_FULL) continue;
        const int32_t r = Finance_GetCapRoom(team, 0, 1.0f);
        if (best == nullptr || r > room) best = team, room = r;
    }
    return best;
}

void FreeAgency_OfferRemaining(MENU_CONTROLLER* menu)
{
    static FREE_AGENT_LIST list;
    FreeAgency_SortedPool(&list, 0);
    for (int32_t i = 0; i < list.count; ++i) {
        // Chosen again for each player, because a signing uses up room and a roster place. Null
        // means no team can take anyone, so the rest of the list is not tried.
        TEAM_RECORD* team = FreeAgency_TeamWithMostRoom();
        if (team == nullptr) return;
        PLAYER_RECORD* p = list.entries[i].player;
        CONTRACT_OFFER* o = Contract_OpenOffer(p, team, OFFER_FREE_AGENT, 0, 0, menu);
        if (o == nullptr) continue;
        Contract_FillOffer(o, p, team, OFFER_FREE_AGENT, 0, 0);
        o->state = OFFER_OPEN;
        // The offer is filled in to learn the salary it would carry. Above the limit he signs
        // without validation; at or below it the offer is dropped.
        if (o->salary > FREE_AGENCY_BIG_SIGNING) Contract_Sign(o, menu, 1);
        else Contract_ClearOffer(o);  // he stays in the pool
    }
}

// How much the minutes-weighted average of `measure` rises with the player added at 24 minutes.
// For 240 minutes averaging 0.70 and a player at 0.80, (19.2 + 168) / 264 - 0.70 is about 0.009.
// With fewer than five players or no minutes it returns the plain measure, which is on a much
// larger scale than a gain.
float Team_GetFitGain(const TEAM_RECORD* team, const PLAYER_RECORD* player, float (*measure)(const PLAYER_RECORD*))
{
    if (player == nullptr || measure == nullptr) return 0.0f;
    if (team == nullptr || Count(team) < 5) return measure(player);
    float sum = 0.0f;
    int32_t weight = 0;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        int32_t minutes = static_cast<int32_t>(p->word48 & 0x7Fu);
        // Cuts the player who would pass 240 down to what is left; those after him in roster order
        // then get zero and are skipped.
        if (weight + minutes > MINUTES_PER_GAME) minutes = MINUTES_PER_GAME - weight;
        if (minutes <= 0) continue;
        weight += minutes;
        sum += static_cast<float>(minutes) * measure(p);
    }
    if (weight <= 0) return measure(player);
    const float w = static_cast<float>(weight);
    return (static_cast<float>(FIT_WEIGHT) * measure(player) + sum) / (w + static_cast<float>(FIT_WEIGHT)) - sum / w;
}

// Returns the strongest expiring player with an open, filled offer that the caller must sign or
// clear, or null. It also changes state on the way: a player whose offer fails validation is
// marked as leaving. Players rated below 0.67 are not considered.
CONTRACT_OFFER* Contract_BestResignCandidate(TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    CONTRACT_OFFER* kept = nullptr;
    float keptRating = 0.0f;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        if (Player_GetContractYearsLeft(p) != 0 || Player_WillLeave(p)) continue;
        const int32_t state = Player_GetResignState(p);
        if (state != 0 && state != 1) continue;
        if (Player_RefusesToNegotiate(p) && SingleUser()) continue;
        const float rating = EvaluationRating(p);
        if (rating < 0.67f) continue;
        CONTRACT_OFFER* o = Contract_OpenOffer(p, team, OFFER_RESIGN, 0, 0, nullptr);
        if (o == nullptr) continue;
        Contract_FillOffer(o, p, team, OFFER_RESIGN, 0, 0);
        o->state = OFFER_OPEN;
        if (!Contract_ValidateOffer(o, 0, nullptr, 1)) {
            Player_SetWillLeave(p, 1);
            Contract_ClearOffer(o);
            continue;
        }
        // Comparisons are strict, so a tie keeps the earlier player. The loser's offer is cleared
        // at once, leaving at most one open offer from this search.
        bool better = kept == nullptr;
        if (!better && rating >= 0.75f) better = rating > keptRating;
        else if (!better) better = Team_GetFitGain(team, p, EvaluationRating) > Team_GetFitGain(team, kept->player, EvaluationRating);
        if (better) {
            if (kept != nullptr) Contract_ClearOffer(kept);
            kept = o, keptRating = rating;
        } else {
            Contract_ClearOffer(o);
        }
    }
    return kept;
}

// Three passes with falling demands: players from 0.75 up, then from 0.70 where the position is
// not overstocked, then anyone from 0.67 up until ten healthy men are under contract.
void Contract_ResignForTeam(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    // Every pass marks its candidate as leaving or signs him, so each one ends; the guard is a
    // bound on a roster's worth of candidates.
    const int32_t guard = TEAM_PLAYER_SLOTS + 1;
    CONTRACT_OFFER* o = nullptr;
    for (int32_t k = 0; k < guard && (o = Contract_BestResignCandidate(team)) != nullptr && EvaluationRating(o->player) >= 0.75f; ++k)
        Decide(o);
    // The candidate who ended the loop by rating too low still holds an open offer. It is
    // withdrawn here, and the next pass can pick him again.
    if (o != nullptr) Contract_ClearOffer(o);
    int32_t surplus[POSITIONS];
    Franchise_PositionNeeds(surplus, team);
    for (int32_t k = 0; k < guard && (o = Contract_BestResignCandidate(team)) != nullptr && EvaluationRating(o->player) >= 0.7f; ++k) {
        const int32_t position = o->player->position;
        // A position with a surplus turns the player away without a draw. Each signing below
        // raises the count, so a position at 0 accepts one man and turns away the next.
        if (position < POSITIONS && surplus[position] > 0) {
            Player_SetWillLeave(o->player, 1);
            Contract_ClearOffer(o);
            continue;
        }
        // Kept because Decide signs or clears the offer, and the contract check afterwards needs
        // the player himself.
        PLAYER_RECORD* p = o->player;
        Decide(o);
        if (position < POSITIONS && Player_GetContractYearsLeft(p) != 0) ++surplus[position];
    }
    if (o != nullptr) Contract_ClearOffer(o);
    // Players turned away in the first two passes become candidates again, so the last pass can
    // return to them if the team is short.
    ClearLeaving(team);
    // The headcount is tested before the search, so reaching ten opens no further offer that would
    // have to be cleared.
    for (int32_t k = 0; k < guard && Contract_CountHealthyUnderContract(team) < HEALTHY_TO_KEEP &&
                        (o = Contract_BestResignCandidate(team)) != nullptr;
         ++k)
        Decide(o);
    ClearLeaving(team);
}
