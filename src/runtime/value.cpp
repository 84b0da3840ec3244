/*
 * Holds dynamically typed values and turns them into a compact byte encoding and back. ValueMap
 * keeps its entries sorted by key in one vector, and the encoding relies on that: the encoder
 * writes keys in stored order, and the decoder accepts only strictly rising keys, which it appends
 * without searching. Both directions walk a value recursively under limits on bytes, values, depth
 * and text size, and report failure as a message beside an empty optional. Reading a Value as the
 * wrong kind gives a fallback, while asking for mutable access to the wrong kind throws.
 */
#include "runtime/value.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <tuple>

namespace rt {

// ---- ValueMap ---------------------------------------------------------------------------

namespace {
auto lowerBound(std::vector<ValueMap::Entry>& v, std::string_view key) {
    // Finds the first entry whose key is not below the wanted one, which is both the only possible
    // match and the place where a new key belongs.
    return std::lower_bound(v.begin(), v.end(), key,
                            [](const ValueMap::Entry& e, std::string_view k) { return e.first < k; });
}
auto lowerBound(const std::vector<ValueMap::Entry>& v, std::string_view key) {
    return std::lower_bound(v.begin(), v.end(), key,
                            [](const ValueMap::Entry& e, std::string_view k) { return e.first < k; });
}
} // namespace

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
    // Going through set() sorts the entries whatever order they are listed in, and the last of
    // several equal keys wins.
    for (const Entry& e : entries) set(e.first, e.second);
}

const Value* ValueMap::find(std::string_view key) const {
    // The search may stop at a larger key, so equality is still tested: with keys "a" and "c",
    // looking for "b" lands on "c" and must give null.
    auto it = lowerBound(entries_, key);
    return it != entries_.end() && it->first == key ? &it->second : nullptr;
}

Value* ValueMap::find(std::string_view key) {
    auto it = lowerBound(entries_, key);
    return it != entries_.end() && it->first == key ? &it->second : nullptr;
}

void ValueMap::set(std::string_view key, Value value) {
    // Inserting at the found position keeps the vector sorted without a separate sort. It can move
    // other entries, so pointers from find() must not be kept across it.
    auto it = lowerBound(entries_, key);
    if (it != entries_.end() && it->first == key)
        it->second = std::move(value);
    else
        entries_.emplace(it, std::string(key), std::move(value));
}

bool ValueMap::erase(std::string_view key) {
    auto it = lowerBound(entries_, key);
    if (it == entries_.end() || it->first != key) return false;
    entries_.erase(it);
    return true;
}

// Because entries are sorted and keys unique, maps filled in different orders still compare equal.
bool ValueMap::operator==(const ValueMap& o) const { return entries_ == o.entries_; }

// ---- Value ------------------------------------------------------------------------------

namespace {
// The read accessors return references, so their fallbacks must be objects that outlive the call.
const std::string kEmptyText;
const Value::List kEmptyList;
const ValueMap kEmptyMap;
} // namespace

// Nothing is converted between kinds: a number or a text read as a flag gives the fallback, as
// does null.
bool Value::flag(bool fallback) const {
    const bool* b = std::get_if<bool>(&data_);
    return b ? *b : fallback;
}
double Value::number(double fallback) const {
    const double* n = std::get_if<double>(&data_);
    return n ? *n : fallback;
}
const std::string& Value::text() const {
    const std::string* s = std::get_if<std::string>(&data_);
    return s ? *s : kEmptyText;
}
const Value::List& Value::list() const {
    const List* l = std::get_if<List>(&data_);
    return l ? *l : kEmptyList;
}
const ValueMap& Value::map() const {
    const Map* m = std::get_if<Map>(&data_);
    return m ? *m : kEmptyMap;
}
std::int64_t Value::dateMs(std::int64_t fallback) const {
    const DateMs* d = std::get_if<DateMs>(&data_);
    return d ? d->ms : fallback;
}
Value::List& Value::mutableList() {
    List* l = std::get_if<List>(&data_);
    // There is no shared fallback here, since a caller's write to it would show up in every later
    // fallback read.
    if (!l) throw std::logic_error(std::string("value is not a list but ") + kindName(kind()));
    return *l;
}
ValueMap& Value::mutableMap() {
    Map* m = std::get_if<Map>(&data_);
    if (!m) throw std::logic_error(std::string("value is not a map but ") + kindName(kind()));
    return *m;
}

