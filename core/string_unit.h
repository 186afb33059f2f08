// A fixed-width text record: numbers as zero-filled fields of mCountLen
// characters, texts as their length field followed by the text.
//
//   StringUnit w;
//   w.Write(42); w.Write(true); w.Write(std::string("ab"));
//   w.Content()                 // "000042" "000000" "000002" "ab"
//   StringUnit r; r.SetContent(w.Content());
//   r.ReadInt(); r.ReadBool(); r.ReadString();
//
// Rules: a value whose field would be wider than mCountLen is refused
// (Write answers false, nothing is written) rather than breaking every
// later field. Reading past the end or a field that does not parse throws
// StringUnitError. Floats have two decimals with '.' whatever the locale.
// A bool is written 0 for true, 1 for false.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

class StringUnitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StringUnit {
 public:
  const std::string& Content() const { return mInfo; }
  void SetContent(std::string text) { mInfo = std::move(text); }

  bool Write(const std::string& value);
  bool Write(const char* value) { return Write(std::string(value)); }
  bool Write(std::int32_t value);
  bool Write(float value);
  bool Write(bool value);
  bool Write(const glm::vec2& value);
  bool Write(const glm::vec3& value);
  // Colours as r g b a components; written alpha, red, green, blue.
  bool WriteColor(const glm::vec4& rgba);

  // The zero-filled field (wider than mCountLen when the value is).
  std::string GetString(std::int32_t value) const;
  std::string GetString(float value) const;

  std::int32_t ReadInt();
  float ReadFloat();
  bool ReadBool() { return ReadInt() == 0; }
  std::string ReadString();
  glm::vec2 ReadVector2();
  glm::vec3 ReadVector3();
  glm::vec4 ReadColor();

  // Leading zeros off; "000.50" -> "0.50"; all zeros stay as they are.
  static std::string ClearZeroLefe(const std::string& value);

  std::int32_t mCountLen = 6;

 private:
  std::string Take(std::size_t n);
  std::string mInfo;
  std::size_t index = 0;
};
