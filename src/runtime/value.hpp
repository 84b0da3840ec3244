#pragma once
// The value kept in local records: null, flag, number (64-bit real), text, list, keyed map
// and date (milliseconds since 1970). Values are plain data: copying one copies all of it,
// nothing is ever shared between two values.
//
// Encoding (ours, version 1), little-endian throughout:
//   header   "VDV" followed by the version byte 0x01
//   value    one tag byte, then its body:
//            0x00 null | 0x01 false | 0x02 true
//            0x03 number: 8 bytes, IEEE 754 binary64
//            0x04 text:   length (LEB128 unsigned), then that many bytes of UTF-8
//            0x05 list:   count (LEB128), then count values
//            0x06 map:    count (LEB128), then count pairs of key (length + bytes) and value;
//                         keys strictly increasing by byte order (so no key twice)
//            0x07 date:   8 bytes, signed milliseconds since 1970-01-01 UTC
//   The header is followed by exactly one value and nothing after it.
// The decoder checks every length against the bytes that remain and against the limits
// below, so no input can make it allocate without bound, recurse without bound or read
// past its buffer.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

class Value;

// A date: milliseconds since 1970-01-01 UTC.
struct DateMs {
    std::int64_t ms = 0;
    bool operator==(const DateMs&) const = default;
};

// Keyed values with unique keys, kept sorted by key.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;

    ValueMap() = default;
    ValueMap(std::initializer_list<Entry> entries);

    // The value of a key, or none when the key is absent.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Sets a key, replacing any earlier value.
    void set(std::string_view key, Value value);
    // Removes a key; true when it was there.
    bool erase(std::string_view key);
    void clear();

    std::size_t size() const;
    bool empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    bool operator==(const ValueMap& o) const;

private:
    friend class ValueDecoder;
    std::vector<Entry> entries_;
};

class Value {
public:
    enum class Kind : std::uint8_t { Null, Flag, Number, Text, List, Map, Date };
    using List = std::vector<Value>;
    using Map = ValueMap;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(double n) : data_(n) {}
    // Whole numbers of any integer type are stored as numbers.
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Value(T n) : data_(static_cast<double>(n)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(List l) : data_(std::move(l)) {}
    Value(Map m) : data_(std::move(m)) {}
    Value(DateMs d) : data_(d) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isFlag() const { return kind() == Kind::Flag; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }
    bool isDate() const { return kind() == Kind::Date; }

    // Typed reads; each returns the fallback when the value is of another kind.
    bool flag(bool fallback = false) const;
    double number(double fallback = 0) const;
    const std::string& text() const;  // the empty text for other kinds
    const List& list() const;         // an empty list for other kinds
    const Map& map() const;           // an empty map for other kinds
    std::int64_t dateMs(std::int64_t fallback = 0) const;

    // Writable access; the value must be of that kind (checked, throws std::logic_error).
    List& mutableList();
    Map& mutableMap();

    bool operator==(const Value& o) const;

private:
    std::variant<std::monostate, bool, double, std::string, List, Map, DateMs> data_;
};

inline std::size_t ValueMap::size() const { return entries_.size(); }
inline bool ValueMap::empty() const { return entries_.empty(); }
inline void ValueMap::clear() { entries_.clear(); }
inline std::vector<ValueMap::Entry>::const_iterator ValueMap::begin() const { return entries_.begin(); }
inline std::vector<ValueMap::Entry>::const_iterator ValueMap::end() const { return entries_.end(); }

const char* kindName(Value::Kind kind);

// Limits of a stored value; the decoder refuses anything beyond them.
struct ValueLimits {
    std::size_t maxBytes = 4u << 20;     // the whole encoding
    std::size_t maxDepth = 32;           // nesting of lists and maps
    std::size_t maxTextBytes = 1u << 20; // one text or key
    std::size_t maxValues = 1u << 20;    // values in all, containers included
};

// Encodes a value; fails (with a reason) only when the value is beyond the limits.
struct EncodeResult {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;
};
EncodeResult encodeValue(const Value& value, const ValueLimits& limits = {});

// Decodes bytes written by encodeValue; fails with a reason for anything else.
struct DecodeResult {
    std::optional<Value> value;
    std::string error;
};
DecodeResult decodeValue(const std::uint8_t* data, std::size_t size, const ValueLimits& limits = {});
inline DecodeResult decodeValue(const std::vector<std::uint8_t>& bytes, const ValueLimits& limits = {}) {
    return decodeValue(bytes.data(), bytes.size(), limits);
}

// A deep copy made by encoding and decoding, as the save code copies its tables.
// Returns null for a value beyond the limits.
Value copyByEncoding(const Value& value);

} // namespace rt