// Lists and maps compare their elements through this same operator, so the bitwise rule for
// numbers holds at every depth. It also makes 0.0 and -0.0 unequal.
bool Value::operator==(const Value& o) const {
    if (kind() != o.kind()) return false;
    // Numbers compare by their bits so that a stored NaN reads back equal to itself.
    if (isNumber()) return std::bit_cast<std::uint64_t>(number()) == std::bit_cast<std::uint64_t>(o.number());
    return data_ == o.data_;
}

const char* kindName(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Flag: return "flag";
    case Value::Kind::Number: return "number";
    case Value::Kind::Text: return "text";
    case Value::Kind::List: return "list";
    case Value::Kind::Map: return "map";
    case Value::Kind::Date: return "date";
    }
    return "?";
}

// ---- encoding ---------------------------------------------------------------------------

namespace {

constexpr std::uint8_t kMagic[3] = {'V', 'D', 'V'};
constexpr std::uint8_t kVersion = 1;

// These numbers are written into the encoding, so changing one alters how existing bytes are read.
// A flag has a tag for each state and needs no payload.
enum Tag : std::uint8_t {
    TagNull = 0,
    TagFalse = 1,
    TagTrue = 2,
    TagNumber = 3,
    TagText = 4,
    TagList = 5,
    TagMap = 6,
    TagDate = 7,
};

class Encoder {
public:
    explicit Encoder(const ValueLimits& limits) : limits_(limits) {}

    bool run(const Value& v) {
        // Assigning the header also drops any earlier output. The final size check is needed
        // because value() tests the size only before it writes, so the last write could still pass
        // the limit.
        out = {kMagic[0], kMagic[1], kMagic[2], kVersion};
        out.reserve(256);
        return value(v, 0) && checkSize();
    }

    std::vector<std::uint8_t> out;
    std::string error;

private:
    bool checkSize() {
        if (out.size() > limits_.maxBytes) {
            error = "encoding is " + std::to_string(out.size()) + " bytes, over the limit of " +
                    std::to_string(limits_.maxBytes);
            return false;
        }
        return true;
    }
    // Writes seven bits per byte, lowest group first, with the top bit set on every byte but the
    // last. For example, 300 becomes 0xAC 0x02, and zero still takes one byte.
    void varint(std::uint64_t n) {
        while (n >= 0x80) {
            out.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        out.push_back(static_cast<std::uint8_t>(n));
    }
    void fixed64(std::uint64_t n) {
        // Shifting writes the lowest byte first on every machine, whatever its own byte order.
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    }
    bool text(const std::string& s) {
        if (s.size() > limits_.maxTextBytes) {
            error = "a text of " + std::to_string(s.size()) + " bytes is over the limit";
            return false;
        }
        varint(s.size());
        out.insert(out.end(), s.begin(), s.end());
        return true;
    }
    bool value(const Value& v, std::size_t depth) {
        // Stop early on a runaway value instead of building a huge buffer first.
        if (out.size() > limits_.maxBytes) return checkSize();
        // Containers count as well as their elements, but map keys do not: a list of three numbers
        // uses four.
        if (++values_ > limits_.maxValues) {
            error = "more than " + std::to_string(limits_.maxValues) + " values";
            return false;
        }
        switch (v.kind()) {
        case Value::Kind::Null: out.push_back(TagNull); return true;
        case Value::Kind::Flag: out.push_back(v.flag() ? TagTrue : TagFalse); return true;
        case Value::Kind::Number:
            out.push_back(TagNumber);
            fixed64(std::bit_cast<std::uint64_t>(v.number()));
            return true;
        case Value::Kind::Text: out.push_back(TagText); return text(v.text());
        case Value::Kind::Date:
            out.push_back(TagDate);
            // The cast keeps the bit pattern, so times before zero survive the round trip when the
            // decoder casts back.
            fixed64(static_cast<std::uint64_t>(v.dateMs()));
            return true;
        case Value::Kind::List:
        case Value::Kind::Map:
            // The depth is the number of containers already around this one. With a limit of 2, a
            // list inside a list passes and a third level fails, even if it is empty; plain values
            // are not tested.
            if (depth >= limits_.maxDepth) {
                error = "nesting deeper than " + std::to_string(limits_.maxDepth);
                return false;
            }
            if (v.isList()) {
                out.push_back(TagList);
                varint(v.list().size());
                for (const Value& e : v.list())
                    if (!value(e, depth + 1)) return false;
            } else {
                out.push_back(TagMap);
                varint(v.map().size());
                // Keys go out in sorted order, so equal maps give equal bytes and meet the order
                // test in the decoder.
                for (const auto& [k, e] : v.map())
                    if (!text(k) || !value(e, depth + 1)) return false;
            }
            return true;
        }
        error = "unknown value kind";
        return false;
    }

    const ValueLimits& limits_;
    std::size_t values_ = 0;
};

} // namespace

EncodeResult encodeValue(const Value& value, const ValueLimits& limits) {
    Encoder e(limits);
    // On failure the partly written bytes are dropped and only the message is returned.
    if (!e.run(value)) return {std::nullopt, e.error};
    return {std::move(e.out), {}};
}

// ---- decoding ---------------------------------------------------------------------------

class ValueDecoder {
public:
    ValueDecoder(const std::uint8_t* data, std::size_t size, const ValueLimits& limits)
        : p_(data), end_(data + size), limits_(limits) {}

