/*
 * Turns raw pad input into held, pressed, released and repeated buttons for numbered slots, and in
 * an online session keeps the consoles in lock step by applying the same frame of input from all
 * of them. A frame goes through InputSync_SamplePads, InputSync_Exchange until it returns 1, then
 * InputSync_Update. Each slot has a sampled layer, which the local pads feed at once, and an
 * applied layer, which in a session is fed from recorded frames a fixed delay later. Received
 * frames wait in per-console rings until the update moves them into the slots.
 */
#include "common/code/online/inputsync.h"

#include <cmath>
#include <cstring>

#include "common/code/shell/gameloop.h"
#include "core/hash.h"
#include "core/ticks.h"
#include "platform/controller.h"

namespace {

constexpr INPUT_REPEAT_TIMING kRepeatTiming[INPUT_TIMED_BUTTONS] = {
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
};
static_assert(sizeof(kRepeatTiming) / sizeof(kRepeatTiming[0]) == INPUT_TIMED_BUTTONS);

// An analogue value counts as pushed from 0.6 on and as let go at 0.4 or less. In between,
// DeriveMasks keeps the last answer, so a value wavering around 0.5 does not flicker.
constexpr INPUT_ANALOG_THRESHOLD kAnalogThresholds[INPUT_ANALOG_COUNT] = {
    {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f},
    {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f},
    {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f},
};
static_assert(sizeof(kAnalogThresholds) / sizeof(kAnalogThresholds[0]) == INPUT_ANALOG_COUNT);

// No analogue value stands for a button: every entry is empty.
constexpr INPUT_ANALOG_BITS kAnalogBits[INPUT_ANALOG_COUNT] = {};
static_assert(sizeof(kAnalogBits) / sizeof(kAnalogBits[0]) == INPUT_ANALOG_COUNT);

// Bit 10 also sets bit 24, 11 sets 25, 13 sets 26, 12 sets 27.
struct ALIAS_BIT {
    uint32_t from;
    uint32_t to;
};
constexpr int32_t kAliasCount = 4;
constexpr ALIAS_BIT kAliasBits[kAliasCount] = {{10, 24}, {11, 25}, {13, 26}, {12, 27}};
static_assert(sizeof(kAliasBits) / sizeof(kAliasBits[0]) == kAliasCount);

// Static text ids of the pad names: pads 0 to 4, then an inactive slot.
const TEXT_HANDLE kPadNames[INPUT_PAD_NAME_COUNT] = {
    Hash_NarrowConst("INPUT_PAD_NAME_1") | 1u, Hash_NarrowConst("INPUT_PAD_NAME_2") | 1u,
    Hash_NarrowConst("INPUT_PAD_NAME_3") | 1u, Hash_NarrowConst("INPUT_PAD_NAME_4") | 1u,
    Hash_NarrowConst("INPUT_PAD_NAME_KEYBOARD") | 1u, Hash_NarrowConst("INPUT_PAD_NAME_NONE") | 1u,
};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == INPUT_PAD_NAME_COUNT);

// A repeat timer counts down by frame steps in single precision: 0.25 s at 1/60 s leaves about
// 1e-8 after its fifteenth step. Taking anything that close to zero as expired keeps the repeats
// on the frames whose steps add up to the delay and the interval, not one frame later.
constexpr float kTimerSlack = 1e-6f;

// The whole state of this module. No lock guards it, so sampling, receiving and updating must not
// run on two threads at once.
INPUT_SYNC g_sync;

// Lock-step timings: a missing frame is asked for again from its console, later from everyone.
constexpr double kResendAfter = 0.5;
// Counted from the start of the wait, not from the last request. A wait begun at 10.0 s asks the
// owner from 10.5 s on and everyone from 12.0 s on.
constexpr double kAskEveryoneAfter = 2.0;
constexpr float kBandwidthShare = 0.98f;
constexpr int32_t kMinBandwidthPerPeer = 500;
constexpr float kAnalogScale = 32767.0f;

bool ValidSlot(int32_t slot) {
    return slot >= 0 && slot < INPUT_SLOT_COUNT;
}

// Null for a slot or layer out of range, which the getters below turn into 0, so callers may pass
// a slot of -1.
INPUT_LAYER* Layer(int32_t slot, int32_t layer) {
    if (!ValidSlot(slot)) {
        return nullptr;
    }
    if (layer == INPUT_LAYER_APPLIED) {
        return &g_sync.slots[slot].applied;
    }
    if (layer == INPUT_LAYER_SAMPLED) {
        return &g_sync.slots[slot].sampled;
    }
    return nullptr;
}

void ClearConsole(INPUT_CONSOLE* console) {
    std::memset(console, 0, sizeof(*console));
    for (int8_t& slot : console->padSlots) {
        slot = -1;
    }
}

void ClearSlot(INPUT_SLOT* slot) {
    std::memset(slot, 0, sizeof(*slot));
    slot->console = -1;
    slot->pad = -1;
}

INPUT_LOCKSTEP& Lock() {
    return g_sync.lockstep;
}

bool InSession() {
    return g_sync.state == INPUT_SESSION_STARTING || g_sync.state == INPUT_SESSION_RUNNING;
}

bool IsRemote(int32_t console) {
    return console >= 0 && console < g_sync.consoleCount && console != g_sync.localConsole &&
           g_sync.consoles[console].active != 0;
}

