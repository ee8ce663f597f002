// Which canvas is in front: the higher sorting order, then among equal orders the one
// enabled later.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/Scene.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

TEST(CanvasOrderTest, HigherOrdersComeFirstAndEqualOnesLaterEnabledFirst) {
    struct Case {
        std::vector<int> orders;  // in the order the canvases are enabled
        std::string front;        // their indices, front first
    };
    const Case cases[] = {
        {{0}, "0"},
        {{0, 0, 0}, "210"},
        {{1, 5, 3}, "120"},
        {{2, -1, 2, 7, -1, 2}, "352041"},
        {{4, 4, 9, 4, 9}, "42310"},
    };
    for (const Case& c : cases) {
        Scene scene;
        std::vector<Canvas*> made;
        for (int order : c.orders) {
            Canvas& canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
            canvas.sortingOrder = order;
            made.push_back(&canvas);
        }
        std::vector<Canvas*> front;
        Canvas::EnabledCanvases(front);
        std::string got;
        for (const Canvas* canvas : front) {
            for (std::size_t i = 0; i < made.size(); ++i)
                if (made[i] == canvas)
                    got += std::to_string(i);
        }
        EXPECT_EQ(got, c.front) << "case " << c.front;
    }
}

}  // namespace
}  // namespace platform
