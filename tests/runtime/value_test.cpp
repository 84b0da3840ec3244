// The stored value type and its encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/value.hpp"

namespace {

using rt::DateMs;
using rt::Value;
using rt::ValueMap;

std::vector<std::uint8_t> enc(const Value& v) {
    auto r = rt::encodeValue(v);
    // An ASSERT cannot be used in a function that returns a value. A failure is recorded here and
    // empty bytes are returned, which the decoder refuses in its turn.
    EXPECT_TRUE(r.bytes) << r.error;
    return r.bytes.value_or(std::vector<std::uint8_t>{});
}

// A value of every kind, nested the way a saved game is.
Value everyKind() {
    // The entries include edge cases of a double. The big literal is 2^53 + 1, which a double
    // cannot hold, so it is already rounded to 9007199254740992 before it is stored. NaN is left
    // to a test of its own.
    return ValueMap{
        {"null", Value()},
        {"yes", true},
        {"no", false},
        {"gold", 1234567.891},
        {"negZero", -0.0},
        {"big", 9007199254740993.0},
        {"tiny", std::numeric_limits<double>::denorm_min()},
        {"inf", std::numeric_limits<double>::infinity()},
        {"text", "Valdrun \xE5\x8C\x97\xE6\xAC\xA7 \"quoted\"\n"},
        {"empty", ""},
        {"date", DateMs{-1234}},
        {"when", DateMs{1700000000123}},
        {"pairs", Value::List{Value::List{90, "Thunder"}, Value::List{0, "empty"}}},
        {"nested", ValueMap{{"a", Value::List{}}, {"b", ValueMap{}}}},
    };
}

TEST(Value, EveryKindRoundTripsThroughItsEncoding) {
    Value v = everyKind();
    auto d = rt::decodeValue(enc(v));
    ASSERT_TRUE(d.value) << d.error;
    EXPECT_EQ(*d.value, v);
    // The sign is read separately because -0.0 == 0.0 holds for doubles, so a comparison of
    // numbers alone could miss its loss.
    EXPECT_TRUE(std::signbit(d.value->map().find("negZero")->number()));
    EXPECT_EQ(d.value->map().find("date")->dateMs(), -1234);
    // The encoding is canonical: the same value always gives the same bytes.
    EXPECT_EQ(enc(*d.value), enc(v));
}

TEST(Value, NanReadsBackAsItself) {
    Value v(std::numeric_limits<double>::quiet_NaN());
    auto d = rt::decodeValue(enc(v));
    ASSERT_TRUE(d.value);
    EXPECT_TRUE(std::isnan(d.value->number()));
    // A NaN double is unequal to itself, so this holds only because Value's own equality counts
    // two NaN values as the same.
    EXPECT_EQ(*d.value, v);
}

TEST(Value, MapKeepsOneEntryPerKey) {
    ValueMap m;
    m.set("b", 1);
    m.set("a", 2);
    m.set("b", 3);
    // The second "b" replaces the first value instead of adding an entry, so the size is 2 and the
    // later 3 is found.
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.find("b")->number(), 3);
    EXPECT_TRUE(m.erase("a"));
    EXPECT_FALSE(m.erase("a"));
    EXPECT_EQ(m.find("a"), nullptr);
}

// Reading as the wrong kind is harmless: the caller gets the fallback passed in, or false or an
// empty container. Asking for a map to change throws instead, since there is no map to hand out.
TEST(Value, TypedReadsFallBackForOtherKinds) {
    Value t("x");
    EXPECT_EQ(t.number(7), 7);
    EXPECT_FALSE(t.flag());
    EXPECT_TRUE(t.list().empty());
    EXPECT_TRUE(Value(5).text().empty());
    EXPECT_TRUE(t.map().empty());
    EXPECT_THROW(t.mutableMap(), std::logic_error);
    // A whole number and a date are different kinds.
    EXPECT_NE(Value(5), Value(DateMs{5}));
}

