// Cloth jobs: while the main thread records a frame, each cloth piece is handed to one to four
// cloth workers as a job; the render (pusher) thread copies a job's vertices into the mesh's
// vertex buffer when it plays the mesh's commands, and at the end of the frame's lists it waits
// until every cloth job of that frame has finished. Job records and vertex outputs live in the
// frame memory of the command lists they were submitted with.
#pragma once

#include <atomic>
#include <cstdint>

#include "common/code/animation/cloth.h"
#include "core/thread.h"

struct MATRIX_FORMAT;
struct MODEL_INSTANCE;
struct STREAM;
struct CLOTH_QUEUE;

// What the solver reads of a job.
struct CLOTH_TASK {
    CLOTH_RESOURCE* cloth;       // a resource used in place or an instance
    const MATRIX_FORMAT* pose;   // the skinning palette: joint matrices of three rows of four floats
    STREAM* vertexBuffer;        // set by Cloth_DrawMesh: the stream the upload fills
    CLOTH_VERTEX* output;        // frame memory for V vertices, or null
    float scale;
    uint32_t spare[3];
    VECTOR4 direction;  // acceleration direction
    int32_t reset;
    float dt;
};

enum CLOTH_JOB_STATE : int32_t {
    CLOTH_JOB_IDLE = 1,       // fresh or retired: in no list
    CLOTH_JOB_FILLING = 2,
    CLOTH_JOB_QUEUED = 3,
    CLOTH_JOB_TAKEN = 4,
    CLOTH_JOB_SIMULATING = 5,
    CLOTH_JOB_SIMULATED = 6,
    CLOTH_JOB_WRITING = 7,
    CLOTH_JOB_READY = 8,      // vertices written, waiting for the upload
    CLOTH_JOB_RETIRING = 9,
};

struct alignas(16) CLOTH_JOB {
    CLOTH_JOB* next;
    CLOTH_JOB* previous;
    CLOTH_QUEUE* queue;
    uint32_t spare;
    CLOTH_TASK task;
    uint32_t frameStamp;
    std::atomic<int32_t> state;  // CLOTH_JOB_STATE; written by whichever thread owns the job
};

// Profiler marker ids of the cloth threads: worker n times its jobs with its own.
enum : uint32_t {
    CLOTH_MARKER_WORKER0 = 6,
    CLOTH_MARKER_WORKER1 = 7,
    CLOTH_MARKER_FRAME_WAIT = 8,   // "ClsDLBlk": the pusher waits for a frame's jobs
    CLOTH_MARKER_UPLOAD_WAIT = 9,  // "ClsGpuStall": the pusher waits for a job's vertices
    CLOTH_MARKER_WORKER2 = 10,
    CLOTH_MARKER_WORKER3 = 11,
};

enum : int32_t { CLOTH_MAX_WORKERS = 4 };
// The step keeps its targets on the worker's stack.
enum : uint32_t { CLOTH_WORKER_STACK_BYTES = 256 * 1024 };

struct CLOTH_QUEUE {
    THREAD_LOCK lock;
    THREAD_EVENT work;
    THREAD_EVENT retired;
    THREAD_EVENT outputReady;
    uint32_t newestStamp;
    CLOTH_JOB listA;  // sentinel: jobs with an output buffer, in submission order
    CLOTH_JOB listB;  // sentinel: jobs without one
    int32_t waiting;  // workers blocked on the work event
    std::atomic<int32_t> stop;
    int32_t ready;    // the lock and events exist
};

class CLOTHTHREAD_WORKER : public ZQTHREAD {
public:
    uint32_t Run(uint32_t processor, uint32_t queue) override;
    int32_t processor = -1;
    uint32_t marker = CLOTH_MARKER_WORKER0;  // the profiler marker its jobs are timed by
};

// ---- The program's interface ----

// One worker per distinct processor of the `count` settings (-1 names none), at least one (on
// processor 0) and at most four. Returns 1.
int32_t Cloth_StartWorkers(int32_t count, const int32_t* processors);
// Waits for the pusher, runs what is queued, stops and joins the workers; nothing when none run.
void Cloth_StopWorkers();
int32_t Cloth_GetWorkerCount();
int32_t Cloth_GetWorkerProcessor(int32_t worker);  // -1 past the count

// On the main thread between frame begin and end: a job for the cloth on the pose (the palette
// must hold the joints the cloth's skin names). With output the worker also writes the vertices,
// which the mesh's upload (Cloth_DrawMesh) copies. Null, and nothing queued, when no worker runs,
// no frame is open, the frame memory has no room or the pose does not fit the cloth.
CLOTH_TASK* Cloth_SubmitJob(CLOTH_RESOURCE* cloth, const MATRIX_FORMAT* pose, const VECTOR4* direction, float scale,
                            int32_t reset, float dt, int32_t withOutput);
// Records the draw of the model's first mesh; with a task whose vertices fit that mesh's vertex
// stream, the upload fills that stream first.
void Cloth_DrawMesh(MODEL_INSTANCE* model, const MATRIX_FORMAT* palette, CLOTH_TASK* task);
// When a job of that frame or an earlier one is still running or queued: waits for the pusher and
// for those jobs, and returns 1; otherwise 0 at once. A cloth buffer may be freed afterwards.
int32_t Cloth_WaitForJobs(uint32_t frameStamp);
// Jobs queued since the program started (a diagnostic count).
uint32_t Cloth_GetSubmittedJobCount();
// Engine ticks the workers have spent running jobs, summed and wrapping at 32 bits (a diagnostic:
// take the difference of two readings).
uint32_t Cloth_GetRunTicks();

// ---- The queue's own steps (the program calls them through the above) ----

void ClothQueue_Init(CLOTH_QUEUE* queue);
void ClothQueue_Shutdown(CLOTH_QUEUE* queue);
CLOTH_QUEUE* ClothQueue_Get();
// Fills and enqueues a job in caller memory (the submit takes it from the frame).
void ClothQueue_Enqueue(CLOTH_QUEUE* queue, CLOTH_JOB* job);
CLOTH_JOB* ClothJob_Prepare(void* memory, CLOTH_QUEUE* queue, uint32_t frameStamp, CLOTH_RESOURCE* cloth,
                            const MATRIX_FORMAT* pose, const VECTOR4* direction, float scale, int32_t reset, float dt,
                            CLOTH_VERTEX* output);
// The oldest job that may start (list A first on equal age), or null; with `wait` it blocks until
// one may start or the queue stops.
CLOTH_JOB* ClothQueue_TakeJob(CLOTH_QUEUE* queue, int32_t wait);
void ClothQueue_RunJob(CLOTH_JOB* job);
// On the pusher: the job's vertices into its stream, then the job retires.
void ClothJob_Upload(CLOTH_JOB* job);
// On the pusher at the end of frame F's lists: waits until no job of F or earlier runs, then
// retires those whose vertices nobody took.
void ClothQueue_WaitFrame(CLOTH_QUEUE* queue, uint32_t frameStamp);
// 1 when a job of that frame or earlier is still in a list.
int32_t ClothQueue_HasPending(CLOTH_QUEUE* queue, uint32_t frameStamp);
// The renderer's frame-end callback: records the wait for the closing frame's jobs.
void ClothQueue_OnFrameEnd();
