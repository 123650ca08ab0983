/*
 * Runs cloth simulation on worker threads and brings the resulting vertices back into the frame's
 * drawing. A submit carves the job and its output out of frame memory, queues the job and records
 * an upload callback; a worker simulates and writes the vertices; the callback then copies them to
 * the vertex buffer and retires the job. Jobs without output are retired by the worker itself. The
 * queue's lock guards the two lists, while each job's atomic state tells the threads how far it
 * has come. Since jobs live in frame memory, each frame's end waits for its jobs and clears what
 * is left of them.
 */
#include "common/code/animation/clothjobs.h"

#include <cstring>
#include <new>

#include "core/debugout.h"
#include "core/ticks.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/model.h"
#include "gfx/profmarker.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

namespace {

// Process-wide state: one queue shared by the worker threads, and the counters behind the
// statistics getters.
struct CLOTH_WORKERS {
    CLOTH_QUEUE queue;
    CLOTHTHREAD_WORKER workers[CLOTH_MAX_WORKERS];
    int32_t count = 0;
    std::atomic<uint32_t> submitted{0};
    std::atomic<uint32_t> runTicks{0};  // wraps; callers take differences
};
CLOTH_WORKERS g_jobs;

// Busy: queued, or a worker has it and has not finished writing.
bool IsBusy(int32_t state) { return state >= CLOTH_JOB_QUEUED && state <= CLOTH_JOB_WRITING; }
// Unlike IsBusy this also counts a job still being filled in. Both tests rely on the numeric order
// of the job states.
bool IsUnfinished(int32_t state) { return state >= CLOTH_JOB_FILLING && state <= CLOTH_JOB_WRITING; }

// How many frames a stamp lies behind the newest; a larger age is an older job. Unsigned
// subtraction carries it over the counter's wrap: newest 2 and stamp 0xFFFFFFFF give 3. It holds
// for stamps no newer than newestStamp.
uint32_t Age(const CLOTH_QUEUE* q, uint32_t stamp) { return q->newestStamp - stamp; }

// A self-linked job is in no list, and a self-linked head is an empty list.
void LinkSelf(CLOTH_JOB* job) { job->next = job->previous = job; }

// Adding at the tail keeps each list in order of submission, oldest first, which
// ClothQueue_TakeJob relies on.
void Append(CLOTH_JOB* head, CLOTH_JOB* job)
{
    job->previous = head->previous;
    job->next = head;
    head->previous->next = job;
    head->previous = job;
}

void Unlink(CLOTH_JOB* job)
{
    job->previous->next = job->next;
    job->next->previous = job->previous;
    // Linking the job to itself lets ClothJob_Upload see that it has already left its list.
    LinkSelf(job);
}

// Under the lock.
void RetireLocked(CLOTH_QUEUE* q, CLOTH_JOB* job)
{
    Unlink(job);
    job->state.store(CLOTH_JOB_IDLE, std::memory_order_release);
    Event_Signal(&q->retired, 0);
}

// Under the lock: whether a job of frame F or earlier, matching `test`, is in either list.
template <typename TEST> bool AnyAtOrBefore(CLOTH_QUEUE* q, uint32_t stamp, TEST test)
{
    const uint32_t age = Age(q, stamp);
    for (CLOTH_JOB* head : {&q->listA, &q->listB})
        for (CLOTH_JOB* j = head->next; j != head; j = j->next)
            if (Age(q, j->frameStamp) >= age && test(j->state.load(std::memory_order_acquire))) return true;
    return false;
}

// Waits on an event a millisecond at a time: a waiter re-tests its condition after every wake,
// so a signal another waiter took costs at most that long.
void WaitBriefly(THREAD_EVENT* event) { Event_Wait(event, 1000); }

// Frame memory below the list's data top, kept clear of the commands still to come.
uint8_t* TakeFrameMemory(FRAME_SLOT* slot, uint32_t bytes, uint32_t alignment, COMMAND_LIST** listOut)
{
    COMMAND_LIST* list = slot != nullptr ? slot->defaultList : nullptr;
    while (list != nullptr && CmdList_IsImmediate(list)) list = list->next;
    if (list == nullptr || list->full) return nullptr;
    const uintptr_t top = reinterpret_cast<uintptr_t>(list->data);
    // Guards the subtraction below, which would wrap if the request were larger than the address
    // itself.
    if (top < bytes) return nullptr;
    // Rounds down, so the block can only move away from the data above it; alignment must be a
    // power of two. With top 0x10050, 0x40 bytes and alignment 128, the block starts at 0x10000.
    const uintptr_t at = (top - bytes) & ~uintptr_t(alignment - 1);
    if (at < reinterpret_cast<uintptr_t>(list->write) + CMDLIST_TAIL_BYTES + 256) return nullptr;
    // Commands grow up from write and data grows down from here, so lowering data is the whole
    // allocation. It cannot be undone for a single block.
    list->data = reinterpret_cast<uint8_t*>(at);
    if (listOut != nullptr) *listOut = list;
    return reinterpret_cast<uint8_t*>(at);
}

constexpr uint32_t kWorkerMarkers[CLOTH_MAX_WORKERS] = {CLOTH_MARKER_WORKER0, CLOTH_MARKER_WORKER1, CLOTH_MARKER_WORKER2,
                                                         CLOTH_MARKER_WORKER3};

// Callbacks carry one 32-bit argument, so the job's address travels in it and is widened again
// here.
void UploadCallback(uint32_t job) { ClothJob_Upload(reinterpret_cast<CLOTH_JOB*>(static_cast<uintptr_t>(job))); }
void WaitFrameCallback(uint32_t stamp) { ClothQueue_WaitFrame(&g_jobs.queue, stamp); }

// The palette's joints as the solver reads them: rows of three by four, enough of them.
const float* PoseJoints(const CLOTH_RESOURCE* cloth, const MATRIX_FORMAT* pose)
{
    if (pose == nullptr || pose->data == nullptr || pose->stride != PALETTE_ENTRY_BYTES) return nullptr;
    if (pose->flags & 0x200u) return nullptr;  // a dual-quaternion palette has no joint matrices
    // The bits from 18 up hold the palette's matrix count: flags of 0x00500000 mean 20 matrices,
    // enough for a cloth whose jointsNeeded is at most 20.
    if ((pose->flags >> 18) < cloth->jointsNeeded) return nullptr;
    return pose->data;
}

}  // namespace

