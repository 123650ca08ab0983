/*
 * Keeps the franchise's list of trade requests in the shared FRANCHISE_STATE, each with up to five
 * rumours and at most one pending trade. TradeRequest_Request makes or renews an entry and fills
 * its rumours through TradeRequest_AddRumour, which asks the trade market for an offer and may
 * keep one as pending. TradeRequest_DailyUpdate later executes or resets that trade and adds new
 * rumours. Entries lie without gaps, so removing one moves those after it. Pack and Unpack swap
 * pointers for offsets and back, so both need the roster image loaded.
 */
#include "hpl/code/gamemodes/traderequest.h"

#include <cmath>
#include <cstring>

#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/trademarket.h"
#include "hpl/code/ratings/formulas.h"

namespace {

// Pack and Unpack must share the two PENDING numbers, or a saved trade would come back as another
// record or as none.
enum : int32_t { LEAGUE_TEAMS = FRANCHISE_TEAMS, PENDING_BASE = 1296, PENDING_STRIDE = 208 };

FRANCHISE_STATE* S() { return Franchise_GetState(); }
// Holds the stored count within 0..64, so loops over the list stay inside the array.
int32_t Count() { return S()->tradeRequestCount < 0 ? 0 : S()->tradeRequestCount > TRADE_REQUEST_CAPACITY ? int32_t(TRADE_REQUEST_CAPACITY) : S()->tradeRequestCount; }

// Only 31 bits are kept, so the value stays non-negative when it is stored as an int32_t.
uint32_t Draw() { return static_cast<uint32_t>(Franchise_Random64() & 0x7FFFFFFFu); }

bool IsComputer(const TEAM_RECORD* team) { return team != nullptr && !Franchise_IsUserTeam(team); }

float PositionRating(const PLAYER_RECORD* p, const TEAM_RECORD* team)
{
    return RosterPlayer_GetOverallRatingRawAdjusted(p, team, 0);
}

bool NamedInRumours(const TRADE_REQUEST* r, const TEAM_RECORD* team)
{
    for (int32_t i = 0; i < r->rumourCount && i < TRADE_RUMOURS; ++i)
        if (r->rumours[i].team == team) return true;
    return false;
}

// Slots past the end fall on the last one: slot 5 becomes 4 and overwrites the rumour there.
// Clearing first keeps arguments of the old rumour from surviving. The caller still sets team,
// subject and arguments and raises the count with Grow.
TRADE_RUMOUR* RumourSlot(TRADE_REQUEST* r, int32_t slot)
{
    TRADE_RUMOUR* rumour = &r->rumours[slot < TRADE_RUMOURS - 1 ? (slot < 0 ? 0 : slot) : TRADE_RUMOURS - 1];
    std::memset(rumour, 0, sizeof *rumour);
    rumour->date = GameMode_GetCurrentDate();
    rumour->variant = static_cast<int32_t>(Draw());
    return rumour;
}

void Grow(TRADE_REQUEST* r)
{
    if (r->rumourCount < TRADE_RUMOURS) ++r->rumourCount;
}

// A rating gap above 0.03 gives the FAR subject, so 0.05 is far and 0.01 is close. A null
// candidate is stored as 0.
void InterestRumour(TRADE_REQUEST* r, TRADE_RUMOUR* rumour, TEAM_RECORD* team, PLAYER_RECORD* candidate, float diff)
{
    rumour->team = team;
    rumour->subject = diff > 0.03f ? TRADE_RUMOUR_INTEREST_FAR : TRADE_RUMOUR_INTEREST_CLOSE;
    rumour->argCount = 2;
    rumour->args[0] = {TRADE_RUMOUR_ARG_TEAM_NUMBER, 0};
    // The pointer fits in 32 bits because the 248-byte static_assert on TRADE_REQUEST holds only
    // with 4-byte pointers.
    rumour->args[1] = {TRADE_RUMOUR_ARG_PLAYER, static_cast<int32_t>(reinterpret_cast<uintptr_t>(candidate))};
    Grow(r);
}

// Only cuts the link; the trade record itself is untouched, so a caller that still has to execute
// or reset it copies the pointer first.
void Release(TRADE_REQUEST* r)
{
    r->pendingTrade = nullptr;
    r->decisionDate = 0;
}

// Copies each later entry one place down and clears the freed last place. Pointers obtained
// earlier from TradeRequest_Get may then show a different request. Returns the new count, or the
// old one for an index out of range.
int32_t RemoveAt(int32_t index)
{
    const int32_t n = Count();
    if (index < 0 || index >= n) return n;
    for (int32_t i = index; i + 1 < n; ++i) S()->tradeRequests[i] = S()->tradeRequests[i + 1];
    std::memset(&S()->tradeRequests[n - 1], 0, sizeof(TRADE_REQUEST));
    S()->tradeRequestCount = n - 1;
    return n - 1;
}

// ---- Saved form ----

const uint8_t* ImageBase() { return reinterpret_cast<const uint8_t*>(Roster_GetImage()); }

// 0 stands for null and for pointers outside the image alike; PlayerAt and TeamAt turn it back
// into null.
int32_t ToOffset(const void* p)
{
    const uint8_t* base = ImageBase();
    if (p == nullptr || base == nullptr) return 0;
    const uintptr_t a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(base);
    return a >= b && a < b + Roster_GetImageSize() ? static_cast<int32_t>(a - b) : 0;
}

PLAYER_RECORD* PlayerAt(int32_t offset)
{
    const uint8_t* base = ImageBase();
    if (offset <= 0 || base == nullptr || static_cast<uint32_t>(offset) >= Roster_GetImageSize()) return nullptr;
    PLAYER_RECORD* p = reinterpret_cast<PLAYER_RECORD*>(const_cast<uint8_t*>(base) + offset);
    // The index found for the address must lead back to the same address, so an offset into the
    // middle of a record is refused.
    const int32_t i = Roster_GetPlayerIndex(p);
    return i >= 0 && Roster_GetPlayer(i) == p ? p : nullptr;
}

TEAM_RECORD* TeamAt(int32_t offset)
{
    const uint8_t* base = ImageBase();
    if (offset <= 0 || base == nullptr || static_cast<uint32_t>(offset) >= Roster_GetImageSize()) return nullptr;
    TEAM_RECORD* t = reinterpret_cast<TEAM_RECORD*>(const_cast<uint8_t*>(base) + offset);
    const int32_t i = Roster_GetTeamIndex(t);
    return i >= 0 && Roster_GetTeam(i) == t ? t : nullptr;
}

}  // namespace

