/*
 * Starts the faded change to SceneTitle once loading completes.
 */
#include "ui/terms/SceneTerm.h"

#include "features/title/SceneTitle.h"
#include "ui/UIManager.h"

void SceneTerm::OnLoadedComplete() { UIManager::Instance().SetScene<SceneTitle>(true); }
