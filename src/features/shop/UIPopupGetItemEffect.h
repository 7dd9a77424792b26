#pragma once
// "Items received": the item's icon and "x{count}", shown for one second of real time after it
// has opened; then it closes itself and runs its completion.
#include <functional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

class UIPopupGetItemEffect : public PopupBaseAnimation {
public:
    Engine::Image* m_imgIcon = nullptr;
    Engine::Text* m_textCount = nullptr;
    // Item icon sprite names, by ITEM_TYPE.
    std::vector<std::string> m_arraySpriteItem = {"ui/item_hint", "ui/item_undo"};
    std::function<void()> m_actionOnComplete;

    void SetData(ITEM_TYPE itemIndex, int count, std::function<void()> onComplete);
    void OnCompleteOpenAniamtion() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::FrameTask CloseLater();
};