    DecodeResult run(std::size_t size) {
        if (size > limits_.maxBytes) return fail("record of " + std::to_string(size) + " bytes is over the limit");
        // The size is tested first, so the comparison and the version read below stay inside the
        // four header bytes.
        if (size < 4 || std::memcmp(p_, kMagic, 3) != 0) return fail("not a value encoding (bad header)");
        if (p_[3] != kVersion) return fail("unknown encoding version " + std::to_string(p_[3]));
        p_ += 4;
        Value v;
        if (!value(v, 0)) return fail(error_);
        // A record holds exactly one value, so leftover bytes make the whole record invalid even
        // though the value itself was read.
        if (p_ != end_) return fail(std::to_string(end_ - p_) + " stray bytes after the value");
        return {std::move(v), {}};
    }

private:
    DecodeResult fail(std::string why) { return {std::nullopt, std::move(why)}; }

    // Always returns false, so a reader can record its reason and stop in one statement; the
    // callers pass that false up to run().
    bool bad(std::string why) {
        error_ = std::move(why);
        return false;
    }
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

    bool varint(std::uint64_t& n) {
        n = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ == end_) return bad("length cut short");
            std::uint8_t b = *p_++;
            // Nine bytes supply 63 bits, leaving room for a single bit in the tenth. Anything
            // above 1 there would lose bits or continue past 64.
            if (shift == 63 && b > 1) return bad("length too large");
            n |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                // The shortest form only: the encoder never writes a trailing zero group.
                if (b == 0 && shift > 0) return bad("length not in its shortest form");
                return true;
            }
        }
        return bad("length too long");
    }
    bool fixed64(std::uint64_t& n) {
        if (left() < 8) return bad("number cut short");
        n = 0;
        for (int i = 0; i < 8; ++i) n |= static_cast<std::uint64_t>(p_[i]) << (8 * i);
        p_ += 8;
        return true;
    }
    bool text(std::string& s) {
        std::uint64_t n = 0;
        if (!varint(n)) return false;
        if (n > limits_.maxTextBytes) return bad("text of " + std::to_string(n) + " bytes is over the limit");
        // Comparing with the bytes left, before the pointer moves, keeps a huge length from taking
        // it past the end.
        if (n > left()) return bad("text cut short");
        s.assign(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(n));
        p_ += n;
        return true;
    }
    // The smallest list element is one tag byte; the smallest map entry is two, an empty key's
    // length and a tag. With 10 bytes left, a map can claim at most 5 entries. Dividing avoids the
    // overflow that multiplying the count could cause.
    bool count(std::uint64_t& n, std::size_t minEach) {
        if (!varint(n)) return false;
        // Every element takes at least minEach bytes, so a count beyond that cannot be real.
        if (n > left() / minEach) return bad("count " + std::to_string(n) + " exceeds the bytes left");
        return true;
    }
    bool value(Value& out, std::size_t depth) {
        if (p_ == end_) return bad("value cut short");
        if (++values_ > limits_.maxValues) return bad("more than " + std::to_string(limits_.maxValues) + " values");
        std::uint8_t tag = *p_++;
        switch (tag) {
        case TagNull: out = Value(); return true;
        case TagFalse: out = Value(false); return true;
        case TagTrue: out = Value(true); return true;
        case TagNumber: {
            std::uint64_t bits = 0;
            if (!fixed64(bits)) return false;
            out = Value(std::bit_cast<double>(bits));
            return true;
        }
        case TagDate: {
            std::uint64_t bits = 0;
            if (!fixed64(bits)) return false;
            out = Value(DateMs{static_cast<std::int64_t>(bits)});
            return true;
        }
        case TagText: {
            std::string s;
            if (!text(s)) return false;
            out = Value(std::move(s));
            return true;
        }
        case TagList: {
            if (depth >= limits_.maxDepth) return bad("nesting deeper than " + std::to_string(limits_.maxDepth));
            std::uint64_t n = 0;
            if (!count(n, 1)) return false;
            Value::List list;
            // The count is still only a claim, so at most 1024 places are reserved up front; a
            // longer list grows as its elements are really read.
            list.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(n, 1024)));
            for (std::uint64_t i = 0; i < n; ++i) {
                // Each element is decoded in place. If one fails, the partial list is discarded
                // and the output is left as it was.
                list.emplace_back();
                if (!value(list.back(), depth + 1)) return false;
            }
            out = Value(std::move(list));
            return true;
        }
        case TagMap: {
            if (depth >= limits_.maxDepth) return bad("nesting deeper than " + std::to_string(limits_.maxDepth));
            std::uint64_t n = 0;
            if (!count(n, 2)) return false;
            ValueMap map;
            map.entries_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(n, 1024)));
            for (std::uint64_t i = 0; i < n; ++i) {
                std::string key;
                if (!text(key)) return false;
                // Entries are appended without set(), so this test alone keeps them sorted and
                // unique, as find() requires. Keys "a", "b" pass; "b", "a" and "a", "a" are
                // refused.
                if (!map.entries_.empty() && !(map.entries_.back().first < key))
                    return bad("map keys out of order or repeated at \"" + key.substr(0, 40) + "\"");
                // Builds the key and an empty value inside the vector, and the value is then
                // decoded where it lies.
                map.entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)), std::forward_as_tuple());
                if (!value(map.entries_.back().second, depth + 1)) return false;
            }
            out = Value(std::move(map));
            return true;
        }
        default: return bad("unknown tag " + std::to_string(tag));
        }
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    const ValueLimits& limits_;
    std::string error_;
    std::size_t values_ = 0;
};

DecodeResult decodeValue(const std::uint8_t* data, std::size_t size, const ValueLimits& limits) {
    // Checked before the decoder is built, because its constructor already does arithmetic on the
    // pointer.
    if (size == 0 || data == nullptr) return {std::nullopt, "empty record"};
    return ValueDecoder(data, size, limits).run(size);
}

Value copyByEncoding(const Value& value) {
    EncodeResult e = encodeValue(value);
    // A value that cannot be encoded comes back as null, so the caller cannot tell this from a
    // copied null.
    if (!e.bytes) return Value();
    DecodeResult d = decodeValue(*e.bytes);
    return d.value ? std::move(*d.value) : Value();
}

} // namespace rt
