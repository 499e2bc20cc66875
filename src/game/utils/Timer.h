#pragma once
// The game's repeating countdown is the engine's: a timer given an owner is driven by the
// scene and calls back when it fires.
#include "engine/core/Timer.h"

namespace game {
using Timer = engine::Timer;
}
