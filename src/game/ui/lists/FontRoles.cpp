#include "game/ui/lists/FontRoles.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/lists/TextFitter.h"

namespace game {

namespace {

void Collect(engine::Node& n, std::vector<TextFitter*>& out) {
    if (!n.activeInHierarchy()) return;
    if (auto* fitter = n.GetComponent<TextFitter>()) out.push_back(fitter);
    for (auto& child : n.children()) Collect(*child, out);
}

}  // namespace

void FontRoles::Apply() {
    if (!node()) return;
    std::vector<TextFitter*> fitters;
    Collect(*node(), fitters);
    std::map<std::string, float> sizes;
    for (TextFitter* f : fitters) {
        f->governed = true;
        f->Refit(false);
        if (f->fittedSize() < 0) continue;
        const std::string role = f->Role();
        auto [it, fresh] = sizes.emplace(role, f->fittedSize());
        if (!fresh) it->second = std::min(it->second, f->fittedSize());
    }
    for (TextFitter* f : fitters)
        if (auto it = sizes.find(f->Role()); it != sizes.end())
            if (auto* label = f->node()->GetComponent<engine::Text>()) label->fontSize = it->second;
}

}  // namespace game
