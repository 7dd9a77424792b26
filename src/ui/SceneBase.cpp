#include "ui/SceneBase.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "ui/UIManager.h"

void SceneBase::OnEnable()
{
    // The callbacks outlive the scene until the next one registers; they do nothing once their
    // scene object is gone (a popup opened over "SceneEmpty" must not reach the old scene).
    std::weak_ptr<Engine::SceneObject> alive = GetGameObject().GetWeak();
    auto guarded = [this, alive](void (SceneBase::*hook)()) {
        return [this, alive, hook] {
            if (auto object = alive.lock(); object && !object->IsDestroyed())
                (this->*hook)();
        };
    };
    UIManager::Instance().SetActionOpenSceneComplete(guarded(&SceneBase::OnLoadedComplete), guarded(&SceneBase::AndroidBackKey),
                                                     guarded(&SceneBase::OnFocus), guarded(&SceneBase::OnDefocus));
}
