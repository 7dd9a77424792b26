#pragma once
// A UI picture: a sprite drawn over its rect, tinted by its colour. Without a sprite it is a
// plain rectangle of its colour. Sliced images keep the sprite's border at the corners; filled
// images show the left (or bottom) fraction m_fillAmount of the picture.
#include <memory>
#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { SIMPLE, SLICED, FILLED };
    enum class FillMethod { HORIZONTAL, VERTICAL };

    Type m_type = Type::SIMPLE;
    FillMethod m_fillMethod = FillMethod::HORIZONTAL;
    float m_fillAmount = 1.0f;
    // Keep the sprite's aspect: inside the rect (preserveAspect), or covering it (envelope, for
    // full-screen backgrounds; what lies outside the rect still draws).
    bool m_preserveAspect = false;
    bool m_envelope = false;

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite)
    {
        m_spriteName = sprite ? sprite->name : std::string();
        m_sprite = std::move(sprite);
    }
    // By resource name ("ui/card"); an empty name clears it.
    void SetSprite(const std::string& name);
    // The name asked for (also when that sprite is missing).
    const std::string& GetSpriteName() const { return m_spriteName; }
    // Sizes the rect to the sprite's native pixels.
    void SetNativeSize();

    void Draw(DrawContext& context, const View& view, float alpha) override;

private:
    std::shared_ptr<const Sprite> m_sprite;
    std::string m_spriteName;
};

} // namespace Engine
