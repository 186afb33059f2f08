// One network message: a 9-byte header and a body of typed fields, every
// multi-byte number little-endian.
//
//   frame: [0] BaseMsgType u8 | [1..4] iMsgType u32 | [5..8] size u32 (whole
//          frame, header included) | body
//
//   UMessage out(QuillmarshMsg_APPBACKSTATENOTIFYGAMESERVER);
//   out.Add(std::uint32_t{18888});
//   out.Add(true);
//   std::vector<std::uint8_t> frame = out.GetBytes();   // 14 bytes
//
//   UMessage in(frame);            // a whole received frame
//   std::uint32_t id = in.ReadUInt();
//   bool back = in.ReadBool();     // fields in the sender's order
//
// Rules: a reader that would run past the end, a negative or oversized text
// count and a GUID length other than 0 or 16 throw UMessageReadError; the
// dispatcher catches it per message, so a peer cannot crash the game. Text
// is UTF-8 with a byte count in front; invalid bytes read as U+FFFD. A
// message is used by one thread at a time.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class UMessageReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A GUID by its 16 bytes in the order of its text form
// xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.
struct Guid {
  std::array<std::uint8_t, 16> bytes{};
  // False for anything but the 36-character text form.
  static bool Parse(const std::string& text, Guid& out);
  std::string ToString() const;
  bool operator==(const Guid&) const = default;
};

class IScsMessage {
 public:
  virtual ~IScsMessage() = default;
  virtual std::uint8_t GetBaseMsgType() const = 0;
  virtual void SetBaseMsgType(std::uint8_t value) = 0;
  virtual std::uint32_t GetMsgType() const = 0;
  virtual void SetMsgType(std::uint32_t value) = 0;
  virtual std::uint32_t GetMsgSize() const = 0;
  virtual void SetMsgSize(std::uint32_t value) = 0;
};

class UMessage : public IScsMessage {
 public:
  static constexpr std::size_t HeaderSize = 9;

  // A message with no buffer: neither writers nor readers work on it.
  UMessage() = default;
  // An outgoing message: BaseMsgType 1, size 0, empty body.
  explicit UMessage(std::uint32_t type);
  // A received message over one whole frame (at least HeaderSize bytes,
  // checked by the receiver); the reader starts behind the header.
  explicit UMessage(std::vector<std::uint8_t> frame);

  std::uint8_t GetBaseMsgType() const override { return BaseMsgType; }
  void SetBaseMsgType(std::uint8_t value) override { BaseMsgType = value; }
  std::uint32_t GetMsgType() const override { return iMsgType; }
  void SetMsgType(std::uint32_t value) override { iMsgType = value; }
  std::uint32_t GetMsgSize() const override { return iMsgSize; }
  void SetMsgSize(std::uint32_t value) override { iMsgSize = value; }

  // The frame of an outgoing message; the body stays, so later fields
  // extend the next frame.
  virtual std::vector<std::uint8_t> GetBytes() const;
  // Stores the body length in iMsgSize, then the same frame as GetBytes.
  std::vector<std::uint8_t> ToBytes();

  // --- writers (outgoing messages) ---------------------------------------
  void Add(std::uint8_t v);
  void Add(std::int8_t v);
  void Add(bool v);
  void Add(std::int16_t v);
  void Add(std::uint16_t v);
  // One 16-bit character as 1 to 3 UTF-8 bytes; false (nothing written)
  // for half of a surrogate pair.
  bool Add(char16_t v);
  void Add(std::int32_t v);
  void Add(std::uint32_t v);
  void Add(std::int64_t v);
  void Add(std::uint64_t v);
  void Add(float v);
  // Byte count (int32), then the UTF-8 bytes.
  void Add(const std::string& v);
  void Add(const char* v) { Add(std::string(v)); }
  // Raw bytes without a count.
  void Add(const std::vector<std::uint8_t>& v);
  void Add(const Guid& v);

  // --- readers (received messages) ---------------------------------------
  std::uint8_t ReadByte();
  std::int8_t ReadSByte();
  bool ReadBool();
  std::int16_t ReadShort();
  std::uint16_t ReaduShort();
  char16_t ReadChar();
  std::int32_t ReadInt();
  std::uint32_t ReadUInt();
  std::int64_t ReadLong();
  std::uint64_t ReadULong();
  float ReadSingle();
  std::string ReadString();
  // The next count bytes, fewer when the frame ends first; negative throws.
  std::vector<std::uint8_t> ReadBytes(std::int32_t count);
  std::vector<std::uint8_t> ReadAllLeftBytes();
  Guid ReadGuid();

  // Bytes the reader has not consumed yet (0 on an outgoing message).
  std::size_t RemainingBytes() const;
  // The body written so far (outgoing) or the whole frame (received).
  const std::vector<std::uint8_t>& Stream() const { return stream; }

 private:
  const std::uint8_t* Take(std::size_t n, const char* what);
  template <typename T>
  T ReadLE(const char* what);
  template <typename T>
  void AddLE(T v);

  std::uint8_t BaseMsgType = 0;
  std::uint32_t iMsgType = 0;
  std::uint32_t iMsgSize = 0;
  std::vector<std::uint8_t> stream;
  bool hasWriter = false;
  bool hasReader = false;
  std::size_t readPos = 0;
};

// UTF-8 with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(const std::string& bytes);
