#pragma once
// Language keys (section "main") of the review of doubtful readings.
#include <string_view>

#include "scoring/sheet_doubt.h"

namespace veltora {

inline constexpr std::string_view kReviewCommandKey = "CUNYIFUHE";          // the command and its window
inline constexpr std::string_view kReviewDoubtKey = "CUNYIYUANYIN";        // heading: what is doubtful
inline constexpr std::string_view kReviewSettledKey = "YIFUHE";            // heading: answers settled
inline constexpr std::string_view kReviewQuestionsKey = "CUNYITIHAO";      // "questions" before their numbers
inline constexpr std::string_view kReviewReadKey = "SHIBIEDAAN";           // the answer read
inline constexpr std::string_view kReviewKeyKey = "CUNYIBIAOZHUNDAAN";     // the paper's answer
inline constexpr std::string_view kReviewMarginKey = "PANDUYULIANG";       // the margin
inline constexpr std::string_view kReviewSeveralKey = "DANXUANDUOTU";      // several options, one-letter key
inline constexpr std::string_view kReviewAcceptKey = "FUHEQUEREN";
inline constexpr std::string_view kReviewCorrectKey = "FUHEGENGZHENG";
inline constexpr std::string_view kReviewBackKey = "FUHESHANGYIGE";
inline constexpr std::string_view kReviewNextKey = "FUHEXIAYIGE";
inline constexpr std::string_view kReviewRemarkNoteKey = "CHONGYUEQUDAIGENGZHENG";  // re-marking replaces corrections
inline constexpr std::string_view kReviewNothingKey = "MEIYOUCUNYI";       // nothing doubtful left
inline constexpr std::string_view kReviewNoImageKey = "CUNYIWUTUXIANG";    // the sheet cannot be located again
inline constexpr std::string_view kReviewNotAnOptionKey = "FEIBENTIXUANXIANG";
inline constexpr std::string_view kReviewKeysHelpKey = "FUHEANJIAN";       // the keyboard keys
inline constexpr std::string_view kReviewRescuedKey = "BUJIUSHIBIEDUQU";  // read by the rescue reading
inline constexpr std::string_view kReviewRescuedTipKey = "BUJIUSHIBIE";    // its tip, as in the marking list
inline constexpr std::string_view kReviewMeasuringKey = "CHONGCEPANDUYULIANG";  // margins measured again

inline constexpr std::string_view NumberDoubtKey(NumberDoubt doubt) {
    switch (doubt) {
        case NumberDoubt::kUnreadable: return "KAOHAOWUFASHIBIE";
        case NumberDoubt::kNarrowDigit: return "KAOHAOJIEJINYUZHI";
        case NumberDoubt::kDuplicate: return "KAOHAOCHONGFU";
        case NumberDoubt::kNotOnRoster: return "KAOHAOBUZAIMINGCE";
    }
    return "KAOHAOWUFASHIBIE";
}

}  // namespace veltora
