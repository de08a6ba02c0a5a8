#pragma once

#include <QDoubleValidator>

// A QDoubleValidator that refuses the value 0 (energies, cone radius and angle).
// It works in C notation, as the fields are read with QString::toDouble.
class NonZeroDoubleValidator : public QDoubleValidator
{
  Q_OBJECT
public:
  NonZeroDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

  State validate(QString& input, int& pos) const override;
};

