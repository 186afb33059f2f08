// The benchmark binary's allocation counter: every operator new in the
// process counts (counting_allocator.cpp replaces the global one).
#pragma once

#include <cstdint>

namespace benchalloc {
std::uint64_t Count();
}
