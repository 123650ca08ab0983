/*
 * Keeps a single static bank of numbered timers and two hand counters, written through the plain
 * functions at the end and read either there or through constant column tables. Each timer column
 * has its number compiled in and reads the bank at the moment of the call, so a write shows in the
 * next read of the table. The bank starts zeroed with every slot disabled, so advancing changes
 * nothing until a full reset has enabled its ranges.
 */
#include "basketball/code/director/gametimers.h"

#include <array>
#include <utility>

#include "basketball/code/ai/ball.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/director/dirvalue.h"
#include "basketball/code/arenamusic.h"
#include "common/code/audio/customtracks.h"

namespace {

struct GAME_TIMER_STATE {
    GAME_TIMER_SLOT bank[GAME_TIMER_COUNT];
    int32_t hands[2];
};
GAME_TIMER_STATE g_timers;

// Neighbouring floats are 1.0 apart at this size, so adding a frame time below half a second
// rounds away and an enabled timer holding it stays put.
constexpr float kNeverStarted = 9999999.0f;

// The unsigned compare covers both ends: -1 cast by a caller becomes 4294967295 and fails like 109
// does.
bool InBank(uint32_t n) { return n < static_cast<uint32_t>(GAME_TIMER_COUNT); }

// A column that reads timer N.
template <int32_t N> float TimerColumn(const DIRECTOR_EVENT*) { return g_timers.bank[N].value; }

// The number is checked at compile time, which is why TimerColumn can index the bank without
// InBank.
template <int32_t N> DIRECTOR_COLUMN Timer()
{
    static_assert(N >= 0 && N < GAME_TIMER_COUNT);
    DIRECTOR_COLUMN c{DIRECTOR_KIND_FLOAT, DIRECTOR_CALL_EVENT_FLOAT, {}};
    c.getter.byEventFloat = &TimerColumn<N>;
    return c;
}

// A timer's place in the list is its column number, so reordering a list changes what each column
// reads. The empty column is added last.
template <int32_t... N> std::array<DIRECTOR_COLUMN, sizeof...(N) + 1> Group()
{
    return {Timer<N>()..., DIRECTOR_COLUMN{0, 0, {}}};
}

// Hands the same value on under another kind, so a lookup can continue in that kind's table.
template <uint32_t Kind> int32_t AsGroup(const DIRECTOR_VALUE* object, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_CopyAs(out, object, Kind);
}

template <uint32_t Kind> DIRECTOR_COLUMN GroupColumn()
{
    DIRECTOR_COLUMN c{Kind, DIRECTOR_CALL_OBJECT_ARGUMENT, {}};
    c.getter.ofObject = &AsGroup<Kind>;
    return c;
}

int32_t Zero(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, 0); }
int32_t ZeroInt(const DIRECTOR_EVENT*) { return 0; }
int32_t MusicBusy(const DIRECTOR_EVENT*) { return ArenaMusic_IsPlaying() ? 1 : 0; }
int32_t AnnouncerBusy(const DIRECTOR_EVENT*) { return ArenaAnnouncer_IsPlaying() ? 1 : 0; }

// Passes on states 0 and 2 to 9; state 1, anything above 9 and a missing ball all read as -1.
int32_t BallState(DIRECTOR_VALUE* out)
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t state = ball != nullptr ? Ball_GetState(ball) : -1;
    return DirValue_SetInt(out, state == 0 || (state >= 2 && state <= 9) ? state : -1);
}

// The call code says which getter member is filled, so the two must change together; the same
// holds for Object and Plain.
DIRECTOR_COLUMN Int(int32_t (*fn)(const DIRECTOR_EVENT*))
{
    DIRECTOR_COLUMN c{DIRECTOR_KIND_INT, DIRECTOR_CALL_EVENT_INT, {}};
    c.getter.byEventInt = fn;
    return c;
}

DIRECTOR_COLUMN Object(int32_t (*fn)(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*))
{
    DIRECTOR_COLUMN c{DIRECTOR_KIND_INT, DIRECTOR_CALL_OBJECT_ARGUMENT, {}};
    c.getter.ofObject = fn;
    return c;
}

DIRECTOR_COLUMN Plain(int32_t (*fn)(DIRECTOR_VALUE*))
{
    DIRECTOR_COLUMN c{DIRECTOR_KIND_INT, DIRECTOR_CALL_PLAIN, {}};
    c.getter.plain = fn;
    return c;
}

// Kind 31, the game timers. Column 9 is a flag of the dead-ball logic that nothing here keeps
// yet: it has no value until its owner gives one.
const std::array<DIRECTOR_COLUMN, 19> kTimers = {
    GroupColumn<29>(), GroupColumn<14>(), GroupColumn<15>(), GroupColumn<23>(), GroupColumn<24>(),
    GroupColumn<25>(), GroupColumn<26>(), GroupColumn<28>(), GroupColumn<30>(),
    DIRECTOR_COLUMN{DIRECTOR_KIND_INT, DIRECTOR_CALL_OBJECT_ARGUMENT, {}},
    Object(&Zero), Timer<90>(), GroupColumn<27>(), Int(&MusicBusy), Int(&AnnouncerBusy), Int(&ZeroInt),
    Plain(&BallState), Timer<108>(), DIRECTOR_COLUMN{0, 0, {}},
};

