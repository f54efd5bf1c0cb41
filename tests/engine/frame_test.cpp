// The plugin frame as the host sees it through the operation table: the info
// record, the shared helper, idle forwarding and the unused slots.
#include <gtest/gtest.h>

#include <cstring>

#include "FakeHost.h"
#include "framework/Application.h"
#include "base/Utf8.h"

using namespace kp::test;

// A fresh instance on a fake host for every test.
class Frame : public ::testing::Test, public PlugFixture {};

namespace {
// Checks what an instance reports and how it answers calls, mostly through its operation table,
// together with the state that instances share in the plugin helper and the application object.
// Idle calls are followed from Application().DoIdle to a particular host by counting request id 59
// in that host's record. The Frame tests use the fixture's single instance, while FrameIdle
// creates and destroys two of its own because the order of their lifetimes is what it tests.
int CountIdle(const FakeHost& h) { return static_cast<int>(std::count(h.Requests.begin(), h.Requests.end(), 59)); }
}  // namespace

TEST_F(Frame, InfoRecord) {
  const TKestroPlugInfo* info = Plug->Info;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Version, 1);
  EXPECT_STREQ(info->LongName, "Kestro peak controller");
  EXPECT_STREQ(info->ShortName, "Peak ctrl");
  EXPECT_EQ(info->Flags, 0x00400020u);
  EXPECT_EQ(info->NumParams, 10);
  EXPECT_EQ(info->NumOutControllers, 3);
  // The OR is zero only when both fields are zero.
  EXPECT_EQ(info->Reserved1 | info->Reserved2, 0);
  for (int32_t r : info->Reserved) EXPECT_EQ(r, 0);
  EXPECT_EQ(Plug->HostTag, 7);
  EXPECT_EQ(Plug->Host, &H.Host);
  EXPECT_EQ(Plug->EditorHandle, 0u);
  EXPECT_EQ(Plug->GetDataFolderName(), u"Kestro peak controller\\");
}

// Two instances of its own on two hosts, made and destroyed by the test.
class FrameIdle : public ::testing::Test {
 protected:
  void SetUp() override {
    LibraryStartup(u"");
    // Differs from the default 0x4242 of h1, so the helper's window value tells which host it came
    // from.
    h2.MainWindow = 0x9999;
  }
  // As fixture members the hosts outlive the instances, which the test body destroys itself.
  FakeHost h1, h2;
};

TEST_F(FrameIdle, IdleGoesToTheOldestLiveInstance) {
  auto* a = new TTestPlug(1, &h1.Host);
  EXPECT_EQ(PlugHelper()->MainWindow, 0x4242u);
  auto* b = new TTestPlug(2, &h2.Host);
  EXPECT_EQ(PlugHelper()->MainWindow, 0x9999u) << "the main window follows the newest instance";
  EXPECT_EQ(Application().MainFormHandle(), 0x9999u);
  Application().DoIdle();
  Application().DoIdle();
  EXPECT_EQ(CountIdle(h1), 2);
  EXPECT_EQ(CountIdle(h2), 0);
  // With the older instance gone, the next idle call must move on to b, and the count of h1 stays
  // at 2.
  a->Ops->DestroyPlugin(a);
  Application().DoIdle();
  EXPECT_EQ(CountIdle(h1), 2);
  EXPECT_EQ(CountIdle(h2), 1);
  b->Ops->DestroyPlugin(b);
  EXPECT_TRUE(PlugHelper()->Plugins.empty());
  Application().DoIdle();
  EXPECT_EQ(CountIdle(h2), 1) << "no instance, no host is asked";
}

TEST_F(Frame, EditorShowAndHideTrackOpenEditors) {
  TPlugHelper* h = PlugHelper();
  Plug->HandleRequest(prEditorParent, 0, 0);  // hiding an editor never shown
  EXPECT_TRUE(h->OpenEditors.empty());
  Plug->HandleRequest(prEditorParent, 0, 0x10);
  // Showing the editor again must not add a second entry, or the single hide below would leave one
  // behind.
  Plug->HandleRequest(prEditorParent, 0, 0x10);
  EXPECT_EQ(h->OpenEditors.size(), 1u);
  EXPECT_FALSE(Plug->EditorHidden);
  Plug->HandleRequest(prEditorParent, 0, 0);
  EXPECT_TRUE(h->OpenEditors.empty());
  EXPECT_TRUE(Plug->EditorHidden);
}

