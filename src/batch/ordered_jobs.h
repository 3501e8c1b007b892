// Work on many items at once whose results are taken in the items' order, so
// that what a run writes is the same whatever the number of jobs.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace kurvato {

// Calls work(i) for i = 0..count-1 on up to `jobs` threads and take(result)
// for each result in the order of i, on the calling thread. take returns
// false to stop: no item is started after that. A job waits before it
// starts an item too far ahead of the one taken next, so memory stays
// bounded however many items there are. work must not throw.
//
// The threads meet only through atomics: an item is claimed by a counter,
// its result is marked done, and the taker waits on that mark alone, so no
// job waits for another's lock.
template <typename Work, typename Take>
void RunInOrder(std::size_t count, int jobs, Work work, Take take) {
  using Result = decltype(work(std::size_t{0}));
  const std::size_t threads =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), count);
  auto oneAfterAnother = [&] {
    for (std::size_t i = 0; i < count; ++i) {
      if (!take(work(i))) return;
    }
  };
  if (threads <= 1) {
    oneAfterAnother();
    return;
  }
  struct Slot {
    std::optional<Result> result;
    std::atomic<bool> done{false};
  };
  const std::size_t window = 16 * threads;
  std::vector<Slot> slots(count);
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> taken{0};  // count once the taker has stopped
  auto worker = [&] {
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= count) return;
      for (std::size_t t = taken.load(); i >= t + window; t = taken.load()) taken.wait(t);
      if (taken.load() >= count) return;
      slots[i].result.emplace(work(i));
      slots[i].done.store(true);
      slots[i].done.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  try {
    for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  } catch (const std::system_error&) {
    // The system gives no more threads: those there are do the work.
  }
  if (pool.empty()) {
    oneAfterAnother();
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    slots[i].done.wait(false);
    const bool goOn = take(std::move(*slots[i].result));
    slots[i].result.reset();
    taken.store(goOn ? i + 1 : count);
    taken.notify_all();
    if (!goOn) break;
  }
  taken.store(count);
  taken.notify_all();
  for (std::thread& t : pool) t.join();
}

}  // namespace kurvato
