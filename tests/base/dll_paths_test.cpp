/*
 * Checks the string rules that turn a library name into a path: adding the extension, splitting
 * off folder and file name, working out three candidate folders and trying them in order. No real
 * file is needed, because the search asks an exists callback that the test answers from a set of
 * paths. A search that finds nothing is expected to give back the name with its extension, not an
 * empty string.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/DllPaths.h"

using namespace kp::dllpath;

TEST(DllPaths, NameRules) {
  EXPECT_EQ(WithDllExtension(u"QuickFontVault"), u"QuickFontVault.dll");
  EXPECT_EQ(WithDllExtension(u"dsp_vecprim2.dll"), u"dsp_vecprim2.dll");
  EXPECT_EQ(WithDllExtension(u"C:\\a.b\\lib"), u"C:\\a.b\\lib.dll");  // the dot is in a folder
  EXPECT_EQ(FileNamePart(u"C:\\x\\y\\lib.dll"), u"lib.dll");
  EXPECT_EQ(FileNamePart(u"lib.dll"), u"lib.dll");
  EXPECT_EQ(FolderOf(u"C:\\x\\y\\lib.dll"), u"C:\\x\\y\\");
  EXPECT_EQ(FolderOf(u"lib.dll"), u"");
  EXPECT_EQ(WithTrailingBackslash(u"C:\\x"), u"C:\\x\\");
  EXPECT_EQ(WithTrailingBackslash(u"C:\\x\\"), u"C:\\x\\");
  EXPECT_EQ(WithTrailingBackslash(u""), u"");
  EXPECT_EQ(UserThenMachine(u"user", u"machine"), u"user");
  EXPECT_EQ(UserThenMachine(u"", u"machine"), u"machine");
}

TEST(DllPaths, Folders) {
  TDllFolders f = ComputeDllFolders(u"C:\\Host\\host.exe", u"D:\\Engine\\HalvardEngine.dll", u"E:\\Shared");
  EXPECT_EQ(f.HostExeFolder, u"C:\\Host\\");
  EXPECT_EQ(f.EngineFolder, u"D:\\Engine\\");
  EXPECT_EQ(f.SharedDllFolder, u"E:\\Shared\\");
  // No shared folder: the engine's folder takes its place.
  f = ComputeDllFolders(u"C:\\Host\\host.exe", u"D:\\Engine\\HalvardEngine.dll", u"");
  EXPECT_EQ(f.SharedDllFolder, u"D:\\Engine\\");
  // With no engine folder to stand in for it, the shared folder stays empty too.
  f = ComputeDllFolders(u"", u"", u"");
  EXPECT_EQ(f.HostExeFolder, u"");
  EXPECT_EQ(f.SharedDllFolder, u"");
}

TEST(DllPaths, SearchOrder) {
  const TDllFolders f = {u"H\\", u"E\\", u"S\\"};
  std::set<std::u16string> files;
  // Captures the set by reference, so each new assignment to files changes what the next search
  // finds.
  auto exists = [&](const std::u16string& p) { return files.count(p) > 0; };
  EXPECT_EQ(ResolveLibraryPath(u"lib", true, f, exists), u"lib.dll");  // none: the bare name
  files = {u"H\\lib.dll"};
  EXPECT_EQ(ResolveLibraryPath(u"lib", true, f, exists), u"H\\lib.dll");
  // The set grows by one folder at a time, and each newcomer wins: E beats H, then S beats both.
  files = {u"H\\lib.dll", u"E\\lib.dll"};
  EXPECT_EQ(ResolveLibraryPath(u"lib.dll", true, f, exists), u"E\\lib.dll");
  files = {u"H\\lib.dll", u"E\\lib.dll", u"S\\lib.dll"};
  // With FileNameOnly true the name's own folder is dropped before the search.
  EXPECT_EQ(ResolveLibraryPath(u"X:\\elsewhere\\lib.dll", true, f, exists), u"S\\lib.dll");
  // Without FileNameOnly the folders of the name stay.
  EXPECT_EQ(ResolveLibraryPath(u"sub\\lib", false, f, exists), u"sub\\lib.dll");
  files = {u"S\\sub\\lib.dll"};
  EXPECT_EQ(ResolveLibraryPath(u"sub\\lib", false, f, exists), u"S\\sub\\lib.dll");
  // Empty folders are skipped rather than searched as the current directory.
  files = {u"lib.dll"};
  EXPECT_EQ(ResolveLibraryPath(u"lib", true, TDllFolders(), exists), u"lib.dll");
  // A path keeps its own folder; a bare name gets the shared one.
  EXPECT_EQ(SearchFolderFor(u"S\\sub\\lib.dll", f), u"S\\sub\\");
  EXPECT_EQ(SearchFolderFor(u"lib.dll", f), u"S\\");
}
