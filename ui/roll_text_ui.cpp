/*
 * Shows two kinds of notice: toasts that stack and fade, each with its own remaining time, and a
 * marquee that rolls one line at a time and queues the rest. TickRollText moves both, each only
 * while its show flag is set. When the marquee's queue runs dry it hides and starts a one-shot
 * timer, after which a random system line rolls if nothing else does.
 */
#include "ui/roll_text_ui.h"

#include "core/single_instance.h"

#include "core/game_define.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/asset_bundle_manager.h"
#include "data/tips_data_mgr.h"
#include "ui/dialog_tips.h"
#include "ui/prompt_box.h"
#include "ui/ui_canvas.h"

namespace {

constexpr float kToastSeconds = 3.0f;
constexpr float kToastStep = 40.0f;
constexpr float kMarqueeStartX = 240.0f;
constexpr float kMarqueeSpeed = 50.0f;
constexpr float kMarqueeTail = 230.0f;
constexpr float kIdleSeconds = 30.0f;


// Drops a leading UTF-8 byte order mark and empty lines. The loop runs one step past the text and
// treats the end as a line break, so a last line without one is kept: "a\r\n\r\nb" gives "a" and
// "b".
std::vector<std::string> SplitLines(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> out;
  std::string line;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const char c = end ? '\n' : text[i];
    if (c == '\r' || c == '\n') {
      if (!line.empty()) out.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    line += c;
  }
  return out;
}

// Background and text have separate colours, so both must fade.
void SetAlpha(engine::Object& toast, float a) {
  if (auto* img = toast.GetComponent<engine::ui::Image>()) img->color.a = a;
  if (auto t = toast.Find("Text"))
    if (auto* text = t.GetComponent<engine::ui::Text>()) text->color.a = a;
}

}  // namespace

CRollTextUI& CRollTextUI::Instance() { return SingleInstance<CRollTextUI>::Get(&CRollTextUI::ResetInstance); }

void CRollTextUI::ResetInstance() { SingleInstance<CRollTextUI>::Drop(); }

// --- toasts ------------------------------------------------------------------

bool CRollTextUI::AddVerticalRollText(std::uint32_t RollTipsId) {
  auto tips = DialogTipsText(RollTipsId);
  if (!tips) return false;
  return AddVerticalRollText(tips->second);
}

bool CRollTextUI::AddVerticalRollText(const std::string& VerticalString) {
  if (VerticalString.empty()) return false;
  return CreateVerticalRollTextObj(VerticalString);
}

bool CRollTextUI::CreateVerticalRollTextObj(const std::string& rollText) {
  // Kept after the first load; a failed load is tried again with the next toast.
  if (!VerticalRollUIPerfabObj) VerticalRollUIPerfabObj = LoadUITemplate("Tips_Text");
  if (!VerticalRollUIPerfabObj) return false;
  engine::ObjectHandle prompt = FindUIRootPoint("PromptUI");
  if (!prompt) {
    engine::Log::Error("Tips_Text: root point PromptUI of Canvas_AlwaysUI is missing");
    return false;
  }
  engine::ObjectHandle toast = engine::Instantiate(*VerticalRollUIPerfabObj, prompt);
  toast.SetAsLastSibling();
  SetChildText(toast, "Text", rollText);
  const auto n = verticalRollTextObjList_.size();
  // Runs before the new toast joins the list, so only older ones move up. With two present, the
  // oldest goes to 80 and the next to 40, while the new one keeps its template position.
  for (std::size_t i = 0; i < n; ++i)
    if (engine::Object* o = verticalRollTextObjList_[i].VerticalRollUIObj.Get())
      o->transform().localPosition.y = kToastStep * static_cast<float>(n - i);
  verticalRollTextObjList_.push_back({toast, kToastSeconds});
  bVerticalRollTextUIShow = true;
  return true;
}

