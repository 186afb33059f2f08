/*
 * Drives the three prompt boxes of CCustomDialog: the question dialog, the wait box and the
 * confirm box. A test opens a box, clicks its buttons or ticks the game clock, and then compares
 * the texts, the visibility and the answers its callback received. The fixture supplies the UI
 * bundles and a few tips rows, whose ids the tests use in place of literal texts. The boxes are
 * reused between openings, so many checks are about what one opening leaves behind for the next.
 */
#include <gtest/gtest.h>

#include "data/tips_data_mgr.h"
#include "engine/ui/text.h"
#include "ui/custom_dialog.h"
#include "ui_test_world.h"

namespace {

using uitest::UIWorld;

std::string TextAt(engine::ObjectHandle root, const std::string& path) {
  auto h = root.Find(path);
  return h ? h.GetComponent<engine::ui::Text>()->text.get() : "<missing>";
}

class DialogTest : public UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    uitest::AddContentBundles();
    // Each row is an id with its title and text; {0} is filled by the formatting variants or by
    // the countdown.
    uitest::UseTips({{7, {"倒计时", "还剩{0}秒"}}, {8, {"提示标题", "内容{0}"}}, {9, {"等待", "正在连接{0}..."}}});
  }
  // Stores the answer: 1 for OK, 0 for Cancel or a timeout. The any_cast throws if the dialog
  // passes something other than an int.
  CCustomDialog::CallBackFunc Record() {
    return [this](std::any a) { answers.push_back(std::any_cast<int>(a)); };
  }
  static engine::ObjectHandle Dialog() { return CCustomDialog::CustomDialogObj(); }
  // Asks for the whole hierarchy, so a box under a hidden parent does not count as shown.
  static bool Shown(engine::ObjectHandle h) { return h && h.Get()->activeInHierarchy(); }
  std::vector<int> answers;
};

TEST_F(DialogTest, RealTemplateAnswersOkAndCancelThroughItsButtons) {
  bool shownDuringCallback = false;
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogUI("确定退出游戏吗？", [&](std::any a) {
    answers.push_back(std::any_cast<int>(a));
    shownDuringCallback = Shown(Dialog());
  }));
  auto d = Dialog();
  ASSERT_TRUE(Shown(d));
  EXPECT_EQ(d.Get()->parentObject(), prompt.Get());
  EXPECT_EQ(TextAt(d, "ImageBG/TextTop"), "提示");
  EXPECT_EQ(TextAt(d, "ImageBG/ImageBG_01/TextContent"), "确定退出游戏吗？");

  // The backdrop takes the tap but answers nothing.
  engine::Input::QueuePointerDown({20, 20});
  engine::Input::QueuePointerUp({20, 20});
  Step();
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Shown(d));

  Click(d, "ImageBG/ButtonOk");
  EXPECT_EQ(answers, std::vector<int>({1}));
  EXPECT_TRUE(shownDuringCallback);  // the callback runs before the box hides
  EXPECT_FALSE(Shown(d));
  EXPECT_TRUE(XPointEvent::ExcuteCallBackState);

  ASSERT_TRUE(CCustomDialog::OpenCustomDialogUI("再问一次", Record(), "标题"));
  EXPECT_EQ(Dialog(), d);  // the one box is reused
  EXPECT_EQ(TextAt(d, "ImageBG/TextTop"), "标题");
  Click(d, "ImageBG/ButtonCancel");
  // The list is not cleared between openings: 1 is from the first dialog, 0 from this one.
  EXPECT_EQ(answers, std::vector<int>({1, 0}));
  EXPECT_FALSE(Shown(d));
}

TEST_F(DialogTest, OpensInFrontOfEarlierPrompts) {
  ASSERT_TRUE(CCustomDialog::OpenCustomWaitUI(std::string("请稍候")));
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogUI("内容", Record()));
  // The last child is drawn on top, so opening has to move the dialog behind its siblings in the
  // list.
  EXPECT_EQ(prompt.Get()->children().back(), Dialog());
  // The wait box's backdrop is under the dialog: the OK button still answers.
  Click(Dialog(), "ImageBG/ButtonOk");
  EXPECT_EQ(answers, std::vector<int>({1}));
}

// The dialog hides after its callback has run. If the callback opened it again, that hide must be
// skipped, or the second question would vanish unseen.
TEST_F(DialogTest, CallbackThatOpensTheDialogAgainKeepsItShown) {
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogUI("第一个", [&](std::any) {
    CCustomDialog::OpenCustomDialogUI("第二个", Record());
  }));
  Click(Dialog(), "ImageBG/ButtonOk");
  EXPECT_TRUE(Shown(Dialog()));
  EXPECT_EQ(TextAt(Dialog(), "ImageBG/ImageBG_01/TextContent"), "第二个");
  Click(Dialog(), "ImageBG/ButtonOk");
  // Only the second question records, so a single 1 shows that the first click did not answer
  // both.
  EXPECT_EQ(answers, std::vector<int>({1}));
  EXPECT_FALSE(Shown(Dialog()));
}

