/*
 * Follows one ball by simulating a private copy of it ahead of real time and keeping the results
 * in a ring of snapshots 1/32 s apart. Predictor_Start takes the copy, Predictor_Advance must then
 * be called with each frame's time to move the clock and top up the ring, and the query functions
 * read from it. Snapshot times count from the start, whereas the times handed to and from callers
 * are relative to the present clock. There is a single predictor, so another ball can be followed
 * only after Predictor_Stop.
 */
#include "basketball/code/ai/predictor.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr float kFilledSlack = 0.00001f;
constexpr float kOnTrackDistance = 0.01f * 100.0f;  // cm
constexpr int32_t kStepsPerSnapshot = 4;

struct PREDICTOR {
    int32_t running;
    const BALL_RECORD* ball;
    BALL_RECORD copy;
    BALL_BODY body;
    float startTime;
    // The clock since the start, kept as the ball keeps its frame time: whole steps and a carried
    // rest. A plain sum of frame times drifts by a step against the ball's own stepping.
    int32_t clockSteps;
    // Stays below one step of 1/128 s, as Advance moves whole steps into clockSteps.
    float clockRest;
    float filled;  // the copy's simulated time, whole steps
    PREDICTOR_SNAPSHOT ring[PREDICTOR_SNAPSHOTS];
    int32_t count;
    int32_t writeIndex;
    int32_t rimContacts;
    int32_t boardContacts;
    int32_t goesIn;
};

PREDICTOR g_predictor;

float Clock() { return static_cast<float>(g_predictor.clockSteps) / 128.0f + g_predictor.clockRest; }

// The clock plus t, cut to whole steps.
float WholeStepsAhead(float t)
{
    // With clockSteps 10, a rest of 0.002 and t = 0.01, 0.012 x 128 = 1.536 is cut to 1, giving
    // 11/128 s. At t = 0 the rest is cut away and the result is the last whole step.
    const float ahead = std::floor((g_predictor.clockRest + t) * 128.0f);
    return (static_cast<float>(g_predictor.clockSteps) + ahead) / 128.0f;
}

void Snap(PREDICTOR_SNAPSHOT* s, float time)
{
    const BALL_RECORD& c = g_predictor.copy;
    s->body = g_predictor.body;
    s->time = time;
    s->state = c.state;
    s->rimContacts = c.rimContacts;
    s->boardContacts = c.boardContacts;
    s->floorBounces = c.floorBounces;
    s->outOfPlay = c.flags & BALL_FLAG_OUT_OF_PLAY;
}

void RefreshCounts()
{
    g_predictor.rimContacts = g_predictor.copy.rimContacts;
    g_predictor.boardContacts = g_predictor.copy.boardContacts;
}

// Snapshots in time order: the oldest first once the ring has wrapped.
const PREDICTOR_SNAPSHOT& InOrder(int32_t i)
{
    // Once the ring is full, the slot to be written next holds the oldest snapshot. Before that
    // the oldest is still slot 0.
    const int32_t first = g_predictor.count < PREDICTOR_SNAPSHOTS ? 0 : g_predictor.writeIndex;
    return g_predictor.ring[(first + i) % PREDICTOR_SNAPSHOTS];
}

const PREDICTOR_SNAPSHOT& Last()
{
    // Adding the ring size before subtracting one keeps the index from going negative when
    // writeIndex has wrapped to 0.
    return g_predictor.ring[(g_predictor.writeIndex + PREDICTOR_SNAPSHOTS - 1) % PREDICTOR_SNAPSHOTS];
}

}  // namespace

void Predictor_Start(BALL_RECORD* ball)
{
    // A start while a prediction is running is ignored, even for another ball.
    if (g_predictor.running || ball == nullptr || ball->physics == nullptr) return;
    PREDICTOR& p = g_predictor;
    p.running = 1;
    p.ball = ball;
    ball->unspentStepTime = 0.0f;  // the copy and the real ball step in phase
    std::memcpy(static_cast<void*>(&p.copy), ball, sizeof(BALL_RECORD));
    p.body = *ball->physics;
    // Has to follow the memcpy, which copies the real ball's pointer. Without this line the
    // simulation would move the real ball.
    p.copy.physics = &p.body;
    p.startTime = Gameplay_GetTime();
    p.clockSteps = 0;
    p.clockRest = 0.0f;
    p.filled = 0.0f;
    Snap(&p.ring[0], 0.0f);
    for (int32_t i = 1; i < PREDICTOR_SNAPSHOTS; ++i) p.ring[i].time = 0.0f;
    p.count = 1;
    p.writeIndex = 1;
    p.rimContacts = 0;
    p.boardContacts = 0;
    p.goesIn = 0;
}

