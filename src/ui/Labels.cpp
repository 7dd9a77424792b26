/*
 * Writes translated text into labels and adapts their size and position to it, since the same key
 * can be much longer in another language or read from right to left. SetKeys and SetKey end in
 * Set, which pairs text and font; FitRow builds on FitWidth. Fitting and icon placement measure
 * the text as it stands, so they come after it has been set.
 */
#include "ui/Labels.h"

#include <algorithm>
#include <cmath>

#include "data/translate/TranslateManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

namespace Labels {

void Set(Engine::Text* text, std::string value)
{
    if (!text)
        return;
    text->SetText(std::move(value));
    TranslateManager::Instance().ChangeFont(*text);
}

void SetKey(Engine::Text* text, std::string_view key)
{
    if (text)
        Set(text, TranslateManager::Instance().GetTranslateText(key));
}

void SetKeys(std::initializer_list<std::pair<Engine::Text*, const char*>> labels)
{
    for (const auto& [text, key] : labels)
        SetKey(text, key);
}

void FitWidth(Engine::Text* text, int maxSize, int minSize)
{
    if (!text)
        return;
    const Engine::RectTransform* rect = text->GetRectTransform();
    const float boxWidth = rect ? rect->GetSize().x : 0.0f;
    // The floor is raised before the ceiling, so that 20 <= minSize <= maxSize holds below. A call
    // with 16 and 12 therefore draws at 20.
    minSize = std::max(minSize, kMinReadableSize);
    maxSize = std::max(maxSize, minSize);
    text->SetFontSize(maxSize);
    // Without a known box width there is nothing to fit to: the label stays at maxSize and its
    // wrapping is left alone.
    if (boxWidth <= 0.0f)
        return;
    // The test on size - 2 keeps the last step from going under the floor: from 25 with a floor of
    // 20 the sizes are 25, 23 and 21, and 19 is not tried.
    for (int size = maxSize; size - 2 >= minSize && text->GetPreferredWidth() > boxWidth; size -= 2)
        text->SetFontSize(size - 2);
    text->m_wrap = text->GetPreferredWidth() > boxWidth;
}

void FitRow(std::initializer_list<Engine::Text*> texts, int maxSize, int minSize)
{
    FitRow(std::vector<Engine::Text*>(texts), maxSize, minSize);
}

void FitRow(const std::vector<Engine::Text*>& texts, int maxSize, int minSize)
{
    int common = std::max(maxSize, kMinReadableSize);
    for (Engine::Text* text : texts)
        if (text) {
            FitWidth(text, maxSize, minSize);
            common = std::min(common, text->GetFontSize());
        }
    // A second pass is needed because the smallest size is known only after every label has been
    // fitted: sizes 30, 26 and 22 all become 22.
    for (Engine::Text* text : texts)
        if (text && text->GetFontSize() != common) {
            text->SetFontSize(common);
            const Engine::RectTransform* rect = text->GetRectTransform();
            text->m_wrap = rect && text->GetPreferredWidth() > rect->GetSize().x;
        }
}

bool IsRightToLeft() { return TranslateManager::Instance().GetCurrent() == TranslateManager::LANGUAGE_TYPE::AR; }

void MirrorForLanguage(std::initializer_list<Engine::RectTransform*> rects)
{
    for (Engine::RectTransform* rect : rects)
        if (rect)
            rect->SetMirrored(IsRightToLeft());
}

void PointForLanguage(Engine::SceneObject* button)
{
    Engine::SceneObject* arrow = button ? button->Find("Icon") : nullptr;
    if (!arrow)
        return;
    Engine::Transform& transform = arrow->GetTransform();
    Engine::Vector3 scale = transform.GetLocalScale();
    // Taking the absolute value first makes repeated calls harmless: the sign depends on the
    // language alone and does not flip back on the second call.
    scale.x = (IsRightToLeft() ? -1.0f : 1.0f) * std::abs(scale.x);
    transform.SetLocalScale(scale);
}

namespace {

// `side` -1 puts the icon on the label's left, +1 on its right.
void PlaceIconOnSide(Engine::RectTransform* icon, Engine::Text* text, float gap, float side)
{
    if (!icon || !text)
        return;
    const Engine::RectTransform* textRect = text->GetRectTransform();
    const float boxWidth = textRect ? textRect->GetSize().x : text->GetPreferredWidth();
    const float w = std::min(text->GetPreferredWidth(), boxWidth);
    // With centred pivots, a text 120 wide in a box of 200, an icon 40 wide and a gap of 5, the
    // icon goes to -65 and the text to 25. The pair then spans -85 to 85, with 2 × gap = 10
    // between the two.
    icon->GetTransform().SetLocalPosition({side * (0.5f * w + gap), 0.0f, 0.0f});
    text->GetTransform().SetLocalPosition({-side * (0.5f * icon->GetSize().x + gap), 0.0f, 0.0f});
}

} // namespace

void PlaceIconBeside(Engine::RectTransform* icon, Engine::Text* text, float gap) { PlaceIconOnSide(icon, text, gap, -1.0f); }

void PlaceIconBesideForLanguage(Engine::RectTransform* icon, Engine::Text* text, float gap)
{
    PlaceIconOnSide(icon, text, gap, IsRightToLeft() ? 1.0f : -1.0f);
}

} // namespace Labels