bool IsMember(int32_t console) {
    return console >= 0 && console < g_sync.consoleCount && g_sync.consoles[console].active != 0;
}

double Now() {
    const INPUT_LOCKSTEP& l = Lock();
    if (l.desc.clock != nullptr) {
        return l.desc.clock();
    }
    return static_cast<double>(Time_ReadTicks()) / static_cast<double>(Time_TicksPerSecond());
}

// The ring's place for a frame. The mask acts as a modulo only while INPUT_FRAME_RING is a power
// of two, and the place may still hold an older frame, so check the record's frame number.
INPUT_FRAME* Record(int32_t console, int32_t frame) {
    return &Lock().frames[console][frame & (INPUT_FRAME_RING - 1)];
}

// Both tests are needed: the bit says the place is filled and not yet applied, the number says
// that it is this frame and not another that shares the place.
bool Present(int32_t console, int32_t frame) {
    const uint32_t bit = static_cast<uint32_t>(frame) & (INPUT_FRAME_RING - 1);
    return (g_sync.consoles[console].presence[bit / 32] & (1u << (bit % 32))) != 0 &&
           Record(console, frame)->frame == frame;
}

void SetPresent(int32_t console, int32_t frame, bool present) {
    const uint32_t bit = static_cast<uint32_t>(frame) & (INPUT_FRAME_RING - 1);
    uint32_t& word = g_sync.consoles[console].presence[bit / 32];
    word = present ? word | (1u << (bit % 32)) : word & ~(1u << (bit % 32));
}

// Must match what WriteFrames puts out and ReadRecord takes in: 2 bytes of barrier bits, then per
// pad 1 for connected, 2 for the camera angle, 4 for the buttons and 2 for each analogue value.
int32_t RecordBytes(int32_t console) {
    return 2 + Lock().padCount[console] * INPUT_LOCKSTEP_PAD_BYTES;
}

void Put16(uint8_t*& p, uint32_t v) {
    *p++ = static_cast<uint8_t>(v);
    *p++ = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t*& p, uint32_t v) {
    Put16(p, v & 0xFFFFu);
    Put16(p, v >> 16);
}
uint32_t Get16(const uint8_t*& p) {
    const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
    p += 2;
    return v;
}
uint32_t Get32(const uint8_t*& p) {
    const uint32_t lo = Get16(p);
    return lo | Get16(p) << 16;
}

// A frame message: console, first frame (low byte), count, then each record: the barrier bits
// and the console's pads in pad order.
int32_t WriteFrames(uint8_t* out, int32_t console, int32_t first, int32_t count) {
    uint8_t* p = out;
    *p++ = static_cast<uint8_t>(console);
    *p++ = static_cast<uint8_t>(first);
    *p++ = static_cast<uint8_t>(count);
    for (int32_t k = 0; k < count; ++k) {
        const INPUT_FRAME* r = Record(console, first + k);
        Put16(p, r->barriers);
        for (int32_t n = 0; n < Lock().padCount[console]; ++n) {
            const INPUT_FRAME_PAD& pad = r->pads[n];
            *p++ = pad.connected;
            Put16(p, pad.cameraAngle);
            Put32(p, pad.raw);
            for (int16_t a : pad.analog) {
                Put16(p, static_cast<uint16_t>(a));
            }
        }
    }
    return static_cast<int32_t>(p - out);
}

void Send(int32_t console, const uint8_t* bytes, int32_t length) {
    if (Lock().desc.send != nullptr) {
        Lock().desc.send(console, bytes, length);
    }
}

// Frames first..last of a console to one other console, in messages of at most the largest bundle.
void SendFrames(int32_t to, int32_t console, int32_t first, int32_t last) {
    uint8_t message[INPUT_LOCKSTEP_MESSAGE_MAX];
    for (int32_t f = first; f <= last; f += INPUT_LOCKSTEP_MAX_DELAY) {
        const int32_t n = last - f + 1 < INPUT_LOCKSTEP_MAX_DELAY ? last - f + 1 : INPUT_LOCKSTEP_MAX_DELAY;
        Send(to, message, WriteFrames(message, console, f, n));
    }
}

// The local frames not yet sent, to every other console, once a bundle is full.
void SendLocalFrames(int32_t upTo, bool now) {
    // lastSent starts at -1, so the first call sends from frame 0. With a bundle of 3 and lastSent
    // 6, frames 7 and 8 wait and frame 9 sends all three.
    INPUT_CONSOLE& local = g_sync.consoles[g_sync.localConsole];
    if (!now && upTo - local.lastSent < Lock().bundle) {
        return;
    }
    for (int32_t c = 0; c < g_sync.consoleCount; ++c) {
        if (IsRemote(c)) {
            SendFrames(c, g_sync.localConsole, local.lastSent + 1, upTo);
        }
    }
    local.lastSent = upTo;
}

int16_t Quantise(float v) {
    // The clamp keeps the product inside 16 bits: 1 gives 32767, -1 gives -32767 and 0.5 gives
    // 16384.
    const float c = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v;
    return static_cast<int16_t>(std::lround(c * kAnalogScale));
}

