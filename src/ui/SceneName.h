#pragma once
// The tag every scene class carries: the name of the scene file it is loaded from.
//   class SceneTitle : public SceneBase { public: static constexpr SceneName sceneName{"SceneTitle"}; };
struct SceneName {
    const char* name;
};

// The intermediate scene every scene change passes through; it holds nothing.
inline constexpr const char* kSceneEmptyName = "SceneEmpty";
