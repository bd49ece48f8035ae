#include "tools/GaSpread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace tolvane::gatool {

namespace {

constexpr int kStreams = 4;
// A worker hands its output over in pieces of about this size.
constexpr std::size_t kPiece = 1 << 16;
// A task that waits for the ones before it keeps this much in memory; the
// rest goes to temporary files.
constexpr std::size_t kWaitingMemory = 1 << 20;
// The task being written waits when this much is not yet written.
constexpr std::size_t kHeadMemory = 4 << 20;
// Progress is counted every so many generations.
constexpr std::int64_t kCountEvery = 256;

struct TPiece {
    TStream stream;
    std::string text;
};

// One task's place while it runs and until it is written.
struct TSlot {
    std::int64_t task = 0;  // 0: free
    bool head = false;      // being written: its pieces go straight to the writer
    bool done = false;
    std::deque<TPiece> pieces;
    std::size_t held = 0;  // bytes in pieces
    std::unique_ptr<TSpool> spilled[kStreams];
    std::atomic<std::int64_t> generation{0};  // the latest bred, for the progress line
    TRunEnd end;

    void Reset(std::int64_t t) {
        task = t;
        head = done = false;
        pieces.clear();
        held = 0;
        for (auto& s : spilled) s.reset();
        generation = 0;
        end = TRunEnd{};
    }
};

class TShared {
public:
    TShared(std::int64_t count, int threads)
        : window_(static_cast<std::size_t>(threads) + std::min(threads, 8)), slots_(window_), last_(count) {}

    std::mutex mutex;
    std::condition_variable workers;  // a slot freed, the writer caught up, or the end
    std::condition_variable writer;   // a piece or a task's end for the writer
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> bred{0};  // generations bred and not yet shown
    std::int64_t next = 1;              // the next task to take
    std::int64_t head = 1;              // the task being written

    TSlot& SlotOf(std::int64_t task) { return slots_[static_cast<std::size_t>(task - 1) % window_]; }
    bool MayStart(std::int64_t task) const { return task < head + static_cast<std::int64_t>(window_); }
    std::int64_t Last() const { return last_.load(); }
    void NoneAfter(std::int64_t task) {
        std::int64_t last = last_.load();
        while (task < last && !last_.compare_exchange_weak(last, task)) {}
    }
    // Output that could not be kept: the first such error.
    std::string lost;

private:
    std::size_t window_;
    std::vector<TSlot> slots_;
    std::atomic<std::int64_t> last_;  // the last task wanted
};

// A task's sink on its worker thread: pieces gathered locally, handed over
// under the lock.
class TTaskSink : public TRunSink {
public:
    TTaskSink(TShared& shared, TSlot& slot, std::int64_t task) : shared_(shared), slot_(slot), task_(task) {}

    void Rows(const std::string& text) override { Add(kRowsStream, text); }
    void Individuals(const std::string& text) override { Add(kIndividualsStream, text); }
    void Trace(const std::string& text) override { Add(kTraceStream, text); }
    void Schemata(const std::string& text) override { Add(kSchemataStream, text); }
    bool Stopped() override { return shared_.stop.load(std::memory_order_relaxed) || task_ > shared_.Last(); }
    void Bred(std::int64_t, std::int64_t generation) override {
        if (++uncounted_ < kCountEvery) return;
        Count(generation);
    }

    void Finish() {
        for (int s = 0; s < kStreams; ++s) HandOver(static_cast<TStream>(s));
        Count(slot_.generation.load(std::memory_order_relaxed));
    }

private:
    void Count(std::int64_t generation) {
        shared_.bred.fetch_add(uncounted_, std::memory_order_relaxed);
        slot_.generation.store(generation, std::memory_order_relaxed);
        uncounted_ = 0;
    }

    void Add(TStream stream, const std::string& text) {
        std::string& local = local_[stream];
        local += text;
        if (local.size() >= kPiece) HandOver(stream);
    }

    void HandOver(TStream stream) {
        std::string& local = local_[stream];
        if (local.empty()) return;
        std::unique_lock<std::mutex> lock(shared_.mutex);
        if (slot_.head) {
            slot_.held += local.size();
            slot_.pieces.push_back({stream, std::move(local)});
            shared_.writer.notify_one();
            shared_.workers.wait(lock, [&] { return slot_.held <= kHeadMemory || shared_.stop.load(); });
        } else if (slot_.spilled[stream] || slot_.held + local.size() > kWaitingMemory) {
            Spill(stream, local);
        } else {
            slot_.held += local.size();
            slot_.pieces.push_back({stream, std::move(local)});
        }
        local.clear();
    }