// The local pads' sampled input as the record of a frame, with the barriers signalled since.
void RecordLocalFrame(int32_t frame) {
    INPUT_LOCKSTEP& l = Lock();
    const int32_t local = g_sync.localConsole;
    INPUT_FRAME* r = Record(local, frame);
    std::memset(r, 0, sizeof(*r));
    r->frame = frame;
    // The reports are handed over to this frame and cleared, so a barrier request is reported in
    // one frame only; a resend repeats that same frame.
    r->barriers = l.pendingBarriers;
    l.pendingBarriers = 0;
    int32_t n = 0;
    for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
        const int32_t s = g_sync.consoles[local].padSlots[pad];
        if (s < 0 || s >= INPUT_SLOT_COUNT) {
            continue;
        }
        const INPUT_LAYER& in = g_sync.slots[s].sampled;
        // Pads are packed without gaps: if a console uses pads 0 and 2, pad 2 is entry 1 of the
        // record. ApplyFrame walks the pads in the same order to unpack them.
        INPUT_FRAME_PAD& out = r->pads[n++];
        out.connected = in.connected ? 1 : 0;
        out.cameraAngle = static_cast<uint16_t>(in.cameraAngle);
        out.raw = in.raw;
        for (int32_t a = 0; a < INPUT_ANALOG_COUNT; ++a) {
            out.analog[a] = Quantise(in.analog[a].value);
        }
    }
    SetPresent(local, frame, true);
}

// Sets only the raw input. The held mask, timers and consumed bits stay as the last frame left
// them, because DeriveMasks compares against them. The local console's applied layer goes through
// the same 16-bit values as a remote one, so the consoles work with the same numbers.
void ApplyPad(INPUT_LAYER* layer, const INPUT_FRAME_PAD& pad) {
    layer->connected = pad.connected;
    layer->raw = pad.raw;
    layer->cameraAngle = pad.cameraAngle;
    for (int32_t a = 0; a < INPUT_ANALOG_COUNT; ++a) {
        layer->analog[a].value = static_cast<float>(pad.analog[a]) / kAnalogScale;
    }
}

bool FramePresentEverywhere(int32_t frame) {
    for (int32_t c = 0; c < g_sync.consoleCount; ++c) {
        if (g_sync.consoles[c].active && !Present(c, frame)) {
            return false;
        }
    }
    return true;
}

uint32_t ActiveMask() {
    uint32_t mask = 0;
    for (int32_t c = 0; c < g_sync.consoleCount; ++c) {
        if (g_sync.consoles[c].active) {
            mask |= 1u << c;
        }
    }
    return mask;
}

// The barrier reports of an applied frame; a round completes when every console has reported.
void ApplyBarriers(int32_t console, uint16_t reports) {
    for (int32_t b = 0; b < INPUT_BARRIER_COUNT; ++b) {
        if (reports & (1u << b)) {
            g_sync.barriers[b].reportedMask |= 1u << console;
        }
    }
}

void CompleteBarriers() {
    // With three active consoles all is 7; reports from 0 and 2 give 5, and the round stays open
    // until console 1 reports. Reports count when their frame is applied, not when it arrives, so
    // the consoles complete a round on the same frame number.
    const uint32_t all = ActiveMask();
    for (INPUT_BARRIER& b : g_sync.barriers) {
        if (b.reportedMask != 0 && (b.reportedMask & all) == all) {
            b.reached = 1;
            b.requested = 0;
            b.reportedMask = 0;
        }
    }
}

// The whole frame number a one-byte number stands for, near the frame waited for: -128 to 127
// frames from it.
int32_t FrameNear(uint8_t low) {
    // With frame 300 waited for, whose low byte is 44, a received 40 gives -4 and so 296; with
    // 250, a received 3 wraps to +9 and gives 259.
    const int32_t base = Lock().frame;
    const int8_t delta = static_cast<int8_t>(static_cast<uint8_t>(low - static_cast<uint8_t>(base)));
    return base + delta;
}

int32_t Drop() {
    ++Lock().dropped;
    return 0;
}

int32_t ReceiveResend(const uint8_t* b) {
    // The high four bits name who asks, the low four whose frame is wanted.
    const int32_t requester = b[0] >> 4, console = b[0] & 0x0F;
    if (!IsRemote(requester) || !IsMember(console)) {
        return Drop();
    }
    const int32_t frame = FrameNear(b[1]);
    const int32_t delta = frame - Lock().frame;
    if (delta < -INPUT_LOCKSTEP_WINDOW || delta >= INPUT_LOCKSTEP_WINDOW) {
        return Drop();
    }
    // Answered from whatever this console holds of that frame, applied or not.
    if (Record(console, frame)->frame == frame && (delta < 0 || Present(console, frame))) {
        // An applied frame has lost its presence bit, but its record stays in the ring until a
        // newer frame takes the place, so a console that lags behind can still get it. The frame
        // may belong to a third console.
        SendFrames(requester, console, frame, frame);
        ++Lock().resendsAnswered;
    }
    return 1;
}

void ReadRecord(const uint8_t*& p, int32_t console, INPUT_FRAME* r, int32_t frame) {
    std::memset(r, 0, sizeof(*r));
    r->frame = frame;
    r->barriers = static_cast<uint16_t>(Get16(p));
    for (int32_t n = 0; n < Lock().padCount[console]; ++n) {
        INPUT_FRAME_PAD& pad = r->pads[n];
        pad.connected = *p++ != 0 ? 1 : 0;
        pad.cameraAngle = static_cast<uint16_t>(Get16(p));
        pad.raw = Get32(p);
        for (int16_t& a : pad.analog) {
            a = static_cast<int16_t>(Get16(p));
        }
    }
}

