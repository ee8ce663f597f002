/*
 * Checks EvaluateEase for three ease shapes against one shared table of hand-worked samples. One
 * test compares fixed points and reuses the first-half samples, subtracted from 1, for the second
 * half. The other sweeps from 0 to 1 in hundredths for rising values and symmetry, then feeds in
 * values outside that range.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float at10;  // hand-computed: t, 4t^3, 16t^5
    float at25;
};

const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.1f, 0.25f},
    {Ease::InOut, "InOut", 0.004f, 0.0625f},
    {Ease::StrongInOut, "StrongInOut", 0.00016f, 0.015625f},
};

TEST(Ease, EachShapeHitsItsEndsAndSamplePoints) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.1f), c.at10, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.at25, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), 0.5f, 1e-6f);
        // Mirror image in the second half.
        EXPECT_NEAR(EvaluateEase(c.ease, 0.75f), 1.0f - c.at25, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.9f), 1.0f - c.at10, 1e-6f);
    }
}

TEST(Ease, EachShapeIsSymmetricMonotonicAndClamped) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        float previous = 0.0f;
        for (int i = 0; i <= 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            const float v = EvaluateEase(c.ease, t);
            EXPECT_GE(v, previous) << "t=" << t;
            EXPECT_NEAR(EvaluateEase(c.ease, 1.0f - t), 1.0f - v, 1e-6f) << "t=" << t;
            previous = v;
        }
        EXPECT_EQ(EvaluateEase(c.ease, -2.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 3.0f), 1.0f);
        // NaN fails every ordered comparison, so a clamp built from plain less-than and
        // greater-than tests would let it through. The rule here is that it counts as the start of
        // the ease.
        EXPECT_EQ(EvaluateEase(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

}  // namespace
}  // namespace platform
