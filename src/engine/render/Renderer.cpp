/*
 * Draws a picture as a 3x3 grid whose borders take their own drawn sizes while the middle
 * stretches to fill the rest. Sixteen shared corners go to DrawGeometry in one call.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::DrawSliced(const Picture& picture, Rect dst, SliceEdges source, SliceEdges drawn, Color tint) {
    float pw = static_cast<float>(picture.width()), ph = static_cast<float>(picture.height());
    // The texture coordinates below divide by these sizes.
    if (pw <= 0 || ph <= 0) return;
    const float xs[4] = {dst.x, dst.x + drawn.left, dst.xMax() - drawn.right, dst.xMax()};
    // Source edges are picture pixels: 20 of 100 on the left puts the cut at 0.2.
    const float us[4] = {0, source.left / pw, 1 - source.right / pw, 1};
    const float ys[4] = {dst.y, dst.y + drawn.top, dst.yMax() - drawn.bottom, dst.yMax()};
    const float vs[4] = {0, source.top / ph, 1 - source.bottom / ph, 1};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(16);
    indices.reserve(54);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) vertices.push_back({{xs[i], ys[j]}, tint, {us[i], vs[j]}});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i;
            // Two triangles per cell, rows four vertices apart: cell 0 is 0, 1, 5 and 0, 5, 4.
            indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    DrawGeometry(&picture, vertices, indices);
}

}  // namespace engine
