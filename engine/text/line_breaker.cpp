/*
 * Splits text into paragraphs at newlines and each paragraph into pieces at ICU's break
 * opportunities, then packs the pieces into lines. ParagraphFiller does the packing: Add is called
 * for the pieces in order, then Finish once. Pieces are views into the caller's text and become
 * strings only when joined, so the text must outlive the filler.
 */
#include "engine/text/line_breaker.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>

namespace engine::text {
namespace {

using Pieces = std::vector<std::string_view>;

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Only the end of the joined text is trimmed. Spaces between pieces still count towards the width.
std::string Joined(const Pieces& pieces) {
  std::string out;
  for (std::string_view p : pieces) out += p;
  return std::string(TrimRight(out));
}

// Code point boundaries: the fallback inside a piece too wide for a line.
std::vector<std::size_t> CharBoundaries(std::string_view s) {
  std::vector<std::size_t> out{0};
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  const auto length = static_cast<int32_t>(s.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // Malformed UTF-8 gives a negative code point but still advances `i`, so the loop ends and no
    // bytes are lost.
    U8_NEXT(bytes, i, length, c);
    (void)c;
    out.push_back(static_cast<std::size_t>(i));
  }
  return out;
}

// Break opportunities in one paragraph, as byte offsets (0 and the end included).
std::vector<std::size_t> BreakOpportunities(std::string_view para) {
  UErrorCode status = U_ZERO_ERROR;
  // Reading the UTF-8 directly makes the iterator report byte offsets, which can cut the
  // string_view without conversion.
  UText* ut = utext_openUTF8(nullptr, para.data(), static_cast<int64_t>(para.size()), &status);
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(icu::Locale::getChinese(), status));
  std::vector<std::size_t> out;
  if (U_SUCCESS(status) && it) {
    it->setText(ut, status);
    if (U_SUCCESS(status))
      for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next()) out.push_back(static_cast<std::size_t>(p));
  }
  utext_close(ut);
  // A non-empty paragraph yields at least its start and end, so fewer than two offsets means ICU
  // failed. Lines may then break between any two characters.
  if (out.size() < 2) return CharBoundaries(para);
  return out;
}

// Characters a reader counts: punctuation and spaces lean on their neighbours.
int LetterCount(std::string_view s) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  const auto length = static_cast<int32_t>(s.size());
  int n = 0;
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c >= 0 && !u_ispunct(c) && !u_isUWhiteSpace(c)) ++n;
  }
  return n;
}

class ParagraphFiller {
 public:
  ParagraphFiller(int width, const MeasureFn& measure) : width_(width), measure_(measure) {}

  // Tries the piece on the current line, then on a fresh one, then character by character. At one
  // unit per character and width 10, "hello " and "world" join to 11, so "world" starts a new
  // line.
  void Add(std::string_view piece) {
    current_.push_back(piece);
    if (Fits(current_)) return;
    current_.pop_back();
    if (!current_.empty()) NewLine();
    current_.push_back(piece);
    if (Fits(current_)) return;
    // Too wide on its own: break between its characters.
    current_.pop_back();
    const auto cuts = CharBoundaries(piece);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      std::string_view ch = piece.substr(cuts[i], cuts[i + 1] - cuts[i]);
      current_.push_back(ch);
      // The size check leaves a character wider than the line alone on it, instead of emitting
      // empty lines. The last characters stay in current_, so the next piece can follow them.
      if (current_.size() > 1 && !Fits(current_)) {
        current_.pop_back();
        NewLine();
        current_.push_back(ch);
      }
    }
  }

  std::vector<Pieces> Finish() {
    // Even without pieces the result has one line. The lines are moved out, so a filler serves one
    // paragraph.
    if (!current_.empty() || lines_.empty()) NewLine();
    AvoidOrphan();
    return std::move(lines_);
  }

 private:
  bool Fits(const Pieces& pieces) const { return measure_(Joined(pieces)) <= width_; }

  void NewLine() {
    lines_.push_back(std::move(current_));
    current_.clear();
  }

  // Pulls pieces down until the last line has two letters, the previous line is down to one piece,
  // or the next move would not fit. At width 5, "ab cd" over "e" becomes "ab" over "cd e".
  void AvoidOrphan() {
    if (lines_.size() < 2) return;
    Pieces& last = lines_.back();
    Pieces& prev = lines_[lines_.size() - 2];
    while (LetterCount(Joined(last)) < 2 && prev.size() > 1) {
      last.insert(last.begin(), prev.back());
      prev.pop_back();
      if (!Fits(last)) {
        // Undoes the move that made the last line too wide; earlier moves stay.
        prev.push_back(last.front());
        last.erase(last.begin());
        return;
      }
    }
  }

  int width_;
  // Held by reference, so the measure function must outlive the filler.
  const MeasureFn& measure_;
  Pieces current_;
  std::vector<Pieces> lines_;
};

}  // namespace

std::vector<std::string> BreakLines(std::string_view utf8, int width, const MeasureFn& measure) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Runs once more after a final newline: "a\n" gives "a" and an empty line, and empty text gives
  // one empty line.
  while (true) {
    const std::size_t end = utf8.find('\n', start);
    std::string_view para = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (width <= 0 || para.empty()) {
      out.emplace_back(TrimRight(para));
    } else {
      ParagraphFiller filler(width, measure);
      const auto cuts = BreakOpportunities(para);
      for (std::size_t i = 0; i + 1 < cuts.size(); ++i) filler.Add(para.substr(cuts[i], cuts[i + 1] - cuts[i]));
      for (const Pieces& line : filler.Finish()) out.push_back(Joined(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace engine::text