int32_t TradeRequest_GetCount() { return Count(); }

TRADE_REQUEST* TradeRequest_Get(int32_t index) { return index >= 0 && index < Count() ? &S()->tradeRequests[index] : nullptr; }

// Compares the player alone, so the first entry wins if he is listed under two teams.
TRADE_REQUEST* TradeRequest_FindForPlayer(const PLAYER_RECORD* player)
{
    for (int32_t i = 0; i < Count(); ++i)
        if (S()->tradeRequests[i].player == player) return &S()->tradeRequests[i];
    return nullptr;
}

TRADE_REQUEST* TradeRequest_FindOrCreate(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t mode)
{
    for (int32_t i = 0; i < Count(); ++i) {
        TRADE_REQUEST* r = &S()->tradeRequests[i];
        if (r->player == player && r->team == team) {
            // A block listing leaves the mode of an existing entry alone, while the two morale
            // modes overwrite it.
            if (mode != TRADE_REQUEST_BLOCK) r->mode = mode;
            return r;
        }
    }
    // A full list makes room: the oldest request without a deal waiting goes, so a player whose
    // morale falls is never turned away unheard.
    for (int32_t i = 0; i < Count() && Count() >= TRADE_REQUEST_CAPACITY; ++i)
        if (S()->tradeRequests[i].pendingTrade == nullptr) RemoveAt(i);
    // Still full only when all 64 entries have a pending trade.
    if (Count() >= TRADE_REQUEST_CAPACITY) return nullptr;
    TRADE_REQUEST* r = &S()->tradeRequests[Count()];
    // A zeroed entry has countdown 0, which TradeRequest_AddRumour takes as leave to keep the next
    // offer; TradeRequest_Request sets its own value right after.
    std::memset(r, 0, sizeof *r);
    r->player = player;
    r->team = team;
    r->randomByte = static_cast<uint8_t>(Draw());
    r->mode = mode;
    S()->tradeRequestCount = Count() + 1;
    return r;
}

