#include "core/ec.h"

namespace {
EC::ListenerId& NextId() {
  static EC::ListenerId id = 0;
  return id;
}
std::uint32_t Key(enECType kind) { return static_cast<std::uint32_t>(kind); }
}  // namespace

std::map<std::uint32_t, std::vector<EC::Entry<EC::ParamListener>>>& EC::mParamDict() {
  static std::map<std::uint32_t, std::vector<Entry<ParamListener>>> d;
  return d;
}

std::map<std::uint32_t, std::vector<EC::Entry<EC::Listener>>>& EC::mDict() {
  static std::map<std::uint32_t, std::vector<Entry<Listener>>> d;
  return d;
}

bool EC::HasPDictDefined(std::uint32_t key) { return mParamDict().count(key) != 0; }
bool EC::HasDictDefined(std::uint32_t key) { return mDict().count(key) != 0; }

namespace {
template <class Map, class F>
EC::ListenerId Add(Map& map, enECType kind, F listener) {
  auto it = map.find(Key(kind));
  if (it != map.end() && !it->second.empty() && EC::IsDontDestroy(kind)) return 0;
  const EC::ListenerId id = ++NextId();
  map[Key(kind)].push_back({id, std::move(listener)});
  return id;
}
template <class Map>
void Remove(Map& map, enECType kind, EC::ListenerId id) {
  auto it = map.find(Key(kind));
  if (it == map.end()) return;
  auto& list = it->second;
  for (auto e = list.begin(); e != list.end(); ++e)
    if (e->id == id) {
      list.erase(e);
      return;
    }
}
}  // namespace

EC::ListenerId EC::AddListener(enECType kind, ParamListener listener) { return Add(mParamDict(), kind, std::move(listener)); }
EC::ListenerId EC::AddListener(enECType kind, Listener listener) { return Add(mDict(), kind, std::move(listener)); }

void EC::RemoveListener(enECType kind, ListenerId id) {
  Remove(mParamDict(), kind, id);
  Remove(mDict(), kind, id);
}

void EC::RemoveAllListeners(enECType kind) {
  mParamDict().erase(Key(kind));
  mDict().erase(Key(kind));
}

void EC::Dispatch(enECType kind, const std::any& param) {
  // By index, reading the length anew: listeners may add or remove others.
  if (!param.has_value() && HasDictDefined(Key(kind))) {
    for (std::size_t i = 0; i < mDict()[Key(kind)].size(); ++i) {
      Listener fn = mDict()[Key(kind)][i].fn;
      if (fn) fn();
    }
    return;
  }
  if (!HasPDictDefined(Key(kind))) return;
  for (std::size_t i = 0; i < mParamDict()[Key(kind)].size(); ++i) {
    ParamListener fn = mParamDict()[Key(kind)][i].fn;
    if (fn) fn(param);
  }
}

void EC::Clear() {
  std::erase_if(mParamDict(), [](const auto& kv) { return kv.first >= 1000; });
  std::erase_if(mDict(), [](const auto& kv) { return kv.first >= 1000; });
}

void EC::ResetForTests() {
  mParamDict().clear();
  mDict().clear();
}