//                                    timers by column
const auto k14 = Group<18, 24, 78>();
const auto k15 = Group<0, 19, 20, 21, 87, 91, 28, 102, 103, 104, 106, 105, 1, 32, 33, 34>();
const auto k16 = Group<40, 41, 48, 42, 45, 46, 47, 49, 51, 52, 50, 53, 54, 84, 56, 59, 60, 39, 43, 44>();
const auto k17 = Group<62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 55>();
const auto k18 = Group<12, 13, 14, 15, 16, 17>();
const auto k20 = Group<38, 57, 58>();
const auto k21 = Group<61>();
const auto k22 = Group<74, 75, 83, 82>();
const auto k24 = Group<88>();
const auto k25 = Group<89>();
const auto k26 = Group<92, 93, 94, 95>();
// Not in ascending order: column 2 reads timer 5 and column 3 reads timer 4.
const auto k27 = Group<2, 3, 5, 4>();
const auto k28 = Group<96, 97>();
const auto k29 = Group<6, 7, 8, 9, 10, 11>();
const auto k30 = Group<98, 100, 99>();
const auto k267 = Group<107>();

template <size_t N> DIRVALUE_KIND_ENTRY Entry(uint32_t kind, const std::array<DIRECTOR_COLUMN, N>& columns)
{
    // Leaves the end column out of the count: k14 has four elements and reports 3. Only a pointer
    // is stored, so the array must outlive the entry.
    return DIRVALUE_KIND_ENTRY{kind, {columns.data(), static_cast<uint32_t>(N - 1)}};
}

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(14, k14), Entry(15, k15), Entry(16, k16), Entry(17, k17), Entry(18, k18), Entry(20, k20),
    Entry(21, k21), Entry(22, k22), Entry(24, k24), Entry(25, k25), Entry(26, k26), Entry(27, k27),
    Entry(28, k28), Entry(29, k29), Entry(30, k30), Entry(31, kTimers), Entry(267, k267),
};

}  // namespace

// Neither mode touches the hand counters, which have their own reset.
void GameTimers_Reset(int32_t mode)
{
    if (mode == GAME_TIMER_RESET_POSSESSION) {
        g_timers.bank[77].value = 0.0f;
        g_timers.bank[78].value = 0.0f;
        return;
    }
    if (mode != GAME_TIMER_RESET_FULL) return;
    // This clears the flags too, so it has to come before the loops that enable ranges and the two
    // start values below.
    for (GAME_TIMER_SLOT& t : g_timers.bank) t = GAME_TIMER_SLOT{0.0f, 0};
    for (int32_t n = 38; n <= 74; ++n) g_timers.bank[n].enabled = 1;
    for (int32_t n = 82; n <= 84; ++n) g_timers.bank[n].enabled = 1;
    g_timers.bank[57].value = kNeverStarted;
    g_timers.bank[58].value = kNeverStarted;
}

void GameTimers_Advance(float dt)
{
    for (GAME_TIMER_SLOT& t : g_timers.bank) {
        if (t.enabled) t.value += dt;
    }
}

float GameTimer_Get(int32_t n) { return InBank(static_cast<uint32_t>(n)) ? g_timers.bank[n].value : 0.0f; }

void GameTimer_Set(int32_t n, int32_t value)
{
    if (InBank(static_cast<uint32_t>(n))) g_timers.bank[n].value = static_cast<float>(value);
}

const GAME_TIMER_SLOT* GameTimers_GetBank() { return g_timers.bank; }

void GameTimer_Decrement(uint32_t n)
{
    // There is no floor: a timer at 0 goes to -1.
    if (InBank(n)) g_timers.bank[n].value -= 1.0f;
}

void GameTimer_Add(uint32_t n, uint32_t amount)
{
    if (InBank(n)) g_timers.bank[n].value += static_cast<float>(amount);
}

void GameTimer_Zero(uint32_t n)
{
    if (InBank(n)) g_timers.bank[n].value = 0.0f;
}

void GameTimer_SetValue(uint32_t n, uint32_t value)
{
    // Takes the number as unsigned, unlike GameTimer_Set: a word of all one bits is stored as
    // about 4294967296, not -1.
    if (InBank(n)) g_timers.bank[n].value = static_cast<float>(value);
}

void GameTimer_SetOne(uint32_t n)
{
    if (InBank(n)) g_timers.bank[n].value = 1.0f;
}

void HandCounters_Reset()
{
    g_timers.hands[0] = 0;
    g_timers.hands[1] = 0;
}
void HandCounters_AddFirst() { ++g_timers.hands[0]; }
void HandCounters_AddSecond() { ++g_timers.hands[1]; }
int32_t HandCounters_Get(int32_t index) { return index == 0 || index == 1 ? g_timers.hands[index] : 0; }

const DIRVALUE_KIND_ENTRY* GameTimers_GetKindTables(uint32_t* count)
{
    *count = sizeof(kKinds) / sizeof(kKinds[0]);
    return kKinds;
}
