// Where the allocations of quiet frames come from: with
// FIRESTATION_BENCH_ALLOC_SITES set, a frame record keeps the call stack of
// every allocation in a frame it then finds quiet, and prints the sites,
// most frequent first, when the benchmark reports.
#pragma once

#include <cstdint>

namespace benchalloc {

// Whether the environment asks for the sites (read once).
bool SitesWanted();
// Stacks taken from here on belong to the frame about to be stepped.
void BeginFrameSites();
// Keeps the frame's stacks when `keep`, drops them otherwise.
void EndFrameSites(bool keep);
// Prints the kept sites to stderr, symbolised through addr2line.
void PrintSites();

// Called by the counting allocator for each allocation.
void TakeSite();

}  // namespace benchalloc