// Renewing an entry restarts its countdown and rumours but keeps a pending trade and its decision
// date.
int32_t TradeRequest_Request(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t mode)
{
    if (player == nullptr || Franchise_GetNewFranchiseFlag() != 0) return 0;
    // The mode indexes kTakes below, so it has to lie in 0..2.
    if (mode < TRADE_REQUEST_MORALE_20 || mode > TRADE_REQUEST_BLOCK) return 0;
    TRADE_REQUEST* r = TradeRequest_FindOrCreate(player, team, mode);
    if (r == nullptr) return 0;
    static constexpr float kTakes[3] = {0.75f, 0.25f, 0.5f};
    // With -1 no offer is ever kept, which is how requests on a user's team stay. For a computer
    // team a draw below the mode's kTakes value sets 0 to 5 offers to let pass.
    r->countdown = -1;
    if (IsComputer(team) && Franchise_RandomFloat() < kTakes[mode]) r->countdown = static_cast<int8_t>(Draw() % 6u);
    r->rumourCount = 0;
    std::memset(r->rumours, 0, sizeof r->rumours);
    // Mode 0 aims at 4 or 5 rumours, mode 1 at 1 or 2 and a block listing at 2 to 4, so the set
    // fits the five slots.
    const int32_t n = mode == TRADE_REQUEST_MORALE_20 ? 4 + static_cast<int32_t>(Draw() & 1u)
                      : mode == TRADE_REQUEST_MORALE_40 ? 1 + static_cast<int32_t>(Draw() & 1u)
                                                        : 2 + static_cast<int32_t>(Draw() % 3u);
    // The countdown must be set by now, since these calls already use it: with 2, the first two
    // offers are let go and the third may be kept, after which the remaining rumours are interest
    // only.
    for (int32_t slot = n - 1; slot >= 0; --slot) TradeRequest_AddRumour(slot, r);
    return 1;
}

// Looks for a real offer first and falls back to mere interest. Adds at most one rumour, and none
// when no computer team qualifies.
void TradeRequest_AddRumour(int32_t slot, TRADE_REQUEST* r)
{
    if (r == nullptr || r->player == nullptr) return;
    // Starting at a random team and wrapping round visits each team number once.
    const int32_t s = static_cast<int32_t>(Draw() % LEAGUE_TEAMS);
    // An entry that already holds a trade looks for no further offers, so its pending trade is not
    // overwritten.
    if (r->pendingTrade == nullptr) {
        for (int32_t k = 0; k < LEAGUE_TEAMS; ++k) {
            TEAM_RECORD* team = GameMode_GetTeam((s + k) % LEAGUE_TEAMS);
            if (!IsComputer(team) || team == r->team || NamedInRumours(r, team)) continue;
            TRADE_RECORD* offer = TradeMarket_MakeOfferForPlayer(r->player, r->team, team);
            if (offer == nullptr) continue;
            TRADE_RUMOUR* rumour = RumourSlot(r, slot);
            rumour->team = team;
            TRADE_HEADLINE h;
            // The headline is read while the offer still stands, because the branches below may
            // reset it.
            Trade_GetHeadline(offer, &h);
            rumour->subject = h.subject;
            rumour->argCount = 3;
            rumour->args[0] = {TRADE_RUMOUR_ARG_PLAYER, static_cast<int32_t>(reinterpret_cast<uintptr_t>(h.playerA))};
            rumour->args[1] = {TRADE_RUMOUR_ARG_PLAYER, static_cast<int32_t>(reinterpret_cast<uintptr_t>(h.playerB))};
            rumour->args[2] = {TRADE_RUMOUR_ARG_NUMBER, h.pickB};
            Grow(r);
            // -1 counts as non-zero but is not decremented, so such a request passes up each
            // offer. The offer was stored in a market record, which is reset here, while the
            // rumour about it stays.
            if (r->countdown != 0) {
                if (r->countdown > 0) --r->countdown;
                Trade_Reset(offer);
            } else if (Trade_GetComputerTradesOption() && Franchise_IsTradingOpen()) {
                r->pendingTrade = offer;
                r->decisionDate = Date_AddDays(GameMode_GetCurrentDate(), Sim_RandomRange(3, 10));
            } else {
                // The countdown stays 0, so the next offer can be kept once the option is on and
                // trading is open.
                Trade_Reset(offer);
            }
            return;
        }
    }
    // Interest only: the candidate the team would give is its player closest in rating.
    const float wanted = PositionRating(r->player, r->team);
    for (int32_t k = 0; k < LEAGUE_TEAMS; ++k) {
        TEAM_RECORD* team = GameMode_GetTeam((s + k) % LEAGUE_TEAMS);
        if (!IsComputer(team) || team == r->team || NamedInRumours(r, team)) continue;
        PLAYER_RECORD* candidate = nullptr;
        // A team without players leaves the candidate null and the gap at 1e9, which gives a FAR
        // rumour.
        float best = 1e9f;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
            const float d = std::fabs(PositionRating(p, team) - wanted);
            if (d < best) best = d, candidate = p;
        }
        InterestRumour(r, RumourSlot(r, slot), team, candidate, best);
        return;
    }
}

