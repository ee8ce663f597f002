/*
 * Looks phrases up by language and then by name in nested maps, falls back to the English table,
 * and fills numbered placeholders in a single pass. The current language is kept as a name rather
 * than a pointer, so the next lookup finds a table that was loaded again. Loading a folder and
 * switching language can both end in the same listener walk, which puts off erasing removed
 * entries until its outermost round is over.
 */
#include "platform/i18n/Localization.h"

#include "platform/json/JsonDocument.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace platform {
namespace {

// A placeholder index has at most this many digits; longer ones cannot name an argument.
constexpr std::size_t kMaxIndexDigits = 6;

}  // namespace

Localization& Localization::Current() {
    static Localization instance;
    return instance;
}

Localization::Localization() : current_(kFallbackLanguage) {}

bool Localization::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".json")
            files.push_back(it->path());
    }
    // A walk that fails halfway lands here too; the files gathered so far are dropped, so no table
    // has changed when false is returned.
    if (ec) {
        Log::Error("Localization: cannot read folder " + folder.string() + ": " + ec.message());
        return false;
    }
    std::sort(files.begin(), files.end());  // stable log order whatever the file system does

    bool loadedAny = false;
    bool currentReplaced = false;
    for (const auto& file : files) {
        const JsonDocument doc = JsonDocument::ReadFile(file);
        if (!doc.Ok()) {
            Log::Error("Localization: skipped " + doc.Error());
            continue;
        }
        const JsonNode root = doc.Root();
        if (!root.Is(JsonType::Object)) {
            Log::Error("Localization: skipped " + file.string() + ": expected an object, got " +
                       std::string(DescribeJsonType(root.Type())));
            continue;
        }
        // Built afresh and stored whole, so a phrase that is gone from the file does not survive
        // from the table loaded before.
        PhraseTable table;
        for (std::size_t i = 0; i < root.Size(); ++i) {
            const auto text = root.At(i).GetString();
            if (!text) {
                Log::Warning("Localization: " + file.string() + ": phrase \"" +
                             std::string(root.KeyAt(i)) + "\" is not a string, skipped");
                continue;
            }
            table.insert_or_assign(std::string(root.KeyAt(i)), std::string(*text));
        }
        const std::string language = file.stem().string();
        tables_.insert_or_assign(language, std::move(table));
        loadedAny = true;
        currentReplaced = currentReplaced || language == current_;
    }
    if (!loadedAny)
        Log::Error("Localization: no phrase table loaded from " + folder.string());
    // Told once and only after the last file, so a listener that reads phrases finds the tables of
    // this load in place.
    if (currentReplaced)
        NotifyListeners();
    return loadedAny;
}

bool Localization::SetLanguage(std::string_view name) {
    // Tables are checked before the current name, so even English, current from the start, is
    // refused until a table for it has been loaded.
    if (!tables_.contains(name)) {
        Log::Error("Localization: unknown language \"" + std::string(name) + "\", staying with " +
                   current_);
        return false;
    }
    if (name == current_)
        return true;
    current_ = std::string(name);
    NotifyListeners();
    return true;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    names.reserve(tables_.size());
    for (const auto& [name, table] : tables_)
        names.push_back(name);
    return names;
}

const std::string* Localization::Find(std::string_view language, std::string_view name) const {
    const auto table = tables_.find(language);
    if (table == tables_.end())
        return nullptr;
    const auto phrase = table->second.find(name);
    return phrase == table->second.end() ? nullptr : &phrase->second;
}

std::string Localization::Phrase(std::string_view name) const {
    if (const std::string* text = Find(current_, name))
        return *text;
    if (const std::string* text = Find(kFallbackLanguage, name))
        return *text;
    // Names stay in this set for good: after a switch or a new load, a name that was missed once
    // is not warned about again.
    if (!warnedMissing_.contains(name)) {
        warnedMissing_.emplace(name);
        Log::Warning("Localization: no phrase \"" + std::string(name) + "\" in " + current_ +
                     " or " + std::string(kFallbackLanguage));
    }
    return std::string(name);
}

// The pointer leads into the stored table; loading that language again destroys the old text, so
// callers must not keep it across LoadFolder.
const std::string* Localization::FindPhrase(std::string_view name) const {
    if (const std::string* text = Find(current_, name))
        return text;
    return Find(kFallbackLanguage, name);
}

bool Localization::HasPhrase(std::string_view name) const {
    return Find(current_, name) != nullptr || Find(kFallbackLanguage, name) != nullptr;
}

std::string Localization::Format(std::string_view phraseName,
                                 std::span<const std::string> args) const {
    return FormatText(Phrase(phraseName), args);
}

std::string Localization::FormatText(std::string_view pattern, std::span<const std::string> args) {
    std::size_t argumentBytes = 0;
    for (const std::string& arg : args)
        argumentBytes += arg.size();
    std::string out;
    out.reserve(pattern.size() + argumentBytes);  // enough unless an argument repeats
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Pairs are taken from the left before placeholders are tried. With "7" as args[0],
        // "{{{0}}}" gives "{7}": the first two braces make one, "{0}" is replaced, and the last
        // two make one.
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            // "{digits}" names an argument; anything else is plain text.
            std::size_t close = i + 1;
            // Counts up to seven digits, one above the limit, so that an overlong index is told
            // from one of six and fails the test below. What passes is at most 999999 and cannot
            // overflow index.
            while (close < pattern.size() && close - i - 1 <= kMaxIndexDigits &&
                   pattern[close] >= '0' && pattern[close] <= '9') {
                ++close;
            }
            const std::size_t digits = close - i - 1;
            if (digits > 0 && digits <= kMaxIndexDigits && close < pattern.size() &&
                pattern[close] == '}') {
                std::size_t index = 0;
                std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
                if (index < args.size()) {
                    out += args[index];
                } else {
                    out.append(pattern, i, close + 1 - i);
                }
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

LanguageListenerId Localization::AddLanguageListener(LanguageListener listener) {
    const auto id = static_cast<LanguageListenerId>(nextListenerId_++);
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Localization::RemoveLanguageListener(LanguageListenerId id) {
    const auto entry = std::find_if(listeners_.begin(), listeners_.end(),
                                    [id](const ListenerEntry& e) { return e.id == id; });
    if (entry == listeners_.end())
        return;
    if (notifying_ > 0) {
        entry->callback = nullptr;  // the loop in NotifyListeners is walking this vector
    } else {
        listeners_.erase(entry);
    }
}

void Localization::NotifyListeners() {
    ++notifying_;
    // Listeners added meanwhile are not called this round; copies are called because a
    // listener that adds another may move the vector's storage under us.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!listeners_[i].callback)
            continue;
        // The copy also keeps the function alive while it runs, since a listener that removes
        // itself empties its own entry.
        const LanguageListener callback = listeners_[i].callback;
        // A listener may switch language here. The inner walk passes on the new name, then this
        // one goes on and gives it to the remaining listeners again, because current_ is read anew
        // for each call.
        callback(current_);
    }
    // Only the outermost walk erases; an inner one would shift the entries that the outer index
    // still counts on.
    if (--notifying_ == 0) {
        std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.callback; });
    }
}

}  // namespace platform
