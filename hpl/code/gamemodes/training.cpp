/*
 * Carries a training plan as one 32-bit word through the calendar and turns it into rating
 * changes. Training_Schedule stamps the active team's slot into the word and books the start
 * event; Training_Start books the end event and applies the plan, and Training_End applies the
 * same word with the sign reversed. Nothing else is stored about a running plan, so both events
 * must carry the same word.
 */
#include "hpl/code/gamemodes/training.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/morale.h"

namespace {

enum : int32_t {
    OPTION_TRAINING_CONDITION = 0x2A4,
    RATING_BYTES_START = 436,
    CONDITION_MAX = 127,
    MAX_TOUCHED = 6,
};

// The rating bytes each focus raises (record offsets), by amount: d = b + 2, e = b + 1, t = b + 3.
struct FOCUS {
    // Unused places are 0, which ends each list in AddToBytes. Focus 0 has three empty lists and
    // so changes no rating.
    int16_t d[MAX_TOUCHED], e[MAX_TOUCHED], t[MAX_TOUCHED];
};
constexpr FOCUS kFocus[TRAINING_FOCUSES] = {
    {{}, {}, {}},
    {{446, 447, 463}, {}, {}},
    {{459, 460}, {451, 461}, {}},
    {{440, 441, 463}, {455}, {}},
    {{}, {451, 452, 454, 462}, {}},
    {{}, {459}, {439}},
    {{436, 440, 441, 450}, {459, 463}, {}},
    {{}, {}, {437, 438}},
    {{437, 438, 440}, {436, 441}, {}},
};
static_assert(sizeof(kFocus) / sizeof(kFocus[0]) == TRAINING_FOCUSES);

constexpr int32_t kConditionCost[4] = {0, 10, 20, 30};

int32_t ConditionOption()
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + OPTION_TRAINING_CONDITION, 4);
    return v;
}

// A record offset becomes a rating index by taking off 436, so 446 is rating 10. The clamp comes
// before the narrowing cast, where 260 would otherwise wrap to 4.
void AddToBytes(PLAYER_RECORD* p, const int16_t* offsets, int32_t amount)
{
    for (int32_t k = 0; k < MAX_TOUCHED && offsets[k] != 0; ++k) {
        const int32_t id = offsets[k] - RATING_BYTES_START;
        int32_t v = p->ratings[id] + amount;
        v = v < 0 ? 0 : v > 255 ? 255 : v;
        PlayerRec_SetRating(p, id, static_cast<uint8_t>(v));
    }
}

}  // namespace

// Focus 3, intensity 2, slot 1 and player 5 give 3 + 64 + 128 + 327,680 = 327,875. A player index
// of -1 is masked to 0xFFFF, which means none.
uint32_t Training_Make(int32_t focus, int32_t intensity, int32_t slot, int32_t playerIndex)
{
    return (static_cast<uint32_t>(focus) & 0x1Fu) | ((static_cast<uint32_t>(intensity) & 3u) << 5) |
           ((static_cast<uint32_t>(slot) & 0x1FFu) << 7) | ((static_cast<uint32_t>(playerIndex) & 0xFFFFu) << 16);
}

void Training_Decode(TRAINING_PLAN* out, uint32_t plan)
{
    if (out == nullptr) return;
    // The focus is a signed 5-bit field; anything outside 0..8 trains nothing.
    int32_t focus = static_cast<int32_t>(plan & 0x1Fu);
    // 31 reads as -1 and then becomes focus 0.
    if (focus >= 16) focus -= 32;
    out->focus = focus >= 0 && focus < TRAINING_FOCUSES ? focus : 0;
    out->intensity = static_cast<int32_t>((plan >> 5) & 3u);
    out->slot = static_cast<int32_t>((plan >> 7) & 0x1FFu);
    out->team = out->slot < FRANCHISE_SLOTS ? Franchise_GetUserSlotTeam(out->slot) : nullptr;
    const uint32_t index = plan >> 16;
    out->player = index != TRAINING_NO_PLAYER ? Roster_GetPlayer(static_cast<int32_t>(index)) : nullptr;
}

void Training_Schedule(uint32_t plan, PACKED_DATE date)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam());
    if (slot < 0) return;
    // Whatever slot the caller put in is replaced, so a plan trains only the active team.
    const uint32_t own = (plan & ~(0x1FFu << 7)) | (static_cast<uint32_t>(slot) << 7);
    Calendar_AddEvent(CALENDAR_EVENT_TRAINING_START + slot, static_cast<int32_t>(own), date, 0);
}

int32_t Training_Start(PACKED_DATE date, int32_t plan, void*)
{
    TRAINING_PLAN p;
    Training_Decode(&p, static_cast<uint32_t>(plan));
    if (p.slot >= FRANCHISE_SLOTS) return 1;
    const PACKED_DATE end = Date_AddDays(date, p.intensity + 2);
    // Booked before the ratings are touched: if it fails, nothing has been raised that no end
    // event would take back. Intensity 3 ends five days after the start.
    if (!Calendar_AddEvent(CALENDAR_EVENT_TRAINING_END + p.slot, plan, end, 0)) return 0;
    Training_Apply(static_cast<uint32_t>(plan), 1);
    return 1;
}

int32_t Training_End(PACKED_DATE, int32_t plan, void*)
{
    Training_Apply(static_cast<uint32_t>(plan), 0);
    return 1;
}

void Training_Apply(uint32_t plan, int32_t add)
{
    TRAINING_PLAN p;
    Training_Decode(&p, plan);
    if (p.team == nullptr) return;
    const int32_t sign = add != 0 ? 1 : -1;
    const bool condition = ConditionOption() != 0;
    for (PLAYER_RECORD* player = RosterTeam_GetFirstPlayer(p.team); player != nullptr;
         player = RosterTeam_GetNextPlayer(p.team, player)) {
        if (condition) {
            // Two bits of intensity cover exactly the four costs. Intensity 2 adds 20 at the start
            // and subtracts 20 at the end, within 0..127.
            int32_t c = PlayerRec_GetField(player, PLAYER_FIELD_BYTE140) + sign * kConditionCost[p.intensity];
            c = c < 0 ? 0 : c > CONDITION_MAX ? CONDITION_MAX : c;
            PlayerRec_SetField(player, PLAYER_FIELD_BYTE140, c);
        }
        const bool featured = player == p.player;
        // Given at the start only; the end event does not take it back.
        if (featured && add != 0) Morale_TrainingBoost(player);
        // At intensity 2 the featured player has b = 2 and gains 4, 3 and 5 on the three lists;
        // teammates have b = 1 and gain 3, 2 and 4.
        const int32_t b = featured ? p.intensity : p.intensity - 1;
        const FOCUS& f = kFocus[p.focus];
        AddToBytes(player, f.d, sign * (b + 2));
        AddToBytes(player, f.e, sign * (b + 1));
        AddToBytes(player, f.t, sign * (b + 3));
    }
}
