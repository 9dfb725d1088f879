#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The arguments of one move record: text keys to text values, kept in the order they were
// first set so that the same writes always give the same bytes on the wire. Writers build one,
// hand it over as a shared pointer to const, and never change it afterwards: the recorder keeps
// the pointer, not a copy.
class RecordArgs {
public:
    using Entry = std::pair<std::string, std::string>;

    // Replaces the value of an existing key in place.
    RecordArgs& Set(std::string key, std::string value);
    RecordArgs& SetInt(std::string key, int64_t value);  // decimal text
    RecordArgs& SetBool(std::string key, bool value);    // "True" / "False"

    const std::string* Find(std::string_view key) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    friend bool operator==(const RecordArgs&, const RecordArgs&) = default;

private:
    std::vector<Entry> entries_;
};

using RecordArgsRef = std::shared_ptr<const RecordArgs>;

// Argument texts as the records carry them.
const char* RecordBoolText(bool value);  // "True" / "False"
