/*
 * Fills a VIP_BLOCK with made-up play history whose values stay in plausible ranges and agree with
 * each other. VipWriter_Fill clears the block and runs the Fill helpers in a fixed order on one
 * generator, so an added or removed draw changes the values drawn after it. VipWriter_FillGames
 * uses a generator of its own and adds the game summary, chosen teams and record details; it has
 * to come after VipWriter_Fill, which would erase them. VipWriter_Write returns the bytes of a
 * block filled by VipWriter_Fill alone.
 */
#include "tools/saves/vipwriter.h"

#include <cstring>

#include "common/code/shell/vipblock.h"
#include "core/calendar.h"
#include "core/hash.h"

namespace {

// A linear congruential generator; the unsigned arithmetic wraps modulo 2^32 by design. It is
// passed by reference everywhere, because a copy would repeat the same draws.
struct RNG {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped.
        return state >> 8;
    }
    // Both ends are included: Range(-2, 2) takes a remainder of 0 to 4 and adds -2. hi must not be
    // below lo.
    int32_t Range(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
    // Chance(35) holds for draws 0 to 34. It uses up one draw whatever the outcome.
    bool Chance(int32_t percent) { return Range(0, 99) < percent; }
};

// Favourite spots in feet, attack-relative (the basket near z 42).
struct SPOT {
    int8_t x, z;
};
// The order matters, since other code picks spots by index: 0 to 2 are at the basket, 3 to 7 serve
// as passing and driving spots, and 5 and up other than 7 count as threes in the game summary.
constexpr SPOT kSpots[] = {
    {0, 38}, {-5, 39}, {5, 39}, {-8, 28}, {8, 28}, {-17, 31}, {17, 31}, {0, 20}, {-22, 41}, {22, 41},
};
constexpr int32_t kSpotCount = sizeof(kSpots) / sizeof(kSpots[0]);

// Moves the spot by up to 2 feet on each axis, so (22, 41) can become (24, 43), still well inside
// int8_t. An index past the table wraps round.
void Point(RNG& r, int32_t spot, int8_t out[2])
{
    const SPOT& s = kSpots[spot % kSpotCount];
    out[0] = static_cast<int8_t>(s.x + r.Range(-2, 2));
    out[1] = static_cast<int8_t>(s.z + r.Range(-2, 2));
}

// A shot type that fits the spot: finishes near the basket, jump shots elsewhere.
uint8_t ShotType(RNG& r, int32_t spot)
{
    if (spot <= 2) {
        const int32_t k = r.Range(0, 9);
        // Of ten equal draws, four give types 9 to 13, two give 14 to 18, two give 0 and two give
        // 24.
        return static_cast<uint8_t>(k < 4 ? 9 + r.Range(0, 4) : (k < 6 ? 14 + r.Range(0, 4) : (k < 8 ? 0 : 24)));
    }
    const int32_t k = r.Range(0, 9);
    // Seven in ten give 20 or 21 from spot 5 on and 24 to 26 from spots 3 and 4; then two in ten
    // give 7 and one gives 8. All results stay below 32, which FillShots needs for its packing.
    return static_cast<uint8_t>(k < 7 ? (spot >= 5 ? 20 + r.Range(0, 1) : 24 + r.Range(0, 2)) : (k < 9 ? 7 : 8));
}

void FillPossessions(VIP_BLOCK* b, RNG& r)
{
    for (int32_t band = 0; band < VIP_SCORE_BANDS; ++band) {
        VIP_POSSESSION_LOG& log = b->possessions[band];
        // The middle score band gets twice as many possessions. Entries past n keep the zeros of
        // the cleared block.
        const int32_t n = band == 1 ? 60 : 30;
        for (int32_t i = 0; i < n; ++i) {
            VIP_POSSESSION& p = log.entries[i];
            // The three ranges do not overlap (-20 to -10, -9 to 10, 11 to 20), so the stored
            // margin agrees with the score band it is filed under.
            const int32_t margin = band == 0 ? -r.Range(10, 20) : (band == 1 ? r.Range(-9, 10) : r.Range(11, 20));
            const int32_t lowest = r.Range(0, 2);  // the possession ran from band 2 down to this one
            uint32_t bands = 0;
            for (int32_t t = lowest; t <= 2; ++t) bands |= 1u << t;
            // The margin is kept in six bits as two's complement, from bit 3, with the score band
            // above it. Lowest 1, margin -12 and band 0 give 6 | 52 << 3 = 422.
            p.bits = bands | ((static_cast<uint32_t>(margin) & 0x3Fu) << 3) | (static_cast<uint32_t>(band) << 9);
            for (int32_t w = 0; w < 3; ++w) {
                // The top byte is set to 255 here; the loop below fills only the three lower bytes
                // by OR, so they must start at zero.
                p.passes[w] = 0x000000FFu << 24;
                for (int32_t t = 0; t < 3; ++t) {
                    // 255 marks a band the possession never reached. With lowest 2, bytes 0 and 1
                    // are 255 and only byte 2 holds a count.
                    const uint32_t count = t >= lowest ? static_cast<uint32_t>(w == 0 ? r.Range(0, 3) : r.Range(0, 1)) : 255u;
                    p.passes[w] |= count << (8 * t);
                }
            }
            p.calls = 0;
            if (r.Chance(35)) p.calls |= static_cast<uint32_t>(r.Range(1, 4)) << 16;  // called early in the clock
            const int32_t actions = r.Range(1, 3);
            int32_t seconds = 22;
            for (int32_t a = 0; a < actions; ++a) {
                VIP_ACTION& x = p.actions[a];
                const int32_t spot = r.Range(0, kSpotCount - 1);
                // Only the last action can get type 0. The && stops before the Chance draw for
                // earlier actions, so they use fewer draws.
                const int32_t type = a == actions - 1 && r.Chance(40) ? 0 : r.Range(1, 4);
                x.startSeconds = static_cast<uint8_t>(seconds);
                seconds = seconds - r.Range(2, 6);
                // Three actions of at most 6 seconds leave 22 - 18 = 4, so this floor matters only
                // if the number or length of actions grows. Each action starts at the second where
                // the previous one ended.
                if (seconds < 1) seconds = 1;
                x.endSeconds = static_cast<uint8_t>(seconds);
                // The type sits above the three low bits: 2 with type 4 is 2 | 32 = 34.
                x.typeBits = static_cast<uint8_t>(r.Range(1, 4) | (type << 3));
                x.styleClass = static_cast<uint8_t>(r.Range(0, 6));
                // The two ranges meet at 39 and 40, so the worst chance is always below the best.
                x.bestChance = static_cast<uint8_t>(r.Range(40, 80));
                x.worstChance = static_cast<uint8_t>(r.Range(5, 39));
                const uint16_t flags = static_cast<uint16_t>((r.Chance(20) ? 4 : 0) | (r.Chance(15) ? 512 : 0));
                // Stored low byte first: 4 stays in the first byte, 512 becomes 2 in the second.
                x.flags[0] = static_cast<uint8_t>(flags & 0xFFu);
                x.flags[1] = static_cast<uint8_t>(flags >> 8);
                Point(r, spot, x.point);
            }
        }
        // The next free position equals the number filled. The rings further down are filled
        // completely, so theirs is set back to 0.
        log.next = n;
    }
}

void FillAdvances(VIP_BLOCK* b, RNG& r)
{
    for (int32_t k = 0; k < 3; ++k) {
        VIP_ADVANCE_RING& ring = b->advances[k];
        for (VIP_ADVANCE& a : ring.entries) {
            a.start[0] = static_cast<int8_t>(r.Range(-12, 12));
            // The first ring starts its advances at z 5 to 30, the other two at -40 to -20; all
            // end between 14 and 26.
            a.start[1] = static_cast<int8_t>(k == 0 ? r.Range(5, 30) : -r.Range(20, 40));
            a.end[0] = static_cast<int8_t>(r.Range(-18, 18));
            a.end[1] = static_cast<int8_t>(r.Range(14, 26));
            // Bit 4 is possible only in the first two rings, and the third makes no draw for it.
            a.bits = static_cast<uint32_t>(r.Range(1, 2)) | (r.Chance(20) ? 8u : 0u) | (k < 2 && r.Chance(60) ? 16u : 0u);
        }
        ring.next = 0;
    }
}

void FillPasses(VIP_BLOCK* b, RNG& r)
{
    for (int32_t k = 0; k < 3; ++k) {
        VIP_PASS_RING& ring = b->passes[k];
        for (VIP_PASS& p : ring.entries) {
            // The third ring holds passes to the basket spots, and the same test sets bit 14
            // below; the two conditions must change together.
            Point(r, k == 2 ? r.Range(0, 2) : r.Range(3, kSpotCount - 1), p.target);
            Point(r, r.Range(3, 7), p.passer);
            const uint32_t second = r.Chance(15) ? 1u : 0u;
            // The fields must not overlap, since they are joined by OR: each range fits the gap to
            // the next shift. The last one, 20 to 90, takes seven bits from bit 19.
            p.bits = static_cast<uint32_t>(r.Range(0, 6)) | (static_cast<uint32_t>(r.Range(0, 6)) << 4) |
                     (static_cast<uint32_t>(r.Range(0, 5)) << 8) | (static_cast<uint32_t>(r.Range(0, 2)) << 12) |
                     ((k == 2 ? 1u : 0u) << 14) | (second << 16) | (static_cast<uint32_t>(r.Range(20, 90)) << 19);
            // 90 and 70 both fit in seven bits, which leaves bit 14 free for the third field.
            p.values = static_cast<uint32_t>(r.Range(30, 90)) | (static_cast<uint32_t>(r.Range(20, 70)) << 7) |
                       (static_cast<uint32_t>(r.Range(1, 4)) << 14);
        }
        ring.next = 0;
    }
}

void FillShots(VIP_BLOCK* b, RNG& r)
{
    for (VIP_SHOT& s : b->shots.entries) {
        const int32_t spot = r.Range(0, kSpotCount - 1);
        Point(r, spot, s.point);
        s.value = static_cast<uint8_t>(r.Range(25, 75));
        s.receivers = static_cast<uint8_t>(r.Range(0, 4));
        const uint16_t flags = static_cast<uint16_t>((r.Chance(20) ? 8 : 0) | (r.Chance(30) ? 128 : 0) | (r.Chance(10) ? 2 : 0));
        // The single flags stay below bit 10, and 1 to 22 takes the five bits from there, so the
        // sum still fits 16 bits.
        s.flags = static_cast<uint16_t>(flags | (static_cast<uint16_t>(r.Range(1, 22)) << 10));
        s.styleClass = static_cast<uint8_t>(r.Range(0, 6));
        // The shot type takes the low five bits and a value of 0 to 3 the next two: type 24 with 2
        // gives 24 | 64 = 88.
        s.type = static_cast<uint8_t>(ShotType(r, spot) | (r.Range(0, 3) << 5));
        s.grade = static_cast<uint8_t>(r.Range(2, 6));
    }
    b->shots.next = 0;
}

void FillActions(VIP_BLOCK* b, RNG& r)
{
    for (VIP_DRIVE& d : b->drives.entries) {
        // The second field is signed in five bits: the mask turns -3 into 29 and keeps the sign
        // bits out of the fields above. Five bits hold -16 to 15, so the range of -10 to 10 fits.
        d.a = static_cast<uint32_t>(r.Range(0, 6)) | ((static_cast<uint32_t>(r.Range(-10, 10)) & 0x1Fu) << 4) |
              (static_cast<uint32_t>(r.Range(2, 10)) << 9) | (static_cast<uint32_t>(r.Range(1, 6)) << 13) |
              (static_cast<uint32_t>(r.Range(40, 80)) << 17) | (static_cast<uint32_t>(r.Range(6, 22)) << 25);
        d.b = static_cast<uint32_t>(r.Range(1, 5)) | (static_cast<uint32_t>(r.Range(1, 4)) << 14) |
              (static_cast<uint32_t>(r.Range(0, 4)) << 17) | (static_cast<uint32_t>(r.Range(0, 3)) << 21) |
              (r.Chance(60) ? 1u << 25 : 0u);
        Point(r, r.Range(3, 7), d.start);
    }
    // Both rings have the same entry type and differ here only in place: posts near spots 1 and 2,
    // isolations around spots 3 to 7.
    for (VIP_POST_RING* ring : {&b->posts, &b->isolations}) {
        for (VIP_POST& p : ring->entries) {
            Point(r, ring == &b->posts ? r.Range(1, 2) : r.Range(3, 7), p.point);
            p.bits = static_cast<uint32_t>(r.Range(0, 6)) | ((static_cast<uint32_t>(r.Range(-8, 8)) & 0x1Fu) << 4) |
                     (static_cast<uint32_t>(r.Range(2, 8)) << 9) | (static_cast<uint32_t>(r.Range(5, 20)) << 14) |
                     (static_cast<uint32_t>(r.Range(1, 4)) << 20) | (static_cast<uint32_t>(r.Range(0, 2)) << 23);
        }
        ring->next = 0;
    }
    b->drives.next = 0;
}

void FillCounters(VIP_BLOCK* b, RNG& r)
{
    for (int32_t c = 0; c < VIP_STYLE_CLASSES; ++c) {
        for (int32_t k = 0; k < 6; ++k) b->driveMoves[c][k] = static_cast<uint8_t>(k == 0 || k == 3 || k == 4 ? r.Range(0, 4) : r.Range(3, 30));
        VIP_MOVE_TABLE& m = b->moveTables[c];
        // Fills every third row, 1, 4 and so on to 61, leaving empty rows between used ones.
        for (int32_t row = 1; row < 64; row += 3) {
            for (int32_t k = 0; k < 8; ++k) m.counts[row][k] = static_cast<uint8_t>(r.Chance(40) ? r.Range(1, 20) : 0);
        }
        m.count = r.Range(10, 60);
        m.average = 1.5f;
        VIP_MOVE_TABLE& t = b->catchTables[c];
        for (int32_t k = 0; k < 8; ++k) t.counts[0][k] = static_cast<uint8_t>(r.Range(0, 12));
        // Byte 512 is reached by raw offset and not through a named member, so a change to the
        // layout of VIP_MOVE_TABLE would move the target without a compile error.
        reinterpret_cast<uint8_t*>(&t)[512] = static_cast<uint8_t>(r.Range(8, 20));  // average feet of row 0
        b->shotChance[c] = VIP_CHANCE_COUNTS{{static_cast<uint8_t>(r.Range(5, 20)), static_cast<uint8_t>(r.Range(10, 30))},
                                             {static_cast<uint8_t>(r.Range(10, 30)), static_cast<uint8_t>(r.Range(15, 40))},
                                             0.6f};
        // Two groups of three: a pair of small numbers, then a larger one from 30 to 80.
        for (int32_t k = 0; k < 6; k += 3) {
            b->passShotA[c][k] = static_cast<uint8_t>(r.Range(2, 10));
            b->passShotA[c][k + 1] = static_cast<uint8_t>(r.Range(2, 10));
            b->passShotA[c][k + 2] = static_cast<uint8_t>(r.Range(30, 80));
            b->passShotB[c][k] = static_cast<uint8_t>(r.Range(2, 10));
            b->passShotB[c][k + 1] = static_cast<uint8_t>(r.Range(2, 10));
            b->passShotB[c][k + 2] = static_cast<uint8_t>(r.Range(30, 80));
        }
        for (int32_t k = 0; k < 4; ++k) b->holdMoves[c][k] = static_cast<uint8_t>(r.Range(0, 15));
        for (int32_t k = 0; k < 3; ++k) b->screenIsolations[c][k] = static_cast<uint8_t>(r.Range(0, 9));
    }
    for (int32_t h = 0; h < 3; ++h) {
        for (int32_t k = 0; k < 8; ++k) b->ballHandling[h][k] = static_cast<uint8_t>(k == 5 || k == 6 ? 0 : r.Range(0, 25));
        b->ballHandling[h][8] = static_cast<uint8_t>(r.Range(20, 40));
        for (int32_t k = 9; k < 12; ++k) b->ballHandling[h][k] = static_cast<uint8_t>(r.Range(1, 10));
        for (int32_t k = 0; k < 8; ++k) b->backcourt[h][k] = static_cast<uint8_t>(r.Range(0, 6));
        b->backcourt[h][8] = static_cast<uint8_t>(r.Range(20, 50));
        b->backcourt[h][9] = static_cast<uint8_t>(r.Range(5, 15));
    }
    for (int32_t band = 0; band < VIP_SCORE_BANDS; ++band) {
        for (int32_t cell = 0; cell < 16; ++cell) {
            // Cells run four to a row and the last of each row (3, 7, 11, 15) is left at zero.
            if ((cell & 3) == 3) continue;
            b->pressure[band][cell] = VIP_PRESSURE_CELL{static_cast<float>(r.Range(20, 200)), r.Range(2, 30)};
        }
        for (VIP_CATCH_CELL& c : b->catches[band]) {
            c.count = r.Range(5, 40);
            // At most half the catches are in a zone and a quarter in a trap, so together they
            // never exceed the count: 40 allows 20 and 10.
            c.inZone = r.Range(0, c.count / 2);
            c.inTrap = r.Range(0, c.count / 4);
        }
    }
    for (int32_t k = 0; k < 4; ++k) {
        b->overallBands[k][0] = r.Range(20, 90);
        // The second number is 35 to 55 percent of the first, rounded down, so it cannot exceed
        // it: 90 at 55 gives 49.
        b->overallBands[k][1] = b->overallBands[k][0] * r.Range(35, 55) / 100;
    }
    b->reboundCounters[0] = r.Range(30, 60);
    b->reboundCounters[1] = b->reboundCounters[0] / 3;
    b->reboundCounters[2] = b->reboundCounters[0] / 2;
    b->transitions[0] = r.Range(20, 40);
    b->transitions[1] = b->transitions[0] / 2;
    b->defenceSeconds = 1800.0f;
    b->onManSeconds = 1300.0f;
    // Starts at 1; entry 0 keeps its zero.
    for (int32_t id = 1; id < 6; ++id) b->offManSeconds[id] = static_cast<float>(r.Range(40, 140));
    b->flightSwitches[1] = static_cast<uint8_t>(r.Range(5, 30));
}

void FillStats(VIP_STATS* s, RNG& r)
{
    s->gamesWon = r.Range(5, 9);
    s->gamesLost = r.Range(3, 6);
    s->columns[0] = 300.0f;  // five-minute periods
    s->columns[1] = 2.0f;
    const float games = static_cast<float>(s->gamesWon + s->gamesLost);
    // Columns are totals, so a per-game figure is scaled by the games played: 6 wins, 4 losses and
    // a draw of 12 store 120.
    for (int32_t i = 2; i < VIP_COLUMNS; ++i) s->columns[i] = games * static_cast<float>(r.Range(3, 40));
    const uint32_t calls[] = {0x00010001u, 0x00010003u, 0x00020002u};
    for (int32_t i = 0; i < 3; ++i) {
        // Counts fall with position, 30, 22, 14 here and 20, 15, 10 in callsB, so the entries are
        // already in descending order.
        s->callsA[i] = VIP_COUNT_ENTRY{calls[i], static_cast<uint8_t>(30 - 8 * i), {}};
        s->callsB[i] = VIP_COUNT_ENTRY{0x00030000u | static_cast<uint32_t>(i + 1), static_cast<uint8_t>(20 - 5 * i), {}};
    }
    for (int32_t k = 0; k < 5; ++k) s->dribbleMoves[k] = static_cast<uint8_t>(r.Range(5, 60));
    for (int32_t k = 0; k < 4; ++k) s->handling[k] = static_cast<uint8_t>(r.Range(5, 60));
    for (int32_t k = 0; k < 4; ++k) s->events[k] = static_cast<int16_t>(r.Range(4, 30));
    for (int32_t k = 0; k < 6; ++k) s->floats[k] = games * static_cast<float>(r.Range(2, 12));
    // Only the value is set; opponent, date and settings of each record come from
    // VipWriter_FillGames.
    for (int32_t k = 0; k < VIP_TEAM_RECORDS; ++k) s->teamRecords[k].value = static_cast<uint16_t>(r.Range(10, 60));
    for (int32_t k = 0; k < VIP_PLAYER_RECORDS; ++k) s->playerRecords[k].value = static_cast<uint16_t>(r.Range(4, 30));
}

}  // namespace

