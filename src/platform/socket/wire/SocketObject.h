#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// The element types of the typed objects. The numbers are the type tags of the byte form.
enum class SocketDataType : uint8_t {
    Null = 0,
    Bool = 1,
    Byte = 2,
    Short = 3,
    Int = 4,
    Long = 5,
    Float = 6,
    Double = 7,
    Text = 8,
    BoolArray = 9,
    ByteArray = 10,
    ShortArray = 11,
    IntArray = 12,
    LongArray = 13,
    FloatArray = 14,
    DoubleArray = 15,
    TextArray = 16,
    Object = 17,
    Array = 18,
};

const char* SocketDataTypeName(SocketDataType type);  // "int", "floatArray", ...

// A missing key, an index out of range, or malformed byte or JSON input.
class SocketDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value is there but of another type than the one asked for.
class SocketTypeMismatch : public SocketDataError {
public:
    using SocketDataError::SocketDataError;
};

// Limits of the decoders (and of the encoders, so that we never send what a peer would refuse).
inline constexpr size_t kMaxSocketDepth = 32;                     // nested objects and arrays
inline constexpr size_t kMaxSocketBinaryBytes = 8 * 1024 * 1024;  // one byte form / JSON text
inline constexpr size_t kMaxSocketKeyBytes = 255;                 // one key, UTF-8 bytes

class SocketArray;
namespace detail {
struct SocketValue;
struct SocketObjectData;
struct SocketArrayData;
}  // namespace detail

// Typed key-value object, keys kept in insertion order. A value type: copies are cheap (the
// contents are shared until one copy is changed), and nested objects and arrays are held by
// value, so a received object can be handed between threads and kept without aliasing.
class SocketObject {
public:
    SocketObject();
    ~SocketObject();
    SocketObject(const SocketObject&);
    SocketObject(SocketObject&&) noexcept;
    SocketObject& operator=(const SocketObject&);
    SocketObject& operator=(SocketObject&&) noexcept;

    // Put replaces an existing key's value in place (its position is kept).
    void PutNull(const std::string& key);
    void PutBool(const std::string& key, bool value);
    void PutByte(const std::string& key, uint8_t value);
    void PutShort(const std::string& key, int16_t value);
    void PutInt(const std::string& key, int32_t value);
    void PutLong(const std::string& key, int64_t value);
    void PutFloat(const std::string& key, float value);
    void PutDouble(const std::string& key, double value);
    void PutUtfString(const std::string& key, const std::string& value);
    void PutBoolArray(const std::string& key, const std::vector<bool>& value);
    void PutByteArray(const std::string& key, const std::vector<uint8_t>& value);
    void PutShortArray(const std::string& key, const std::vector<int16_t>& value);
    void PutIntArray(const std::string& key, const std::vector<int32_t>& value);
    void PutLongArray(const std::string& key, const std::vector<int64_t>& value);
    void PutFloatArray(const std::string& key, const std::vector<float>& value);
    void PutDoubleArray(const std::string& key, const std::vector<double>& value);
    void PutUtfStringArray(const std::string& key, const std::vector<std::string>& value);
    void PutSocketObject(const std::string& key, const SocketObject& value);
    void PutSocketArray(const std::string& key, const SocketArray& value);

