/*
 * Reads fields byte by byte from the stream's buffer, where a read past the end gives Eof rather
 * than failing. atLineStart_, set by ConsumeSeparator, lets ReadField skip blank lines only before
 * a field that begins a line. ReadLine skips only blanks, so an empty line gives one empty field.
 */
#include "files/record_reader.h"

#include "app/encoding.h"

namespace veltora {

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

bool RecordReader::NoMoreRecords() {
    SkipBlankLines();
    return Peek() == Eof;
}

bool RecordReader::NoMoreLines() { return Peek() == Eof; }

void RecordReader::SkipBlanks() {
    while (IsBlank(Peek())) Get();
}

void RecordReader::SkipBlankLines() {
    while (IsBlank(Peek()) || AtLineEnd()) Get();
}

void RecordReader::ConsumeSeparator() {
    const int c = Get();
    if (c == ',') {
        atLineStart_ = false;
        return;
    }
    // A CR followed by LF is one line end; an Eof consumed here also counts as a line end.
    if (c == '\r' && Peek() == '\n') Get();
    atLineStart_ = true;
}

std::string RecordReader::ReadFieldText() {
    std::string text;
    const auto keep = [&text](int c) {
        if (text.size() < kMaxFieldBytes) text.push_back(static_cast<char>(c));
    };
    if (Peek() == '"') {
        Get();
        // An unclosed quote ends at the line end: one stray quote must not swallow the
        // records that follow it.
        while (Peek() != Eof && Peek() != '"' && !AtLineEnd()) keep(Get());
        while (!AtFieldEnd()) Get();
        return text;
    }
    while (!AtFieldEnd()) keep(Get());
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    return text;
}

std::string RecordReader::ReadField() {
    if (atLineStart_) {
        SkipBlankLines();
    } else {
        SkipBlanks();
    }
    std::string text = ReadFieldText();
    ConsumeSeparator();
    return TextToUtf8(text, encoding_);
}

std::vector<std::string> RecordReader::ReadRecord(int count) {
    std::vector<std::string> fields;
    fields.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) fields.push_back(ReadField());
    return fields;
}

std::vector<std::string> RecordReader::ReadLine(int maxFields) {
    std::vector<std::string> fields;
    for (;;) {
        SkipBlanks();
        std::string text = ReadFieldText();
        if (static_cast<int>(fields.size()) < maxFields) fields.push_back(TextToUtf8(text, encoding_));
        // Fields beyond maxFields are still read, only not kept, so the stream ends up past this
        // line.
        if (Peek() != ',') break;
        Get();
    }
    ConsumeSeparator();
    return fields;
}

}  // namespace veltora
