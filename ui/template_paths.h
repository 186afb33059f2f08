// The child paths a panel looks up in one of its templates, listed beside
// the code that looks them up, so the content lint checks the packed
// templates against exactly what the code needs.
#pragma once

#include <string>
#include <vector>

struct TemplateChildPaths {
  std::string templateName;
  std::vector<std::string> paths;  // "" stands for the template itself
};
