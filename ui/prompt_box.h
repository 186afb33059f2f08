// Building blocks of the prompt boxes and toasts: a template of
// "ui.resource" instantiated on its own, and texts set by child path.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/handle.h"
#include "engine/templates/object_template.h"

// The template, or nullptr with an error line (no bundle, no template).
std::shared_ptr<const engine::ObjectTemplate> LoadUITemplate(const std::string& name);
// Builds `box` from the template unless it is still alive. False when it
// cannot be built.
bool BuildPromptBox(engine::ObjectHandle& box, const std::string& templateName);
// Sets the Text at `path` under `root` ("" = root itself); an error line
// when it is missing.
bool SetChildText(engine::ObjectHandle root, const std::string& path, const std::string& text);
