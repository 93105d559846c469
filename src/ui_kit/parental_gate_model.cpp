/*
 * Makes the numbers, sign and answer of one gate question, either at random or from given values;
 * both constructors end in Make, which works out the rest.
 */
#include "ui_kit/parental_gate_model.h"

#include <chrono>
#include <random>

#include "core/utilities/extensions.h"

namespace KIVO::Core {

ParentalGateModel::ParentalGateModel() {
    std::mt19937 random(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The distribution includes both its ends, so the maximum of 10 less 1 gives 1 to 9.
    const int left = std::uniform_int_distribution<int>(1, _leftHandSideMaximumValue - 1)(random);
    const int right = std::uniform_int_distribution<int>(1, _rightHandSideMaximumValue - 1)(random);
    constexpr QuestionType TYPES[] = {QuestionType::Multiplication, QuestionType::Division};
    Make(left, right, Extensions::EnumExtensions::RandomEnum(TYPES));
}

ParentalGateModel::ParentalGateModel(int leftHandSide, int rightHandSide, QuestionType type) {
    Make(leftHandSide, rightHandSide, type);
}

void ParentalGateModel::Make(int left, int right, QuestionType type) {
    _questionType = type;
    _leftHandSide = left;
    _rightHandSide = right;
    switch (type) {
        case QuestionType::Multiplication:
            _answer = left * right;
            _sign = "x";
            break;
        case QuestionType::Division:
            // Built backwards so that it divides evenly: 6 and 3 are shown as 18 / 3, with 6 as
            // the answer.
            _answer = left;
            _leftHandSide = left * right;
            _sign = "/";
            break;
        default: _answer = 0; _sign.clear();
    }
}

}  // namespace KIVO::Core
