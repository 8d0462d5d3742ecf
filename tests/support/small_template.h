#pragma once
// The smallest usable template: two questions across a row (reference cell at x - 1) and
// one examinee-number digit running down.
#include "template/template_model.h"

namespace veltora::test {

inline TemplateModel SmallTemplate() {
    TemplateModel model;
    model.questionsTotal = 2;
    model.cardColumns = 10;
    model.cardRows = 8;
    model.cardHeadRows = 11;
    model.idDigitNumber = 1;
    model.returnCounts = 2;
    model.questions.assign(4, ItemLayout{0, 4, 1, 3, 2});
    model.questions[2].y = 3;
    model.questionNames.assign(4, "");
    model.digits.assign(3, ItemLayout{1, 10, 2, 3, -10});
    return model;
}

}  // namespace veltora::test
