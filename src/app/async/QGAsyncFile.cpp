/*
 * Each operation updates a shared state on the calling thread, then queues a job that does the
 * disk work without the lock and takes the lock again to record its end. The pending count makes
 * the object busy from the moment of asking, not from the start of the job. A read's bytes become
 * the data only if no later write, read, SetData or Dispose has replaced its number in lastRead.
 */
#include "app/async/QGAsyncFile.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "core/Log.h"
#include "platform/Files.h"

// Jobs hold this by shared_ptr and never the QGAsyncFile itself, so they can end after the object
// is gone.
struct QGAsyncFile::State {
    mutable std::mutex mutex;
    std::optional<core::Bytes> data;
    std::string path;
    int32_t pending = 0;    // operations asked and not yet ended
    uint64_t lastRead = 0;  // the read whose result may still become the data
    uint64_t serial = 0;
    bool done = false;
};

namespace {

constexpr const char* kLog = "files";

bool WriteWhole(const std::string& path, const core::Bytes& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return false;
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only at that point. A file that could not be opened has left the stream failed as well.
    out.close();
    return static_cast<bool>(out);
}

std::optional<core::Bytes> ReadWhole(const std::string& path) {
    try {
        const std::optional<std::string> text =
            platform::Files::ReadAll(path, QGAsyncFile::kMaxReadBytes);
        if (!text) {
            return std::nullopt;
        }
        return core::Bytes(text->begin(), text->end());
    } catch (const platform::FilesError&) {
        // A read error ends like a missing file, with no data, so the job still reaches the lines
        // that lower pending.
        return std::nullopt;
    }
}

}  // namespace

QGAsyncFile::QGAsyncFile() : state_(std::make_shared<State>()) {}

void QGAsyncFile::WriteBytes(const std::string& path, core::Bytes bytes) {
    {
        std::lock_guard lock(state_->mutex);
        state_->data = bytes;
        state_->path = path;
        ++state_->pending;
        state_->lastRead = 0;  // an earlier read no longer decides the data
    }
    std::shared_ptr<State> state = state_;
    BackgroundThreads::Queue(priority_, [state, path, bytes = std::move(bytes)] {
        if (!WriteWhole(path, bytes)) {
            core::Log::Warning(kLog, "could not write " + path);
        }
        std::lock_guard lock(state->mutex);
        --state->pending;
        state->done = true;
    });
}

void QGAsyncFile::WriteCurrentData(const std::string& path) {
    // GetData returns a copy and has released the mutex by the time WriteBytes locks it; the mutex
    // is not recursive.
    WriteBytes(path, GetData().value_or(core::Bytes{}));
}

void QGAsyncFile::ReadBytes(const std::string& path) {
    uint64_t read = 0;
    {
        std::lock_guard lock(state_->mutex);
        state_->data.reset();
        state_->path = path;
        ++state_->pending;
        read = ++state_->serial;
        state_->lastRead = read;
    }
    std::shared_ptr<State> state = state_;
    BackgroundThreads::Queue(priority_, [state, path, read] {
        std::optional<core::Bytes> bytes = ReadWhole(path);
        std::lock_guard lock(state->mutex);
        // Two reads asked in a row get numbers 1 and 2: when the first ends, lastRead is 2, so its
        // bytes are dropped, yet it still counts down pending.
        if (state->lastRead == read) {
            state->data = std::move(bytes);
        }
        --state->pending;
        state->done = true;
    });
}

bool QGAsyncFile::IsBusy() const {
    std::lock_guard lock(state_->mutex);
    return state_->pending > 0;
}

bool QGAsyncFile::IsDone() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

bool QGAsyncFile::ContainData() const {
    std::lock_guard lock(state_->mutex);
    return state_->data.has_value();
}

std::optional<core::Bytes> QGAsyncFile::GetData() const {
    std::lock_guard lock(state_->mutex);
    return state_->data;
}

void QGAsyncFile::SetData(core::Bytes data) {
    std::lock_guard lock(state_->mutex);
    state_->data = std::move(data);
    // Read numbers start at 1, so 0 matches no read and one still under way cannot overwrite this
    // data.
    state_->lastRead = 0;
}

void QGAsyncFile::Dispose() {
    std::lock_guard lock(state_->mutex);
    state_->data.reset();
    state_->lastRead = 0;
}

std::string QGAsyncFile::GetPath() const {
    std::lock_guard lock(state_->mutex);
    return state_->path;
}
