/*
 * Copies a JSON tree into a new one whose numbers fit the wire. Convert calls itself for each
 * member and element, turning numbers into Int32 or Float on the way, and ToWire starts it at
 * depth 0. A number or a nesting that does not fit raises ContentError, so the caller gets a
 * complete tree or none.
 */
#include "content/WireForm.h"

#include <cmath>

#include "content/ContentError.h"
#include "content/EntryChecker.h"
#include "core/TextForm.h"

namespace content {

namespace {

// The outermost value is at depth 0, so 128 is the deepest level accepted and 129 throws.
constexpr int kMaxDepth = 128;

core::Value Convert(const core::Value& value, int depth) {
    if (depth > kMaxDepth) {
        throw ContentError({{"", "", "content nested too deeply"}});
    }
    // Each table and list made at its full size at once: the content holds tens of thousands.
    if (value.IsTable()) {
        const core::Table& source = *value.AsTable();
        core::Value table;
        core::Table& out = table.EmplaceTable(source.Count());
        for (const auto& [key, member] : source) {
            // The source is const, so the key is copied first and the copy is moved into the new
            // table.
            core::Value name = key;
            out.TryAdd(std::move(name), Convert(member, depth + 1));  // keys are distinct
        }
        return table;
    }
    if (value.IsList()) {
        const core::List& source = *value.AsList();
        core::Value list = core::Value::List();
        list.AsList()->Reserve(source.Count());
        for (const core::Value& element : source) {
            list.AsList()->Add(Convert(element, depth + 1));
        }
        return list;
    }
    if (value.kind() == core::ValueKind::Double || value.kind() == core::ValueKind::Int64) {
        if (IsInt32(value)) {
            return core::Value(static_cast<int32_t>(value.ToDouble()));
        }
        const double d = value.ToDouble();
        // 3000000000 is whole and beyond the range, so it throws; 0.5 is not whole and goes on to
        // become a Float. Infinities and NaN fail the first test and become Floats too.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) >= 2147483648.0) {
            throw ContentError({{"", "",
                                 "the number " + core::ToText(value) +
                                     " does not fit the wire's 32-bit integers"}});
        }
        return core::Value(static_cast<float>(d));
    }
    return value;
}

}  // namespace

core::Value ToWire(const core::Value& json) {
    return Convert(json, 0);
}

}  // namespace content