void CRollTextUI::ProcessTickVerticalRollText(float d) {
  auto& list = verticalRollTextObjList_;
  for (std::size_t i = 0; i < list.size();) {
    auto& toast = list[i];
    toast.DisappearTime -= d;
    engine::Object* o = toast.VerticalRollUIObj.Get();
    // A toast whose object is already gone leaves the list too. After an erase the index stays,
    // since the next toast has moved into it.
    if (toast.DisappearTime < 0.0f || !o) {
      if (o) engine::World::Get().Destroy(toast.VerticalRollUIObj);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // In the last second the remaining time serves as the alpha: 0.4 s left gives 0.4.
    if (toast.DisappearTime > 0.0f && toast.DisappearTime < 1.0f) SetAlpha(*o, toast.DisappearTime);
    ++i;
  }
  if (list.empty()) bVerticalRollTextUIShow = false;
}

// --- marquee -----------------------------------------------------------------

bool CRollTextUI::InitRollUI() {
  // Both handles must be alive; if either is dead the marquee is built anew.
  if (horizontalRollUIObj_.Get() && horizontalRollTextTransf_.Get()) return true;
  horizontalRollUIObj_ = {};
  horizontalRollTextTransf_ = {};
  auto tmpl = LoadUITemplate("Tips_Marquee");
  if (!tmpl) return false;
  engine::ObjectHandle obj = engine::Instantiate(*tmpl);
  engine::ObjectHandle mask = obj.Find("ImageMask");
  engine::ObjectHandle text = mask.Find("Text");
  if (!text || !text.GetComponent<engine::ui::Text>()) {
    engine::Log::Error("Tips_Marquee: no text at 'ImageMask/Text'");
    engine::World::Get().Destroy(obj);
    return false;
  }
  // Stored only once the Text is known to exist, so SetTextToRoll can use the component without a
  // check.
  horizontalRollUIObj_ = obj;
  horizontalRollTextTransf_ = text;
  obj.SetActive(false);
  LoadSystemRollText();
  return true;
}

bool CRollTextUI::LoadSystemRollText() {
  // Cleared before loading, so a failed load leaves no system lines and the idle callback does
  // nothing.
  systemHorizontalRollTextList_.clear();
  const engine::AssetBundle* csv = AssetBundleManager::GetAssetBundle(GameDefine::CsvAssetBundle);
  if (!csv) return false;
  auto text = csv->LoadText("RollText");
  if (!text) {
    engine::Log::Warning("marquee: no text asset RollText in csv.resource");
    return false;
  }
  systemHorizontalRollTextList_ = SplitLines(*text);
  return true;
}

bool CRollTextUI::RegitserRollUIToCanvas() {
  if (!InitRollUI()) return false;
  engine::ObjectHandle prompt = FindUIRootPoint("PromptUI");
  return AttachInFront(horizontalRollUIObj_, prompt, "Tips_Marquee");
}

bool CRollTextUI::SetTextToRoll(const std::string& rollString) {
  engine::Object* t = horizontalRollTextTransf_.Get();
  if (!t) return false;
  t->transform().localPosition = {kMarqueeStartX, 0.0f, 0.0f};
  t->GetComponent<engine::ui::Text>()->text = rollString;
  // Its width (read every tick) follows the text now, not at the layout pass.
  engine::ui::LayoutRebuilder::ForceRebuild(*t);
  return true;
}

bool CRollTextUI::StartHorizontalRoll(const std::string& rollText) {
  // A line that arrives while another rolls waits its turn; lines are shown in order of arrival.
  if (bHorizontalRollTextUIShow) {
    horizontalRollStringCacheList_.push_back(rollText);
    return true;
  }
  if (!RegitserRollUIToCanvas()) return false;
  bHorizontalRollTextUIShow = true;
  SetTextToRoll(rollText);
  horizontalRollUIObj_.SetActive(true);
  return true;
}

bool CRollTextUI::AddHorizontalRollText(const std::string& rollText) {
  if (rollText.empty()) return false;
  return StartHorizontalRoll(rollText);
}

bool CRollTextUI::AddHorizontalRollText(std::uint32_t rollTextId, const std::string& playername, long long money) {
  auto tips = DialogTipsText(rollTextId);
  if (!tips) return false;
  // The text's arguments are the money first and then the name, the reverse of this method's
  // parameters.
  return StartHorizontalRoll(CTipsDataMgr::FormatText(tips->second, {std::any(money), std::any(playername)}));
}

void CRollTextUI::ProcessTickHorizontalRollText(float d) {
  engine::Object* t = horizontalRollTextTransf_.Get();
  if (!t) {
    // The marquee went with its canvas.
    bHorizontalRollTextUIShow = false;
    return;
  }
  t->transform().localPosition.x -= kMarqueeSpeed * d;
  const auto* rt = t->GetComponent<engine::ui::RectTransform>();
  const float width = rt ? rt->rect().width : 0.0f;
  // The line is done once its right end is more than the tail beyond zero. A width of 300 runs
  // from x = 240 to below -530, which is 770 units or about 15.4 s at 50 per second.
  if (t->transform().localPosition.x + width + kMarqueeTail >= 0.0f) return;
  if (horizontalRollStringCacheList_.empty()) {
    bHorizontalRollTextUIShow = false;
    if (engine::Object* m = horizontalRollUIObj_.Get()) m->SetActive(false);
    InitSystemRollTimer();
    return;
  }
  // Copied out, because the erase below would leave a reference dangling.
  const std::string next = horizontalRollStringCacheList_.front();
  horizontalRollStringCacheList_.erase(horizontalRollStringCacheList_.begin());
  SetTextToRoll(next);
}

void CRollTextUI::InitSystemRollTimer() {
  SystemHorizontalRollTextTimer = StartUIOneShotTimer(kIdleSeconds, [] {
    // Looks up the existing instance only, so a timer that fires after ResetInstance does not
    // create a new one.
    if (CRollTextUI* r = SingleInstance<CRollTextUI>::Existing()) r->SystemRollTimeCallBack();
  });
}

void CRollTextUI::SystemRollTimeCallBack() {
  // If another line is rolling by now, this does nothing; the timer is set again when that line
  // ends with an empty queue.
  if (bHorizontalRollTextUIShow || systemHorizontalRollTextList_.empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(systemHorizontalRollTextList_.size()));
  // A copy is needed: attaching the marquee may rebuild it, which reloads the list this text comes
  // from.
  const std::string text = systemHorizontalRollTextList_[static_cast<std::size_t>(index)];
  if (!RegitserRollUIToCanvas()) return;
  bHorizontalRollTextUIShow = true;
  SetTextToRoll(text);
  horizontalRollUIObj_.SetActive(true);
}

// --- tick and pause ----------------------------------------------------------

void CRollTextUI::ProcessTickRollText() { Instance().TickRollText(); }

void CRollTextUI::TickRollText() {
  if (bRollTickPause) return;
  const float d = engine::Time::deltaTime();
  if (bHorizontalRollTextUIShow) ProcessTickHorizontalRollText(d);
  if (bVerticalRollTextUIShow) ProcessTickVerticalRollText(d);
}

// Pausing destroys the toasts for good, but leaves the marquee's flag and queue, so a marquee that
// survives rolls on from where it stopped.
void CRollTextUI::SetRollTextTickPause(bool pausetick) {
  if (pausetick) {
    bVerticalRollTextUIShow = false;
    bRollTickPause = true;
    for (auto& toast : verticalRollTextObjList_) engine::World::Get().Destroy(toast.VerticalRollUIObj);
    verticalRollTextObjList_.clear();
    return;
  }
  // Attached before ticking resumes, so the first tick finds the marquee in place.
  RegitserRollUIToCanvas();
  bRollTickPause = false;
}
