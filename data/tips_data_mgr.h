// The tips table "TipsCsv.txt": every text the player reads, by numeric id.
//
//   auto& tips = CGameDataMgr::Instance().TipsDataMgr;
//   std::string title = tips.GetTipsText(2019);                 // "" when absent
//   std::optional<std::string> t = tips.GetTipsText(1013, {std::any(20)});
//   // "需要20颗星星解锁"; std::nullopt when the id is absent
//
// The formatting form fills "{0}", "{1}", ... with its arguments: integers
// in decimal, floats with up to 7 significant digits ("0.5", "12",
// "1E+07"), doubles with up to 15, bools as "True"/"False", texts as they
// are; "{{" and "}}" stand for one brace. A placeholder beyond the arguments
// (or any other malformed brace) is logged and left in the text as written;
// it never throws.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/table_dictionary.h"

struct TipsData {
  std::uint32_t TipsID = 0;
  std::string TipsTitle;  // a dialog title
  std::string TipsText;   // the text, a composite format string
};

class CTipsDataMgr {
 public:
  void LoadTipsCsvFile();

  // The row, or nullptr when the id is absent.
  const TipsData* GetTipsData(std::uint32_t tipsId) const;
  // The text unchanged (placeholders stay), or "" when the id is absent.
  std::string GetTipsText(std::uint32_t tipsId) const;
  // The text with its placeholders filled, or std::nullopt when absent.
  std::optional<std::string> GetTipsText(std::uint32_t tipsId, const std::vector<std::any>& param) const;

  // The composite-format fill behind GetTipsText. A placeholder may carry a
  // number format: "{0:F0}" a whole number, "{0:F1}" one decimal, "{0:P0}"
  // a whole percentage ("0.1" reads "10%"); halves round away from zero.
  static std::string FormatText(const std::string& format, const std::vector<std::any>& param);
  // One argument's text as the fill writes it.
  static std::string ArgumentText(const std::any& value);
  // A float in its general form with at most 7 significant digits.
  static std::string FloatText(double value, int significantDigits = 7);

  TableDictionary<std::uint32_t, TipsData> TipsDataDictionary;
};
