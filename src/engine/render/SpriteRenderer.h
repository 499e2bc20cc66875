#pragma once
#include <cstddef>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Graphic.h"
#include "engine/render/Picture.h"

namespace engine {

// A picture in the world, centred on its node (pivot at the picture's centre), sized by the
// picture's pixels / pixelsPerUnit times the node's world scale.
class SpriteRenderer : public Graphic {
public:
    // The picture: read as a PicturePtr; a write wakes the watcher (Graphic's).
    class Picture_ {
    public:
        explicit Picture_(Component* const* watcher) : watcher_(watcher) {}
        Picture_(const Picture_&) = delete;
        Picture_& operator=(const Picture_& other) { return *this = other.value_; }
        Picture_& operator=(PicturePtr picture) {
            value_ = std::move(picture);
            if (*watcher_) (*watcher_)->Wake();
            return *this;
        }
        operator const PicturePtr&() const { return value_; }
        const Picture* get() const { return value_.get(); }
        const Picture* operator->() const { return value_.get(); }
        const Picture& operator*() const { return *value_; }
        explicit operator bool() const { return value_ != nullptr; }
        friend bool operator==(const Picture_& a, const PicturePtr& b) { return a.value_ == b; }
        friend bool operator==(const Picture_& a, std::nullptr_t) { return a.value_ == nullptr; }

    private:
        Component* const* watcher_;
        PicturePtr value_;
    };
    // The size: read as a Vec2 (and its x and y); written only whole, and every write wakes
    // the watcher.
    class Size_ {
    public:
        explicit Size_(Component* const* watcher) : watcher_(watcher) {}
        Size_(const Size_&) = delete;
        Size_& operator=(const Size_& other) { return *this = other.value_; }
        Size_& operator=(Vec2 value) {
            value_ = value;
            if (*watcher_) (*watcher_)->Wake();
            return *this;
        }
        operator const Vec2&() const { return value_; }
        const Vec2& value() const { return value_; }
        friend bool operator==(const Size_& a, Vec2 b) { return a.value_ == b; }

    private:
        Component* const* watcher_;
        Vec2 value_;

    public:
        const float& x = value_.x;
        const float& y = value_.y;
    };

    Picture_ sprite{&watcher_};
    bool flipX = false;
    bool flipY = false;
    // Overrides the picture's size in world units when non-zero.
    Size_ size{&watcher_};

    // Unscaled size in world units.
    Vec2 localSize() const;
    // Half size in world units, world scale included (Unity's bounds.extents).
    Vec2 extents() const;
    // World rectangle covered by the sprite (rotation included, as an axis-aligned box).
    Rect bounds() const;

    void Draw(DrawContext& ctx) override;
    bool WorldBounds(Rect& worldRect) const override;
};

}  // namespace engine
