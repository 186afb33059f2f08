/*
 * Answers seat and line questions from an item's scene nodes and its set of users. Nothing is
 * cached: each call looks the nodes up again from the item's anchor, so a missing anchor reads as
 * a missing node.
 */
#include "simulation/furniture_capacity.h"

#include <cstdint>

#include "engine/scene/object.h"
#include "simulation/furniture.h"

namespace FurnitureCapacity {
namespace {
engine::Object* Node(const CFurniture& item, const char* name) {
  engine::Object* anchor = item.ParentRootTransform.Get();
  return anchor ? anchor->Find(name).Get() : nullptr;
}
}  // namespace

int SeatCount(const CFurniture& item) {
  engine::Object* slot = Node(item, "NpcSlot");
  // A missing node and one without children both give one seat.
  const int n = slot ? static_cast<int>(slot->childCount()) : 0;
  return n > 0 ? n : 1;
}

bool FreeSeat(const CFurniture& item) { return static_cast<int>(item.InteractivePalyerIDSet.size()) < SeatCount(item); }

engine::ObjectHandle ItemQueuePoint(const CFurniture& item) {
  engine::Object* q = Node(item, "QueuePoint");
  return q ? q->handle() : engine::ObjectHandle{};
}

bool LineRoom(const CFurniture& item, const std::map<int, std::vector<std::uint32_t>>& lines) {
  engine::Object* q = Node(item, "QueuePoint");
  if (!q) return false;
  auto it = lines.find(item.ID);
  // A line nobody has joined has no entry and counts as empty; with 3 places, 2 waiting ids leave
  // room and 3 do not.
  const std::size_t length = it == lines.end() ? 0 : it->second.size();
  return length < q->childCount();
}

bool Open(const CFurniture& item, const std::map<int, std::vector<std::uint32_t>>& lines) {
  // For an item with its own line, only the line decides, even while a seat is free.
  return Node(item, "QueuePoint") ? LineRoom(item, lines) : FreeSeat(item);
}

bool Reachable(const CFurniture& item) { return FreeSeat(item) || Node(item, "QueuePoint") != nullptr; }

int FreeKinds(const std::vector<CFurniture*>& items) {
  // A room holds a handful of items, and a line asks every frame: count the
  // distinct kinds by scanning, with no set to build.
  const auto free = [](const CFurniture* f) { return f && FreeSeat(*f); };
  int kinds = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!free(items[i])) continue;
    bool seen = false;
    // Only free earlier items count as seen, so a full item does not hide a free one of its kind:
    // free items 4100, 4101 and 5200 give 2.
    for (std::size_t j = 0; j < i && !seen; ++j) seen = free(items[j]) && items[j]->Kind() == items[i]->Kind();
    if (!seen) ++kinds;
  }
  return kinds;
}

}  // namespace FurnitureCapacity