TEST_F(DialogTest, TimedDialogCountsDownAndAnswersZeroOnce) {
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogWithTimer(7, 5, Record()));
  const std::string content = "ImageBG/ImageBG_01/TextContent";
  EXPECT_EQ(TextAt(Dialog(), "ImageBG/TextTop"), "倒计时");
  EXPECT_EQ(TextAt(Dialog(), content), "还剩5秒");
  // Ticks come in buckets of at least a second; 3.5 left shows 4, 2.5 shows 2.
  struct Tick {
    float dt;
    const char* shown;
  };
  for (Tick t : {Tick{0.5f, "还剩5秒"}, Tick{1.0f, "还剩4秒"}, Tick{1.0f, "还剩2秒"}}) {
    TickGame(t.dt);
    EXPECT_EQ(TextAt(Dialog(), content), t.shown);
  }
  EXPECT_TRUE(answers.empty());
  TickGame(1.0f);  // 1.5 left
  EXPECT_TRUE(answers.empty());
  TickGame(1.0f);  // 0.5 left: time is up
  EXPECT_EQ(answers, std::vector<int>({0}));
  EXPECT_FALSE(Shown(Dialog()));
  // Ticks well past the end, to show that the timeout does not answer again.
  for (int i = 0; i < 5; ++i) TickGame(1.0f);
  EXPECT_EQ(answers, std::vector<int>({0}));
}

TEST_F(DialogTest, OkBeforeTheTimeoutIsTheOnlyAnswer) {
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogWithTimer(7, 3, Record()));
  TickGame(1.0f);
  Click(Dialog(), "ImageBG/ButtonOk");
  // Six seconds in all against a 3 s limit: a countdown that survived the click would have added a
  // 0.
  for (int i = 0; i < 5; ++i) TickGame(1.0f);
  EXPECT_EQ(answers, std::vector<int>({1}));
  EXPECT_FALSE(CCustomDialog::IsDialogCountdownRunning());
}

// Opening a plain dialog over a timed one drops the old countdown together with its callback.
// After 7 s neither callback has been called, and the new question is still up with its own text.
TEST_F(DialogTest, AnOldCountdownNeverAnswersANewerDialog) {
  std::vector<int> first;
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogWithTimer(7, 3, [&](std::any a) { first.push_back(std::any_cast<int>(a)); }));
  TickGame(1.0f);
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogUI("新的问题", Record()));
  for (int i = 0; i < 6; ++i) TickGame(1.0f);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Shown(Dialog()));
  EXPECT_EQ(TextAt(Dialog(), "ImageBG/ImageBG_01/TextContent"), "新的问题");
}

TEST_F(DialogTest, TipsVariantsFillTitleAndFormattedText) {
  // The second argument has no placeholder in the row's text and is ignored.
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogWithFormatParams(8, Record(), {std::any(12), std::any(std::string("x"))}));
  EXPECT_EQ(TextAt(Dialog(), "ImageBG/TextTop"), "提示标题");
  EXPECT_EQ(TextAt(Dialog(), "ImageBG/ImageBG_01/TextContent"), "内容12");
  // An id without a row changes nothing.
  EXPECT_FALSE(CCustomDialog::OpenCustomDialogWithTipsID(999, Record()));
  EXPECT_EQ(TextAt(Dialog(), "ImageBG/ImageBG_01/TextContent"), "内容12");
}

// The rows are steps of one sequence, not separate cases: each starts from the count and
// visibility the row before left, so their order matters. Two counted openings need two closings,
// and the box stays up at count 1.
TEST_F(DialogTest, WaitBoxCount) {
  enum Op { Counted, CountedWithParam, Literal, Close, UnknownId };
  struct Row {
    Op op;
    bool result;
    int count;
    bool shown;
  };
  const Row rows[] = {
      {Close, true, 0, false},  // nothing built yet: nothing happens
      {Counted, true, 1, true},
      {CountedWithParam, true, 2, true},
      {Close, true, 1, true},
      {Close, true, 0, false},
      {Close, true, 0, false},  // never below 0
      {Literal, true, 0, true},
      {Close, true, 0, false},  // a literal opening is not counted
      {UnknownId, false, 0, false},
  };
  int line = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(line++);
    // Closing returns nothing, so this stays true and the Close rows expect true.
    bool result = true;
    switch (r.op) {
      case Counted: result = CCustomDialog::OpenCustomWaitUI(9u); break;
      case CountedWithParam: result = CCustomDialog::OpenCustomWaitUI(9u, std::string("服务器")); break;
      case Literal: result = CCustomDialog::OpenCustomWaitUI(std::string("请稍候")); break;
      case Close: CCustomDialog::CloseCustomWaitUI(); break;
      case UnknownId: result = CCustomDialog::OpenCustomWaitUI(404u); break;
    }
    EXPECT_EQ(result, r.result);
    EXPECT_EQ(CCustomDialog::CustomWaitUICount(), r.count);
    EXPECT_EQ(Shown(CCustomDialog::CustomWaitObj()), r.shown);
  }
  // The text of the literal opening is still there: neither closing the box nor the refused id has
  // touched it.
  EXPECT_EQ(TextAt(CCustomDialog::CustomWaitObj(), "Text"), "请稍候");
}

