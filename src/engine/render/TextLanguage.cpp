// The language texts are shown in, kept apart from the text widget so that code which only sets
// it (the translation manager) needs nothing else of the renderer.
#include <string>

#include "engine/render/Text.h"

namespace Engine {
namespace {

std::string& ShownLanguage()
{
    static std::string tag;
    return tag;
}

} // namespace

void Text::SetShownLanguage(std::string tag) { ShownLanguage() = std::move(tag); }

const std::string& Text::GetShownLanguage() { return ShownLanguage(); }

} // namespace Engine
