// The plugin frame as the host sees it through the operation table: the info
// record, the shared helper, idle forwarding and the unused slots.
#include <gtest/gtest.h>

#include <cstring>

#include "FakeHost.h"
#include "framework/Application.h"
#include "base/Utf8.h"

using namespace kptest;

namespace {
// Checks what a host gets back when it creates, asks, idles and destroys plugin instances. Most
// tests take a PlugFixture, which pairs one instance with a fake host, and look at the instance,
// the reply buffers or the host's log after a call. The idle test builds its own two hosts and
// instances, because there the order of creation and destruction decides the result. It recognises
// an idle call by request 59 in a host's log. PlugHelper() is shared by the instances, so its
// lists and main window reflect whichever of them are alive.
int CountIdle(const FakeHost& h) { return static_cast<int>(std::count(h.Requests.begin(), h.Requests.end(), 59)); }
}  // namespace

TEST(Frame, InfoRecord) {
  PlugFixture f;
  const TKestroPlugInfo* info = f.Plug->Info;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Version, 1);
  EXPECT_STREQ(info->LongName, "Kestro peak controller");
  EXPECT_STREQ(info->ShortName, "Peak ctrl");
  EXPECT_EQ(info->Flags, 0x00400020u);
  EXPECT_EQ(info->NumParams, 10);
  EXPECT_EQ(info->NumOutControllers, 3);
  EXPECT_EQ(info->Reserved1 | info->Reserved2, 0);
  for (int32_t r : info->Reserved) EXPECT_EQ(r, 0);
  EXPECT_EQ(f.Plug->HostTag, 7);
  EXPECT_EQ(f.Plug->Host, &f.H.Host);
  EXPECT_EQ(f.Plug->EditorHandle, 0u);
  EXPECT_EQ(f.Plug->GetDataFolderName(), u"Kestro peak controller\\");
}

TEST(Frame, IdleGoesToTheOldestLiveInstance) {
  LibraryStartup(u"");
  FakeHost h1, h2;
  // h1 keeps its 0x4242, so a different handle here shows which instance set the shared main
  // window last.
  h2.MainWindow = 0x9999;
  auto* a = new TTestPlug(1, &h1.Host);
  EXPECT_EQ(PlugHelper()->MainWindow, 0x4242u);
  auto* b = new TTestPlug(2, &h2.Host);
  EXPECT_EQ(PlugHelper()->MainWindow, 0x9999u) << "the main window follows the newest instance";
  EXPECT_EQ(Application().MainFormHandle(), 0x9999u);
  Application().DoIdle();
  Application().DoIdle();
  EXPECT_EQ(CountIdle(h1), 2);
  EXPECT_EQ(CountIdle(h2), 0);
  // Destroying the older instance hands idle over to the next one: h1 stays at 2 calls and h2 gets
  // its first. The pointer must not be used after this call.
  a->Ops->DestroyPlugin(a);
  Application().DoIdle();
  EXPECT_EQ(CountIdle(h1), 2);
  EXPECT_EQ(CountIdle(h2), 1);
  b->Ops->DestroyPlugin(b);
  EXPECT_TRUE(PlugHelper()->Plugins.empty());
  Application().DoIdle();
  EXPECT_EQ(CountIdle(h2), 1) << "no instance, no host is asked";
}

TEST(Frame, EditorShowAndHideTrackOpenEditors) {
  PlugFixture f;
  TPlugHelper* h = PlugHelper();
  f.Plug->HandleRequest(prEditorParent, 0, 0);  // hiding an editor never shown
  EXPECT_TRUE(h->OpenEditors.empty());
  f.Plug->HandleRequest(prEditorParent, 0, 0x10);
  // Showing an editor that is already open must not list it twice, or the single hide below would
  // leave an entry behind.
  f.Plug->HandleRequest(prEditorParent, 0, 0x10);
  EXPECT_EQ(h->OpenEditors.size(), 1u);
  EXPECT_FALSE(f.Plug->EditorHidden);
  f.Plug->HandleRequest(prEditorParent, 0, 0);
  EXPECT_TRUE(h->OpenEditors.empty());
  EXPECT_TRUE(f.Plug->EditorHidden);
}