int32_t ReceiveFrames(const uint8_t* b, int32_t length) {
    const int32_t console = b[0], count = b[2];
    // The exact length is checked before any record is read, so ReadRecord cannot run past the
    // message. IsRemote also keeps a message from overwriting this console's own frames.
    if (!IsRemote(console) || count < 1 || count > INPUT_LOCKSTEP_MAX_DELAY ||
        length != 3 + count * RecordBytes(console)) {
        return Drop();
    }
    const int32_t first = FrameNear(b[1]);
    const int32_t delta = first - Lock().frame;
    if (delta < -INPUT_LOCKSTEP_WINDOW || delta + count > INPUT_LOCKSTEP_WINDOW) {
        return Drop();
    }
    const uint8_t* p = b + 3;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t frame = first + k;
        // A message may mix old and new frames, so each is judged by itself. A frame already held
        // is not overwritten: the first copy stands.
        if (frame < Lock().frame || Present(console, frame)) {
            // Already applied or already here: a resend of what this console has.
            p += RecordBytes(console);
            ++Lock().duplicates;
            continue;
        }
        ReadRecord(p, console, Record(console, frame), frame);
        SetPresent(console, frame, true);
    }
    return 1;
}

void AskForMissing(double now) {
    INPUT_LOCKSTEP& l = Lock();
    const bool everyone = now - l.waitStart >= kAskEveryoneAfter;
    for (int32_t c = 0; c < g_sync.consoleCount; ++c) {
        if (!g_sync.consoles[c].active || Present(c, l.frame)) {
            continue;
        }
        const uint8_t request[INPUT_LOCKSTEP_RESEND_BYTES] = {
            static_cast<uint8_t>(g_sync.localConsole * 16 + c), static_cast<uint8_t>(l.frame)};
        for (int32_t to = 0; to < g_sync.consoleCount; ++to) {
            if (IsRemote(to) && (to == c || everyone)) {
                Send(to, request, INPUT_LOCKSTEP_RESEND_BYTES);
                ++l.resendsSent;
            }
        }
    }
    l.lastRequest = now;
}

// The first sampling of a session: the frames before the first the delay reaches are empty.
void BeginFrames() {
    // Input sampled now is recorded for frame delay, so nobody would ever supply frames 0 to delay
    // - 1. They are filled with empty input here and sent to the others with the first real frame.
    for (int32_t f = 0; f < Lock().delay; ++f) {
        INPUT_FRAME* r = Record(g_sync.localConsole, f);
        std::memset(r, 0, sizeof(*r));
        r->frame = f;
        SetPresent(g_sync.localConsole, f, true);
    }
    g_sync.state = INPUT_SESSION_RUNNING;
}

int32_t PadCount(uint32_t word) {
    int32_t n = 0;
    for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
        n += (word >> (INPUT_DESC_PAD_SHIFT + pad)) & 1u;
    }
    return n;
}

bool Acceptable(const INPUT_SESSION_DESC* d) {
    // The comparisons are written as !(x > 0) so that a NaN is refused as well. The check for two
    // consoles has to come before the division by consoleCount - 1 below.
    if (d == nullptr || d->send == nullptr || d->consoleCount < 2 || d->consoleCount > INPUT_CONSOLE_COUNT ||
        !(d->framesPerSecond > 0.0f) || !(d->latency >= 0.0f) || d->latency > 60.0f || d->packetOverhead < 0) {
        return false;
    }
    if (d->bandwidth / (d->consoleCount - 1) < kMinBandwidthPerPeer) {
        return false;
    }
    int32_t locals = 0, pads = 0;
    for (int32_t c = 0; c < d->consoleCount; ++c) {
        const uint32_t w = d->consoles[c];
        const int32_t n = PadCount(w);
        if ((w & INPUT_DESC_RESERVED) != 0 || n < 1) {
            return false;
        }
        locals += (w & INPUT_DESC_LOCAL) != 0 ? 1 : 0;
        pads += n;
    }
    return locals == 1 && pads <= INPUT_SLOT_COUNT;
}

// Frames a message bundles: the fewest under the per-peer share of the bandwidth, at most 24.
int32_t Bundle(const INPUT_SESSION_DESC* d, int32_t recordBytes) {
    const float perPeer = static_cast<float>(d->bandwidth) * kBandwidthShare / static_cast<float>(d->consoleCount - 1);
    // Bundling spreads only the packet overhead and 3 header bytes; the records cost the same for
    // any n. At 60 frames a second, 28 bytes of overhead, 43-byte records and 3920 bytes a second
    // per peer, n = 1 needs 4440 and n = 2 needs 3510, so 2 is chosen.
    for (int32_t n = 1; n <= INPUT_LOCKSTEP_MAX_DELAY; ++n) {
        const float bytesPerSecond =
            d->framesPerSecond / static_cast<float>(n) * static_cast<float>(d->packetOverhead + 3) +
            d->framesPerSecond * static_cast<float>(recordBytes);
        if (bytesPerSecond <= perPeer) {
            return n;
        }
    }
    // The records alone may exceed the share; the largest bundle is then used as it is.
    return INPUT_LOCKSTEP_MAX_DELAY;
}

float Magnitude(float v) {
    return v < 0.0f ? -v : v;
}

