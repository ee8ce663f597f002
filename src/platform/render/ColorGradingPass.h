#pragma once
// The colour grading of a post-processing profile (saturation, contrast, brightness) as a
// screen pass on the camera of its object, drawn by "Hidden/ColorGrading". It reads the
// profile every frame, so a slider that writes the profile shows at once. With grading
// disabled or every value at 0 the pass is skipped and costs nothing.

#include "platform/render/FullScreenPass.h"
#include "platform/render/PostProcessProfile.h"

namespace platform {

class ColorGradingPass : public FullScreenPass {
public:
    // The profile to follow (not owned; it must outlive this pass, or be unset with null).
    // Without one the pass follows a profile of its own.
    void SetProfile(PostProcessProfile* profile) { external_ = profile; }
    PostProcessProfile& Profile() { return external_ != nullptr ? *external_ : own_; }

    bool ImagePassActive() const override;

protected:
    void OnCreate() override;
    const Material* FrameMaterial(TextureId source) override;

private:
    const PostProcessProfile& Followed() const { return external_ ? *external_ : own_; }

    PostProcessProfile* external_ = nullptr;
    PostProcessProfile own_;
};

}  // namespace platform
