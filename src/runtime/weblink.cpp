/*
 * Builds web addresses and decides which of them may reach the platform. WebLinks::open puts each
 * address through isWebAddress first, so an openChecked override sees only those that pass;
 * refusals go to refusedAddress instead. Query text should go through withQuery before open, since
 * a raw space or non-ASCII byte makes the whole address refused.
 */
#include "runtime/weblink.hpp"

#include <cctype>

#include "runtime/trace.hpp"

#ifndef VALDRUN_LINK_PORTAL
#define VALDRUN_LINK_PORTAL ""
#endif
#ifndef VALDRUN_LINK_MAKER
#define VALDRUN_LINK_MAKER ""
#endif
#ifndef VALDRUN_LINK_SOCIAL
#define VALDRUN_LINK_SOCIAL ""
#endif
#ifndef VALDRUN_LINK_SHORT_MESSAGE
#define VALDRUN_LINK_SHORT_MESSAGE ""
#endif

namespace rt {

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, because a negative char would break isalnum and the table index below; byte
        // 0xE9 gives hex[14] and hex[9], so "%E9".
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string withQuery(std::string address, const std::vector<std::pair<std::string, std::string>>& query) {
    // Only the first pair can need '?'; an address already holding one gets '&' throughout.
    bool first = address.find('?') == std::string::npos;
    for (const auto& [k, v] : query) {
        address.push_back(first ? '?' : '&');
        first = false;
        address += percentEncode(k);
        address.push_back('=');
        address += percentEncode(v);
    }
    return address;
}

bool isWebAddress(std::string_view a) {
    for (char ch : a) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    auto startsWithNoCase = [&](std::string_view p) {
        if (a.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != p[i]) return false;
        return true;
    };
    std::size_t rest = 0;
    if (startsWithNoCase("https://"))
        rest = 8;
    else if (startsWithNoCase("http://"))
        rest = 7;
    else
        return false;
    // The authority ends at the first '/', '?' or '#'; it needs a host after any user part.
    std::string_view authority = a.substr(rest, a.find_first_of("/?#", rest) - rest);
    std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty()) return false;
    if (host.front() != '[') host = host.substr(0, host.rfind(':'));
    return !host.empty();
}

bool WebLinks::open(std::string_view address) {
    std::string a(address);
    if (!isWebAddress(a)) {
        // The trace gets at most 200 characters, while refusedAddress gets the full address.
        trace("link: refused to open \"" + a.substr(0, 200) + "\": not an http or https address");
        refusedAddress(a);
        return false;
    }
    if (!openChecked(a)) {
        trace("link: could not open " + a);
        return false;
    }
    return true;
}

bool RecordingWebLinks::openChecked(const std::string& address) {
    // Returns before recording, so opened lists successes only.
    if (platformFails) return false;
    opened.push_back(address);
    return true;
}

LinkAddresses LinkAddresses::fromBuild() {
    // Filled by position: the order must match the fields of LinkAddresses.
    return {VALDRUN_LINK_PORTAL, VALDRUN_LINK_MAKER, VALDRUN_LINK_SOCIAL, VALDRUN_LINK_SHORT_MESSAGE};
}

} // namespace rt
