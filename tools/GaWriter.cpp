/*
 * Moves bytes through plain descriptors and remembers the first failure instead of throwing. Text
 * gathers in a TOutput's buffer and reaches the descriptor in Flush; once an error is set, later
 * text is dropped, so callers may go on writing and ask Failed at the end. A TSpool puts such an
 * output over a temporary file and reads it back through the same descriptor.
 */
#include "tools/GaWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "rtl/SystemError.h"

namespace tolvane::gatool {

TOutput::TOutput(int fd, std::string name) : fd_(fd), standardOutput_(fd == STDOUT_FILENO), name_(std::move(name)) {}

// The size is checked after appending, so the buffer may pass kBuffer by one text before it is
// flushed.
void TOutput::Write(const std::string& text) {
    if (error_) return;
    buffer_ += text;
    if (buffer_.size() >= kBuffer) Flush();
}

void TOutput::Flush() {
    std::size_t done = 0;
    while (!error_ && done < buffer_.size()) {
        // A write may take only part: if 4096 of 70000 bytes go, the next call starts at byte
        // 4096. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            error_ = errno;
        }
    }
    // Cleared after a failure too, so unwritten bytes do not pile up.
    buffer_.clear();
}

// Standard output is flushed but left open. Setting the descriptor to -1 keeps a second call from
// closing it again.
void TOutput::Finish() {
    Flush();
    if (fd_ != STDOUT_FILENO && fd_ >= 0 && ::close(fd_) != 0 && !error_) error_ = errno;
    fd_ = -1;
}

// EPIPE is seen only when SIGPIPE does not end the process first.
bool TOutput::ReaderGone() const { return error_ == EPIPE && standardOutput_; }

std::string TOutput::Why() const { return "cannot write " + name_ + ": " + SystemErrorText(error_); }

// The stream serves only to own the file; the bytes go through its descriptor, past stdio's
// buffer. Without a file the output starts out failed, so writes to it are dropped.
TSpool::TSpool()
    : file_(std::tmpfile(), &std::fclose),
      notCreated_(file_ ? "" : SystemErrorText(errno)),
      output_(file_ ? ::fileno(file_.get()) : -1, "a temporary file") {
    if (!file_) output_.Fail(errno ? errno : EIO);
}

void TSpool::CopyTo(TOutput& out) {
    ReadBack([&](const std::string& text) { out.Write(text); }, [&] { return out.Failed(); });
}

void TSpool::ReadBack(const std::function<void(const std::string&)>& take, const std::function<bool()>& stopped) {
    // Buffered text must reach the file before the offset moves to the start, as reads and writes
    // share that offset.
    output_.Flush();
    if (output_.Failed()) return;
    if (::lseek(output_.Descriptor(), 0, SEEK_SET) != 0) {
        output_.Fail(errno);
        return;
    }
    std::string chunk(1 << 16, '\0');
    for (;;) {
        const ssize_t n = ::read(output_.Descriptor(), chunk.data(), chunk.size());
        // Asked after the read, so a chunk already read is not handed on once the taker has
        // stopped.
        if (n == 0 || stopped()) return;
        if (n < 0) {
            if (errno == EINTR) continue;
            output_.Fail(errno);
            return;
        }
        take(chunk.substr(0, static_cast<std::size_t>(n)));
    }
}

int OpenForWriting(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// Asks without opening, so an existing file keeps its content.
std::string CannotWrite(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return SystemErrorText(EISDIR);
        return ::access(path.c_str(), W_OK) == 0 ? "" : SystemErrorText(errno);
    }
    if (errno != ENOENT) return SystemErrorText(errno);
    const std::size_t slash = path.rfind('/');
    // The folder that would hold the new file: "." for "a.tsv", "/" for "/a.tsv", "b" for
    // "b/a.tsv".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : SystemErrorText(errno);
}

TProgress::TProgress(std::int64_t runs, std::int64_t perRun)
    : enabled_(::isatty(STDERR_FILENO) == 1), runs_(runs), perRun_(perRun), start_(Clock::now()) {}

void TProgress::Done(std::int64_t run, std::int64_t generation, std::int64_t bred) {
    if (!enabled_) return;
    // Counted before the time checks, so calls that draw nothing still count towards the rate.
    done_ += bred;
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - drawn_ < std::chrono::milliseconds(200)) return;
    drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char line[160];
    const int n =
        std::snprintf(line, sizeof line, "tolvane-ga: run %lld of %lld, generation %lld of %lld, %.0f generations/s",
                      static_cast<long long>(run), static_cast<long long>(runs_), static_cast<long long>(generation),
                      static_cast<long long>(perRun_), done_ / seconds);
    // Spaces over what a longer line before left.
    std::fprintf(stderr, "\r%s%*s", line, std::max(0, width_ - n), "");
    // The widest line so far: after 70 columns, a line of 66 is padded with 4 spaces.
    width_ = std::max(width_, n);
    std::fflush(stderr);
}

void TProgress::Clear() {
    if (width_ == 0) return;
    std::fprintf(stderr, "\r%*s\r", width_, "");
    std::fflush(stderr);
    width_ = 0;
}

}  // namespace tolvane::gatool
