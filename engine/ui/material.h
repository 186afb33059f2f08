// engine/ui: a material: the named shader properties a graphic is drawn
// with (a tutorial overlay's hole centre and size).
//
//   auto m = std::make_shared<engine::ui::Material>("UI_CircleGuide");
//   m->SetVector("_Center", {10, 20, 0, 0});
//   m->SetFloat("_Slider", 80);
//   image->material = m;
//
// Rules: a property never set reads as zero; materials are shared by
// pointer, so every graphic holding one sees each change at once. The
// renderer knows one kind: "_Center" with "_Slider" (a circle) or with
// "_SliderX"/"_SliderY" (half sizes of a rectangle), in units from the
// canvas's centre, leaves that hole undrawn in the image.
#pragma once

#include <map>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

namespace engine::ui {

class Material {
 public:
  explicit Material(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  void SetVector(const std::string& property, glm::vec4 value) { vectors_[property] = value; }
  glm::vec4 GetVector(const std::string& property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
  }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  float GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  bool HasProperty(const std::string& property) const {
    return vectors_.count(property) != 0 || floats_.count(property) != 0;
  }

 private:
  std::string name_;
  std::map<std::string, glm::vec4> vectors_;
  std::map<std::string, float> floats_;
};

}  // namespace engine::ui
