#pragma once
// The local backend running in this process on a free loopback port, with a backend
// client pointed at it and installed for the test. Pump() delivers answers on the test's
// thread (the main thread) until a condition holds or a few seconds pass.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LocalBackend.h"
#include "platform/net/BackendClient.h"
#include "platform/net/CurlTransport.h"

namespace test {

class LocalBackendFixture : public ::testing::Test {
protected:
    static constexpr long kTimeoutMs = 2500;  // the delay fault waits longer

    void SetUp() override {
        server = std::make_unique<backend::LocalBackend>(
            backend::LocalBackendOptions{":memory:", "local"});
        ASSERT_TRUE(server->Error().empty()) << server->Error();
        port = server->Bind(0);
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server->Run(); });
        MakeClient("local");
    }
    void TearDown() override {
        platform::BackendClient::Install(nullptr);
        client.reset();
        transport.reset();
        server->Stop();
        if (serverThread.joinable())
            serverThread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    void MakeClient(const std::string& titleId) {
        platform::BackendClient::Install(nullptr);
        client.reset();
        transport = std::make_unique<platform::CurlTransport>();
        client = std::make_unique<platform::BackendClient>(
            *transport, platform::BackendSettings{Url(), titleId, kTimeoutMs});
        platform::BackendClient::Install(client.get());
    }

    // Delivers answers until `done` holds (true) or `seconds` pass (false).
    bool Pump(const std::function<bool()>& done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            client->Update();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Until nothing is in flight.
    bool Settle(double seconds = 5.0) {
        return Pump([this] { return client->InFlight() == 0; }, seconds);
    }

    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

    std::unique_ptr<backend::LocalBackend> server;
    int port = 0;
    std::thread serverThread;
    std::unique_ptr<platform::CurlTransport> transport;
    std::unique_ptr<platform::BackendClient> client;
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace test
