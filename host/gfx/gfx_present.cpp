// The frame presenter: one thread per process that hands presented frames to the window sinks
// that take them away from the drawing thread (a real window's copy into the display costs about a
// millisecond, which the next frame's drawing then overlaps). One frame waits at most: the device
// draws its next frame into its other buffer meanwhile, and waits only when the presenter is still
// reading that one.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/gfx/gfx_local.h"

namespace {

struct Presenter {
  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable done;
  std::thread thread;
  bool stopping = false;
  bool pending = false;  // a frame handed over and not yet taken
  HostGfxWindowSink sink{};
  HostGfxFrame frame{};
  const uint32_t* active = nullptr;  // the pixels the sink is reading

  ~Presenter() {
    {
      std::lock_guard<std::mutex> guard(lock);
      stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
  }

  void Run() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
      wake.wait(guard, [&] { return stopping || pending; });
      if (!pending) return;
      const HostGfxWindowSink s = sink;
      const HostGfxFrame f = frame;
      pending = false;
      active = f.pixels;
      guard.unlock();
      done.notify_all();
      s.present(s.user, &f);
      guard.lock();
      active = nullptr;
      done.notify_all();
    }
  }
};

Presenter& ThePresenter() {
  static Presenter presenter;
  return presenter;
}

}  // namespace

void Gfx_AwaitPresentOf(const uint32_t* pixels) {
  Presenter& p = ThePresenter();
  std::unique_lock<std::mutex> guard(p.lock);
  p.done.wait(guard, [&] {
    return pixels != nullptr ? !(p.pending && p.frame.pixels == pixels) && p.active != pixels
                             : !p.pending && p.active == nullptr;
  });
}

void Gfx_PresentAway(const HostGfxWindowSink& sink, const HostGfxFrame& frame) {
  Presenter& p = ThePresenter();
  std::unique_lock<std::mutex> guard(p.lock);
  // The frame before is taken first: frames reach the window in order, none dropped.
  p.done.wait(guard, [&] { return !p.pending; });
  p.sink = sink;
  p.frame = frame;
  p.pending = true;
  if (!p.thread.joinable()) p.thread = std::thread([&p] { p.Run(); });
  guard.unlock();
  p.wake.notify_all();
}
