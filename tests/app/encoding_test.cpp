#include "app/encoding.h"

#include <gtest/gtest.h>

namespace veltora {
namespace {

TEST(Encoding, ChineseTextRoundTrips) {
    const std::string text = "考号 Kaohao 试卷总分：100";
    const std::string gbk = Utf8ToGbk(text);
    EXPECT_EQ(gbk, "\xBF\xBC\xBA\xC5 Kaohao \xCA\xD4\xBE\xED\xD7\xDC\xB7\xD6\xA3\xBA" "100");
    EXPECT_EQ(GbkToUtf8(gbk), text);
}

TEST(Encoding, InvalidGbkBytesBecomeReplacementCharacters) {
    // 0xFF is never GBK; a lead byte at the very end has no second half.
    EXPECT_EQ(GbkToUtf8("a\xFF" "b\xBF"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    // The byte after a rejected one is read afresh, so the valid character survives.
    EXPECT_EQ(GbkToUtf8("\xFF\xBF\xBC"), "\xEF\xBF\xBD考");
}

TEST(Encoding, TextGbkCannotHoldBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");
    // Broken UTF-8 is replaced byte by byte and never swallows the following text.
    EXPECT_EQ(Utf8ToGbk("a\xE8" "bc"), "a?bc");
    EXPECT_EQ(Utf8ToGbk("\xC0\x80z"), "??z");
}

TEST(Encoding, TellsUtf8FilesFromGbkFiles) {
    const struct {
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"\"1001\",\"Lee\"\r\n", TextEncoding::kGbk},                    // ASCII reads the same either way
        {"\xEF\xBB\xBF\"1001\"", TextEncoding::kUtf8},                    // the byte-order mark
        {"\xEF\xBB\xBF\xD5\xC5", TextEncoding::kUtf8},                    // decides even before GBK bytes
        {"\"张三\",\"王小明\"", TextEncoding::kUtf8},                       // three-byte characters
        {Utf8ToGbk("\"张三\",\"王小明\""), TextEncoding::kGbk},             // not valid UTF-8
        {Utf8ToGbk("学"), TextEncoding::kGbk},                               // D1 A7: valid UTF-8, but a GB2312 character
        {"José", TextEncoding::kUtf8},                                       // a Latin letter beside ASCII letters
        {"Иван", TextEncoding::kUtf8},                                       // second bytes below GB2312's
        {"\"caf\xC3\"", TextEncoding::kGbk},                                // a cut UTF-8 character
        {"\xED\xA0\x80", TextEncoding::kGbk},                               // an encoded surrogate is no UTF-8
    };
    for (const auto& [bytes, encoding] : cases) EXPECT_EQ(DetectTextEncoding(bytes), encoding) << bytes;
}

TEST(Encoding, FileTextReadsInEitherEncodingWithoutTheMark) {
    EXPECT_EQ(FileTextToUtf8(Utf8ToGbk("张三")), "张三");
    EXPECT_EQ(FileTextToUtf8("\xEF\xBB\xBF张三"), "张三");
    EXPECT_EQ(FileTextToUtf8("\xEF\xBB\xBF" "a\xFF"), "a\xEF\xBF\xBD");
    EXPECT_EQ(FileTextToGbk("\xEF\xBB\xBF张三"), Utf8ToGbk("张三"));
    EXPECT_EQ(FileTextToGbk(Utf8ToGbk("张三")), Utf8ToGbk("张三"));
}

TEST(Encoding, EmptyAndAsciiPassUnchanged) {
    EXPECT_EQ(GbkToUtf8(""), "");
    EXPECT_EQ(Utf8ToGbk(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace veltora