// Clears just the running mark. The ring, the contact counts and the goes-in result keep their
// values until the next start.
void Predictor_Stop() { g_predictor.running = 0; }

int32_t Predictor_IsRunning(const BALL_RECORD* ball) { return g_predictor.running && g_predictor.ball == ball ? 1 : 0; }

void Predictor_Advance(const BALL_RECORD* ball, float dt)
{
    if (!Predictor_IsRunning(ball)) return;
    // A bad frame time counts as zero, since a NaN would otherwise stay in clockRest for good.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    PREDICTOR& p = g_predictor;
    const float t = p.clockRest + dt;
    // A frame of 1/60 s makes 2.133 steps: 2 go to clockSteps and about 0.00104 s is carried. The
    // next frame then starts from 2.267 steps.
    const float whole = std::floor(t * 128.0f);
    p.clockSteps += static_cast<int32_t>(whole);
    p.clockRest = t - whole / 128.0f;
    const float q = static_cast<float>(p.clockSteps) / 128.0f;
    // The number of snapshots needed to bring the filled time up to the wanted lead over the
    // clock.
    const float ahead = 32.0f * (q + PREDICTOR_AHEAD - PREDICTOR_STEP - p.filled);
    const float pace = 32.0f * dt + 0.5f;
    int32_t n = ahead < 1.0f ? 0 : static_cast<int32_t>(ahead);
    // Limits the work of one frame, so the first fill is spread over several. At 1/60 s the pace
    // is 1.03, which allows 1 + 16 = 17 snapshots.
    const int32_t byFrame = pace > 200.0f ? 200 : static_cast<int32_t>(pace) + 16;
    if (byFrame < n) n = byFrame;
    // No more than one full turn of the ring, so a frame never overwrites a snapshot it has just
    // written.
    if (n > PREDICTOR_SNAPSHOTS - 1) n = PREDICTOR_SNAPSHOTS;
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t k = 0; k < kStepsPerSnapshot; ++k) {
            Ball_Simulate(&p.copy, 1, BALL_STEP, 1);
            p.filled += BALL_STEP;
        }
        Snap(&p.ring[p.writeIndex], p.filled);
        p.writeIndex = (p.writeIndex + 1) % PREDICTOR_SNAPSHOTS;
        if (p.count < PREDICTOR_SNAPSHOTS) ++p.count;
        // Latched: later snapshots in which the copy has left the made state do not take the
        // result back.
        if (p.copy.state == BALL_STATE_MADE) p.goesIn = 1;
    }
    RefreshCounts();
}

int32_t Predictor_Lookup(PREDICTOR_SNAPSHOT* out, float* timeOut, const BALL_RECORD* ball, float t)
{
    // The negated test also catches NaN. These early returns leave both outputs unwritten, unlike
    // the 0 at the end, which comes with the last snapshot.
    if (!(t >= 0.0f) || !Predictor_IsRunning(ball)) return 0;
    const PREDICTOR& p = g_predictor;
    const float a = WholeStepsAhead(t);
    if (a < p.filled - kFilledSlack) {
        int32_t i = static_cast<int32_t>(32.0f * a) % PREDICTOR_SNAPSHOTS;
        if (p.ring[i].time > a + PREDICTOR_STEP) i = (i + 1) % PREDICTOR_SNAPSHOTS;
        const PREDICTOR_SNAPSHOT& s = p.ring[i];
        const PREDICTOR_SNAPSHOT& next = p.ring[(i + 1) % PREDICTOR_SNAPSHOTS];
        // The share of the way to the next snapshot. For a = 13/128 s, 32a = 3.25 picks slot 3 at
        // 3/32 s, and k is 0.25.
        const float k = 32.0f * (a - s.time);
        *out = s;
        const VECTOR4& p0 = s.body.position;
        const VECTOR4& p1 = next.body.position;
        const VECTOR4& v0 = s.body.velocity;
        const VECTOR4& v1 = next.body.velocity;
        // Just position and velocity are blended. State, contact counts and the rest of the body
        // stay those of the earlier snapshot.
        out->body.position = VECTOR4{p0.x + (p1.x - p0.x) * k, p0.y + (p1.y - p0.y) * k, p0.z + (p1.z - p0.z) * k, 1.0f};
        out->body.velocity = VECTOR4{v0.x + (v1.x - v0.x) * k, v0.y + (v1.y - v0.y) * k, v0.z + (v1.z - v0.z) * k, 0.0f};
        *timeOut = t;
        return 1;
    }
    *out = Last();
    *timeOut = out->time - Clock();
    return 0;
}

