#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/async/BackgroundThreads.h"
#include "core/Value.h"

// Reads or writes one whole file on the background pool and tells when it is over. The caller
// polls IsBusy or IsDone and reads the data only once the operation has ended. Operations of
// one object run in the order they were asked on the pool's lane of their priority. Dropping
// the object while an operation runs is safe: the operation finishes and its result is lost.
class QGAsyncFile {
public:
    // A read never allocates more than this; a larger file reads as no data.
    static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

    QGAsyncFile();

    // Priority of the operations asked from now on (normal by default).
    void SetPriority(ThreadPriority priority) { priority_ = priority; }

    // Keeps bytes as the data and writes them to path, replacing the file and creating the
    // missing folders; a failure is logged and the operation still ends.
    void WriteBytes(const std::string& path, core::Bytes bytes);
    // WriteBytes(path, the current data); an object without data writes an empty file.
    void WriteCurrentData(const std::string& path);
    // Drops the data, then reads the whole file; a missing or unreadable file leaves no data.
    void ReadBytes(const std::string& path);

    bool IsBusy() const;
    // True once the first operation of this object has ended, and from then on.
    bool IsDone() const;
    bool ContainData() const;

    std::optional<core::Bytes> GetData() const;
    void SetData(core::Bytes data);
    void Dispose();
    std::string GetPath() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    ThreadPriority priority_ = ThreadPriority::Normal;
};
