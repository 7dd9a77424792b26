#pragma once
// The terms scene: the Korean consent panel when the Korean terms are due, otherwise the European
// one when those are due (neither otherwise). Each panel stores its flag and leaves for the title.
#include "ui/SceneBase.h"
#include "ui/SceneName.h"

namespace Engine {
class SceneObject;
}

class SceneTerm : public SceneBase {
public:
    static constexpr SceneName sceneName{"SceneTerm"};

    Engine::SceneObject* m_objKorean = nullptr;
    Engine::SceneObject* m_objEurope = nullptr;

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
};
