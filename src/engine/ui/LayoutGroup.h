#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Node;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Base of the components that place their node's children. A layout runs once a frame, after
// the updates (nested layouts run with the outermost one, innermost first, so the sizes they
// set are seen by their parents), and on demand through ForceRebuild. Enabling one does not
// lay out at once, so its settings can be filled in first.
// The steps run in the order CalculateLayoutInputHorizontal, SetLayoutHorizontal,
// CalculateLayoutInputVertical, SetLayoutVertical; a layout overrides the ones it needs.
//
// A layout that describes its settings through LayoutFlags is skipped in a frame when nothing
// it reads has changed since it last ran and that run changed nothing itself: its settings,
// its own and its parent's rectangles, and its children (which, in what order, active or
// not, their rectangles). The layout is then already where another run would put it.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    void Rebuild();
    // Brings every layout in the subtree up to date now, innermost first.
    static void ForceRebuild(Node& root);

    void LateUpdate(float) override;

protected:
    static float HorizontalFraction(TextAnchor a);  // 0 left, 0.5 centre, 1 right
    static float VerticalFraction(TextAnchor a);    // 0 top, 0.5 middle, 1 bottom
    // Places a child by its top-left corner inside this node's rectangle (offsets from the
    // top-left, in canvas units) with a given size.
    static void PlaceChild(Node& child, float left, float top, float width, float height);
    // Sets this node's size along one axis, whatever its anchors.
    void SetOwnSize(bool vertical, float size);
    // The settings of a subclass that decide where its children go, packed as bits. A layout
    // that reads anything beyond the base's inputs (other fields, other nodes, local positions)
    // returns false, and runs every frame.
    virtual bool LayoutFlags(std::uint32_t&) const { return false; }

private:
    struct ChildInput {
        const Node* node;
        RectTransform rect;
        bool ui;
        bool active;
    };
    // Everything a run of a skippable layout reads, and everything it may change.
    struct Inputs {
        bool skippable = false;
        std::uint32_t flags = 0;
        Padding padding;
        float spacing = 0;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        Rect parentRect;
        bool ui = false;
        RectTransform rect;
        std::vector<ChildInput> children;
    };
    static bool Same(const Inputs& a, const Inputs& b);
    void Capture(Inputs& out) const;
    // Runs the steps unless the last run left the layout where this one would put it.
    void RebuildIfChanged();
    // The layouts of this subtree, innermost first, and the ones above this node, as found at
    // the scene's structure version.
    void FindGroups();

    // True when last_ still holds by the rectangle stamps, the canvas, the settings and the
    // children's order and activity: the copy-and-compare of Capture is then not needed.
    bool StillAsCaptured() const;
    void NoteCaptured();

    Inputs last_;
    Inputs scratch_;
    bool settled_ = false;
    bool stampKept_ = false;
    unsigned long long stamp_ = 0;
    // The rectangle clock when stamp_ was last seen to hold: while no rectangle anywhere
    // changed, it cannot have grown, and the walk to the outermost UI ancestor is spared.
    mutable unsigned long long stampSeenAt_ = 0;
    Vec2 canvas_{};
    std::vector<LayoutGroup*> subtree_;
    std::vector<LayoutGroup*> above_;
    unsigned long long groupsVersion_ = 0;
};

}  // namespace engine
