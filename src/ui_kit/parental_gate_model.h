#pragma once

#include <string>

namespace KIVO::Core {

/// The parental gate's outcome, as the caller gets it.
enum class Result { IsParent = 0, IsChild = 1, UserCancelled = 2 };

enum class QuestionType { Multiplication = 0, Division = 1 };

/// One gate question: a multiplication or a division of numbers from 1 to 9 whose answer is a whole number.
class ParentalGateModel {
public:
    /// A new random question.
    ParentalGateModel();
    /// A given one: for a division, `leftHandSide` is the answer and the question shows the product on the left.
    ParentalGateModel(int leftHandSide, int rightHandSide, QuestionType type);

    int MaximumValue() const { return _leftHandSideMaximumValue * _rightHandSideMaximumValue; }
    int LeftHandSide() const { return _leftHandSide; }
    int RightHandSide() const { return _rightHandSide; }
    QuestionType GetQuestionType() const { return _questionType; }
    const std::string& Sign() const { return _sign; }
    int Answer() const { return _answer; }

private:
    void Make(int left, int right, QuestionType type);

    int _leftHandSideMaximumValue = 10, _rightHandSideMaximumValue = 10;
    int _leftHandSide = 0, _rightHandSide = 0, _answer = 0;
    QuestionType _questionType = QuestionType::Multiplication;
    std::string _sign;
};

}  // namespace KIVO::Core
