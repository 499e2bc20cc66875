#include "app/wiring/WindowWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/ui/controls/WindowStack.h"
#include "game/ui/lists/PanelFitter.h"

namespace app {

// Both controls get their own copy of the callback. A window that lacks either one is bound to the
// other without a warning.
void WindowWiring::OnClose(engine::Node& window, std::function<void()> fn) {
    for (const char* path : {"Panel/CloseButton", "Shade"}) {
        engine::Node* n = window.FindPath(path);
        auto* button = n ? n->GetComponent<engine::Button>() : nullptr;
        if (button) button->onClick.AddPersistentListener(fn);
    }
}

void WindowWiring::PlaceUnderAlerts(SceneContext& ctx, engine::Node& window) {
    // Finds the lowest of the alerts, since children with a higher index are drawn later; -1 means
    // no alert exists yet and the window stays put.
    int first = -1;
    for (int i = 0; i < ctx.windows->childCount(); ++i) {
        const std::string& name = ctx.windows->child(i)->name();
        if (name == "FullRoomWindow" || name == "NewAnimalWindow") {
            first = i;
            break;
        }
    }
    // Only ever moves a window down. With the first alert at 4 and the window at 7, the window
    // takes 4 and the alert moves to 5; a window already below keeps its place among the others.
    if (first >= 0 && window.GetSiblingIndex() > first) window.SetSiblingIndex(first);
}

void WindowWiring::OnPress(engine::Node* button, std::function<void()> fn) {
    // A null node and a node without a Button both end in a warning, so one missing control does
    // not stop the rest of the wiring.
    auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!b) {
        engine::Log::Warning("wiring: no button to bind" + (button ? " on " + button->name() : std::string()));
        return;
    }
    b->onClick.AddPersistentListener(std::move(fn));
}

void WindowWiring::AddCommands(SceneContext& ctx) {
    auto openers = std::make_shared<std::map<std::string, std::function<void()>>>(ctx.windowOpeners);
    std::string names;
    for (auto& [name, fn] : *openers) names += (names.empty() ? "" : ", ") + name;
    ctx.hooks.commands.Add(
        "open", "s",
        [openers, names, &scene = ctx.scene](const ScriptLine& l) {
            auto it = openers->find(l.args[0]);
            if (it == openers->end()) return CommandResult::Fail("open takes one of: " + names);
            it->second();
            // Laid out now, not at the end of the next frame: the next line may click a row.
            // Rows first, then the panels that fit them, then what hangs on the panels.
            engine::LayoutGroup::ForceRebuild(scene.root());
            for (auto* fitter : scene.FindObjectsOfType<game::PanelFitter>())
                if (fitter->isActiveAndEnabled()) fitter->Fit();
            engine::LayoutGroup::ForceRebuild(scene.root());
            return CommandResult{};
        },
        "open WINDOW: opens a window as its button does (" + names + ")");
    auto closers = std::make_shared<std::map<std::string, std::function<void()>>>(ctx.windowClosers);
    std::string closable;
    for (auto& [name, fn] : *closers) closable += (closable.empty() ? "" : ", ") + name;
    ctx.hooks.commands.Add(
        "close", "s",
        [closers, closable](const ScriptLine& l) {
            auto it = closers->find(l.args[0]);
            if (it == closers->end()) return CommandResult::Fail("close takes one of: " + closable);
            it->second();
            return CommandResult{};
        },
        "close WINDOW: closes a window as its close button does (" + closable + ")");
    auto stack = std::make_shared<game::WindowStack>();
    if (engine::Node* houseAds = ctx.canvas ? ctx.canvas->Find("HouseAdLayer") : nullptr)
        stack->overlays.push_back(houseAds->Find("HouseAd"));
    stack->layers.push_back(ctx.windows);
    ctx.hooks.back = [stack] { return stack->Back(); };
    engine::Scene& scene = ctx.scene;
    ctx.hooks.commands.Add(
        "scroll-to", "s",
        [&scene](const ScriptLine& l) {
            engine::Node* n = scene.root().Find(l.args[0]);
            if (!n || !n->activeInHierarchy()) return CommandResult::Fail("no visible node " + ScriptCommands::Quote(l.args[0]));
            engine::ScrollRect* list = nullptr;
            for (engine::Node* p = n->parent(); p && !list; p = p->parent()) list = p->GetComponent<engine::ScrollRect>();
            if (!list || !list->content())
                return CommandResult::Fail("node " + ScriptCommands::Quote(l.args[0]) + " is not in a list");
            engine::LayoutGroup::ForceRebuild(*list->content());
            // The list's direct row that holds the node.
            engine::Node* row = n;
            while (row->parent() && row->parent() != list->content()) row = row->parent();
            list->StopMovement();
            list->ScrollTo(*row);
            return CommandResult{};
        },
        "scroll-to NODE: scrolls the list holding the node until it is in view");
}

}  // namespace app
