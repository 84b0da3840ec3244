#pragma once
// Opening a web page in a new window. Only http and https addresses are opened; anything
// else is refused and traced. Query values are percent-encoded by withQuery(), never pasted in.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string percentEncode(std::string_view text);

// Appends key=value pairs, both percent-encoded, after '?' (or '&' when the address already
// has a query), in the order given.
std::string withQuery(std::string address, const std::vector<std::pair<std::string, std::string>>& query);

// True for an absolute http or https address with a host and no spaces, control characters
// or characters outside ASCII.
bool isWebAddress(std::string_view address);

class WebLinks {
public:
    virtual ~WebLinks() = default;
    // Opens the page when the address is a web address; false when refused or when the
    // platform could not open it.
    bool open(std::string_view address);

protected:
    // Opens an address that has passed the check.
    virtual bool openChecked(const std::string& address) = 0;
    // Told of every refused address.
    virtual void refusedAddress(const std::string&) {}
};

// The test double: lists what was opened and what was refused.
class RecordingWebLinks : public WebLinks {
public:
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    bool platformFails = false;

protected:
    bool openChecked(const std::string& address) override;
    void refusedAddress(const std::string& address) override { refused.push_back(address); }
};

// The outbound link addresses, build settings.
struct LinkAddresses {
    std::string portal;       // the sponsor portal's home page
    std::string maker;        // the maker's web site
    std::string social;       // the maker's page on a social network
    std::string shortMessage; // the maker's page on a short-message network

    static LinkAddresses fromBuild();
};

} // namespace rt
