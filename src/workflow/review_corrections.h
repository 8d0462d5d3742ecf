#pragma once
// What a teacher decided while reviewing a sheet's doubtful answers. The verdicts are kept
// in a spare field of the sheet's record (kRecCorrections), which the score set stores with
// the record, so they survive saving and opening the set; marking the sheet again clears
// them, as a fresh reading should.
#include <string>
#include <string_view>
#include <vector>

namespace veltora {

struct AnswerVerdict {
    int question = 0;
    std::string read;       // what the recogniser read
    std::string confirmed;  // what the teacher settled on (== read when accepted)
    friend bool operator==(const AnswerVerdict&, const AnswerVerdict&) = default;
};

// "12:A>B;15:AB>AB": question, answer read, answer settled on. Entries that do not parse
// (a field edited by hand) are skipped.
std::vector<AnswerVerdict> ReadVerdicts(std::string_view field);
std::string FormatVerdicts(const std::vector<AnswerVerdict>& verdicts);

// True when `answer` can be stored in the field: none of the separators and no quote.
bool StorableInVerdicts(std::string_view answer);

}  // namespace veltora
