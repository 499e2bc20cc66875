#include "game/utils/KUtils.h"

#include <cmath>
#include <ctime>

#include "engine/core/Node.h"

namespace game {

float KUtils::GetAngle(engine::Vec2 vec) { return std::atan2(vec.y, vec.x) * 57.29578f; }

void KUtils::SetPosition(engine::Node& transform, engine::Vec2 position) {
    transform.setPosition({position.x, position.y, transform.position().z});
}

uint64_t KUtils::LocalTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count();
    ticks += static_cast<int64_t>(local.tm_gmtoff) * 10'000'000;
    return static_cast<uint64_t>(ticks);
}

}  // namespace game