int32_t Predictor_IsOnTrack(const BALL_RECORD* ball)
{
    if (!Predictor_IsRunning(ball) || ball->physics == nullptr) return 0;
    const int32_t s = ball->state;
    // In these states the real ball no longer follows the free flight that was simulated, so the
    // distance is not even measured.
    if (s == BALL_STATE_HELD || s == BALL_STATE_CONTACT || s == BALL_STATE_DROPPED || s == BALL_STATE_MADE) return 0;
    PREDICTOR_SNAPSHOT now;
    float t = 0.0f;
    if (!Predictor_Lookup(&now, &t, ball, 0.0f)) return 0;
    const VECTOR4& a = now.body.position;
    const VECTOR4& b = ball->physics->position;
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Squared distances spare the root. An error of 0.6 cm on every axis sums to 1.08 and is off
    // track, as the limit is 1.
    return dx * dx + dy * dy + dz * dz < kOnTrackDistance * kOnTrackDistance ? 1 : 0;
}

int32_t Predictor_WillGoIn() { return g_predictor.goesIn; }

// The counts come from the copy, so they include contacts the real ball has yet to make. They read
// 0 from the start until the first Advance.
void Predictor_GetContactCounts(int32_t* rim, int32_t* board)
{
    *rim = g_predictor.rimContacts;
    *board = g_predictor.boardContacts;
}

int32_t Predictor_FindFallBelow(float* timeOut, const BALL_RECORD* ball, float h)
{
    if (!Predictor_IsRunning(ball)) return 0;
    for (int32_t i = 0; i < g_predictor.count; ++i) {
        const PREDICTOR_SNAPSHOT& s = InOrder(i);
        // A ball at rest or at the top of its arc also passes, as zero vertical speed is accepted.
        // The search runs from the oldest snapshot, so the time returned can be negative.
        if (s.body.velocity.y <= 0.0f && s.body.position.y <= h) {
            *timeOut = s.time - Clock();
            return 1;
        }
    }
    return 0;
}

int32_t Predictor_LookupPosition(const BALL_RECORD* ball, float* timeOut, VECTOR4* positionOut, float t)
{
    PREDICTOR_SNAPSHOT s;
    if (!Predictor_IsRunning(ball)) return 0;
    const int32_t found = Predictor_Lookup(&s, timeOut, ball, t);
    *positionOut = s.body.position;
    return found;
}

int32_t Predictor_FindNearestHeight(BALL_BODY* bodyOut, float* timeOut, const BALL_RECORD* ball, float h, float t0, float t1)
{
    if (!Predictor_IsRunning(ball) || g_predictor.count == 0) {
        // With no prediction the caller gets the ball's present body, if it has one, at time 0.
        if (ball != nullptr && ball->physics != nullptr) *bodyOut = *ball->physics;
        *timeOut = 0.0f;
        return 0;
    }
    const int32_t count = g_predictor.count;
    const float from = t0 > 0.0f ? t0 : 0.0f;  // NaN too
    int32_t i0 = static_cast<int32_t>(32.0f * from);
    if (i0 > count - 1) i0 = count - 1;
    const float span = t1 - t0;
    // The window becomes a number of snapshots, at least one and cut to those held: t0 = 0.5 and
    // t1 = 1 give i0 = 16 and n = 16, so entries 16 to 31 are compared. An empty or reversed
    // window looks at i0 alone.
    int32_t n = span > 0.0f ? static_cast<int32_t>(32.0f * span) : 1;
    if (n < 1) n = 1;
    if (n > count - i0 - 1) n = count - i0 - 1;
    if (n < 1) n = 1;
    int32_t best = i0;
    float nearest = std::fabs(InOrder(i0).body.position.y - h);
    for (int32_t i = i0 + 1; i < i0 + n && i < count; ++i) {
        const float d = std::fabs(InOrder(i).body.position.y - h);
        // The strict comparison keeps the earliest of equally near snapshots.
        if (d < nearest) {
            nearest = d;
            best = i;
        }
    }
    *bodyOut = InOrder(best).body;
    *timeOut = InOrder(best).time - Clock();
    return 1;
}

float Predictor_GetStep() { return PREDICTOR_STEP; }

int32_t Predictor_GetPositionAndVelocity(VECTOR4* positionOut, VECTOR4* velocityOut, const BALL_RECORD* ball, float t)
{
    PREDICTOR_SNAPSHOT s;
    float at = 0.0f;
    if (Predictor_IsRunning(ball) && Predictor_Lookup(&s, &at, ball, t)) {
        *positionOut = s.body.position;
        *velocityOut = s.body.velocity;
        return 1;
    }
    // Reached with no prediction for this ball or with t beyond the filled time. The live values
    // are given then, and the 0 tells the caller they are not for time t.
    Ball_GetPosition(ball, positionOut);
    if (ball != nullptr)
        Ball_GetVelocity(ball, velocityOut);
    else
        *velocityOut = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    return 0;
}
