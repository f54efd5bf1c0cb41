// File-name helpers for font files and the process-wide list of font folders.
// Paths use the Windows conventions ("\" between folders, "." before the
// extension) whatever system the code is built for.
#pragma once
#include <string>
#include <vector>

namespace kp {

// Position after the last "\", "/" or ":", i.e. where the file name starts.
size_t FileNameStart(const std::u16string& Path);
std::u16string ExtractFileName(const std::u16string& Path);
// Everything up to and including the last delimiter ("" when there is none).
std::u16string ExtractFilePath(const std::u16string& Path);
// The extension with its dot ("" when the file name has none).
std::u16string ExtractFileExt(const std::u16string& Path);
bool HasFolder(const std::u16string& Path);
std::u16string IncludeTrailingBackslash(const std::u16string& Folder);

// ASCII-only case folding, enough for file extensions and preset names.
std::u16string LowerCaseAscii(std::u16string S);
bool SameTextAscii(const std::u16string& A, const std::u16string& B);

// Conversions between the 8-bit strings of the font description and the
// system's 16-bit strings. 8-bit strings are taken as Latin-1.
std::u16string WidenLatin1(const std::string& S);
std::string NarrowLatin1(const std::u16string& S);

// A path as the font cache's 8-bit file-name argument takes it: the system's
// code page on Windows, natively Latin-1 with "/" for "\" (the platform's,
// see FontPathsPlatform.h).
std::string ToAnsiFileName(const std::u16string& Path);

// The font folders, each ending in "\": the system's fonts folder first, then
// the shared artwork folder.
std::vector<std::u16string>& FontFolders();
std::u16string FirstFontFolder();
// Fills FontFolders from the system (an empty list where there is none).
void BuildFontFolders();

// Whether a font file exists (the platform's check, FontPathsPlatform.h).
bool FontFileExists(const std::u16string& Path);

// Resolves a font file name: ".ttf" when it has no extension, the first font
// folder when it has no folder, and when that file is missing the bare name in
// each folder from the last to the first, stopping at the first that exists
// (the path tried last when none does).
std::u16string ResolveFontFileName(const std::u16string& F);

}  // namespace kp
