#pragma once

#include <QValidator>

// Lets a field hold only one component of an axis unit vector: -1, 0 or 1.
class DirectionInputValidator : public QValidator
{
  Q_OBJECT
public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override;
};

