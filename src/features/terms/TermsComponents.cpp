/*
 * Ties the name strings that templates use to the C++ classes of the terms scene and its two
 * panels.
 */
#include "features/terms/TermsComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "features/terms/SceneTerm.h"
#include "features/terms/UITermEU.h"
#include "features/terms/UITermsKR.h"

namespace Terms {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<SceneTerm>("SceneTerm");
    R::Register<UITermsKR>("UITermsKR");
    R::Register<UITermEU>("UITermEU");
}

} // namespace Terms