// Does nothing unless the player already has a request under this team. The gap is passed as 0, so
// the subject is CLOSE; with five rumours the last one is replaced.
void TradeRequest_AddMarketRumour(TEAM_RECORD* team, PLAYER_RECORD* candidate, PLAYER_RECORD* player,
                                  TEAM_RECORD* interested)
{
    TRADE_REQUEST* r = nullptr;
    for (int32_t i = 0; i < Count() && r == nullptr; ++i)
        if (S()->tradeRequests[i].player == player && S()->tradeRequests[i].team == team) r = &S()->tradeRequests[i];
    if (r == nullptr) return;
    InterestRumour(r, RumourSlot(r, r->rumourCount), interested, candidate, 0.0f);
}

int32_t TradeRequest_DailyUpdate(PACKED_DATE date, int32_t, void* menu)
{
    (void)menu;
    // Added before the phase check, so the daily event keeps running outside the regular season
    // while the requests rest.
    Calendar_AddEvent(CALENDAR_EVENT_TRADE_REQUESTS, 0, Date_NextDay(date), 0);
    if (GameMode_GetPhase() != LEAGUE_PHASE_REGULAR_SEASON) return 1;
    const PACKED_DATE weekAgo = Date_AddDays(date, -7);
    for (int32_t i = 0; i < Count(); ++i) {
        TRADE_REQUEST* r = &S()->tradeRequests[i];
        // The test is strict: a trade with its decision date on the 10th is settled by the update
        // of the 11th.
        if (r->pendingTrade != nullptr && r->decisionDate < date) {
            TRADE_RECORD* t = r->pendingTrade;
            Release(r);
            if (!(t->state == TRADE_STATE_USER_OFFER && Trade_GetComputerTradesOption() && Trade_Execute(t, 0, nullptr)))
                Trade_Reset(t);
            continue;
        }
        const int32_t newest = r->rumourCount - 1;
        // A rumour exactly seven days old still counts as fresh, so the next one comes on the
        // eighth day. With a full history the slot passed is 5, which replaces the last rumour.
        if (newest < 0 || r->rumours[newest < TRADE_RUMOURS ? newest : TRADE_RUMOURS - 1].date < weekAgo)
            TradeRequest_AddRumour(r->rumourCount, r);
        // A pending trade whose state has changed since it was linked is dropped at once, without
        // waiting for its date.
        if (r->pendingTrade != nullptr && r->pendingTrade->state != TRADE_STATE_USER_OFFER) {
            TRADE_RECORD* t = r->pendingTrade;
            Release(r);
            Trade_Reset(t);
        }
    }
    return 1;
}

