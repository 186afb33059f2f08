// Table texts on screen: the two characters backslash and n that a table
// cell holds (a cell has no line breaks) become a line break.
#pragma once

#include <string>
#include <string_view>

std::string TableLineBreaks(std::string_view text);
