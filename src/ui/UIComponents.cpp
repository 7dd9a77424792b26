/*
 * Makes the screen framework's component types known by name and connects the button-press slot to
 * the UI manager. Types with tunable values also pass a function that copies those values from
 * JSON into the new component.
 */
#include "ui/UIComponents.h"

#include <nlohmann/json.hpp>

#include "engine/render/JsonProps.h"
#include "engine/resources/ComponentRegistry.h"
#include "services/sound/SoundLinks.h"
#include "ui/UIButtonParticle.h"
#include "ui/UIFadeOutIn.h"
#include "ui/UIManager.h"
#include "ui/UIPopupBack.h"
#include "ui/screen/CameraRate.h"
#include "ui/screen/CanvasCamera.h"
#include "ui/screen/EventSystemDragModifier.h"
#include "ui/screen/Rotate.h"
#include "ui/screen/SafeAreaUI.h"

namespace UI {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    namespace P = Engine::JsonProps;
    R::Register<UIManager>("UIManager");
    R::Register<UIPopupBack>("UIPopupBack");
    // The JSON key is "fadeTime" while the field is m_fadeTime, so renaming the field leaves the
    // layouts valid.
    R::Register<UIFadeOutIn>("UIFadeOutIn", [](UIFadeOutIn& c, const nlohmann::json& j) { P::Read(j, "UIFadeOutIn", "fadeTime", c.m_fadeTime); });
    R::Register<UIButtonParticle>("UIButtonParticle");
    R::Register<CameraRate>("CameraRate");
    R::Register<CanvasCamera>("CanvasCamera");
    R::Register<SafeAreaUI>("SafeAreaUI");
    R::Register<EventSystemDragModifier>("EventSystemDragModifier", [](EventSystemDragModifier& c, const nlohmann::json& j) {
        P::Read(j, "EventSystemDragModifier", "dragThresholdCM", c.dragThresholdCM);
    });
    R::Register<Rotate>("Rotate");
}

void Link()
{
    SoundLinks::showButtonParticle = [] {
        // TryInstance only looks for a live manager, whereas Instance would create one just
        // because a button was pressed; without a manager no particle is shown.
        if (UIManager* ui = UIManager::TryInstance())
            ui->ShowButtonParticle();
    };
}

} // namespace UI
