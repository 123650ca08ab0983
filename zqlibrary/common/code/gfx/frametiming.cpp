/*
 * Records when parts of each frame begin and end, and holds frames to a steady rate. Stamps arrive
 * by row and frame number and go into a ring of frame records guarded by one lock; a frame number
 * the ring doesn't hold takes over the oldest record. Pacing keeps one interval and one busy flag
 * per requester, folds them into combined values after each change, and applies the combined
 * interval in an end-frame callback. That callback does nothing until the fixed rate is switched
 * on.
 */
#include "gfx/frametiming.h"

#include <cstring>

#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/device.h"

namespace {

FRAME_TIMING s_recorder;
FRAME_PACING s_pacing;

const char16_t* const kRowLabels[6] = {u"CpuUpdate", u"CpuWait", u"CpuRender", u"D3DPush", u"D3DPrsnt", u"D3DWait"};

// Null labels are skipped. "CpuUpdate" has 9 characters, so the default labels give a width of 72.
// Callers hold the recorder's lock, because the labels are read here.
void ComputeLabelWidth(FRAME_TIMING* recorder) {
    int32_t longest = 0;
    for (int32_t i = 0; i < FRAME_TIMING_ROWS; ++i) {
        const char16_t* text = recorder->labels[i];
        if (text == nullptr) continue;
        int32_t n = 0;
        while (text[n] != 0) ++n;
        if (n > longest) longest = n;
    }
    recorder->labelWidth = 8 * longest;
}

// Starts the recorder in the library's init run.
class ZQGFXPIPELINE_INIT : public ZQLIBRARY::INIT_FUNCTION {
public:
    ZQGFXPIPELINE_INIT() { Lib_RegisterInitFunction(this, 0); }
    void Run() override { FrameTiming_Init(&s_recorder); }
};
ZQGFXPIPELINE_INIT s_pipelineInit;

}  // namespace

FRAME_TIMING* FrameTiming_Get() {
    // Covers callers that come before the init run. The recorder is a zeroed static, so ready
    // starts at 0.
    if (!s_recorder.ready) FrameTiming_Init(&s_recorder);
    return &s_recorder;
}

void FrameTiming_Init(FRAME_TIMING* recorder) {
    // The lock is made just once, so running Init again puts the defaults back without remaking
    // it.
    if (!recorder->lock.initialised) Lock_Init(&recorder->lock);
    Lock_Enter(&recorder->lock);
    for (int32_t i = 0; i < FRAME_TIMING_FRAMES; ++i) {
        FRAME_TIMING_FRAME* f = &recorder->frames[i];
        // The modulo closes the ring: record 7 links back to record 0.
        f->next = &recorder->frames[(i + 1) % FRAME_TIMING_FRAMES];
        f->frame = FRAME_TIMING_FIRST_NUMBER + i;
        std::memset(f->rows, 0, sizeof(f->rows));
    }
    recorder->oldest = &recorder->frames[0];
    recorder->x = 16.0f;
    recorder->y = 128.0f;
    recorder->scale = 3.0f;
    // Rows 6 to 12 start without a label and get one through FrameTiming_SetLabel.
    for (int32_t i = 0; i < FRAME_TIMING_ROWS; ++i) recorder->labels[i] = i < 6 ? kRowLabels[i] : nullptr;
    ComputeLabelWidth(recorder);
    recorder->visible = 0;
    recorder->ready = 1;
    Lock_Leave(&recorder->lock);
}

void FrameTiming_Stamp(FRAME_TIMING* recorder, int32_t row, int32_t frame, int32_t begin) {
    // The clock is read before the lock is entered, so time spent waiting for the lock doesn't
    // shift the stamp.
    int64_t ticks = Time_ReadTicks();
    Lock_Enter(&recorder->lock);
    FRAME_TIMING_FRAME* record = recorder->oldest;
    do {
        if (record->frame == frame) break;
        record = record->next;
    } while (record != recorder->oldest);
    if (record->frame != frame) {
        // The ring holds no record of this frame: the oldest is taken for it.
        record = recorder->oldest;
        // Moving oldest on makes the record just taken the last in line for reuse.
        recorder->oldest = record->next;
        std::memset(record->rows, 0, sizeof(record->rows));
        record->frame = frame;
    }
    if (row >= 0 && row < FRAME_TIMING_ROWS) {
        FRAME_TIMING_ROW* r = &record->rows[row];
        if (begin) {
            // The first begin of a frame is kept. With begin 100, end 150, begin 180, end 220, the
            // row holds begin 100, end 220 and paused 30, which leaves 90 ticks of work.
            if (!(r->flags & FRAME_ROW_BEGUN)) {
                r->begin = ticks;
                r->flags |= FRAME_ROW_BEGUN;
            }
            if (r->flags & FRAME_ROW_ENDED) {
                r->paused += ticks - r->lastEnd;
                r->flags &= ~FRAME_ROW_ENDED;
            }
        } else if (r->flags & FRAME_ROW_BEGUN) {
            // An end counts only after a begin; repeated ends move the end forward.
            r->flags |= FRAME_ROW_ENDED;
            r->end = ticks;
            r->lastEnd = ticks;
        }
    }
    Lock_Leave(&recorder->lock);
}