void VipWriter_Fill(VIP_BLOCK* block, uint32_t seed, const char16_t* name)
{
    // Must come first: the helpers leave gaps, such as unused rows, that rely on being zero.
    std::memset(block, 0, sizeof *block);
    RNG r{seed * 2654435761u + 12345u};
    block->size = VIP_BLOCK_SIZE;
    // Copies at most 15 units and leaves the zeros behind them. A null name gives an empty one.
    for (int32_t i = 0; i < 15 && name != nullptr && name[i] != 0; ++i) block->name[i] = name[i];
    FillPossessions(block, r);
    FillAdvances(block, r);
    FillPasses(block, r);
    FillShots(block, r);
    FillActions(block, r);
    FillCounters(block, r);
    FillStats(&block->stats, r);
}

namespace {

// Cuts the text to size - 1 units and zeroes the whole remainder, so the result is terminated and
// keeps no earlier text. A null source gives all zeros.
void CopyName(char16_t* to, int32_t size, const char16_t* from)
{
    int32_t n = 0;
    for (; from != nullptr && n + 1 < size && from[n] != 0; ++n) to[n] = from[n];
    for (; n < size; ++n) to[n] = 0;
}

void NumberText(char16_t* to, uint16_t number)
{
    // Keeps the last three digits with leading zeros: 7 becomes "007" and 1234 becomes "234".
    const int32_t v = number % 1000;
    const char16_t digits[16] = {static_cast<char16_t>(u'0' + v / 100), static_cast<char16_t>(u'0' + v / 10 % 10),
                                 static_cast<char16_t>(u'0' + v % 10)};
    CopyName(to, 16, digits);
}

const char16_t* const kLeaders[] = {u"Marcus Hale", u"Devon Price", u"Theo Banks", u"Jalen Cross",
                                    u"Owen Marsh",  u"Rico Lane",   u"Nate Fowler", u"Cal Brooks"};
constexpr int32_t kLeaderCount = sizeof(kLeaders) / sizeof(kLeaders[0]);

void FillSide(VIP_SIDE_SUMMARY* side, const VIP_WRITER_TEAM& team, RNG& r)
{
    std::memset(side, 0, sizeof *side);
    CopyName(side->teamName, 64, team.name);
    for (int32_t p = 0; p < 4; ++p) side->points[p] = static_cast<uint8_t>(r.Range(8, 22));
    const int32_t first = r.Range(0, kLeaderCount - 1);
    static const int32_t kValues[3][2] = {{14, 30}, {6, 15}, {3, 11}};  // points, rebounds, assists
    for (int32_t k = 0; k < 3; ++k) {
        // Steps through the table from a random start and wraps, so the three leaders differ as
        // long as the table has at least three names.
        CopyName(side->leaderNames[k], 64, kLeaders[(first + k) % kLeaderCount]);
        side->leaderValues[k] = r.Range(kValues[k][0], kValues[k][1]);
    }
}

}  // namespace

