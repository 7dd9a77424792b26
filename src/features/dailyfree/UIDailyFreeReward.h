#pragma once
// One slot of the daily free popup: the amount with its gem icon while waiting, a check once
// claimed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"

namespace Engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

class UIDailyFreeReward : public Engine::Component {
public:
    Engine::Image* m_imgPad = nullptr;
    Engine::Text* m_textCount = nullptr;
    Engine::RectTransform* m_rectGem = nullptr;
    Engine::SceneObject* m_objCheck = nullptr;
    std::string m_spriteCompletePad = "ui/pad_mint";
    std::string m_spriteWaitPad = "ui/pad_white";

    void SetData(int count, bool isGet);
    void BindFields(Engine::FieldBinder& binder) override;

private:
    Engine::FrameTask SetPosition();
};