void FrameTiming_Begin(int32_t row, int32_t frame) { FrameTiming_Stamp(FrameTiming_Get(), row, frame, 1); }
void FrameTiming_End(int32_t row, int32_t frame) { FrameTiming_Stamp(FrameTiming_Get(), row, frame, 0); }

// Searches without the lock, and a later stamp can reuse the record returned.
const FRAME_TIMING_FRAME* FrameTiming_Find(const FRAME_TIMING* recorder, int32_t frame) {
    for (int32_t i = 0; i < FRAME_TIMING_FRAMES; ++i)
        if (recorder->frames[i].frame == frame) return &recorder->frames[i];
    return nullptr;
}

void FrameTiming_SetLabel(int32_t row, const char16_t* text) {
    if (row < 0 || row >= FRAME_TIMING_ROWS) return;
    FRAME_TIMING* recorder = FrameTiming_Get();
    Lock_Enter(&recorder->lock);
    // The pointer is kept, not the text, so the string must outlive its use here.
    recorder->labels[row] = text;
    ComputeLabelWidth(recorder);
    Lock_Leave(&recorder->lock);
}

void FrameTiming_SetPlacement(float x, float y, float scale) {
    FRAME_TIMING* recorder = FrameTiming_Get();
    recorder->x = x;
    recorder->y = y;
    recorder->scale = scale;
}

int32_t FrameTiming_IsVisible() { return FrameTiming_Get()->visible; }

int32_t FrameTiming_SetVisible(int32_t visible) {
    FRAME_TIMING* recorder = FrameTiming_Get();
    int32_t previous = recorder->visible;
    recorder->visible = visible != 0;
    return previous;
}

void Gfx_SetTimingRow(int32_t index, int64_t ticks) {
    // These six rows live in the device's stamps, apart from the recorder's rows.
    if (index < 0 || index > 5) return;
    GFX_DEVICE* device = Gfx_GetDevice();
    device->stamps.extraRow[index] = ticks;
    device->stamps.extraRowSet[index] = 1;
}

// ---------------------------------------------------------------------------------------------
// Pacing

FRAME_PACING* FramePacing_Get() { return &s_pacing; }

// The slowest requester wins, with 1 as the floor: requests of 1, 2 and 4 combine to 4. One busy
// requester makes the whole busy.
void FramePacing_Recompute(FRAME_PACING* pacing) {
    int32_t interval = 1;
    int32_t busy = 0;
    for (int32_t i = 0; i < FRAME_PACING_REQUESTERS; ++i) {
        if (pacing->interval[i] > interval) interval = pacing->interval[i];
        if (pacing->busy[i]) busy = 1;
    }
    pacing->combinedInterval = interval;
    pacing->combinedBusy = busy;
}

void FramePacing_Init() {
    Gfx_AddEndFrameCallback(&FramePacing_Wait, 1);
    for (int32_t i = 0; i < FRAME_PACING_REQUESTERS; ++i) {
        s_pacing.interval[i] = 1;
        s_pacing.busy[i] = 0;
    }
    s_pacing.fixedRate = 0;
    s_pacing.framePeriod = Gfx_GetFrameTime();
    s_pacing.lastTick = 0;
    FramePacing_Recompute(&s_pacing);
}

void FramePacing_Shutdown() {
    // The callback goes first, so that it doesn't run on cleared state.
    Gfx_RemoveEndFrameCallback(&FramePacing_Wait);
    std::memset(&s_pacing, 0, sizeof(s_pacing));
}

void FramePacing_RequestInterval(int32_t requester, int32_t interval, int32_t busy) {
    if (requester < 0 || requester >= FRAME_PACING_REQUESTERS) return;
    s_pacing.interval[requester] = interval;
    s_pacing.busy[requester] = busy;
    FramePacing_Recompute(&s_pacing);
}

void FramePacing_EnableFixedRate() {
    if (s_pacing.fixedRate) return;
    s_pacing.fixedRate = 1;
    uint32_t bits = 0x3C888889u;  // exactly 1/60 s
    std::memcpy(&s_pacing.framePeriod, &bits, sizeof(bits));
    // Zero makes the next wait just note the time instead of measuring from an old frame.
    s_pacing.lastTick = 0;
    FramePacing_Recompute(&s_pacing);
}

void FramePacing_DisableFixedRate() {
    if (!s_pacing.fixedRate) return;
    s_pacing.fixedRate = 0;
    s_pacing.framePeriod = Gfx_GetFrameTime();
    FramePacing_Recompute(&s_pacing);
}

int32_t FramePacing_IsBusy() { return s_pacing.combinedBusy; }
int32_t FramePacing_GetInterval() { return s_pacing.combinedInterval; }
float FramePacing_GetFrameTime() { return s_pacing.framePeriod; }

// Spins on the clock until the frame is due. A combined interval of 2 holds frames about 1/30 s
// apart.
void FramePacing_Wait() {
    if (!s_pacing.fixedRate) return;
    int64_t now = Time_ReadTicks();
    if (s_pacing.lastTick != 0) {
        int64_t due = Time_SecondsToTicks(1.0f / 60.0f) * s_pacing.combinedInterval;
        while (now - s_pacing.lastTick < due) now = Time_ReadTicks();
    }
    // The next frame is measured from the real time, not the due time, so a late frame isn't made
    // up by shorter ones.
    s_pacing.lastTick = now;
}
