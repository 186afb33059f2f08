// engine/properties: reading property texts, with '.' as the decimal point
// whatever the process locale. Bad text yields the fallback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/properties/component_desc.h"

namespace engine::props {

float ToFloat(std::string_view text, float fallback = 0.0f);
double ToDouble(std::string_view text, double fallback = 0.0);
std::int64_t ToInt(std::string_view text, std::int64_t fallback = 0);
bool ToBool(std::string_view text, bool fallback = false);
glm::vec2 ToVec2(std::string_view text, glm::vec2 fallback = glm::vec2(0.0f));
glm::vec3 ToVec3(std::string_view text, glm::vec3 fallback = glm::vec3(0.0f));
glm::vec4 ToVec4(std::string_view text, glm::vec4 fallback = glm::vec4(0.0f));

// Lookups in a property map: the fallback when the key is missing.
float Float(const PropertyMap& p, const std::string& key, float fallback);
std::int64_t Int(const PropertyMap& p, const std::string& key, std::int64_t fallback);
bool Bool(const PropertyMap& p, const std::string& key, bool fallback);
std::string String(const PropertyMap& p, const std::string& key, const std::string& fallback = {});
glm::vec2 Vec2(const PropertyMap& p, const std::string& key, glm::vec2 fallback);
glm::vec3 Vec3(const PropertyMap& p, const std::string& key, glm::vec3 fallback);
glm::vec4 Vec4(const PropertyMap& p, const std::string& key, glm::vec4 fallback);

}  // namespace engine::props
