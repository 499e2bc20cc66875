#include "game/ui/lists/ListWindowBuilder.h"

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/lists/PanelFitter.h"
#include "game/ui/lists/TextFitter.h"

namespace game {

WindowPrefabs::Frame ListWindowBuilder::FittedFrame(engine::Node& window, const PictureLookup& pictures,
                                                    TranslateKey title, engine::Vec2 maxPanelSize, bool closable) {
    WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, title, maxPanelSize, closable);
    // Hung from below the top bar, so the player sees the wallet, and the title stays put
    // whatever the panel's height.
    auto panel = frame.panel->editRect();
    panel.anchorMin = panel.anchorMax = {0.5f, 1};
    panel.pivot = {0.5f, 1};
    panel.anchoredPosition = {0, -TOP_GAP};
    auto* fitter = frame.panel->AddComponent<PanelFitter>();
    fitter->maxSize = maxPanelSize;
    fitter->margin = {10, (TOP_GAP + BOTTOM_GAP) / 2};
    // The ribbon and its label keep their share of the panel's width as the panel narrows.
    if (engine::Node* ribbon = frame.panel->Find("Title")) {
        auto r = ribbon->editRect();
        const float h = r.sizeDelta.y;
        r.anchorMin = {0.07f, 1};
        r.anchorMax = {0.93f, 1};
        r.sizeDelta = {0, h};
        if (frame.title) {
            auto t = frame.title->node()->editRect();
            const float th = t.sizeDelta.y;
            t.anchorMin = {0.07f, 0.5f};
            t.anchorMax = {0.93f, 0.5f};
            t.sizeDelta = {0, th};
            auto* fit = frame.title->node()->AddComponent<TextFitter>();
            fit->maxSize = frame.title->fontSize;
            fit->minSize = 18;
        }
    }
    return frame;
}

ListWindowBuilder::Parts ListWindowBuilder::Build(engine::Node& window, const PictureLookup& pictures, TranslateKey title,
                                                  engine::Vec2 maxPanelSize, float rowSpacing,
                                                  engine::Vec2 listInsetsBottomTop) {
    Parts parts;
    parts.frame = FittedFrame(window, pictures, title, maxPanelSize);
    // Rows have their own frames: the list takes nearly the panel's whole width.
    parts.frame.content->editRect() = engine::RectTransform::Stretch(14, 24, 14, 70);
    engine::Node* list = parts.list = parts.frame.content->AddChild("List");
    list->editRect() = engine::RectTransform::Stretch(0, listInsetsBottomTop.x, 0, listInsetsBottomTop.y);
    list->AddComponent<engine::Mask>();
    parts.scrollList = list->AddComponent<engine::ScrollRect>();

    engine::Node* rows = parts.rows = list->AddChild("Rows");
    auto r = rows->editRect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 0};
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->spacing = rowSpacing;
    layout->padding.top = 16;
    layout->padding.bottom = 4;
    // Room for the badges that stick out of the rows' top-right corners.
    layout->padding.left = 2;
    layout->padding.right = 14;
    parts.scrollList->setContent(rows);
    if (auto* fitter = parts.frame.panel->GetComponent<PanelFitter>()) {
        fitter->fitRows = rows;
        // Content insets (24 + 70), the list's own insets, and a little air.
        fitter->chrome = 24 + 70 + listInsetsBottomTop.x + listInsetsBottomTop.y + 4;
    }
    return parts;
}

}  // namespace game
