#pragma once
#include <string>

#include "engine/core/Node.h"
#include "game/data/AuthoredData.h"
#include "game/data/PoolObject.h"

namespace game {

// One kind of reusable on-screen object. The configuration names the template; the scene
// builder supplies `objectTemplate` for that name.
class PoolData : public AuthoredData {
public:
    PoolObject poolObject = PoolObject::ANIMAL;
    std::string templateName;
    engine::Prefab objectTemplate;
    int count = 0;
};

}  // namespace game
