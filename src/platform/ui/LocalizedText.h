#pragma once
// Shows a localized phrase with numbered arguments ({0}, {1}, ...) in the Text on the same
// object: the phrase is formatted (Localization::Format) when this component is enabled,
// when the phrase or an argument changes while it is enabled, and whenever the language
// changes. Without a Text on its object it logs once and does nothing.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/Localization.h"
#include "platform/object/Component.h"

namespace platform {

class Text;

class LocalizedText : public Component {
public:
    const std::string& PhraseName() const { return phrase_; }
    void SetPhrase(std::string_view phraseName);

    std::span<const std::string> Arguments() const { return arguments_; }
    void SetArguments(std::span<const std::string> arguments);
    // Sets argument {index}, adding empty ones before it when needed. An unchanged value
    // does not re-format.
    void SetArgument(std::size_t index, std::string_view value);

    // Which tables to use; the game's (Localization::Current()) by default. While enabled
    // it switches over at once (and re-formats). The tables must outlive this component.
    void SetLocalization(Localization& localization);

    // Formats now and writes the result into the Text.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();
    Localization& Tables() const {
        return localization_ != nullptr ? *localization_ : Localization::Current();
    }

    std::string phrase_;
    std::vector<std::string> arguments_;
    Localization* localization_ = nullptr;
    Localization* listeningTo_ = nullptr;
    LanguageListenerId listener_ = LanguageListenerId::None;
    bool warnedNoText_ = false;
};

}  // namespace platform
