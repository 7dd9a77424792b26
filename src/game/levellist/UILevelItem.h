#pragma once
// One level button of the level list: its number, its best IQ and a pad for its state (locked,
// open, cleared). A tap plays the button sound and hands the level to the row's callback.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine
struct LevelData;

class UILevelItem : public Engine::Component {
public:
    Engine::Button* m_btnLevel = nullptr;
    Engine::Image* m_imgPad = nullptr;
    Engine::SceneObject* m_objComplete = nullptr;
    Engine::SceneObject* m_objOpen = nullptr;
    Engine::Text* m_textIQ = nullptr;
    Engine::Text* m_textLevel = nullptr;
    std::string m_spritePadLock = "ui/pad_level_lock";
    std::string m_spritePadOpen = "ui/pad_yellow";
    std::string m_spritePadComplete = "ui/pad_mint";
    std::function<void(LevelData*)> m_actionClickLevel;
    LevelData* m_levelData = nullptr;

    void SetData(LevelData* level, std::function<void(LevelData*)> onClick);
    void OnClickLevel();

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Listeners m_buttons;
};
