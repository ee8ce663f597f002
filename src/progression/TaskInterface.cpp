/*
 * Copies a task's picture, texts and progress into the row when SetTask is called, so later
 * progress shows only after another call. Collecting looks the task up again through Task().
 */
#include "progression/TaskInterface.h"

#include <algorithm>

#include "platform/i18n/Localization.h"

namespace game {

Achiveable* TaskInterface::Task() const {
    Achiveable* t = task.Get();
    // A task whose destruction has begun counts as gone, even while the handle still reaches it.
    return t != nullptr && !t->IsDestroying() ? t : nullptr;
}

void TaskInterface::SetTask(Achiveable* t) {
    task = t;
    if (t == nullptr)
        return;
    if (platform::UiImage* i = Icon.Get())
        i->sprite = t->Icon;
    auto& phrases = platform::Localization::Current();
    if (platform::Text* title = Title.Get())
        title->SetText(phrases.Phrase(t->TaskDisplayName));
    if (platform::Text* d = Description.Get())
        d->SetText(phrases.Phrase(t->Description));
    if (platform::UiImage* fill = ProgressFill.Get()) {
        // At least 1, to avoid dividing by zero; 3 of 4 fills 0.75.
        const float max = static_cast<float>(std::max(1, t->MaxProgress));
        fill->SetFillAmount(std::clamp(static_cast<float>(t->Progress) / max, 0.0f, 1.0f));
    }
    if (t->Finished()) {
        if (platform::UiImage* b = BackgroundImage.Get())
            b->color = FinishedColor;
    }
}

void TaskInterface::CollectTaskReward() {
    if (Achiveable* t = Task())
        t->CollectReward();
}

}  // namespace game