void VipWriter_FillGames(VIP_BLOCK* block, uint32_t seed, const VIP_WRITER_TEAM* teams, int32_t count,
                         const VIP_WRITER_TEAM& opponent)
{
    RNG r{seed * 40503u + 977u};
    VIP_STATS* s = &block->stats;
    // Cleared first, so entries past count stay empty. The counts set below fall by position: 12,
    // 9, 6 for the first three teams.
    for (VIP_COUNT_ENTRY& e : s->chosenTeams) e = VIP_COUNT_ENTRY{};
    // the recorder counts a team by the case-insensitive hash of its name
    for (int32_t i = 0; i < count && i < VIP_CHOSEN_TEAMS; ++i)
        s->chosenTeams[i] = VIP_COUNT_ENTRY{Hash_WideNoCase(teams[i].name), static_cast<uint8_t>(12 - 3 * i), {}};
    VIP_GAME_SUMMARY& g = s->summary;
    // Needed when count is 0: side 0 is then not filled and must not keep an earlier summary.
    std::memset(&g, 0, sizeof g);
    g.quarterLength = 5;
    g.difficulty = 2;
    g.flags = 1u | 2u;  // in regulation, at home
    if (count > 0) FillSide(&g.sides[0], teams[0], r);
    FillSide(&g.sides[1], opponent, r);
    int32_t made = 0, threesMade = 0, threes = 0;
    g.shotCount = 12;
    for (uint32_t i = 0; i < g.shotCount; ++i) {
        int8_t at[2];
        const int32_t spot = r.Range(0, kSpotCount - 1);
        Point(r, spot, at);
        const bool in = r.Chance(50);
        // Judged by the spot and not by the shifted point: 5, 6, 8 and 9 are threes, 7 is a two.
        const bool three = spot >= 5 && spot != 7;
        made += in ? 1 : 0;
        threes += three ? 1 : 0;
        threesMade += three && in ? 1 : 0;
        // Bit 0 is a make, bits 1 to 8 hold x as a signed byte and bits 9 to 15 hold z in seven
        // bits. A make at (-5, 39) is 1 + 251 x 2 + 39 x 512 = 20,471.
        g.shots[i] = (in ? 1u : 0u) | (static_cast<uint32_t>(static_cast<uint8_t>(at[0])) << 1) |
                     ((static_cast<uint32_t>(at[1]) & 0x7Fu) << 9);
    }
    // Counted in the same loop that packed the shots, so the totals match the shot list.
    g.teamValues[0] = made;
    g.teamValues[1] = static_cast<int32_t>(g.shotCount);
    g.teamValues[2] = threesMade;
    g.teamValues[3] = threes;
    // Leaves value alone, so the number drawn in FillStats survives.
    for (int32_t k = 0; k < VIP_TEAM_RECORDS; ++k) {
        VIP_TEAM_RECORD& t = s->teamRecords[k];
        NumberText(t.opponentNumber, opponent.number);
        CopyName(t.opponentName, 16, opponent.name);
        t.opponentTeam = static_cast<int16_t>(opponent.number);
        // Days stop at 28 so that every month has the date drawn.
        t.date = Time_FromCalendar(2026, 1 + r.Range(0, 11), r.Range(1, 28), 19, 30, 0, 0, 0);
        t.difficulty = r.Range(1, 3);
        t.quarterLength = 5;
    }
    for (int32_t k = 0; k < VIP_PLAYER_RECORDS; ++k) {
        VIP_PLAYER_RECORD& p = s->playerRecords[k];
        NumberText(p.opponentNumber, opponent.number);
        CopyName(p.opponentName, 16, opponent.name);
        p.opponentTeam = static_cast<int16_t>(opponent.number);
        CopyName(p.playerName, 64, kLeaders[r.Range(0, kLeaderCount - 1)]);
        p.rosterBits = static_cast<uint8_t>(r.Range(0, 55));  // the jersey
        p.rosterByte109 = static_cast<uint8_t>(r.Range(0, 4));
        p.playerId = static_cast<int16_t>(r.Range(1, 400));
        p.date = Time_FromCalendar(2026, 1 + r.Range(0, 11), r.Range(1, 28), 19, 30, 0, 0, 0);
        p.difficulty = r.Range(1, 3);
        p.quarterLength = 5;
    }
}

std::vector<uint8_t> VipWriter_Write(uint32_t seed, const char16_t* name)
{
    std::vector<uint8_t> bytes(sizeof(VIP_BLOCK));
    VIP_BLOCK block;
    // Clears the local block before filling it, so no uninitialised field is copied out.
    VipWriter_Fill(&block, seed, name);
    std::memcpy(bytes.data(), &block, sizeof block);
    return bytes;
}
