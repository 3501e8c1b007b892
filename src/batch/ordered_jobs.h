// Work on many items at once whose results are taken in the items' order, so
// that what a run writes is the same whatever the number of jobs.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kurvato {

// Calls work(i) for i = 0..count-1 on up to `jobs` threads and take(result)
// for each result in the order of i, on the calling thread. take returns
// false to stop: no item is started after that. Results wait at most a few
// per job ahead of the one taken next, so memory stays bounded however many
// items there are. work must not throw.
template <typename Work, typename Take>
void RunInOrder(std::size_t count, int jobs, Work work, Take take) {
  using Result = decltype(work(std::size_t{0}));
  const std::size_t threads =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), count);
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!take(work(i))) return;
    }
    return;
  }
  const std::size_t window = 4 * threads;
  std::vector<std::optional<Result>> done(count);
  std::mutex m;
  std::condition_variable ready, room;
  std::size_t next = 0, taken = 0;
  bool stop = false;
  auto worker = [&] {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock lock(m);
        room.wait(lock, [&] { return stop || next >= count || next < taken + window; });
        if (stop || next >= count) return;
        i = next++;
      }
      Result r = work(i);
      bool awaited = false;
      {
        std::lock_guard lock(m);
        done[i] = std::move(r);
        awaited = i == taken;  // the result the taker waits for: only then wake it
      }
      if (awaited) ready.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<Result> r;
    {
      std::unique_lock lock(m);
      ready.wait(lock, [&] { return done[i].has_value(); });
      r = std::move(done[i]);
      done[i].reset();
      taken = i + 1;
    }
    room.notify_all();
    if (!take(std::move(*r))) break;
  }
  {
    std::lock_guard lock(m);
    stop = true;
  }
  room.notify_all();
  for (std::thread& t : pool) t.join();
}

}  // namespace kurvato
