// Every window of the game stands in the one frame: the shared panel, and for the windows
// that had frames of their own the shared title ribbon and close button too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "support/DemoGame.h"

namespace {

namespace fs = std::filesystem;

std::string PictureOf(engine::Node& node) {
    auto* image = node.GetComponent<engine::Image>();
    return image && image->sprite ? image->sprite->name() : "";
}

// The pictures of the node's children that show when the window does.
std::vector<std::string> ShownPictures(engine::Node& node) {
    std::vector<std::string> out;
    for (const auto& child : node.children())
        if (child->activeSelf()) out.push_back(PictureOf(*child));
    return out;
}

bool Has(const std::vector<std::string>& pictures, const std::string& name) {
    return std::find(pictures.begin(), pictures.end(), name) != pictures.end();
}

TEST(WindowFrame, EveryWindowHasTheSharedPanel) {
    const fs::path dir = support::FreshDataDir("frames");
    support::WriteDemoSave(dir);
    {
        app::App game(support::HeadlessOn(dir));
        ASSERT_EQ(game.SetUp(), 0);
        game.Step();
        engine::Node* windows = game.scene().root().Find("Windows");
        ASSERT_NE(windows, nullptr);
        int framed = 0;
        for (const auto& window : windows->children()) {
            engine::Node* panel = window->Find("Panel");
            if (!panel || panel->parent() != window.get()) continue;
            ++framed;
            EXPECT_EQ(PictureOf(*panel), "panel") << window->name();
        }
        EXPECT_GE(framed, 10);
        // The three that had frames of their own.
        for (const char* name : {"PlanetLevelUpWindow", "LinkDialog", "FreeMoneyDialog"}) {
            engine::Node* window = windows->Find(name);
            ASSERT_NE(window, nullptr) << name;
            engine::Node* panel = window->Find("Panel");
            ASSERT_NE(panel, nullptr) << name;
            const std::vector<std::string> parts = ShownPictures(*panel);
            EXPECT_TRUE(Has(parts, "panel_title")) << name << " shows no title ribbon";
            EXPECT_TRUE(Has(parts, "button_close")) << name;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
