// Worker threads for the rasterizer: one pool per process, like the cores it stands for. A
// dispatch hands out job numbers through one counter; the caller works too, so a dispatch of
// one thread never wakes anybody.
#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "host/gfx/gfx_raster_local.h"
#include "host/os/os.h"

namespace {

// A worker that has just finished looks for the next dispatch this long before it sleeps: the
// dispatches of one run of draws follow each other within microseconds, nearer than a wake-up
// through the kernel, while a longer gap (the game's own work between passes) is slept through
// rather than burnt on cores other processes want. The budget is time, not a count of pauses,
// whose length differs tenfold between processors.
enum : int64_t { SPIN_NANOSECONDS = 20000 };

int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Pauses until done() holds or the spin budget is spent (the clock read every few pauses);
// whether done() held.
template <typename Done>
bool SpinUntil(Done done) {
  const int64_t end = NowNanoseconds() + SPIN_NANOSECONDS;
  for (;;) {
    for (uint32_t i = 0; i < 32; ++i) {
      if (done()) return true;
      _mm_pause();
    }
    if (NowNanoseconds() >= end) return done();
  }
}

struct RasterPool {
  std::mutex dispatchLock;  // one dispatch at a time
  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable done;
  std::vector<std::thread> workers;
  uint64_t generation = 0;
  bool stopping = false;
  // The running dispatch.
  RasterJobFn job = nullptr;
  void* context = nullptr;
  uint32_t count = 0;
  uint32_t wanted = 0;  // workers that take part
  uint32_t joined = 0;
  uint32_t finished = 0;
  std::atomic<uint32_t> next{0};
  std::atomic<uint64_t> posted{0};     // generation, readable without the lock
  std::atomic<uint32_t> finishedAll{0};  // finished, readable without the lock

  ~RasterPool() {
    {
      std::lock_guard<std::mutex> guard(lock);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : workers) t.join();
  }

  void Run() {
    for (;;) {
      uint32_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      job(context, i);
    }
  }

  void Worker() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
      if (!stopping && generation == seen) {
        guard.unlock();
        SpinUntil([&] { return posted.load(std::memory_order_acquire) != seen; });
        guard.lock();
      }
      wake.wait(guard, [&] { return stopping || (generation != seen && joined < wanted); });
      if (stopping) return;
      seen = generation;
      ++joined;
      guard.unlock();
      Run();
      guard.lock();
      finishedAll.store(finished + 1, std::memory_order_release);
      if (++finished == joined) done.notify_all();
    }
  }

  void Start(uint32_t n) {
    while (workers.size() < n) workers.emplace_back([this] { Worker(); });
  }
};

RasterPool& Pool() {
  static RasterPool pool;
  return pool;
}

}  // namespace

uint32_t Raster_CoreCount() {
  // The cores this process may use, not all the machine has: more threads than that only wait.
  const uint32_t n = static_cast<uint32_t>(Os_GetUsableProcessorCount());
  return n == 0 ? 1 : std::min(n, 64u);
}

uint32_t Raster_DefaultThreads() {
  // HOOP_RASTER_THREADS caps a device left at "every core": a run of many processes at once (a
  // test suite) draws faster with each on one thread.
  const uint32_t cores = Raster_CoreCount();
  const char* text = std::getenv("HOOP_RASTER_THREADS");
  if (text == nullptr || *text == '\0') return cores;
  char* end = nullptr;
  const unsigned long n = std::strtoul(text, &end, 10);
  if (*end != '\0' || n == 0) return cores;
  return static_cast<uint32_t>(std::min<unsigned long>(n, cores));
}

void Raster_Parallel(uint32_t threads, uint32_t count, RasterJobFn job, void* context) {
  if (threads > count) threads = count;
  if (threads <= 1) {
    for (uint32_t i = 0; i < count; ++i) job(context, i);
    return;
  }
  RasterPool& p = Pool();
  std::lock_guard<std::mutex> dispatch(p.dispatchLock);
  {
    std::lock_guard<std::mutex> guard(p.lock);
    p.Start(threads - 1);
    p.job = job;
    p.context = context;
    p.count = count;
    p.next.store(0, std::memory_order_relaxed);
    p.wanted = threads - 1;
    p.joined = 0;
    p.finished = 0;
    p.finishedAll.store(0, std::memory_order_relaxed);
    ++p.generation;
    p.posted.store(p.generation, std::memory_order_release);
  }
  p.wake.notify_all();
  p.Run();
  std::unique_lock<std::mutex> guard(p.lock);
  // Workers that never woke before the jobs ran out take no part.
  p.wanted = p.joined;
  if (p.finished != p.joined) {
    // The last jobs are running: their ends are near, nearer than a sleep and a wake-up.
    const uint32_t joined = p.joined;
    guard.unlock();
    SpinUntil([&] { return p.finishedAll.load(std::memory_order_acquire) == joined; });
    guard.lock();
  }
  p.done.wait(guard, [&] { return p.finished == p.joined; });
  p.job = nullptr;
}
