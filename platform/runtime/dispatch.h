#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace rt::dispatch {

// Runs `task` on the main queue, never synchronously: always on a later pass of the main
// loop, also when called on the main thread. Safe to call from any thread.
void main(std::function<void()> task);

// Runs `task` on the main queue after `seconds` of the active clock. Safe from any thread.
void after(double seconds, std::function<void()> task);

// Runs `work` on the global (default-priority) queue, a pool of worker threads.
void global(std::function<void()> work);

// Runs `work` on the global queue and hands its result to `done` on the main queue.
template <class Work, class Done>
void globalThenMain(Work work, Done done) {
  using Result = std::invoke_result_t<Work&>;
  global([work = std::move(work), done = std::move(done)]() mutable {
    auto result = std::make_shared<Result>(work());
    main([done = std::move(done), result]() mutable { done(std::move(*result)); });
  });
}

bool isMainThread();

// Work queued on the main or global queue that has not run yet; tests wait for it to drain.
int pendingTasks();

}  // namespace rt::dispatch
