#include "runtime/workers.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "runtime/memory.hpp"
#include "runtime/render.hpp"

namespace rt {
namespace detail {
// Per-thread state the drawing code keeps on a helper thread (art handles, colour copies,
// render counts); defined where that state lives.
void endWorkerJob(RenderStats& add);
} // namespace detail

namespace {
thread_local bool t_worker = false;

int defaultWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores) - 1, 0, kMaxWorkers);
}
std::atomic<int> g_workers{defaultWorkers()};

// The helper threads, started the first time they are needed and kept for the whole run.
class Pool {
public:
    static Pool& instance() {
        // Never destroyed: the threads wait for work until the process ends.
        static Pool* pool = new Pool();
        return *pool;
    }

    // Runs every job on the helper threads and the caller (job 0 on the caller, first), and
    // waits for all of them.
    void run(const std::vector<std::function<void()>>& jobs, std::vector<std::exception_ptr>& errors, int helpers) {
        std::unique_lock lock(mutex_);
        while (threads_.size() < static_cast<std::size_t>(helpers)) threads_.emplace_back([this] { loop(); });
        jobs_ = &jobs;
        errors_ = &errors;
        next_ = 1;
        pending_ = jobs.size();
        counts_ = {};
        ++generation_;
        lock.unlock();
        wake_.notify_all();
        runOne(jobs, errors, 0, false);
        // Then the caller takes its share of the rest.
        for (;;) {
            std::size_t i;
            {
                std::lock_guard g(mutex_);
                if (next_ >= jobs.size()) break;
                i = next_++;
            }
            runOne(jobs, errors, i, false);
        }
        lock.lock();
        done_.wait(lock, [this] { return pending_ == 0; });
        jobs_ = nullptr;
        errors_ = nullptr;
        renderStats().rasterizations += counts_.rasterizations;
        renderStats().draws += counts_.draws;
    }

private:
    void runOne(const std::vector<std::function<void()>>& jobs, std::vector<std::exception_ptr>& errors, std::size_t i,
                bool helper) {
        try {
            jobs[i]();
        } catch (...) {
            errors[i] = std::current_exception();
        }
        RenderStats counts;
        if (helper) detail::endWorkerJob(counts);
        std::lock_guard g(mutex_);
        counts_.rasterizations += counts.rasterizations;
        counts_.draws += counts.draws;
        if (--pending_ == 0) done_.notify_all();
    }

    void loop() {
        t_worker = true;
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return generation_ != seen && jobs_ && next_ < jobs_->size(); });
            while (jobs_ && next_ < jobs_->size()) {
                const std::size_t i = next_++;
                auto* jobs = jobs_;
                auto* errors = errors_;
                lock.unlock();
                runOne(*jobs, *errors, i, true);
                lock.lock();
            }
            seen = generation_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::vector<std::function<void()>>* jobs_ = nullptr;
    std::vector<std::exception_ptr>* errors_ = nullptr;
    std::size_t next_ = 0, pending_ = 0;
    RenderStats counts_;  // what the helpers drew, added to the caller's counts
    std::uint64_t generation_ = 0;
};
} // namespace

int workerCount() { return g_workers.load(); }
void setWorkerCount(int n) { g_workers = std::clamp(n, 0, kMaxWorkers); }
bool onWorkerThread() { return t_worker; }

std::vector<std::exception_ptr> runJobs(const std::vector<std::function<void()>>& jobs) {
    std::vector<std::exception_ptr> errors(jobs.size());
    if (jobs.empty()) return errors;
    const int helpers = std::min(workerCount(), static_cast<int>(jobs.size()) - 1);
    // Jobs given while the helpers are busy (from a job, or from another thread) run here.
    static std::atomic<bool> busy{false};
    if (helpers <= 0 || t_worker || busy.exchange(true)) {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            try {
                jobs[i]();
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
        return errors;
    }
    Pool::instance().run(jobs, errors, helpers);
    busy = false;
    // What the helpers made and dropped in their jobs goes back to the system now, rather than
    // staying with their threads until the next trim of the heap (at most once a second: the
    // caching screen shares out a capture on every frame).
    static std::uint64_t trimmedAt = ~std::uint64_t{0};
    if (trimmedAt == ~std::uint64_t{0} || composedFrames() - trimmedAt >= 30) {
        returnFreedMemory();
        trimmedAt = composedFrames();
    }
    return errors;
}

} // namespace rt
