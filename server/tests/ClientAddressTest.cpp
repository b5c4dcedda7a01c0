#include "Service.h"

#include <gtest/gtest.h>

namespace {

using Server::Service;

// Only a trusted balancer's word is taken, and only as far back as the chain is made of
// trusted hops: what a client writes itself, left of the first untrusted hop, is ignored.
TEST(ClientAddress, ForwardedForIsBelievedOnlyFromATrustedProxy)
{
    const std::vector<std::string> trusted = {"10.0.0.1", "10.0.0.2"};
    const struct {
        const char* what;
        const char* peer;
        const char* forwarded;
        const char* client;
    } cases[] = {
        {"a direct client", "203.0.113.5", "", "203.0.113.5"},
        {"a direct client who forges the header", "203.0.113.5", "198.51.100.9", "203.0.113.5"},
        {"through the balancer", "10.0.0.1", "198.51.100.9", "198.51.100.9"},
        {"through two balancers", "10.0.0.1", "198.51.100.9, 10.0.0.2", "198.51.100.9"},
        {"a client that prepends a forged hop", "10.0.0.1", "1.2.3.4, 198.51.100.9",
         "198.51.100.9"},
        {"a hop that is no address", "10.0.0.1", "1.2.3.4, x' OR 1=1, 10.0.0.2", "10.0.0.2"},
        {"an IPv6 client", "10.0.0.1", "2001:db8::7", "2001:db8::7"},
        {"the balancer's header empty", "10.0.0.1", "", "10.0.0.1"},
        {"only balancers in the chain", "10.0.0.1", "10.0.0.2", "10.0.0.2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Service::ClientAddress(c.peer, c.forwarded, trusted), c.client) << c.what;
    EXPECT_EQ(Service::ClientAddress("10.0.0.1", "198.51.100.9", {}), "10.0.0.1")
        << "no proxy configured";
}

// Another player's id with a wrong token counts against a counter of its own, so a
// stranger cannot use up the real player's quota without the token.
TEST(ClientAddress, PlayerRateKeysDifferByTheTokenOffered)
{
    const std::string real = Service::PlayerRateKey("player-01", "0123456789abcdef");
    EXPECT_EQ(real, Service::PlayerRateKey("player-01", "0123456789abcdef"));
    EXPECT_NE(real, Service::PlayerRateKey("player-01", "fedcba9876543210"));
    EXPECT_NE(real, Service::PlayerRateKey("player-02", "0123456789abcdef"));
    EXPECT_EQ(real.find("0123456789abcdef"), std::string::npos) << "the token itself is no key";
}

} // namespace