// ---- Queue ----

CLOTH_QUEUE* ClothQueue_Get() { return &g_jobs.queue; }

void ClothQueue_Init(CLOTH_QUEUE* q)
{
    // A second call changes nothing. The flag is not read under the lock, so initialise before any
    // other thread uses the queue.
    if (q->ready) return;
    Lock_Init(&q->lock);
    Event_Create(&q->work, 1);
    Event_Create(&q->retired, 1);
    Event_Create(&q->outputReady, 1);
    LinkSelf(&q->listA);
    LinkSelf(&q->listB);
    q->newestStamp = 0;
    q->waiting = 0;
    q->stop.store(0);
    q->ready = 1;
}

// The workers must have ended before this, as it destroys the lock and events they use. Retiring
// signals an event, so the lists are emptied before the events are closed.
void ClothQueue_Shutdown(CLOTH_QUEUE* q)
{
    if (!q->ready) return;
    // Whatever is left (a frame never played) leaves the lists.
    Lock_Enter(&q->lock);
    while (q->listA.next != &q->listA) RetireLocked(q, q->listA.next);
    while (q->listB.next != &q->listB) RetireLocked(q, q->listB.next);
    Lock_Leave(&q->lock);
    Event_Close(&q->outputReady);
    Event_Close(&q->retired);
    Event_Close(&q->work);
    Lock_Destroy(&q->lock);
    q->ready = 0;
}

