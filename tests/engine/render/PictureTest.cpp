#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PaintWorker.h"
#include "engine/render/Picture.h"

using engine::PaintWorker;
using engine::Picture;

namespace {

std::shared_ptr<Picture> Counted(std::atomic<int>& calls, int w = 4, int h = 2, size_t made = 8) {
    return std::make_shared<Picture>(Picture::Deferred, w, h, [&calls, made] {
        ++calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::vector<uint32_t>(made, 0xFF112233);
    });
}

}  // namespace

TEST(DeferredPicture, PaintsOnceWhoeverAsksFirst) {
    std::atomic<int> calls{0};
    auto pic = Counted(calls);
    EXPECT_EQ(pic->width(), 4);
    EXPECT_FALSE(pic->painted());
    EXPECT_EQ(calls, 0);
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) readers.emplace_back([&] { EXPECT_EQ(pic->At(3, 1), 0xFF112233u); });
    for (auto& t : readers) t.join();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(pic->painted());
}

TEST(DeferredPicture, WrongCountOrFailureLeavesATransparentPicture) {
    engine::Log::SetEcho(false);
    std::atomic<int> calls{0};
    auto wrong = Counted(calls, 4, 2, 5);
    ASSERT_EQ(wrong->pixels().size(), 8u);
    EXPECT_EQ(wrong->At(0, 0), 0u);
    Picture failing(Picture::Deferred, 2, 2, []() -> std::vector<uint32_t> { throw std::runtime_error("cairo"); });
    EXPECT_EQ(failing.pixels(), std::vector<uint32_t>(4, 0));
}

TEST(PaintWorkerTest, PaintsInTheBackgroundAndStopsCleanly) {
    std::atomic<int> calls{0};
    std::vector<std::shared_ptr<Picture>> pics;
    {
        PaintWorker worker;
        for (int i = 0; i < 6; ++i) {
            pics.push_back(Counted(calls));
            worker.Add(pics.back());
        }
        pics[5]->Paint();  // needed now: painted here, skipped there
        worker.Drain();
        EXPECT_EQ(worker.pending(), 0u);
        for (auto& p : pics) EXPECT_TRUE(p->painted());
        EXPECT_EQ(calls, 6);
        // Left with work: the destructor does not wait for all of it.
        for (int i = 0; i < 50; ++i) worker.Add(Counted(calls));
    }
    EXPECT_LT(calls, 56);
}

// Painted ahead, a large picture waits packed; asked for, it comes back pixel for pixel without
// being painted again, also after its pixels were released. A small one keeps its pixels.
TEST(DeferredPicture, LargePicturesPaintedAheadWaitPacked) {
    constexpr int kSide = 256;  // 256 KB of pixels, over the packing size
    static_assert(static_cast<size_t>(kSide) * kSide * 4 >= Picture::kPackBytes);
    // Flat art packs small; noise packs to most of its size, past the buffer tried first.
    const std::pair<const char*, uint32_t (*)(size_t)> patterns[] = {
        {"flat", [](size_t i) { return i < 30000 ? 0xFF336699u : 0x80FFFFFFu; }},
        {"noise", [](size_t i) { return 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8); }},
    };
    for (auto [name, pattern] : patterns) {
        SCOPED_TRACE(name);
        std::atomic<int> calls{0};
        auto large = std::make_shared<Picture>(Picture::Deferred, kSide, kSide, [&calls, pattern = pattern] {
            ++calls;
            std::vector<uint32_t> px(static_cast<size_t>(kSide) * kSide);
            for (size_t i = 0; i < px.size(); ++i) px[i] = pattern(i);
            return px;
        });
        large->PaintAhead();
        EXPECT_TRUE(large->packed());
        EXPECT_TRUE(large->painted());
        EXPECT_FALSE(large->pixelsHeld());
        const std::vector<uint32_t> back = large->pixels();
        ASSERT_EQ(back.size(), static_cast<size_t>(kSide) * kSide);
        for (size_t i : {size_t{0}, size_t{12345}, size_t{29999}, size_t{30000}, back.size() - 1}) EXPECT_EQ(back[i], pattern(i));
        EXPECT_TRUE(large->ReleasePixels());
        EXPECT_EQ(large->CopyPixels(), back);
        EXPECT_EQ(calls, 1);
    }

    std::atomic<int> small{0};
    auto pic = Counted(small);
    pic->PaintAhead();
    EXPECT_FALSE(pic->packed());
    EXPECT_TRUE(pic->pixelsHeld());
}
