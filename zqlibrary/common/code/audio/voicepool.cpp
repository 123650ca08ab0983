// The voice pool.
#include "audio/voicepool.h"

#include "audio/streambank.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include "core/extheap.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/maths.h"
#include "core/thread.h"
#include "core/ticks.h"
#include "gfx/prim.h"
#include "gfx/view.h"
#include "host/sound/sound.h"
#include "zqresource/resource.h"

namespace {

// The LIST_ values index g_pool.lists and are also what Snd_CountBufferRecords takes. MODE_3D and
// MODE_PLAIN tag a buffer record by the kind of voice it was made for, so AcquireBuffer does not
// hand a 3D buffer to a plain voice.
enum : int32_t {
    LIST_ACTIVE = 0,
    LIST_IDLE = 1,
    LIST_FREE = 2,
    MODE_3D = 1,
    MODE_PLAIN = 3,
    NOMINAL_RATE = 22050,
};

// The sample formats: wave format and silence fill (0x80 for 8-bit PCM).
struct SAMPLE_FORMAT {
    uint16_t tag, channels, bits, blockAlign;
    uint8_t silence;
    uint8_t multiChannel;
};

// Indexed by the format of a voice or descriptor, so the row order is part of the resource data.
// An ADPCM block holds 64 four-bit samples per channel plus 4 bytes: 32 + 4 = 36 for one channel,
// 64 + 4 = 68 for two, 192 + 4 = 196 for six. The last eight rows all describe 16-bit mono PCM.
constexpr SAMPLE_FORMAT kFormats[SND_FORMAT_COUNT] = {
    // tag                     ch  bits align silence multi
    {HOSTSOUND_TAG_PCM,         1, 8,  1,   0x80, 0},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
    {HOSTSOUND_TAG_IMA_ADPCM,   1, 4,  36,  0x00, 0},
    {HOSTSOUND_TAG_PCM,         2, 8,  2,   0x80, 1},
    {HOSTSOUND_TAG_PCM,         2, 16, 4,   0x00, 1},
    {HOSTSOUND_TAG_IMA_ADPCM,   2, 4,  68,  0x00, 1},
    {HOSTSOUND_TAG_PCM,         6, 8,  6,   0x80, 1},
    {HOSTSOUND_TAG_PCM,         6, 16, 12,  0x00, 1},
    {HOSTSOUND_TAG_IMA_ADPCM,   6, 4,  196, 0x00, 1},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
    {HOSTSOUND_TAG_PCM,         1, 16, 2,   0x00, 0},
};
static_assert(sizeof(kFormats) / sizeof(kFormats[0]) == SND_FORMAT_COUNT);

// Describes the format at the nominal rate of 22050. CreateBuffer puts the voice's own rate in its
// place, while PlayRate scales up from the nominal figure. The table is read without a check, so
// index must be below SND_FORMAT_COUNT.
HOSTSOUND_FORMAT WaveFormat(int32_t index) {
    const SAMPLE_FORMAT& f = kFormats[index];
    HOSTSOUND_FORMAT w = {};
    w.tag = f.tag;
    w.channels = f.channels;
    w.rate = NOMINAL_RATE;
    w.blockAlign = f.blockAlign;
    w.bits = f.bits;
    if (f.tag == HOSTSOUND_TAG_IMA_ADPCM) {
        w.extraSize = 2;
        w.samplesPerBlock = 64;
        // The product comes before the division so that the fraction is dropped just once: mono
        // ADPCM gives 22050 * 36 / 64 = 12403.
        w.bytesPerSecond = NOMINAL_RATE * f.blockAlign / 64;
    } else {
        w.bytesPerSecond = NOMINAL_RATE * f.blockAlign;
    }
    return w;
}

// A ring closed by its sentinel, so linking and unlinking need no null tests at the ends. An empty
// list points at itself, which means a list cannot be copied or moved once ListInit has run.
struct BUFFER_LIST {
    SOUND_BUFFER_RECORD sentinel;
    uint32_t count;
};

// The state of one run. The first Snd_Init assigns a fresh SOUND_POOL over it, so a volume,
// listener or mode set before that call is lost; what must last belongs in SOUND_SETTINGS.
struct SOUND_POOL {
    int32_t starts;
    HostSoundDevice* device;
    SND_VOICE voices[SND_VOICE_COUNT];
    SOUND_BUFFER_RECORD records[SND_BUFFER_RECORDS];
    // A record is on one list at a time: active while attached to a voice, idle while it keeps a
    // device buffer for reuse, free when it has none.
    BUFFER_LIST lists[3];
    float masterVolume;
    float listenerPosition[4], listenerFront[4], listenerVelocity[4];
    int32_t enable3d, effectsEnabled, reverbMute;
    float effectLevels[4][3];
    int32_t counter;
    int64_t lastPass;   // ticks of the last update pass
    int64_t lastTimed;  // ticks of the last timed update
    uint8_t* memory;
    EXTERNAL_NODE* heapRecords;
    int32_t attenuationMode;
    const void* graphEnable;
    int32_t graphAutoScale;
    float graphBarHeight, graphScale, graphScaleTarget, graphLeft, graphTop, graphDepth, graphRowGap;
    // Raw storage for the external heap, which Snd_Init builds by placement new and Snd_Shutdown
    // destroys by hand. The pointer below is null outside that span, which is what Snd_Alloc and
    // Snd_Free test.
    alignas(ZQEXTERNALHEAP) uint8_t externalStorage[sizeof(ZQEXTERNALHEAP)];
    ZQEXTERNALHEAP* external;
    THREAD_LOCK heapLock;
};

// The program's drawer of the voice bars: screen quads through the immediate-mode primitives.
void DrawGraphQuads(const float* quads, const uint32_t* colours, uint32_t count) {
    // The current view is saved here and applied again at the end, so drawing the bars does not
    // disturb what is rendered next.
    CAMERA_VIEW saved, screen;
    View_GetCurrent(&saved);
    View_InitScreen(&screen, nullptr);
    View_Apply(&screen);
    PRIM_QUADS batch;
    PRIM_DESC desc = Prim_OverlayDesc(nullptr);
    PrimQuads_Begin(&batch, Prim_GetMaterial(&desc, 0), nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        // Five floats make a quad: x, y, width, height and depth, as Snd_DrawDebugGraph packs
        // them. The batch takes opposite corners, so x 320 with width 32 becomes 320 and 352.
        const float* q = &quads[5 * i];
        PrimQuads_Add(&batch, q[0], q[1], q[0] + q[2], q[1] + q[3], q[4], colours[i], 0, 0, 0, 0);
    }
    PrimQuads_End(&batch);
    View_Apply(&saved);
}

// Settings that outlive a start and stop.
struct SOUND_SETTINGS {
    // Snd_Init uses this for both the allocation and the heap region, so a new size has to be set
    // before the start. 0x08000000 bytes are 128 MiB.
    uint32_t memorySize = 0x08000000u;
    uint32_t heapRecordCount = SND_HEAP_RECORDS;
    int32_t hostBackend = HOSTSOUND_BACKEND_AUTO;
    SND_TICK_SOURCE tickSource = nullptr;
    SND_GRAPH_DRAWER graphDrawer = DrawGraphQuads;
};

SOUND_POOL g_pool;
SOUND_SETTINGS g_settings;
uint8_t g_silence[2][SND_SILENCE_BYTES];  // zeros, and 0x80 for 8-bit PCM

// Static storage lets the heap object exist before the first Snd_Init and after the last
// Snd_Shutdown, so a pointer from Snd_GetHeap stays valid across restarts. Starting and stopping
// merely attach and detach the memory behind it.
alignas(ZQMUTEXHEAP) uint8_t g_heapStorage[sizeof(ZQMUTEXHEAP)];
ZQMUTEXHEAP* g_heap = nullptr;

ZQMUTEXHEAP* Heap() {
    if (g_heap == nullptr) g_heap = MutexHeap_Construct(g_heapStorage);
    return g_heap;
}

// A replacement source must count in the ticks of Time_TicksPerSecond, because the update pass
// divides differences by that.
int64_t Now() { return g_settings.tickSource != nullptr ? g_settings.tickSource() : Time_ReadTicks(); }

const uint8_t* SilenceOf(int32_t format) { return g_silence[kFormats[format].silence == 0x80 ? 1 : 0]; }

uint32_t DataLength(const SND_VOICE* v) { return static_cast<uint32_t>(v->dataEnd - v->dataStart); }

// ---------------------------------------------------------------------------------------------
// Buffer record lists

void ListInit(BUFFER_LIST* l) {
    l->sentinel.next = l->sentinel.previous = &l->sentinel;
    l->count = 0;
}

// The record must be on l. The links would come out right with any list, but the counts would not,
// and AcquireBuffer and Snd_Shutdown loop on the counts.
void ListRemove(BUFFER_LIST* l, SOUND_BUFFER_RECORD* r) {
    r->previous->next = r->next;
    r->next->previous = r->previous;
    r->next = r->previous = nullptr;
    l->count--;
}

// Appending at the tail keeps the idle list in the order the buffers were parked, so the record at
// its head has waited longest and is the first to lose its buffer.
void ListAppend(BUFFER_LIST* l, SOUND_BUFFER_RECORD* r) {
    r->previous = l->sentinel.previous;
    r->next = &l->sentinel;
    l->sentinel.previous->next = r;
    l->sentinel.previous = r;
    l->count++;
}

void Move(int32_t from, int32_t to, SOUND_BUFFER_RECORD* r) {
    ListRemove(&g_pool.lists[from], r);
    ListAppend(&g_pool.lists[to], r);
}

// Leaves the links alone, so it may run while the record is on a list. SND_FORMAT_COUNT lies past
// the real formats, so no voice matches a reset record.
void ResetRecord(SOUND_BUFFER_RECORD* r) {
    r->buffer = nullptr;
    r->spare = 0;
    r->filled = 0;
    r->dataStart = r->dataEnd = nullptr;
    r->format = SND_FORMAT_COUNT;
    r->mode = MODE_PLAIN;
    r->rate = 0;
}

// Gives the record's device buffer back; the record goes to the free list.
void FreeRecord(int32_t from, SOUND_BUFFER_RECORD* r) {
    HostSoundBuffer_Release(r->buffer);
    ResetRecord(r);
    Move(from, LIST_FREE, r);
}

// ---------------------------------------------------------------------------------------------
// Voice records

void ResetVoice(SND_VOICE* v, int32_t index) {
    // The buffer survives the wipe because its record is still on the active list, and losing the
    // pointer would strand it there. The STOP command set below makes the next update pass park
    // it.
    SOUND_BUFFER_RECORD* keep = v->buffer;
    *v = SND_VOICE{};
    v->ownIndex = index;
    v->nextVoice = -1;
    v->head = 1;
    v->command = SND_COMMAND_STOP;
    v->auxLevel = 1.0f;
    v->minDistance = 1.0f;
    v->maxDistance = FLT_MAX;
    v->lastPitch = FLT_MAX;
    v->buffer = keep;
}

// Returns a chain to the unused voices. nextVoice is read before it is cleared, or the walk would
// end after one voice. The device buffer stays attached, and the STOP command left behind has the
// next update pass park it.
void FreeChain(SND_VOICE* head) {
    for (int32_t i = head->ownIndex; i >= 0;) {
        SND_VOICE* v = &g_pool.voices[i];
        i = v->nextVoice;
        v->inUse = 0;
        v->head = 1;
        v->nextVoice = -1;
        v->hold = 0;
        v->looping = 0;
        v->command = SND_COMMAND_STOP;
        v->callback = nullptr;
        v->user = nullptr;
        v->simulated = 0;
    }
}

// Walks from the given voice to the end of its chain, so a head reaches the whole sound and
// another voice just the rest. A null sound does nothing, which the setters below rely on. The
// link is read after f returns, so an f that cleared nextVoice would cut the walk short.
template <typename F>
void ForEachVoice(SOUND sound, F f) {
    if (sound == nullptr) return;
    for (int32_t i = sound->ownIndex; i >= 0; i = g_pool.voices[i].nextVoice) f(&g_pool.voices[i]);
}

// The slot search: a free record at once, else the best victim (lowest priority, then fewest
// voices, then lowest index) among unpaused heads of priority not above p.
int32_t SearchSlot(int32_t priority, int32_t start) {
    int32_t victim = -1, victimVoices = 0;
    for (int32_t i = start; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) {
        SND_VOICE* v = &g_pool.voices[i];
        if (!v->inUse) return i;
        // Chains are stolen whole, through their head, so the other voices are passed over. Equal
        // priority may be stolen: a request of priority 5 can take a sound of 5 but not one of 6.
        if (v->paused || !v->head || v->priority > priority) continue;
        int32_t voices = Snd_CountVoices(v);
        // Between a priority 2 sound of three voices and a later priority 2 sound of one, the
        // later is chosen; a priority 1 sound goes before both, however many voices it has. The
        // strict comparisons leave a full tie with the lower index.
        if (victim < 0 || v->priority < g_pool.voices[victim].priority ||
            (v->priority == g_pool.voices[victim].priority && voices < victimVoices)) {
            victim = i;
            victimVoices = voices;
        }
    }
    return victim;
}

// Builds a chain of n voices in two phases: it first picks records without changing them, then
// evicts the owners and links the picks. A failed search therefore returns null with the playing
// sounds intact. Each search resumes after the last find, and chained voices are not found by
// themselves, so no record is picked twice.
SOUND AllocateVoices(int32_t priority, int32_t n) {
    int32_t gathered[SND_VOICE_COUNT];
    int32_t victims[SND_VOICE_COUNT];
    int32_t count = 0, victimCount = 0, start = 0;
    while (count < n) {
        if (start >= static_cast<int32_t>(SND_VOICE_COUNT)) return nullptr;
        int32_t found = SearchSlot(priority, start);
        if (found < 0) return nullptr;
        victims[victimCount++] = found;
        start = found + 1;
        // A free record gives one voice, a victim as many of its chain as are still needed. For n
        // = 2 with voice 3 free and a victim chained 5, 8, the picks are 3 and 5; voice 8 is freed
        // along with its sound and stays free.
        for (int32_t i = found; i >= 0 && count < n; i = g_pool.voices[i].inUse ? g_pool.voices[i].nextVoice : -1)
            gathered[count++] = i;
    }
    for (int32_t k = 0; k < victimCount; ++k) {
        SND_VOICE* v = &g_pool.voices[victims[k]];
        // Free records are on the victim list too and have no owner to tell.
        if (!v->inUse) continue;
        SOUND_CALLBACK callback = v->callback;
        void* user = v->user;
        if (callback != nullptr) callback(v, SND_EVENT_STOLEN, user);
        // With the callback cleared, the Snd_Release below cannot report a second event for a
        // sound that has just had SND_EVENT_STOLEN.
        ForEachVoice(v, [](SND_VOICE* w) {
            w->callback = nullptr;
            w->user = nullptr;
        });
        if (v->play)
            Snd_Release(v);
        else
            FreeChain(v);
    }
    // Linking waits until the evictions are done, since FreeChain resets inUse, head and nextVoice
    // on the very records gathered here.
    for (int32_t k = 0; k < count; ++k) {
        SND_VOICE* v = &g_pool.voices[gathered[k]];
        v->inUse = 1;
        v->head = k == 0 ? 1 : 0;
        v->nextVoice = k + 1 < count ? gathered[k + 1] : -1;
    }
    return &g_pool.voices[gathered[0]];
}

// ---------------------------------------------------------------------------------------------
// Device side of a voice

void Park(SND_VOICE* v) {
    SOUND_BUFFER_RECORD* r = v->buffer;
    if (r != nullptr) {
        HostSoundBuffer_Stop(r->buffer);
        // The next voice to get this buffer has data of its own, and a flag left at 1 would make
        // ApplyCommand skip the copy.
        r->filled = 0;
        Move(LIST_ACTIVE, LIST_IDLE, r);
    }
    v->buffer = nullptr;
    v->bufferPlaying = 0;
    // FLT_MAX differs from any usable pitch, so the next pass that has a buffer sends its
    // frequency afresh.
    v->lastPitch = FLT_MAX;
}

// Makes the device buffer for r from the voice's format, rate, length and mode, and notes them in
// the record so that AcquireBuffer can match later voices against them. Of the two data pointers,
// that match uses just the difference. On failure it returns 0 with those fields already written,
// so the caller resets the record.
int32_t CreateBuffer(SOUND_BUFFER_RECORD* r, SND_VOICE* v) {
    r->dataStart = v->dataStart;
    r->dataEnd = v->dataEnd;
    r->format = v->format;
    r->mode = v->outputMode == 1 ? MODE_3D : MODE_PLAIN;
    r->rate = v->sampleRate;
    r->spare = 0;
    r->filled = 0;
    HOSTSOUND_FORMAT format = WaveFormat(v->format);
    format.rate = static_cast<uint32_t>(v->sampleRate);
    format.bytesPerSecond = format.rate * format.blockAlign;
    HOSTSOUND_BUFFER_DESC desc = {};
    desc.size = sizeof desc;
    desc.flags = HOSTSOUND_CAPS_GETCURRENTPOSITION2 | HOSTSOUND_CAPS_CTRLVOLUME | HOSTSOUND_CAPS_CTRLPAN |
                 HOSTSOUND_CAPS_CTRLFREQUENCY;
    if (g_pool.effectsEnabled) desc.flags |= HOSTSOUND_CAPS_CTRLFX;
    desc.bytes = DataLength(v);
    desc.format = &format;
    const uint32_t plainFlags = desc.flags;
    // A 3D buffer gives up pan control, because its place comes from the position instead. The
    // plain flags are kept for the second attempt below.
    if (g_pool.enable3d && v->outputMode == 1) {
        desc.flags = (desc.flags & ~HOSTSOUND_CAPS_CTRLPAN) | HOSTSOUND_CAPS_CTRL3D | HOSTSOUND_CAPS_MUTE3DATMAXDISTANCE;
        desc.algorithm3d = 1;
    }
    HostSoundBuffer* buffer = nullptr;
    int32_t result = HostSound_CreateBuffer(g_pool.device, &desc, &buffer);
    // If the 3D request is refused but the plain one succeeds, 3D is switched off for the whole
    // pool, and voices of output mode 1 are placed by the pan and fade in UpdateWithDevice from
    // then on.
    if (result != HOSTSOUND_OK && (desc.flags & HOSTSOUND_CAPS_CTRL3D)) {
        desc.flags = plainFlags;
        desc.algorithm3d = 0;
        result = HostSound_CreateBuffer(g_pool.device, &desc, &buffer);
        if (result == HOSTSOUND_OK) g_pool.enable3d = 0;
    }
    if (result != HOSTSOUND_OK) return 0;
    r->buffer = buffer;
    v->eqPresent = v->reverbPresent = 0;
    if (g_pool.effectsEnabled) {
        // The order fixes the effect indices: UpdateWithDevice looks for the equaliser at 0 and
        // the reverb at 1.
        const uint32_t chain[2] = {HOSTSOUND_FX_PARAMEQ, HOSTSOUND_FX_REVERB};
        if (HostSoundBuffer_SetFx(buffer, 2, chain) == HOSTSOUND_OK) v->eqPresent = v->reverbPresent = 1;
    }
    return 1;
}

// Looks for an idle buffer of the same format, rate and mode. An exact length wins at once,
// otherwise the one with the least spare room: for 1000 bytes and idle buffers of 1500 and 1200,
// the 1200 one is taken with 200 to spare. Without a match, a new buffer is made on a free record,
// and if none is free the longest idle buffer is given up for it.
SOUND_BUFFER_RECORD* AcquireBuffer(SND_VOICE* v) {
    const uint32_t length = DataLength(v);
    const int32_t mode = v->outputMode == 1 ? MODE_3D : MODE_PLAIN;
    BUFFER_LIST* idle = &g_pool.lists[LIST_IDLE];
    SOUND_BUFFER_RECORD* best = nullptr;
    for (SOUND_BUFFER_RECORD* r = idle->sentinel.next; r != &idle->sentinel; r = r->next) {
        uint32_t size = static_cast<uint32_t>(r->dataEnd - r->dataStart);
        if (r->format != v->format || r->rate != v->sampleRate || r->mode != mode || size < length) continue;
        r->spare = size - length;
        if (r->spare == 0) {
            Move(LIST_IDLE, LIST_ACTIVE, r);
            return r;
        }
        // A looping buffer repeats over its full length, so spare bytes would put a gap into the
        // loop. Looping voices therefore take an exact fit or a new buffer.
        if (!v->looping && (best == nullptr || r->spare < best->spare)) best = r;
    }
    if (best != nullptr) {
        Move(LIST_IDLE, LIST_ACTIVE, best);
        v->buffer = best;
        // What lies past this sound's data must play as silence.
        uint32_t fill = best->spare < SND_SILENCE_BYTES ? best->spare : SND_SILENCE_BYTES;
        void *p1, *p2;
        uint32_t n1, n2;
        if (HostSoundBuffer_Lock(best->buffer, length, fill, &p1, &n1, &p2, &n2) == HOSTSOUND_OK) {
            std::memcpy(p1, SilenceOf(v->format), n1);
            if (p2 != nullptr) std::memcpy(p2, SilenceOf(v->format), n2);
            HostSoundBuffer_Unlock(best->buffer, p1, n1, p2, n2);
        }
        return best;
    }
    while (g_pool.lists[LIST_FREE].count == 0) FreeRecord(LIST_IDLE, idle->sentinel.next);
    SOUND_BUFFER_RECORD* r = g_pool.lists[LIST_FREE].sentinel.next;
    if (!CreateBuffer(r, v)) {
        // The record has not left the free list yet, so clearing its fields is all the undoing
        // needed.
        ResetRecord(r);
        return nullptr;
    }
    Move(LIST_FREE, LIST_ACTIVE, r);
    return r;
}

// The lock can hand back the range in two parts, so the source is split at n1. Setting filled
// tells ApplyCommand that the buffer has content, whether it came from there or from
// SoundVoice_WriteData.
void WriteBuffer(SND_VOICE* v, uint32_t offset, const void* source, uint32_t bytes) {
    SOUND_BUFFER_RECORD* r = v->buffer;
    void *p1, *p2;
    uint32_t n1, n2;
    if (HostSoundBuffer_Lock(r->buffer, offset, bytes, &p1, &n1, &p2, &n2) != HOSTSOUND_OK) return;
    std::memcpy(p1, source, n1);
    if (p2 != nullptr) std::memcpy(p2, static_cast<const uint8_t*>(source) + n1, n2);
    HostSoundBuffer_Unlock(r->buffer, p1, n1, p2, n2);
    r->filled = 1;
}

// Carries out the request left by Snd_Play, Snd_Stop or a release. Those just set fields on the
// voice; their device work is done here, during the update pass, and the command is then cleared
// so that it runs once.
void ApplyCommand(SND_VOICE* v) {
    if (v->command == SND_COMMAND_STOP) {
        Park(v);
        v->command = SND_COMMAND_NONE;
    } else if (v->command == SND_COMMAND_START) {
        // A buffer that is still playing goes back to the idle list first, so a restart searches
        // for a buffer again and fills it from the voice's data.
        if (v->bufferPlaying) Park(v);
        if (v->buffer == nullptr) {
            v->buffer = AcquireBuffer(v);
            if (v->buffer == nullptr) {
                // No buffer for this voice (its format or size refused, or the device full):
                // it plays out on the simulated cursor, so it still ends and releases.
                v->simulated = 1;
                v->playCursor = 0;
                v->command = SND_COMMAND_NONE;
                return;
            }
        }
        // Content already put in through SoundVoice_WriteData is kept; otherwise the voice's whole
        // data is copied.
        if (!v->buffer->filled && DataLength(v) > 0) WriteBuffer(v, 0, v->dataStart, DataLength(v));
        v->playCursor = 0;
        HostSoundBuffer_SetCurrentPosition(v->buffer->buffer, 0);
        v->lastPitch = FLT_MAX;
        // The flag stays 0 until UpdateWithDevice has the buffer running, further on in the same
        // pass.
        v->bufferPlaying = 0;
        v->command = SND_COMMAND_NONE;
    }
}

// At the voice's pitch, as the device would play it; 0 while held.
double PlayRate(const SND_VOICE* v) {
    // The format's byte rate is for 22050, so it is scaled by the voice's rate and doubles with
    // each unit of pitch. 16-bit mono at 44100 with pitch 1 gives 44100 * 2 * 2 = 176400 bytes a
    // second. A pitch of -1 or less counts as held, not as half speed.
    if (v->play != 1 || v->hold != 0 || v->pitch <= -1.0f) return 0.0;
    return static_cast<double>(Snd_FormatBytesPerSecond(v->format)) * static_cast<uint32_t>(v->sampleRate) /
           static_cast<double>(NOMINAL_RATE) * std::exp2(v->pitch);
}

// The simulated cursor: elapsed time at the voice's rate. On a head at the end, the sound is
// released.
void SimulateVoice(SND_VOICE* v, double seconds) {
    // Cleared even for a voice that is not playing, so Snd_HasPendingCommand settles without a
    // device too.
    v->command = SND_COMMAND_NONE;
    if (v->play != 1 || v->hold != 0 || v->pitch <= -1.0f) return;  // held, as the device keeps it stopped
    double bytes = seconds * PlayRate(v);
    // Moving at least one byte a pass keeps a very short interval from leaving the cursor where it
    // was.
    if (bytes < 1.0) bytes = 1.0;
    v->playCursor += static_cast<int32_t>(bytes);
    uint32_t length = DataLength(v);
    if (static_cast<uint32_t>(v->playCursor) < length) return;
    // The length test guards the remainder against a division by zero; an empty loop falls through
    // and, on a head, is released. In a loop of 1000 bytes a cursor of 2500 becomes 500. A voice
    // that is not the head stays past its end until the head ends the sound.
    if (v->looping && length > 0) {
        v->playCursor = static_cast<int32_t>(static_cast<uint32_t>(v->playCursor) % length);
    } else if (v->head) {
        Snd_Release(v);
    }
}

float Frequency(const SND_VOICE* v) {
    float rate = static_cast<float>(v->sampleRate);
    // Both branches give rate * 2^pitch: at a rate of 22050, pitch 1 is 44100 and pitch -0.5 is
    // about 15592.
    return v->pitch >= 0.0f ? rate * std::exp2(v->pitch) : rate / std::exp2(-v->pitch);
}

// The head's end is the end of the whole sound, even if other voices are longer. The release
// leaves a STOP command, which is applied to the head at once; the other voices park their buffers
// in their own update.
void EndOfSound(SND_VOICE* v) {
    if (!v->head) return;
    Snd_Release(v);
    ApplyCommand(v);
}

// One pass for one voice: carry out the command, read the cursor, detect the end, then send pitch,
// placement, volume and effects before starting or holding the buffer. The settings go out before
// the first Play, so a sound does not begin with those of the buffer's last user.
void UpdateWithDevice(SND_VOICE* v) {
    ApplyCommand(v);
    SOUND_BUFFER_RECORD* r = v->buffer;
    if (r == nullptr) return;
    HostSoundBuffer* b = r->buffer;
    uint32_t cursor = 0;
    HostSoundBuffer_GetCurrentPosition(b, &cursor, nullptr);
    v->playCursor = static_cast<int32_t>(cursor);
    const uint32_t length = DataLength(v);
    // A reused buffer can be longer than the sound, so the end is judged by the data length and
    // not by the device stopping. A sound of 1000 bytes in a buffer of 1200 ends once the cursor
    // reaches 1000.
    if (cursor >= length) {
        if (v->looping) {
            HostSoundBuffer_SetCurrentPosition(b, 0);
            v->playCursor = 0;
        } else {
            EndOfSound(v);
            return;
        }
    }
    uint32_t status = 0;
    HostSoundBuffer_GetStatus(b, &status);
    const bool playing = (status & HOSTSOUND_STATUS_PLAYING) != 0;
    if (playing && !v->bufferPlaying) {
        HostSoundBuffer_Stop(b);
    } else if (!playing && v->bufferPlaying) {
        // A buffer that has stopped by itself with its cursor back at 0 has played to its end,
        // unless it loops. If it stopped anywhere else, it is set going again.
        if (v->playCursor == 0 && !v->looping) {
            EndOfSound(v);
            return;
        }
        HostSoundBuffer_Play(b, v->looping ? uint32_t{HOSTSOUND_PLAY_LOOPING} : 0u);
    }
    if (v->pitch != v->lastPitch) {
        v->lastPitch = v->pitch;
        // Nothing is sent for a pitch of -1, since such a voice is kept stopped further down.
        if (v->pitch != -1.0f) HostSoundBuffer_SetFrequency(b, static_cast<uint32_t>(Frequency(v)));
    }
    float level = v->volume;
    if (v->outputMode == 0) {
        // The device takes the pan in ten-thousandths, so -0.5 becomes -5000.
        HostSoundBuffer_SetPan(b, static_cast<int32_t>(v->pan * 10000.0f));
    } else if (v->outputMode == 1) {
        if (g_pool.enable3d && r->mode == MODE_3D && HostSoundBuffer_Query3D(b) == HOSTSOUND_OK) {
            HostSoundBuffer_Set3DMode(b, 0);
            HostSoundBuffer_SetMinDistance(b, v->minDistance);
            HostSoundBuffer_SetMaxDistance(b, 1000000000.0f);
            HostSoundBuffer_Set3DPosition(b, v->position[0], v->position[1], v->position[2]);
            HostSoundBuffer_Set3DVelocity(b, v->velocity[0], v->velocity[1], v->velocity[2]);
        } else {
            // Reaching this with both conditions true means the buffer was made for 3D but does
            // not offer it. 3D then ends for the whole pool, and the other positioned voices take
            // the pan and fade path as well.
            if (g_pool.enable3d && r->mode == MODE_3D) g_pool.enable3d = 0;
            float d[4];
            // The fourth component takes part too; with its default of 1 on both sides it adds
            // nothing to the distance.
            for (int k = 0; k < 4; ++k) d[k] = v->position[k] - g_pool.listenerPosition[k];
            ANGLE16 direction = Math_Atan2ToAngle(d[0], d[2]);
            // 32768 stands for half a turn, so a direction of 16384 gives sin(pi / 2) = 1 and a
            // pan of 10000.
            float pan = std::sin(static_cast<float>(direction) * (3.14159265f / 32768.0f));
            HostSoundBuffer_SetPan(b, static_cast<int32_t>(pan * 10000.0f));
            float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
            // The fade is linear over 100 units: at distance 25 the level is 0.75 of the volume,
            // and from 100 on it is 0.
            float fade = 0.01f * distance;
            fade = fade < 0.0f ? 0.0f : fade > 1.0f ? 1.0f : fade;
            level = v->volume * (1.0f - fade);
        }
    } else {
        const float* L = v->levels;
        // Multichannel formats read the second entry of a pair, L[3] and L[5], where mono ones
        // read L[2] and L[4].
        int32_t e = kFormats[v->format].multiChannel ? 1 : 0;
        float a = std::fmax(1.0f, L[4] + L[0]);
        float c = std::fmax(1.0f, L[4 + e] + L[2 + e]);
        HostSoundBuffer_SetPan(b, static_cast<int32_t>((c - a) * 10000.0f));
        level = std::fmax(std::fmax(L[0], L[2 + e]), std::fmax(L[4], L[4 + e])) * v->volume;
    }
    // The counter makes every pass send a new volume; silence stays exactly silence.
    int32_t att = Snd_Attenuation(level);
    // A counter of 3 turns -500 into -497. The clamps hold the result between -10000 and 0, so
    // full volume stays at 0.
    if (att > -10000) att += g_pool.counter;
    if (att <= -10000) att = -10000;
    if (att >= 0) att = 0;
    HostSoundBuffer_SetVolume(b, att);
    if (g_pool.effectsEnabled) {
        if (v->eqPresent) {
            // If the buffer no longer has the effect, the flag is dropped and later passes skip
            // it.
            if (!HostSoundBuffer_HasEffect(b, 0, HOSTSOUND_FX_PARAMEQ)) {
                v->eqPresent = 0;
            } else if (v->eqCentre > 0.0f && v->eqGain > 0.0f) {
                // The gain is stored without a direction, and eqBoost gives it the sign: 6 is sent
                // as 6 or as -6. A centre or gain of 0 sends all zeros instead.
                HostSoundBuffer_SetParamEq(b, v->eqCentre, 36.0f, v->eqBoost ? v->eqGain : -v->eqGain);
            } else {
                HostSoundBuffer_SetParamEq(b, 0.0f, 0.0f, 0.0f);
            }
        }
        if (v->reverbPresent) {
            if (!HostSoundBuffer_HasEffect(b, 1, HOSTSOUND_FX_REVERB)) {
                v->reverbPresent = 0;
            } else {
                // The send is the voice's level times that of effect group 0, times the volume if
                // flag 0 is 1, and 0 when muted or when flag 1 is 0. The mix passed on is 0 for a
                // send of 1, -48 for 0.5 and -96 for 0.
                float send = v->sendLevel * g_pool.effectLevels[0][0];
                if (v->sendFlags[0] == 1) send *= v->volume;
                if (g_pool.reverbMute || v->sendFlags[1] == 0) send = 0.0f;
                HostSoundBuffer_SetReverb(b, 0.0f, (1.0f - send) * -96.0f, 1000.0f, 0.001f);
            }
        }
    }
    if (v->hold == 0 && v->pitch > -1.0f) {
        if (HostSoundBuffer_Play(b, v->looping ? uint32_t{HOSTSOUND_PLAY_LOOPING} : 0u) == HOSTSOUND_OK) {
            v->bufferPlaying = 1;
        } else {
            // A buffer that refuses to play is released for good rather than parked, so it is not
            // picked again. The START command makes the next pass find another one and begin the
            // sound from 0.
            FreeRecord(LIST_ACTIVE, r);
            v->buffer = nullptr;
            v->command = SND_COMMAND_START;
        }
    } else if (HostSoundBuffer_Stop(b) == HOSTSOUND_OK) {
        v->bufferPlaying = 0;
    }
}

void UpdateVoice(SND_VOICE* v, double seconds) {
    // Without a device, or for a voice that got no buffer, elapsed time alone moves the cursor, so
    // sounds still end and their callbacks still run.
    if (g_pool.device == nullptr || v->simulated) {
        SimulateVoice(v, seconds);
        return;
    }
    UpdateWithDevice(v);
}

void OpenDevice() {
    std::memset(g_silence[0], 0, SND_SILENCE_BYTES);
    std::memset(g_silence[1], 0x80, SND_SILENCE_BYTES);
    // The first pass measures its interval from here. Left at 0, it would count all the ticks on
    // the clock as elapsed time and carry simulated sounds far ahead.
    g_pool.lastPass = Now();
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    g_pool.memory = game != nullptr ? static_cast<uint8_t*>(game->Alloc(g_settings.memorySize, 16, HEAP_MODE_DEFAULT,
                                                                         u"voicepool.cpp", __LINE__))
                                    : nullptr;
    // This return and the two below leave the device null, and UpdateVoice then simulates the
    // voices instead of failing.
    if (g_pool.memory == nullptr) return;
    if (HostSound_Create(g_settings.hostBackend, &g_pool.device) != HOSTSOUND_OK) {
        g_pool.device = nullptr;
        return;
    }
    if (HostSound_SetCooperativeLevel(g_pool.device, Lib_GetBootData()->mainWindow, HOSTSOUND_COOPERATIVE_PRIORITY) !=
        HOSTSOUND_OK) {
        HostSound_Release(g_pool.device);
        g_pool.device = nullptr;
        return;
    }
    HOSTSOUND_BUFFER_DESC primary = {};
    primary.size = sizeof primary;
    primary.flags = HOSTSOUND_CAPS_PRIMARY | (g_pool.enable3d ? HOSTSOUND_CAPS_CTRL3D : 0u);
    HostSoundBuffer* unused = nullptr;
    // A primary buffer refused with 3D is asked for again without it, and 3D stays off for this
    // run.
    if (HostSound_CreateBuffer(g_pool.device, &primary, &unused) != HOSTSOUND_OK) {
        primary.flags = HOSTSOUND_CAPS_PRIMARY;
        HostSound_CreateBuffer(g_pool.device, &primary, &unused);
        g_pool.enable3d = 0;
    }
    if (g_pool.enable3d && !HostSound_HasListener(g_pool.device)) g_pool.enable3d = 0;
    if (g_pool.enable3d) {
        HostSound_SetDistanceFactor(g_pool.device, 0.01f);
        HostSound_SetDopplerFactor(g_pool.device, 1.0f);
        HostSound_SetRolloffFactor(g_pool.device, 1.0f);
        HostSound_CommitDeferredSettings(g_pool.device);
    }
}

void* BindSound(void* main, uint32_t mainBytes, void* sound, uint32_t soundBytes) {
    SOUND_RESOURCE* resource = static_cast<SOUND_RESOURCE*>(main);
    const char* reason = nullptr;
    // A missing sample block counts as 0 bytes, so descriptors that have data are refused. The
    // check has to come before the relocation, which follows the offsets without testing them.
    if (!SoundResource_Check(resource, mainBytes, sound != nullptr ? soundBytes : 0, &reason)) {
        ZQ_WARNING(reason);
        return nullptr;
    }
    SoundResource_Relocate(resource, static_cast<uint8_t*>(sound));
    // After the relocation this field holds the address of the descriptor array, no longer an
    // offset.
    return reinterpret_cast<void*>(static_cast<intptr_t>(resource->descriptors));
}

void UnbindSound(void* main, void* sound) {
    SOUND_RESOURCE* resource = static_cast<SOUND_RESOURCE*>(main);
    if (resource->count > 0 && resource->descriptors != 0)
        SoundResource_Unrelocate(resource, static_cast<uint8_t*>(sound));
}

int32_t CheckStreamBank(const void* main, uint32_t bytes) {
    const char* reason = nullptr;
    if (AudioStreamBank_Check(main, bytes, &reason)) return 1;
    ZQ_WARNING(reason);
    return 0;
}

ZQHEAPINTERFACE* SoundHeapSource() { return Snd_GetHeap(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle and settings

void Snd_Init() {
    // Starts are counted: a call while the pool is running just adds one, and the last matching
    // Snd_Shutdown does the real work.
    if (g_pool.starts++ > 0) return;
    int32_t starts = g_pool.starts;
    // The assignment wipes the start count along with the rest, so it is carried across in a
    // local.
    g_pool = SOUND_POOL{};
    g_pool.starts = starts;
    g_pool.masterVolume = 1.0f;
    g_pool.listenerPosition[3] = 1.0f;
    g_pool.listenerFront[2] = -1.0f;
    g_pool.enable3d = 1;
    g_pool.effectsEnabled = 1;
    g_pool.graphAutoScale = 1;
    g_pool.graphBarHeight = 6.0f;
    g_pool.graphScale = 1.0f / 128.0f;
    g_pool.graphScaleTarget = 256.0f;
    g_pool.graphLeft = 320.0f;
    g_pool.graphTop = 40.0f;
    g_pool.graphDepth = 1.0f;
    g_pool.graphRowGap = 1.0f;
    // The sentinels point at themselves inside g_pool, so the lists are set up after the
    // assignment above and before the first record is appended.
    for (int32_t i = 0; i < 3; ++i) ListInit(&g_pool.lists[i]);
    for (SOUND_BUFFER_RECORD& r : g_pool.records) {
        ResetRecord(&r);
        ListAppend(&g_pool.lists[LIST_FREE], &r);
    }
    Lib_StartFrameCallbacks();
    Lib_AddFrameCallback(Snd_Update, LIB_PLACE_END);
    for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) ResetVoice(&g_pool.voices[i], i);
    // This obtains the memory that is handed to the external heap below, so it has to come first.
    OpenDevice();
    Lock_Init(&g_pool.heapLock);
    g_pool.external = new (g_pool.externalStorage) ZQEXTERNALHEAP();
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    if (game != nullptr) {
        g_pool.heapRecords = static_cast<EXTERNAL_NODE*>(game->Alloc(g_settings.heapRecordCount * sizeof(EXTERNAL_NODE),
                                                                     4, HEAP_MODE_DEFAULT, u"voicepool.cpp", __LINE__));
        if (g_pool.heapRecords != nullptr) g_pool.external->AddNodes(g_pool.heapRecords, g_settings.heapRecordCount);
    }
    if (g_pool.memory != nullptr) g_pool.external->AddRegion(g_pool.memory, g_settings.memorySize, u"voicepool.cpp", __LINE__);
    // Attached last, when the lock and the external heap are ready for use through the shared heap
    // object.
    MutexHeap_Attach(Heap(), &g_pool.heapLock, g_pool.external, 0);
}

void Snd_Shutdown() {
    if (g_pool.starts <= 0 || --g_pool.starts > 0) return;
    for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) ResetVoice(&g_pool.voices[i], i);
    // The voices were just reset to STOP, so this pass parks their buffers, unless the update
    // interval has not passed and it returns at once. The loop below therefore frees whatever is
    // still attached from the active list, and the one after it the parked buffers.
    Snd_Update();
    Lib_RemoveFrameCallback(Snd_Update);
    for (SND_VOICE& v : g_pool.voices) {
        if (v.buffer != nullptr) {
            FreeRecord(LIST_ACTIVE, v.buffer);
            v.buffer = nullptr;
        }
    }
    while (g_pool.lists[LIST_IDLE].count > 0) FreeRecord(LIST_IDLE, g_pool.lists[LIST_IDLE].sentinel.next);
    ZQHEAPINTERFACE* game = Main_FindGameHeap();
    if (game != nullptr && g_pool.memory != nullptr) game->Free(g_pool.memory, u"voicepool.cpp", __LINE__);
    g_pool.memory = nullptr;
    // The buffers were released above, before the device they were created on.
    HostSound_Release(g_pool.device);
    g_pool.device = nullptr;
    Lib_StopFrameCallbacks();
    // The shared heap object lives on after a stop, so it is detached before the external heap is
    // destroyed.
    MutexHeap_Attach(Heap(), nullptr, nullptr, 0);
    g_pool.external->~ZQEXTERNALHEAP();
    g_pool.external = nullptr;
    // Freed after the external heap's destructor has run, because the nodes were given to that
    // heap.
    if (game != nullptr && g_pool.heapRecords != nullptr) game->Free(g_pool.heapRecords, u"voicepool.cpp", __LINE__);
    g_pool.heapRecords = nullptr;
    Lock_Destroy(&g_pool.heapLock);
}

void Snd_SetMemorySize(uint32_t bytes) { g_settings.memorySize = bytes; }
ZQHEAPINTERFACE* Snd_GetHeap() { return Heap(); }

void* Snd_Alloc(uint32_t size, uint32_t alignment) {
    // The pointer is null before the first start and after the last stop, when there is no memory
    // behind the heap.
    if (g_pool.external == nullptr) return nullptr;
    return Heap()->Alloc(size, alignment, HEAP_MODE_DEFAULT, u"voicepool.cpp", __LINE__);
}

void Snd_Free(void* block) {
    if (block != nullptr && g_pool.external != nullptr) Heap()->Free(block, u"voicepool.cpp", __LINE__);
}

void Snd_SetMasterVolume(float volume) { g_pool.masterVolume = volume; }
float Snd_GetMasterVolume() { return g_pool.masterVolume; }
// The listener setters and getters copy 16 bytes, so p must have room for four floats.
void Snd_SetListenerPosition(const float* p) { std::memcpy(g_pool.listenerPosition, p, 16); }
void Snd_GetListenerPosition(float* p) { std::memcpy(p, g_pool.listenerPosition, 16); }
void Snd_SetListenerFront(const float* p) { std::memcpy(g_pool.listenerFront, p, 16); }
void Snd_GetListenerFront(float* p) { std::memcpy(p, g_pool.listenerFront, 16); }
void Snd_SetListenerVelocity(const float* p) { std::memcpy(g_pool.listenerVelocity, p, 16); }
void Snd_GetListenerVelocity(float* p) { std::memcpy(p, g_pool.listenerVelocity, 16); }

void Snd_SetEffectLevel(int32_t group, float level) {
    // A group outside 0 to 3 is ignored. Group 0 is the one that scales the reverb send in
    // UpdateWithDevice.
    if (group >= 0 && group < 4) g_pool.effectLevels[group][0] = level;
}

void Snd_SetReverbMute(int32_t mute) { g_pool.reverbMute = mute; }
void Snd_SetAttenuationMode(int32_t mode) { g_pool.attenuationMode = mode; }
void Snd_EnableDebugGraph(const void* enable) { g_pool.graphEnable = enable; }

// Turns a level, after the master volume, into the device's range from -10000 for silence to 0 for
// full. Mode 0 is linear: 0.5 gives -5000. Other modes use hundredths of a decibel: 0.5 gives
// -602, while 0.05 would be -2602 and stops at the floor of -2000. An exact 0 is answered first,
// since its logarithm is minus infinity. A negative level counts by its size.
int32_t Snd_Attenuation(float v) {
    v *= g_pool.masterVolume;
    if (v == 0.0f) return -10000;
    v = std::fabs(v);
    if (v > 1.0f) v = 1.0f;
    if (g_pool.attenuationMode == 0) return static_cast<int32_t>((1.0f - v) * -10000.0f);
    int32_t db = static_cast<int32_t>(2000.0f * std::log10(v));
    return db < -2000 ? -2000 : db > 0 ? 0 : db;
}

// This is the figure at 22050, not at a voice's own rate; PlayRate does that scaling.
uint32_t Snd_FormatBytesPerSecond(int32_t format) { return WaveFormat(format).bytesPerSecond; }

// ---------------------------------------------------------------------------------------------
// Resources

int32_t SoundResource_Check(const SOUND_RESOURCE* r, uint32_t resourceBytes, uint32_t blockBytes, const char** reason) {
    const char* why = nullptr;
    // The tests build on each other: the size is checked before a field is read, and the place of
    // the array before its entries.
    if (resourceBytes < sizeof(SOUND_RESOURCE)) {
        why = "sound resource: shorter than its header";
    } else if (reinterpret_cast<uintptr_t>(r) % alignof(SOUND_RESOURCE) != 0) {
        why = "sound resource: misaligned";
    } else if (r->count <= 0 || r->count > static_cast<int32_t>(SND_MAX_DESCRIPTORS)) {
        why = "sound resource: descriptor count outside 1..64";
    } else {
        // The stored value is the distance from its own field, at byte 4, plus 1 so that 0 can
        // mean no array: a stored 5 leads to 4 + 5 - 1 = 8. The 64-bit sums keep a huge value from
        // wrapping back into range.
        int64_t offset = 4 + static_cast<int64_t>(r->descriptors) - 1;
        int64_t end = offset + static_cast<int64_t>(r->count) * static_cast<int64_t>(sizeof(SOUND_DESCRIPTOR));
        if (r->descriptors == 0 || offset < static_cast<int64_t>(sizeof(SOUND_RESOURCE)) || end > resourceBytes ||
            offset % 4 != 0) {
            why = "sound resource: descriptor array outside the resource";
        } else {
            const SOUND_DESCRIPTOR* d =
                reinterpret_cast<const SOUND_DESCRIPTOR*>(reinterpret_cast<const uint8_t*>(r) + offset);
            for (int32_t i = 0; i < r->count && why == nullptr; ++i) {
                // The format is tested first because the last test uses it to index kFormats. That
                // test wants whole blocks: for mono ADPCM, 72 bytes pass and 80 do not, as 80 is
                // no multiple of 36.
                if (d[i].format < 0 || d[i].format >= static_cast<int32_t>(SND_FORMAT_COUNT))
                    why = "sound resource: sample format above 16";
                else if (d[i].rate <= 0)
                    why = "sound resource: sample rate 0";
                else if (d[i].data < 0 || d[i].size < 0 ||
                         static_cast<int64_t>(d[i].data) + d[i].size > static_cast<int64_t>(blockBytes))
                    why = "sound resource: sample data outside the sample block";
                else if (d[i].size % kFormats[d[i].format].blockAlign != 0)
                    why = "sound resource: sample data not whole sample frames";
            }
        }
    }
    if (reason != nullptr) *reason = why;
    return why == nullptr ? 1 : 0;
}

// Turns the self-relative array offset and the data offsets into addresses, in place, so a second
// call without SoundResource_Unrelocate would add the bases again. The results are kept in 32-bit
// fields, so both blocks need addresses that survive the cast.
void SoundResource_Relocate(SOUND_RESOURCE* r, uint8_t* block) {
    if (r->descriptors == 0) return;
    uint8_t* array = reinterpret_cast<uint8_t*>(&r->descriptors) + r->descriptors - 1;
    r->descriptors = static_cast<int32_t>(reinterpret_cast<intptr_t>(array));
    SOUND_DESCRIPTOR* d = reinterpret_cast<SOUND_DESCRIPTOR*>(array);
    for (int32_t i = 0; i < r->count; ++i)
        d[i].data = static_cast<int32_t>(reinterpret_cast<intptr_t>(block) + d[i].data);
}

// Undoes the relocation in reverse: the entries are restored while the field still gives the
// array's address, then the field becomes an offset again, with the 1 put back. block must be the
// one given to SoundResource_Relocate.
void SoundResource_Unrelocate(SOUND_RESOURCE* r, uint8_t* block) {
    if (r->descriptors == 0) return;
    SOUND_DESCRIPTOR* d = reinterpret_cast<SOUND_DESCRIPTOR*>(static_cast<intptr_t>(r->descriptors));
    for (int32_t i = 0; i < r->count; ++i)
        d[i].data = static_cast<int32_t>(d[i].data - reinterpret_cast<intptr_t>(block));
    r->descriptors = static_cast<int32_t>(reinterpret_cast<intptr_t>(d) -
                                          reinterpret_cast<intptr_t>(&r->descriptors) + 1);
}

// ---------------------------------------------------------------------------------------------
// Sounds

SOUND Snd_Create(const SOUND_RESOURCE* resource, int32_t priority, int32_t sendIndex, int32_t mode) {
    // A voice has a single send level, so index 0 opens it fully and any other index creates the
    // sound without a send.
    float level = sendIndex == 0 ? 1.0f : 0.0f;
    return Snd_CreateWithSend(resource, priority, mode, &level);
}

SOUND Snd_CreateWithSend(const SOUND_RESOURCE* resource, int32_t priority, int32_t mode, const float* sendLevel) {
    if (resource == nullptr || resource->count <= 0 || resource->count > static_cast<int32_t>(SND_VOICE_COUNT))
        return nullptr;
    SOUND sound = AllocateVoices(priority, resource->count);
    if (sound == nullptr) return nullptr;
    // The field is taken as an address, so the resource must have been through
    // SoundResource_Relocate.
    const SOUND_DESCRIPTOR* d = reinterpret_cast<const SOUND_DESCRIPTOR*>(static_cast<intptr_t>(resource->descriptors));
    int32_t i = 0;
    // Voice k of the chain gets descriptor k. The voices point into the resource's descriptors and
    // sample data without copying them, so the resource has to outlive the sound.
    ForEachVoice(sound, [&](SND_VOICE* v) {
        const SOUND_DESCRIPTOR* desc = &d[i++];
        v->descriptor = desc;
        v->dataStart = v->dataCursor = reinterpret_cast<uint8_t*>(static_cast<intptr_t>(desc->data));
        v->dataEnd = v->dataStart + desc->size;
        v->sampleRate = desc->rate;
        v->format = desc->format;
        v->pan = 0.0f;
        v->pitch = 0.0f;
        v->priority = priority;
        v->auxLevel = 1.0f;
        v->eqBoost = 0;
        v->eqCentre = 0.0f;
        v->eqGain = 0.0f;
        v->callback = nullptr;
        v->user = nullptr;
        v->outputMode = 0;
        v->playCursor = 0;
        v->minDistance = 1.0f;
        v->maxDistance = FLT_MAX;
        // Mode 1 loops; any other value plays once.
        v->looping = mode == 1 ? 1 : 0;
        v->position[0] = v->position[1] = v->position[2] = 0.0f;
        v->position[3] = 1.0f;
        std::memset(v->velocity, 0, sizeof v->velocity);
        v->sendLevel = *sendLevel;
        for (float& l : v->levels) l = 1.0f;
        v->simulated = 0;
    });
    return sound;
}

// Marks the voices to start from 0; the buffers follow in the next update pass. Clearing simulated
// gives a voice that was refused a buffer another try.
void Snd_Play(SOUND sound) {
    ForEachVoice(sound, [](SND_VOICE* v) {
        v->play = 1;
        v->command = SND_COMMAND_START;
        v->playCursor = 0;
        v->simulated = 0;
    });
}

// Keeps the chain allocated, so the same sound can be played again, which is not so after
// Snd_Release.
void Snd_Stop(SOUND sound) {
    ForEachVoice(sound, [](SND_VOICE* v) {
        v->play = 0;
        v->command = SND_COMMAND_STOP;
        v->playCursor = 0;
    });
}

void Snd_Release(SOUND sound) {
    // A second release does nothing, because FreeChain has cleared inUse. The callback runs first,
    // while the chain and its data are still whole.
    if (sound == nullptr || !sound->inUse) return;
    if (sound->callback != nullptr) sound->callback(sound, SND_EVENT_RELEASED, sound->user);
    ForEachVoice(sound, [](SND_VOICE* v) {
        v->play = 0;
        v->command = SND_COMMAND_STOP;
    });
    FreeChain(sound);
}

void Snd_ReleaseAll() {
    // Releasing a head frees its whole chain, so the other voices are left to their heads.
    for (SND_VOICE& v : g_pool.voices)
        if (v.inUse && v.head) Snd_Release(&v);
}

void Snd_ReleaseUnpaused() {
    for (SND_VOICE& v : g_pool.voices)
        if (v.inUse && v.head && v.paused == 0) Snd_Release(&v);
}

// Being paused does not silence a sound here: it keeps it from being stolen and from
// Snd_ReleaseUnpaused. To halt the playing itself, use Snd_Hold, which the update pass obeys.
void Snd_Pause(SOUND s) { ForEachVoice(s, [](SND_VOICE* v) { v->paused = 1; }); }
void Snd_Resume(SOUND s) { ForEachVoice(s, [](SND_VOICE* v) { v->paused = 0; }); }
void Snd_Hold(SOUND s) { ForEachVoice(s, [](SND_VOICE* v) { v->hold = 1; }); }
void Snd_Unhold(SOUND s) { ForEachVoice(s, [](SND_VOICE* v) { v->hold = 0; }); }

void Snd_UnholdAll() {
    for (SND_VOICE& v : g_pool.voices)
        if (v.inUse && v.head) Snd_Unhold(&v);
}

int32_t Snd_CountVoices(SOUND sound) {
    int32_t n = 0;
    ForEachVoice(sound, [&](SND_VOICE*) { ++n; });
    return n;
}

SND_VOICE* Snd_NextVoice(SND_VOICE* v) {
    return v == nullptr || v->nextVoice < 0 ? nullptr : &g_pool.voices[v->nextVoice];
}

// The head stands for the whole sound, and a held sound still counts as playing.
int32_t Snd_IsPlaying(SOUND s) { return s != nullptr ? s->play : 0; }

int32_t Snd_HasPendingCommand(SOUND s) {
    int32_t pending = 0;
    ForEachVoice(s, [&](SND_VOICE* v) {
        if (v->command != SND_COMMAND_NONE) pending = 1;
    });
    return pending;
}

// n counts along the chain from 0. Past its end the result is 0, the same as for a voice at its
// start.
int32_t Snd_GetVoiceCursor(SOUND s, int32_t n) {
    int32_t k = 0, cursor = 0;
    ForEachVoice(s, [&](SND_VOICE* v) {
        if (k++ == n) cursor = v->playCursor;
    });
    return cursor;
}

void Snd_SetVolume(SOUND s, float x) { ForEachVoice(s, [x](SND_VOICE* v) { v->volume = x; }); }
// The Head setters change the given voice alone, so they also work on a single voice obtained from
// Snd_NextVoice.
void Snd_SetHeadVolume(SOUND s, float x) { if (s) s->volume = x; }
void Snd_SetPan(SOUND s, float x) { ForEachVoice(s, [x](SND_VOICE* v) { v->pan = x; }); }
void Snd_SetHeadPan(SOUND s, float x) { if (s) s->pan = x; }
void Snd_SetAuxLevel(SOUND s, float x) { ForEachVoice(s, [x](SND_VOICE* v) { v->auxLevel = x; }); }
void Snd_SetHeadAuxLevel(SOUND s, float x) { if (s) s->auxLevel = x; }
void Snd_SetPitch(SOUND s, float x) { ForEachVoice(s, [x](SND_VOICE* v) { v->pitch = x; }); }
float Snd_GetPitch(SOUND s) { return s != nullptr ? s->pitch : 0.0f; }

void Snd_SetSendLevel(SOUND s, int32_t, float x) { ForEachVoice(s, [x](SND_VOICE* v) { v->sendLevel = x; }); }

void Snd_SetSendFlag(SOUND s, int32_t flag, int32_t value) {
    // The mask keeps the index at 0 or 1. Flag 0 set to 1 makes the send follow the volume, and
    // flag 1 must not be 0 for there to be a send at all.
    ForEachVoice(s, [=](SND_VOICE* v) { v->sendFlags[flag & 1] = value; });
}

void Snd_SetHeadSendFlag(SOUND s, int32_t flag, int32_t value) { if (s) s->sendFlags[flag & 1] = value; }

void Snd_SetEq(SOUND s, int32_t boost, float centre, float gain) {
    ForEachVoice(s, [=](SND_VOICE* v) {
        v->eqBoost = boost;
        v->eqCentre = centre;
        v->eqGain = gain;
    });
}

void Snd_SetLevels(SOUND s, int32_t pair, float x) {
    // Pair p covers entries 2p and 2p + 1, so pair 2 sets levels 4 and 5. The caller has to keep
    // the pair inside the array.
    ForEachVoice(s, [=](SND_VOICE* v) { v->levels[2 * pair] = v->levels[2 * pair + 1] = x; });
}

void Snd_SetLevel(SOUND s, int32_t pair, int32_t side, float x) {
    ForEachVoice(s, [=](SND_VOICE* v) { v->levels[2 * pair + side] = x; });
}

void Snd_SetHeadLevels(SOUND s, int32_t pair, float x) {
    if (s) s->levels[2 * pair] = s->levels[2 * pair + 1] = x;
}

void Snd_SetHeadLevel(SOUND s, int32_t pair, int32_t side, float x) { if (s) s->levels[2 * pair + side] = x; }
void Snd_SetOutputMode(SOUND s, int32_t mode) { ForEachVoice(s, [=](SND_VOICE* v) { v->outputMode = mode; }); }
// p must hold four floats, which are copied before the call returns.
void Snd_SetPosition(SOUND s, const float* p) { ForEachVoice(s, [=](SND_VOICE* v) { std::memcpy(v->position, p, 16); }); }
void Snd_SetVelocity(SOUND s, const float* p) { ForEachVoice(s, [=](SND_VOICE* v) { std::memcpy(v->velocity, p, 16); }); }
void Snd_SetMinDistance(SOUND s, float x) { ForEachVoice(s, [x](SND_VOICE* v) { v->minDistance = x; }); }
void Snd_SetMaxDistance(SOUND s, float x) { ForEachVoice(s, [x](SND_VOICE* v) { v->maxDistance = x; }); }

void Snd_SetCallback(SOUND s, SOUND_CALLBACK callback, void* user) {
    // Each voice gets the callback, though the events are sent through the head's. It can run
    // inside an update pass, when a sound ends there.
    ForEachVoice(s, [=](SND_VOICE* v) {
        v->callback = callback;
        v->user = user;
    });
}

// Finds the voice whose data range holds the address and writes to the same offset in its device
// buffer; the memory at that address is left unchanged. A voice without a buffer gets one now, and
// since the write marks it as filled, a later START keeps this content.
void SoundVoice_WriteData(SOUND sound, uint8_t* at, const void* source, uint32_t bytes) {
    SND_VOICE* target = nullptr;
    ForEachVoice(sound, [&](SND_VOICE* v) {
        if (target == nullptr && at >= v->dataStart && at < v->dataEnd) target = v;
    });
    if (target == nullptr || bytes == 0 || g_pool.device == nullptr) return;
    if (target->buffer == nullptr) {
        target->buffer = AcquireBuffer(target);
        if (target->buffer == nullptr) return;
    }
    uint32_t size = DataLength(target);
    if (bytes > size) bytes = size;
    WriteBuffer(target, static_cast<uint32_t>(at - target->dataStart), source, bytes);
}

void SoundVoice_WriteSilence(SOUND sound, uint8_t* at, uint32_t bytes) {
    SND_VOICE* target = nullptr;
    ForEachVoice(sound, [&](SND_VOICE* v) {
        if (target == nullptr && at >= v->dataStart && at < v->dataEnd) target = v;
    });
    if (target == nullptr) return;
    // The silence arrays hold SND_SILENCE_BYTES each, so a longer request is cut to that.
    SoundVoice_WriteData(sound, at, SilenceOf(target->format), bytes < SND_SILENCE_BYTES ? bytes : SND_SILENCE_BYTES);
}

// ---------------------------------------------------------------------------------------------
// Update

void Snd_UpdateVoices() {
    g_pool.counter = (g_pool.counter + 1) & 7;
    if (g_pool.enable3d && g_pool.device != nullptr && HostSound_HasListener(g_pool.device)) {
        const float* p = g_pool.listenerPosition;
        const float* f = g_pool.listenerFront;
        const float* u = g_pool.listenerVelocity;
        HostSound_SetListenerPosition(g_pool.device, p[0], p[1], -p[2]);
        HostSound_SetListenerOrientation(g_pool.device, p[0] + 100.0f * f[0], p[1] + 100.0f * f[1],
                                         -(p[2] + 100.0f * f[2]), 0.0f, 1.0f, 0.0f);
        HostSound_SetListenerVelocity(g_pool.device, u[0], u[1], -u[2]);
        HostSound_CommitDeferredSettings(g_pool.device);
    }
    int64_t now = Now();
    // Measured once for the whole pass, so simulated voices of one sound move by the same time and
    // stay together.
    double seconds = static_cast<double>(now - g_pool.lastPass) / static_cast<double>(Time_TicksPerSecond());
    for (SND_VOICE& v : g_pool.voices) UpdateVoice(&v, seconds);
    g_pool.lastPass = now;
}

void Snd_Update() {
    int64_t now = Now();
    // Limits the passes to about 70 a second. With a frame every 7 ms, the next pass comes on the
    // third frame, after 21 ms, since 14 ms is still too short. Snd_UpdateVoices itself has no
    // such limit.
    if (now - g_pool.lastTimed < Time_SecondsToTicks(0.0142857f)) return;
    g_pool.lastTimed = now;
    Snd_UpdateVoices();
}

void Snd_InstallModule() {
    // Start and stop are registered here, not called, so the pool is not running yet when this
    // returns.
    Lib_SetModuleHooks(LIB_MODULE_VOICE_POOL, Snd_Init, Snd_Shutdown);
    Resource_SetSoundHeapSource(SoundHeapSource);
    Snd_SetResourceHooks(Resource_GetGlobal());
}

void Snd_SetResourceHooks(ZQRESOURCE_GLOBAL* global) {
    // Working on a copy of the current hooks and changing three of them leaves the hooks of other
    // subsystems in place.
    RESOURCE_SUBSYSTEM_HOOKS hooks = global->hooks;
    hooks.bindSound = BindSound;
    hooks.unbindSound = UnbindSound;
    hooks.checkStreamBank = CheckStreamBank;
    ResourceGlobal_SetHooks(global, &hooks);
}

// ---------------------------------------------------------------------------------------------
// Inspection

SND_VOICE* Snd_GetVoice(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(SND_VOICE_COUNT) ? &g_pool.voices[index] : nullptr;
}

HostSoundDevice* Snd_GetDevice() { return g_pool.device; }
void Snd_SetHostBackend(int32_t backend) { g_settings.hostBackend = backend; }
void Snd_SetTickSource(SND_TICK_SOURCE source) { g_settings.tickSource = source; }
int64_t Snd_Now() { return Now(); }
double Snd_GetPlayRate(SOUND s) { return s != nullptr ? PlayRate(s) : 0.0; }
int32_t Snd_GetUpdateCounter() { return g_pool.counter; }
uint32_t Snd_CountBufferRecords(int32_t list) { return list >= 0 && list < 3 ? g_pool.lists[list].count : 0; }

void Snd_SetDebugGraphDrawer(SND_GRAPH_DRAWER drawer) { g_settings.graphDrawer = drawer; }

void Snd_DrawDebugGraph() {
    if (g_pool.graphEnable == nullptr || g_settings.graphDrawer == nullptr) return;
    // Scales the bars so that the longest data is graphScaleTarget wide: with 256 and 65536 bytes
    // the scale is 1 / 256, and 32768 bytes come out 128 wide. Starting from 1 avoids a division
    // by zero. Released voices keep their data pointers, so they still count.
    if (g_pool.graphAutoScale) {
        uint32_t longest = 1;
        for (const SND_VOICE& v : g_pool.voices)
            if (v.dataStart != nullptr && DataLength(&v) > longest) longest = DataLength(&v);
        g_pool.graphScale = g_pool.graphScaleTarget / static_cast<float>(longest);
    }
    // Room for two bars a voice with five floats each. A free voice adds one, so n can end below
    // the full size.
    float quads[SND_VOICE_COUNT * 2 * 5];
    uint32_t colours[SND_VOICE_COUNT * 2];
    uint32_t n = 0;
    auto add = [&](float x, float y, float w, uint32_t colour) {
        float* q = &quads[5 * n];
        q[0] = x;
        q[1] = y;
        q[2] = w;
        q[3] = g_pool.graphBarHeight;
        q[4] = g_pool.graphDepth;
        colours[n++] = colour;
    };
    for (uint32_t i = 0; i < SND_VOICE_COUNT; ++i) {
        const SND_VOICE& v = g_pool.voices[i];
        float y = g_pool.graphTop + static_cast<float>(i) * (g_pool.graphBarHeight + g_pool.graphRowGap);
        if (!v.inUse) {
            add(g_pool.graphLeft, y, 32.0f, 0xFF0000FFu);
            continue;
        }
        bool stopped = v.hold || v.pitch == -1.0f;
        float played = static_cast<float>(v.playCursor) * g_pool.graphScale;
        add(g_pool.graphLeft, y, played, stopped ? 0xFF800080u : 0xFFFF0000u);
        add(g_pool.graphLeft + played, y, static_cast<float>(DataLength(&v)) * g_pool.graphScale,
            stopped ? 0xFF008080u : 0xFF00FF00u);
    }
    g_settings.graphDrawer(quads, colours, n);
}