// Builds the job in the caller's memory without linking it into a list. That memory must be
// aligned and large enough for a CLOTH_JOB and stay untouched until the job is retired.
CLOTH_JOB* ClothJob_Prepare(void* memory, CLOTH_QUEUE* queue, uint32_t frameStamp, CLOTH_RESOURCE* cloth,
                            const MATRIX_FORMAT* pose, const VECTOR4* direction, float scale, int32_t reset, float dt,
                            CLOTH_VERTEX* output)
{
    CLOTH_JOB* job = new (memory) CLOTH_JOB{};
    LinkSelf(job);
    job->queue = queue;
    job->frameStamp = frameStamp;
    job->state.store(CLOTH_JOB_IDLE);
    job->task.cloth = cloth;
    job->task.pose = pose;
    job->task.vertexBuffer = nullptr;
    job->task.output = output;
    job->task.scale = scale;
    // Without a direction the cloth falls straight down along -y. The w is cleared afterwards
    // because Cloth_Step expects 0 there.
    job->task.direction = direction != nullptr ? *direction : VECTOR4{0.0f, -1.0f, 0.0f, 0.0f};
    job->task.direction.w = 0.0f;
    job->task.reset = reset;
    job->task.dt = dt;
    job->state.store(CLOTH_JOB_FILLING);
    return job;
}

void ClothQueue_Enqueue(CLOTH_QUEUE* q, CLOTH_JOB* job)
{
    Lock_Enter(&q->lock);
    // Ages are measured from this stamp, so jobs have to be queued in frame order.
    q->newestStamp = job->frameStamp;
    job->state.store(CLOTH_JOB_QUEUED, std::memory_order_release);
    // Jobs with output go to list A and wait there for their upload; the others go to list B,
    // where the worker retires them.
    Append(job->task.output != nullptr ? &q->listA : &q->listB, job);
    Event_Signal(&q->work, 0);
    Lock_Leave(&q->lock);
}

// Hands out the oldest queued job that no running job of an earlier frame holds back. With wait
// set, null means the queue is stopping; without it, null means nothing can be started right now.
CLOTH_JOB* ClothQueue_TakeJob(CLOTH_QUEUE* q, int32_t wait)
{
    Lock_Enter(&q->lock);
    for (;;) {
        CLOTH_JOB* a = nullptr;
        CLOTH_JOB* b = nullptr;
        // The lists are ordered oldest first, so the first queued job found is the oldest one in
        // its list.
        for (CLOTH_JOB* j = q->listA.next; j != &q->listA && a == nullptr; j = j->next)
            if (j->state.load(std::memory_order_acquire) == CLOTH_JOB_QUEUED) a = j;
        for (CLOTH_JOB* j = q->listB.next; j != &q->listB && b == nullptr; j = j->next)
            if (j->state.load(std::memory_order_acquire) == CLOTH_JOB_QUEUED) b = j;
        CLOTH_JOB* candidate = a;
        // The older of the two wins and a tie goes to list A: with newest stamp 10, a job of frame
        // 9 in list B (age 1) goes before one of frame 10 in list A (age 0).
        if (candidate == nullptr || (b != nullptr && Age(q, b->frameStamp) > Age(q, a->frameStamp))) candidate = b;
        if (candidate != nullptr) {
            // No job of an earlier frame may still be running while this one starts: a cloth then
            // never has two jobs at once.
            const uint32_t age = Age(q, candidate->frameStamp);
            bool blocked = false;
            // Ends at the first job no older than the candidate, since none after it can be older.
            // A job that is READY does not block, because the worker has finished with its cloth.
            for (CLOTH_JOB* head : {&q->listA, &q->listB})
                for (CLOTH_JOB* j = head->next; j != head && Age(q, j->frameStamp) > age && !blocked; j = j->next) {
                    const int32_t s = j->state.load(std::memory_order_acquire);
                    if (s >= CLOTH_JOB_TAKEN && s <= CLOTH_JOB_WRITING) blocked = true;
                }
            if (!blocked) {
                // Marked while the lock is still held, so two workers cannot take the same job.
                candidate->state.store(CLOTH_JOB_TAKEN, std::memory_order_release);
                Lock_Leave(&q->lock);
                return candidate;
            }
        }
        // A blocked candidate also ends up here. A worker that does not wait may leave it, because
        // the one running the blocking job looks again when that job is done.
        if (!wait || q->stop.load()) {
            Lock_Leave(&q->lock);
            return nullptr;
        }
        // Counted under the lock, so Cloth_StopWorkers knows how many workers still have to be
        // woken.
        ++q->waiting;
        Lock_Leave(&q->lock);
        // The lock is released first, or nobody could queue a job. A signal given in between is
        // not lost, because the event stays set until a waiter takes it.
        Event_Wait(&q->work, THREAD_WAIT_FOREVER);
        Lock_Enter(&q->lock);
        --q->waiting;
    }
}