// The confirm box works the other way round from the dialog: it hides first and then calls back,
// with an empty value instead of an answer. A callback can therefore open it again and it stays
// shown.
TEST_F(DialogTest, ConfirmBoxVariants) {
  int calls = 0;
  ASSERT_TRUE(CCustomDialog::OpenCustomConfirmUI(std::string("网络已断开"), [&](std::any a) {
    ++calls;
    EXPECT_FALSE(a.has_value());
    EXPECT_FALSE(Shown(CCustomDialog::CustomConfirmObj()));  // hidden before the callback
  }));
  auto box = CCustomDialog::CustomConfirmObj();
  // A literal text puts the box straight under the canvas as its last child; the tips variant
  // further down moves the same box under the prompt root.
  EXPECT_EQ(box.Get()->parentObject(), canvas.Get());
  EXPECT_EQ(canvas.Get()->children().back(), box);
  EXPECT_EQ(TextAt(box, "ImageBG/TextTop"), "游戏温馨提示");
  EXPECT_EQ(TextAt(box, "ImageBG/ButtonOk/Text"), "知道了");
  Click(box, "ImageBG/ButtonOk");
  EXPECT_EQ(calls, 1);

  // A tips confirm afterwards: under PromptUI with its own texts; the label stays.
  ASSERT_TRUE(CCustomDialog::OpenCustomConfirmUI(8u, [&](std::any) {
    CCustomDialog::OpenCustomConfirmUI(8u, nullptr);  // opens it again from the callback
  }));
  EXPECT_EQ(box.Get()->parentObject(), prompt.Get());
  EXPECT_EQ(TextAt(box, "ImageBG/TextTop"), "提示标题");
  // Opened without parameters, the placeholder is shown as it is written.
  EXPECT_EQ(TextAt(box, "ImageBG/ImageBG_01/TextContent"), "内容{0}");
  EXPECT_EQ(TextAt(box, "ImageBG/ButtonOk/Text"), "知道了");
  Click(box, "ImageBG/ButtonOk");
  EXPECT_TRUE(Shown(box));

  CCustomDialog::CloseCustomConfirmUI();
  EXPECT_FALSE(Shown(box));
  ASSERT_TRUE(CCustomDialog::OpenCustomConfirmUIWithFormatParam(8u, {std::any(3)}));
  EXPECT_EQ(TextAt(box, "ImageBG/ImageBG_01/TextContent"), "内容3");
}

// Runs on the bare UIWorld, without the content bundles DialogTest adds. The tips row exists, so
// the wait box fails for lack of its template and not for an unknown id. A failed opening must
// leave the count at 0, or the count would stay one too high.
TEST_F(UIWorld, PromptBoxesWithoutTheUIBundleAnswerFalse) {
  uitest::UseTips({{9, {"", "等待"}}});
  EXPECT_FALSE(CCustomDialog::OpenCustomDialogUI("内容", nullptr));
  EXPECT_FALSE(CCustomDialog::OpenCustomConfirmUI(std::string("内容"), nullptr));
  EXPECT_FALSE(CCustomDialog::OpenCustomWaitUI(9u));
  EXPECT_EQ(CCustomDialog::CustomWaitUICount(), 0);
  EXPECT_FALSE(CCustomDialog::CustomDialogObj());
  EXPECT_TRUE(Logged("ui.resource"));
}

// Placeholders are chosen by position, so {1} may come before {0}. Doubled braces give a literal
// brace, whole floats lose their fraction, 1e7 turns to exponent form, and an index without an
// argument stays in the text, as {3} does with one argument.
TEST(DialogTips, CompositeFormatting) {
  struct Row {
    const char* format;
    std::vector<std::any> args;
    const char* expected;
  };
  const Row rows[] = {
      {"还剩{0}秒", {std::any(5)}, "还剩5秒"},
      {"{1}获得{0}金币", {std::any(120LL), std::any(std::string("小明"))}, "小明获得120金币"},
      {"{{0}} {0}", {std::any(1u)}, "{0} 1"},
      {"{0}|{1}|{2}", {std::any(0.5f), std::any(12.0f), std::any(1e7f)}, "0.5|12|1E+07"},
      {"{0}{3}", {std::any(true)}, "True{3}"},
  };
  for (const Row& r : rows) EXPECT_EQ(CTipsDataMgr::FormatText(r.format, r.args), r.expected) << r.format;
}

}  // namespace