    // Throw SocketDataError for a missing key, SocketTypeMismatch for another stored type.
    bool GetBool(const std::string& key) const;
    uint8_t GetByte(const std::string& key) const;
    int16_t GetShort(const std::string& key) const;
    int32_t GetInt(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    std::string GetUtfString(const std::string& key) const;
    std::vector<bool> GetBoolArray(const std::string& key) const;
    std::vector<uint8_t> GetByteArray(const std::string& key) const;
    std::vector<int16_t> GetShortArray(const std::string& key) const;
    std::vector<int32_t> GetIntArray(const std::string& key) const;
    std::vector<int64_t> GetLongArray(const std::string& key) const;
    std::vector<float> GetFloatArray(const std::string& key) const;
    std::vector<double> GetDoubleArray(const std::string& key) const;
    std::vector<std::string> GetUtfStringArray(const std::string& key) const;
    SocketObject GetSocketObject(const std::string& key) const;
    SocketArray GetSocketArray(const std::string& key) const;

    bool ContainsKey(const std::string& key) const;
    bool IsNull(const std::string& key) const;  // true for a stored Null; throws when missing
    bool Remove(const std::string& key);        // false when the key was not there
    size_t Size() const;
    std::vector<std::string> GetKeys() const;              // insertion order
    SocketDataType GetType(const std::string& key) const;  // throws when missing

    // JSON text: plain JSON where reading it back infers the same types, a tagged
    // {"$t": type, "v": value} where it would not (see docs/socket-protocol.md).
    std::string ToJson() const;
    static SocketObject FromJson(const std::string& text);

    std::vector<uint8_t> ToBinary() const;
    static SocketObject FromBinary(std::span<const uint8_t> bytes);

    // Same keys in the same order with equal values of the same types (NaN equals NaN).
    friend bool operator==(const SocketObject& a, const SocketObject& b);

private:
    friend struct detail::SocketValue;
    friend class SocketWireCodec;
    detail::SocketObjectData& Mutable();
    const detail::SocketValue& Find(const std::string& key) const;
    void Put(const std::string& key, detail::SocketValue value);

    std::shared_ptr<detail::SocketObjectData> data_;
};

// Typed list of values of any element type.
class SocketArray {
public:
    SocketArray();
    ~SocketArray();
    SocketArray(const SocketArray&);
    SocketArray(SocketArray&&) noexcept;
    SocketArray& operator=(const SocketArray&);
    SocketArray& operator=(SocketArray&&) noexcept;

    void AddNull();
    void AddBool(bool value);
    void AddByte(uint8_t value);
    void AddShort(int16_t value);
    void AddInt(int32_t value);
    void AddLong(int64_t value);
    void AddFloat(float value);
    void AddDouble(double value);
    void AddUtfString(const std::string& value);
    void AddBoolArray(const std::vector<bool>& value);
    void AddByteArray(const std::vector<uint8_t>& value);
    void AddShortArray(const std::vector<int16_t>& value);
    void AddIntArray(const std::vector<int32_t>& value);
    void AddLongArray(const std::vector<int64_t>& value);
    void AddFloatArray(const std::vector<float>& value);
    void AddDoubleArray(const std::vector<double>& value);
    void AddUtfStringArray(const std::vector<std::string>& value);
    void AddSocketObject(const SocketObject& value);
    void AddSocketArray(const SocketArray& value);

    // Throw SocketDataError for an index out of range, SocketTypeMismatch for another type.
    bool GetBool(size_t index) const;
    uint8_t GetByte(size_t index) const;
    int16_t GetShort(size_t index) const;
    int32_t GetInt(size_t index) const;
    int64_t GetLong(size_t index) const;
    float GetFloat(size_t index) const;
    double GetDouble(size_t index) const;
    std::string GetUtfString(size_t index) const;
    std::vector<bool> GetBoolArray(size_t index) const;
    std::vector<uint8_t> GetByteArray(size_t index) const;
    std::vector<int16_t> GetShortArray(size_t index) const;
    std::vector<int32_t> GetIntArray(size_t index) const;
    std::vector<int64_t> GetLongArray(size_t index) const;
    std::vector<float> GetFloatArray(size_t index) const;
    std::vector<double> GetDoubleArray(size_t index) const;
    std::vector<std::string> GetUtfStringArray(size_t index) const;
    SocketObject GetSocketObject(size_t index) const;
    SocketArray GetSocketArray(size_t index) const;

    bool IsNull(size_t index) const;
    size_t Size() const;
    SocketDataType GetType(size_t index) const;

    friend bool operator==(const SocketArray& a, const SocketArray& b);

private:
    friend struct detail::SocketValue;
    friend class SocketWireCodec;
    detail::SocketArrayData& Mutable();
    const detail::SocketValue& At(size_t index) const;
    void Add(detail::SocketValue value);

    std::shared_ptr<detail::SocketArrayData> data_;
};

}  // namespace platform
