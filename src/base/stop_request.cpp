#include "base/stop_request.h"

#include <atomic>

namespace voltrix {

namespace {

std::atomic<int> requests{0};
std::atomic<int> lastSignal{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

}  // namespace

void RequestStop(int signalNumber) {
    lastSignal.store(signalNumber, std::memory_order_relaxed);
    requests.fetch_add(1, std::memory_order_release);
}

bool StopRequested() {
    return requests.load(std::memory_order_acquire) != 0;
}

int StopSignal() {
    return lastSignal.load(std::memory_order_relaxed);
}

int StopRequestCount() {
    return requests.load(std::memory_order_acquire);
}

void ClearStopRequest() {
    requests.store(0, std::memory_order_release);
    lastSignal.store(0, std::memory_order_relaxed);
}

}  // namespace voltrix
