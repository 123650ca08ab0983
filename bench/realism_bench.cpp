// How real whole computer games look in their numbers: computer-against-computer games on the
// program's game module over the written game folder, the players rated, sized and given minutes
// as the sample league's two clubs, from the options' warm-up and intro to the final buzzer, their team box scores summed and scaled to 48 minutes per team, printed beside a
// recent season of professional basketball with the ratio of the two. Also the ball's lowest
// centre against its radius (out of the hands and held) and its highest point, the mean final margin,
// the whistles by kind, the turnovers by cause, and the field goals by
// distance with the make chance their releases were given, the share planned to go in and the
// share that did.
//
// Registered only when HOOP_REALISM_SEEDS names how many games (seeds 1..N, or from
// HOOP_REALISM_FIRST_SEED on) to play; the period
// length is HOOP_REALISM_MINUTES (5 by default). Twenty games of 5-minute periods take some minutes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "bench/whole_game_env.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/game/game.h"
#include "tests/support/headless_step.h"

namespace {

struct FIGURE {
    const char* name;
    double real;  // per team and 48 minutes, a recent professional season
};

enum : int32_t {
    F_POSSESSIONS, F_POINTS, F_FGA, F_FG_PCT, F_3PA, F_3P_PCT, F_FTA, F_FT_PCT, F_REBOUNDS, F_ASSISTS, F_TURNOVERS,
    F_STEALS, F_BLOCKS, F_FOULS, F_COUNT,
};

constexpr FIGURE kFigures[F_COUNT] = {
    {"possessions", 100.0}, {"points", 114.0},     {"field goal attempts", 88.5}, {"field goal %", 47.0},
    {"three attempts", 35.0}, {"three %", 36.5},   {"free throw attempts", 22.0}, {"free throw %", 78.0},
    {"rebounds", 43.5},     {"assists", 26.5},     {"turnovers", 13.5},           {"steals", 7.5},
    {"blocks", 5.0},        {"personal fouls", 19.5},
};

constexpr int32_t kDefaultDifficulty = 1;
constexpr float kCeilingCm = 1200.0f;  // no ball in live play above it
constexpr float kDefaultGameSpeed = 0.5f;
// A new profile's foul strengths (every slider at its middle), free-throw difficulty and foul-out
// count.
constexpr float kDefaultFoulStrength = 0.5f;
constexpr float kDefaultFreeThrowDifficulty = 0.5f;
constexpr int32_t kDefaultFoulOut = 6;

struct TEAM_SUMS {
    double v[F_COUNT] = {};
    double fgMade = 0, threesMade = 0, ftMade = 0;
};

void AddSide(const GAME_TEAM_STAT_RECORD* r, TEAM_SUMS* s)
{
    const GAME_STAT_RECORD& c = r->common;
    const int32_t* row = c.rows[0];
    const double fga = row[STAT_LINE_TWOS_ATTEMPTED] + row[STAT_LINE_THREES_ATTEMPTED];
    const double turnovers = c.defence[0][STAT_DEFENCE_TURNOVERS] + r->teamTurnovers[0];
    s->v[F_POINTS] += row[STAT_LINE_POINTS];
    s->v[F_FGA] += fga;
    s->fgMade += row[STAT_LINE_TWOS_MADE] + row[STAT_LINE_THREES_MADE];
    s->v[F_3PA] += row[STAT_LINE_THREES_ATTEMPTED];
    s->threesMade += row[STAT_LINE_THREES_MADE];
    s->v[F_FTA] += row[STAT_LINE_FREE_THROWS_ATTEMPTED];
    s->ftMade += row[STAT_LINE_FREE_THROWS_MADE];
    s->v[F_REBOUNDS] += c.rebounds[0].offensive + c.rebounds[0].defensive;
    s->v[F_ASSISTS] += c.defence[0][STAT_DEFENCE_ASSISTS];
    s->v[F_TURNOVERS] += turnovers;
    s->v[F_STEALS] += c.defence[0][STAT_DEFENCE_STEALS];
    s->v[F_BLOCKS] += c.defence[0][STAT_DEFENCE_BLOCKS];
    s->v[F_FOULS] += c.defence[0][STAT_DEFENCE_FOULS];
    // The usual estimate from the box score, so that the figure means what the real one does.
    s->v[F_POSSESSIONS] += fga - c.rebounds[0].offensive + turnovers + 0.44 * row[STAT_LINE_FREE_THROWS_ATTEMPTED];
}

// Where the field goals come from and what becomes of them, by the release's distance from the
// ring: how many, the mean make chance the release was given, the share the plan made and the
// share that went in. A table whose planned and realised shares agree loses nothing in flight;
// its chance then comes from who shoots from where.
constexpr int32_t kShotBands = 5;
constexpr float kShotBandEdges[kShotBands - 1] = {213.36f, 457.2f, 723.9f, 784.86f};  // cm
constexpr const char* kShotBandNames[kShotBands] = {"at the rim (< 2.1 m)", "close (2.1-4.6 m)", "mid-range (4.6-7.2 m)",
                                                    "three (7.2-7.8 m)", "deep (7.8 m and more)"};
struct SHOT_BANDS {
    double shots[kShotBands] = {}, chance[kShotBands] = {}, planned[kShotBands] = {}, made[kShotBands] = {};
    // By the shooter's position (0 point guard to 4 centre): his shots in each band, and the shots
    // released with under 4 s on the shot clock.
    double byPosition[5][kShotBands] = {}, late[kShotBands] = {};
    // The planned makes that did not go in, by what stopped them: touched in flight (a block or a
    // tip), a flight search that found no throw for the plan, or neither.
    double touched[kShotBands] = {}, unfound[kShotBands] = {}, otherMiss[kShotBands] = {};
};

// Follows the game ball frame by frame: a new release in live play opens a shot with the plan's
// distance, chance and decision; the ball leaving the shot state closes it, made when it went
// through the net.
struct SHOT_WATCH {
    float lastRelease = -1.0f;
    int32_t open = 0, band = 0, planned = 0;
    void Frame(const BALL_RECORD* ball, SHOT_BANDS* bands)
    {
        if (ball == nullptr) return;
        if (open && ball->state != BALL_STATE_SHOT) {
            const bool in = ball->state == BALL_STATE_MADE;
            bands->made[band] += in ? 1.0 : 0.0;
            if (planned && !in) {
                if ((ball->flags & (BALL_FLAG_AIR_TOUCHED | BALL_FLAG_TOUCHED)) != 0)
                    bands->touched[band] += 1.0;
                else if (Shot_GetPlan()->found == 0)
                    bands->unfound[band] += 1.0;
                else
                    bands->otherMiss[band] += 1.0;
            }
            open = 0;
        }
        if (ball->state != BALL_STATE_SHOT || ball->releaseTime == lastRelease || Game_GetPhase() != PHASE_LIVE) return;
        lastRelease = ball->releaseTime;
        const SHOT_PLAN* plan = Shot_GetPlan();
        band = 0;
        while (band < kShotBands - 1 && plan->distance >= kShotBandEdges[band]) ++band;
        bands->shots[band] += 1.0;
        bands->chance[band] += plan->probability;
        bands->planned[band] += plan->made;
        planned = plan->made;
        const PLAYER_GAME_RECORD* record = ball->shooter != nullptr ? Actor_GetGamePlayer(ball->shooter) : nullptr;
        const int32_t position = record != nullptr && record->rosterPlayer != nullptr ? record->rosterPlayer->position : -1;
        if (position >= 0 && position < 5) bands->byPosition[position][band] += 1.0;
        if (Game_GetShotClockValue() < 4.0f) bands->late[band] += 1.0;
        open = 1;
    }
};

// The whistles by kind (violations, fouls, the ball out), and of the ball out those called on a
// ball still in a player's hands (he stepped or dribbled out), so that a count far from the real
// one shows where the turnovers and fouls come from.
constexpr int32_t kWhistleKinds = WHISTLE_FOUL_20 + 1;
constexpr const char* kWhistleNames[kWhistleKinds] = {
    "ten seconds", "three seconds", "special mode", "double dribble", "backcourt", "out of bounds", "referee",
    "five seconds", "goaltending", "interference", "shot clock", "defensive three seconds", "kind 12", "charging",
    "reach-in (14)", "blocking", "foul 16", "foul 17", "foul 18", "shooting foul", "foul 20"};
struct WHISTLE_COUNTS {
    double byKind[kWhistleKinds] = {};
    double heldOut = 0;
};
struct WHISTLE_WATCH {
    const GAME_EVENT* last = nullptr;
    // Counts the whistles new since the last frame; returns the kind of the newest (-1: none).
    int32_t Frame(const BALL_RECORD* ball, WHISTLE_COUNTS* counts)
    {
        const GAME_EVENT* latest = EventLog_FindLatestOfType(EVENT_WHISTLE);
        int32_t n = 0, newest = -1;
        for (const GAME_EVENT* e = latest; e != nullptr && e != last && n < 8; e = EventLog_FindPreviousOfType(EVENT_WHISTLE, e), ++n) {
            const int32_t kind = GameEvent_GetWhistleKind(e);
            if (kind < 0 || kind >= kWhistleKinds) continue;
            if (newest < 0) newest = kind;
            counts->byKind[kind] += 1.0;
            if (kind == WHISTLE_OUT_OF_BOUNDS && ball != nullptr && ball->holder != nullptr) counts->heldOut += 1.0;
        }
        last = latest;
        return newest;
    }
};

// The turnovers by cause: each frame's new turnovers go to the whistle of that frame (a violation,
// the ball out, an offensive foul), else to a steal credited in it, else to a ball lost in play
// with no steal (knocked away, fumbled).
struct TURNOVER_COUNTS {
    double byWhistle[kWhistleKinds] = {};
    double stolen = 0, lostInPlay = 0;
};
struct TURNOVER_WATCH {
    int32_t turnovers = 0, steals = 0;
    static void Sum(int32_t* turnovers, int32_t* steals)
    {
        *turnovers = *steals = 0;
        for (int32_t side = 0; side < 2; ++side) {
            const GAME_TEAM_STAT_RECORD* r = GameStats_GetTeamRecord(TeamAI_GetRecord(side));
            if (r == nullptr) continue;
            *turnovers += r->common.defence[0][STAT_DEFENCE_TURNOVERS] + r->teamTurnovers[0];
            *steals += r->common.defence[0][STAT_DEFENCE_STEALS];
        }
    }
    void Frame(int32_t whistle, TURNOVER_COUNTS* counts)
    {
        int32_t t = 0, s = 0;
        Sum(&t, &s);
        const int32_t lost = t - turnovers;
        if (lost > 0) {
            if (whistle >= 0)
                counts->byWhistle[whistle] += lost;
            else if (s > steals)
                counts->stolen += lost;
            else
                counts->lostInPlay += lost;
        }
        turnovers = t;
        steals = s;
    }
};

void PrintTurnovers(const TURNOVER_COUNTS& c, double scale)
{
    std::printf("turnovers per team, 48 min, by cause: stolen %.1f; lost in play without a steal %.1f;", c.stolen * scale,
                c.lostInPlay * scale);
    for (int32_t k = 0; k < kWhistleKinds; ++k)
        if (c.byWhistle[k] > 0.0) std::printf(" %s %.1f;", kWhistleNames[k], c.byWhistle[k] * scale);
    std::printf("\n");
}

void PrintWhistles(const WHISTLE_COUNTS& w, double scale)
{
    std::printf("whistles per team, 48 min:");
    for (int32_t k = 0; k < kWhistleKinds; ++k)
        if (w.byKind[k] > 0.0) std::printf(" %s %.1f;", kWhistleNames[k], w.byKind[k] * scale);
    std::printf(" of the ball out, in a player's hands %.1f\n", w.heldOut * scale);
}

void PrintShotBands(const SHOT_BANDS& b)
{
    double total = 0.0;
    for (double n : b.shots) total += n;
    if (!(total > 0.0)) return;
    std::printf("%-22s %6s %6s %8s %8s %8s   %s\n", "field goals by distance", "share", "count", "chance", "planned", "made",
                "planned makes missed: touched / no throw found / other");
    for (int32_t i = 0; i < kShotBands; ++i) {
        const double n = b.shots[i] > 0.0 ? b.shots[i] : 1.0;
        std::printf("%-22s %5.0f%% %6.0f %7.1f%% %7.1f%% %7.1f%%   %.0f / %.0f / %.0f\n", kShotBandNames[i], 100.0 * b.shots[i] / total,
                    b.shots[i], 100.0 * b.chance[i] / n, 100.0 * b.planned[i] / n, 100.0 * b.made[i] / n, b.touched[i],
                    b.unfound[i], b.otherMiss[i]);
    }
    // Who shoots from where: each position's share of all field goals and its shots by band, and
    // the late-clock releases.
    static const char* const kPositions[5] = {"point guards", "shooting guards", "small forwards", "power forwards", "centres"};
    std::printf("%-22s %6s %6s %6s %6s %6s %6s\n", "shots by position", "all", "rim", "close", "mid", "three", "deep");
    for (int32_t p = 0; p < 5; ++p) {
        double n = 0.0;
        for (double v : b.byPosition[p]) n += v;
        std::printf("%-22s %5.0f%%", kPositions[p], 100.0 * n / total);
        for (int32_t i = 0; i < kShotBands; ++i) std::printf(" %5.0f%%", n > 0.0 ? 100.0 * b.byPosition[p][i] / n : 0.0);
        std::printf("\n");
    }
    double late = 0.0;
    for (double v : b.late) late += v;
    std::printf("%-22s %5.0f%%", "under 4 s of shot clock", 100.0 * late / total);
    for (int32_t i = 0; i < kShotBands; ++i) std::printf(" %5.0f%%", late > 0.0 ? 100.0 * b.late[i] / late : 0.0);
    std::printf("\n");
}

void BM_RealismTable(benchmark::State& state)
{
    const int32_t seeds = static_cast<int32_t>(state.range(0));
    const int32_t minutes = static_cast<int32_t>(state.range(1));
    // HOOP_REALISM_FIRST_SEED: the games are seeds FIRST.. (1 by default), to replay one of them.
    const char* firstSeed = std::getenv("HOOP_REALISM_FIRST_SEED");
    const int32_t first = firstSeed != nullptr && std::atoi(firstSeed) > 0 ? std::atoi(firstSeed) : 1;
    // HOOP_REALISM_PLAIN_RATINGS set: the test roster's even ratings instead (to compare).
    WHOLE_GAME_ENV env(true, std::getenv("HOOP_REALISM_PLAIN_RATINGS") == nullptr);
    // The options as a new profile has them (the environment's reset leaves the difficulty and the
    // game speed at 0, the easiest level and the slowest game, and the charging and blocking
    // strengths, the free-throw difficulty and the foul-out count at 0, which no default game
    // plays: no charge or blocking foul could be called).
    GAME_SETTINGS* options = GameSettings_GetRecord();
    options->difficulty = kDefaultDifficulty;
    options->gameSpeed = kDefaultGameSpeed;
    options->charging = options->blocking = options->shootingMoveFoul = options->reachingFoul = kDefaultFoulStrength;
    options->shootingFoul = options->looseBall = kDefaultFoulStrength;
    options->freethrowDifficulty = kDefaultFreeThrowDifficulty;
    options->foulOut = kDefaultFoulOut;
    GameSettings_GetRecord()->quarterLength = minutes;
    HeadlessStep_Set(1.0f / 60.0f);
    if (!env.ready || !env.Load()) {
        state.SkipWithError("the game did not load");
        return;
    }
    for (auto _ : state) {
        TEAM_SUMS sums;
        double margins = 0.0, gameMinutes = 0.0;
        float lowest = FLT_MAX, heldLowest = FLT_MAX, highest = -FLT_MAX;
        int32_t played = 0, zeroFoulGames = 0;
        SHOT_BANDS bands;
        WHISTLE_COUNTS whistles;
        TURNOVER_COUNTS turnovers;
        for (int32_t seed = first; seed < first + seeds; ++seed) {
            if (!WHOLE_GAME_ENV::StartComputerGame(static_cast<uint32_t>(seed))) continue;
            SHOT_WATCH watch;
            bool reportedHigh = false;
            WHISTLE_WATCH whistleWatch;
            TURNOVER_WATCH turnoverWatch;
            int32_t n = 0;
            for (; n < 10000000 && !(Game_GetState()->gameOver != 0 && Game_GetState()->periodEnded != 0 && GameEnd_IsRunning() != 0);
                 ++n) {
                Game_MenuUpdate(nullptr);
                const BALL_RECORD* ball = Ball_GetGameBall();
                watch.Frame(ball, &bands);
                turnoverWatch.Frame(whistleWatch.Frame(ball, &whistles), &turnovers);
                if (ball == nullptr || Game_GetPhase() != PHASE_LIVE) continue;
                VECTOR4 at;
                Ball_GetPosition(ball, &at);
                const float over = at.y - Ball_GetScale() * BALL_BASE_RADIUS;
                if (ball->holder != nullptr)
                    heldLowest = std::min(heldLowest, over);
                else
                    lowest = std::min(lowest, over);
                highest = std::max(highest, at.y);
                // A ball that flies off is named with its game, its frame and its state, to be replayed.
                if (at.y > kCeilingCm && !reportedHigh) {
                    reportedHigh = true;
                    std::fprintf(stderr, "seed %d: the ball at %.0f cm high (%.0f, %.0f) in update %d, state %d, held %d\n", seed, at.y,
                                 at.x, at.z, n, ball->state, ball->holder != nullptr ? 1 : 0);
                }
            }
            if (Game_GetState()->gameOver == 0) {
                std::fprintf(stderr, "seed %d: no final buzzer in %d updates\n", seed, n);
                Game_Unload();
                continue;
            }
            const GAME_TEAM_STAT_RECORD* home = GameStats_GetTeamRecord(TeamAI_GetRecord(0));
            const GAME_TEAM_STAT_RECORD* away = GameStats_GetTeamRecord(TeamAI_GetRecord(1));
            AddSide(home, &sums);
            AddSide(away, &sums);
            std::fprintf(stderr, "seed %d: %d-%d in %d updates\n", seed, home->common.rows[0][STAT_LINE_POINTS],
                         away->common.rows[0][STAT_LINE_POINTS], n);
            margins += std::abs(home->common.rows[0][STAT_LINE_POINTS] - away->common.rows[0][STAT_LINE_POINTS]);
            zeroFoulGames += home->common.defence[0][STAT_DEFENCE_FOULS] + away->common.defence[0][STAT_DEFENCE_FOULS] == 0 ? 1 : 0;
            const int32_t periods = std::max(4, Game_GetState()->period - 1);
            gameMinutes += static_cast<double>(minutes) * 4.0 + (periods - 4) * std::min(5.0, static_cast<double>(minutes));
            ++played;
            Game_Unload();
        }
        if (played == 0) {
            state.SkipWithError("no game ended");
            return;
        }
        // Per team (two a game) and 48 minutes.
        const double scale = 48.0 / (gameMinutes / played) / (2.0 * played);
        double shown[F_COUNT];
        for (int32_t f = 0; f < F_COUNT; ++f) shown[f] = sums.v[f] * scale;
        shown[F_FG_PCT] = sums.v[F_FGA] > 0 ? 100.0 * sums.fgMade / sums.v[F_FGA] : 0.0;
        shown[F_3P_PCT] = sums.v[F_3PA] > 0 ? 100.0 * sums.threesMade / sums.v[F_3PA] : 0.0;
        shown[F_FT_PCT] = sums.v[F_FTA] > 0 ? 100.0 * sums.ftMade / sums.v[F_FTA] : 0.0;
        std::printf("\n%d games of %d-minute periods; per team, 48 minutes\n", played, minutes);
        std::printf("%-22s %9s %9s %7s\n", "", "now", "real", "ratio");
        for (int32_t f = 0; f < F_COUNT; ++f)
            std::printf("%-22s %9.1f %9.1f %7.2f\n", kFigures[f].name, shown[f], kFigures[f].real, shown[f] / kFigures[f].real);
        const double margin = margins / played * 48.0 / (gameMinutes / played);
        std::printf("mean final margin (48 min) %.1f; games without a foul %d; ball centre's lowest %.1f cm over its radius "
                    "out of the hands (%.1f held), highest %.0f cm\n",
                    margin, zeroFoulGames, lowest, heldLowest, highest);
        PrintWhistles(whistles, scale);
        PrintTurnovers(turnovers, scale);
        PrintShotBands(bands);
        state.counters["games"] = played;
        state.counters["margin"] = margin;
        for (int32_t f = 0; f < F_COUNT; ++f) state.counters[std::string("ratio_") + std::to_string(f)] = shown[f] / kFigures[f].real;
    }
}

[[maybe_unused]] const int kRegistered = [] {
    const char* seeds = std::getenv("HOOP_REALISM_SEEDS");
    const char* minutes = std::getenv("HOOP_REALISM_MINUTES");
    const int n = seeds != nullptr ? std::atoi(seeds) : 0;
    const int m = minutes != nullptr && std::atoi(minutes) > 0 ? std::atoi(minutes) : 5;
    if (n > 0)
        benchmark::RegisterBenchmark("BM_RealismTable", BM_RealismTable)->Args({n, m})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
    return n;
}();

}  // namespace