TEST(Value, CopyByEncodingSharesNothing) {
    Value original = Value::List{Value::List{1, 2}, "x"};
    Value copy = rt::copyByEncoding(original);
    // The change goes into the inner list, where a copy of the outer list alone would let it show
    // through in the original.
    copy.mutableList()[0].mutableList()[0] = 99;
    EXPECT_EQ(original.list()[0].list()[0].number(), 1);
    EXPECT_EQ(copy.list()[0].list()[0].number(), 99);
}

// Gives depth + 1 lists, one inside the other, as the innermost empty list counts too.
Value nested(int depth) {
    Value v = Value::List{};
    for (int i = 0; i < depth; ++i) v = Value::List{v};
    return v;
}

TEST(Value, EncoderRefusesValuesBeyondTheLimits) {
    rt::ValueLimits small;
    small.maxDepth = 4;
    small.maxTextBytes = 8;
    small.maxBytes = 64;
    // nested(3) is four lists and just fits a depth of 4, while nested(4) is five. The text has
    // nine bytes against eight allowed, and twenty eight-byte doubles come to 160 bytes against
    // 64.
    EXPECT_TRUE(rt::encodeValue(nested(3), small).bytes);
    EXPECT_FALSE(rt::encodeValue(nested(4), small).bytes);
    EXPECT_FALSE(rt::encodeValue(Value("123456789"), small).bytes);
    EXPECT_FALSE(rt::encodeValue(Value::List(20, Value(1.5)), small).bytes);
}

TEST(Value, DecoderRefusesWhatTheEncoderWouldNotWrite) {
    // Encoded with the default limits, then read with stricter ones: the limits belong to the call
    // and are not part of the bytes.
    std::vector<std::uint8_t> deep = enc(nested(20));
    rt::ValueLimits limits;
    limits.maxDepth = 10;
    auto d = rt::decodeValue(deep, limits);
    EXPECT_FALSE(d.value);
    EXPECT_NE(d.error.find("nesting"), std::string::npos) << d.error;
}

TEST(Value, GarbageAndDamageDecodeAsErrors) {
    // Also the source of the cuts added below, at 0, 7, 14 and so on bytes. They stop short of the
    // full length, so the sound encoding itself is never among the cases.
    std::vector<std::uint8_t> good = enc(everyKind());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Most cases begin with a good header so that the decoder gets past it to the damage named.
    // Refusing unsorted keys, doubled keys and lengths in a longer form than needed is what keeps
    // a value to a single encoding.
    std::vector<Case> cases = {
        {"empty", {}},
        {"text, not an encoding", {'h', 'e', 'l', 'l', 'o'}},
        {"unknown version", {'V', 'D', 'V', 9, 0}},
        {"header only", {'V', 'D', 'V', 1}},
        {"unknown tag", {'V', 'D', 'V', 1, 0x42}},
        {"number cut short", {'V', 'D', 'V', 1, 3, 0, 0}},
        {"huge list count", {'V', 'D', 'V', 1, 5, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"text longer than the bytes", {'V', 'D', 'V', 1, 4, 10, 'a'}},
        {"overlong length", {'V', 'D', 'V', 1, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"length not in its shortest form", {'V', 'D', 'V', 1, 5, 0x80, 0x00}},
        {"map keys out of order", {'V', 'D', 'V', 1, 6, 2, 1, 'b', 0, 1, 'a', 0}},
        {"map key twice", {'V', 'D', 'V', 1, 6, 2, 1, 'a', 0, 1, 'a', 0}},
        {"stray byte after the value", {'V', 'D', 'V', 1, 0, 0}},
    };
    // Every cut of a good encoding fails too.
    for (std::size_t n = 0; n < good.size(); n += 7)
        cases.push_back({"cut", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n))});
    for (const Case& c : cases) {
        auto d = rt::decodeValue(c.bytes);
        EXPECT_FALSE(d.value) << c.what;
        // A failure must come with a reason, not just without a value.
        EXPECT_FALSE(d.error.empty()) << c.what;
    }
}

} // namespace