TEST(Frame, RequestsThatAreNotListedAnswerZero) {
  PlugFixture f;
  for (int32_t id : {3, 6, 7, 8, 9, 10, 15, 16, int32_t(prMenuNavigation), 34, int32_t(prEditorPreview), 100, -1}) {
    EXPECT_EQ(f.Plug->Ops->HandleRequest(f.Plug, id, 0, 0), 0) << id;
  }
  EXPECT_EQ(f.Plug->Ops->HandleRequest(f.Plug, prEditorColor, 0, 0), 3880753);
  EXPECT_EQ(f.Plug->Ops->HandleRequest(f.Plug, prEditorColor, 1, 0), 0);
  int32_t sizes[4] = {}, flags[2] = {};
  // Index and Value carry the addresses of the two output arrays here. The answer goes into them,
  // so the return value is 0 even though the request is handled.
  EXPECT_EQ(f.Plug->Ops->HandleRequest(f.Plug, prEditorSizes, reinterpret_cast<intptr>(sizes), reinterpret_cast<intptr>(flags)), 0);
  EXPECT_EQ(std::vector<int32_t>(sizes, sizes + 4), (std::vector<int32_t>{521, 186, 521, 582}));
  EXPECT_EQ(flags[0] + flags[1], 2);
  EXPECT_EQ(f.Plug->Ops->NotifyEvent(f.Plug, 1, 55, 0), 0);
  EXPECT_EQ(f.Plug->LastEvent(), 55);
  for (auto slot : f.Plug->Ops->Unused8) EXPECT_EQ(slot(f.Plug), 0);
  for (auto slot : f.Plug->Ops->Unused15) EXPECT_EQ(slot(f.Plug), 0);
  f.Plug->Ops->HostIdle(f.Plug);
}

TEST(Frame, QueryNameTextsAndTruncation) {
  PlugFixture f;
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
    // The marker is written again for each case, so text left by the previous query cannot pass
    // for an answer.
    std::strcpy(buf, "untouched");
    f.Plug->Ops->QueryName(f.Plug, c.Section, c.Index, 0, buf);
    EXPECT_STREQ(buf, c.Text ? c.Text : "untouched") << c.Section << "/" << c.Index;
  }
  // A null buffer has to be tolerated; the test only needs the call to return.
  f.Plug->Ops->QueryName(f.Plug, nsParamName, 0, 0, nullptr);

  std::string longText(400, 'x');
  // The character fills bytes 253 to 255. Keeping only its first bytes would leave broken UTF-8,
  // so the result has to end after the 253 plain ones.
  longText.replace(253, 3, "\xE2\x82\xAC");  // a euro sign straddling the cut
  // The four bytes past the size passed in reveal a write beyond the end.
  char out[kQueryNameBufferSize + 4];
  std::memset(out, 0x5A, sizeof(out));
  CopyUtf8Truncated(longText, out, kQueryNameBufferSize);
  EXPECT_EQ(std::strlen(out), 253u) << "cut before the character that does not fit";
  EXPECT_EQ(out[kQueryNameBufferSize], 0x5A);
}

TEST(Frame, HintsAreSentAsUtf8) {
  PlugFixture f;
  f.Plug->SendHintText(u"\u00e9t\u00e9 100%");
  ASSERT_EQ(f.H.Hints.size(), 1u);
  EXPECT_EQ(f.H.Hints[0], "\xC3\xA9t\xC3\xA9 100%");
  // 0xFF cannot occur in valid UTF-8, so it turns into U+FFFD while the valid character before it
  // survives.
  EXPECT_EQ(Utf8ToUtf16("\xC3\xA9\xFF"), u"\u00e9\uFFFD");
}