TEST_F(Frame, RequestsThatAreNotListedAnswerZero) {
  // The enumerators are cast so that every element has the same type, which the braced list needs
  // to be deduced.
  for (int32_t id : {3, 6, 7, 8, 9, 10, 15, 16, int32_t(prMenuNavigation), 34, int32_t(prEditorPreview), 100, -1}) {
    EXPECT_EQ(Plug->Ops->HandleRequest(Plug, id, 0, 0), 0) << id;
  }
  EXPECT_EQ(Plug->Ops->HandleRequest(Plug, prEditorColor, 0, 0), 3880753);
  EXPECT_EQ(Plug->Ops->HandleRequest(Plug, prEditorColor, 1, 0), 0);
  int32_t sizes[4] = {}, flags[2] = {};
  // Index and Value carry the addresses of the two arrays here. The answer is written through
  // them, while the returned result stays 0.
  EXPECT_EQ(Plug->Ops->HandleRequest(Plug, prEditorSizes, reinterpret_cast<intptr>(sizes), reinterpret_cast<intptr>(flags)), 0);
  EXPECT_EQ(std::vector<int32_t>(sizes, sizes + 4), (std::vector<int32_t>{521, 186, 521, 582}));
  EXPECT_EQ(flags[0] + flags[1], 2);
  EXPECT_EQ(Plug->Ops->NotifyEvent(Plug, 1, 55, 0), 0);
  EXPECT_EQ(Plug->LastEvent(), 55);
  // Each slot is called, so each must hold a real function even though it does nothing but answer
  // 0.
  for (auto slot : Plug->Ops->Unused8) EXPECT_EQ(slot(Plug), 0);
  for (auto slot : Plug->Ops->Unused15) EXPECT_EQ(slot(Plug), 0);
  Plug->Ops->HostIdle(Plug);
}

TEST_F(Frame, QueryNameTextsAndTruncation) {
  char buf[kQueryNameBufferSize];
  struct Case {
    int32_t Section, Index;
    const char* Text;  // null: untouched
  } cases[] = {{nsParamName, 0, "^b^aPeak base level"},
               {nsParamName, 7, "^b^aLFO speed"},
               {nsParamName, 9, "^b^aLFO phase"},
               {nsControllerName, 0, "Peak+LFO"},
               {nsControllerName, 1, "Peak"},
               {nsControllerName, 2, "LFO"},
               {nsControllerName, 3, nullptr},
               {nsParamName, 10, nullptr},
               {nsParamName, -1, nullptr},
               {1, 0, nullptr},  // sections with no names
               {6, 0, nullptr}};
  for (const Case& c : cases) {
    // Refilled for each case, so that text left by the previous one cannot pass as an answer and
    // an untouched buffer can be recognised.
    std::strcpy(buf, "untouched");
    Plug->Ops->QueryName(Plug, c.Section, c.Index, 0, buf);
    EXPECT_STREQ(buf, c.Text ? c.Text : "untouched") << c.Section << "/" << c.Index;
  }
  // A missing buffer must be tolerated even for an index that has a name.
  Plug->Ops->QueryName(Plug, nsParamName, 0, 0, nullptr);

  std::string longText(400, 'x');
  // The three bytes of the character take positions 253 to 255 and the length stays 400. Ending at
  // 253 shows that no partial sequence is left in the output.
  longText.replace(253, 3, "\xE2\x82\xAC");  // a euro sign straddling the cut
  // Four guard bytes follow the size passed to the copy; the first of them is checked for the 0x5A
  // fill.
  char out[kQueryNameBufferSize + 4];
  std::memset(out, 0x5A, sizeof(out));
  CopyUtf8Truncated(longText, out, kQueryNameBufferSize);
  EXPECT_EQ(std::strlen(out), 253u) << "cut before the character that does not fit";
  EXPECT_EQ(out[kQueryNameBufferSize], 0x5A);
}

TEST_F(Frame, HintsAreSentAsUtf8) {
  Plug->SendHintText(u"\u00e9t\u00e9 100%");
  ASSERT_EQ(H.Hints.size(), 1u);
  // Each accented letter becomes two bytes, and the percent sign arrives unchanged.
  EXPECT_EQ(H.Hints[0], "\xC3\xA9t\xC3\xA9 100%");
  // The byte 0xFF cannot occur in valid UTF-8, so it turns into the replacement character while
  // the letter before it survives.
  EXPECT_EQ(Utf8ToUtf16("\xC3\xA9\xFF"), u"\u00e9\uFFFD");
}
