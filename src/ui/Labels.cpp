#include "ui/Labels.h"

#include "data/translate/TranslateManager.h"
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

} // namespace Labels