void DeriveMasks(INPUT_LAYER* layer, float dt) {
    for (int32_t n = 0; n < INPUT_ANALOG_COUNT; ++n) {
        INPUT_ANALOG* a = &layer->analog[n];
        const float m = Magnitude(a->value);
        if (m >= kAnalogThresholds[n].press) {
            a->direction = a->value > 0.0f ? kAnalogBits[n].positive : kAnalogBits[n].negative;
        } else if (m <= kAnalogThresholds[n].release) {
            a->direction = 0;
        }
        layer->raw |= a->direction;
    }
    // Added before the edges are taken, so an alias bit gets its own press, release and repeat.
    // Holding bit 10 alone puts both 10 and 24 in held.
    for (const ALIAS_BIT& alias : kAliasBits) {
        if (layer->raw & (1u << alias.from)) {
            layer->raw |= 1u << alias.to;
        }
    }
    // The old held mask must be read before it is replaced, since both edges come from comparing
    // the two. With before 0b0110 and now 0b0011, pressed is 0b0001 and released is 0b0100.
    const uint32_t before = layer->held;
    const uint32_t now = layer->raw;
    layer->pressed = now & ~before;
    layer->held = now;
    layer->repeated = layer->pressed;
    // A fresh press ends an earlier consume. Without this a button consumed once would never
    // repeat again.
    layer->consumed &= ~layer->pressed;
    layer->released = before & ~now;
    for (int32_t k = 0; k < INPUT_TIMED_BUTTONS; ++k) {
        const uint32_t bit = 1u << k;
        if (!(layer->held & bit)) {
            continue;
        }
        float& timer = layer->repeatTimers[k];
        if (layer->pressed & bit) {
            timer = kRepeatTiming[k].initialDelay;
        }
        // The press frame takes its step too: at 1/60 s the delay ends 14 frames after the press,
        // then a repeat comes every 6 frames.
        timer -= dt;
        if (timer <= kTimerSlack) {
            layer->repeated |= bit;
            timer = kRepeatTiming[k].interval;  // the overshoot is not carried
        }
    }
    // Done last, because the timer loop sets repeat bits for consumed buttons too.
    layer->repeated &= ~layer->consumed;
}

}  // namespace

INPUT_SYNC* InputSync_Get() {
    return &g_sync;
}

// Local mode: one console, with pad n in slot n. It also forgets all input, barriers and session
// data, so InputSync_EndSession saves the layers before calling it.
void InputSync_Init() {
    g_sync.state = INPUT_SESSION_LOCAL;
    g_sync.consoleCount = 1;
    g_sync.localConsole = 0;
    g_sync.sampled = 0;
    for (INPUT_CONSOLE& console : g_sync.consoles) {
        ClearConsole(&console);
    }
    for (INPUT_SLOT& slot : g_sync.slots) {
        ClearSlot(&slot);
    }
    std::memset(g_sync.barriers, 0, sizeof(g_sync.barriers));
    std::memset(&g_sync.lockstep, 0, sizeof(g_sync.lockstep));
    INPUT_CONSOLE* local = &g_sync.consoles[0];
    local->active = 1;
    for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
        local->padSlots[pad] = static_cast<int8_t>(pad);
        INPUT_SLOT* slot = &g_sync.slots[pad];
        slot->active = 1;
        slot->console = 0;
        slot->pad = pad;
    }
}

// InputSync_StartSession refuses this state, so InputSync_Init has to run again before a session.
void InputSync_Shutdown() {
    g_sync.state = INPUT_SESSION_OFF;
}

void InputSync_SamplePads(ANGLE16 cameraHeading) {
    const INPUT_CONSOLE* local = &g_sync.consoles[g_sync.localConsole];
    for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
        const int32_t s = local->padSlots[pad];
        if (s < 0 || s >= INPUT_SLOT_COUNT) {
            continue;
        }
        INPUT_LAYER* layer = &g_sync.slots[s].sampled;
        if (Controller_IsConnected(pad)) {
            layer->connected = 1;
            layer->raw = Main_ReadPadButtons(pad);
            for (int32_t n = 0; n < INPUT_ANALOG_COUNT; ++n) {
                layer->analog[n].value = Main_ReadPadAnalog(pad, n);
            }
        } else {
            // An unplugged pad reads as nothing pressed, so the next update reports its held
            // buttons as released.
            layer->connected = 0;
            layer->raw = 0;
            for (INPUT_ANALOG& a : layer->analog) {
                a.value = 0.0f;
            }
        }
        layer->cameraAngle = static_cast<uint32_t>(cameraHeading);
    }
    // One record per frame: sampled stays 1 until the frame has been applied, so sampling again
    // while waiting refreshes the layer but leaves the record alone. The others may already have
    // that record, and all must apply the same one.
    if (InSession() && !g_sync.sampled) {
        const bool first = g_sync.state == INPUT_SESSION_STARTING;
        if (first) {
            BeginFrames();
        }
        const int32_t frame = Lock().frame + Lock().delay;
        RecordLocalFrame(frame);
        // The first call sends at once, without waiting for a full bundle: the empty frames and
        // this one, delay + 1 frames in all, which may take two messages.
        SendLocalFrames(frame, first);
    }
    g_sync.sampled = 1;
}

