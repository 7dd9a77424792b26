#pragma once
// Writing the last rendered frame to a PNG file, for the script driver and autoplay. The program
// sets the handler to its backend; without one nothing can be captured.
#include <functional>
#include <string>

namespace Engine::ScreenCapture {

// False (logged) when there is no handler or the file could not be written.
bool Save(const std::string& pngPath);
void SetHandler(std::function<bool(const std::string& pngPath)> handler);

} // namespace Engine::ScreenCapture
