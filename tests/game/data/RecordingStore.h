#pragma once
// A preferences store for the data tests: values live in memory, and it remembers which
// keys were written since the last flush and the order of writes and flushes, so a test can
// tell whether a change would survive a crash right after it.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PreferencesStore.h"

namespace game::test {

class RecordingStore final : public platform::PreferencesStore {
public:
    // Writes and flushes are appended to `journal` ("set Coins=50", "flush") when given.
    explicit RecordingStore(std::vector<std::string>* journal = nullptr) : journal_(journal) {}

    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override {
        return values_.GetInt(key, def);
    }
    float GetFloat(std::string_view key, float def = 0.0f) const override {
        return values_.GetFloat(key, def);
    }
    std::string GetString(std::string_view key, std::string_view def = "") const override {
        return values_.GetString(key, def);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        values_.SetInt(key, value);
        Wrote(key, std::to_string(value));
    }
    void SetFloat(std::string_view key, float value) override {
        values_.SetFloat(key, value);
        Wrote(key, std::to_string(value));
    }
    void SetString(std::string_view key, std::string_view value) override {
        values_.SetString(key, value);
        Wrote(key, std::string(value));
    }
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void DeleteKey(std::string_view key) override {
        values_.DeleteKey(key);
        Wrote(key, "<deleted>");
    }
    void DeleteAll() override { values_.DeleteAll(); }
    bool Flush() override {
        ++flushes_;
        unflushed_.clear();
        if (journal_)
            journal_->push_back("flush");
        return true;
    }

    // Keys written since the last flush: what a crash now would lose.
    const std::set<std::string>& Unflushed() const { return unflushed_; }
    int Flushes() const { return flushes_; }
    int Writes() const { return writes_; }

private:
    void Wrote(std::string_view key, const std::string& value) {
        ++writes_;
        unflushed_.emplace(key);
        if (journal_)
            journal_->push_back("set " + std::string(key) + "=" + value);
    }

    platform::MemoryPreferences values_;
    std::set<std::string> unflushed_;
    std::vector<std::string>* journal_;
    int flushes_ = 0;
    int writes_ = 0;
};

}  // namespace game::test