// Returns 1 when the update may go on and 0 when a frame is still missing and the caller has to
// call again. A negative waitStart means that no wait is under way.
int32_t InputSync_Exchange() {
    if (g_sync.state != INPUT_SESSION_RUNNING) {
        return 1;
    }
    INPUT_LOCKSTEP& l = Lock();
    if (l.desc.poll != nullptr) {
        l.desc.poll();
    }
    if (g_sync.state != INPUT_SESSION_RUNNING) {
        return 1;  // the poll ended the session
    }
    if (FramePresentEverywhere(l.frame)) {
        l.waitStart = -1.0;
        return 1;
    }
    const double now = Now();
    if (l.waitStart < 0.0) {
        l.waitStart = now;
        l.lastRequest = now;
    } else if (now - l.lastRequest >= kResendAfter) {
        AskForMissing(now);
    }
    return 0;
}

void InputSlots_Draw() {}

// Every console's record of the frame into the applied layers of its slots (a remote console's
// sampled layers too: it has no pads here), its barrier reports counted, the frame retired.
void ApplyFrame() {
    INPUT_LOCKSTEP& l = Lock();
    for (int32_t c = 0; c < g_sync.consoleCount; ++c) {
        INPUT_CONSOLE& console = g_sync.consoles[c];
        if (!console.active) {
            continue;
        }
        const INPUT_FRAME* r = Record(c, l.frame);
        int32_t n = 0;
        for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
            const int32_t s = console.padSlots[pad];
            if (s < 0 || s >= INPUT_SLOT_COUNT) {
                continue;
            }
            ApplyPad(&g_sync.slots[s].applied, r->pads[n]);
            if (c != g_sync.localConsole) {
                ApplyPad(&g_sync.slots[s].sampled, r->pads[n]);
            }
            ++n;
        }
        ApplyBarriers(c, r->barriers);
        // Frees the place for a later frame. The record itself stays for late resend requests.
        SetPresent(c, l.frame, false);
    }
    CompleteBarriers();
    for (INPUT_SLOT& slot : g_sync.slots) {
        if (!slot.active) {
            std::memset(&slot.applied.analog, 0, sizeof(slot.applied.analog));
            slot.applied.connected = 0;
            slot.applied.raw = 0;
            slot.sampled.connected = 0;
            slot.sampled.raw = 0;
            for (INPUT_ANALOG& a : slot.sampled.analog) {
                a.value = 0.0f;
            }
        }
    }
    ++l.frame;
    l.waitStart = -1.0;
}

void InputSync_Update(float dt) {
    // Without a new sampling nothing may run: a second pass over the same raw input would compare
    // it with itself and wipe the pressed and released bits.
    if (!g_sync.sampled) {
        return;
    }
    if (g_sync.state == INPUT_SESSION_RUNNING) {
        if (!FramePresentEverywhere(Lock().frame)) {
            return;  // the exchange has not answered: nothing is applied yet
        }
        ApplyFrame();
        for (INPUT_SLOT& slot : g_sync.slots) {
            DeriveMasks(&slot.applied, dt);
            DeriveMasks(&slot.sampled, dt);
        }
        g_sync.sampled = 0;
        return;
    }
    for (INPUT_SLOT& slot : g_sync.slots) {
        if (!slot.active) {
            slot.sampled.connected = 0;
            slot.sampled.raw = 0;
            for (INPUT_ANALOG& a : slot.sampled.analog) {
                a.value = 0.0f;
            }
        }
        // Only the raw input is copied. Each layer keeps its own held mask, timers and consumed
        // bits, so consuming a button in one layer leaves the other untouched.
        slot.applied.connected = slot.sampled.connected;
        slot.applied.raw = slot.sampled.raw;
        slot.applied.cameraAngle = slot.sampled.cameraAngle;
        for (int32_t n = 0; n < INPUT_ANALOG_COUNT; ++n) {
            slot.applied.analog[n].value = slot.sampled.analog[n].value;
        }
    }
    for (INPUT_SLOT& slot : g_sync.slots) {
        DeriveMasks(&slot.applied, dt);
        DeriveMasks(&slot.sampled, dt);
    }
    g_sync.sampled = 0;
}

void InputSync_FrameHook() {}

uint32_t InputSync_IsSlotActive(int32_t slot) {
    return ValidSlot(slot) ? g_sync.slots[slot].active : 0;
}

int32_t InputSync_GetSlotConsole(int32_t slot) {
    return ValidSlot(slot) ? g_sync.slots[slot].console : -1;
}

int32_t InputSync_GetSlotPad(int32_t slot) {
    return ValidSlot(slot) ? g_sync.slots[slot].pad : -1;
}

// An unused console or pad gives -1 too, since the tables are cleared to that.
int32_t InputSync_GetConsolePadSlot(int32_t console, int32_t pad) {
    if (console < 0 || console >= INPUT_CONSOLE_COUNT || pad < 0 || pad >= INPUT_LOCAL_PADS) {
        return -1;
    }
    return g_sync.consoles[console].padSlots[pad];
}

int32_t InputSync_GetLocalConsole() {
    return g_sync.localConsole;
}

uint32_t InputSync_IsPadConnected(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->connected : 0;
}

uint32_t InputSync_GetCameraAngle(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->cameraAngle : 0;
}

uint32_t InputSync_GetHeldButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->held : 0;
}

uint32_t InputSync_GetPressedButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->pressed : 0;
}

uint32_t InputSync_GetRepeatButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->repeated : 0;
}

uint32_t InputSync_GetReleasedButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->released : 0;
}

float InputSync_GetAnalogButton(int32_t slot, int32_t layer, int32_t index) {
    const INPUT_LAYER* l = Layer(slot, layer);
    if (l == nullptr || index < 0 || index >= INPUT_ANALOG_COUNT) {
        return 0.0f;
    }
    return l->analog[index].value;
}

