#pragma once
// The web build's preference folder lives in memory, mounted over the browser's IndexedDB (the
// page reads it back before the program starts). This keeper copies the folder to IndexedDB
// after every save of prefs.json (seen at the end of the frame that saved), every few seconds for
// the services' own files, and when the page is hidden or closed. A store that cannot be written
// (full, or denied in private browsing) is logged and the page says once that progress will not
// be kept; the game plays on.
#include <string>

namespace App::WebStorage {

void Watch(const std::string& prefDir);
void AfterFrame();
// Asks for a copy now (also when nothing seems changed).
void SyncNow();

} // namespace App::WebStorage
