// Lock-step messages from other consoles: a session of three consoles (this one the second) takes
// the input as a run of messages, each its length byte and then its bytes, between frames. The
// rings hold only frames of their own slot, the consoles stay as they were, every answer sent is
// a whole message, and the frames the others sent are applied once each.
#include <cstring>

#include "common/code/online/inputsync.h"
#include "tools/fuzz/fuzz.h"

namespace {

uint32_t g_sent = 0;

void Send(int32_t console, const void*, int32_t length)
{
    FUZZ_CHECK(console >= 0 && console < 3 && console != 1, "a message for console %d", console);
    FUZZ_CHECK(length == INPUT_LOCKSTEP_RESEND_BYTES || (length > 3 && length <= INPUT_LOCKSTEP_MESSAGE_MAX),
               "a message of %d bytes", length);
    ++g_sent;
}

double g_now = 0.0;
double Clock() { return g_now; }

INPUT_SESSION_DESC Desc()
{
    INPUT_SESSION_DESC d{};
    d.packetOverhead = 28;
    d.bandwidth = 32000;
    d.framesPerSecond = 60.0f;
    d.latency = 0.05f;
    d.send = Send;
    d.clock = Clock;
    d.consoleCount = 3;
    d.consoles[0] = 1u << INPUT_DESC_PAD_SHIFT;
    d.consoles[1] = INPUT_DESC_LOCAL | 3u << INPUT_DESC_PAD_SHIFT;
    d.consoles[2] = 1u << INPUT_DESC_PAD_SHIFT | 1u << (INPUT_DESC_PAD_SHIFT + 4);
    return d;
}

void Frames(std::vector<uint8_t>* m, uint8_t console, uint8_t first, uint8_t count, int32_t pads)
{
    m->push_back(static_cast<uint8_t>(3 + count * (2 + pads * INPUT_LOCKSTEP_PAD_BYTES)));
    m->push_back(console);
    m->push_back(first);
    m->push_back(count);
    for (int32_t k = 0; k < count * (2 + pads * INPUT_LOCKSTEP_PAD_BYTES); ++k) m->push_back(static_cast<uint8_t>(k * 7));
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    FUZZ_INPUT a;
    Frames(&a, 0, 4, 2, 1);
    Frames(&a, 2, 4, 1, 2);
    a.insert(a.end(), {2, 0x01, 4, 2, 0x21, 5});
    out->push_back(a);
    FUZZ_INPUT b;
    Frames(&b, 0, 0, 4, 1);
    Frames(&b, 2, 0, 2, 2);
    Frames(&b, 0, 250, 1, 1);
    out->push_back(b);
}

void CheckRings(const INPUT_SYNC* s)
{
    for (int32_t c = 0; c < s->consoleCount; ++c) {
        for (int32_t i = 0; i < INPUT_FRAME_RING; ++i) {
            const bool present = (s->consoles[c].presence[i / 32] >> (i % 32)) & 1u;
            const int32_t frame = s->lockstep.frames[c][i].frame;
            FUZZ_CHECK(!present || (frame & (INPUT_FRAME_RING - 1)) == i, "slot %d of console %d holds frame %d", i, c, frame);
            FUZZ_CHECK(!present || frame >= s->lockstep.frame, "an applied frame %d is still present", frame);
        }
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    g_sent = 0;
    g_now = 0.0;
    InputSync_Init();
    const INPUT_SESSION_DESC d = Desc();
    FUZZ_CHECK(InputSync_StartSession(&d) == 1, "the session was refused");
    const INPUT_SYNC* s = InputSync_Get();
    INPUT_SYNC slotsBefore;
    std::memcpy(slotsBefore.slots, s->slots, sizeof(s->slots));
    uint32_t at = 0;
    int32_t applied = 0;
    while (at < size) {
        InputSync_SamplePads(0);
        // A few messages, then the frame if every console's input for it is here.
        for (int32_t n = 0; n < 4 && at < size; ++n) {
            const uint32_t length = data[at++];
            const uint32_t take = length < size - at ? length : size - at;
            InputSync_Receive(data + at, static_cast<int32_t>(take));
            at += take;
            CheckRings(s);
        }
        g_now += 0.3;
        if (InputSync_Exchange() != 0) {
            InputSync_Update(1.0f / 60.0f);
            ++applied;
        }
        FUZZ_CHECK(s->consoleCount == 3 && s->localConsole == 1, "the consoles moved");
        for (int32_t k = 0; k < INPUT_SLOT_COUNT; ++k) {
            FUZZ_CHECK(s->slots[k].console == slotsBefore.slots[k].console && s->slots[k].pad == slotsBefore.slots[k].pad,
                       "slot %d was given to another pad", k);
        }
        FUZZ_CHECK(s->lockstep.frame == applied, "frame %d after %d updates", s->lockstep.frame, applied);
    }
    InputSync_EndSession();
    FUZZ_CHECK(InputSync_IsOnline() == 0, "the session did not end");
    InputSync_Shutdown();
}

const FUZZ_TARGET kTarget = {"lockstepmessages", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
