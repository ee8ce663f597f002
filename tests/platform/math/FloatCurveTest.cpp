/*
 * Compares curves of keys with values worked out by hand. A key holds time, value, in-tangent and
 * out-tangent, in that order. Between two keys the curve is a cubic Hermite segment shaped by the
 * left key's out-tangent and the right key's in-tangent; beyond the ends it keeps the value of the
 * nearest key. Curves are built key by key with AddKey, from an array, or by the factories, and
 * non-finite keys are refused.
 */
#include "platform/math/FloatCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<float> Times(const FloatCurve& curve) {
    std::vector<float> times;
    for (const FloatCurve::Key& k : curve.Keys())
        times.push_back(k.time);
    return times;
}

TEST(FloatCurve, EmptyOneKeyAndOutsideTheRangeAreClamped) {
    const FloatCurve empty;
    const FloatCurve::Key singleKey[] = {{1.0f, 5.0f, 3.0f, 3.0f}};
    const FloatCurve single(singleKey);
    const FloatCurve line = FloatCurve::Linear(0.0f, 2.0f, 2.0f, 4.0f);
    struct Case {
        const FloatCurve* curve;
        float t;
        float expected;
    };
    // An empty curve gives 0, and a single key gives its value at any of these times, whatever its
    // tangents. A NaN time takes the first key's value, 2 for the line.
    const Case cases[] = {
        {&empty, 0.0f, 0.0f},  {&empty, 3.0f, 0.0f},   {&single, -10.0f, 5.0f},
        {&single, 1.0f, 5.0f}, {&single, 99.0f, 5.0f}, {&single, kNaN, 5.0f},
        {&line, -1.0f, 2.0f},  {&line, 3.0f, 4.0f},    {&line, kNaN, 2.0f},
        {&line, 0.0f, 2.0f},   {&line, 2.0f, 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.curve->Evaluate(c.t), c.expected) << "t=" << c.t;
    }
}

TEST(FloatCurve, HermiteSegmentsMatchHandComputedValues) {
    // The first key's in-tangent and the last key's out-tangent shape nothing: 99 would show.
    FloatCurve curve;
    // Added in the order 0, 3, 2, so the last key has to land between the other two before the
    // segments come out right.
    curve.AddKey({0.0f, 0.0f, 99.0f, 2.0f});
    curve.AddKey({3.0f, 1.0f, 0.0f, 99.0f});
    curve.AddKey({2.0f, 4.0f, -1.0f, -2.0f});
    struct Case {
        float t;
        float expected;
    };
    // Segment [0, 2]: dt 2, out-tangent 2, in-tangent -1. Segment [2, 3]: dt 1, -2 then 0.
    const Case cases[] = {
        {0.5f, 1.28125f},  // s = 0.25
        {1.0f, 2.75f},     // s = 0.5
        {2.0f, 4.0f},      // on a key
        {2.5f, 2.25f},     // s = 0.5 in the second segment
        {3.0f, 1.0f},
    };
    // At t = 1 the Hermite weights are 0.5, 0.125, 0.5 and -0.125, and tangents are multiplied by
    // dt: 0.5 * 0 + 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * -1 = 0.5 + 2 + 0.25 = 2.75.
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;
    }
}

TEST(FloatCurve, AddKeyKeepsKeysSortedAndReplacesTheKeyAtTheSameTime) {
    FloatCurve curve;
    EXPECT_TRUE(curve.AddKey({3.0f, 30.0f}));
    EXPECT_TRUE(curve.AddKey({1.0f, 10.0f}));
    EXPECT_TRUE(curve.AddKey({2.0f, 20.0f}));
    EXPECT_EQ(Times(curve), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(curve.StartTime(), 1.0f);
    EXPECT_EQ(curve.EndTime(), 3.0f);

    // A key at a time already present counts as accepted and takes the old one's place, so there
    // are still three.
    EXPECT_TRUE(curve.AddKey({2.0f, 99.0f}));
    EXPECT_EQ(Times(curve), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(curve.Evaluate(2.0f), 99.0f);
}

TEST(FloatCurve, KeysWithNonFiniteFieldsAreRefused) {
    const FloatCurve::Key bad[] = {
        {kNaN, 1.0f, 0.0f, 0.0f},
        {1.0f, kInf, 0.0f, 0.0f},
        {1.0f, 1.0f, kNaN, 0.0f},
        {1.0f, 1.0f, 0.0f, -kInf},
    };
    for (const FloatCurve::Key& key : bad) {
        // A new capture and a new curve for each bad key, so each refusal must log exactly one
        // warning and leave the line as it was.
        LogCapture capture;
        FloatCurve curve = FloatCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
        EXPECT_FALSE(curve.AddKey(key));
        EXPECT_EQ(curve.Keys().size(), 2u);
        EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
        EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    }
    // The span constructor skips them too.
    const FloatCurve fromData(bad);
    EXPECT_TRUE(fromData.Empty());
}

TEST(FloatCurve, FactoriesShapeTheirSegments) {
    const FloatCurve line = FloatCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    // The slope is (6 - 2) / (3 - 1) = 2, so half a unit past the start gives 2 + 0.5 * 2 = 3.
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.0f), 4.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.75f), 5.5f, 1e-5f);

    // Flat tangents: h01(s) * 10, symmetric around the middle and flat near the ends.
    const FloatCurve ease = FloatCurve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 1.5625f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.75f), 8.4375f, 1e-5f);
    // h01(0.01) * 10 is about 0.003, where a straight line would already be at 0.1.
    EXPECT_LT(ease.Evaluate(0.01f), 0.01f);

    const FloatCurve constant = FloatCurve::Constant(0.0f, 4.0f, 7.0f);
    // The times lie before, on, between and after the keys at 0 and 4.
    for (float t : {-1.0f, 0.0f, 1.3f, 4.0f, 8.0f})
        EXPECT_NEAR(constant.Evaluate(t), 7.0f, 1e-5f);

    // Both ends share time 2, so only one key remains, with the second value, 9.
    const FloatCurve point = FloatCurve::Linear(2.0f, 1.0f, 2.0f, 9.0f);
    ASSERT_EQ(point.Keys().size(), 1u);
    EXPECT_EQ(point.Evaluate(0.0f), 9.0f);
}

}  // namespace
}  // namespace platform
