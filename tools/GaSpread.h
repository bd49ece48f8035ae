// Runs spread over several threads, their output in run order.  Each worker
// thread breeds whole runs ("tasks", numbered from 1) with a breeder of its
// own; the calling thread receives every task's output in task order, as
// if the tasks had run one after the other, whatever the number of threads
// and however long each took.
//
// Memory stays bounded however long the runs: the task being written
// streams its output as it is made (and waits when the receiver falls
// behind), a task that must wait for the ones before it keeps a little in
// memory and the rest in temporary files, and no task starts more than a
// few places ahead of the one being written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/GaRunner.h"
#include "tools/GaWriter.h"

namespace tolvane::gatool {

// The streams a task writes, each in its own order.
enum TStream : int { kRowsStream = 0, kIndividualsStream = 1, kTraceStream = 2, kSchemataStream = 3 };

// What the calling thread is given, in task order.
class TReceiver {
public:
    virtual ~TReceiver() = default;
    virtual void Write(TStream stream, const std::string& text) = 0;
    // True when no more output is wanted (its writing failed).
    virtual bool Stopped() = 0;
    // The task's output is all written; false when no later task is wanted.
    virtual bool Finished(std::int64_t task, TRunEnd&& end) = 0;
};

// Breeds one task, writing to the sink; made once on each worker thread,
// so that it may own what a thread must not share (a compiled formula).
using TBreeder = std::function<TRunEnd(std::int64_t task, TRunSink& sink)>;
using TMakeBreeder = std::function<TBreeder()>;

// Runs tasks 1..count on `threads` threads (at least 1).  A task that
// fails is the last one wanted: later ones are dropped, earlier ones
// still run.  Returns "" or why a temporary file failed (output lost).
std::string Spread(std::int64_t count, int threads, const TMakeBreeder& makeBreeder, TReceiver& receiver,
                   TProgress& progress);

// The default number of threads: the processors the system has.
int DefaultJobs();

}  // namespace tolvane::gatool