// Drops the player's own requests first, then the rumours in other requests that name him, so no
// entry is left pointing at him.
void TradeRequest_RemovePlayer(const PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    for (int32_t i = 0; i < Count();) {
        if (S()->tradeRequests[i].player == player) {
            RemoveAt(i);
            continue;
        }
        // Advances only when nothing was removed, because RemoveAt puts the next entry at i.
        ++i;
    }
    const int32_t value = static_cast<int32_t>(reinterpret_cast<uintptr_t>(player));
    for (int32_t i = 0; i < Count(); ++i) {
        TRADE_REQUEST* r = &S()->tradeRequests[i];
        for (int32_t k = 0; k < r->rumourCount && k < TRADE_RUMOURS;) {
            bool names = false;
            // The kind is checked too, since a plain number could happen to equal the player's
            // address.
            for (int32_t a = 0; a < r->rumours[k].argCount && a < TRADE_RUMOUR_ARGS; ++a)
                names |= r->rumours[k].args[a].kind == TRADE_RUMOUR_ARG_PLAYER && r->rumours[k].args[a].value == value;
            if (!names) {
                ++k;
                continue;
            }
            const int32_t n = r->rumourCount < TRADE_RUMOURS ? r->rumourCount : int32_t(TRADE_RUMOURS);
            for (int32_t m = k; m + 1 < n; ++m) r->rumours[m] = r->rumours[m + 1];
            std::memset(&r->rumours[n - 1], 0, sizeof(TRADE_RUMOUR));
            r->rumourCount = n - 1;
        }
    }
}

// Picks the highest rated player; on a tie the earlier entry stays. An empty list gives null for
// both, and either output may be null.
void TradeRequest_GetTopRequest(PLAYER_RECORD** player, TEAM_RECORD** team)
{
    PLAYER_RECORD* best = nullptr;
    TEAM_RECORD* bestTeam = nullptr;
    float rating = -1.0f;
    for (int32_t i = 0; i < Count(); ++i) {
        const TRADE_REQUEST& r = S()->tradeRequests[i];
        if (r.player == nullptr) continue;
        const float v = PositionRating(r.player, r.team);
        if (v > rating) rating = v, best = r.player, bestTeam = r.team;
    }
    if (player != nullptr) *player = best;
    if (team != nullptr) *team = bestTeam;
}

void TradeRequest_ReleaseTrade(const TRADE_RECORD* record)
{
    if (record == nullptr) return;
    for (int32_t i = 0; i < Count(); ++i)
        if (S()->tradeRequests[i].pendingTrade == record) Release(&S()->tradeRequests[i]);
}

// The links are cut before the record is executed or reset, so no request still points at it
// afterwards.
void TradeRequest_DeadlineResolve(TRADE_RECORD* record)
{
    if (record == nullptr) return;
    TradeRequest_ReleaseTrade(record);
    if (!(record->state == TRADE_STATE_USER_OFFER && Trade_GetComputerTradesOption() && Trade_Execute(record, 0, nullptr)))
        Trade_Reset(record);
}

// Pending trades are reset before the list is wiped, as the wipe would lose the pointers to their
// records.
void TradeRequest_ClearAll()
{
    for (int32_t i = 0; i < Count(); ++i) {
        TRADE_RECORD* t = S()->tradeRequests[i].pendingTrade;
        Release(&S()->tradeRequests[i]);
        if (t != nullptr) Trade_Reset(t);
    }
    std::memset(S()->tradeRequests, 0, sizeof S()->tradeRequests);
    S()->tradeRequestCount = 0;
}

// Clears and fills 4 + 64 x 248 = 15,876 bytes whatever the count; entry 2 starts at byte 4 + 496
// = 500.
void TradeRequest_Pack(uint8_t* out)
{
    std::memset(out, 0, 4 + TRADE_REQUEST_CAPACITY * TRADE_REQUEST_SAVED_BYTES);
    const int32_t n = Count();
    out[0] = static_cast<uint8_t>(n);
    for (int32_t i = 0; i < n; ++i) {
        // The pointers are replaced in a copy, so the live list stays usable.
        TRADE_REQUEST r = S()->tradeRequests[i];
        r.player = reinterpret_cast<PLAYER_RECORD*>(static_cast<uintptr_t>(ToOffset(r.player)));
        r.team = reinterpret_cast<TEAM_RECORD*>(static_cast<uintptr_t>(ToOffset(r.team)));
        // Record 3 is saved as 1,296 + 208 x 3 = 1,920; a pointer that matches no record is saved
        // as 0.
        int32_t pending = 0;
        for (int32_t k = 0; k < TRADE_RECORDS; ++k)
            if (r.pendingTrade == Trade_GetRecord(k)) pending = PENDING_BASE + PENDING_STRIDE * k;
        r.pendingTrade = reinterpret_cast<TRADE_RECORD*>(static_cast<uintptr_t>(pending));
        for (int32_t k = 0; k < r.rumourCount && k < TRADE_RUMOURS; ++k) {
            TRADE_RUMOUR& m = r.rumours[k];
            m.team = reinterpret_cast<TEAM_RECORD*>(static_cast<uintptr_t>(ToOffset(m.team)));
            for (int32_t a = 0; a < m.argCount && a < TRADE_RUMOUR_ARGS; ++a)
                if (m.args[a].kind != TRADE_RUMOUR_ARG_TEAM_NUMBER && m.args[a].kind != TRADE_RUMOUR_ARG_NUMBER)
                    m.args[a].value = ToOffset(reinterpret_cast<const void*>(static_cast<uintptr_t>(static_cast<uint32_t>(m.args[a].value))));
        }
        std::memcpy(out + 4 + TRADE_REQUEST_SAVED_BYTES * i, &r, sizeof r);
    }
}

