/*
 * Carries saturation from the profile to the slider once at creation, and from the slider to the
 * profile and the text at each change after that. Without a slider or a profile no connection is
 * made.
 */
#include "core/FloatBinding.h"

#include <charconv>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

void FloatBinding::OnCreate() {
    slider = gameObject().GetComponent<platform::Slider>();
    if (slider == nullptr) {
        platform::Log::Warning("FloatBinding on '" + gameObject().Name() + "' has no slider");
        return;
    }
    if (!effect) {
        platform::Log::Warning("FloatBinding on '" + gameObject().Name() +
                               "' has no post-processing profile");
        return;
    }
    // The slider is filled silently and connected last, so taking over the profile's value does
    // not write it back.
    slider->SetValueWithoutNotify(effect->ColorGrading().saturation);
    Show(slider->Value());
    connection = slider->OnValueChanged.Connect([this](float v) { OnSliderChanged(v); });
}

void FloatBinding::OnSliderChanged(float value) {
    Show(value);
    if (!effect)
        return;
    // The settings are copied, changed and set as a whole, which keeps the other grading values as
    // they were.
    platform::ColorGradingSettings settings = effect->ColorGrading();
    settings.saturation = value;
    effect->SetColorGrading(settings);
}

void FloatBinding::Show(float value) {
    platform::Text* text = num.Get();
    if (text == nullptr)
        return;
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float and no terminating zero,
    // so the length has to come from end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text->SetText(
        ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "?");
}

}  // namespace game
