/*
 * Fills labels with translated text and adjusts them to their boxes. SetKeys goes through SetKey
 * to Set, so each text set here also gets its font from the translation manager. FitWidth and
 * PlaceIconBeside measure the text, so they come after it.
 */
#include "ui/Labels.h"

#include <algorithm>

#include "data/translate/TranslateManager.h"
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
    text->SetFontSize(maxSize);
    // Without a box width there is nothing to fit to, and the label stays at the largest size.
    if (boxWidth <= 0.0f)
        return;
    // The width is measured again after each step: from 30 down to 24 the sizes tried are 28, 26
    // and 24, and 24 stays even if the text is still too wide.
    for (int size = maxSize; size > minSize && text->GetPreferredWidth() > boxWidth; size -= 2)
        text->SetFontSize(size - 2);
}

void PlaceIconBeside(Engine::RectTransform* icon, Engine::Text* text, float gap)
{
    if (!icon || !text)
        return;
    const Engine::RectTransform* textRect = text->GetRectTransform();
    const float boxWidth = textRect ? textRect->GetSize().x : text->GetPreferredWidth();
    const float w = std::min(text->GetPreferredWidth(), boxWidth);
    icon->GetTransform().SetLocalPosition({-(0.5f * w + gap), 0.0f, 0.0f});
    text->GetTransform().SetLocalPosition({0.5f * icon->GetSize().x + gap, 0.0f, 0.0f});
}

} // namespace Labels