uint32_t InputSync_GetConsumedButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    // Consumed bits outlive the release until the next press, so they are cut down to the buttons
    // still down.
    return l ? l->consumed & l->held : 0;
}

void InputSync_ConsumeButtons(int32_t slot, int32_t layer, uint32_t mask) {
    INPUT_LAYER* l = Layer(slot, layer);
    if (l == nullptr) {
        return;
    }
    // Held is left alone, so the button still reads as down, but it neither presses nor repeats
    // until it is let go and pressed again.
    l->consumed |= mask;
    l->pressed &= ~mask;
    l->repeated &= ~mask;
}

void InputSync_ConsumeReleased(int32_t slot, int32_t layer, uint32_t mask) {
    INPUT_LAYER* l = Layer(slot, layer);
    if (l != nullptr) {
        l->released &= ~mask;
    }
}

void InputSync_SetRumble(int32_t slot, uint16_t motor0, uint16_t motor1) {
    if (ValidSlot(slot) && g_sync.slots[slot].active) {
        Controller_SetRumble(g_sync.slots[slot].pad, motor0, motor1);
    }
}

const TEXT_HANDLE* InputSync_GetSlotName(int32_t slot) {
    if (!ValidSlot(slot) || !g_sync.slots[slot].active) {
        return &kPadNames[INPUT_PAD_NAME_COUNT - 1];
    }
    const int32_t pad = g_sync.slots[slot].pad;
    return &kPadNames[pad >= 0 && pad < INPUT_LOCAL_PADS ? pad : INPUT_PAD_NAME_COUNT - 1];
}

int32_t InputSync_IsOnline() {
    return g_sync.state == INPUT_SESSION_STARTING || g_sync.state == INPUT_SESSION_RUNNING ? 1 : 0;
}

// A request is this console's arrival at the barrier: it travels with the next recorded frame.
void InputSync_RequestBarrier(int32_t barrier) {
    if (!InSession() || barrier < 0 || barrier >= INPUT_BARRIER_COUNT) {
        return;
    }
    g_sync.barriers[barrier].requested = 1;
    g_sync.barriers[barrier].reached = 0;
    // Bits collect until the next recorded frame takes them; asking twice before that reports
    // once. On this console too the report counts only when that frame is applied.
    Lock().pendingBarriers = static_cast<uint16_t>(Lock().pendingBarriers | (1u << barrier));
}

// A signal lets this console's waiter go (its owner is gone before the others came): the barrier
// reads as reached here again; the reports already sent stand.
void InputSync_SignalBarrier(int32_t barrier) {
    if (!InSession() || barrier < 0 || barrier >= INPUT_BARRIER_COUNT) {
        return;
    }
    // A report still pending is not taken back: it goes out with the next recorded frame.
    g_sync.barriers[barrier].requested = 0;
    g_sync.barriers[barrier].reached = 1;
}

// Outside a session every barrier reads as reached, so offline callers do not wait. An index out
// of range gives 1 as well.
int32_t InputSync_IsBarrierReached(int32_t barrier) {
    if (!InSession() || barrier < 0 || barrier >= INPUT_BARRIER_COUNT) {
        return 1;
    }
    return g_sync.barriers[barrier].reached ? 1 : 0;
}

// Closes the gap in the console numbers: with 0 to 3 present, removing 1 turns 2 and 3 into 1 and
// 2. Messages name consoles by these numbers, so frames sent or read from now on use the new ones.
// Slot numbers do not move. The local console is refused and gives 0; it leaves through
// InputSync_EndSession.
int32_t InputSync_RemoveConsole(int32_t console) {
    if (!InSession() || !IsRemote(console)) {
        return 0;
    }
    INPUT_LOCKSTEP& l = Lock();
    for (INPUT_SLOT& slot : g_sync.slots) {
        if (slot.console == console) {
            ClearSlot(&slot);
        } else if (slot.console > console) {
            --slot.console;
        }
    }
    const int32_t last = g_sync.consoleCount - 1;
    for (int32_t c = console; c < last; ++c) {
        g_sync.consoles[c] = g_sync.consoles[c + 1];
        l.padCount[c] = l.padCount[c + 1];
        std::memcpy(l.frames[c], l.frames[c + 1], sizeof(l.frames[c]));
    }
    ClearConsole(&g_sync.consoles[last]);
    l.padCount[last] = 0;
    for (INPUT_FRAME& r : l.frames[last]) {
        r.frame = -1;
    }
    // Drops the removed console's bit and moves the higher ones down: removing 1 from 0b1101
    // (consoles 0, 2 and 3) gives 0b0111.
    const uint32_t below = (1u << console) - 1u;
    for (INPUT_BARRIER& b : g_sync.barriers) {
        b.reportedMask = (b.reportedMask & below) | ((b.reportedMask >> 1) & ~below);
    }
    if (g_sync.localConsole > console) {
        --g_sync.localConsole;
    }
    // Lowered before CompleteBarriers, whose mask covers consoleCount consoles.
    g_sync.consoleCount = last;
    // The consoles left may all have reported a barrier already.
    CompleteBarriers();
    return 1;
}

