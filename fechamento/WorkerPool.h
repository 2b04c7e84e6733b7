#pragma once

#include "Close.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// The close's workers worked on every processor, and its progress told from any of them.
namespace quorrin::fechamento {

// Runs `work(i)` for i from 0 to count − 1 on `threads` threads, until `stop` is set.
// The first exception stops the others and is thrown again here.
template <class Work>
void InParallel(std::size_t count, unsigned threads, std::atomic<bool>& stop, const Work& work)
{
    std::atomic<std::size_t> next = 0;
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto run = [&] {
        for (std::size_t i; !stop && (i = next++) < count;) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads && t < count; ++t)
        helpers.emplace_back(run);
    run();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

// The progress told to the hook one call at a time, whichever thread moved it.
class ProgressTeller {
public:
    ProgressTeller(const CloseHooks& hooks, std::size_t total) : hooks_(hooks) { progress_.total = total; }

    void step(std::size_t CloseProgress::*count)
    {
        const std::lock_guard lock(mutex_);
        ++(progress_.*count);
        if (hooks_.progress)
            hooks_.progress(progress_);
    }

private:
    const CloseHooks& hooks_;
    std::mutex mutex_;
    CloseProgress progress_;
};

} // namespace quorrin::fechamento
