// Which backend addresses may be spoken to: HTTPS anywhere, plain HTTP only to loopback.

#include <gtest/gtest.h>

#include "platform/net/BackendUrl.h"

namespace {

TEST(BackendUrlTest, PlainHttpOnlyToThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://abc.playfabapi.com", true},
        {"HTTPS://abc.playfabapi.com/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:1", true},
        {"http://[::1]:9000/x", true},
        {"http://example.com", false},
        {"http://10.0.0.1:80", false},
        {"http://127.0.0.1@evil.example", false},  // user info hiding the real host
        {"http://127.0.0.1.evil.example", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"http://127.0.0.1:80\r\nX: y", false},
        {"", false},
        {"https://", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(platform::BackendUrl::IsAllowed(url), allowed) << url;
    EXPECT_EQ(platform::BackendUrl::ForTitle("AB12"), "https://AB12.playfabapi.com");
}

}  // namespace
