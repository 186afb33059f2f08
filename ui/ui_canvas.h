// The persistent canvas of every panel, "AlwaysGameObject/Canvas_AlwaysUI",
// and its root points "UI", "MiddleUI" and "PromptUI" (later ones draw on
// top).
//
//   engine::ObjectHandle prompt = FindUIRootPoint("PromptUI");
//   engine::ObjectHandle canvas = FindUIRootPoint("");   // the canvas itself
//
// Both answer a null handle when the object is missing; the caller logs.
#pragma once

#include <string>

#include "engine/scene/handle.h"

engine::ObjectHandle FindAlwaysUICanvas();
engine::ObjectHandle FindUIRootPoint(const std::string& rootName);
// Puts `obj` under `parent` keeping its local placement, as the last child
// (in front). False, with an error logged, when the parent is missing.
bool AttachInFront(engine::ObjectHandle obj, engine::ObjectHandle parent, const std::string& what);
