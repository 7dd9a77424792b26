#pragma once
// Reading component properties from layout JSON: a property of the wrong shape is logged (with
// the component type and key) and leaves the field as it was.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Vector3.h"

namespace Engine::JsonProps {

void Read(const nlohmann::json& props, std::string_view type, const char* key, float& out);
void Read(const nlohmann::json& props, std::string_view type, const char* key, int& out);
void Read(const nlohmann::json& props, std::string_view type, const char* key, bool& out);
void Read(const nlohmann::json& props, std::string_view type, const char* key, std::string& out);
void Read(const nlohmann::json& props, std::string_view type, const char* key, Vector2& out);
// "#RRGGBB" or "#RRGGBBAA".
void Read(const nlohmann::json& props, std::string_view type, const char* key, Color& out);
bool Has(const nlohmann::json& props, const char* key);

} // namespace Engine::JsonProps