int32_t InputSync_EndSession() {
    if (!InSession()) {
        return 1;
    }
    // The local pads' slots, with their input, in pad order.
    INPUT_SLOT kept[INPUT_LOCAL_PADS];
    bool had[INPUT_LOCAL_PADS] = {};
    const INPUT_CONSOLE& local = g_sync.consoles[g_sync.localConsole];
    for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
        const int32_t s = local.padSlots[pad];
        if (s >= 0 && s < INPUT_SLOT_COUNT) {
            kept[pad] = g_sync.slots[s];
            had[pad] = true;
        }
    }
    InputSync_Init();
    for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
        if (had[pad]) {
            // Pad n goes back from its session slot to slot n. With the held mask and timers kept,
            // a button held through the end is not seen as a new press.
            g_sync.slots[pad].applied = kept[pad].applied;
            g_sync.slots[pad].sampled = kept[pad].sampled;
        }
    }
    return 1;
}

// Returns 0 and changes nothing unless in local mode with an acceptable description.
int32_t InputSync_StartSession(const INPUT_SESSION_DESC* d) {
    if (g_sync.state != INPUT_SESSION_LOCAL || !Acceptable(d)) {
        return 0;
    }
    for (INPUT_CONSOLE& console : g_sync.consoles) {
        ClearConsole(&console);
    }
    for (INPUT_SLOT& slot : g_sync.slots) {
        ClearSlot(&slot);
    }
    std::memset(g_sync.barriers, 0, sizeof(g_sync.barriers));
    for (INPUT_BARRIER& b : g_sync.barriers) {
        // A barrier nobody has requested must not hold up a waiter.
        b.reached = 1;
    }
    INPUT_LOCKSTEP& l = Lock();
    std::memset(&l, 0, sizeof(l));
    l.desc = *d;
    // After the clearing every record would claim to be frame 0; -1 marks it empty.
    for (auto& ring : l.frames) {
        for (INPUT_FRAME& r : ring) {
            r.frame = -1;
        }
    }
    int32_t slot = 0;
    for (int32_t c = 0; c < d->consoleCount; ++c) {
        INPUT_CONSOLE& console = g_sync.consoles[c];
        console.active = 1;
        console.lastSent = -1;
        l.padCount[c] = PadCount(d->consoles[c]);
        // Slots are numbered through the consoles in order: two pads on console 0 and one on
        // console 1 take slots 0, 1 and 2. Consoles given the same table thus agree on them.
        // Acceptable has already checked that the pads fit.
        for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
            if ((d->consoles[c] >> (INPUT_DESC_PAD_SHIFT + pad)) & 1u) {
                console.padSlots[pad] = static_cast<int8_t>(slot);
                g_sync.slots[slot].active = 1;
                g_sync.slots[slot].console = c;
                g_sync.slots[slot].pad = pad;
                ++slot;
            }
        }
        if (d->consoles[c] & INPUT_DESC_LOCAL) {
            g_sync.localConsole = c;
        }
    }
    g_sync.consoleCount = d->consoleCount;
    l.bundle = Bundle(d, RecordBytes(g_sync.localConsole));
    // The small subtraction keeps a rounding error from adding a frame: 0.1 s at 60 frames a
    // second must give 6, even if the product lands just above 6. Adding the bundle covers the
    // time a frame waits for its message to fill.
    const int32_t latencyFrames = static_cast<int32_t>(std::ceil(d->latency * d->framesPerSecond - 1e-4f));
    const int32_t delay = latencyFrames + l.bundle;
    l.delay = delay < 1 ? 1 : delay > INPUT_LOCKSTEP_MAX_DELAY ? INPUT_LOCKSTEP_MAX_DELAY : delay;
    l.waitStart = -1.0;
    g_sync.sampled = 0;
    g_sync.state = INPUT_SESSION_STARTING;
    return 1;
}

// Returns 1 for a well-formed message, even if it brought nothing new, and 0 for a refused one.
// The length tells the two kinds apart: a resend request is exactly INPUT_LOCKSTEP_RESEND_BYTES
// long.
int32_t InputSync_Receive(const void* bytes, int32_t length) {
    if (!InSession()) {
        return 0;
    }
    if (bytes == nullptr || length < INPUT_LOCKSTEP_RESEND_BYTES || length > INPUT_LOCKSTEP_MESSAGE_MAX) {
        return Drop();
    }
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    return length == INPUT_LOCKSTEP_RESEND_BYTES ? ReceiveResend(b) : length >= 3 ? ReceiveFrames(b, length) : Drop();
}

float Time_TicksToSeconds(int64_t later, int64_t earlier) {
    // later must not be before earlier: the unsigned difference would come out as a huge time, not
    // a negative one.
    const uint64_t elapsed = static_cast<uint64_t>(later) - static_cast<uint64_t>(earlier);
    return static_cast<float>(elapsed) * Time_SecondsPerTick();
}

void InputSync_ReceiveFrom(int32_t console, const uint8_t* bytes, uint32_t length) {
    if (!InSession()) {
        return;
    }
    // The length is bounded before it is cast to a signed number. A request must name its sender
    // as the one asking, because the answer goes to that number; a frame message may carry a third
    // console's frames, since resends are answered by others who hold them.
    if (!IsRemote(console) || length > static_cast<uint32_t>(INPUT_LOCKSTEP_MESSAGE_MAX) ||
        (length == INPUT_LOCKSTEP_RESEND_BYTES && bytes != nullptr && (bytes[0] >> 4) != console)) {
        Drop();
        return;
    }
    InputSync_Receive(bytes, static_cast<int32_t>(length));
}
