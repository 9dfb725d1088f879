#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "core/Value.h"

namespace content {

// Reads the fields of one content entry, recording a problem (file, entry, message) for each
// field that is missing or of the wrong kind. Readers return nothing for a faulty field.
class EntryChecker {
public:
    EntryChecker(std::vector<Problem>& problems, std::string file, std::string entry)
        : problems_(problems), file_(std::move(file)), entry_(std::move(entry)) {}

    void Fail(const std::string& message) { problems_.push_back({file_, entry_, message}); }
    void Rename(std::string entry) { entry_ = std::move(entry); }
    const std::string& entry() const { return entry_; }

    // What a field must hold.
    enum class Need { Required, Optional };

    const core::Table* TableOf(const core::Value& value, const std::string& what);
    const core::Table* Table(const core::Table& t, const char* key, Need need = Need::Required);
    const core::List* List(const core::Table& t, const char* key, Need need = Need::Required);
    // A whole number within the 32-bit range (and the bounds given).
    std::optional<int32_t> Int(const core::Table& t, const char* key, Need need = Need::Required,
                               std::optional<int64_t> min = std::nullopt,
                               std::optional<int64_t> max = std::nullopt);
    std::optional<double> Number(const core::Table& t, const char* key, Need need = Need::Required,
                                 std::optional<double> min = std::nullopt);
    // Text; Required also refuses an empty text.
    std::optional<std::string> Text(const core::Table& t, const char* key,
                                    Need need = Need::Required);
    std::optional<bool> Bool(const core::Table& t, const char* key, Need need = Need::Required);
    // Reports every member outside the allowed ones (a misspelt key would be silently unread).
    void OnlyKeys(const core::Table& t, const std::vector<std::string>& allowed);

    // The same checks on a bare value (an element of a list).
    std::optional<int32_t> IntValue(const core::Value& value, const std::string& what);

private:
    std::vector<Problem>& problems_;
    std::string file_;
    std::string entry_;
};

// Whether a JSON number is a whole number within the 32-bit range.
bool IsInt32(const core::Value& value);

}  // namespace content
