#include "game/utils/KUtils.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// Ranges from -180 to 180, counter-clockwise from the x axis: {0, 1} gives 90.
float KUtils::GetAngle(engine::Vec2 vec) { return std::atan2(vec.y, vec.x) * 57.29578f; }

void KUtils::SetPosition(engine::Node& transform, engine::Vec2 position) {
    transform.setPosition({position.x, position.y, transform.position().z});
}

void KUtils::SetSprite(engine::Image& image, engine::PicturePtr sprite) {
    image.sprite = std::move(sprite);
    // A null picture clears the image but keeps its size.
    if (image.sprite) image.SetNativeSize();
}

void KUtils::SetSpriteIn(engine::Image& image, engine::PicturePtr sprite, float needW, float needH) {
    image.sprite = std::move(sprite);
    if (!image.sprite || image.sprite->width() <= 0 || image.sprite->height() <= 0) return;
    // Pixel sizes give the same proportions as world sizes: pixels per unit cancels out.
    float w = static_cast<float>(image.sprite->width());
    float h = static_cast<float>(image.sprite->height());
    float s = std::min(needW, needH) / std::max(w, h);
    image.node()->editRect().sizeDelta = {w * s, h * s};
}

void KUtils::SetSpriteIn(engine::Image& image, engine::PicturePtr sprite) {
    engine::Vec2 size = image.node()->rect().sizeDelta;
    SetSpriteIn(image, std::move(sprite), size.x, size.y);
}

uint64_t KUtils::LocalTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count();
    // tm_gmtoff is in seconds east of UTC, daylight saving included. The count still starts from
    // 1970.
    ticks += static_cast<int64_t>(local.tm_gmtoff) * 10'000'000;
    return static_cast<uint64_t>(ticks);
}

void KUtils::SnapTo(engine::ScrollRect& scrollRect, const engine::Node& target) { scrollRect.ScrollTo(target); }

}  // namespace game
