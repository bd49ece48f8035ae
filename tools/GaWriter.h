// Where tolvane-ga's bytes go: buffered output to a file descriptor that
// keeps its first error, temporary files read back into the output, the
// check that a file can be written before any work, and the progress line
// on a terminal.  Plain POSIX, without Qt.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace tolvane::gatool {

// Output to a file descriptor through a buffer.  The first failed write is
// kept and ends all writing; the caller reports it.
class TOutput {
public:
    TOutput(int fd, std::string name);
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    void Write(const std::string& text);
    void Flush();
    // Flushes and, for a file of its own, closes it (where some file
    // systems report a failed write).
    void Finish();

    bool Failed() const { return error_ != 0; }
    // Standard output is a pipe whose reader has gone: the reader wanted
    // no more, which is no error of the program's.
    bool ReaderGone() const;
    void Fail(int error) { error_ = error; }
    int Descriptor() const { return fd_; }
    std::string Why() const;

private:
    static constexpr std::size_t kBuffer = 1 << 16;
    int fd_;
    bool standardOutput_;
    std::string name_;
    std::string buffer_;
    int error_ = 0;
};

// A temporary file written through a TOutput, to be read back later;
// removed when closed.
class TSpool {
public:
    TSpool();
    // "" when the file was made, otherwise why not.
    const std::string& NotCreated() const { return notCreated_; }
    TOutput& Output() { return output_; }
    // What was written, from the start, appended to `out`.  A read error
    // is kept as the spool's own.
    void CopyTo(TOutput& out);
    // The same, in pieces handed to `take`; stops early when `stopped`.
    void ReadBack(const std::function<void(const std::string&)>& take, const std::function<bool()>& stopped);

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::string notCreated_;
    TOutput output_;
};

// Opens (creates or truncates) a file for writing; -1 with errno otherwise.
int OpenForWriting(const std::string& path);

// Whether a file can be created or replaced at path: "" if so, otherwise
// why not.
std::string CannotWrite(const std::string& path);

// A one-line indicator on standard error, redrawn in place: only on a
// terminal, and only once the work has taken more than a second.
class TProgress {
public:
    TProgress(std::int64_t runs, std::int64_t perRun);

    // `bred` generations more were bred; the line names `run` and its
    // `generation`.
    void Done(std::int64_t run, std::int64_t generation, std::int64_t bred = 1);
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_;
    std::int64_t runs_, perRun_, done_ = 0;
    Clock::time_point start_, drawn_{};
    int width_ = 0;
};

}  // namespace tolvane::gatool