void ClothQueue_RunJob(CLOTH_JOB* job)
{
    // Kept in a local because the job may be retired and its memory reused as soon as its final
    // state is published; after that only q is used.
    CLOTH_QUEUE* q = job->queue;
    CLOTH_TASK* t = &job->task;
    const int64_t start = Time_ReadTicks();
    job->state.store(CLOTH_JOB_SIMULATING, std::memory_order_release);
    // Checked again at run time, so the palette must stay valid until the job has run. If it does
    // not fit, simulation and writing are skipped but the states still advance, so nobody waits
    // forever.
    const float* joints = PoseJoints(t->cloth, t->pose);
    if (joints != nullptr) {
        // A reset job is also stepped, so the frame that places the cloth on the pose advances it
        // by dt as well.
        if (t->reset) Cloth_Reset(t->cloth, joints, t->scale);
        Cloth_Step(t->cloth, &t->direction, t->dt, joints, t->scale);
    }
    job->state.store(CLOTH_JOB_SIMULATED, std::memory_order_release);
    if (t->output != nullptr) {
        job->state.store(CLOTH_JOB_WRITING, std::memory_order_release);
        if (joints != nullptr) Cloth_WriteVertices(t->cloth, t->output);
        g_jobs.runTicks.fetch_add(static_cast<uint32_t>(Time_ReadTicks() - start), std::memory_order_relaxed);
        // Hands the job to the upload. The release store pairs with the acquire load there, which
        // makes the written vertices visible before the state is.
        job->state.store(CLOTH_JOB_READY, std::memory_order_release);
        Event_Signal(&q->outputReady, 0);
        Event_Signal(&q->retired, 0);  // the frame's wait looks for jobs still running
    } else {
        g_jobs.runTicks.fetch_add(static_cast<uint32_t>(Time_ReadTicks() - start), std::memory_order_relaxed);
        job->state.store(CLOTH_JOB_RETIRING, std::memory_order_release);
        Lock_Enter(&q->lock);
        // No upload is recorded for a job without output, so the worker takes it off the list
        // here.
        RetireLocked(q, job);
        Lock_Leave(&q->lock);
    }
    // A later frame's job may start now.
    Event_Signal(&q->work, 0);
}

// Plays from the command list, waits for the worker if need be, copies the vertices and retires
// the job. Until then the job and its output must stay in place.
void ClothJob_Upload(CLOTH_JOB* job)
{
    if (job == nullptr || job->task.output == nullptr) return;
    CLOTH_QUEUE* q = job->queue;
    for (;;) {
        const int32_t s = job->state.load(std::memory_order_acquire);
        if (s == CLOTH_JOB_READY) break;
        // Retired already: the frame's end took it, as its upload could not be recorded.
        if (!IsUnfinished(s)) return;
        Prof_BeginMarker(CLOTH_MARKER_UPLOAD_WAIT, job->frameStamp);
        WaitBriefly(&q->outputReady);
        Prof_EndMarker(CLOTH_MARKER_UPLOAD_WAIT, job->frameStamp);
    }
    // Filled in by Cloth_DrawMesh while the frame is recorded, after the job was queued. The
    // workers do not read it.
    STREAM* stream = job->task.vertexBuffer;
    HostGfxVertexBuffer* buffer = VertexBuffer_GetDevice(stream);
    if (buffer != nullptr) {
        void* at = nullptr;
        if (HostGfx_VertexBufferLock(buffer, 0, 0, &at, HOSTGFX_LOCK_DISCARD) == HOSTGFX_OK && at != nullptr) {
            // Never more than the output holds, whatever the buffer's size.
            uint32_t bytes = stream->byteSize;
            const uint32_t produced = 36 * Cloth_VertexCount(job->task.cloth);
            // With 100 vertices the output holds 3600 bytes: a larger buffer receives just those,
            // a smaller one only what fits.
            if (bytes > produced) bytes = produced;
            std::memcpy(at, job->task.output, bytes);
            HostGfx_VertexBufferUnlock(buffer);
        }
    }
    job->state.store(CLOTH_JOB_RETIRING, std::memory_order_release);
    Lock_Enter(&q->lock);
    // A job linked to itself has already been retired and must not be retired twice.
    if (job->next != job) RetireLocked(q, job);
    Lock_Leave(&q->lock);
}

