/*
 * Decodes picture files into surfaces ahead of use, on one background thread or, in a build
 * without threads, inside decodeWhile. submit queues a job, run or decodeWhile pops it, decodeJob
 * decodes it with the mutex released and files the result, and take or cancel removes that result.
 * The mutex guards the queue, the running count and each job's state; wake_ tells the thread of
 * new work, and done_ tells waiters that a decode has ended.
 */
#include "engine/render/DecodeWorker.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/PictureCodec.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_decodes{0};
std::atomic<uint64_t> g_decodesOffWorker{0};
// Set on the worker's own thread.
thread_local bool t_onWorker = false;
}  // namespace

uint64_t DecodeWorker::DecodeCount() { return g_decodes.load(); }
uint64_t DecodeWorker::DecodeCountOffWorker() { return g_decodesOffWorker.load(); }

// Goes Queued, Running, Done, Taken; a cancelled job, or one taken while still queued, skips
// steps. The job owns its surfaces only in Done, and Taken means that no result is left to
// collect.
struct DecodeWorker::Job {
    enum class State { Queued, Running, Done, Taken };
    std::string path;
    int width = 0;
    int height = 0;
    // Guarded by the worker's mutex.
    State state = State::Queued;
    bool cancelled = false;
    SDL_Surface* surface = nullptr;
    SDL_Surface* half = nullptr;
    bool opaque = false;
    bool halfOnly = false;
};

// The thread looks at stop_ only between jobs, so a decode in progress finishes before join
// returns, while queued jobs are never started. After the join no worker is left to share the
// queue with, so it is emptied without the lock.
DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (auto& job : queue_) job->state = Job::State::Taken;
    queue_.clear();
}

SDL_Surface* DecodeWorker::Decode(const std::string& fullPath, int width, int height, bool* opaque, SDL_Surface** half) {
    ++g_decodes;
    // Counts as off the worker unless run() set the flag on this thread, so decodes made by take()
    // or decodeWhile() are counted here.
    if (!t_onWorker) ++g_decodesOffWorker;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SDL_Surface* s = DecodePictureBytes(bytes.data(), bytes.size(), opaque);
    // Layout was made with the header's size; a file that decodes to another is damaged.
    if (s && (s->w != width || s->h != height)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // Written only when the full decode succeeded, and still null when no half copy could be made.
    if (s && half) *half = HalveSurface(s);
    return s;
}

std::shared_ptr<DecodeWorker::Job> DecodeWorker::submit(const std::string& fullPath, int width, int height,
                                                        bool halfOnly) {
    auto job = std::make_shared<Job>();
    job->halfOnly = halfOnly;
    job->path = fullPath;
    job->width = width;
    job->height = height;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        // The thread starts with the first submit, so a worker that is never given a job never has
        // one. The check is under the mutex, so two submits cannot both start it.
        if (kThreaded && !thread_.joinable()) {
            // SDL shares one pixel-format record among all surfaces of a format and
            // frees it with the last of them, under a lock of its own. Made here,
            // before the thread, and never let go, it is never freed on one thread
            // after the other made it.
            static SDL_PixelFormat* const kept = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
            (void)kept;
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
    return job;
}

// A failed decode is Done as well, with a null surface, so true does not promise a picture.
bool DecodeWorker::isDone(const std::shared_ptr<Job>& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    return job->state == Job::State::Done;
}

SDL_Surface* DecodeWorker::take(const std::shared_ptr<Job>& job, bool* opaque, SDL_Surface** half) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (job->state == Job::State::Queued) {
        // Needed now: decode it here rather than wait behind the queue.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
        // Marked while the lock is still held. With the job off the queue and Taken, the worker
        // cannot pick it up during the decode below.
        job->state = Job::State::Taken;
        lock.unlock();
        return Decode(job->path, job->width, job->height, opaque, half);
    }
    // The wait releases the mutex, which decodeJob needs in order to file the result.
    done_.wait(lock, [&] { return job->state != Job::State::Running; });
    // A job that kept only its half copy asks nothing more of the caller.
    SDL_Surface* s = job->state == Job::State::Done ? job->surface : nullptr;
    SDL_Surface* h = job->state == Job::State::Done ? job->half : nullptr;
    if (opaque) *opaque = job->opaque;
    // Ownership has moved to the caller, so the pointers are cleared; a second take or a later
    // cancel finds nothing to free twice.
    job->surface = nullptr;
    job->half = nullptr;
    job->state = Job::State::Taken;
    if (half)
        *half = h;
    else if (h)
        SDL_FreeSurface(h);
    return s;
}

void DecodeWorker::cancel(const std::shared_ptr<Job>& job) {
    if (!job) return;
    SDL_Surface* unwanted = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        switch (job->state) {
            case Job::State::Queued:
                queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
                job->state = Job::State::Taken;
                break;
            // The surface does not exist yet, so only a mark is left; decodeJob sees it after
            // decoding and frees the result itself.
            case Job::State::Running: job->cancelled = true; break;
            case Job::State::Done:
                unwanted = job->surface;
                if (job->half) SDL_FreeSurface(job->half);
                job->surface = nullptr;
                job->half = nullptr;
                job->state = Job::State::Taken;
                break;
            case Job::State::Taken: break;
        }
    }
    if (unwanted) SDL_FreeSurface(unwanted);
}

void DecodeWorker::cancelAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (auto& job : queue_) job->state = Job::State::Taken;
    queue_.clear();
}

void DecodeWorker::waitIdle() {
    // No thread would ever drain the queue in this build, so waiting on done_ would hang; the jobs
    // are decoded here instead.
    if (!kThreaded) {
        while (decodeWhile([] { return true; }) > 0) {
        }
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
}

int DecodeWorker::decodeWhile(const std::function<bool()>& more) {
    int decoded = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    // The first job skips the more() test, so the queue shrinks by at least one per call even when
    // the time is already spent.
    while (!queue_.empty() && (decoded == 0 || more())) {
        std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        job->state = Job::State::Running;
        ++running_;
        decodeJob(job, lock);
        ++decoded;
    }
    return decoded;
}

void DecodeWorker::run() {
    t_onWorker = true;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The predicate covers a job queued before the thread got here, whose notify would
        // otherwise be missed, as well as spurious wake-ups.
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        job->state = Job::State::Running;
        ++running_;
        decodeJob(job, lock);
    }
}

void DecodeWorker::decodeJob(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    bool opaque = false;
    // Starts null because Decode leaves it untouched when the decode fails.
    SDL_Surface* half = nullptr;
    SDL_Surface* s = Decode(job->path, job->width, job->height, &opaque, &half);
    // The full surface is dropped only when the half copy exists; if halving failed, the full one
    // is kept and take() returns it.
    if (s && half && job->halfOnly) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    lock.lock();
    // The count drops under the same hold of the lock that moves the state out of Running, so a
    // waiter never sees one without the other.
    --running_;
    if (job->cancelled) {
        job->state = Job::State::Taken;
        lock.unlock();
        if (s) SDL_FreeSurface(s);
        if (half) SDL_FreeSurface(half);
        lock.lock();
    } else {
        job->surface = s;
        job->half = half;
        job->opaque = opaque;
        job->state = Job::State::Done;
    }
    // take() and waitIdle() wait here on different conditions, so all of them are woken and each
    // checks its own.
    done_.notify_all();
}

}  // namespace engine
