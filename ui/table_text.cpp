/*
 * Replaces each backslash-n pair in one left-to-right scan and copies everything else unchanged,
 * including a backslash at the end.
 */
#include "ui/table_text.h"

std::string TableLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}