// Blocks until no job of this frame or an earlier one is unfinished, then retires what remains, so
// that the frame's memory can be reused.
void ClothQueue_WaitFrame(CLOTH_QUEUE* q, uint32_t stamp)
{
    if (!q->ready) return;
    Prof_BeginMarker(CLOTH_MARKER_FRAME_WAIT, stamp);
    Lock_Enter(&q->lock);
    while (AnyAtOrBefore(q, stamp, IsUnfinished)) {
        // Workers need the lock to retire a job, so holding it during the wait would keep the
        // condition from ever changing.
        Lock_Leave(&q->lock);
        WaitBriefly(&q->retired);
        Lock_Enter(&q->lock);
    }
    // What is left has its vertices but no upload to take them: it goes with the frame.
    const uint32_t age = Age(q, stamp);
    for (CLOTH_JOB* head : {&q->listA, &q->listB})
        for (CLOTH_JOB* j = head->next; j != head;) {
            // Read before retiring, which links j to itself and would turn the walk into an
            // endless loop.
            CLOTH_JOB* next = j->next;
            if (Age(q, j->frameStamp) >= age) RetireLocked(q, j);
            j = next;
        }
    Lock_Leave(&q->lock);
    Prof_EndMarker(CLOTH_MARKER_FRAME_WAIT, stamp);
}

// Counts any job still in a list, whatever its state, so one that merely waits for its upload is
// pending too.
int32_t ClothQueue_HasPending(CLOTH_QUEUE* q, uint32_t stamp)
{
    if (!q->ready) return 0;
    Lock_Enter(&q->lock);
    const bool pending = AnyAtOrBefore(q, stamp, [](int32_t) { return true; });
    Lock_Leave(&q->lock);
    return pending ? 1 : 0;
}

void ClothQueue_OnFrameEnd()
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr) return;
    const uint32_t stamp = static_cast<uint32_t>(slot->frame);
    // The last list that records plays after every upload of the frame.
    COMMAND_LIST* last = nullptr;
    for (COMMAND_LIST* l = slot->firstList; l != nullptr; l = l->next)
        if (!CmdList_IsImmediate(l) && !l->full) last = l;
    if (last != nullptr) {
        // The recorder reports a command it could not fit through this counter. If the count has
        // not moved, the callback is in the list and the waiting is left to it.
        const uint32_t dropped = last->droppedCommands;
        CmdList_RecordLostDeviceCallback(last, WaitFrameCallback, stamp);
        if (last->droppedCommands == dropped) return;
    }
    // Nothing will wait on the pusher: wait here, before the frame's memory can be reused.
    ClothQueue_WaitFrame(&g_jobs.queue, stamp);
}

// ---- Workers ----

uint32_t CLOTHTHREAD_WORKER::Run(uint32_t processor, uint32_t queue)
{
    Os_SetCurrentThreadIdealProcessor(static_cast<int32_t>(processor));
    CLOTH_QUEUE* q = reinterpret_cast<CLOTH_QUEUE*>(static_cast<uintptr_t>(queue));
    auto run = [this](CLOTH_JOB* job) {
        // Copied before the run, because the job's memory may be reused by the time the end marker
        // is written.
        const uint32_t stamp = job->frameStamp;
        Prof_BeginMarker(marker, stamp);
        ClothQueue_RunJob(job);
        Prof_EndMarker(marker, stamp);
    };
    while (!q->stop.load()) {
        CLOTH_JOB* job = ClothQueue_TakeJob(q, 1);
        if (job == nullptr) break;
        run(job);
    }
    // Stopping: run what is still queued, then end.
    while (CLOTH_JOB* job = ClothQueue_TakeJob(q, 0)) run(job);
    return 0;
}

