#pragma once
// One row of the task list: the task's picture, title, description and progress bar, and
// its collect control. The row holds its task weakly: once the task is gone (collected, or
// replaced by a new day) the row shows nothing and collects nothing.

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/Achiveable.h"

namespace game {

class TaskInterface : public platform::Component {
public:
    platform::Handle<platform::UiImage> BackgroundImage;
    platform::Color FinishedColor{0.55f, 0.85f, 0.45f, 1.0f};
    platform::Handle<platform::UiImage> Icon;
    platform::Handle<platform::Text> Title;
    platform::Handle<platform::Text> Description;
    platform::Handle<platform::UiImage> ProgressFill;  // filled to Progress / MaxProgress

    // The task, or null once it is gone.
    Achiveable* Task() const;
    void SetTask(Achiveable* t);
    void CollectTaskReward();

private:
    platform::Handle<Achiveable> task;
};

}  // namespace game
