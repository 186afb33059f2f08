/*
 * Builds and reads message frames over one byte vector, stream, which holds just the body in an
 * outgoing message but header and body in a received one. The constructor sets hasWriter or
 * hasReader, which decides the half that works: a field added without a writer is logged and
 * dropped, while a read without a reader throws. Numbers are written through AddLE, and the
 * readers get their bytes from Take, which checks the bounds and moves readPos forward. Fields
 * carry no type tag, so they must be read in the order and with the types they were written.
 */
#include "core/u_message.h"

#include <bit>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace {

// Encodes without checking, so callers must keep surrogates and values above 0x10FFFF out. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one sequence at p (n bytes available); returns its length (at
// least 1) and the code point, U+FFFD for anything invalid.
std::size_t DecodeOne(const unsigned char* p, std::size_t n, char32_t& c) {
  const unsigned char b = p[0];
  std::size_t len = 0;
  char32_t min = 0;
  if (b < 0x80) {
    c = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    // min is the smallest code point that needs this length; the check at the end uses it to
    // refuse overlong forms such as C0 80 for 0.
    len = 2, c = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, c = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4, c = b & 0x07, min = 0x10000;
  } else {
    c = kReplacement;
    return 1;
  }
  // A sequence cut off by the end gives up only its lead byte; the bytes after it are decoded on
  // their own.
  if (len > n) {
    c = kReplacement;
    return 1;
  }
  for (std::size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      c = kReplacement;
      // Stops before the byte that broke the sequence, so that byte gets its own turn: E2 41 42
      // gives U+FFFD and then "AB".
      return i;
    }
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  return len;
}

}  // namespace

std::string SanitizeUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t c = 0;
    const std::size_t len = DecodeOne(p + i, bytes.size() - i, c);
    // A genuine U+FFFD in the input also lands here and is encoded back to the same three bytes.
    // An invalid single byte grows to three, so the result can be longer than the input.
    if (c == kReplacement) AppendUtf8(out, c);
    else out.append(bytes, i, len);
    i += len;
  }
  return out;
}

