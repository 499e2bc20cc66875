#pragma once
#include <vector>

#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// A picture (or a flat colour when there is none) filling its node's rectangle.
class Image : public UIGraphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Values of fillOrigin for each method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    // Sliced borders, in picture pixels (one picture pixel is one canvas unit).
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    PicturePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    Border border;

    // Sizes the node to the picture's pixels.
    void SetNativeSize();
    // The rectangle drawn into, in canvas units: the node's, or fitted when preserveAspect.
    Rect DrawRect() const;

    void Draw(DrawContext& ctx) override;
    bool CanvasBounds(Rect& canvasRect) const override;
    bool OpaqueCanvasRect(Rect& canvasRect) const override;

    // Triangles of the filled shape inside a canvas rectangle, in output pixels.
    void BuildFill(const Rect& canvasRect, const DrawContext& ctx, Color color, std::vector<Vertex>& vertices,
                   std::vector<int>& indices) const;

private:
    void DrawSliced(DrawContext& ctx, const Rect& canvasRect, Color color);
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