// Starts one worker per distinct processor. Entries of -1, repeats and anything beyond
// CLOTH_MAX_WORKERS are skipped: {2, -1, 2, 3} gives two workers, on 2 and 3.
int32_t Cloth_StartWorkers(int32_t count, const int32_t* processors)
{
    // Every frame's end waits for its jobs (the renderer refuses a second entry).
    Gfx_AddEndFrameCallback(ClothQueue_OnFrameEnd, 1);
    if (g_jobs.count > 0) return 1;
    CLOTH_QUEUE* q = &g_jobs.queue;
    ClothQueue_Init(q);
    static const struct {
        uint32_t id;
        const char16_t* name;
    } kMarkers[] = {{CLOTH_MARKER_WORKER0, u"Cloth0"},       {CLOTH_MARKER_WORKER1, u"Cloth1"},
                    {CLOTH_MARKER_UPLOAD_WAIT, u"ClsGpuStall"}, {CLOTH_MARKER_FRAME_WAIT, u"ClsDLBlk"},
                    {CLOTH_MARKER_WORKER2, u"Cloth2"},       {CLOTH_MARKER_WORKER3, u"Cloth3"}};
    for (const auto& m : kMarkers) Prof_RegisterMarker(m.id, m.name);
    int32_t distinct[CLOTH_MAX_WORKERS];
    int32_t n = 0;
    for (int32_t i = 0; processors != nullptr && i < count; ++i) {
        const int32_t p = processors[i];
        if (p == -1) continue;
        bool seen = false;
        for (int32_t k = 0; k < n; ++k) seen = seen || distinct[k] == p;
        if (!seen && n < CLOTH_MAX_WORKERS) distinct[n++] = p;
    }
    // Without a usable entry, or without a list at all, one worker runs on processor 0.
    if (n == 0) distinct[n++] = 0;
    for (int32_t i = 0; i < n; ++i) {
        CLOTHTHREAD_WORKER* w = &g_jobs.workers[i];
        // Processor and marker are set before the thread is created, as the new thread may read
        // its marker at once.
        w->processor = distinct[i];
        w->marker = kWorkerMarkers[i];
        if (Thread_Create(w, "cloth", static_cast<uint32_t>(distinct[i]), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(q)), 0,
                          CLOTH_WORKER_STACK_BYTES, 0))
            ++g_jobs.count;
        else
            w->processor = -1;
    }
    // Also returned when no thread could be created; the count is then 0 and Cloth_SubmitJob
    // refuses each job.
    return 1;
}

void Cloth_StopWorkers()
{
    CLOTH_QUEUE* q = &g_jobs.queue;
    if (!q->ready) return;
    // Recorded uploads may still be waiting for output, so they are played out while the workers
    // are running.
    Gfx_WaitForPusher();
    Gfx_RemoveEndFrameCallback(ClothQueue_OnFrameEnd);
    Lock_Enter(&q->lock);
    // Set under the lock, so a worker either sees the flag before it starts to wait or is already
    // counted in waiting.
    q->stop.store(1);
    Lock_Leave(&q->lock);
    // Wake every waiting worker: each signal of the auto-reset event wakes one.
    for (;;) {
        Lock_Enter(&q->lock);
        const int32_t waiting = q->waiting;
        Lock_Leave(&q->lock);
        if (waiting <= 0) break;
        Event_Signal(&q->work, 0);
        // Serves as a short pause that gives the woken worker time to lower the count before it is
        // read again.
        WaitBriefly(&q->retired);
    }
    for (int32_t i = 0; i < CLOTH_MAX_WORKERS; ++i) {
        CLOTHTHREAD_WORKER* w = &g_jobs.workers[i];
        // Slots without a handle never got a thread, so there is nothing to join.
        if (w->handle != nullptr) {
            Thread_Join(w, nullptr);
            Thread_CloseHandle(w);
        }
        w->processor = -1;
    }
    g_jobs.count = 0;
    ClothQueue_Shutdown(q);
}

int32_t Cloth_GetWorkerCount() { return g_jobs.count; }

uint32_t Cloth_GetSubmittedJobCount() { return g_jobs.submitted.load(std::memory_order_relaxed); }
uint32_t Cloth_GetRunTicks() { return g_jobs.runTicks.load(std::memory_order_relaxed); }

int32_t Cloth_GetWorkerProcessor(int32_t worker)
{
    return worker >= 0 && worker < g_jobs.count ? g_jobs.workers[worker].processor : -1;
}

