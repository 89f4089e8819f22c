#pragma once
// One background thread that decodes pictures ahead of their first draw. It
// reads a file and decodes it into a surface of its own, nothing else: no
// node, texture, renderer or game state is touched off the engine's thread.
// Every field a job shares between the threads is read and written under the
// worker's mutex; the surface changes hands only there.
//
// A build without threads (the browser's, PONDREL_SAME_THREAD_DECODE) has no
// thread: the host calls decodeWhile() once a frame, which decodes queued jobs
// on the engine's thread until the host's time budget is spent. take() still decodes a job that
// is needed now, so a sprite never draws without its pixels either way.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace engine {

class DecodeWorker {
public:
    struct Job;
    DecodeWorker() = default;
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Queues the decode of `fullPath`, which must come out `width` x `height`.
    // With `halfOnly` only the half-size copy is kept.
    std::shared_ptr<Job> submit(const std::string& fullPath, int width, int height, bool halfOnly = false);
    // Whether the job's result is waiting to be taken.
    bool isDone(const std::shared_ptr<Job>& job);
    // The decoded surface, now: a job the worker has not started is decoded on
    // the calling thread, one it is decoding is waited for. Null on failure.
    // `half` (optional) gets the half-size copy the worker made beside it.
    SDL_Surface* take(const std::shared_ptr<Job>& job, bool* opaque, SDL_Surface** half = nullptr);
    // Drops a job; a result still to come is freed when it comes.
    void cancel(const std::shared_ptr<Job>& job);
    // Drops every job (tear-down).
    void cancelAll();
    // Blocks until the queue is empty and nothing is being decoded (tests, benchmarks).
    void waitIdle();
    // Decodes queued jobs on the calling thread, one at least when any is
    // queued, then more while `more()` says there is time left; returns how
    // many it decoded. The same-thread build's per-frame work (the host owns
    // the time budget, the engine reads no clock here); with a thread it only
    // helps it along.
    int decodeWhile(const std::function<bool()>& more);
    // Whether this build decodes on a thread of its own.
    static constexpr bool kThreaded =
#ifdef PONDREL_SAME_THREAD_DECODE
        false;
#else
        true;
#endif

    // The decode itself, on whichever thread runs it; with `half`, a half-size
    // copy too (sheets drawn at half size then need no work when first drawn).
    static SDL_Surface* Decode(const std::string& fullPath, int width, int height, bool* opaque,
                               SDL_Surface** half = nullptr);
    // Decodes of files so far in the process, on either thread (tests look).
    static uint64_t DecodeCount();
    // Of those, the ones not on the worker's thread (a draw that could not wait).
    static uint64_t DecodeCountOffWorker();

private:
    void run();
    // Decodes one job taken off the queue (state Running) and files its result.
    // Called and returns with `lock` held; decodes with it released.
    void decodeJob(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::thread thread_;
    int running_ = 0;
    bool stop_ = false;
};

}  // namespace engine
