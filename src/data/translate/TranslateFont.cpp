// The language's font on a text widget: apart from the rest of the translations, so that what reads
// only the tables (the stored-data fuzzers) does not pull in the text widget.
#include "data/translate/TranslateManager.h"

#include "engine/render/Text.h"

void TranslateManager::ChangeFont(Engine::Text& text) const
{
    const std::string& font = GetFontFor(text.GetDesignFont(), text.IsBodyText());
    text.SetLanguageFont(font == text.GetDesignFont() ? std::string() : font);
}
