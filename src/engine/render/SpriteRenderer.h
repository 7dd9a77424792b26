#pragma once
// A sprite in the world, its pivot (the centre unless its sidecar says) on its object, 100 pixels
// per world unit, tinted by its colour.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    void SetSprite(const std::string& name);
    std::string GetSpriteName() const { return m_sprite ? m_sprite->name : std::string(); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    // Size in local units (the sprite's pixels / its pixels per unit).
    Vector2 GetLocalSize() const;
    // World corners: bottom-left, bottom-right, top-right, top-left.
    std::optional<std::array<Vector3, 4>> GetWorldCorners() const;

    void DrawWorld(DrawContext& context, const View& view, float alpha) override;

private:
    std::shared_ptr<const Sprite> m_sprite;
};

} // namespace Engine
