/*
 * Checks a cache of rendered text textures that is bounded by entry count and by bytes. Each test
 * builds its own cache with the fixture's release callback, which appends every texture id handed
 * back to a shared list. The tests insert and look up entries, then compare that list, so they see
 * both which textures went and in what order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/TextCache.h"

namespace platform {
namespace {

class TextCacheTest : public ::testing::Test {
protected:
    static CachedText Entry(TextureId id, int w = 10, int h = 10) { return {id, {w, h}}; }
    static TextKey Key(std::string_view text, int size = 20) {
        return {"Fonts/a.ttf", size, text, 0, HorizontalAlign::Left};
    }
    std::vector<TextureId> released;
    TextCache::Release release = [this](TextureId id) { released.push_back(id); };
};

TEST_F(TextCacheTest, FindsByEveryPartOfTheKey) {
    TextCache cache(16, 1 << 20, release);
    cache.Insert(Key("Score"), Entry(1));
    std::string copy = "Score";  // another buffer with the same text
    ASSERT_NE(cache.Find(Key(copy)), nullptr);
    EXPECT_EQ(cache.Find(Key(copy))->texture, 1u);
    TextKey other = Key("Score");
    // The unary plus turns each lambda into a plain function pointer; without it the list would
    // hold different closure types and not compile.
    for (auto change :
         {+[](TextKey& k) { k.font = "Fonts/b.ttf"; }, +[](TextKey& k) { k.pixelSize = 21; },
          +[](TextKey& k) { k.text = "Score!"; }, +[](TextKey& k) { k.wrapWidth = 100; },
          +[](TextKey& k) { k.align = HorizontalAlign::Center; }}) {
        // A fresh copy each time, so the lookup differs from the stored key in one part only.
        TextKey k = other;
        change(k);
        EXPECT_EQ(cache.Find(k), nullptr);
    }
}

TEST_F(TextCacheTest, EvictsTheLeastRecentlyUsedBeyondTheEntryBound) {
    TextCache cache(2, 1 << 20, release);
    cache.Insert(Key("a"), Entry(1));
    cache.Insert(Key("b"), Entry(2));
    // Without this lookup a would be the oldest entry and would be evicted instead of b.
    ASSERT_NE(cache.Find(Key("a")), nullptr);  // a is now the most recent
    cache.Insert(Key("c"), Entry(3));
    EXPECT_EQ(released, (std::vector<TextureId>{2}));
    EXPECT_NE(cache.Find(Key("a")), nullptr);
    EXPECT_EQ(cache.Find(Key("b")), nullptr);
    EXPECT_EQ(cache.Count(), 2u);
}

TEST_F(TextCacheTest, StaysWithinItsBytesButKeepsTheNewestEntry) {
    TextCache cache(100, 1000, release);  // 10 x 10 x 4 = 400 bytes an entry
    cache.Insert(Key("a"), Entry(1));
    cache.Insert(Key("b"), Entry(2));
    EXPECT_EQ(cache.Bytes(), 800u);
    // A third entry would make 1200 bytes, over the 1000 allowed, so the oldest goes and 800
    // remain.
    cache.Insert(Key("c"), Entry(3));
    EXPECT_EQ(released, (std::vector<TextureId>{1}));
    EXPECT_EQ(cache.Bytes(), 800u);
    // This entry alone takes 100 x 100 x 4 = 40000 bytes, so b and c go, oldest first, and the
    // total stays above the limit.
    cache.Insert(Key("huge"), Entry(4, 100, 100));
    EXPECT_EQ(released, (std::vector<TextureId>{1, 2, 3}));
    EXPECT_NE(cache.Find(Key("huge")), nullptr) << "the newest is kept however large";
}

TEST_F(TextCacheTest, ReplacingAnEntryAndClearingReleaseTheirTextures) {
    {
        TextCache cache(16, 1 << 20, release);
        cache.Insert(Key("a"), Entry(1));
        cache.Insert(Key("a"), Entry(2));
        EXPECT_EQ(released, (std::vector<TextureId>{1}));
        EXPECT_EQ(cache.Find(Key("a"))->texture, 2u);
        cache.Insert(Key("b"), Entry(3));
        cache.Clear();
        EXPECT_EQ(cache.Count(), 0u);
        EXPECT_EQ(cache.Bytes(), 0u);
        // Inserted after Clear and left in place, so that only the end of this scope can release
        // texture 4.
        cache.Insert(Key("c"), Entry(4));
    }
    // Sorted because the order in which Clear releases its textures is not part of the check.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<TextureId>{1, 2, 3, 4})) << "the destructor releases too";
}

}  // namespace
}  // namespace platform