void TradeRequest_Unpack(const uint8_t* in)
{
    std::memset(S()->tradeRequests, 0, sizeof S()->tradeRequests);
    S()->tradeRequestCount = 0;
    const int32_t n = in[0] < TRADE_REQUEST_CAPACITY ? in[0] : int32_t(TRADE_REQUEST_CAPACITY);
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        TRADE_REQUEST r;
        std::memcpy(&r, in + 4 + TRADE_REQUEST_SAVED_BYTES * i, sizeof r);
        r.player = PlayerAt(static_cast<int32_t>(reinterpret_cast<uintptr_t>(r.player)));
        r.team = TeamAt(static_cast<int32_t>(reinterpret_cast<uintptr_t>(r.team)));
        if (r.player == nullptr) continue;  // a request is about a player of the roster
        const int32_t pending = static_cast<int32_t>(reinterpret_cast<uintptr_t>(r.pendingTrade));
        // 1,920 gives (1,920 - 1,296) / 208 = 3. The remainder test refuses values between two
        // records, and a saved 0 fails the first test and becomes null.
        const int32_t k = (pending - PENDING_BASE) / PENDING_STRIDE;
        r.pendingTrade = pending >= PENDING_BASE && (pending - PENDING_BASE) % PENDING_STRIDE == 0 && k < TRADE_RECORDS
                             ? Trade_GetRecord(k)
                             : nullptr;
        if (r.mode < TRADE_REQUEST_MORALE_20 || r.mode > TRADE_REQUEST_BLOCK) r.mode = TRADE_REQUEST_MORALE_40;
        if (r.rumourCount < 0) r.rumourCount = 0;
        if (r.rumourCount > TRADE_RUMOURS) r.rumourCount = TRADE_RUMOURS;
        // Places past the count are cleared, and references that no longer resolve become null, so
        // later code meets no raw offsets.
        for (int32_t m = 0; m < TRADE_RUMOURS; ++m) {
            TRADE_RUMOUR& x = r.rumours[m];
            if (m >= r.rumourCount) {
                std::memset(&x, 0, sizeof x);
                continue;
            }
            x.team = TeamAt(static_cast<int32_t>(reinterpret_cast<uintptr_t>(x.team)));
            if (x.argCount < 0) x.argCount = 0;
            if (x.argCount > TRADE_RUMOUR_ARGS) x.argCount = TRADE_RUMOUR_ARGS;
            for (int32_t a = 0; a < TRADE_RUMOUR_ARGS; ++a) {
                TRADE_RUMOUR_ARG& g = x.args[a];
                if (a >= x.argCount) g = TRADE_RUMOUR_ARG{};
                else if (g.kind == TRADE_RUMOUR_ARG_PLAYER)
                    g.value = static_cast<int32_t>(reinterpret_cast<uintptr_t>(PlayerAt(g.value)));
                else if (g.kind != TRADE_RUMOUR_ARG_TEAM_NUMBER && g.kind != TRADE_RUMOUR_ARG_NUMBER)
                    g = TRADE_RUMOUR_ARG{};
            }
        }
        // Kept entries are written one after another, so a dropped one leaves no gap.
        S()->tradeRequests[kept++] = r;
    }
    S()->tradeRequestCount = kept;
}
