// The stored-value reader: the first byte picks the declared type, the rest
// is the stored document. A document that reads must write a document that
// reads back to the same text (read, write, read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/xml_value.h"
#include "data/local_player_data.h"
#include "data/player_email_data.h"
#include "simulation/furniture.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
  T first;
  try {
    first = xmlvalue::ReadDocument<T>(text);
  } catch (const XmlValueError&) {
    return;  // refused: the reader's documented failure
  }
  const std::string written = xmlvalue::WriteDocument<T>(first);
  T second = xmlvalue::ReadDocument<T>(written);  // must not throw
  if (xmlvalue::WriteDocument<T>(second) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 13) {
    case 0: RoundTrip<bool>(text); break;
    case 1: RoundTrip<std::uint8_t>(text); break;
    case 2: RoundTrip<std::int32_t>(text); break;
    case 3: RoundTrip<std::uint32_t>(text); break;
    case 4: RoundTrip<std::int64_t>(text); break;
    case 5: RoundTrip<float>(text); break;
    case 6: RoundTrip<std::string>(text); break;
    case 7: RoundTrip<DateTime>(text); break;
    case 8: RoundTrip<std::vector<std::int32_t>>(text); break;
    case 9: RoundTrip<std::vector<std::uint16_t>>(text); break;
    case 10: RoundTrip<std::vector<CFurniture>>(text); break;
    case 11: RoundTrip<std::vector<CPlayerEmailData>>(text); break;
    case 12: RoundTrip<CLocalPlayerData::CardDictionary>(text); break;
  }
  return 0;
}
