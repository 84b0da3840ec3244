// Opening web pages: only http and https, query values percent-encoded.
#include <gtest/gtest.h>

#include "runtime/trace.hpp"
#include "runtime/weblink.hpp"

namespace {

TEST(WebLink, OnlyWebAddressesPass) {
    struct Case {
        const char* address;
        bool ok;
    };
    for (Case c : {Case{"https://example.com/", true}, Case{"http://example.com", true},
                   Case{"HTTPS://Example.com/a?b=c#d", true}, Case{"https://user@host:8080/x", true},
                   Case{"https://[::1]:80/", true}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"ftp://example.com/", false}, Case{"https://", false},
                   Case{"https:///path", false}, Case{"https://:80/", false}, Case{"https://a b.com/", false},
                   Case{"https://example.com/\n", false}, Case{"https://ex\xC3\xA4mple.com/", false},
                   Case{"example.com", false}, Case{"", false}, Case{"-https://x.com", false}})
        EXPECT_EQ(rt::isWebAddress(c.address), c.ok) << c.address;
}

TEST(WebLink, QueryValuesArePercentEncoded) {
    EXPECT_EQ(rt::percentEncode("Valdrun"), "Valdrun");
    // Encoding goes byte by byte: the last letter is two bytes in UTF-8 and becomes %C3%A9, while
    // the marks ~ . _ - stay as they are.
    EXPECT_EQ(rt::percentEncode("a b&c=d/e?f#\xC3\xA9~._-"), "a%20b%26c%3Dd%2Fe%3Ff%23%C3%A9~._-");
    EXPECT_EQ(rt::withQuery("https://portal.example/",
                            {{"utm_source", "empty"}, {"utm_medium", "g_menulogo"}, {"utm_campaign", "Valdrun"}}),
              "https://portal.example/?utm_source=empty&utm_medium=g_menulogo&utm_campaign=Valdrun");
    // The address already has a question mark, so the pair is joined with &. The & and = inside
    // the value are encoded and cannot start a pair of their own.
    EXPECT_EQ(rt::withQuery("https://p.example/?x=1", {{"host", "a&b=c"}}), "https://p.example/?x=1&host=a%26b%3Dc");
}

TEST(WebLink, TheRecordingDoubleListsOpenedAndRefused) {
    rt::RecordingWebLinks links;
    rt::TraceCapture trace;
    EXPECT_TRUE(links.open("https://maker.example/"));
    EXPECT_FALSE(links.open("file:///etc/passwd"));
    // From here a good address passes the check but the opening itself fails. It lands in neither
    // list: opened holds only successes, refused only addresses that failed the check.
    links.platformFails = true;
    EXPECT_FALSE(links.open("https://other.example/"));
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://maker.example/"});
    EXPECT_EQ(links.refused, std::vector<std::string>{"file:///etc/passwd"});
    EXPECT_TRUE(trace.contains("refused"));
    EXPECT_TRUE(trace.contains("could not open"));
}

TEST(WebLink, BuildAddressesAreWebAddresses) {
    auto a = rt::LinkAddresses::fromBuild();
    // The addresses come from the build, so this catches a build set up with one that open would
    // refuse.
    for (const std::string& s : {a.portal, a.maker, a.social, a.shortMessage}) EXPECT_TRUE(rt::isWebAddress(s)) << s;
}

} // namespace