    // The stream's pieces held so far, then this one, into its temporary
    // file, which keeps every later piece of the stream until the task is
    // written.  Called under the lock.
    void Spill(TStream stream, const std::string& text) {
        std::unique_ptr<TSpool>& file = slot_.spilled[stream];
        if (!file) {
            file = std::make_unique<TSpool>();
            std::deque<TPiece> others;
            for (TPiece& piece : slot_.pieces) {
                if (piece.stream == stream) {
                    file->Output().Write(piece.text);
                    slot_.held -= piece.text.size();
                } else {
                    others.push_back(std::move(piece));
                }
            }
            slot_.pieces.swap(others);
        }
        file->Output().Write(text);
    }

    TShared& shared_;
    TSlot& slot_;
    std::int64_t task_;
    std::string local_[kStreams];
    std::int64_t uncounted_ = 0;
};

void Work(TShared& shared, const TMakeBreeder& makeBreeder) {
    TBreeder breed;
    std::string unmade;
    try {
        breed = makeBreeder();
    } catch (const std::exception& e) {
        unmade = e.what();
    }
    for (;;) {
        std::unique_lock<std::mutex> lock(shared.mutex);
        shared.workers.wait(
            lock, [&] { return shared.stop.load() || shared.next > shared.Last() || shared.MayStart(shared.next); });
        if (shared.stop.load() || shared.next > shared.Last()) return;
        const std::int64_t task = shared.next++;
        TSlot& slot = shared.SlotOf(task);
        slot.Reset(task);
        shared.writer.notify_one();
        lock.unlock();

        TTaskSink sink(shared, slot, task);
        TRunEnd end;
        try {
            if (!unmade.empty()) throw std::runtime_error(unmade);
            end = breed(task, sink);
        } catch (const std::exception& e) {
            end.failure = e.what();
        }
        sink.Finish();
        if (end.Failed()) shared.NoneAfter(task);
        lock.lock();
        slot.end = std::move(end);
        slot.done = true;
        shared.writer.notify_one();
    }
}

// The pieces of one task, in order, to the receiver; true when it ended
// normally, false when the writing stopped.
bool WriteTask(TShared& shared, TSlot& slot, std::int64_t task, TReceiver& receiver, TProgress& progress) {
    auto write = [&](TStream stream, const std::string& text) {
        if (!receiver.Stopped()) receiver.Write(stream, text);
    };
    std::unique_ptr<TSpool> spilled[kStreams];
    std::deque<TPiece> pieces;
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.writer.wait(lock, [&] { return slot.task == task; });
    slot.head = true;
    for (int s = 0; s < kStreams; ++s) spilled[s] = std::move(slot.spilled[s]);
    for (;;) {
        pieces.swap(slot.pieces);
        slot.held = 0;
        const bool done = slot.done;
        shared.workers.notify_all();
        lock.unlock();
        // What waited in temporary files comes before anything held since.
        for (int s = 0; s < kStreams; ++s) {
            if (!spilled[s]) continue;
            spilled[s]->ReadBack([&](const std::string& text) { write(static_cast<TStream>(s), text); },
                                 [&] { return receiver.Stopped(); });
            if (spilled[s]->Output().Failed() && shared.lost.empty()) shared.lost = spilled[s]->Output().Why();
            spilled[s].reset();
        }
        for (const TPiece& piece : pieces) write(piece.stream, piece.text);
        pieces.clear();
        progress.Done(task, slot.generation.load(std::memory_order_relaxed), shared.bred.exchange(0));
        if (receiver.Stopped()) return false;
        if (done) return true;
        lock.lock();
        shared.writer.wait_for(lock, std::chrono::milliseconds(200), [&] { return !slot.pieces.empty() || slot.done; });
    }
}

}  // namespace

std::string Spread(std::int64_t count, int threads, const TMakeBreeder& makeBreeder, TReceiver& receiver,
                   TProgress& progress) {
    threads = static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(threads, count)));
    TShared shared(count, threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(Work, std::ref(shared), std::cref(makeBreeder));

    for (std::int64_t task = 1; task <= shared.Last(); ++task) {
        TSlot& slot = shared.SlotOf(task);
        if (!WriteTask(shared, slot, task, receiver, progress)) break;
        TRunEnd end = std::move(slot.end);
        {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            slot.task = 0;
            shared.head = task + 1;
            shared.workers.notify_all();
        }
        if (!receiver.Finished(task, std::move(end))) break;
    }
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.stop = true;
        shared.workers.notify_all();
    }
    for (std::thread& w : workers) w.join();
    return shared.lost;
}

int DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp<unsigned>(cores, 1, static_cast<unsigned>(kMaxJobs)));
}

}  // namespace tolvane::gatool
