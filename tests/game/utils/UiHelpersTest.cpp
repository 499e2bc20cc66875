#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/utils/Extension.h"
#include "game/utils/KUtils.h"

using engine::Picture;
using engine::Vec2;
using game::KUtils;

namespace {
void ExpectSize(const engine::Image& image, Vec2 size) {
    Vec2 actual = image.node()->rect().sizeDelta;
    EXPECT_NEAR(actual.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.y, size.y, 1e-3f);
}
}  // namespace

TEST(KUtilsUiTest, PicturesAreFittedByTheirLongerSideIntoTheBoxsShorterSide) {
    engine::Scene scene;
    auto* image = scene.root().AddChild("icon")->AddComponent<engine::Image>();
    auto wide = Picture::Solid(200, 100, 0xFFFFFFFF);
    auto tall = Picture::Solid(50, 150, 0xFFFFFFFF);

    KUtils::SetSpriteIn(*image, wide, 80, 60);
    EXPECT_EQ(image->sprite, wide);
    ExpectSize(*image, Vec2(60, 30));

    KUtils::SetSpriteIn(*image, tall, 90);
    ExpectSize(*image, Vec2(30, 90));

    image->node()->editRect().sizeDelta = {40, 120};
    KUtils::SetSpriteIn(*image, wide);
    ExpectSize(*image, Vec2(40, 20));

    KUtils::SetSprite(*image, tall);
    ExpectSize(*image, Vec2(50, 150));

    KUtils::SetSpriteIn(*image, nullptr, 10, 10);
    EXPECT_EQ(image->sprite, nullptr);
    ExpectSize(*image, Vec2(50, 150));  // no picture: size left alone
}

TEST(ExtensionTest, UpdateListenerLeavesExactlyOneRunTimeHandler) {
    engine::Scene scene;
    auto* button = scene.root().AddChild("button")->AddComponent<engine::Button>();
    std::vector<int> calls;
    button->onClick.AddPersistentListener([&] { calls.push_back(0); });
    button->onClick.AddListener([&] { calls.push_back(1); });
    game::Extension::UpdateListener(*button, [&] { calls.push_back(2); });
    game::Extension::UpdateListener(*button, [&] { calls.push_back(3); });
    // The persistent handler survives both updates, while 1 and 2 are each replaced.
    button->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{0, 3}));
}
