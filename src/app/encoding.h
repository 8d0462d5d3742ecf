#pragma once
// Conversion at the file boundary: files are GBK (code page 936), memory is UTF-8. Text
// files made by today's spreadsheets and editors are often UTF-8 instead; the readers
// recognise them and read them as such, while everything the program writes stays GBK.
#include <string>
#include <string_view>

namespace veltora {

// Bytes that are not valid GBK become U+FFFD; never fails.
std::string GbkToUtf8(std::string_view gbk);
// Characters GBK cannot hold become '?'; never fails.
std::string Utf8ToGbk(std::string_view utf8);

enum class TextEncoding { kGbk, kUtf8 };

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// How the text of a whole file is to be read: UTF-8 when it starts with the UTF-8
// byte-order mark, or when it is valid UTF-8 holding non-ASCII text that is not plausible
// GBK; GBK otherwise (plain ASCII reads the same either way). GBK text made of Chinese
// characters is almost never valid UTF-8 at all; the doubt is confined to text whose only
// non-ASCII characters are two-byte UTF-8 sequences (Latin letters with accents, Greek,
// Cyrillic), which also read as GBK characters. Such text counts as UTF-8 when one of
// them is not a GB2312 character, or is a Latin letter written next to an ASCII letter
// (as in "José"), which Chinese text practically never is.
TextEncoding DetectTextEncoding(std::string_view bytes);

// `bytes` in `encoding` as UTF-8; bytes invalid in that encoding become U+FFFD.
std::string TextToUtf8(std::string_view bytes, TextEncoding encoding);

// The text of a file as UTF-8, whichever of the two encodings it is in; a leading
// byte-order mark is dropped and bytes invalid in the detected encoding become U+FFFD.
std::string FileTextToUtf8(std::string_view bytes);

// The text of a file in GBK: a UTF-8 file is converted (characters GBK cannot hold
// become '?'), a GBK file is returned as it is. For readers that parse GBK bytes.
std::string FileTextToGbk(std::string_view bytes);

}  // namespace veltora
