#pragma once
// Phrase tables per language, and numbered-argument formatting.
//
// A folder holds one JSON file per language, named after it (English.json,
// Russian.json), each one object of phrase name -> text. English is the fallback
// language. Use from the main thread only (lookups remember which names they warned about).

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

enum class LanguageListenerId : std::uint64_t { None = 0 };

// What the variadic Format overloads accept: text, or integers (not bool, not char).
template <class T>
concept FormatArgument = std::convertible_to<const T&, std::string_view> ||
    (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>);

class Localization {
public:
    static constexpr std::string_view kFallbackLanguage = "English";

    // The instance the game uses.
    static Localization& Current();

    // Starts with no tables and "English" as the current language.
    Localization();

    // Loads every "<Language>.json" in the folder, replacing the tables of those languages
    // and keeping the others. A file that cannot be read, is not JSON or is not an object
    // is logged with its path and skipped; a phrase whose value is not a string is logged
    // and skipped, the rest of its file still loads. True when at least one table loaded.
    // Listeners are told when the current language's table was replaced.
    bool LoadFolder(const std::filesystem::path& folder);

    // Switches to a loaded language (exact, case-sensitive name) and then tells the
    // listeners. An unknown name is logged and changes nothing (false). Switching to the
    // current language succeeds without telling anyone.
    bool SetLanguage(std::string_view name);
    const std::string& CurrentLanguage() const { return current_; }
    // Names of the loaded languages, sorted.
    std::vector<std::string> Languages() const;

    // The phrase in the current language, else in English, else the name itself. The
    // last case logs one warning per name, however often it is asked for.
    std::string Phrase(std::string_view name) const;
    bool HasPhrase(std::string_view name) const;
    // The phrase in the current language, else in English; null when neither has it.
    // Nothing is copied (texts built often take it from here).
    const std::string* FindPhrase(std::string_view name) const;

    // FormatText applied to Phrase(phraseName).
    std::string Format(std::string_view phraseName, std::span<const std::string> args) const;
    template <FormatArgument... Args>
    std::string Format(std::string_view phraseName, const Args&... args) const {
        const std::string list[] = {std::string(), ToArgument(args)...};
        return Format(phraseName, std::span<const std::string>(list).subspan(1));
    }

    // Replaces {0}, {1}, ... with args[0], args[1], ... in one pass: text coming from an
    // argument is never looked at again, so an argument holding "{1}" appears as "{1}".
    // A placeholder without a matching argument, or one that is not digits between braces,
    // stays as written. "{{" and "}}" give single braces.
    static std::string FormatText(std::string_view pattern, std::span<const std::string> args);
    template <FormatArgument... Args>
    static std::string FormatText(std::string_view pattern, const Args&... args) {
        const std::string list[] = {std::string(), ToArgument(args)...};
        return FormatText(pattern, std::span<const std::string>(list).subspan(1));
    }

    // The callback runs after the language changed (or its table was reloaded), with the
    // current language's name. A listener may add or remove listeners while being called;
    // one removed during a notification is not called afterwards.
    using LanguageListener = std::function<void(std::string_view language)>;
    LanguageListenerId AddLanguageListener(LanguageListener listener);
    // Unknown ids are ignored.
    void RemoveLanguageListener(LanguageListenerId id);

private:
    using PhraseTable = std::map<std::string, std::string, std::less<>>;

    template <class T>
    static std::string ToArgument(const T& value) {
        if constexpr (std::convertible_to<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return std::to_string(value);
        }
    }

    const std::string* Find(std::string_view language, std::string_view name) const;
    void NotifyListeners();

    struct ListenerEntry {
        LanguageListenerId id;
        LanguageListener callback;  // emptied when removed during a notification
    };

    std::map<std::string, PhraseTable, std::less<>> tables_;
    std::string current_;
    mutable std::set<std::string, std::less<>> warnedMissing_;
    std::vector<ListenerEntry> listeners_;
    std::uint64_t nextListenerId_ = 1;
    int notifying_ = 0;
};

}  // namespace platform
