#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Value.h"

namespace core::jsoncache {

// The pieces of core::JsonCache's binary form, for other caches that keep parsed JSON inside
// records of their own (the checked scenes): whole numbers as varints, texts once in a table that
// the values name by index, and the values of a JSON tree (null, bool, double, text, tables with
// text keys, lists).

void PutVarint(Bytes& out, uint64_t v);
void PutU32(Bytes& out, uint32_t v);
void PutU64(Bytes& out, uint64_t v);
uint32_t GetU32(const uint8_t* p);
uint64_t GetU64(const uint8_t* p);

// Writes texts once: Intern every text first, then WriteTexts, then the values and indexes.
class Writer {
public:
    void Intern(std::string_view text);
    // Every text of a JSON tree; throws ValueError for what the parser never makes.
    void Collect(const Value& v);
    void WriteTexts(Bytes& out) const;
    // The index of an interned text.
    void PutText(Bytes& out, std::string_view text) const { PutVarint(out, index_.at(text)); }
    void Write(Bytes& out, const Value& v) const;

private:
    std::unordered_map<std::string_view, size_t> index_;
    std::vector<std::string_view> texts_;
};

// Reads what Writer wrote, as outside input: every count checked against the bytes left,
// nesting bounded, a repeated key refused; false for anything else. The texts stay views into
// the bytes, which must outlive the reader.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : at_(bytes.data()), end_(at_ + bytes.size()) {}

    bool ReadTexts();
    bool Read(Value& v, int depth = 0);
    bool Varint(uint64_t& v);
    bool Text(std::string_view& text);
    bool Byte(uint8_t& b);
    bool U64(uint64_t& v);
    bool U32(uint32_t& v);
    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    bool AtEnd() const { return at_ == end_; }

private:
    template <class T>
    bool Word(T& v);

    const uint8_t* at_;
    const uint8_t* end_;
    std::vector<std::string_view> texts_;
};

// A file's bytes as read: left as the file gave them, never zeroed first (an entry of the
// lobby's scene is half a megabyte).
class FileBytes {
public:
    FileBytes(std::unique_ptr<uint8_t[]> data, size_t size) : data_(std::move(data)), size_(size) {}
    std::span<const uint8_t> bytes() const { return {data_.get(), size_}; }
    const uint8_t* data() const { return data_.get(); }
    uint8_t* data() { return data_.get(); }
    size_t size() const { return size_; }

private:
    std::unique_ptr<uint8_t[]> data_;
    size_t size_;
};

// A whole file's bytes, or nothing when it cannot be read or is larger than maxBytes.
std::optional<FileBytes> ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes);
// Writes a file whole under a temporary name of this process and thread and renames it into
// place, so that a reader never sees half of one; false (nothing left behind) when it fails.
bool WriteFileWhole(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace core::jsoncache