// ---- Submit, draw and wait ----

CLOTH_TASK* Cloth_SubmitJob(CLOTH_RESOURCE* cloth, const MATRIX_FORMAT* pose, const VECTOR4* direction, float scale,
                            int32_t reset, float dt, int32_t withOutput)
{
    if (cloth == nullptr || g_jobs.count == 0 || PoseJoints(cloth, pose) == nullptr) return nullptr;
    if (cloth->current == 0 || cloth->previous == 0) return nullptr;
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr) return nullptr;
    COMMAND_LIST* list = nullptr;
    CLOTH_VERTEX* output = nullptr;
    if (withOutput && Cloth_VertexCount(cloth) > 0) {
        const uint32_t bytes = (Cloth_OutputSize(cloth) + 63u) & ~63u;
        output = reinterpret_cast<CLOTH_VERTEX*>(TakeFrameMemory(slot, bytes, CLOTH_OUTPUT_ALIGNMENT, &list));
        if (output == nullptr) return nullptr;
    }
    // Asks for the list only if the output has not set it already, so the upload is recorded in
    // the list that holds the vertices.
    void* memory = TakeFrameMemory(slot, sizeof(CLOTH_JOB), 16, list == nullptr ? &list : nullptr);
    if (memory == nullptr) return nullptr;
    // The stamp is the slot's frame number, the same one ClothQueue_OnFrameEnd waits on.
    CLOTH_JOB* job = ClothJob_Prepare(memory, &g_jobs.queue, static_cast<uint32_t>(slot->frame), cloth, pose, direction,
                                      scale, reset, dt, output);
    ClothQueue_Enqueue(&g_jobs.queue, job);
    g_jobs.submitted.fetch_add(1, std::memory_order_relaxed);
    if (output != nullptr) CmdList_RecordLostDeviceCallback(list, UploadCallback, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(job)));
    // The task lies inside the job in frame memory, so the pointer is good for this frame only.
    return &job->task;
}

// Hands the mesh's first stream to the job's upload, then draws. This has to happen before the
// recorded upload plays, as that is when the stream is read.
void Cloth_DrawMesh(MODEL_INSTANCE* model, const MATRIX_FORMAT* palette, CLOTH_TASK* task)
{
    SCENE_NODE* node = model != nullptr && model->nodes != nullptr && model->nodeCount > 0 ? &model->nodes[0] : nullptr;
    if (node == nullptr || node->mesh == nullptr) return;
    SKELETON* mesh = node->mesh;
    if (task != nullptr && task->output != nullptr && mesh->groupCount > 0 && mesh->groups != nullptr &&
        (mesh->groups[0].set.countWord & 0xFFFFu) > 0) {
        // Only a stream laid out for the cloth's vertices takes them; any other mesh is drawn as
        // it is skinned.
        STREAM* stream = &mesh->groups[0].set.streams[0];
        // Both sizes must match exactly: for 100 vertices, a stride of 36 and 3600 bytes.
        if (stream->stride == sizeof(CLOTH_VERTEX) && stream->byteSize == sizeof(CLOTH_VERTEX) * Cloth_VertexCount(task->cloth))
            task->vertexBuffer = stream;
    }
    if (palette != nullptr) Skeleton_DrawWithMaterials(mesh, palette, node->materials, node->morphWeights, 0);
}

// Returns 0 at once if no job of this frame or earlier is listed, and 1 after waiting.
int32_t Cloth_WaitForJobs(uint32_t frameStamp)
{
    CLOTH_QUEUE* q = &g_jobs.queue;
    if (!ClothQueue_HasPending(q, frameStamp)) return 0;
    Gfx_WaitForPusher();
    // A job of the frame still being recorded has not reached the pusher: wait for the job itself.
    Lock_Enter(&q->lock);
    // Tests IsBusy, so the wait ends once the workers are done; jobs that are READY may remain in
    // the list until their upload.
    while (AnyAtOrBefore(q, frameStamp, IsBusy)) {
        Lock_Leave(&q->lock);
        WaitBriefly(&q->retired);
        Lock_Enter(&q->lock);
    }
    Lock_Leave(&q->lock);
    return 1;
}