// Use out only when the answer is true: a bad digit late in the text leaves the earlier bytes
// already stored.
bool Guid::Parse(const std::string& text, Guid& out) {
  if (text.size() != 36) return false;
  std::size_t k = 0;
  for (std::size_t i = 0; i < 36;) {
    // The groups between the dashes have even lengths, so a digit pair never straddles a dash and
    // i + 1 stays inside the 36 characters. The 32 digits fill exactly 16 bytes.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return false;
      ++i;
      continue;
    }
    auto hex = [](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
      return -1;
    };
    const int hi = hex(text[i]), lo = hex(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.bytes[k++] = static_cast<std::uint8_t>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

std::string Guid::ToString() const {
  std::string s;
  for (std::size_t i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where Parse
    // expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += fmt::format("{:02x}", bytes[i]);
  }
  return s;
}

UMessage::UMessage(std::uint32_t type) : BaseMsgType(1), iMsgType(type), hasWriter(true) {}

// The size field is kept as sent and not compared with the frame; the readers are bounded by
// stream.size() instead.
UMessage::UMessage(std::vector<std::uint8_t> frame) : stream(std::move(frame)), hasReader(true) {
  if (stream.size() < HeaderSize) throw UMessageReadError("a frame shorter than its header");
  BaseMsgType = stream[0];
  auto le32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(stream[at + i]) << (8 * i);
    return v;
  };
  iMsgType = le32(1);
  iMsgSize = le32(5);
  readPos = HeaderSize;
}

// The size field is worked out from the body, not taken from iMsgSize: a uint32 and a bool make a
// 5-byte body and a size of 14. Without a writer the result is a bare 9-byte header.
std::vector<std::uint8_t> UMessage::GetBytes() const {
  const std::vector<std::uint8_t> empty;
  const std::vector<std::uint8_t>& body = hasWriter ? stream : empty;
  std::vector<std::uint8_t> frame;
  frame.reserve(body.size() + HeaderSize);
  frame.push_back(BaseMsgType);
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put32(iMsgType);
  put32(static_cast<std::uint32_t>(body.size() + HeaderSize));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

std::vector<std::uint8_t> UMessage::ToBytes() {
  // iMsgSize leaves the header out, unlike the size inside the frame: for a 5-byte body it becomes
  // 5 while the frame says 14.
  if (hasWriter) iMsgSize = static_cast<std::uint32_t>(stream.size());
  return GetBytes();
}

template <typename T>
void UMessage::AddLE(T v) {
  if (!hasWriter) {
    engine::Log::Error(fmt::format("message {0}: a field written to a message that is not being built", iMsgType));
    return;
  }
  using U = std::make_unsigned_t<T>;
  // Shifting the unsigned form puts the lowest byte first: the uint16 258 is written as 02 01.
  const U u = static_cast<U>(v);
  for (std::size_t i = 0; i < sizeof(T); ++i) stream.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void UMessage::Add(std::uint8_t v) { AddLE(v); }
void UMessage::Add(std::int8_t v) { AddLE(v); }
void UMessage::Add(bool v) { AddLE(static_cast<std::uint8_t>(v ? 1 : 0)); }
void UMessage::Add(std::int16_t v) { AddLE(v); }
void UMessage::Add(std::uint16_t v) { AddLE(v); }
void UMessage::Add(std::int32_t v) { AddLE(v); }
void UMessage::Add(std::uint32_t v) { AddLE(v); }
void UMessage::Add(std::int64_t v) { AddLE(v); }
void UMessage::Add(std::uint64_t v) { AddLE(v); }
// Sends the bit pattern, not a rounded number: 1.0f is written as 00 00 80 3F.
void UMessage::Add(float v) { AddLE(std::bit_cast<std::uint32_t>(v)); }

bool UMessage::Add(char16_t v) {
  // Half a pair has no valid UTF-8 form of its own, and AppendUtf8 would encode it unchecked.
  if (v >= 0xD800 && v <= 0xDFFF) return false;
  std::string utf8;
  AppendUtf8(utf8, v);
  for (char c : utf8) AddLE(static_cast<std::uint8_t>(c));
  return true;
}

void UMessage::Add(const std::string& v) {
  if (v.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    engine::Log::Error(fmt::format("message {0}: a text too long for its count", iMsgType));
    return;
  }
  // Counts bytes, not characters. Without a writer this call logs the error, and the test below
  // keeps the text out as well.
  AddLE(static_cast<std::int32_t>(v.size()));
  if (hasWriter) stream.insert(stream.end(), v.begin(), v.end());
}

void UMessage::Add(const std::vector<std::uint8_t>& v) {
  if (!hasWriter) return AddLE(std::uint8_t{0});  // logs
  stream.insert(stream.end(), v.begin(), v.end());
}

// Writes a length byte of 16, then the first three groups with their bytes reversed and the last
// eight as they are: 00112233-4455-6677-... goes out as 33 22 11 00 55 44 77 66. ReadGuid undoes
// exactly this, so change both together.
void UMessage::Add(const Guid& v) {
  if (!hasWriter) return AddLE(std::uint8_t{0});
  stream.push_back(16);
  const std::uint8_t* b = v.bytes.data();
  for (int i = 3; i >= 0; --i) stream.push_back(b[i]);
  stream.push_back(b[5]);
  stream.push_back(b[4]);
  stream.push_back(b[7]);
  stream.push_back(b[6]);
  stream.insert(stream.end(), b + 8, b + 16);
}

std::size_t UMessage::RemainingBytes() const { return hasReader ? stream.size() - readPos : 0; }

const std::uint8_t* UMessage::Take(std::size_t n, const char* what) {
  if (!hasReader) throw UMessageReadError(fmt::format("{0} read from a message that was not received", what));
  // readPos never passes stream.size(), so the subtraction cannot wrap, whereas readPos + n could
  // for a huge n.
  if (n > stream.size() - readPos)
    throw UMessageReadError(fmt::format("{0} runs past the end of message {1} (offset {2}, {3} bytes left)", what,
                                        iMsgType, readPos, stream.size() - readPos));
  // Points into stream itself, so callers copy what they need before the message goes away.
  const std::uint8_t* p = stream.data() + readPos;
  readPos += n;
  return p;
}

template <typename T>
T UMessage::ReadLE(const char* what) {
  const std::uint8_t* p = Take(sizeof(T), what);
  using U = std::make_unsigned_t<T>;
  U u = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | (static_cast<U>(p[i]) << (8 * i)));
  return static_cast<T>(u);
}

std::uint8_t UMessage::ReadByte() { return ReadLE<std::uint8_t>("a byte"); }
std::int8_t UMessage::ReadSByte() { return ReadLE<std::int8_t>("a signed byte"); }
bool UMessage::ReadBool() { return ReadLE<std::uint8_t>("a boolean") != 0; }
std::int16_t UMessage::ReadShort() { return ReadLE<std::int16_t>("a short"); }
std::uint16_t UMessage::ReaduShort() { return ReadLE<std::uint16_t>("an unsigned short"); }
std::int32_t UMessage::ReadInt() { return ReadLE<std::int32_t>("an int"); }
std::uint32_t UMessage::ReadUInt() { return ReadLE<std::uint32_t>("an unsigned int"); }
std::int64_t UMessage::ReadLong() { return ReadLE<std::int64_t>("a long"); }
std::uint64_t UMessage::ReadULong() { return ReadLE<std::uint64_t>("an unsigned long"); }
float UMessage::ReadSingle() { return std::bit_cast<float>(ReadLE<std::uint32_t>("a float")); }

// Reads one UTF-8 character of up to three bytes. A four-byte one does not fit char16_t: its lead
// byte and each continuation byte come back as a separate U+FFFD.
char16_t UMessage::ReadChar() {
  const std::uint8_t first = *Take(1, "a character");
  std::size_t len = 1;
  if ((first & 0xE0) == 0xC0) len = 2;
  else if ((first & 0xF0) == 0xE0) len = 3;
  else if (first >= 0x80) return static_cast<char16_t>(kReplacement);
  if (len == 1) return first;
  // Steps back onto the lead byte so that Take checks and returns the whole sequence.
  readPos -= 1;
  const std::uint8_t* p = Take(len, "a character");
  char32_t c = 0;
  const std::size_t used = DecodeOne(p, len, c);
  // Gives back bytes DecodeOne did not use: after E2 41 42 only E2 is consumed, and the next read
  // starts at 41.
  readPos -= len - used;
  return static_cast<char16_t>(c > 0xFFFF ? kReplacement : c);
}

std::string UMessage::ReadString() {
  const std::int32_t count = ReadLE<std::int32_t>("a text count");
  // Must come before the cast below, which would turn a negative count into a huge size.
  if (count < 0) throw UMessageReadError(fmt::format("a negative text count {0} in message {1}", count, iMsgType));
  const std::uint8_t* p = Take(static_cast<std::size_t>(count), "a text");
  return SanitizeUtf8(std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(count)));
}

std::vector<std::uint8_t> UMessage::ReadBytes(std::int32_t count) {
  if (count < 0) throw UMessageReadError(fmt::format("a negative byte count {0} in message {1}", count, iMsgType));
  // Cutting the count down means a short frame does not throw here. On a message without a reader
  // n is 0, and Take still throws.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), RemainingBytes());
  const std::uint8_t* p = Take(n, "bytes");
  return {p, p + n};
}

std::vector<std::uint8_t> UMessage::ReadAllLeftBytes() { return ReadBytes(static_cast<std::int32_t>(RemainingBytes())); }

Guid UMessage::ReadGuid() {
  const std::uint8_t len = ReadLE<std::uint8_t>("a GUID length");
  Guid g;
  // A length of 0 stands for the all-zero GUID, with no bytes following.
  if (len == 0) return g;
  if (len != 16) throw UMessageReadError(fmt::format("a GUID length of {0} in message {1}", len, iMsgType));
  const std::uint8_t* p = Take(16, "a GUID");
  std::uint8_t* b = g.bytes.data();
  for (int i = 0; i < 4; ++i) b[i] = p[3 - i];
  b[4] = p[5];
  b[5] = p[4];
  b[6] = p[7];
  b[7] = p[6];
  std::memcpy(b + 8, p + 8, 8);
  return g;
}
